// The prototype record of cinematic movers (CinematicMover.h): the base fields only.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class CinematicMoverPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
