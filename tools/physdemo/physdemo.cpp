// physdemo stack | chain [joints] | terrain: headless scenes on the physics layer.
//   stack:   five stacks of boxes and a vehicle (chassis and four wheels on hinges) fall on a
//            plane for 500 steps with auto-disable on; every 50 steps it prints the enabled and
//            disabled counts and the number of enabled-callback calls so far.
//   chain:   one chain of bodies joined by the given number of hinges (default 22), stepped
//            once; prints the log, where an island above the largest seen is reported.
//   terrain: 200 spheres, boxes and capsules dropped on a hill of a 64 x 64 y-terrain for 10 s
//            of simulated time; prints the contacts of every 25th step and how many bodies came
//            to rest.
// The log goes to "physdemo.log" in the current folder.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Physics/Body.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/Terrain.h"
#include "Physics/World.h"

#include <ode/ode.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr float STEP = 0.02f;
constexpr int MAX_CONTACTS = 8;

// What one run shares with AddContacts, which receives it through the data pointer of
// SpaceCollide. The joint group holds the contacts of the current step; hinges are created outside
// it and so survive the emptying.
struct Scene {
    dWorldID world;
    dSpaceID space;
    dJointGroupID contacts;
    int stepContacts = 0;
};

// Global because the callback is handed just the body and has no way to reach the Scene.
int g_enabledCalls = 0;
void CountEnabledCall(dBodyID) { ++g_enabledCalls; }

// Called by SpaceCollide for a pair of geoms that may touch; turns their contact points into
// joints for the coming step.
void AddContacts(void* data, dGeomID first, dGeomID second)
{
    Scene& scene = *static_cast<Scene*>(data);
    const dBodyID firstBody = phys::GeomGetContactBody(first);
    const dBodyID secondBody = phys::GeomGetContactBody(second);
    // Jointed bodies may overlap and must not push each other apart. A wheel of the vehicle does:
    // its centre is about 0.22 from the chassis box, less than its radius of 0.4. A geom without a
    // body, such as the plane, skips this test.
    if (firstBody && secondBody && dAreConnected(firstBody, secondBody))
        return;
    dContact contacts[MAX_CONTACTS] = {};
    // The contact geoms lie inside the dContact array, so the stride passed is the size of
    // dContact, not that of the geom.
    const int count = phys::Collide(first, second, MAX_CONTACTS, &contacts[0].geom, sizeof(dContact));
    scene.stepContacts += count;
    for (int i = 0; i < count; ++i) {
        // With this mode mu is a friction coefficient, limiting friction to about 0.8 times the
        // normal force. Without it ODE takes mu as a force limit.
        contacts[i].surface.mode = dContactApprox1;
        contacts[i].surface.mu = 0.8;
        dJointAttach(dJointCreateContact(scene.world, scene.contacts, &contacts[i]), firstBody, secondBody);
    }
}

// Ties the geom to a new body, which from then on moves it. The mass is copied, so a caller can
// reuse its dMass for the next body.
dBodyID AddBody(const Scene& scene, dGeomID geom, const dMass& mass, dReal x, dReal y, dReal z)
{
    const dBodyID body = phys::BodyCreate(scene.world);
    dBodySetMass(body, &mass);
    dBodySetPosition(body, x, y, z);
    dGeomSetBody(geom, body);
    phys::BodySetEnabledCallback(body, CountEnabledCall);
    return body;
}

dBodyID AddBox(const Scene& scene, dReal x, dReal y, dReal z)
{
    dMass mass;
    dMassSetBoxTotal(&mass, 1, 1, 1, 1);
    return AddBody(scene, dCreateBox(scene.space, 1, 1, 1), mass, x, y, z);
}

// The chassis centre starts at height 1.2 and the wheels at 0.8, so the wheels hang 0.4 clear of
// the plane and the vehicle drops at first.
void AddVehicle(const Scene& scene, dReal x)
{
    dMass mass;
    dMassSetBoxTotal(&mass, 4, 2, 0.6, 3);
    const dBodyID chassis = AddBody(scene, dCreateBox(scene.space, 2, 0.6, 3), mass, x, 1.2, 0);
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks the side and i < 2 the end: 0 and 1 sit at z 1.1, 2 and 3 at z
        // -1.1.
        const dReal wheelX = x + (i % 2 ? 1.2 : -1.2);
        const dReal wheelZ = i < 2 ? 1.1 : -1.1;
        dMassSetSphereTotal(&mass, 0.5, 0.4);
        const dBodyID wheel = AddBody(scene, dCreateSphere(scene.space, 0.4), mass, wheelX, 0.8, wheelZ);
        const dJointID hinge = dJointCreateHinge(scene.world, nullptr);
        // Attach comes before anchor and axis, because ODE stores those relative to the attached
        // bodies. The axis along x lets the wheels roll along z.
        dJointAttach(hinge, chassis, wheel);
        dJointSetHingeAnchor(hinge, wheelX, 0.8, wheelZ);
        dJointSetHingeAxis(hinge, 1, 0, 0);
    }
}

