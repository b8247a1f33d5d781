// The physics globals of the live world and the two operations of a physics tick.
#include "Core/Log.h"
#include "Core/Profiler.h"
#include "Engine/GameInterface.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/World.h"

#include <ode/ode.h>

namespace ai {

dSpaceID g_MainCollisionSpace = nullptr;
dSpaceID g_SecondSpace = nullptr;
dSpaceID g_IntersectionSpace = nullptr;
dSpaceID g_InnerSimpleSpace = nullptr;
dWorldID g_World = nullptr;
dJointGroupID g_ContactGroup = nullptr;
dWorldID g_CurrentWorld = nullptr;
int g_CollisionPairs = 0;

namespace {

constexpr float kSmallestStep = 0.0001f;

tkx::ProfilerSection* g_collisionsTimer = nullptr;
tkx::ProfilerSection* g_physicStepTimer = nullptr;

// Turns off ODE's default of destroying a space's geoms together with the space, so geoms owned
// elsewhere outlive it and the nested inner space can be destroyed through its own handle.
dSpaceID WithoutCleanup(dSpaceID space)
{
    dSpaceSetCleanup(space, 0);
    return space;
}

// Reads the body's user data as an Obj, so whatever is stored on a body of this world must be an
// Obj pointer; null gives an empty name.
const char* BodyName(void* userData)
{
    return userData ? static_cast<Obj*>(userData)->GetDescriptionText() : "";
}

}  // namespace

void SetTickTimers(tkx::ProfilerSection* collisions, tkx::ProfilerSection* step)
{
    g_collisionsTimer = collisions;
    g_physicStepTimer = step;
}

void InitPhysicsWorlds()
{
    // On failure the globals are left as they were; while the main space is null, Collide records
    // the world and does nothing more.
    if (!phys::StartLibrary()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: the physics library could not be started");
        return;
    }
    g_MainCollisionSpace = WithoutCleanup(dHashSpaceCreate(nullptr));
    g_SecondSpace = WithoutCleanup(dHashSpaceCreate(nullptr));
    g_IntersectionSpace = WithoutCleanup(dSimpleSpaceCreate(nullptr));
    g_InnerSimpleSpace = WithoutCleanup(dSimpleSpaceCreate(nullptr));
    // In ODE a space is also a geom, which is what makes this cast and the nesting possible.
    phys::SpaceAdd(g_MainCollisionSpace, reinterpret_cast<dGeomID>(g_InnerSimpleSpace));

    g_World = phys::WorldCreate();
    dWorldSetGravity(g_World, 0, g_GlobalProperties.m_gravity, 0);
    dWorldSetContactMaxCorrectingVel(g_World, 10);
    dWorldSetContactSurfaceLayer(g_World, 0.01);
    dWorldSetCFM(g_World, 0.0001);
    dWorldSetERP(g_World, 0.1);
    phys::WorldSetAutoDisableFlag(g_World, false);
    phys::WorldSetAutoDisableLinearThreshold(g_World, 0.1f);
    phys::WorldSetAutoDisableAngularThreshold(g_World, 0.1f);
    phys::WorldSetAutoDisableSteps(g_World, 5);
    phys::WorldSetAutoDisableTime(g_World, 0.0f);
    phys::WorldSetDampingFlag(g_World, true);
    phys::WorldSetDamping(g_World, 0.1f, 0.3f);
    phys::WorldSetBodyNameCallback(g_World, &BodyName);

    g_ContactGroup = dJointGroupCreate(0);
    tkx::GetGameInterface().mainCollisionSpace = g_MainCollisionSpace;
}

void DestroyPhysicsWorlds()
{
    if (g_ContactGroup)
        dJointGroupDestroy(g_ContactGroup);
    if (g_World)
        phys::WorldDestroy(g_World);
    // The inner space goes before the main space that contains it, and the loop works on addresses
    // so that each global is cleared along with its space.
    for (dSpaceID* space : {&g_InnerSimpleSpace, &g_MainCollisionSpace, &g_SecondSpace, &g_IntersectionSpace}) {
        phys::SpaceDestroy(*space);
        *space = nullptr;
    }
    g_ContactGroup = nullptr;
    g_World = nullptr;
    g_CurrentWorld = nullptr;
    tkx::GetGameInterface().mainCollisionSpace = nullptr;
}

void EmptyContactJointGroup()
{
    if (g_ContactGroup)
        dJointGroupEmpty(g_ContactGroup);
}

void DynamicScene::Collide(float step, dWorldID world)
{
    // The current world is recorded even when the step is too short for a collision pass.
    g_CurrentWorld = world;
    // The negated comparison refuses a NaN step as well as one below 0.0001.
    if (!(step >= kSmallestStep) || !g_MainCollisionSpace)
        return;
    g_CollisionPairs = 0;
    {
        const tkx::ProfilerScope timing(g_collisionsTimer);
        phys::SpaceCollide(g_MainCollisionSpace, nullptr, &NearCallback);
    }
    // Changes queued in the container are applied only after the pass has finished walking the
    // spaces.
    if (theObjects)
        theObjects->ApplyPendingChanges();
}

void DynamicScene::Step(float step, dWorldID world)
{
    if (!(step >= kSmallestStep) || !world)
        return;
    {
        const tkx::ProfilerScope timing(g_physicStepTimer);
        phys::WorldStep(world, step);
    }
    // Contact joints serve a single step; left in the group, they would go on constraining the
    // bodies during the next one.
    EmptyContactJointGroup();
}

void DynamicScene::DeleteDeferredObjects()
{
    if (theObjects)
        theObjects->DeleteMarkedObjects();
}

}  // namespace ai
