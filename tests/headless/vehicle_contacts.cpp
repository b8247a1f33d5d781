// vehicle_contacts: the demo vehicle "dustHauler" launched at 15 m/s (its body and wheels given
// the speed, the wheels not turning: no engine drives it yet, so it slides) across the flat test
// level into a second dustHauler standing 10 ahead; at 3 s the loose dummy prop "looseBollard" is
// dropped onto it and at 4 s five "particleSplinter"s. The game folder's level comes up as in vehicle_settle
// (support/demos/HeadlessLevel.h: flat collision terrain, no road, water or scenery); the live
// world's handlers of wheels, parts, dummies and splinters are counted by wrappers registered over
// the game's own rows. Frames of 0.04 s for 8 s; every second it prints the count of each handler,
// the damage the handlers dealt to each vehicle, the splinters alive and the points of the world's
// skid traces. It fails unless the wheels met the terrain every second, the sliding wheels left
// skid traces, the crash damaged both vehicles through the part and wheel handlers, the prop met
// the vehicle's parts and the splinters landed on it. Then the hauler takes three hits at its cabin
// (blast, piercing, energy): it prints how each split into durability and health and fails unless
// the health took what the cabin's and basket's coefficients leave. Last the target gets the
// breakable cabin "dmgCabin" and three piercing hits at its front: it prints the hull group's health,
// variant, lingering effect and decals after each and fails unless the hull broke step by step,
// a lingering effect stayed and each hit queued its decal and mesh switch.
//   vehicle_contacts [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/world/World.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/PartContacts.h"
#include "GameLogic/Colliders/SimpleContacts.h"
#include "GameLogic/Colliders/WheelContacts.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "support/demos/HeadlessCheck.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/HeadlessLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kFramesPerSecond = 25;
constexpr int kSeconds = 8;
constexpr float kGround = 0.0f;
constexpr float kLaunchSpeed = 15.0f;
constexpr float kTargetAhead = 10.0f;
constexpr int kSplinters = 5;
const CVector kStart(256.0f, 0.0f, 150.0f);

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin",          "hauler_basket",
                                          "hauler_wheel",   "hauler_shock_absorber", "demo_bollard",
                                          "demo_shard",     "dmgCabin"};

struct Counted {
    const char* name;
    int total = 0;
    int thisSecond = 0;
};

// The handlers counted, and the demo's two vehicles whose damage the handlers deal.
std::map<ai::ContactHandler, Counted> g_counts;
std::vector<ai::Vehicle*> g_vehicles;
std::vector<float> g_damage;

// The vehicle's health lost and the durability losses its parts have queued.
float DamageTaken(const ai::Vehicle& vehicle)
{
    const ai::RatedValue& health = vehicle.GetHealthValue();
    float damage = health.GetMax() - health.GetValue();
    for (const ai::VehiclePart* part : {static_cast<ai::VehiclePart*>(vehicle.GetChassis()),
                                        static_cast<ai::VehiclePart*>(vehicle.GetCabin()),
                                        static_cast<ai::VehiclePart*>(vehicle.GetBasket())})
        if (part)
            for (const ai::Modifier& modifier : part->GetModifiers())
                if (modifier.GetPropertyName() == "dur")
                    damage += modifier.GetValue().AsFloat();
    return damage;
}

template <ai::ContactHandler Handler>
int CountedHandler(Object* first, Object* second, dContact* contacts, int* count, bool swapped)
{
    Counted& counted = g_counts[Handler];
    ++counted.total;
    ++counted.thisSecond;
    std::vector<float> before;
    for (const ai::Vehicle* vehicle : g_vehicles)
        before.push_back(DamageTaken(*vehicle));
    const int answer = Handler(first, second, contacts, count, swapped);
    for (size_t i = 0; i < g_vehicles.size(); ++i)
        g_damage[i] += DamageTaken(*g_vehicles[i]) - before[i];
    return answer;
}