// The order matters: the contacts must exist before the world is stepped. They are emptied
// afterwards because they fit this position alone, and because dAreConnected would find leftovers
// and skip pairs that still touch.
void Step(Scene& scene)
{
    scene.stepContacts = 0;
    phys::SpaceCollide(scene.space, &scene, AddContacts);
    phys::WorldQuickStep(scene.world, STEP);
    dJointGroupEmpty(scene.contacts);
}

int RunStack()
{
    Scene scene {phys::WorldCreate(), nullptr, dJointGroupCreate(0)};
    scene.space = dHashSpaceCreate(nullptr);
    dWorldSetGravity(scene.world, 0, -9.81, 0);
    phys::WorldSetAutoDisableFlag(scene.world, true);
    phys::WorldSetAutoDisableLinearThreshold(scene.world, 0.2f);
    phys::WorldSetAutoDisableAngularThreshold(scene.world, 0.2f);
    dCreatePlane(scene.space, 0, 1, 0, 0);
    // The boxes start exactly in contact: the centres at 0.5, 1.5, 2.5 and 3.5 put the lowest on
    // the plane. Stacks are 3 apart, which leaves gaps of 2, and z 6 keeps them clear of the
    // vehicle.
    for (int stack = 0; stack < 5; ++stack)
        for (int level = 0; level < 4; ++level)
            AddBox(scene, stack * 3.0, 0.5 + level * 1.0, 6);
    AddVehicle(scene, 0);
    // Printed before the first step, so there are no contact joints yet: 20 boxes and 5 vehicle
    // bodies, with 4 hinges.
    std::printf("stack: %d bodies, %d joints\n", phys::WorldGetBodyCount(scene.world),
                phys::WorldGetJointCount(scene.world));
    for (int step = 1; step <= 500; ++step) {
        Step(scene);
        if (step % 50 == 0)
            std::printf("step %3d: enabled %2d, disabled %2d, enabled-callback calls %d\n", step,
                        phys::WorldGetEnabledCount(scene.world), phys::WorldGetDisabledCount(scene.world),
                        g_enabledCalls);
    }
    phys::SpaceDestroy(scene.space);
    dJointGroupDestroy(scene.contacts);
    phys::WorldDestroy(scene.world);
    return 0;
}

// A round hill of height 24 in the middle of a 64 x 64 grid of 8-unit cells.
std::vector<float> HillHeights(int nodes)
{
    std::vector<float> heights(static_cast<size_t>(nodes * nodes));
    // For 64 nodes this is 256, exactly the position of node 32, so the peak of 24 falls on a
    // node.
    const float middle = nodes * 8 / 2.0f;
    for (int j = 0; j < nodes; ++j)
        for (int i = 0; i < nodes; ++i) {
            const float dx = i * 8 - middle;
            const float dz = j * 8 - middle;
            // Row j runs along z and i along x. The height falls off as a bell curve with a spread
            // of 60: 60 units from the middle it is 24 x exp(-0.5), about 14.6, and at the edge
            // nearly 0.
            heights[static_cast<size_t>(i + j * nodes)] = 24 * std::exp(-(dx * dx + dz * dz) / (2 * 60 * 60));
        }
    return heights;
}

void AddDroppedBody(const Scene& scene, int index, dGeomID terrain)
{
    // Ten columns, 10 units apart, from x 211 to 301; 200 bodies fill 20 rows from z 161 to 351.
    // Index 37 lands at x 281, z 191 and is a box, since 37 % 3 is 1.
    const dReal x = 256 - 45 + (index % 10) * 10;
    const dReal z = 256 - 95 + (index / 10) * 10;
    // The depth of a point at height 0 serves as the ground height there, so the body starts 3
    // above the slope. The terrain must therefore exist before the bodies are added.
    const dReal y = 3 + phys::TerrainYPointDepth(terrain, static_cast<float>(x), 0, static_cast<float>(z));
    dMass mass;
    dGeomID geom;
    switch (index % 3) {
    case 0:
        geom = dCreateSphere(scene.space, 0.5);
        dMassSetSphereTotal(&mass, 1, 0.5);
        break;
    case 1:
        geom = dCreateBox(scene.space, 1, 1, 1);
        dMassSetBoxTotal(&mass, 1, 1, 1, 1);
        break;
    default:
        geom = dCreateCapsule(scene.space, 0.4, 1);
        // Direction 3 is the z axis, along which ODE's capsule geom lies; another value would turn
        // the inertia away from the shape.
        dMassSetCapsuleTotal(&mass, 1, 3, 0.4, 1);
        break;
    }
    AddBody(scene, geom, mass, x, y, z);
}

