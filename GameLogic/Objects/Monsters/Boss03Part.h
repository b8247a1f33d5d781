// A part of Boss03 (Boss03.h): a locked boss part (LockedBossPart.h) that the
// boss opens to damage phase by phase. Its record is the vehicle part's. Its
// contacts with a vehicle part of the same belong are dropped; others are those
// of two parts (Boss03PartContact).
#pragma once
#include "GameLogic/Objects/Monsters/LockedBossPart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

#include <ode/contact.h>

class Object;

namespace ai {

class Boss03PartPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class Boss03Part : public LockedBossPart {
public:
    using LockedBossPart::LockedBossPart;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

// The contact row of a Boss03Part with a vehicle part.
int Boss03PartContact(Object* part, Object* other, dContact* contacts, int* count, bool swapped);

}  // namespace ai