struct Row {
    const char* first;
    const char* second;
    ai::ContactHandler counted;
    ai::ContactHandler handler;
    const char* name;
};
#define COUNTED_ROW(first, second, handler) {first, second, &CountedHandler<&ai::handler>, &ai::handler, #handler}
// Rows of the game's table that no later, more special row overrides.
const Row kRows[] = {
    COUNTED_ROW("Wheel", "GeomObjectLandscape", WheelLandscapeContact),
    COUNTED_ROW("VehiclePart", "GeomObjectLandscape", PartLandscapeContact),
    COUNTED_ROW("VehiclePart", "VehiclePart", PartPartContact),
    COUNTED_ROW("VehiclePart", "Wheel", PartWheelContact),
    COUNTED_ROW("Wheel", "Wheel", WheelWheelContact),
    COUNTED_ROW("DummyObject", "VehiclePart", DummyPartContact),
    COUNTED_ROW("Wheel", "DummyObject", WheelDummyContact),
    COUNTED_ROW("VehiclePart", "ParticleSplinter", PartParticleSplinterContact),
};

// Checks that the live world's entry of the row is the game's handler, then counts it.
bool CountHandlers()
{
    for (const Row& row : kRows) {
        tkx::Class* first = tkx::g_Kernel->FindClass(row.first);
        tkx::Class* second = tkx::g_Kernel->FindClass(row.second);
        if (!first || !second) {
            std::printf("FAIL: class %s or %s not registered\n", row.first, row.second);
            return false;
        }
        ai::RegisterContactHandler(first, second, row.counted);
        g_counts[row.handler].name = row.name;
    }
    return true;
}

ai::Obj* Make(const char* prototype, const char* name, const CVector& position)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    ai::Obj* object = ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, name, ai::INVALID_ID, 1));
    if (auto* physical = dynamic_cast<ai::PhysicObj*>(object))
        physical->SetPosition(position);
    return object;
}

ai::Vehicle* MakeHauler(const char* name, const CVector& spot)
{
    auto* vehicle = dynamic_cast<ai::Vehicle*>(Make("dustHauler", name, CVector(0.0f, 0.0f, 0.0f)));
    if (!vehicle || vehicle->GetNumWheels() != 4)
        return nullptr;
    const float lowest = vehicle->GetWheel(0)->GetRestOffset().y - vehicle->GetWheel(0)->GetRadius();
    vehicle->SetPosition(spot + CVector(0.0f, kGround - lowest, 0.0f));
    return vehicle;
}

// The body and the wheels at the speed along +z, the wheels not turning.
void Launch(ai::Vehicle& vehicle, float speed)
{
    const CVector velocity(0.0f, 0.0f, speed);
    vehicle.SetLinearVelocity(velocity);
    for (const ai::Vehicle::WheelInfo& info : vehicle.GetWheels())
        if (info.wheel)
            info.wheel->SetLinearVelocity(velocity);
}

// The pairs laid into the traces of the world.
int TracePoints(const WheelTraces& traces)
{
    int points = 0;
    for (int i = 0; i < WheelTraces::kTraceCount; ++i)
        points += traces.GetTrace(i).count;
    return points;
}

std::vector<ai::ObjId> g_splinters;

int SplintersAlive()
{
    int alive = 0;
    for (const ai::ObjId id : g_splinters) {
        const ai::Obj* splinter = ai::theObjects->GetEntityByObjId(id);
        alive += splinter && splinter->IsAlive() ? 1 : 0;
    }
    return alive;
}

void PrintSecond(int second, int tracePoints)
{
    std::printf("%ds:", second);
    for (auto& [handler, counted] : g_counts) {
        std::printf(" %s %d", counted.name, counted.thisSecond);
        counted.thisSecond = 0;
    }
    std::printf("\n    damage");
    for (size_t i = 0; i < g_vehicles.size(); ++i)
        std::printf(" %s %.2f", i == 0 ? "hauler" : "target", double(g_damage[i]));
    std::printf("  splinters alive %d  skid trace points %d\n", SplintersAlive(), tracePoints);
}

void PrintState(const char* when, const ai::Vehicle& vehicle)
{
    std::printf("%s: health %.2f of %.0f, cabin durability %.2f, basket durability %.2f\n", when,
                double(vehicle.GetHealthValue().GetValue()), double(vehicle.GetHealthValue().GetMax()),
                double(vehicle.GetCabin()->GetDurability().GetValue()),
                double(vehicle.GetBasket()->GetDurability().GetValue()));
}

