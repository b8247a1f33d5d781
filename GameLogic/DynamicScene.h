// The live world of a running game and the physics globals beside it. InitPhysicsWorlds makes
// the simulation world and its collision spaces: the main space (everything the collision pass
// collides), a second space that the pass never collides, the intersection space of the query
// spheres and an inner simple space inside the main one. One physics tick is Collide (the
// contact callback over the main space; accepted contacts become joints of the tick's contact
// group), the game events and queued changes, then Step (the world step; the joints go).
//
// DynamicScene is the one registered object of the live world: the game logic creates it by
// class name after InitPhysicsWorlds and makes it current (gDynamicScene, GameInterface). It
// keeps the decal names, the ground records and impact-effect names of the level, builds the
// class-pair contact table (Colliders/ContactHandlers.h) at construction, so every game class is
// registered before it is made, answers ray queries over the collision cells and shows the
// game's physical objects to those cells (CollisionCells.h) while it lives.
//
// The live-world file (DynamicSceneFile.cpp) is the element "DynamicScene": the level-wide
// tables, the container's objects as "Object" elements and "LastId"; in save mode 1 (a saved
// game) also the physics time accumulator, the infection-zone switch, the relationship table,
// the skin manager and the container's id state. The current live world is the objects' loader
// of nested "Object" elements.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/GroundTables.h"
#include "GameLogic/Objects/Base/ObjServices.h"

#include "Physics/Geom.h"

#include <ode/common.h>
#include <ode/contact.h>

class IVerticalRayQuery;

namespace tkx {
class ProfilerSection;
}
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Geom;
class Obj;
class IntersectionSphere;
class RayFilter;
class RayGeom;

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
// The owner of the body part; null without one or while no getter is installed.
Obj* GetPartOwner(Obj* part);

// A sphere of radius at most 2, or a box with two sides of at most 2 (a geom transform is looked
// through once). Ray queries can be told to skip small geoms.
bool IsSmallGeom(dGeomID geom);
// The rays the queries share, made on first use, go with the live world (the camera's sphere
// with them).
void ReleaseSharedRays();
// The guns' two shared rays: the target test's and the clear-line test's.
enum class LineOfFireRay { Target, Clear };
RayGeom& GetLineOfFireRay(LineOfFireRay which);
// The shells' ray that finds the point where a shell struck a body.
RayGeom& GetShellImpactRay();
// The boss roles' ray from the boss to its target.
RayGeom& GetBossSightRay();
// The game camera's rays: its collision step's and the pick under the aim; and the sphere of its
// collision step, a probe in the intersection space.
enum class CameraRay { Collision, Pick };
RayGeom& GetCameraRay(CameraRay which);
IntersectionSphere& GetCameraSphere();
// The landscape's height probes over the current live world (Engine/landscape/VerticalRays.h),
// installed while a live world exists.
IVerticalRayQuery& GetDownwardRays();

// Classes of the objects a live-world load creates; empty: every object. A null entry matches
// nothing.
using LoadFilter = tkx::Vector<const tkx::Class*>;

class DynamicScene : public Object, public IObjectLoader {
public:
    DynamicScene();
    ~DynamicScene() override;
    // Asserts "0": the live world is not copied; gives null.
    Object* Clone() const override;

    // Sets gDynamicScene, the live-world entry of GameInterface and the objects' loader.
    static void MakeCurrent(DynamicScene* scene);

