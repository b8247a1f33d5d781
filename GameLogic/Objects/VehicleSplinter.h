// A VehicleSplinter is a piece broken off a vehicle: a dummy object (DummyObject.h) whose update
// advances the fade of its node once the fade has been started. Its contacts are the live
// world's (DynamicSceneContacts.cpp): it lies on terrain and road, and passes through particle
// splinters.
#pragma once
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"

namespace ai {

class VehicleSplinter : public DummyObject {
public:
    using DummyObject::DummyObject;

    void Update(float dt, int updateKind) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

class VehicleSplinterPrototypeInfo : public DummyObjectPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
