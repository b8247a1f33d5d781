// An interface string table of the test's own texts, for code that is given one (the server
// lists' progress texts, the affixes' localized forms).
#pragma once
#include "Engine/ui/IUiStrings.h"

#include <map>
#include <string>

namespace test {

class UiStringsDouble final : public tkx::IUiStrings {
public:
    bool GetString(const CStr& id, CStr& value) const override
    {
        value = GetStringValue(id);
        return values.count(id.c_str()) != 0;
    }
    CStr GetStringValue(const CStr& id) const override
    {
        const auto found = values.find(id.c_str());
        return found == values.end() ? id + "MISSING!" : CStr(found->second.c_str());
    }

    std::map<std::string, std::string> values;
};

}  // namespace test
