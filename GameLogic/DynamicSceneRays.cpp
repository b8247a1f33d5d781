// The live world's ray queries over the collision cells, and the instant hits of bullets.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/VerticalRays.h"
#include "Engine/scene/GridLineWalker.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/RayFilter.h"
#include "Physics/Body.h"
#include "Physics/Collide.h"

#include <algorithm>
#include <memory>
#include <ode/ode.h>

namespace ai {
namespace {

// Tied to the shifts by 7 that turn coordinates into cell numbers (1 << 7 = 128); changing one
// without the other breaks the cell lookup.
constexpr float kCellEdgeSize = 128.0f;
constexpr int kRayContacts = 8;
// A squared distance larger than that of a real contact, so the first contact found always beats
// it.
constexpr dReal kNoHit = 1e30;
// The camera's sphere is a probe; its radius is set at each use.
constexpr int kProbeSphereKind = 1;
constexpr float kProbeSphereRadius = 1.0f;

// Classes the queries treat apart, found by name when the live world is made; null while a class
// is not registered.
struct RayClasses {
    tkx::Class* shell;
    tkx::Class* mine;
    tkx::Class* blastWave;
    tkx::Class* vehicleSplinter;
    tkx::Class* particleSplinter;
    tkx::Class* wheel;
    tkx::Class* town;
    tkx::Class* simplePhysicObj;
    tkx::Class* complexPhysicObj;
};

RayClasses g_rayClasses {};

// A null class matches nothing, so a class that is not registered simply switches off the tests
// that name it.
bool IsA(const Object* object, const tkx::Class* cl)
{
    return object && cl && object->IsKindOf(cl);
}

Obj* PlayerVehicle()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.playerVehicle ? services.playerVehicle() : nullptr;
}

dGeomID TerrainGeom()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.terrainGeom ? services.terrainGeom() : nullptr;
}

// Drops the fraction, then divides by 128: 300.5 becomes 300 and lands in cell 2. The conversion
// rounds toward zero, so -0.5 counts as cell 0 while -1 gives cell -1.
int CellOf(dReal coordinate)
{
    return int(coordinate) >> 7;
}

dReal SquaredDistance(const dReal* a, const CVector& b)
{
    const dReal x = a[0] - b.x, y = a[1] - b.y, z = a[2] - b.z;
    return x * x + y * y + z * z;
}

// The range is checked before the conversion because converting a float that int cannot hold is
// undefined. The negated comparisons also catch NaN, which comes out as low.
int TruncateClamped(float value, int low, int high)
{
    if (!(value > float(low)))
        return low;
    if (!(value < float(high)))
        return high;
    return int(value);
}

// True for a static item the ray must pass through: one without a geom, a pass cell, water or a
// small geom when the caller asks for that.
bool IsSkippedStatic(const GeomObject* item, bool skipSmall, bool skipWater)
{
    if (!item->GetGeom() || item->IsKindOf(GeomObjectPassCell::StaticClass()))
        return true;
    if (skipWater && item->IsKindOf(GeomObjectWater::StaticClass()))
        return true;
    return skipSmall && IsSmallGeom(item->GetGeom());
}

// A geom of an object's body that the queries may test.
bool IsTestableGeom(dGeomID geom, dGeomID ray, bool skipSmall)
{
    // Geoms in no space, query spheres in the intersection space and geoms sharing the ray's own
    // space are left out.
    const dSpaceID space = phys::GeomGetSpace(geom);
    if (!space || space == g_IntersectionSpace || space == phys::GeomGetSpace(ray))
        return false;
    return !(skipSmall && IsSmallGeom(geom));
}

// The running state of one trace. The best distance is squared and measured from the start, and it
// only shrinks, so cells, objects and terrain can be tested in turn and the nearest contact
// survives. Call TakeBounds before MayMeet, since the box is all zeros until then.
struct RayWalk {
    dGeomID ray;
    CVector start;
    dContact* out;
    dReal best = kNoHit;
    bool hit = false;
    dReal bounds[6] = {};

