/*
 * Builds the geom descriptions of bodies from the collision data of models, and gives the physic
 * bodies their shared helpers for motion, broken models and node animation. Model data is reached
 * through the models server: a name or a node gives an item number, and the item gives the model,
 * with -1 and null passed along as "none". Descriptions are collected from the mesh and the
 * primitives, may fall back to a box, and are then corrected if degenerate. The animation helpers
 * share one check that an animation is really playing, and they can move it only forwards.
 */
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/IBrokenModel.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "Physics/Geom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {
namespace {

// A quarter turn about X: the capsule's length axis from the model's Y onto the library's Z.
constexpr float kHalfSqrt2 = std::numbers::sqrt2_v<float> * 0.5f;
// A quaternion holds the sine and cosine of half the angle, so 90 degrees gives those of 45
// degrees, about 0.7071 each.
constexpr Quaternion kQuarterTurnX(kHalfSqrt2, 0.0f, 0.0f, kHalfSqrt2);

GeomDescription MeshDescription(const tkx::AnimatedModel& model)
{
    GeomDescription mesh;
    mesh.kind = GEOM_TRIMESH;
    mesh.vertices = new SharedArray<float>;
    for (const CVector& vertex : model.m_CollisionVertices)
        mesh.vertices->values.insert(mesh.vertices->values.end(), {vertex.x, vertex.y, vertex.z});
    // Counts vertices, while the array holds three floats for each. The index count below counts
    // single indices. Two triangles over 4 vertices give 12 floats, a vertex count of 4 and an
    // index count of 6.
    mesh.vertexCount = int32_t(model.m_CollisionVertices.size());
    mesh.indices = new SharedArray<int32_t>;
    for (const tkx::CollisionTriangle& triangle : model.m_CollisionTriangles)
        mesh.indices->values.insert(mesh.indices->values.end(),
                                    {triangle.vertices[0], triangle.vertices[1], triangle.vertices[2]});
    mesh.indexCount = int32_t(3 * model.m_CollisionTriangles.size());
    return mesh;
}

GeomDescription PrimitiveDescription(const tkx::PhysicShape& primitive, bool cylinders)
{
    GeomDescription description;
    description.position = primitive.position;
    description.rotation = primitive.rotation;
    // What size means depends on the kind: the extents for a box, the radius in x for a sphere,
    // the radius in x and the length in y for a capsule. An unknown kind leaves the description's
    // default kind.
    switch (primitive.kind) {
    case tkx::PhysicShape::BOX:
        description.kind = GEOM_BOX;
        description.size = primitive.size;
        break;
    case tkx::PhysicShape::SPHERE:
        description.kind = GEOM_SPHERE;
        description.radius = primitive.size.x;
        break;
    case tkx::PhysicShape::CAPSULE:
        description.kind = cylinders ? GEOM_CYLINDER : GEOM_CAPSULE;
        description.radius = primitive.size.x;
        description.size = CVector(0.0f, primitive.size.y, 0.0f);
        // Replaces the plain rotation set above, since only this kind has a length axis that must
        // be turned.
        description.rotation = primitive.rotation * kQuarterTurnX;
        break;
    default:
        break;
    }
    return description;
}

void CorrectDegenerate(GeomDescription& description, const CStr& modelName)
{
    // The size is compared by its squared length, so 0.0001 there means a length of 0.01, while
    // the radius is compared directly. One bad value resets both: radius 0.3 with length 0.005
    // (squared 0.000025) becomes 0.5 and 0.5. Boxes and spheres do not use this flag.
    const bool roundInvalid = description.radius < 0.0001f || description.size.LengthSq() < 0.0001f;
    switch (description.kind) {
    case GEOM_BOX:
        // The test is on the whole vector, so a box that is flat along one side but long along
        // another keeps its size.
        if (description.size.LengthSq() < 0.0001f) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Warning: size of box in model '") + modelName +
                                            "' is zero. Setting to ( 0.5, 0.5, 0.5 )");
            description.size = CVector(0.5f, 0.5f, 0.5f);
        }
        break;
    case GEOM_SPHERE:
        if (description.radius < 0.0001f) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Warning: size of sphere in model '") + modelName +
                                            "' is zero. Setting to 0.5");
            description.radius = 0.5f;
        }
        break;
    case GEOM_CYLINDER:
    case GEOM_CAPSULE:
        if (roundInvalid) {
            const char* kind = description.kind == GEOM_CYLINDER ? "cyliner" : "capsule";
            tkx::LogLine(tkx::LOG_INFO, CStr("Warning: sizes of ") + kind + " in model '" + modelName +
                                            "' are invalid. Setting to ( 0.5, 0.5 )");
            description.radius = 0.5f;
            description.size = CVector(0.0f, 0.5f, 0.0f);
        }
        break;
    default:
        break;
    }
}

