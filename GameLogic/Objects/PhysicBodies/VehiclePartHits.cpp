// VehiclePart: the hit search on the model's collision copies, the damage of the breakable
// groups with their break and lingering effects, the repair and the light points.
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/PhysicBodies/BreakableGroups.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Utils.h"

#include <algorithm>
#include <cmath>
#include <ode/collision.h>

namespace ai {
namespace {

// Compared with a squared length, so a hit normal shorter than about 0.32 is reported as invalid.
constexpr float kLeastNormalSq = 0.1f;
constexpr float kRayHalfLength = 4.0f;
// Far larger than the ray's half length of 4, so that every contact on the ray lies on the same
// side of the reference point and distances to it rank the contacts along the ray.
constexpr float kReferenceDistance = 100.0f;
constexpr float kNoScore = 100000.0f;
constexpr float kLeastHealth = 0.01f;
constexpr int kMaxContacts = 3;
const char* const kLingeringEffects[] = {"ET_PS_VEH_PART_JADED_FIRE", "ET_PS_VEH_PART_JADED_SMOKE",
                                         "ET_PS_VEH_PART_JADED_SPARKLE"};

// The translation is in the fourth row of the matrix, and TransformNormal leaves it out, so it is
// added here to move a point rather than a direction.
CVector MatrixPoint(const CMatrix& m, const CVector& p)
{
    return m.TransformNormal(p) + CVector(m.m41, m.m42, m.m43);
}

// The result for one mesh, in model space; a lower score is better, and the starting score loses
// to any real contact.
struct MeshScore {
    float score = kNoScore;
    CVector point;
    CVector normal;
};

// The contact nearest to the reference point, its normal turned away from the model origin.
MeshScore ScoreContacts(const dContactGeom* contacts, int count, const CVector& reference)
{
    // Needs at least one contact, as contact 0 is taken as the first candidate without a test;
    // FindHitMesh skips meshes with a count of zero or less.
    int best = 0;
    const auto position = [&](int i) {
        return CVector(float(contacts[i].pos[0]), float(contacts[i].pos[1]), float(contacts[i].pos[2]));
    };
    for (int i = 1; i < count; ++i)
        if ((position(i) - reference).LengthSq() < (position(best) - reference).LengthSq())
            best = i;
    MeshScore result;
    result.point = position(best);
    result.normal =
        CVector(float(contacts[best].normal[0]), float(contacts[best].normal[1]), float(contacts[best].normal[2]))
            .Normalized();
    // The contact's normal may point either way along its line. The point itself serves as the
    // outward direction: at (0, 0, 2) a normal of (0, 0, -1) has a dot product of -2 and is turned
    // to (0, 0, 1).
    if (result.normal.Dot(result.point) < 0.0f)
        result.normal = result.normal * -1.0f;
    result.score = (result.point - reference).Length();
    return result;
}

}  // namespace

// The mesh number indexes the prototype's collision list, which must run parallel to the model's
// mesh list. A number outside it is logged and counts as no contact, so the search goes on with
// the other meshes.
int VehiclePart::TestCollisionMesh(dGeomID ray, int mesh, dContactGeom* contacts) const
{
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    const CollisionMeshList& list = prototype ? prototype->GetCollisionMeshes() : EmptyCollisionMeshList();
    if (mesh < 0 || size_t(mesh) >= list.size()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Empty info on vehicle collision meshes for model ") +
                                        (prototype ? prototype->GetModelFile() : CStr()));
        return 0;
    }
    return CollideRayWithMesh(ray, list[size_t(mesh)], contacts);
}

