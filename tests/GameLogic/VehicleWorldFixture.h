// A live world for vehicles: the parts world (PartsWorldFixture.h) with the classes Vehicle, Wheel
// and Basket and their records, the demo vehicles' parts and wheel as prototypes (kVehicleParts)
// and a vehicle prototype writer. "hauler" is the demo's four-wheeled vehicle; "fiveWheeler" has
// three axles and the 11-skin cabin. Vehicles are made in the container and put where the test
// says; Step runs the physics and the wheels' and vehicles' pre-steps at fixed steps.
#pragma once
#include "PartsWorldFixture.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"

#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/GameObjectInterfaces.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vehicleworld {

inline ai::PrototypeInfo* MakeVehicleRecord(const CStr& className)
{
    if (className == "Vehicle")
        return new ai::VehiclePrototypeInfo;
    if (className == "Wheel")
        return new ai::WheelPrototypeInfo;
    if (className == "Basket")
        return new ai::BasketPrototypeInfo;
    return partsworld::MakePartRecord(className);
}

// A gadget of a cabin slot and resource type that records what it does to parts and vehicles
// and the lifecycle calls it gets, with what the probe sees then, into the log it is given.
class TestGadget : public test::Crate, public ai::IGadget {
public:
    using Calls = std::vector<std::string>;
    TestGadget(const test::CratePrototypeInfo* record, int gadgetSlot, int resourceType, Calls* calls)
        : Crate(record), slot(gadgetSlot), type(resourceType), log(calls)
    {
    }
    int GetSlot() const override { return slot; }
    int GetGadgetResourceType() const override { return type; }
    void ApplyToPart(ai::Obj* part, bool apply) override { applied.emplace_back(part, apply); }
    void AddToVehicle(ai::Obj* vehicle) override { addedTo.push_back(vehicle); }
    void RemoveFromVehicle(ai::Obj* vehicle) override { removedFrom.push_back(vehicle); }
    void Remove() override
    {
        Note("Remove");
        Crate::Remove();
    }
    void PassToAnotherMap() override
    {
        Note("PassToAnotherMap");
        Crate::PassToAnotherMap();
    }
    void Note(const char* call) { log->push_back(name + " " + call + (probe ? ": " + probe() : "")); }

    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

    int slot;
    int type;
    Calls* log;
    std::string name = "gadget";
    std::function<std::string()> probe;
    std::vector<std::pair<ai::Obj*, bool>> applied;
    std::vector<ai::Obj*> addedTo;
    std::vector<ai::Obj*> removedFrom;
};
inline tkx::Class TestGadget::s_class = {"Gadget", sizeof(TestGadget), nullptr, &test::Crate::StaticClass};

struct VehicleClasses {
    livetest::ScopedClass gadget{&TestGadget::s_class};
    livetest::ScopedClass wheel{ai::Wheel::StaticClass()};
    livetest::ScopedClass vehicle{ai::Vehicle::StaticClass()};
    livetest::ScopedClass basket{ai::Basket::StaticClass()};
};

// The demo vehicles' parts, wheel and role, and the prototype of the test gadgets.
inline const std::string kVehicleParts =
    "<Item Class='Crate' Name='roleMeat'/><Item Class='Crate' Name='gadgetBox' ResourceType='GADGET'/>"
    "<Item Class='Wheel' Name='wheel' ModelFile='hauler_wheel' Radius='0.45' Mass='20' Size='0.3 0.9 0.9' "
    "  EffectType='BIG' SuspensionModelFile='hauler_shock_absorber'/>"
    "<Item Class='Chassis' Name='chassis' ResourceType='CHASSIS' ModelFile='hauler_chassis' Mass='60' "
    "  MaxHealth='300' MaxFuel='100' LoadPoints='LP_CABIN, LP_BASKET'/>"
    "<Item Class='Chassis' Name='chassis5' ResourceType='CHASSIS' ModelFile='fivewheeler_chassis' Mass='80' "
    "  LoadPoints='LP_CABIN, LP_BASKET'/>"
    "<Item Class='Cabin' Name='cabin' ResourceType='CABIN' ModelFile='hauler_cabin' Mass='25' MaxTorque='800' "
    "  MaxSpeed='72' EngineHighSound='engine_idle' EngineIdleSound='engine_idle'>"
    "  <GadgetDescription><Slot ResourceType='GADGET_WEAPON' MaxAmount='1'/>"
    "  <Slot ResourceType='GADGET_COMMON' MaxAmount='2'/></GadgetDescription></Item>"
    "<Item Class='Cabin' Name='cabin11' ResourceType='CABIN' ModelFile='fivewheeler_cabin' Mass='30'/>"
    "<Item Class='Basket' Name='basket' ResourceType='BASKET' ModelFile='hauler_basket' Mass='15'>"
    "  <RepositoryDescription RepositorySize='10 6'><Slot Name='BIG_GUN' Pos='4 1'/></RepositoryDescription></Item>";

