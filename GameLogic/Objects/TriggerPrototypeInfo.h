// The prototype record of triggers (Trigger.h): the base fields only.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class TriggerPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
