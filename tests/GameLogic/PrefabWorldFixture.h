// A live world for object prefabs and barricades: the body world with the test models, a sloped
// terrain (height 0.1 x), the prefab, barricade and dummy record kinds of the game, crates as
// physical members, scene-node objects as other members, and two stand-ins: a "Team" whose
// vehicles are its children and a crate "Vehicle" that records where it is put on the ground.
#pragma once
#include "BodyWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjPrefab.h"
#include "GameLogic/Objects/SgNodeObj.h"

#include <string>
#include <vector>

namespace prefabworld {

class Team : public ai::Obj {
public:
    using Obj::Obj;
    using Obj::AddChild;
    bool CanAddChild(const tkx::Class*) const override { return true; }
    bool AddChild(ai::Obj* child) override
    {
        child->SetParent(GetId(), false);
        return Obj::AddChild(child);
    }
    void Remove() override
    {
        for (const auto& [id, child] : GetChildren())
            child->Remove();
        Obj::Remove();
    }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class Team::s_class = {"Team", sizeof(Team), nullptr, &ai::Obj::StaticClass};

class TeamRecord : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Team(this); }
};

class Vehicle : public test::Crate, public ai::IPassingVehicle {
public:
    using Crate::Crate;
    void SetGodMode(bool) override {}
    void SetGamePositionOnGround(const CVector& point) override
    {
        grounded.push_back(point);
        SetPosition(CVector(point.x, ai::GetLiveTerrainHeight(point.x, point.z), point.z));
    }
    void SetCustomLinearVelocity(float) override {}
    int GetPassMapFlag() const override { return 0; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
    std::vector<CVector> grounded;
};
inline tkx::Class Vehicle::s_class = {"Vehicle", sizeof(Vehicle), nullptr, &test::Crate::StaticClass};

class VehicleRecord : public test::CratePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Vehicle(this); }
};

inline ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Team")
        return new TeamRecord;
    if (className == "Vehicle")
        return new VehicleRecord;
    for (const char* kind : {"ObjPrefab", "Barricade", "DummyObject", "SgNodeObj"})
        if (className == kind)
            return ai::CreatePrototypeInfo(className);
    return test::MakeCrateRecord(className);
}

inline float SlopeHeight(float x, float)
{
    return 0.1f * x;
}

class PrefabWorld : public bodyworld::BodyWorld {
protected:
    PrefabWorld() : BodyWorld(&MakeRecord)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::SgNodeObj::RegisterProperties();
        ai::GetLiveWorldServices().terrainHeight = &SlopeHeight;
    }
    ~PrefabWorld() override
    {
        container->Clear(true);
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
    }

    // The prototypes of the items; the log since.
    std::string Load(const std::string& items)
    {
        const size_t mark = testlog::Mark();
        const std::string path = folder.Write("Prefabs.xml", "<Prototypes>" + items + "</Prototypes>");
        prototypes.LoadFromFile(path.c_str());
        prototypes.Refresh(path.c_str());
        return testlog::Since(mark);
    }
    template <class Kind = ai::ObjPrefab> Kind* New(const char* prototype, const char* name)
    {
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName(prototype), name, ai::INVALID_ID, 1);
        return static_cast<Kind*>(container->GetEntityByObjId(id));
    }
    template <class Kind = ai::PhysicObj> Kind* Named(const char* name)
    {
        return static_cast<Kind*>(container->GetEntityByObjName(name));
    }

    livetest::ScopedClass team{&Team::s_class};
};

}  // namespace prefabworld