struct Shot {
    int damageType;
    float amount;
};
const Shot kShots[] = {{ai::DT_BLAST, 40.0f}, {ai::DT_PIERCING, 30.0f}, {ai::DT_ENERGY, 120.0f}};

// Three hits at the cabin, each followed by a frame that applies the parts' durability losses:
// each must take health and durability by the cabin's and basket's coefficients of its type.
bool ShootCabin(ai::GameLogic& logic, ai::Vehicle& vehicle)
{
    bool ok = true;
    PrintState("before the shots", vehicle);
    for (const Shot& shot : kShots) {
        const float health = vehicle.GetHealthValue().GetValue();
        const float durability = vehicle.GetCabinAndBasketDurability();
        ai::DamageInfo damage;
        damage.damage = shot.amount;
        damage.damageType = shot.damageType;
        damage.partName = "CABIN";
        damage.hitPoint = vehicle.GetPosition();
        vehicle.TakeDamage(damage);
        logic.Update(kFrame, true);
        const float share = std::min(shot.amount * vehicle.GetDamageTypeCoeff(shot.damageType) * 0.01f, durability);
        const float healthLost = health - vehicle.GetHealthValue().GetValue();
        const float durabilityLost = durability - vehicle.GetCabinAndBasketDurability();
        std::printf("%s %.0f at the cabin (coefficient %.0f%%): durability -%.2f, health -%.2f\n",
                    ai::GetDamageTypeName(shot.damageType).c_str(), double(shot.amount),
                    double(vehicle.GetDamageTypeCoeff(shot.damageType)), double(durabilityLost), double(healthLost));
        if (std::fabs(healthLost - (shot.amount - share)) > 0.01f || durabilityLost <= 0.0f)
            ok = false;
    }
    PrintState("after the shots", vehicle);
    if (!ok)
        std::printf("FAIL: the shots did not split as the coefficients say\n");
    return ok;
}

CVector WorldPoint(const CMatrix& m, const CVector& p)
{
    return m.TransformNormal(p) + CVector(m.m41, m.m42, m.m43);
}

// The breakable cabin in the target's cabin slot, then three piercing hits at its front face: the hull
// (4 looks, health 100) goes to the dented, broken and wrecked looks, a lingering effect stays
// and each hit queues its decal and the switch of its decals to the new look.
bool BreakCabin(ai::GameLogic& logic, ai::Vehicle& vehicle)
{
    auto* cabin = dynamic_cast<ai::VehiclePart*>(Make("dmgCabin", "", vehicle.GetPosition()));
    if (!cabin) {
        std::printf("FAIL: no dmgCabin part\n");
        return false;
    }
    vehicle.SetPart(CStr("CABIN"), cabin, false);
    cabin->PostBuildIfNeeded();
    logic.Update(kFrame, true);
    logic.PrepareDataForRender();
    const float amounts[] = {45.0f, 40.0f, 40.0f};
    const int looks[] = {1, 2, 3};
    bool ok = cabin->GetNode() != nullptr;
    for (int i = 0; i < 3 && ok; ++i) {
        const CMatrix& world = cabin->GetNode()->GetWorldMatrix();
        ai::DamageInfo damage;
        damage.damage = amounts[i];
        damage.damageType = ai::DT_PIERCING;
        damage.partName = "CABIN";
        damage.decal = 0;
        damage.hitPoint = WorldPoint(world, CVector(0.3f * float(i - 1), 0.5f, 0.8f));
        damage.direction = world.TransformNormal(CVector(0.0f, 0.0f, -1.0f));
        damage.secondDirection = world.TransformNormal(CVector(0.0f, 0.0f, 1.0f));
        const size_t queued = logic.GetRenderCollector()->GetCount();
        vehicle.TakeDamage(damage);
        // The decal's request, and the mesh switch's when the look changed; the headless run
        // has no decals server to place them.
        const size_t requests = logic.GetRenderCollector()->GetCount() - queued;
        logic.Update(kFrame, true);
        logic.PrepareDataForRender();
        const ai::VehiclePart::GroupState& hull = cabin->GetGroups()[0];
        const int look = cabin->GetNode()->GetConfiguration().GetMeshMask()[0];
        std::printf("PIERCING %.0f at the dmgCabin: hull health %.2f of %.0f, look %d, lingering effect %s, "
                    "render requests %zu, lights off %zu\n",
                    double(amounts[i]), double(hull.health), double(hull.maximum), look,
                    hull.effect ? hull.effect->GetName().c_str() : "none", requests,
                    cabin->GetDisabledLightPoints().size());
        ok = look == looks[i] && requests == 2 && (i < 2 || hull.effect);
    }
    if (!ok)
        std::printf("FAIL: the dmgCabin did not break as its hull's health says\n");
    return ok;
}