    // The live-world file (DynamicSceneFile.cpp). LoadFromFile logs "Error: No DynamicScene
    // file: " with the reader's text and gives false when the file does not read; false also
    // when its document has no "DynamicScene" element. An empty filter expects an empty
    // container. SaveToFile replaces the file in one step.
    bool LoadFromFile(const CStr& path, const LoadFilter& filter);
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, const LoadFilter& filter);
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    bool SaveToFile(const CStr& path);
    // One "Object" element into a live object: its id, or INVALID_ID when none was made (an
    // unknown prototype is logged, one outside the filter skipped silently). Objects nested more
    // than 32 deep are logged and skipped.
    ObjId LoadObject(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, const LoadFilter& filter);
    ObjId LoadObject(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    // Every light object's node removed while the weather casts shadows, made again from its
    // stored values while it does not (the level load and every weather change call it).
    void UpdateLightObjects(bool shadowsVisible);

    // Every scene node the object collects (Obj::CollectNodes) updated, linked into the scene
    // grid and queued for its update; nothing for null.
    void LinkObjectNodes(Obj* obj);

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

    // The debug overlay (DynamicSceneDebug.cpp, DebugOverlay.h), drawn once a frame by the
    // engine world. Enabled while a switch is on or the cinematic camera shows its debug view.
    bool IsAnyDebugInfoEnabled() const;
    // With the overlay enabled, in the flat line state and with bIsRenderingDebugInfo set until
    // it returns: the objects in container order (their own drawing under ai_physicobject_debug,
    // or once under ai_team_debug, ai_infection_debug or ai_compositeobj_debug; the mass under
    // ai_mass_debug), then the visible cells of the ring walk (pass map crosses, obstacle
    // shapes) and the objects' intersection shapes under ai_obstacles_debug, the pick ray's hit
    // and the cinematic camera's debug view. Otherwise it touches nothing.
    void RenderDebugInfo();

    // Ground properties and impact-effect names (DynamicSceneGround.cpp). ReadSoilProps reads
    // the ground-properties file against the running level (ILevelGround) and rebuilds the
    // records, soil kinds, sparkle names, wheel-trace slots and the names of every prefix; a
    // file that does not open or parse changes nothing. Registrations accumulate for the life
    // of the live world and give the index of the kind, appending it when new. Lookups outside
    // a table give the fallback names (GameLogicNames.h); kinds are taken as 16-bit unsigned.
    void ReadSoilProps(const CStr& path);
    // The record of the 32-unit ground tile; the default record where the grid has none.
    const SoilProps& GetSoilProps(int tileX, int tileZ) const;
    int RegisterSplashPrefix(const CStr& prefix);
    int RegisterExplosionKind(const CStr& kind);
    int RegisterVehicleHitKind(const CStr& kind);
    const CStr& GetSplashEffectName(int prefix, int soilKind, bool braking) const;
    const CStr& GetRoadSmokeEffectName(int prefix, bool braking) const;
    const CStr& GetSparkleEffectName(const SoilProps& record) const;
    const CStr& GetExplosionEffectName(int kind, int soilKind) const;
    const CStr& GetWaterSplashEffectName(int kind) const;
    const CStr& GetRoadExplosionEffectName(int kind) const;
    const CStr& GetStaticsExplosionEffectName(int kind) const;
    const CStr& GetUnitExplosionEffectName(int kind) const;
    const CStr& GetVehicleExplosionEffectName(int kind) const;
    const CStr& GetVehicleHitEffectName(int vehicleHitKind) const;
    const CStr& GetSurfaceEffectName(int vehicleHitKind, int kind) const;
    const tkx::Vector<CStr>& GetSoilKinds() const { return m_ground.m_soilKinds; }

    // Ray queries over the collision cells (DynamicSceneRays.cpp). TraceRay walks the cells
    // under the ray from its start and stops after the first cell with a hit; the terrain is
    // compared over the whole ray. The nearest hit goes to out (left alone without a hit).
    static RayGeom* CreateRay(dSpaceID space, const CVector& start, const CVector& direction, float length,
                              phys::GeomCallback callback);
    bool TraceRay(RayGeom* ray, dContact* out, bool onlyMasked, bool skipSmall, bool skipPlayerVehicle,
                  bool skipWater, RayFilter* filter, bool skipShells, bool townLayers) const;
    // Whether the ray meets the terrain or anything of the cell of its start point.
    bool TestRay(RayGeom* ray, bool skipSmall, bool skipPlayerVehicle, bool skipWater, bool skipShells) const;
    // A bullet's hit at launch: the nearest hit of its ray goes through NearCallback at once.
    void ResolveInstantHit(Obj* bullet) const;
    // The index of the geom that the segment meets nearest to from; -1 when none or when the
    // segment is empty.
    static int FindNearestGeomOnSegment(const CVector& from, const CVector& to, const tkx::Vector<Geom*>& geoms,
                                        dContact* out);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    ObjId LoadNestedObject(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, const CStr& prototypeName,
                           const LoadFilter& filter);
    // Whether a file's object may take a slot of the id table; the first refusal of a file logs
    // its one line, and the rest of the file is refused with it.
    bool HasRoomForObject();
    void RegisterContactHandlers();
    void RefreshDefaultSoil();
    void FindRayQueryClasses();
    void BuildPrefixNames(const CStr& prefix);
    void BuildExplosionNames(const CStr& kind);
    void RebuildHitNames();

    GroundTables m_ground;

    tkx::Vector<CStr> m_decalNames;
    int32_t m_clashDecalIndex = -1;
    float m_physicsTimeAccumulator = 0.0f;
    bool m_bIsRenderingDebugInfo = false;
    int32_t m_objectNesting = 0;
    bool m_tableFull = false;
};

extern DynamicScene* gDynamicScene;

}  // namespace ai
