// A live world for the vehicle parts and the multi-part objects: the body world with the demo
// vehicle's part models (BodyWorldFixture.h), a resource type tree of part and gun kinds, the
// part classes and a multi-part test class "Assembly" whose prototypes may take a parent, a gun
// part "Gun" that records its mount's range and its durability's changes, and a compound part
// "CompoundVehiclePart" whose sub-parts the test sets. The tests write their prototypes with Load.
#pragma once
#include "BodyWorldFixture.h"

#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/PhysicBodies/PartKinds.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

#include <string>
#include <utility>
#include <vector>

namespace partsworld {

// VEHICLE_PART (CABIN, BASKET, CHASSIS), GUN (SMALL_GUN, BIG_GUN, SIDE_GUN, SPECIAL_WEAPON),
// GADGET (GADGET_WEAPON, GADGET_COMMON (GADGET_SHIELD)), GOODS, QUEST_ITEM, then the guns GIANT_GUN, JUMPER,
// NITRO, TANK_GUN; ids in this order from 0, with the demo data's cell sizes. A part name is the type's
// name, but for the gun slots of the demo vehicles.
struct PartTypes : ai::IResourceTypes {
    struct Type {
        const char* name;
        int parent;
        int width;
        int height;
    };
    static constexpr Type kTypes[] = {
        {"VEHICLE_PART", -1, 3, 3}, {"CABIN", 0, 3, 3},         {"BASKET", 0, 4, 3},         {"CHASSIS", 0, 4, 5},
        {"GUN", -1, 2, 2},          {"SMALL_GUN", 4, 1, 2},     {"BIG_GUN", 4, 2, 3},        {"SIDE_GUN", 4, 1, 3},
        {"SPECIAL_WEAPON", 4, 2, 2}, {"GADGET", -1, 1, 1},      {"GADGET_WEAPON", 9, 1, 1}, {"GADGET_COMMON", 9, 1, 1},
        {"GADGET_SHIELD", 11, 1, 1}, {"GOODS", -1, 1, 1},       {"QUEST_ITEM", -1, 1, 1},
        {"GIANT_GUN", 4, 3, 4},     {"JUMPER", 4, 2, 1},        {"NITRO", 4, 1, 2},         {"TANK_GUN", 4, 3, 3},
    };
    // The gun slots of the demo vehicles; any other part name is the type's name.
    static constexpr std::pair<const char*, const char*> kSlots[] = {
        {"CABIN_SMALL_GUN", "SMALL_GUN"},     {"CABIN_BIG_GUN", "BIG_GUN"},   {"CABIN_SPECIAL_WEAPON", "SPECIAL_WEAPON"},
        {"BASKET_SMALL_GUN_0", "SMALL_GUN"}, {"BASKET_SIDE_GUN", "SIDE_GUN"}, {"BASKET_TANK_GUN", "TANK_GUN"},
    };
    static constexpr int kCount = int(sizeof(kTypes) / sizeof(kTypes[0]));

    PartTypes()
    {
        for (int id = 0; id < kCount; ++id)
            records[id] = {id, kTypes[id].parent, CStr(kTypes[id].name), kTypes[id].width, kTypes[id].height};
    }
    int GetResourceId(const char* name) override
    {
        for (int id = 0; id < kCount; ++id)
            if (name && std::string(name) == kTypes[id].name)
                return id;
        return -1;
    }
    CStr GetResourceName(int id) override { return id >= 0 && id < kCount ? CStr(kTypes[id].name) : CStr(); }
    const ai::ResourceType* GetResourceType(int id) override { return id >= 0 && id < kCount ? &records[id] : nullptr; }
    bool IsKindOf(int type, int ancestor) override
    {
        for (; type >= 0 && type < kCount; type = kTypes[type].parent)
            if (type == ancestor)
                return true;
        return false;
    }
    void GetKindsOf(int ancestor, tkx::Vector<int32_t>& ids) override
    {
        ids.clear();
        for (int id = 0; id < kCount; ++id)
            if (IsKindOf(id, ancestor))
                ids.push_back(id);
    }
    int GetPartResourceId(const char* partName) override
    {
        for (const auto& [slot, type] : kSlots)
            if (partName && std::string(partName) == slot)
                return GetResourceId(type);
        return GetResourceId(partName);
    }

    ai::ResourceType records[kCount];
};

class Assembly : public ai::ComplexPhysicObj {
public:
    using ComplexPhysicObj::ComplexPhysicObj;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class Assembly::s_class = {"Assembly", sizeof(Assembly), nullptr, &ai::ComplexPhysicObj::StaticClass};

class AssemblyRecord : public ai::ComplexPhysicObjPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Assembly(this); }
    void CopyFrom(const ai::PrototypeInfo& parent) override
    {
        CopyComplexFields(static_cast<const ComplexPhysicObjPrototypeInfo&>(parent));
    }
};

