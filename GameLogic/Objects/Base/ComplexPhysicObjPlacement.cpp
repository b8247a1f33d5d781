// ComplexPhysicObj: the parts placed at their load points, the body's mass and the object's
// bounds.
#include "Core/Log.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PartSlotNames.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/PartKinds.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include <algorithm>
#include <ode/ode.h>

namespace ai {

namespace {

// The starting corners lie far outside in reverse, +10000 for the minimum and -10000 for the
// maximum, so the first shape measured replaces them.
constexpr float kNoBounds = 10000.0f;
constexpr float kLinkRadiusScale = 1.5f;
// The sphere of MassShape 1 has the radius of a third of the mean side.
constexpr float kSphereRadiusOfSides = 0.16666667f;

// The part's model: its node's, else the animated-model server's of its model name.
const tkx::AnimatedModel* PartModel(const VehiclePart& part)
{
    // A part with a node uses that node's model data; the lookup by name serves parts that have no
    // node yet.
    if (part.GetNode())
        return part.GetModelData();
    return GetItemModel(GetModelItem(part.GetModelName()));
}

// The load point's current transform in the part's model instance, its rest pose without an
// instance that has a pose (a model without animations gives none).
bool GetLoadPointMatrix(const VehiclePart& part, const tkx::AnimatedModel& model, int node, CMatrix& out)
{
    if (node < 0)
        return false;
    const tkx::AnimatedModelInstance* instance = part.GetNode() ? part.GetNode()->GetInstance() : nullptr;
    if (instance && instance->m_Model && !instance->m_NoAnimation)
        out = instance->GetNodeTransform(node);
    else
        model.GetNodeMatrix(out, node);
    return true;
}

}  // namespace

// False while there is no object container.
bool ComplexPhysicObj::IsSavedGameMode()
{
    return theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
}

// Gives the turn range of a gun about the vertical axis, taken from the joint limits of the load
// point in the model it is mounted on. Both ends stay 0 when the slot is unknown, is not for guns,
// or has no part in the slot above it.
void ComplexPhysicObj::GetGunTurnLimits(const CStr& slot, float& low, float& high) const
{
    low = high = 0.0f;
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    const ComplexPhysicObjPartDescription* description =
        prototype ? prototype->GetMainPartDescription()->FindByName(slot) : nullptr;
    const ComplexPhysicObjPartDescription* above = description ? description->GetParentDescription() : nullptr;
    const VehiclePart* mount = above ? FindPart(above->GetName()) : nullptr;
    IResourceTypes* types = GetObjServices().resourceTypes;
    // A mount can only be found through the description, so the description is not null once this
    // test has passed the mount.
    if (!mount || !types || !types->IsKindOf(description->GetPartResourceType(), GetGunResourceId()))
        return;
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(mount->GetModelName()));
    if (!model)
        return;
    tkx::NodeJointLimits limits;
    const auto entry = model->m_JointLimits.find(model->GetNodeIndexByName(description->GetLpName(0).c_str()));
    if (entry != model->m_JointLimits.end())
        limits = entry->second;
    // The model's angles run the other way, so the ends are negated and swapped: a minimum of -0.5
    // and a maximum of 1.0 give low = -1.0 and high = 0.5.
    low = -limits.maximum.y;
    high = -limits.minimum.y;
}