// Lays a ray through the hit point along its normal, tests it against the meshes of the node's
// current configuration, and keeps the contact nearest to a far reference point. The point and
// normal returned are in model space. The result is empty without a node, a model or a contact.
std::optional<VehiclePart::HitMesh> VehiclePart::FindHitMesh(const PartHit& hit) const
{
    SgAnimatedModelNode* node = GetNode();
    if (!node)
        return std::nullopt;
    // Reported but not refused: the search goes on with whatever the normalized vector gives.
    if (hit.normal.LengthSq() < kLeastNormalSq)
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: invalid dir for breaking mesh: dir = %.3f %.3f %.3f for ",
                                               hit.normal.x, hit.normal.y, hit.normal.z) +
                                         Describe());
    const CVector n = hit.normal.Normalized();
    const CMatrix toModel = node->GetWorldMatrix().Inverse();
    // The ray starts 4 units before the hit point and ends 4 units behind it, so a hit point
    // slightly off the mesh on either side still finds the surface.
    const CVector s = MatrixPoint(toModel, hit.point - n * kRayHalfLength);
    const CVector e = MatrixPoint(toModel, hit.point + n * kRayHalfLength);
    const CVector d = toModel.TransformNormal(hit.direction);
    const CVector u = (e - s).Normalized();
    CVector v = u * kReferenceDistance;
    // The hit's direction decides just the sign: the reference lies 100 units from the hit point,
    // at the end of the ray's line that the direction points to. A contact 1 unit towards it
    // scores 99, one 1 unit the other way 101.
    if (v.Dot(d) < 0.0f)
        v = v * -1.0f;
    const CVector reference = (s + e) * 0.5f + v;
    tkx::ModelConfiguration& configuration = node->GetConfiguration();
    const tkx::AnimatedModel* model = GetModelData();
    if (!model)
        return std::nullopt;
    // The ray geom is shared, so its length, origin and direction are all set again before each
    // search.
    const dGeomID ray = SharedHitRay();
    dGeomRaySetLength(ray, 2.0f * kRayHalfLength);
    dGeomRaySet(ray, s.x, s.y, s.z, u.x, u.y, u.z);
    HitMesh result;
    result.configuration = &configuration;
    float best = kNoScore;
    for (const tkx::ModelMesh* mesh : configuration.GetMeshList()) {
        // The configuration's list holds pointers into the model's mesh array, so the distance
        // from its start is the mesh number. This needs the configuration and the model to belong
        // together.
        const int number = int(mesh - model->m_Meshes.data());
        dContactGeom contacts[kMaxContacts];
        const int count = TestCollisionMesh(ray, number, contacts);
        if (count <= 0)
            continue;
        const MeshScore score = ScoreContacts(contacts, count, reference);
        // Strictly less, so of two meshes with equal scores the earlier one in the list stays.
        if (score.score < best) {
            best = score.score;
            result.mesh = number;
            result.group = mesh->configurationGroup;
            result.point = score.point;
            result.normal = score.normal;
        }
    }
    if (result.mesh < 0)
        return std::nullopt;
    return result;
}

