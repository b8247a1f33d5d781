// The interface strings as the code fetches them by id: the window station's string table
// answers through this view. Modules that show interface texts outside a window (the server
// lists' progress texts, for one) are given it; without one they show the ids themselves.
#pragma once
#include "Core/stringtkx.h"

namespace tkx {

class IUiStrings {
public:
    // False and the id followed by "MISSING!" for an id the table lacks.
    virtual bool GetString(const CStr& id, CStr& value) const = 0;
    // The text of the id; for an id the table lacks, the id followed by "MISSING!".
    virtual CStr GetStringValue(const CStr& id) const = 0;

protected:
    virtual ~IUiStrings() = default;
};

}  // namespace tkx
