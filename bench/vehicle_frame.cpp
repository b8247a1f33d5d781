// The game logic's frame with driving trucks: 1, 10 and 50 "dustHauler"s driving forward on
// flat_test (the headless level of tests/headless) for 500 ticks of 0.04 s, one physics step a
// tick; the mean and the 95th percentile of the milliseconds of a tick's game-logic update
// (vehicle updates, collision, world step). Beside it, in the same run, the same bodies (a box
// chassis, four sphere wheels on hinge-2 joints with their motors) on a ground plane stepped
// with the bare library's dSpaceCollide and dWorldQuickStep and no game logic; and 50 trucks on
// the ground mover against 50 simulated.
//   vehicle_frame [benchmark flags] [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessLevel.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr float kTick = 0.04f;
constexpr int kTicks = 500;
constexpr int kSettleTicks = 25;
constexpr int kForward = 1;
constexpr float kSpacing = 12.0f;
constexpr int kPerRow = 10;

const std::vector<const char*> kPartModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                              "hauler_shock_absorber"};

ai::GameLogic* g_logic = nullptr;

CVector Slot(int index)
{
    return CVector(300.0f + kSpacing * float(index % kPerRow), 1.0f, 100.0f + 3.0f * kSpacing * float(index / kPerRow));
}

// The milliseconds of the ticks: mean and 95th percentile into the counters.
void Report(benchmark::State& state, std::vector<double>& milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    double sum = 0.0;
    for (const double ms : milliseconds)
        sum += ms;
    state.counters["mean_ms"] = milliseconds.empty() ? 0.0 : sum / double(milliseconds.size());
    state.counters["p95_ms"] = milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() * 95 / 100];
}

template <class Step> double TimedMs(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Trucks of the game on flat_test, driving forward; simulated by the physics or on the ground mover.
void GameTrucks(benchmark::State& state, bool simulated)
{
    const int count = int(state.range(0));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        World world{WorldServices{}};
        testsupport::HeadlessLevel level(*g_logic, world);
        if (!level.Load("flat_test", "vehicle_frame")) {
            state.SkipWithError("no flat_test");
            return;
        }
        level.Start(0.0f);
        const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
        std::vector<ai::Vehicle*> trucks;
        for (int i = 0; i < count; ++i) {
            auto* truck = dynamic_cast<ai::Vehicle*>(
                ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "", ai::INVALID_ID, 1)));
            if (!truck) {
                state.SkipWithError("no dustHauler");
                return;
            }
            truck->SetPosition(Slot(i));
            truck->SetPlayerVehicle(true);
            trucks.push_back(truck);
        }
        const auto tick = [&] {
            tkx::g_Kernel->Update();
            g_logic->Update(kTick, true);
            level.UpdateCells();
        };
        for (int i = 0; i < kSettleTicks; ++i)
            tick();
        for (ai::Vehicle* truck : trucks) {
            if (!simulated)
                truck->SetUpdatingByODE(false);
            truck->SetControlFlag(kForward, true);
        }
        for (int i = 0; i < kTicks; ++i)
            milliseconds.push_back(TimedMs(tick));
    }
    Report(state, milliseconds);
}

// The same bodies in a bare world: box chassis, sphere wheels on hinge-2 joints driven by their
// motors, contacts with a ground plane and between the bodies.
struct BareWorld {
    dWorldID world = dWorldCreate();
    dSpaceID space = dHashSpaceCreate(nullptr);
    dJointGroupID contacts = dJointGroupCreate(0);
    std::vector<dJointID> motors;