CStr ItemName(int item)
{
    const DataServer* server = SceneModelsServer();
    return server && item >= 0 ? server->GetItemName(item) : CStr();
}

// Gives the instance only if the node is an animated model node with an animation playing;
// otherwise null. The time and frame functions below rely on it before they read the frame and the
// frame time.
tkx::AnimatedModelInstance* NodeInstance(SgNode* node)
{
    if (!node || !node->IsKindOf(SgAnimatedModelNode::StaticClass()))
        return nullptr;
    tkx::AnimatedModelInstance* instance = static_cast<SgAnimatedModelNode*>(node)->GetInstance();
    return instance && instance->PlayingAnimation() ? instance : nullptr;
}

// The turn that takes +Z onto the unit axis: about +Z x axis, a half turn about X when the axis
// points backwards.
CVector TurnFromForward(const CVector& d, const CVector& axis)
{
    const CVector forward(0.0f, 0.0f, 1.0f);
    const CVector cross = forward.Cross(axis);
    const float crossLengthSq = cross.LengthSq();
    // For a unit axis the cross length is the sine of the angle and the dot product its cosine.
    // The limit on the square means a sine of 0.01, about 0.6 degrees; closer than that the cross
    // product is too short to give a reliable turning axis, and the vectors count as parallel. For
    // axis (1, 0, 0) the cross is (0, 1, 0) and the angle 90 degrees, which takes +Z onto +X.
    if (crossLengthSq > 0.0001f) {
        const float crossLength = std::sqrt(crossLengthSq);
        Quaternion turn;
        turn.FromAxisAngle(cross * (1.0f / crossLength), std::atan2(crossLength, forward.Dot(axis)));
        return turn.Rotate(d);
    }
    return forward.Dot(axis) >= 0.0f ? d : CVector(d.x, -d.y, -d.z);
}

}  // namespace

// The filter that keeps the primitives of group 0; PhysicBodyPrototypeInfo passes it when it
// builds its descriptions.
bool IsBodyPrimitive(const tkx::PhysicShape& primitive)
{
    return primitive.group == 0;
}

// Replaces the contents of the list: first the mesh if allowed and present, then the primitives
// the filter accepts, or all of them when the filter is null. The result is false only if nothing
// was found and no default box was asked for.
bool BuildGeomDescriptions(int modelId, GeomDescriptions& out, bool trimeshAllowed, bool cylinders,
                           PrimitiveFilter filter, bool defaultBox)
{
    out.clear();
    const tkx::AnimatedModel* model = GetItemModel(modelId);
    if (model) {
        if (trimeshAllowed && !model->m_CollisionVertices.empty())
            out.push_back(MeshDescription(*model));
        for (const tkx::PhysicShape& primitive : model->m_PhysicShapes)
            if (!filter || filter(primitive))
                out.push_back(PrimitiveDescription(primitive, cylinders));
    }
    if (out.empty() && defaultBox) {
        GeomDescription box;
        box.kind = GEOM_BOX;
        // The box spans the model's bounds and sits at their middle: bounds from (-1, 0, -2) to
        // (1, 1, 2) give size (2, 1, 4) at (0, 0.5, 0). With no model it is a small box at the
        // origin.
        box.size = model ? model->m_BoundsMax - model->m_BoundsMin : CVector(0.1f, 0.1f, 0.1f);
        box.position = model ? (model->m_BoundsMin + model->m_BoundsMax) * 0.5f : CVector(0.0f, 0.0f, 0.0f);
        out.push_back(box);
    }
    const CStr name = ItemName(modelId);
    // Runs after the fallback so that a box made from empty bounds is corrected too.
    for (GeomDescription& description : out)
        CorrectDegenerate(description, name);
    return !out.empty();
}

bool BuildGeomDescriptionsByName(const CStr& modelName, GeomDescriptions& out, bool trimeshAllowed, bool cylinders,
                                 PrimitiveFilter filter, bool defaultBox)
{
    return BuildGeomDescriptions(GetModelItem(modelName), out, trimeshAllowed, cylinders, filter, defaultBox);
}

void OnGeomMoved(dGeomID geom)
{
    // The geom's data is an untyped pointer, so it must have been stored as an Object pointer for
    // this cast to be valid. Geoms without data are ignored.
    auto* object = static_cast<Object*>(phys::GeomGetData(geom));
    if (!object)
        return;
    PhysicObj* owner = nullptr;
    if (object->IsKindOf(PhysicBody::StaticClass())) {
        auto* body = static_cast<PhysicBody*>(object);
        body->UpdateNodeTransform();
        owner = body->GetOwner();
    } else if (object->IsKindOf(PhysicObj::StaticClass())) {
        owner = static_cast<PhysicObj*>(object);
    } else {
        return;
    }
    // An object may move several geoms, but its collision cells are updated only when the moved
    // one is its link sphere. Objects already marked as removed are left alone.
    if (owner && !(owner->GetFlags() & OF_REMOVED) && owner->GetLinkSphere() &&
        owner->GetLinkSphere()->GetGeom() == geom)
        owner->UpdateCollisionCellLinks();
}