// Walks from the slot up to the root and multiplies in the load point of each parent part on the
// way. A gun 1 above its cabin's origin, with the cabin 2 above the frame's, ends up 3 above the
// frame. The root slot has no parent and gets the identity. For a gun that doesn't keep its aim,
// the walk also sets its stop angles and turn offset.
CMatrix ComplexPhysicObj::GetLoadPointTransform(const CStr& slot, VehiclePart* part, int loadPoint,
                                               bool keepGunAim) const
{
    CMatrix transform = CMatrix::Identity();
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    const ComplexPhysicObjPartDescription* child =
        prototype ? prototype->GetMainPartDescription()->FindByName(slot) : nullptr;
    if (!child)
        return transform;
    auto* gun = dynamic_cast<IGunMount*>(part);
    bool first = true;
    // The load point number belongs to the part's own slot only; the slots above use their load
    // point 0. The child has to move up before the parent does, as the load point name is read
    // from the child and looked up in the parent's part.
    for (const ComplexPhysicObjPartDescription* above = child->GetParentDescription(); above;
         child = above, above = above->GetParentDescription(), loadPoint = 0, first = false) {
        const VehiclePart* holder = FindPart(above->GetName());
        // With a gap in the chain the walk stops, and the transform built so far is returned.
        if (!holder) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Warning: parent part for child does not exist in object '") + GetName() + "'");
            break;
        }
        CMatrix step = CMatrix::Identity();
        const CStr& name = child->GetLpName(loadPoint);
        // Without a load point, or with one the model doesn't have, the step stays the identity
        // and the part sits at its parent's origin; only the second case is logged.
        if (name != kNoLoadPoint) {
            const tkx::AnimatedModel* model = PartModel(*holder);
            if (!model || !GetLoadPointMatrix(*holder, *model, model->GetNodeIndexByName(name.c_str()), step))
                tkx::LogLine(tkx::LOG_ERROR, CStr("Error: LoadPoint not found! Model = '") + holder->GetModelName() +
                                                 "', lp = " + name + " for " + Describe());
        }
        // The gun rests in the middle of its range and its stops are counted from there: limits of
        // -1.0 and 0.5 give a middle of -0.25 and stops of -0.75 and 0.75. This applies only to
        // the gun's own step, not to the parts that carry it.
        if (first && gun && !keepGunAim) {
            float low, high;
            GetGunTurnLimits(slot, low, high);
            const float middle = (low + high) * 0.5f;
            Quaternion turn;
            turn.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), middle);
            // Only the load point's position is kept; its rotation gives way to the turn to the
            // middle.
            step.SetRotationTranslation(turn, CVector(step.m41, step.m42, step.m43));
            gun->SetStopAngles(low - middle, high - middle);
            gun->SetTurnOffset(middle);
        }
        transform = CMatrix::Multiply(transform, step);
    }
    return transform;
}

void ComplexPhysicObj::AttachPartToLoadPoint(const CStr& slot, VehiclePart* part, int loadPoint, bool keepGunAim)
{
    if (!part)
        return;
    // The name is set even when the prototype has no such slot; only the placing is skipped then.
    part->SetPartName(slot);
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    if (!prototype || !prototype->GetMainPartDescription()->FindByName(slot))
        return;
    const CMatrix transform = GetLoadPointTransform(slot, part, loadPoint, keepGunAim);
    // The body's frame is the object's moved by the mass offset.
    const CVector position = CVector(transform.m41, transform.m42, transform.m43) - GetMassOffset();
    // A gun that keeps its aim, and any part in a saved game, gets a new position only, as a new
    // rotation would overwrite the one it has.
    if (!(keepGunAim && dynamic_cast<IGunMount*>(part)) && !IsSavedGameMode()) {
        Quaternion rotation;
        rotation.FromMatrix(transform);
        part->SetRelativePose(position, rotation);
    } else {
        part->SetRelativePosition(position);
    }
    part->SetSpace(GetOwnSpace());
    // All parts are told, not just the one placed, so this runs again for each part that
    // ReattachParts places.
    for (const auto& [name, placed] : m_parts)
        placed->OnOwnerPartsPlaced();
}

// Rebuilds the whole object after its parts change. The order matters: the space exists before
// parts are put into it, and the bounds are measured once the parts, the mass and the offset are
// settled.
void ComplexPhysicObj::ReattachParts(bool keepGunAim)
{
    // Kept because the steps below can shift the body; it is put back once the bounds are done.
    const CVector position = GetPosition();
    CreateSpace(false);
    for (const auto& [slot, part] : m_parts) {
        // The place comes from the load points up the tree, not from the poses of the other parts,
        // so parts may be placed in whatever order m_parts gives them.
        AttachPartToLoadPoint(slot, part, 0, keepGunAim);
        // The sub-parts of a compound part share its slot but sit at load points of their own.
        if (const auto* compound = dynamic_cast<const ICompoundPart*>(part))
            for (const auto& [name, sub] : compound->GetSubParts())
                AttachPartToLoadPoint(slot, sub.part, sub.loadPoint, keepGunAim);
    }
    UpdateMass();
    // The offset is set as a whole: the shapes move by the change only.
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    const CVector offset = prototype ? prototype->GetMassTranslation() : CVector(0.0f, 0.0f, 0.0f);
    const CVector& current = GetMassOffset();
    // The offset is set only when it differs from the current one, so repeated calls don't shift
    // the shapes again.
    if (offset.x != current.x || offset.y != current.y || offset.z != current.z)
        SetMassOffset(offset);
    UpdateBounds();
    SetPosition(position);
    UpdatePartNodes(false);
    // Applies the active state again to the rebuilt object, following its flag.
    if (GetFlags() & OF_ACTIVE)
        Activate();
    else
        Deactivate();
}