// Finds the struck mesh, asks for a decal on it, then lowers the health of its breakable group and
// swaps the group's variant if the health calls for another. The decal comes first because it is
// also wanted on meshes that cannot break.
void VehiclePart::ProcessHit(const PartHit& hit)
{
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    if (!prototype || prototype->GetModelId() == -1)
        return;
    const std::optional<HitMesh> struck = FindHitMesh(hit);
    if (!struck)
        return;
    // Kept in model space, the space in which StartEffectAtLastHit passes it on for its effect.
    m_lastHitPoint = struck->point;
    // Adding up to the normal does not change the cross product, which is that of the normal and
    // up: (1, 0, 0) gives (0, 0, 1). A vertical normal gives zero, and the x axis takes its place.
    CVector tangent = struck->normal.Cross(struck->normal + CVector(0.0f, 1.0f, 0.0f));
    if (tangent.Length() < 0.00001f)
        tangent = CVector(1.0f, 0.0f, 0.0f);
    tangent.Normalize();
    // The decal is queued for the render side, since PlaceDecal, which changes the nodes, must run
    // there.
    if (DataForRenderCollector* collector = g_GameLogic ? g_GameLogic->GetRenderCollector() : nullptr)
        collector->AddDecalRequest(GetId(), struck->point, struck->normal, tangent, struck->mesh, hit.decal);

    const tkx::AnimatedModel* model = GetModelData();
    // The group number indexes both the part's health list and the model's groups, so it is
    // checked against each.
    if (!model || struck->group < 0 || size_t(struck->group) >= m_groups.size() ||
        size_t(struck->group) >= model->m_ConfigurationGroups.size())
        return;
    const tkx::ConfigurationGroup& meshes = model->m_ConfigurationGroups[size_t(struck->group)];
    const int variants = int(meshes.variants.size());
    // With fewer than two variants there is nothing to change to, so such a group takes no damage
    // either.
    if (variants < 2)
        return;
    GroupState& group = m_groups[size_t(struck->group)];
    group.health = std::clamp(group.health - hit.damage, 0.0f, group.maximum);
    const int k = HitVariant(variants, group.health, group.maximum);
    tkx::Vector<uint8_t> mask = struck->configuration->GetMeshMask();
    // Acts only when the variant changes, so further hits that leave the group in the same variant
    // send no event and play no break effect.
    if (size_t(struck->group) < mask.size() && mask[size_t(struck->group)] != k) {
        if (GetOwner() && GetOwner()->IsKindOf(Vehicle::StaticClass()))
            GetOwner()->SendEvent(GE_PART_BROKEN, 0.0f, tkx::AIParam(), tkx::AIParam());
        mask[size_t(struck->group)] = uint8_t(k);
        ApplyGroupVariant(*struck->configuration, mask);
        PlayBreakEffect(*struck);
        const tkx::Vector<int32_t>& variant = meshes.variants[size_t(k)];
        DataForRenderCollector* collector = g_GameLogic ? g_GameLogic->GetRenderCollector() : nullptr;
        // An empty variant shows no mesh that could take over the decals, so no request is made.
        // Otherwise the variant's first entry indexes the group's mesh list, which gives the new
        // mesh number.
        if (!variant.empty() && collector && variant[0] >= 0 && size_t(variant[0]) < meshes.meshes.size())
            collector->AddPartRequest(GetId(), struck->mesh, meshes.meshes[size_t(variant[0])]);
    }
    // The test on the maximum keeps out groups that had practically no health to lose, and the
    // test on the effect keeps a destroyed group from starting another with each hit.
    if (group.health < kLeastHealth && group.maximum > kLeastHealth && !group.effect)
        StartLingeringEffect(group, struck->point);
}

// The mask must be set first: it settles the configuration's number for SetCfg and the mesh list
// from which UpdateLightPoints works out the dark lights.
void VehiclePart::ApplyGroupVariant(tkx::ModelConfiguration& configuration, const tkx::Vector<uint8_t>& mask)
{
    if (const tkx::AnimatedModel* model = GetModelData())
        model->SetConfigurationMask(configuration, mask);
    SetCfg(int(configuration.m_Number));
    UpdateLightPoints();
}

// Uses the node without a test, as a HitMesh is found only on a part that has one. The point and
// normal are taken to world space, and the effect is turned by a look-at along the reversed
// normal.
void VehiclePart::PlayBreakEffect(const HitMesh& struck) const
{
    const CMatrix& world = GetNode()->GetWorldMatrix();
    const CVector worldNormal = world.TransformNormal(struck.normal);
    Quaternion rotation;
    rotation.FromMatrix(CMatrix::LookAt(CVector(0.0f, 0.0f, 0.0f), worldNormal * -1.0f, CVector(0.0f, 1.0f, 0.0f)));
    CreateOrientedEffect(CStr("ET_PS_VEH_PART_BROKEN"), MatrixPoint(world, struck.point), rotation, true, 1.0f);
}

void VehiclePart::StartLingeringEffect(GroupState& group, const CVector& localPoint)
{
    // Integer arithmetic gives each effect about a third of the range 0 to 32767: 10922 still
    // gives 0, 10923 gives 1 and 32767 gives 2.
    const int pick = 3 * tkx::Rand() / 32768;
    group.effect = NewLingeringEffect(CStr(kLingeringEffects[pick]), localPoint);
    AttachEffect(group.effect);
}

bool VehiclePart::HasEffectNode() const
{
    return GetNode() != nullptr;
}

void VehiclePart::StartEffectAtLastHit(const CStr& name)
{
    SgNode* effect = GetNode() ? NewLingeringEffect(name, m_lastHitPoint) : nullptr;
    if (!effect)
        return;
    AttachEffect(effect);
    if (SceneGraph* graph = GetSceneGraph())
        graph->RemoveIfFree(effect);
}