    // The ray's box, against which the objects' geoms are sorted out before the exact test.
    void TakeBounds() { dGeomGetAABB(ray, bounds); }
    // Compares the two boxes axis by axis, with minimum and maximum stored in pairs. Boxes that
    // merely touch still pass: a ray box ending at x = 20 may meet a geom box starting at 20.
    bool MayMeet(dGeomID geom) const
    {
        dReal box[6];
        dGeomGetAABB(geom, box);
        for (int axis = 0; axis < 3; ++axis)
            if (box[2 * axis] > bounds[2 * axis + 1] || box[2 * axis + 1] < bounds[2 * axis])
                return false;
        return true;
    }

    // Stores the contact without comparing distances; callers must already have checked that it is
    // nearer than the best.
    void Take(const dContactGeom& contact)
    {
        best = SquaredDistance(contact.pos, start);
        out->geom = contact;
        hit = true;
    }
    // The contacts of the ray with the geom nearer than the best so far; only those in the cell
    // when a cell is given.
    bool Collide(dGeomID geom, const int* cell = nullptr)
    {
        dContactGeom contacts[kRayContacts];
        const int count = phys::Collide(ray, geom, kRayContacts, contacts, sizeof(dContactGeom));
        bool taken = false;
        for (int i = 0; i < count; ++i) {
            // A large static item can be listed in several cells. A contact that lies in a later
            // cell is ignored here, because accepting it would end the walk before nearer things
            // in the cells between were tested.
            if (cell && (CellOf(contacts[i].pos[0]) != cell[0] || CellOf(contacts[i].pos[2]) != cell[1]))
                continue;
            // The strict comparison keeps the earlier contact when two are equally far.
            if (SquaredDistance(contacts[i].pos, start) < best) {
                Take(contacts[i]);
                taken = true;
            }
        }
        return taken;
    }
};

// The town's point under its lowest collision layers: of the contacts of every geom, sorted
// nearest first, the one at count - layers.
void CollideTown(RayWalk& walk, const PhysicObj* town, int layers, bool skipSmall)
{
    // Contacts of all the town's geoms are gathered before choosing, since the layer is counted
    // across the whole body and not per geom.
    tkx::Vector<dContactGeom> points;
    for (dGeomID geom = dBodyGetFirstGeom(town->GetBody()); geom; geom = dBodyGetNextGeom(geom)) {
        if (!IsTestableGeom(geom, walk.ray, skipSmall))
            continue;
        dContactGeom contacts[kRayContacts];
        const int count = phys::Collide(walk.ray, geom, kRayContacts, contacts, sizeof(dContactGeom));
        // A negative count would make an invalid range, so it is treated as no contacts.
        points.insert(points.end(), contacts, contacts + std::max(count, 0));
    }
    if (points.empty())
        return;
    std::sort(points.begin(), points.end(), [&](const dContactGeom& a, const dContactGeom& b) {
        return SquaredDistance(a.pos, walk.start) < SquaredDistance(b.pos, walk.start);
    });
    // With 5 points and 2 layers this picks index 3, the second farthest. With 5 points and 7
    // layers the index would be -2 and is raised to 0, the nearest point.
    dContactGeom chosen = points[size_t(std::max(0, int(points.size()) - layers))];
    if (SquaredDistance(chosen.pos, walk.start) >= walk.best)
        return;
    // Only the position is kept: the normal is zero and both geoms are null, so a caller using
    // town layers must not rely on them.
    chosen = dContactGeom {{chosen.pos[0], chosen.pos[1], chosen.pos[2], 0}, {0, 0, 0, 0}, 0, nullptr, nullptr, 0, 0};
    walk.Take(chosen);
}

struct TraceFlags {
    bool onlyMasked, skipSmall, skipPlayerVehicle, skipWater, skipShells, townLayers;
};

