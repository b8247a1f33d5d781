// The physics layer's world step against the bare library's dWorldStep on an identical world:
// 20 awake five-body hinged vehicles plus 0, 2,000 or 10,000 sleeping bodies, h = 0.04. Also
// the layer's detach + attach of one five-body island, and the kernel allocations per step.
#include "Core/Kernel.h"
#include "Physics/Body.h"
#include "Physics/Island.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/World.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

namespace {

constexpr dReal STEP = 0.04;
constexpr int VEHICLES = 20;

// Runs on over all benchmarks in the process and is never reset, so a reader takes the difference
// of two values. A reallocation counts as one, like a fresh allocation.
long g_allocations = 0;
tkx::Kernel::AllocateFn g_allocate = nullptr;
tkx::Kernel::ReallocateFn g_reallocate = nullptr;

void* CountAllocate(size_t size)
{
    ++g_allocations;
    return g_allocate(size);
}
void* CountReallocate(void* block, size_t size)
{
    ++g_allocations;
    return g_reallocate(block, size);
}

void CountAllocations()
{
    // BM_Step calls this on every run. A second installation would save CountAllocate as its own
    // target, and the next allocation would recurse without end.
    if (g_allocate)
        return;
    // The originals are saved before the hooks go in, because the hooks forward to them from the
    // first call on.
    g_allocate = tkx::g_Kernel->m_allocate;
    g_reallocate = tkx::g_Kernel->m_reallocate;
    tkx::g_Kernel->m_allocate = CountAllocate;
    tkx::g_Kernel->m_reallocate = CountReallocate;
}

// Body creation and disabling through the layer or the bare library.
struct LayerApi {
    // LayerApi and RawApi offer the same static names and signatures, so the scene templates build
    // the same world through either one, chosen at compile time.
    static dWorldID CreateWorld() { return phys::WorldCreate(); }
    static void DestroyWorld(dWorldID world) { phys::WorldDestroy(world); }
    static dBodyID CreateBody(dWorldID world) { return phys::BodyCreate(world); }
    static void Disable(dBodyID body) { phys::BodyDisable(body); }
    static void Step(dWorldID world) { phys::WorldStep(world, STEP); }
};

struct RawApi {
    static dWorldID CreateWorld()
    {
        phys::StartLibrary();
        const dWorldID world = dWorldCreate();
        // Set explicitly because the library's default CFM depends on whether it was built in
        // single or double precision.
        dWorldSetCFM(world, 1e-5);
        dWorldSetERP(world, 0.2);
        return world;
    }
    static void DestroyWorld(dWorldID world) { dWorldDestroy(world); }
    static dBodyID CreateBody(dWorldID world) { return dBodyCreate(world); }
    static void Disable(dBodyID body) { dBodyDisable(body); }
    static void Step(dWorldID world) { dWorldStep(world, STEP); }
};

template <class Api> dBodyID Body(dWorldID world, dReal x, dReal y, dReal z, dReal mass)
{
    const dBodyID body = Api::CreateBody(world);
    dMass m;
    dMassSetSphereTotal(&m, mass, 0.4);
    dBodySetMass(body, &m);
    dBodySetPosition(body, x, y, z);
    return body;
}

template <class Api> dBodyID Vehicle(dWorldID world, dReal x)
{
    const dBodyID chassis = Body<Api>(world, x, 2, 0, 4);
    for (int i = 0; i < 4; ++i) {
        // The wheels for i = 0 to 3 sit at x offsets -1.2, 1.2, -1.2, 1.2 and z 1.1, 1.1, -1.1,
        // -1.1.
        const dReal wheelX = x + (i % 2 ? 1.2 : -1.2), wheelZ = i < 2 ? 1.1 : -1.1;
        const dBodyID wheel = Body<Api>(world, wheelX, 1.6, wheelZ, 0.5);
        const dJointID hinge = dJointCreateHinge(world, nullptr);
        // Attached before the anchor and axis are set, since the joint stores both relative to its
        // bodies.
        dJointAttach(hinge, chassis, wheel);
        dJointSetHingeAnchor(hinge, wheelX, 1.6, wheelZ);
        dJointSetHingeAxis(hinge, 1, 0, 0);
        dBodySetAngularVel(wheel, 3, 0, 0);
    }
    return chassis;
}

template <class Api> dWorldID Scene(int sleeping)
{
    const dWorldID world = Api::CreateWorld();
    dWorldSetGravity(world, 0, -9.81, 0);
    // No joint links two vehicles, so each remains an island of five bodies.
    for (int i = 0; i < VEHICLES; ++i)
        Vehicle<Api>(world, i * 5.0);
    // Rows of 100 along x: i = 250 lands at x = 50, z = 2. The bodies have no joints, so no awake
    // vehicle wakes them in a step.
    for (int i = 0; i < sleeping; ++i)
        Api::Disable(Body<Api>(world, i % 100, -10, i / 100, 1));
    return world;
}

template <class Api> void BM_Step(benchmark::State& state)
{
    CountAllocations();
    const dWorldID world = Scene<Api>(static_cast<int>(state.range(0)));
    // Ten steps outside the timed loop keep first-step allocations out of allocs/step.
    for (int i = 0; i < 10; ++i)
        Api::Step(world);
    const long before = g_allocations;
    long steps = 0;
    for (auto _ : state) {
        Api::Step(world);
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(g_allocations - before) / static_cast<double>(steps);
    Api::DestroyWorld(world);
}

void BM_LayerStep(benchmark::State& state) { BM_Step<LayerApi>(state); }
void BM_RawStep(benchmark::State& state) { BM_Step<RawApi>(state); }
BENCHMARK(BM_LayerStep)->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawStep)->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DetachAttachPair(benchmark::State& state)
{
    const dWorldID world = Scene<LayerApi>(2000);
    const dBodyID chassis = Vehicle<LayerApi>(world, -10);
    // Attaching to the same world restores the membership that the next detach needs; the time
    // reported covers both calls.
    for (auto _ : state) {
        phys::BodyDetachIsland(chassis);
        phys::BodyAttachIsland(chassis, world);
    }
    phys::WorldDestroy(world);
}
BENCHMARK(BM_DetachAttachPair)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
