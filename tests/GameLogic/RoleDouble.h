// A vehicle role for tests (Vehicle::StartAttack makes one from the vehicle prototype's
// AllowedRoles): it keeps the vehicle id, target and target team the vehicle gives it. Its
// prototypes are of the class "TestRole", made by MakeTestRoleRecord.
#pragma once
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace roledouble {

class TestRole : public ai::Obj, public ai::IVehicleRole {
public:
    using Obj::Obj;
    using Obj::Update;
    bool Update(float) override { return true; }
    void SetVehicleId(ai::ObjId id) override { vehicle = id; }
    void SetTarget(ai::Obj* object) override { target = object; }
    void SetTargetTeam(ai::Obj* object) override { team = object; }
    ai::Obj* GetTarget() override { return target; }
    ai::Obj* GetTargetTeam() override { return team; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

    ai::ObjId vehicle = ai::INVALID_ID;
    ai::Obj* target = nullptr;
    ai::Obj* team = nullptr;
};
inline tkx::Class TestRole::s_class = {"TestRole", sizeof(TestRole), nullptr, &ai::Obj::StaticClass};

class TestRoleRecord : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new TestRole(this); }
};

// The record of a "TestRole" prototype; null for other classes.
inline ai::PrototypeInfo* MakeTestRoleRecord(const CStr& className)
{
    return className == "TestRole" ? new TestRoleRecord : nullptr;
}

}  // namespace roledouble