// Decides whether an object is invisible to the trace. The first test comes before the others
// because it proves the object is a PhysicObj with a body, which the cast below and the caller's
// walk over the body's geoms depend on.
bool IsSkippedObject(const Obj* object, const TraceFlags& flags, const RayClasses& classes, const Obj* player,
                     bool network)
{
    if (!object->IsKindOf(PhysicObj::StaticClass()) || !static_cast<const PhysicObj*>(object)->GetBody())
        return true;
    const auto* physic = static_cast<const PhysicObj*>(object);
    if (flags.onlyMasked && !(physic->GetState() & PS_TRANSFORMS_MASKED))
        return true;
    if (flags.skipShells && IsA(object, classes.shell))
        return true;
    if (!(physic->GetState() & PS_COLLISION_ON))
        return true;
    // Parts whose direct parent is the player's vehicle are skipped along with the vehicle itself.
    if (flags.skipPlayerVehicle && player && (object == player || object->GetParent() == player))
        return true;
    if (IsA(object, classes.blastWave))
        return true;
    // The remaining tests apply to network games only; in a single game splinters and objects that
    // are no longer alive can still stop the ray.
    if (!network)
        return false;
    if (IsA(object, classes.vehicleSplinter) || IsA(object, classes.particleSplinter))
        return true;
    // A wheel counts only while it is attached to a living parent.
    if (IsA(object, classes.wheel) && (!object->GetParent() || !object->GetParent()->IsAlive()))
        return true;
    return !object->IsAlive();
}

// Tests the static items and then the linked objects of one cell, and returns true when something
// here improved the best hit. TraceRay uses that answer to end its walk.
bool TraceCell(RayWalk& walk, const CollisionCell& cell, const int* cellXZ, const TraceFlags& flags,
               RayFilter* filter, const RayClasses& classes)
{
    bool hitHere = false;
    for (const GeomObject* item : cell.m_geomObjects)
        if (!IsSkippedStatic(item, flags.skipSmall, flags.skipWater))
            hitHere |= walk.Collide(item->GetGeom(), cellXZ);
    const Obj* player = flags.skipPlayerVehicle ? PlayerVehicle() : nullptr;
    const bool network = IsLiveNetworkGame();
    const LiveWorldServices& services = GetLiveWorldServices();
    for (const int32_t id : cell.m_objectIds) {
        // The filter works in two stages: the id is tested before the container lookup, the object
        // itself after it.
        if (filter && !filter->AcceptId(id))
            continue;
        Obj* object = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        // An id can be linked to the cell without a matching object; it is logged and the rest of
        // the cell is still tested.
        if (!object) {
            tkx::LogF(tkx::LOG_ERROR, "Error: NULL object is linked to collision cell x = %d, y = %d, id = %d",
                      cellXZ[0], cellXZ[1], id);
            continue;
        }
        if ((filter && !filter->AcceptObject(object)) || IsSkippedObject(object, flags, classes, player, network))
            continue;
        const auto* physic = static_cast<const PhysicObj*>(object);
        // In this mode a town is handled by its layers alone and never reaches the ordinary geom
        // loop. A layer count of 0, also used when the service is not set, lets the ray pass
        // through the town.
        if (flags.townLayers && IsA(object, classes.town)) {
            const int layers = services.townCollisionLayers ? services.townCollisionLayers(object) : 0;
            const dReal before = walk.best;
            if (layers != 0)
                CollideTown(walk, physic, layers, flags.skipSmall);
            // The best distance shrinks only when a contact is taken, so comparing it with the
            // earlier value tells whether the town was hit.
            hitHere |= walk.best < before;
            continue;
        }
        // The cheap box test runs first to spare most exact collisions. No cell is passed, so a
        // contact of an object counts wherever it lies along the ray.
        for (dGeomID geom = dBodyGetFirstGeom(physic->GetBody()); geom; geom = dBodyGetNextGeom(geom))
            if (walk.MayMeet(geom) && IsTestableGeom(geom, walk.ray, flags.skipSmall))
                hitHere |= walk.Collide(geom);
    }
    return hitHere;
}

void LogMissingCell(int x, int z)
{
    tkx::LogF(tkx::LOG_INFO, "Warning: null collision cell item, cellX = %d, cellZ = %d", x, z);
}

