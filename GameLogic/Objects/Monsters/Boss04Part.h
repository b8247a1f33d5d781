// A part of Boss04 (Boss04.h) itself: a locked boss part (LockedBossPart.h) that the boss breaks
// off when the station bound to it is destroyed. Its record is the vehicle part's.
#pragma once
#include "GameLogic/Objects/Monsters/LockedBossPart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class Boss04PartPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class Boss04Part : public LockedBossPart {
public:
    using LockedBossPart::LockedBossPart;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
