// The prototype record of location pushers (LocationPusher.h): a gun's record whose shell
// prototype ("BulletPrototype") names the temporary location that it drops.
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class LocationPusherPrototypeInfo : public GunPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
