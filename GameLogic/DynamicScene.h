// The live world of a running game and the physics globals beside it. InitPhysicsWorlds makes
// the simulation world and its collision spaces: the main space (everything the collision pass
// collides), a second space that the pass never collides, the intersection space of the query
// spheres and an inner simple space inside the main one. One physics tick is Collide (the
// contact callback over the main space; accepted contacts become joints of the tick's contact
// group), the game events and queued changes, then Step (the world step; the joints go).
//
// DynamicScene is the one registered object of the live world: the game logic creates it by
// class name after InitPhysicsWorlds and makes it current (gDynamicScene, GameInterface). It
// keeps the decal names, builds the class-pair contact table (Colliders/ContactHandlers.h) at
// construction, so every game class is registered before it is made, and shows the game's
// physical objects to the collision cells (CollisionCells.h) while it lives.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/stringtkx.h"

#include <ode/common.h>

namespace tkx {
class ProfilerSection;
}

namespace ai {

class Obj;

extern dSpaceID g_MainCollisionSpace;
extern dSpaceID g_SecondSpace;
extern dSpaceID g_IntersectionSpace;
extern dSpaceID g_InnerSimpleSpace;
extern dWorldID g_World;
extern dJointGroupID g_ContactGroup;
// The world of the running tick, set by Collide.
extern dWorldID g_CurrentWorld;
// Pairs that reached the narrow phase in the last collision pass.
extern int g_CollisionPairs;

// Gravity (0, Gravity, 0) of the global properties, ERP 0.1, CFM 0.0001, correcting velocity
// 10, surface layer 0.01, auto-disable off (0.1, 0.1, 5 steps), damping on (0.1, 0.3), bodies
// named by their objects' descriptions.
void InitPhysicsWorlds();
// The contact group, the world and the spaces (inner first); the main space of GameInterface
// is cleared.
void DestroyPhysicsWorlds();
void EmptyContactJointGroup();
// The profiler sections that time the collision pass and the world step; null ones time nothing.
void SetTickTimers(tkx::ProfilerSection* collisions, tkx::ProfilerSection* step);

// The owner of a body part of a compound object, installed by the body parts' module; until
// then a part dispatches its contacts as itself.
using PartOwnerGetter = Obj* (*)(Obj* part);
void SetPartOwnerGetter(PartOwnerGetter getter);

class DynamicScene : public Object {
public:
    DynamicScene();
    ~DynamicScene() override;
    // Asserts "0": the live world is not copied; gives null.
    Object* Clone() const override;

    // Sets gDynamicScene and the live-world entry of GameInterface.
    static void MakeCurrent(DynamicScene* scene);

    // One collision pass over the main space; a step below 0.0001 only records the world.
    void Collide(float step, dWorldID world);
    // One world step, then the tick's contact joints go; nothing below 0.0001.
    void Step(float step, dWorldID world);
    void DeleteDeferredObjects();
    // The contact callback of the main space, and of itself for nested spaces.
    static void NearCallback(void* data, dGeomID o1, dGeomID o2);

    // The index of the decal name, appended when new.
    int RegisterDecal(const CStr& name);
    void RegisterClashDecal();
    int GetClashDecalIndex() const { return m_clashDecalIndex; }
    // "DC_TEST" for an index outside the table.
    CStr GetDecalName(int index) const;

    float GetPhysicsTimeAccumulator() const { return m_physicsTimeAccumulator; }
    void SetPhysicsTimeAccumulator(float seconds) { m_physicsTimeAccumulator = seconds; }
    bool bIsRenderingDebugInfo() const { return m_bIsRenderingDebugInfo; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void RegisterContactHandlers();

    tkx::Vector<CStr> m_decalNames;
    int32_t m_clashDecalIndex = -1;
    float m_physicsTimeAccumulator = 0.0f;
    bool m_bIsRenderingDebugInfo = false;
};

extern DynamicScene* gDynamicScene;

}  // namespace ai
