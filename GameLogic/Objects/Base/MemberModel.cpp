/*
 * Ties one scene node with an animated model to a group of physics members that pose it. Take has
 * to succeed first, since FitToMembers and UpdateSkinnedMeshes use the node, model and instance
 * without checking them. Fitting walks the member ids through the global object container, grows a
 * box over the geoms still inside the level and centres the node on it. RemoveNode ends the cycle
 * and may be called more than once.
 */
#include "GameLogic/Objects/Base/MemberModel.h"

#include "Core/Log.h"
#include "Core/math/Quaternion.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

#include <algorithm>
#include <ode/ode.h>

namespace ai {

namespace {

// Members outside these heights, or outside the level's square, are left out of the bounds.
constexpr float kLowestMember = -1000.0f;
constexpr float kHighestMember = 10000.0f;
// The box starts inside out, minimum at 10000 and maximum at -10000, so the first member's box
// replaces both. With no member counted the middle is the origin and the bounds stay inside out.
constexpr float kEmptyBounds = 10000.0f;

// The edge of the level's square: the collision grid covers it exactly.
float LevelSide()
{
    // Without a collision grid the side is 0, no position passes InsideLevel, and FitToMembers
    // puts every member that has a geom to rest.
    const CollisionCells* cells = GetCollisionCells();
    return cells ? float(cells->GetSize()) * CollisionCells::kCellSize : 0.0f;
}

// Height is p[1]. The square includes its lower edges and excludes the upper ones, so with a side
// of 512 a member at x 0 is inside and one at x 512 is outside.
bool InsideLevel(const dReal* p, float side)
{
    return p[0] >= 0.0 && p[0] < side && p[2] >= 0.0 && p[2] < side && p[1] > kLowestMember && p[1] < kHighestMember;
}

}  // namespace

// The node is stored before anything is checked, so it is owned even when a reason is returned. A
// node already held must be removed first, because its pointer is overwritten here.
const char* MemberModel::Take(SgNode* taken)
{
    node = taken;
    instance = ModelNodeInstance(node);
    model = nullptr;
    if (node)
        node->GetServerItemParam(model_item::kModel, &model);
    if (!node)
        return "no node";
    if (!instance || !model)
        return "no model";
    if (model->m_NodeShapes.empty())
        return "no volumes";
    // Equal sizes let one node index address both the model's nodes and the pose.
    if (instance->m_NoAnimation || instance->m_Pose.size() != model->m_Nodes.size())
        return "no pose";
    return nullptr;
}

void MemberModel::RemoveNode()
{
    if (!node)
        return;
    if (SceneGraph* graph = GetSceneGraph())
        graph->RemoveNode(&node);
    else
        delete node;
    // All three are cleared together because model and instance were obtained through the node.
    // The null node also makes a later call, such as the destructor's, return at once.
    node = nullptr;
    model = nullptr;
    instance = nullptr;
}

void MemberModel::CollectNodes(tkx::Vector<SgNode*>& nodes) const
{
    if (node)
        nodes.push_back(node);
}

CVector MemberModel::FitToMembers(const tkx::Vector<ObjId>& members)
{
    CVector minimum(kEmptyBounds, kEmptyBounds, kEmptyBounds);
    CVector maximum(-kEmptyBounds, -kEmptyBounds, -kEmptyBounds);
    const float side = LevelSide();
    for (const ObjId id : members) {
        auto* member = theObjects ? static_cast<GeomObj*>(theObjects->GetEntityByObjId(id)) : nullptr;
        if (!member || !member->GetGeom())
            continue;
        const dGeomID geom = member->GetGeom()->GetGeom();
        if (!InsideLevel(dGeomGetPosition(geom), side)) {
            member->Deactivate();
            member->SuspendCollision(true);
            continue;
        }
        dReal box[6];
        // ODE fills the box as min x, max x, min y, max y, min z, max z, hence the even indices
        // for the minimum and the odd ones for the maximum.
        dGeomGetAABB(geom, box);
        minimum = CVector(std::min(minimum.x, float(box[0])), std::min(minimum.y, float(box[2])),
                          std::min(minimum.z, float(box[4])));
        maximum = CVector(std::max(maximum.x, float(box[1])), std::max(maximum.y, float(box[3])),
                          std::max(maximum.z, float(box[5])));
    }
    // The bounds are relative to the node. Members spanning x 10 to 14 give a middle of 12 and
    // bounds of -2 to 2. The rotation is reset below so that these axis-aligned bounds fit the
    // world box.
    const CVector middle = (minimum + maximum) * 0.5f;
    instance->m_BoundsMin = minimum - middle;
    instance->m_BoundsMax = maximum - middle;
    node->SetOrigin(middle);
    node->SetRotation(Quaternion());
    node->SetBoundsDirty();
    return middle;
}

void MemberModel::UpdateSkinnedMeshes() const
{
    model->UpdateSkinnedMeshes(*instance, true,
                               ModelNodeParam<tkx::ModelConfiguration*>(node, model_node::kConfiguration, nullptr));
}

GeomObj* MemberModel::CreateMember()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->GetPrototypeId(CStr("Member")) : -1;
    if (prototype < 0 || !theObjects)
        return nullptr;
    Obj* created = theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototype, "", INVALID_ID, -1));
    auto* member = dynamic_cast<GeomObj*>(created);
    // An object of another class has already been created in the container, so it is removed again
    // instead of being left there without an owner.
    if (!member && created) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: prototype 'Member' makes no GeomObj: ") + created->Describe());
        created->Remove();
    }
    return member;
}

}  // namespace ai