// The module's rays, made on first use in no space.
RayGeom& SharedRay(std::unique_ptr<RayGeom>& ray)
{
    // The ray is kept between queries and still holds the previous user's start, direction and
    // length, so each user must set every one that matters to it.
    if (!ray)
        ray.reset(RayGeom::Create(nullptr, nullptr, 1.0f));
    return *ray;
}
std::unique_ptr<RayGeom> g_instantHitRay;
std::unique_ptr<RayGeom> g_segmentRay;
std::unique_ptr<RayGeom> g_downwardRay;
std::unique_ptr<RayGeom> g_lineOfFireRays[2];
std::unique_ptr<RayGeom> g_shellImpactRay;
std::unique_ptr<RayGeom> g_bossSightRay;
std::unique_ptr<RayGeom> g_cameraRays[2];
std::unique_ptr<IntersectionSphere> g_cameraSphere;

constexpr float kDownwardRayLength = 10000.0f;

// The landscape's height probes through the current live world; the flag is the query's
// "only masked transforms" switch.
class DownwardRays final : public IVerticalRayQuery {
public:
    // The height is written only on a hit. Small geoms, the player's vehicle, water and shells all
    // count as ground here, because their skip switches are off.
    bool TraceDown(const CVector& start, bool flag, float& height) override
    {
        if (!gDynamicScene)
            return false;
        // Direction and length never change for this ray, so after creation only the start has to
        // be moved.
        if (!g_downwardRay)
            g_downwardRay.reset(
                DynamicScene::CreateRay(nullptr, start, CVector(0.0f, -1.0f, 0.0f), kDownwardRayLength, nullptr));
        g_downwardRay->SetStart(start);
        dContact hit;
        if (!gDynamicScene->TraceRay(g_downwardRay.get(), &hit, flag, false, false, false, nullptr, false, false))
            return false;
        height = float(hit.geom.pos[1]);
        return true;
    }
};

// Enables a geom and its body for one call of the contact callback and restores them after.
class EnabledForHit {
public:
    // Remembers the state of both geom and body before enabling them. A null geom leaves the
    // defaults in place, and the destructor then does nothing.
    explicit EnabledForHit(dGeomID geom) : m_geom(geom)
    {
        if (!geom)
            return;
        m_geomWasEnabled = phys::GeomIsEnabled(geom);
        m_body = dGeomGetBody(geom);
        m_bodyWasEnabled = m_body && phys::BodyIsEnabled(m_body);
        if (m_body)
            phys::BodyEnable(m_body);
        phys::GeomEnable(geom);
    }
    // Only what was disabled before is disabled again. When two of these share a body, the later
    // one saw it enabled and leaves it alone, and the earlier one, destroyed last, restores it.
    ~EnabledForHit()
    {
        if (m_body && !m_bodyWasEnabled)
            phys::BodyDisable(m_body);
        if (m_geom && !m_geomWasEnabled)
            phys::GeomDisable(m_geom);
    }
    // A copy would restore the same geom and body a second time, possibly while the original still
    // needs them enabled.
    EnabledForHit(const EnabledForHit&) = delete;
    EnabledForHit& operator=(const EnabledForHit&) = delete;

private:
    dGeomID m_geom;
    dBodyID m_body = nullptr;
    bool m_geomWasEnabled = true;
    bool m_bodyWasEnabled = true;
};

}  // namespace

void DynamicScene::FindRayQueryClasses()
{
    tkx::Kernel& kernel = *tkx::g_Kernel;
    // The values are assigned by position, so their order must match the fields of RayClasses.
    // Looking the names up once spares every query the search.
    g_rayClasses = {kernel.FindClass("Shell"),
                    kernel.FindClass("Mine"),
                    kernel.FindClass("BlastWave"),
                    kernel.FindClass("VehicleSplinter"),
                    kernel.FindClass("ParticleSplinter"),
                    kernel.FindClass("Wheel"),
                    kernel.FindClass("Town"),
                    kernel.FindClass("SimplePhysicObj"),
                    kernel.FindClass("ComplexPhysicObj")};
}

// References handed out by the getters dangle after this call; the next request makes a new ray or
// sphere.
void ReleaseSharedRays()
{
    g_instantHitRay.reset();
    g_segmentRay.reset();
    g_downwardRay.reset();
    g_shellImpactRay.reset();
    g_bossSightRay.reset();
    for (std::unique_ptr<RayGeom>& ray : g_lineOfFireRays)
        ray.reset();
    for (std::unique_ptr<RayGeom>& ray : g_cameraRays)
        ray.reset();
    g_cameraSphere.reset();
}