int RunTerrain()
{
    constexpr int NODES = 64;
    constexpr int BODIES = 200;
    constexpr int STEPS = 500;  // 10 s
    Scene scene {phys::WorldCreate(), dHashSpaceCreate(nullptr), dJointGroupCreate(0)};
    dWorldSetGravity(scene.world, 0, -9.81, 0);
    phys::WorldSetAutoDisableFlag(scene.world, true);
    phys::WorldSetAutoDisableLinearThreshold(scene.world, 0.2f);
    phys::WorldSetAutoDisableAngularThreshold(scene.world, 0.2f);
    // Bodies would roll down the hill for ever without some damping.
    phys::WorldSetDamping(scene.world, 0.5f, 0.5f);
    phys::WorldSetDampingFlag(scene.world, true);
    const std::vector<float> heights = HillHeights(NODES);
    // The grid is 512 units wide, matching the 8-unit cells that HillHeights assumes. The heights
    // stay alive until the function returns.
    const dGeomID terrain = phys::TerrainYCreate(scene.space, heights.data(), NODES * 8, NODES, true, false);
    for (int i = 0; i < BODIES; ++i)
        AddDroppedBody(scene, i, terrain);
    std::printf("terrain: %d x %d nodes, %d bodies\n", NODES, NODES, phys::WorldGetBodyCount(scene.world));
    for (int step = 1; step <= STEPS; ++step) {
        Step(scene);
        // The contacts shown are those of this one step, as Step sets the counter back to 0.
        if (step % 25 == 0)
            std::printf("step %3d: %4d contacts, enabled %3d, disabled %3d\n", step, scene.stepContacts,
                        phys::WorldGetEnabledCount(scene.world), phys::WorldGetDisabledCount(scene.world));
    }
    // At rest means disabled by the world's auto-disable; a body still creeping above the
    // thresholds isn't counted.
    std::printf("after %.0f s: %d of %d bodies at rest\n", STEPS * STEP, phys::WorldGetDisabledCount(scene.world),
                BODIES);
    phys::SpaceDestroy(scene.space);
    dJointGroupDestroy(scene.contacts);
    phys::WorldDestroy(scene.world);
    return 0;
}

// Builds a straight row of bodies along x. They have no geoms, so no space and no contacts are
// needed, and the hinges alone make them one island.
int RunChain(int joints)
{
    const dWorldID world = phys::WorldCreate();
    dMass mass;
    dMassSetSphereTotal(&mass, 1, 0.3);
    dBodyID previous = nullptr;
    // One body more than hinges: 22 joints need 23 bodies. The first body has no predecessor and
    // so gets no hinge.
    for (int i = 0; i <= joints; ++i) {
        const dBodyID body = phys::BodyCreate(world);
        dBodySetMass(body, &mass);
        dBodySetPosition(body, i, 0, 0);
        if (previous) {
            const dJointID hinge = dJointCreateHinge(world, nullptr);
            dJointAttach(hinge, previous, body);
            // Midway between the neighbours: for i = 1 the bodies are at 0 and 1 and the anchor is
            // at 0.5.
            dJointSetHingeAnchor(hinge, i - 0.5, 0, 0);
            dJointSetHingeAxis(hinge, 0, 0, 1);
        }
        previous = body;
    }
    std::printf("chain: %d bodies, %d joints\n", phys::WorldGetBodyCount(world), phys::WorldGetJointCount(world));
    // Uses WorldStep, where the other scenes use WorldQuickStep.
    phys::WorldStep(world, STEP);
    phys::WorldDestroy(world);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* scene = argc > 1 ? argv[1] : "";
    // Opened before the scene is chosen, so that whatever a run logs has a place to go.
    if (!tkx::g_Kernel->OpenLog("physdemo.log")) {
        std::fprintf(stderr, "physdemo: cannot open physdemo.log\n");
        return 1;
    }
    // 2 means wrong usage. It stays when no scene name matches, and a missing argument becomes an
    // empty name that matches none.
    int result = 2;
    if (std::strcmp(scene, "stack") == 0) {
        result = RunStack();
    } else if (std::strcmp(scene, "chain") == 0) {
        const int joints = argc > 2 ? std::atoi(argv[2]) : 22;
        // atoi gives 0 for text that isn't a number, so "chain abc" ends in the usage message just
        // like "chain 0".
        result = joints > 0 ? RunChain(joints) : 2;
    } else if (std::strcmp(scene, "terrain") == 0) {
        result = RunTerrain();
    }
    if (result == 2) {
        std::fprintf(stderr, "usage: physdemo stack | chain [joints] | terrain\n");
        return 2;
    }
    phys::CloseLibrary();
    std::cout << "log " << tkx::g_Kernel->m_log->GetPath().c_str() << ":\n"
              << std::ifstream(tkx::g_Kernel->m_log->GetPath().c_str()).rdbuf();
    return result;
}
