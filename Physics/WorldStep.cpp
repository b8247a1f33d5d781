// The world step: the layer's auto-disable pass and island search run before the library's own
// step, which solves the islands; afterwards the layer integrates again from the saved pose the
// bodies that the library can't treat as the engine needs (frozen, damped, bad velocities),
// makes the moved callbacks and wakes the disabled bodies the islands pulled in.
#include "Physics/World.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Physics/Records.h"

#include <algorithm>
#include <cmath>

namespace phys {
namespace {

// The largest island seen by any world of the process; only islands above it are reported.
int g_largestIsland = 20;

constexpr int LIST_BODIES_ABOVE_JOINTS = 200;
constexpr long HUGE_BLOCK_BYTES = 2000000;
// The largest solver block an island may ask the library for; past it the island's contacts are
// dropped for the step, and an island still past it sits the step out.
constexpr long STEP_BLOCK_LIMIT_BYTES = 32L << 20;
constexpr dReal VELOCITY_LIMIT = 1000;

// Constraint rows of one joint of each type (contacts counted with friction), for the estimate
// of the solver's matrix size.
int ConstraintRows(dJointID joint)
{
    struct Rows {
        dJointType type;
        int rows;
    };
    static constexpr Rows table[] = {
        {dJointTypeBall, 3},      {dJointTypeHinge, 5},  {dJointTypeSlider, 5}, {dJointTypeContact, 3},
        {dJointTypeUniversal, 4}, {dJointTypeHinge2, 4}, {dJointTypeFixed, 6},  {dJointTypeAMotor, 3},
        {dJointTypeLMotor, 3},    {dJointTypePlane2D, 3}, {dJointTypePR, 4},    {dJointTypePU, 3},
        {dJointTypePiston, 4},    {dJointTypeDBall, 1},  {dJointTypeDHinge, 2}, {dJointTypeTransmission, 1},
    };
    const dJointType type = dJointGetType(joint);
    for (const Rows& entry : table)
        if (entry.type == type)
            return entry.rows;
    return 0;
}

dReal SquaredLength(const dReal* v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }
bool IsBad(dReal v) { return !std::isfinite(v) || std::fabs(v) > VELOCITY_LIMIT; }

void AutoDisablePass(WorldRecord* world, float h)
{
    // Taken first: an enabled callback may move any body between the lists.
    tkx::Vector<BodyRecord*>& candidates = world->searchStack;
    candidates.clear();
    for (BodyRecord* body = world->enabledList; body; body = body->next)
        if (body->flags & BODY_AUTO_DISABLE)
            candidates.push_back(body);
    for (BodyRecord* body : candidates) {
        if (body->flags & BODY_DISABLED)
            continue;
        const bool idle = SquaredLength(dBodyGetLinearVel(body->body)) <= body->linearThreshold &&
                          SquaredLength(dBodyGetAngularVel(body->body)) <= body->angularThreshold;
        if (idle) {
            --body->idleStepsLeft;
            body->idleTimeLeft -= h;
        } else {
            body->idleStepsLeft = body->idleSteps;
            body->idleTimeLeft = body->idleTime;
        }
        if (body->idleStepsLeft < 0 && body->idleTimeLeft < 0)
            DisableRecord(body);
    }
    candidates.clear();
}

// The solver's block for the island: its rows, padded to four, by its rows, of four bytes.
long BlockBytes(const IslandRange& island)
{
    const long rows = island.constraintRows;
    const long padded = rows >= 2 ? (rows + 3) / 4 * 4 : rows;
    return padded * rows * 4;
}

// Islands of the enabled list in the library's rule: follow enabled joints, take disabled bodies
// in. Bodies of an island are stored in search order.
void FindIslands(WorldRecord* world)
{
    world->islandBodies.clear();
    world->islands.clear();
    tkx::Vector<BodyRecord*>& stack = world->searchStack;
    for (BodyRecord* root = world->enabledList; root; root = root->next) {
        if (root->tag || (root->flags & BODY_DISABLED))
            continue;
        IslandRange island;
        island.first = static_cast<int>(world->islandBodies.size());
        root->tag = 1;
        stack.push_back(root);
        while (!stack.empty()) {
            BodyRecord* body = stack.back();
            stack.pop_back();
            body->pulledIn = (body->flags & BODY_DISABLED) != 0;
            world->islandBodies.push_back(body);
            const int nodes = dBodyGetNumJoints(body->body);
            for (int i = 0; i < nodes; ++i) {
                const dJointID joint = dBodyGetJoint(body->body, i);
                if (!dJointIsEnabled(joint))
                    continue;
                const dBodyID first = dJointGetBody(joint, 0);
                const dBodyID other = first == body->body ? dJointGetBody(joint, 1) : first;
                BodyRecord* partner = RecordOf(other);
                if (partner && partner->world != world)
                    continue;
                // A joint between two bodies is met from both: count it from the lower address.
                if (!partner || body->body < other) {
                    ++island.joints;
                    island.constraintRows += ConstraintRows(joint);
                }
                if (partner && !partner->tag) {
                    partner->tag = 1;
                    stack.push_back(partner);
                }
            }
        }
        island.count = static_cast<int>(world->islandBodies.size()) - island.first;
        world->islands.push_back(island);
    }
    for (BodyRecord* body : world->islandBodies)
        body->tag = 0;
}

const char* BodyName(const WorldRecord* world, const BodyRecord* body)
{
    if (body->userData && world->bodyName)
        return world->bodyName(body->userData);
    return "body with null data";
}

void ReportLargeIslands(const WorldRecord* world)
{
    for (const IslandRange& island : world->islands) {
        if (island.joints > g_largestIsland) {
            g_largestIsland = island.joints;
            tkx::LogF(tkx::LOG_INFO, "Maximum joint count reached: %d, num bodies: %d", island.joints, island.count);
            if (island.joints > LIST_BODIES_ABOVE_JOINTS) {
                tkx::LogLine(tkx::LOG_INFO, "Bodies:");
                for (int i = 0; i < island.count; ++i)
                    tkx::LogLine(tkx::LOG_INFO, BodyName(world, world->islandBodies[island.first + i]));
            }
        }
        if (BlockBytes(island) > HUGE_BLOCK_BYTES && BlockBytes(island) <= STEP_BLOCK_LIMIT_BYTES)
            tkx::LogF(tkx::LOG_INFO, "Huge block allocated: %ld", BlockBytes(island));
    }
}

// Refused steps are logged on the first and then on every power of two, so that a pile that
// stays does not fill the log.
void ReportRefusedIsland(const IslandRange& island, const char* outcome)
{
    static long refused = 0;
    ++refused;
    if ((refused & (refused - 1)) == 0)
        tkx::LogF(tkx::LOG_ERROR, "WorldStep: an island of %d joints and %d bodies needs a block of %ld bytes; %s (%ld times)",
                  island.joints, island.count, BlockBytes(island), outcome, refused);
}

// Disables the enabled contacts of the island's bodies; true when any was.
bool DropContacts(const WorldRecord* world, const IslandRange& island)
{
    bool dropped = false;
    for (int i = 0; i < island.count; ++i) {
        const dBodyID body = world->islandBodies[island.first + i]->body;
        for (int j = dBodyGetNumJoints(body) - 1; j >= 0; --j) {
            const dJointID joint = dBodyGetJoint(body, j);
            if (IsContact(joint) && dJointIsEnabled(joint)) {
                dJointDisable(joint);
                dropped = true;
            }
        }
    }
    return dropped;
}

bool IsOversized(const IslandRange& island) { return BlockBytes(island) > STEP_BLOCK_LIMIT_BYTES; }

// The islands past the block bound lose their contacts for this step (the collision makes them
// again); those still past it sit the step out: their bodies are disabled in the library alone
// and listed in sittingOut, their islands leave the step's list.
void BoundIslands(WorldRecord* world, tkx::Vector<dBodyID>& sittingOut)
{
    if (std::none_of(world->islands.begin(), world->islands.end(), IsOversized))
        return;
    bool dropped = false;
    for (const IslandRange& island : world->islands)
        if (IsOversized(island) && DropContacts(world, island)) {
            ReportRefusedIsland(island, "its contacts are dropped for the step");
            dropped = true;
        }
    if (dropped)
        FindIslands(world);
    tkx::Vector<IslandRange> stepped;
    for (const IslandRange& island : world->islands) {
        if (!IsOversized(island)) {
            stepped.push_back(island);
            continue;
        }
        ReportRefusedIsland(island, "it sits the step out");
        for (int i = 0; i < island.count; ++i) {
            BodyRecord* body = world->islandBodies[island.first + i];
            body->pulledIn = false;
            if (dBodyIsEnabled(body->body)) {
                dBodyDisable(body->body);
                sittingOut.push_back(body->body);
            }
        }
    }
    world->islands.swap(stepped);
}

// A velocity that is not a number or infinite would trip the library's own assertion when it
// normalises the rotation (and spread through the island's solve): such components are given
// their replacement values before the library sees them.
void ReplaceNonFiniteVelocities(dBodyID body)
{
    const dReal* linear = dBodyGetLinearVel(body);
    const dReal* angular = dBodyGetAngularVel(body);
    bool finite = true;
    for (int i = 0; i < 3; ++i)
        finite = finite && std::isfinite(linear[i]) && std::isfinite(angular[i]);
    if (finite)
        return;
    dVector3 saneLinear, saneAngular;
    for (int i = 0; i < 3; ++i) {
        saneLinear[i] = std::isfinite(linear[i]) ? linear[i] : (i == 1 ? dReal(0.1) : 0);
        saneAngular[i] = std::isfinite(angular[i]) ? angular[i] : 0;
    }
    dBodySetLinearVel(body, saneLinear[0], saneLinear[1], saneLinear[2]);
    dBodySetAngularVel(body, saneAngular[0], saneAngular[1], saneAngular[2]);
}

void SavePoses(WorldRecord* world)
{
    for (BodyRecord* body : world->islandBodies) {
        ReplaceNonFiniteVelocities(body->body);
        const dReal* position = dBodyGetPosition(body->body);
        const dReal* quaternion = dBodyGetQuaternion(body->body);
        const dReal* linear = dBodyGetLinearVel(body->body);
        const dReal* angular = dBodyGetAngularVel(body->body);
        for (int i = 0; i < 3; ++i) {
            body->savedPosition[i] = position[i];
            body->savedLinearVelocity[i] = linear[i];
            body->savedAngularVelocity[i] = angular[i];
        }
        for (int i = 0; i < 4; ++i)
            body->savedQuaternion[i] = quaternion[i];
    }
}

// q += h * 0.5 * (0, w) * q, the infinitesimal rotation (quaternions as w, x, y, z).
void RotateInfinitesimal(dQuaternion q, const dReal* w, dReal h)
{
    const dReal half = dReal(0.5) * h;
    const dReal dq[4] = {
        -(w[0] * q[1] + w[1] * q[2] + w[2] * q[3]),
        w[0] * q[0] + w[1] * q[3] - w[2] * q[2],
        w[1] * q[0] + w[2] * q[1] - w[0] * q[3],
        w[2] * q[0] + w[0] * q[2] - w[1] * q[1],
    };
    for (int i = 0; i < 4; ++i)
        q[i] += half * dq[i];
}

// q = (cos(|w|h/2), sin(|w|h/2) w/|w|) * q, the exact rotation by w over h.
void RotateFinite(dQuaternion q, const dReal* w, dReal h)
{
    const dReal speed = std::sqrt(SquaredLength(w));
    const dReal angle = speed * h * dReal(0.5);
    // sin(angle) / speed, by its series where the division loses precision.
    const dReal scale = angle < dReal(1e-4) ? h * dReal(0.5) * (1 - angle * angle / 6) : std::sin(angle) / speed;
    const dQuaternion dq = {std::cos(angle), w[0] * scale, w[1] * scale, w[2] * scale};
    const dQuaternion old = {q[0], q[1], q[2], q[3]};
    dQMultiply0(q, dq, old);
}

// The rotation step of the library's integrator, by the body's finite-rotation settings.
void Rotate(dBodyID body, dQuaternion q, const dReal* w, dReal h)
{
    if (!dBodyGetFiniteRotationMode(body)) {
        RotateInfinitesimal(q, w, h);
        return;
    }
    dVector3 axis;
    dBodyGetFiniteRotationAxis(body, axis);
    const dReal along = w[0] * axis[0] + w[1] * axis[1] + w[2] * axis[2];
    if (along == 0 && SquaredLength(axis) == 0) {
        RotateFinite(q, w, h);
        return;
    }
    // Finite about the axis, infinitesimal for the rest.
    const dVector3 aroundAxis = {along * axis[0], along * axis[1], along * axis[2]};
    const dVector3 rest = {w[0] - aroundAxis[0], w[1] - aroundAxis[1], w[2] - aroundAxis[2]};
    RotateFinite(q, aroundAxis, h);
    RotateInfinitesimal(q, rest, h);
}

// Integrates the body from its saved pose with the velocities the library solved: bad
// components replaced, damping applied, then the position and the rotation.
void Reintegrate(BodyRecord* body, dReal h)
{
    const bool damped = (body->flags & BODY_DAMPING) != 0;
    const dReal* solvedLinear = dBodyGetLinearVel(body->body);
    const dReal* solvedAngular = dBodyGetAngularVel(body->body);
    dVector3 linear, angular, position;
    for (int i = 0; i < 3; ++i) {
        linear[i] = IsBad(solvedLinear[i]) ? (i == 1 ? dReal(0.1) : 0) : solvedLinear[i];
        if (damped)
            linear[i] *= 1 - body->linearDamping * h;
        position[i] = body->savedPosition[i] + h * linear[i];
        angular[i] = IsBad(solvedAngular[i]) ? 0 : solvedAngular[i];
        if (damped)
            angular[i] *= 1 - body->angularDamping * h;
    }
    dQuaternion rotation = {body->savedQuaternion[0], body->savedQuaternion[1], body->savedQuaternion[2],
                            body->savedQuaternion[3]};
    Rotate(body->body, rotation, angular, h);
    dBodySetLinearVel(body->body, linear[0], linear[1], linear[2]);
    dBodySetAngularVel(body->body, angular[0], angular[1], angular[2]);
    dBodySetPosition(body->body, position[0], position[1], position[2]);
    // Normalises, rebuilds the rotation matrix and flags the body's geoms as moved.
    dBodySetQuaternion(body->body, rotation);
}

void Restore(BodyRecord* body)
{
    dBodySetPosition(body->body, body->savedPosition[0], body->savedPosition[1], body->savedPosition[2]);
    dBodySetQuaternion(body->body, body->savedQuaternion);
    dBodySetLinearVel(body->body, body->savedLinearVelocity[0], body->savedLinearVelocity[1],
                      body->savedLinearVelocity[2]);
    dBodySetAngularVel(body->body, body->savedAngularVelocity[0], body->savedAngularVelocity[1],
                       body->savedAngularVelocity[2]);
}

void FinishBody(BodyRecord* body, dReal h)
{
    if (body->flags & BODY_FROZEN) {
        Restore(body);
        return;
    }
    const dReal* linear = dBodyGetLinearVel(body->body);
    const dReal* angular = dBodyGetAngularVel(body->body);
    bool bad = false;
    for (int i = 0; i < 3; ++i)
        bad = bad || IsBad(linear[i]) || IsBad(angular[i]);
    if (bad || (body->flags & BODY_DAMPING))
        Reintegrate(body, h);
    if (body->moved)
        body->moved(body->body);
}

void FinishIslands(WorldRecord* world, dReal h)
{
    for (const IslandRange& island : world->islands) {
        BodyRecord* const* bodies = world->islandBodies.data() + island.first;
        for (int i = 0; i < island.count; ++i)
            FinishBody(bodies[i], h);
        for (int i = 0; i < island.count; ++i)
            if (bodies[i]->pulledIn) {
                bodies[i]->pulledIn = false;
                EnableRecord(bodies[i]);
            }
    }
}

void Step(dWorldID handle, float h)
{
    WorldRecord* world = RecordOf(handle);
    if (!RefuseWhileStepping(world, "WorldStep"))
        return;
    // The library asserts, and so ends the process, on a step size that is not positive.
    if (!(h > 0)) {
        tkx::LogF(tkx::LOG_ERROR, "WorldStep: step size %g refused", h);
        tkx::Assert(false, "h > 0");
        return;
    }
    if (world->bodyCount <= 0)
        return;
    world->stepping = true;
    AutoDisablePass(world, h);
    FindIslands(world);
    ReportLargeIslands(world);
    const unsigned changes = world->listChanges;
    for (BodyRecord* body : world->islandBodies)
        if (body->preStep)
            body->preStep(body->body);
    // A pre-step callback that enabled or disabled a body changed the islands.
    if (world->listChanges != changes)
        FindIslands(world);
    if (!world->islandBodies.empty()) {
        tkx::Vector<dBodyID> sittingOut;
        BoundIslands(world, sittingOut);
        SavePoses(world);
        if (!dWorldStep(handle, h))
            tkx::LogLine(tkx::LOG_ERROR, "WorldStep: the library had no memory for the step");
        for (const dBodyID body : sittingOut)
            dBodyEnable(body);
        FinishIslands(world, h);
    }
    world->stepping = false;
}

}  // namespace

void WorldStep(dWorldID world, float h) { Step(world, h); }
void WorldQuickStep(dWorldID world, float h) { Step(world, h); }

}  // namespace phys
