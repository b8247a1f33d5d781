// The prototype record of vehicle recollections (VehicleRecollection.h): the base fields only.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class VehicleRecollectionPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