// A vehicle prototype with the CHASSIS, CABIN and BASKET slots and the cabin's slots given;
// parts and wheels as given.
inline std::string VehicleItem(const std::string& name, const std::string& attributes, const std::string& parts,
                               int wheels, const std::string& cabinSlots = "")
{
    std::string item = "<Item Class='Vehicle' Name='" + name + "' MassSize='2 1 4.4' " + attributes + ">"
                       "<MainPartDescription id='CHASSIS' partResourceType='CHASSIS'>"
                       "<PartDescription id='CABIN' partResourceType='CABIN' lpName='LP_CABIN'>" + cabinSlots +
                       "</PartDescription>"
                       "<PartDescription id='BASKET' partResourceType='BASKET' lpName='LP_BASKET'/>"
                       "</MainPartDescription><Parts>" + parts + "</Parts><Wheels>";
    for (int i = 0; i < wheels; ++i)
        item += i < 2 ? "<Wheel Prototype='wheel' steering='correct'/>" : "<Wheel Prototype='wheel'/>";
    return item + "</Wheels></Item>";
}

inline const std::string kHaulerEngine =
    "DiffRatio='3.5' MaxEngineRpm='4000' LowGearShiftLimit='1500' HighGearShiftLimit='3500'";
inline const std::string kHaulerParts = "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/>"
                                        "<Part id='BASKET' Prototype='basket'/>";

// A contact at the point with the normal and the default surface.
inline dContact ContactAt(const CVector& at, const CVector& normal, dGeomID g1 = nullptr, dGeomID g2 = nullptr)
{
    dContact contact {};
    ai::SetDefaultContactSurface(&contact, 1);
    contact.geom.pos[0] = at.x;
    contact.geom.pos[1] = at.y;
    contact.geom.pos[2] = at.z;
    contact.geom.normal[0] = normal.x;
    contact.geom.normal[1] = normal.y;
    contact.geom.normal[2] = normal.z;
    contact.geom.g1 = g1;
    contact.geom.g2 = g2;
    return contact;
}

// The health the vehicle lost: the parts of the demo cabin and basket take no share of a blast.
inline float HealthLost(const ai::Vehicle& vehicle)
{
    const ai::RatedValue& health = vehicle.GetHealthValue();
    return health.GetMax() - health.GetValue();
}

// The gadgets' log, which outlives the container: the gadgets still write to it when it clears.
struct GadgetCalls {
    TestGadget::Calls calls;
};

class VehicleWorld : protected GadgetCalls, public partsworld::PartsWorld, protected VehicleClasses {
protected:
    explicit VehicleWorld(ai::PrototypeManager::RecordFactory factory = &MakeVehicleRecord) : PartsWorld(factory)
    {
        ai::Vehicle::RegisterProperties(nullptr);
    }

    // The demo parts and the vehicles "hauler" and "fiveWheeler", then the extra items.
    std::string LoadVehicles(const std::string& extra = "")
    {
        return Load(kVehicleParts + VehicleItem("hauler", kHaulerEngine, kHaulerParts, 4) +
                    VehicleItem("fiveWheeler", "",
                                "<Part id='CHASSIS' Prototype='chassis5'/><Part id='CABIN' Prototype='cabin11'/>", 5) +
                    extra);
    }
    // A new vehicle of the prototype, built at the origin, then put at the position.
    ai::Vehicle* NewVehicle(const char* name, const CVector& position)
    {
        auto* vehicle = New<ai::Vehicle>(name);
        if (vehicle)
            vehicle->SetPosition(position);
        return vehicle;
    }
    // A gadget in the container, not yet any vehicle's; its prototype takes a cell of a grid.
    TestGadget* NewGadget(int slot, const char* resourceType)
    {
        auto* gadget = new TestGadget(Record("gadgetBox"), slot, types.GetResourceId(resourceType), &calls);
        container->AddObject(gadget);
        gadget->BuildIfNeeded();
        gadget->PostBuildIfNeeded();
        return gadget;
    }
    // Fixed physics steps with the pre-step callbacks.
    void Step(int steps, float dt = 0.04f)
    {
        for (int i = 0; i < steps; ++i)
            Tick(dt);
    }
};

}  // namespace vehicleworld
