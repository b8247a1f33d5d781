// The prototype record of mine pushers (MinePusher.h): a gun's record whose damage type defaults
// to BLAST and whose shell prototype ("BulletPrototype") names the mine that it lays.
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class MinePusherPrototypeInfo : public GunPrototypeInfo {
public:
    MinePusherPrototypeInfo() : GunPrototypeInfo(DT_BLAST) {}

    Obj* CreateObject() const override;
};

}  // namespace ai