void StartBodyFading(SimplePhysicObj* obj)
{
    if (SimplePhysicBody* body = obj ? obj->GetPhysicBody() : nullptr)
        body->StartFading(g_GlobalProperties.m_splintersLifeTime - g_GlobalProperties.m_splintersFadeTime,
                          g_GlobalProperties.m_splintersFadeTime);
}

Obj* CreateBrokenModel(PhysicObj* obj, const CStr& modelName, SgNode* node)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototypeId = prototypes ? prototypes->FindPrototypeId(CStr("BrokenModel")) : -1;
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    Obj* broken = nullptr;
    if (prototype && theObjects && obj)
        broken = theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1));
    // The cast gives null both when nothing was created and when the created object is not a
    // broken model. In the second case the object already exists and has to be removed before
    // returning.
    IBrokenModel* model = dynamic_cast<IBrokenModel*>(broken);
    if (!model) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no broken model '") + modelName + "' can be made" +
                                         (obj ? CStr(" for ") + obj->Describe() : CStr()));
        if (broken)
            broken->Remove();
        return nullptr;
    }
    // Here obj is known to be set, because nothing is created without it. The model is given its
    // shape, pose and mass before it goes on the pending list.
    model->CreateFromModel(modelName, obj->GetPosition(), obj->GetRotation(), obj->GetMass(), node);
    theObjects->AddToPendingList(broken);
    model->StartDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy, g_GlobalProperties.m_timeToCollideWithNpcVehicles,
                          false);
    return broken;
}

// The direction is built around +Z and then turned onto the axis, which must have unit length. The
// spread is the largest tilt in radians and may be negative; a spread of 0 leaves no tilt.
CVector RandomDirectionInCone(const CVector& axis, float spread)
{
    const float low = std::min(0.0f, spread), high = std::max(0.0f, spread);
    // The tilt is drawn evenly by angle, not by area, so directions gather near the axis. A random
    // value at half its range with a spread of 0.4 gives 0.2.
    const float tilt = low + (high - low) * float(tkx::Rand()) / float(tkx::kRandMax);
    const float azimuth = float(tkx::Rand()) * 2.0f * std::numbers::pi_v<float> / float(tkx::kRandMax);
    const CVector d(std::sin(tilt) * std::cos(azimuth), std::sin(tilt) * std::sin(azimuth), std::cos(tilt));
    return TurnFromForward(d, axis);
}

// Gives the radius, around the point, of a sphere that reaches the farthest corner of the box, but
// at least 0.1. An inverted box, with a maximum below its minimum, gives that least value. From
// the origin, a box from (0, 0, 0) to (3, 4, 0) gives 5.
float BoundingRadius(const CVector& minimum, const CVector& maximum, const CVector& point)
{
    constexpr float kLeast = 0.1f;
    if (maximum.x < minimum.x || maximum.y < minimum.y || maximum.z < minimum.z)
        return kLeast;
    float farthestSq = kLeast * kLeast;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the maximum or minimum for x, y and z: corner 5
        // takes the largest x, the smallest y and the largest z.
        const CVector c((corner & 1) ? maximum.x : minimum.x, (corner & 2) ? maximum.y : minimum.y,
                        (corner & 4) ? maximum.z : minimum.z);
        farthestSq = std::max(farthestSq, (c - point).LengthSq());
    }
    return std::sqrt(farthestSq);
}