// Each purpose has its own ray, so setting up one does not disturb another that is still in use.
RayGeom& GetLineOfFireRay(LineOfFireRay which)
{
    return SharedRay(g_lineOfFireRays[which == LineOfFireRay::Target ? 0 : 1]);
}

RayGeom& GetShellImpactRay()
{
    return SharedRay(g_shellImpactRay);
}

RayGeom& GetBossSightRay()
{
    return SharedRay(g_bossSightRay);
}

RayGeom& GetCameraRay(CameraRay which)
{
    return SharedRay(g_cameraRays[which == CameraRay::Collision ? 0 : 1]);
}

// A radius set by one user stays until another changes it, since the same sphere is returned each
// time.
IntersectionSphere& GetCameraSphere()
{
    if (!g_cameraSphere)
        g_cameraSphere.reset(IntersectionSphere::Create(kProbeSphereKind, nullptr, kProbeSphereRadius));
    return *g_cameraSphere;
}

// The query object holds no state of its own; its ray lives with the shared ones and is made again
// after they are released.
IVerticalRayQuery& GetDownwardRays()
{
    static DownwardRays rays;
    return rays;
}

// Small means a sphere of radius 2 or less, or a box with at least two sides of 2 or less. Any
// other shape, and a transform holding no geom, is not small.
bool IsSmallGeom(dGeomID geom)
{
    // A transform is only a wrapper, so the geom inside it is the one measured.
    if (dGeomGetClass(geom) == dGeomTransformClass)
        geom = dGeomTransformGetGeom(geom);
    if (!geom)
        return false;
    if (dGeomGetClass(geom) == dSphereClass)
        return dGeomSphereGetRadius(geom) <= 2;
    if (dGeomGetClass(geom) != dBoxClass)
        return false;
    dVector3 sides;
    dGeomBoxGetLengths(geom, sides);
    // Each comparison adds 0 or 1: a box of 1 x 2 x 10 scores 2 and is small, one of 1 x 5 x 10
    // scores 1 and is not.
    return (sides[0] <= 2) + (sides[1] <= 2) + (sides[2] <= 2) >= 2;
}

// Returns null when the ray cannot be made; otherwise the caller takes ownership.
RayGeom* DynamicScene::CreateRay(dSpaceID space, const CVector& start, const CVector& direction, float length,
                                 phys::GeomCallback callback)
{
    RayGeom* ray = RayGeom::Create(space, callback, length);
    if (!ray)
        return nullptr;
    ray->SetStart(start);
    ray->SetDirection(direction);
    dReal bounds[6];
    // The values are not used: asking for the box makes ODE bring the geom's stored bounds up to
    // date with the new start and direction.
    dGeomGetAABB(ray->GetGeom(), bounds);
    return ray;
}