class Gun : public ai::VehiclePart, public ai::IGunMount {
public:
    // Its durability's setter refuses every value while the prototype is not damageable.
    explicit Gun(const ai::VehiclePartPrototypeInfo* prototype) : VehiclePart(prototype)
    {
        GetDurability().BeforeSet(ai::BoundedValue::VALUE).Install(this, &Gun::RefuseWhenUndamageable);
    }
    bool RefuseWhenUndamageable(float*) { return !GetPartPrototype()->IsDamageable(); }
    // The old values the durability's changes tell.
    void OnDurabilityChanged(float oldValue) override { durabilityChanges.push_back(oldValue); }
    void SetStopAngles(float lowest, float highest) override
    {
        low = lowest;
        high = highest;
        ++mounts;
    }
    void SetTurnOffset(float turn) override { offset = turn; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
    float low = 99.0f, high = 99.0f, offset = 99.0f;
    int mounts = 0;
    std::vector<float> durabilityChanges;
};
inline tkx::Class Gun::s_class = {"Gun", sizeof(Gun), nullptr, &ai::VehiclePart::StaticClass};

class GunRecord : public ai::VehiclePartPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Gun(this); }
};

class CompoundPart : public ai::VehiclePart, public ai::ICompoundPart {
public:
    using VehiclePart::VehiclePart;
    const ai::SubParts& GetSubParts() const override { return subParts; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
    ai::SubParts subParts;
};
inline tkx::Class CompoundPart::s_class = {"CompoundVehiclePart", sizeof(CompoundPart), nullptr,
                                           &ai::VehiclePart::StaticClass};

class CompoundRecord : public ai::VehiclePartPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new CompoundPart(this); }
};

inline ai::PrototypeInfo* MakePartRecord(const CStr& className)
{
    if (className == "VehiclePart")
        return new ai::VehiclePartPrototypeInfo;
    if (className == "Chassis")
        return new ai::ChassisPrototypeInfo;
    if (className == "Cabin")
        return new ai::CabinPrototypeInfo;
    if (className == "Assembly")
        return new AssemblyRecord;
    if (className == "Gun")
        return new GunRecord;
    if (className == "CompoundVehiclePart")
        return new CompoundRecord;
    return test::MakeCrateRecord(className);
}

// The part classes registered before the live world is made.
struct PartClasses {
    livetest::ScopedClass complex{ai::ComplexPhysicObj::StaticClass()};
    livetest::ScopedClass description{ai::ComplexPhysicObjPartDescription::StaticClass()};
    livetest::ScopedClass part{ai::VehiclePart::StaticClass()};
    livetest::ScopedClass chassis{ai::Chassis::StaticClass()};
    livetest::ScopedClass cabin{ai::Cabin::StaticClass()};
    livetest::ScopedClass assembly{&Assembly::s_class};
    livetest::ScopedClass gun{&Gun::s_class};
    livetest::ScopedClass compound{&CompoundPart::s_class};
};

class PartsWorld : public bodyworld::BodyWorld, protected PartClasses {
protected:
    explicit PartsWorld(ai::PrototypeManager::RecordFactory factory = &MakePartRecord) : BodyWorld(factory)
    {
        ai::GetObjServices().resourceTypes = &types;
        ai::InitGunResourceIds();
        ai::RegisterObjAIFunctions(nullptr);
        ai::VehiclePart::RegisterProperties();
        ai::Chassis::RegisterProperties();
        ai::Cabin::RegisterProperties();
    }
    ~PartsWorld() override
    {
        container->Clear(true);
        ai::GetObjServices() = ai::ObjServices();
        ai::InitGunResourceIds();
    }

    // The prototypes of the items, loaded and refreshed against the test models; the log since.
    std::string Load(const std::string& items)
    {
        const size_t mark = testlog::Mark();
        const std::string path = folder.Write("Parts.xml", "<Prototypes>" + items + "</Prototypes>");
        prototypes.LoadFromFile(path.c_str());
        prototypes.Refresh(path.c_str());
        return testlog::Since(mark);
    }
    template <class Record = ai::PrototypeInfo> const Record& Prototype(const char* name)
    {
        return *static_cast<const Record*>(prototypes.GetPrototypeInfo(prototypes.GetPrototypeIdByName(name)));
    }
    // A new built object of the prototype.
    template <class Kind = ai::Obj> Kind* New(const char* name)
    {
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName(name), "", ai::INVALID_ID, 1);
        return static_cast<Kind*>(container->GetEntityByObjId(id));
    }

    PartTypes types;
};

}  // namespace partsworld
