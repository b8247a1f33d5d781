// The record kind of a game class whose own record kind is not in the build: it reads and keeps
// the base fields only, so the class's prototypes load, are numbered and can be looked up. It
// makes no objects (there is no object class to make them from).
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class BaseFieldsPrototypeInfo final : public PrototypeInfo {
public:
    // Logs that the class has no objects and gives null.
    Obj* CreateObject() const override;
};

}  // namespace ai