    BareWorld()
    {
        dWorldSetGravity(world, 0, -10, 0);
        dWorldSetCFM(world, 1e-5);
        dWorldSetERP(world, 0.2);
        dCreatePlane(space, 0, 1, 0, 0);
    }
    ~BareWorld()
    {
        dJointGroupDestroy(contacts);
        dSpaceDestroy(space);
        dWorldDestroy(world);
    }
    dBodyID Body(const CVector& at, dGeomID geom, dReal mass)
    {
        const dBodyID body = dBodyCreate(world);
        dMass m;
        dMassSetSphereTotal(&m, mass, 0.5);
        dBodySetMass(body, &m);
        dBodySetPosition(body, at.x, at.y, at.z);
        dGeomSetBody(geom, body);
        return body;
    }
    void Truck(const CVector& at)
    {
        const dBodyID chassis = Body(at + CVector(0, 0.9f, 0), dCreateBox(space, 2.0, 1.0, 4.4), 100.0);
        for (int i = 0; i < 4; ++i) {
            const CVector offset(i % 2 == 0 ? -1.1f : 1.1f, 0.45f, i < 2 ? 1.5f : -1.5f);
            const dBodyID wheel = Body(at + offset, dCreateSphere(space, 0.45), 20.0);
            const dJointID joint = dJointCreateHinge2(world, nullptr);
            dJointAttach(joint, chassis, wheel);
            const dReal up[3] = {0, 1, 0}, axle[3] = {-1, 0, 0};
            const CVector anchor = at + offset;
            dJointSetHinge2Anchor(joint, anchor.x, anchor.y, anchor.z);
            dJointSetHinge2Axes(joint, up, axle);
            dJointSetHinge2Param(joint, dParamLoStop, 0);
            dJointSetHinge2Param(joint, dParamHiStop, 0);
            dJointSetHinge2Param(joint, dParamSuspensionERP, 0.4);
            dJointSetHinge2Param(joint, dParamSuspensionCFM, 0.001);
            motors.push_back(joint);
        }
    }
    static void Near(void* data, dGeomID a, dGeomID b)
    {
        auto* self = static_cast<BareWorld*>(data);
        const dBodyID ba = dGeomGetBody(a), bb = dGeomGetBody(b);
        if (ba && bb && dAreConnected(ba, bb))
            return;
        dContact contact[4];
        const int count = dCollide(a, b, 4, &contact[0].geom, sizeof(dContact));
        for (int i = 0; i < count; ++i) {
            contact[i].surface.mode = dContactApprox1;
            contact[i].surface.mu = 0.9;
            dJointAttach(dJointCreateContact(self->world, self->contacts, &contact[i]), ba, bb);
        }
    }
    void Step()
    {
        for (const dJointID joint : motors) {
            dJointSetHinge2Param(joint, dParamVel2, 40.0);
            dJointSetHinge2Param(joint, dParamFMax2, 500.0);
        }
        dSpaceCollide(space, this, &Near);
        dWorldQuickStep(world, kTick);
        dJointGroupEmpty(contacts);
    }
};

void BareTrucks(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        BareWorld bare;
        for (int i = 0; i < count; ++i)
            bare.Truck(Slot(i) - CVector(0, 1.0f, 0));
        for (int i = 0; i < kSettleTicks; ++i)
            bare.Step();
        for (int i = 0; i < kTicks; ++i)
            milliseconds.push_back(TimedMs([&] { bare.Step(); }));
    }
    Report(state, milliseconds);
}

void SimulatedTrucks(benchmark::State& state)
{
    GameTrucks(state, true);
}

void GroundMoverTrucks(benchmark::State& state)
{
    GameTrucks(state, false);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("SimulatedTrucks", &SimulatedTrucks)->Arg(1)->Arg(10)->Arg(50)->Iterations(1);
    benchmark::RegisterBenchmark("BareTrucks", &BareTrucks)->Arg(1)->Arg(10)->Arg(50)->Iterations(1);
    benchmark::RegisterBenchmark("GroundMoverTrucks", &GroundMoverTrucks)->Arg(50)->Iterations(1);
    const bool ran = testsupport::RunHeadlessGameLogic(argc, argv, "vehicle_frame", kPartModels, [](ai::GameLogic& logic) {
        g_logic = &logic;
        benchmark::RunSpecifiedBenchmarks();
        g_logic = nullptr;
        return true;
    });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}