bool Run(ai::GameLogic& logic)
{
    // The current scene world, so that the parts have their model nodes; it outlives the level.
    testsupport::SceneWorldDouble scene;
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "vehicle_contacts"))
        return false;
    level.Start(kGround);
    if (!CountHandlers())
        return false;
    ai::Vehicle* hauler = MakeHauler("Hauler", kStart);
    ai::Vehicle* target = MakeHauler("Target", kStart + CVector(0.0f, 0.0f, kTargetAhead));
    if (!hauler || !target) {
        std::printf("FAIL: no dustHauler with four wheels\n");
        return false;
    }
    // Of another side: a friendly ram does no damage.
    target->SetBelong(hauler->GetBelong() + 1);
    g_vehicles = {hauler, target};
    g_damage.assign(g_vehicles.size(), 0.0f);
    Launch(*hauler, kLaunchSpeed);

    std::vector<int> landscapeBySecond;
    int splintersLanded = 0;
    for (int frame = 1; frame <= kSeconds * kFramesPerSecond; ++frame) {
        if (frame == 3 * kFramesPerSecond)
            Make("looseBollard", "Prop", hauler->GetPosition() + CVector(0.0f, 3.0f, 0.0f));
        if (frame == 4 * kFramesPerSecond)
            for (int i = 0; i < kSplinters; ++i)
                if (ai::Obj* splinter = Make("particleSplinter", "", hauler->GetPosition() +
                                             CVector(0.3f * float(i - kSplinters / 2), 4.0f, 0.5f * float(i))))
                    g_splinters.push_back(splinter->GetId());
        const int splinterContacts = g_counts[&ai::PartParticleSplinterContact].total;
        level.Step(kFrame);
        world.GetWheelTraces().ProcessPendingPoints();
        if (g_counts[&ai::PartParticleSplinterContact].total > splinterContacts)
            ++splintersLanded;
        if (frame % kFramesPerSecond == 0) {
            landscapeBySecond.push_back(g_counts[&ai::WheelLandscapeContact].thisSecond);
            PrintSecond(frame / kFramesPerSecond, TracePoints(world.GetWheelTraces()));
        }
    }
    std::printf("the hauler ends at z %.2f, the target at z %.2f\n", double(hauler->GetPosition().z),
                double(target->GetPosition().z));

    bool ok = true;
    const auto fail = [&ok](const char* text) {
        std::printf("FAIL: %s\n", text);
        ok = false;
    };
    if (TracePoints(world.GetWheelTraces()) == 0)
        fail("no skid trace");
    for (const int count : landscapeBySecond)
        if (count == 0)
            fail("a second without wheels on the terrain");
    if (g_counts[&ai::PartPartContact].total + g_counts[&ai::PartWheelContact].total +
            g_counts[&ai::WheelWheelContact].total ==
        0)
        fail("the vehicles never met");
    if (g_damage[0] <= 0.0f || g_damage[1] <= 0.0f)
        fail("the crash damaged not both vehicles");
    if (g_counts[&ai::DummyPartContact].total == 0)
        fail("the prop never met the vehicle's parts");
    if (splintersLanded == 0)
        fail("no splinter landed on the vehicle");
    PrintState("the hauler after the crash", *hauler);
    return ShootCabin(logic, *hauler) && BreakCabin(logic, *target) && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "vehicle_contacts", kModels, Run,
                                         {"contacts as expected", "contacts not as expected"});
}
