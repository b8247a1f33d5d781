// The prototype record of radio managers (RadioManager.h): the base fields only.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class RadioManagerPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