// Advances a motion by dt from position x and speed v: change to a cruising speed, hold it, then
// brake to stop at the target. The results go to position and velocity, whose old values are not
// read. Returns true on arrival, with the target set exactly and zero speed.
bool MoveTowardsWithAcceleration(float& position, float& velocity, float dt, float target, float x, float v, float a,
                                 float vmax)
{
    if (std::fabs(target - x) < 0.01f) {
        position = target;
        velocity = 0.0f;
        return true;
    }
    // Without a usable speed or acceleration the body stays at x. This also keeps the divisions by
    // a below away from zero.
    if (vmax < 0.001f || a < 0.001f) {
        position = x;
        velocity = 0.0f;
        return false;
    }
    // Mirrored so that the target lies ahead.
    const float sign = target > x ? 1.0f : -1.0f;
    const float goal = sign * target;
    float p = sign * x, s = sign * v, left = dt;
    // One piece of constant acceleration (positive or negative) for the time.
    const auto run = [&](float acceleration, float time) {
        // The position must be advanced first, since it needs the speed from the start of the
        // piece.
        p += s * time + 0.5f * acceleration * time * time;
        s += acceleration * time;
        left -= time;
    };
    // The highest speed from which the body can still stop at the goal: speeding up to it and
    // braking from it together cover the distance. From rest, with a = 2 and 8 to go, it is 4, and
    // a vmax of 3 would limit the cruise to 3.
    const float peak = std::sqrt(s * s * 0.5f + a * (goal - p));
    // A peak below the present speed means the goal is nearer than the braking distance. At speed
    // 4 with a = 2 and 3 to go, the peak is about 3.74, so the other branch brakes at once. A
    // speed directed away from the goal always belongs here.
    if (peak > s - 0.0001f || s < 0.0f) {
        const float cruise = std::min(peak, vmax);
        const float change = std::min(std::fabs(cruise - s) / a, left);
        run(cruise > s ? a : -a, change);
        if (s > 0.0f)
            run(0.0f, std::clamp((goal - p - s * s / (2.0f * a)) / s, 0.0f, left));
        run(-a, std::clamp(s / a, 0.0f, left));
    } else {
        // Brakes through the goal and at most until the body has come back to it, the later root
        // of the motion equation. For speed 4, a = 2 and 3 to go, that is (4 + 2) / 2 = 3 seconds.
        run(-a, std::min(dt, (s + std::sqrt(std::max(0.0f, s * s - 2.0f * a * (goal - p)))) / a));
    }
    if (p >= goal && std::fabs(s) < 0.01f) {
        position = target;
        velocity = 0.0f;
        return true;
    }
    // Undoes the mirroring before the results are handed back.
    position = sign * p;
    velocity = sign * s;
    return false;
}

// The normal must have unit length. Components below 0.001 count as zero, so v then comes back
// unchanged. With normal (0, 1, 0), v = (3, -2, 0) becomes (3, 0, 0).
CVector RemoveNormalComponent(const CVector& normal, const CVector& v)
{
    float along = normal.Dot(v);
    if (std::fabs(along) < 0.001f)
        along = 0.0f;
    return v - normal * along;
}

int GetNodeAnimTime(SgNode* node)
{
    const tkx::AnimatedModelInstance* instance = NodeInstance(node);
    return instance ? instance->m_Frame * instance->m_FrameTime : 0;
}

void SetNodeAnimTime(SgNode* node, int milliseconds)
{
    const int now = GetNodeAnimTime(node);
    DataServer* server = SceneModelsServer();
    // The animation can only be moved forwards, so a time at or before the present one does
    // nothing. This check also proves the node non-null for the calls below.
    if (!NodeInstance(node) || milliseconds <= now || !server)
        return;
    // The server is given the difference, not the target time: going from 400 to 1000 advances by
    // 600. The new stamp then makes the next animation step count from now.
    server->AnimateNode(node->GetServerItem(), NodeAnimation{node, milliseconds - now}, 0);
    const int32_t stamp = int32_t(tkx::g_Kernel->GetTimer()->GetCurrentTime());
    node->SetParam(model_node::kLastAnimatedTime, &stamp);
}

int GetNodeAnimFrame(SgNode* node)
{
    const tkx::AnimatedModelInstance* instance = NodeInstance(node);
    return instance ? instance->m_Frame : 0;
}

void SetNodeAnimFrame(SgNode* node, int frame)
{
    if (const tkx::AnimatedModelInstance* instance = NodeInstance(node))
        SetNodeAnimTime(node, frame * instance->m_FrameTime);
}

int GetNodeSkinCount(SgNode* node)
{
    // A null node passes through as item -1 and a null model, and so gives 0 skins.
    const tkx::AnimatedModel* model = GetItemModel(GetNodeItem(node));
    return model ? int(model->m_Skins.size()) : 0;
}

tkx::AnimatedModel* GetItemModel(int item)
{
    DataServer* server = SceneModelsServer();
    tkx::AnimatedModel* model = nullptr;
    // The model pointer is filled in through its address, and is used only if the server reports
    // success.
    if (item < 0 || !server || !server->GetItemParam(item, model_item::kModel, &model))
        return nullptr;
    return model;
}

int GetModelItem(const CStr& name)
{
    const DataServer* server = SceneModelsServer();
    return server ? server->GetItemByName(name, true) : -1;
}

int GetNodeItem(SgNode* node)
{
    // Stays -1 when there is no node, which GetItemModel treats as no model.
    int32_t item = -1;
    if (node)
        node->GetParam(SgNode::kServerItemParam, &item);
    return item;
}

bool WasRenderedThisFrame(const SgNode& node)
{
    return node.GetVisibleFrame() == tkx::g_Kernel->GetTimer()->GetFrameCount();
}

}  // namespace ai