// Finds the nearest thing along the ray by walking the collision cells from the start outward and
// testing the terrain last. The output is written only on a hit, so the caller's contact is
// untouched when the result is false.
bool DynamicScene::TraceRay(RayGeom* ray, dContact* out, bool onlyMasked, bool skipSmall, bool skipPlayerVehicle,
                            bool skipWater, RayFilter* filter, bool skipShells, bool townLayers) const
{
    dContact result;
    RayWalk walk {ray->GetGeom(), ray->GetStart(), &result};
    walk.TakeBounds();
    const TraceFlags flags {onlyMasked, skipSmall, skipPlayerVehicle, skipWater, skipShells, townLayers};
    const CollisionCells* cells = GetCollisionCells();
    tkx::Assert(int(kCellEdgeSize + 0.1f) == 128, "cellEdgeSize == 128");
    if (cells && cells->GetSize() > 0) {
        const RayClasses& classes = g_rayClasses;
        // The map's edge in world units; 16 cells give 2048.
        const int size = int(float(cells->GetSize()) * kCellEdgeSize);
        const CVector end = walk.start + ray->GetDirection() * ray->GetLength();
        // Far ends beyond int's range end the walk at the border like any other point outside.
        const int limit = 1 << 30;
        GridLineWalker walker;
        // The start is pulled onto the map, so a ray from x = -50 begins its walk at 0. The end is
        // not limited to the map, and the walk stops by itself on leaving it.
        walker.Init(TruncateClamped(walk.start.x, 0, size - 1), TruncateClamped(walk.start.z, 0, size - 1),
                    TruncateClamped(end.x, -limit, limit), TruncateClamped(end.z, -limit, limit));
        // No valid cell is -1, so the first point always opens a cell.
        int previous[2] = {-1, -1};
        int x = 0, z = 0;
        while (walker.Next(x, z)) {
            if (x < 0 || z < 0 || x >= size || z >= size)
                break;
            const int cellXZ[2] = {x >> 7, z >> 7};
            // The walker moves in world units, so many points in a row fall into one cell; each
            // run is tested once.
            if (cellXZ[0] == previous[0] && cellXZ[1] == previous[1])
                continue;
            previous[0] = cellXZ[0];
            previous[1] = cellXZ[1];
            const CollisionCell* cell = cells->GetCollisionCell(cellXZ[0], cellXZ[1]);
            if (!cell) {
                LogMissingCell(cellXZ[0], cellXZ[1]);
                // A missing cell does not end the ray; the cells behind it are still tried.
                continue;
            }
            // Cells come in order from the start, so the walk can end at the first one that gives
            // a hit.
            if (TraceCell(walk, *cell, cellXZ, flags, filter, classes))
                break;
        }
    }
    // The terrain belongs to no cell and is tested even without a cell map. It replaces an earlier
    // hit only when it is nearer.
    if (const dGeomID terrain = TerrainGeom())
        walk.Collide(terrain);
    if (walk.hit)
        *out = result;
    return walk.hit;
}

// A yes or no test that stops at the first contact. Unlike TraceRay it looks only at the cell
// holding the ray's start, plus the terrain, and it does not search for the nearest hit.
bool DynamicScene::TestRay(RayGeom* ray, bool skipSmall, bool skipPlayerVehicle, bool skipWater,
                           bool skipShells) const
{
    const CollisionCells* cells = GetCollisionCells();
    const CVector start = ray->GetStart();
    // A start outside the map gives false before even the terrain is tried.
    if (!cells || start.x < 0 || start.z < 0 || start.x >= float(cells->GetSize()) * kCellEdgeSize ||
        start.z >= float(cells->GetSize()) * kCellEdgeSize)
        return false;
    const dGeomID rayGeom = ray->GetGeom();
    dContactGeom contact;
    // One contact is enough to answer the question, so no more are asked for.
    auto meets = [&](dGeomID geom) { return phys::Collide(rayGeom, geom, 1, &contact, sizeof(contact)) > 0; };
    if (const dGeomID terrain = TerrainGeom(); terrain && meets(terrain))
        return true;
    const int cx = CellOf(start.x), cz = CellOf(start.z);
    const CollisionCell* cell = cells->GetCollisionCell(cx, cz);
    if (!cell) {
        LogMissingCell(cx, cz);
        return false;
    }
    for (const GeomObject* item : cell->m_geomObjects)
        if (!IsSkippedStatic(item, skipSmall, skipWater) && meets(item->GetGeom()))
            return true;
    const RayClasses& classes = g_rayClasses;
    const Obj* player = skipPlayerVehicle ? PlayerVehicle() : nullptr;
    auto testable = [&](dGeomID geom) {
        const dSpaceID space = phys::GeomGetSpace(geom);
        return space != g_IntersectionSpace && space != phys::GeomGetSpace(rayGeom);
    };
    for (const int32_t id : cell->m_objectIds) {
        Obj* object = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!object) {
            tkx::LogF(tkx::LOG_ERROR, "Error: NULL object is linked to collision cell x = %d, y = %d, id = %d", cx,
                      cz, id);
            continue;
        }
        if (!object->IsKindOf(PhysicObj::StaticClass()) || IsA(object, classes.blastWave))
            continue;
        const auto* physic = static_cast<const PhysicObj*>(object);
        if (!physic->GetBody())
            continue;
        // Objects that are neither simple nor complex physic objects are ignored. A simple one is
        // judged by a single geom, a complex one by each geom of its body.
        if (IsA(object, classes.simplePhysicObj)) {
            // Its collision geom: the first on the body that is not a query sphere.
            dGeomID geom = dBodyGetFirstGeom(physic->GetBody());
            // Passes over geoms in no space and those in the intersection space; it may run out of
            // geoms, which the next test handles.
            while (geom && (!phys::GeomGetSpace(geom) || phys::GeomGetSpace(geom) == g_IntersectionSpace))
                geom = dBodyGetNextGeom(geom);
            if (!geom || (skipSmall && IsSmallGeom(geom)) || (skipShells && IsA(object, classes.shell)) ||
                (player && object->GetParent() == player))
                continue;
            if (testable(geom) && meets(geom))
                return true;
        } else if (IsA(object, classes.complexPhysicObj) && object != player) {
            for (dGeomID geom = dBodyGetFirstGeom(physic->GetBody()); geom; geom = dBodyGetNextGeom(geom))
                if (testable(geom) && meets(geom))
                    return true;
        }
    }
    return false;
}