// Moves the scene nodes to where the parts are now, then updates each node. Sub-parts are included
// only on request, and ReattachParts leaves them out.
void ComplexPhysicObj::UpdatePartNodes(bool withSubParts)
{
    const auto update = [](VehiclePart* part) {
        part->UpdateNodeTransform();
        if (SgAnimatedModelNode* node = part->GetNode())
            node->Update(false, true);
    };
    for (const auto& [slot, part] : m_parts) {
        update(part);
        if (const auto* compound = withSubParts ? dynamic_cast<const ICompoundPart*>(part) : nullptr)
            for (const auto& [name, sub] : compound->GetSubParts())
                update(sub.part);
    }
}

// Sub-parts are not added here: a compound part counts with the mass it reports itself.
float ComplexPhysicObj::GetPartsMass() const
{
    float mass = 0.0f;
    for (const auto& [slot, part] : m_parts)
        mass += part->GetMass();
    return mass;
}

void ComplexPhysicObj::UpdateMass()
{
    float total = GetPartsMass();
    // ODE needs a positive mass, so an object with no parts, or with a total below 0.1, weighs 1.
    if (total < 0.1f)
        total = 1.0f;
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    const CVector size = prototype ? prototype->GetMassSize() : CVector(1.0f, 1.0f, 1.0f);
    dMass mass;
    // The radius is a sixth of the sum of the sides, or half their mean: sides of 2, 3 and 4 give
    // 1.5. Any other shape value, or no prototype, makes a box.
    if (prototype && prototype->GetMassShape() == ComplexPhysicObjPrototypeInfo::kMassShapeSphere)
        dMassSetSphereTotal(&mass, total, (size.x + size.y + size.z) * kSphereRadiusOfSides);
    else
        dMassSetBoxTotal(&mass, total, size.x, size.y, size.z);
    SetBodyMass(mass);
}

void ComplexPhysicObj::UpdateBounds()
{
    const Quaternion rotation = GetRotation();
    // The shapes are measured with the object unturned, so that the box follows its own axes and
    // doesn't grow with its heading. The rotation is put back at the end.
    SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    CVector minimum(kNoBounds, kNoBounds, kNoBounds), maximum(-kNoBounds, -kNoBounds, -kNoBounds);
    const auto grow = [&](const VehiclePart& part) {
        for (int i = 0; i < part.GetNumGeoms(); ++i) {
            CVector low, high;
            part.GetCollider(i)->GetAABB(low, high);
            minimum = CVector(std::min(minimum.x, low.x), std::min(minimum.y, low.y), std::min(minimum.z, low.z));
            maximum = CVector(std::max(maximum.x, high.x), std::max(maximum.y, high.y), std::max(maximum.z, high.z));
        }
    };
    // A compound part is measured by the shapes of its sub-parts alone; its own are not looked at.
    for (const auto& [slot, part] : m_parts) {
        if (const auto* compound = dynamic_cast<const ICompoundPart*>(part))
            for (const auto& [name, sub] : compound->GetSubParts())
                grow(*sub.part);
        else
            grow(*part);
    }
    m_boundsMin = minimum;
    m_boundsMax = maximum;
    CVector centre;
    GetMassCenter(centre);
    // The radius is taken about the centre of mass and widened by half, so bounds that reach 4
    // from the centre give a link radius of 6.
    SetLinkRadius(kLinkRadiusScale * BoundingRadius(minimum, maximum, centre));
    SetRotation(rotation);
}

}  // namespace ai