void VehiclePart::OnDurabilityChanged(float oldValue)
{
    // Goes on only for a rise in durability; loss is dealt with per group in ProcessHit. Written
    // as a negated greater-than, the test also turns away a value that is not a number.
    if (!(m_durability.GetValue() > oldValue) || !GetNode())
        return;
    const tkx::AnimatedModel* model = GetModelData();
    // RepairGroups indexes the model's groups by the part's own list, so the two must be of equal
    // length.
    if (!model || m_groups.size() != model->m_ConfigurationGroups.size())
        return;
    RepairGroups(oldValue);
    // A rise of any size clears the decals of every kind, even when the repair is partial.
    RemoveDecalNodes();
    if (GetOwner() && GetOwner()->IsKindOf(Vehicle::StaticClass()))
        static_cast<Vehicle*>(GetOwner())->RepairWheels();
}

// Each group gains the share of its maximum that the repair made up of the missing durability.
// From 40 to 70 of 100 the rise is 30 and the span 60, so a group with maximum 20 gains 10. A full
// repair has a share of 1 and fills every group.
void VehiclePart::RepairGroups(float oldValue)
{
    const tkx::AnimatedModel* model = GetModelData();
    tkx::ModelConfiguration& configuration = GetNode()->GetConfiguration();
    tkx::Vector<uint8_t> mask = configuration.GetMeshMask();
    const float rise = m_durability.GetValue() - oldValue;
    const float span = m_durability.GetMax() - oldValue;
    SceneGraph* graph = GetSceneGraph();
    bool changed = false;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        GroupState& group = m_groups[i];
        // A span of zero or less, when the old value was already at the maximum or above it, would
        // spoil the division, so the health is left as it is.
        if (span > 0.0f)
            group.health = std::clamp(group.health + group.maximum * rise / span, 0.0f, group.maximum);
        const int k = RepairVariant(int(model->m_ConfigurationGroups[i].variants.size()), group.health, group.maximum);
        // A negative variant means no change for this group, as does a group number past the end
        // of the mask.
        if (k >= 0 && i < mask.size() && mask[i] != k) {
            mask[i] = uint8_t(k);
            changed = true;
        }
        if (group.effect && graph)
            graph->RemoveNode(&group.effect);
        // Cleared so that ProcessHit can start a new effect once the group is destroyed again.
        group.effect = nullptr;
    }
    // The new mask is applied once for all groups, because each application also refreshes the
    // lights and calls on the owner's other parts.
    if (changed)
        ApplyGroupVariant(configuration, mask);
}

// Works out the disabled light points from the meshes now shown, so it has to run after the mask
// has been set.
void VehiclePart::UpdateLightPoints()
{
    SgAnimatedModelNode* node = GetNode();
    const tkx::AnimatedModel* model = node ? GetModelData() : nullptr;
    if (!model)
        return;
    m_disabledLightPoints = DisabledLightPoints(*model, node->GetConfiguration().GetMeshList());
    // The set is a member, so the pointer given to the node does not refer to a local. An empty
    // set is passed as a null pointer.
    const tkx::Set<int32_t>* disabled = m_disabledLightPoints.empty() ? nullptr : &m_disabledLightPoints;
    node->SetParam(model_node::kSuppressedNodes, &disabled);
    const int32_t none = 0;
    // Comes after the suppressed nodes are set, so that the refresh works with the new set.
    node->SetParam(model_node::kRefreshActions, &none);
    PhysicObj* owner = GetOwner();
    // The cast below needs the owner to be a ComplexPhysicObj, and a dead owner's parts are not
    // called. Empty slots in its part map are skipped.
    if (!owner || !owner->IsAlive() || !owner->IsKindOf(ComplexPhysicObj::StaticClass()))
        return;
    for (const auto& [slot, part] : static_cast<ComplexPhysicObj*>(owner)->GetParts())
        if (part)
            part->OnOwnerPartsPlaced();
}

}  // namespace ai