void DynamicScene::ResolveInstantHit(Obj* bullet) const
{
    const IShell* shell = dynamic_cast<const IShell*>(bullet);
    const RayGeom* own = shell ? shell->GetRayGeom() : nullptr;
    // A null bullet ends up here too, because the cast of a null pointer yields null.
    if (!own || !bullet->IsKindOf(PhysicObj::StaticClass()))
        return;
    RayGeom& ray = SharedRay(g_instantHitRay);
    ray.SetLength(own->GetLength());
    // The trace starts at the bullet's position but takes direction and length from the bullet's
    // own ray.
    ray.SetStart(static_cast<const PhysicObj*>(bullet)->GetPosition());
    ray.SetDirection(own->GetDirection());
    // The shared ray carries the same user data as the bullet's ray, so code that reads it from
    // the geom finds what it would find there.
    phys::GeomSetData(ray.GetGeom(), phys::GeomGetData(own->GetGeom()));
    BulletRayFilter filter(shell->GetShooterId());
    dContact hit;
    if (!TraceRay(&ray, &hit, false, false, false, false, &filter, false, false) || !hit.geom.g1 || !hit.geom.g2)
        return;
    // Both sides are enabled for the callback only; the destructors put their states back in
    // reverse order.
    const EnabledForHit first(hit.geom.g1);
    const EnabledForHit second(hit.geom.g2);
    // Sends the hit through the same callback, with the same null data, as the pairs of an
    // ordinary collision pass.
    NearCallback(nullptr, hit.geom.g1, hit.geom.g2);
}

int DynamicScene::FindNearestGeomOnSegment(const CVector& from, const CVector& to, const tkx::Vector<Geom*>& geoms,
                                           dContact* out)
{
    const CVector direction = to - from;
    // Two equal points give no direction to trace, so the answer is -1; the negated test also
    // catches NaN.
    if (!(direction.LengthSq() > 0.0f))
        return -1;
    RayGeom& ray = SharedRay(g_segmentRay);
    ray.SetLength(direction.Length());
    ray.SetStart(from);
    ray.SetDirection(direction);
    int nearest = -1;
    dReal best = kNoHit;
    dContactGeom chosen;
    for (size_t i = 0; i < geoms.size(); ++i) {
        dContactGeom contact;
        // Null entries are passed over but keep their place, so the returned index always refers
        // to the caller's list.
        if (!geoms[i] || phys::Collide(ray.GetGeom(), geoms[i]->GetGeom(), 1, &contact, sizeof(contact)) <= 0)
            continue;
        const dReal distance = SquaredDistance(contact.pos, from);
        if (distance < best) {
            best = distance;
            nearest = int(i);
            chosen = contact;
        }
    }
    // The output may be null when only the index is wanted, and only its geom part is filled.
    if (nearest >= 0 && out)
        out->geom = chosen;
    return nearest;
}

}  // namespace ai
