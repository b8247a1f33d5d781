// ComplexPhysicObj: losing parts. A part broken off becomes a "vehicleSplinter" that takes over
// its node and shape and flies off spinning and fading; a gun's barrel becomes a second splinter.
// A part blown off goes with its blow effect, and a cabin may throw a "RagDoll" from the
// candidates of the level's UnitsToThrow. Parts left without a parent part drop as splinters.
#include "Core/Random.h"
#include "Core/math/CMatrix.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/VehicleSplinter.h"

#include <cmath>
#include <numbers>

namespace ai {

namespace {

// Added under the square root so that a zero vector is multiplied by a finite number and stays
// zero, with no division by zero.
constexpr float kNormaliseEpsilon = 1.1920929e-7f;
constexpr float kRagdollSpread = std::numbers::pi_v<float> / 6.0f;
constexpr float kRagdollPushDistance = 100.0f;
constexpr float kSplinterSpread = 1.0f;
constexpr float kRestThreshold = 0.1f;
constexpr int kRestSteps = 5;
constexpr int kBurningAction = 8;
constexpr int kBurningEffectOther = 9;

// Model and mass are copied out of the prototype when the list is collected, so a throw needs no
// prototype lookup for them.
struct RagdollCandidate {
    CStr modelFile;
    float mass = 1.0f;
};

// One list shared by all objects, created on first use; CollectRagdollCandidates refills it and
// ThrowRagdoll draws from it.
tkx::Vector<RagdollCandidate>& RagdollCandidates()
{
    static tkx::Vector<RagdollCandidate> candidates;
    return candidates;
}

CVector NormalisedOrZero(const CVector& v)
{
    return v * (1.0f / std::sqrt(v.Dot(v) + kNormaliseEpsilon));
}

// Gives -1 both when there is no prototype manager and when the id found has no prototype info
// behind it, so callers need only test for a negative id.
int FindPrototype(const char* name)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int id = prototypes ? prototypes->FindPrototypeId(CStr(name)) : -1;
    return prototypes && prototypes->GetPrototypeInfo(id) ? id : -1;
}

// Null when the prototype is unknown or there is no object container. Callers pass the result
// through dynamic_cast, which keeps null as null.
Obj* CreateByPrototype(const char* name)
{
    const int id = FindPrototype(name);
    if (id < 0 || !theObjects)
        return nullptr;
    return theObjects->GetEntityByObjId(theObjects->CreateNewObject(id, "", INVALID_ID, -1));
}

// The orientation whose forward is the direction: the transpose of the view matrix looking
// along u with the direction as up.
Quaternion ThrowOrientation(const CVector& d)
{
    // u is perpendicular to d: for d = (0.6, 0.8, 0) it is (0.48, -0.36, 0), and the dot product
    // is 0.288 - 0.288 = 0.
    const CVector u(d.x * d.y, -(d.x * d.x + d.z * d.z), d.y * d.z);
    Quaternion rotation;
    rotation.FromMatrix(CMatrix::LookAt(CVector(0.0f, 0.0f, 0.0f), u, d).Transposed());
    return rotation;
}

}  // namespace

// The splinter takes the node first, then the part gives it up, leaves its slot and is removed. If
// the part were removed while still holding the node, the splinter's node would be at stake. Only
// the part that its slot really holds is broken off, so a second call for the same part does
// nothing.
void ComplexPhysicObj::BreakOffPart(VehiclePart* part, float speed, bool burning)
{
    if ((GetFlags() & OF_REMOVED) || !part || !part->GetNode() || FindPart(part->GetPartName()) != part)
        return;
    if (IsHighlighted())
        ResetHighlight();
    SgNode* node = part->GetNode();
    const GeomDescriptions& shapes = part->GetDescriptions();
    // Only the first shape of the part goes to the splinter; a part without shapes makes a
    // splinter without one.
    CreateSplinter(*part, node, shapes.empty() ? nullptr : &shapes.front(), speed, burning);
    // The barrel is taken out of the gun's node tree before it gets its own splinter, which has no
    // shape but starts with the same mass, position and speed range as the gun's.
    if (Gun* gun = dynamic_cast<Gun*>(part))
        if (SgNode* barrel = gun->GetBarrelNode()) {
            BreakOffBarrel(barrel);
            CreateSplinter(*part, barrel, nullptr, speed, burning);
        }
    part->GiveUpNode();
    SetPart(part->GetPartName(), nullptr, true);
    part->Remove();
}

void ComplexPhysicObj::BreakOffBarrel(SgNode* barrel)
{
    SceneGraph* graph = GetSceneGraph();
    if (!graph)
        return;
    // The world pose is read before the barrel changes parent, since its origin and rotation are
    // relative to the parent. Under the root the same values keep it where it was seen.
    const CVector position = barrel->GetWorldPosition();
    const Quaternion rotation = barrel->GetWorldRotation();
    graph->GetRoot()->AddChild(barrel);
    barrel->SetOrigin(position);
    barrel->SetRotation(rotation);
    graph->LinkToGrid(barrel);
}

// Without the splinter prototype nothing is made and the caller still drops the part.
void ComplexPhysicObj::CreateSplinter(VehiclePart& part, SgNode* node, const GeomDescription* shape, float speed,
                                      bool burning)
{
    auto* splinter = dynamic_cast<VehicleSplinter*>(CreateByPrototype("vehicleSplinter"));
    if (!splinter)
        return;
    splinter->SetBelong(GetBelong());
    splinter->AdoptPartNode(node, shape);
    splinter->SetMass(part.GetMass());
    SimplePhysicBody* body = splinter->GetPhysicBody();
    body->SetNodeAction(0, true);
    if (burning) {
        body->SetNodeAction(kBurningAction, true);
        body->SetEffectAction(tkx::Rand() < 16384 ? kBurningEffectOther : kBurningAction);
        splinter->SelectLastSkin();
    }
    const CVector partPosition = part.GetPosition();
    splinter->SetPosition(partPosition);
    splinter->SetRotation(part.GetRotation());

    // Splinters fly away from the object's position. A part sitting right on it has no such
    // direction, so it goes up instead.
    CVector away = partPosition - GetPosition();
    if (away.Length() < 0.0001f)
        away.y = 1.0f;
    const CVector direction = RandomDirectionInCone(NormalisedOrZero(away), kSplinterSpread);
    // The speed is drawn between half and one and a half times the given one: 10 gives 5 to 15.
    // Taking the minimum and maximum keeps the range ordered for a negative speed too, where -10
    // gives -15 to -5 and the splinter flies inwards.
    const float low = std::min(0.5f * speed, 1.5f * speed), high = std::max(0.5f * speed, 1.5f * speed);
    splinter->SetLinearVelocity(direction * (low + float(tkx::Rand()) * (high - low) / float(tkx::kRandMax)));
    const CVector forward = GetDirection();
    // The spin axis is square to both the flight and the object's forward, and its sign flips for
    // a splinter thrown backwards. Flight exactly along forward gives a zero cross product and so
    // no spin.
    const float side = direction.Dot(forward) < 0.0f ? -1.0f : 1.0f;
    // A draw of 0 gives a spin of 2 and a draw of 16384 gives about 4.
    const float spin = 2.0f + float(tkx::Rand()) * 0.00012207404f;
    splinter->SetAngularVelocity(NormalisedOrZero(direction.Cross(forward)) * (side * spin));
    splinter->SetAutoDisable(true, kRestThreshold, kRestThreshold, kRestSteps);
    splinter->SetDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy,
                           g_GlobalProperties.m_timeToCollideWithNpcVehicles, false);
    StartBodyFading(splinter);
}

// Unlike BreakOffPart, this leaves no splinter: the part goes with its node, and the blow effect
// takes its place at the same pose.
void ComplexPhysicObj::BlowOffPart(VehiclePart* part)
{
    if ((GetFlags() & OF_REMOVED) || !part)
        return;
    if (IsHighlighted())
        ResetHighlight();
    if (FindPart(part->GetPartName()) != part)
        return;
    CreateOrientedEffect(part->GetBlowEffect(), part->GetPosition(), part->GetRotation(), true, 1.0f);
    const ComplexPhysicObjPrototypeInfo* prototype = GetComplexPrototype();
    // A ragdoll needs all of these: no live network game, a prototype that allows it, the cabin
    // slot and a node to give the starting point.
    if (!IsLiveNetworkGame() && prototype && prototype->GetThrowRagdollOnCriticalDeath() &&
        part->GetPartName() == CStr("CABIN") && part->GetNode()) {
        // Adding the up vector tilts the throw: a level forward of (0, 0, 1) becomes (0, 1, 1), 45
        // degrees upwards, before the random spread.
        const CVector direction = RandomDirectionInCone(GetDirection() + CVector(0.0f, 1.0f, 0.0f), kRagdollSpread);
        ThrowRagdoll(part->GetNode()->GetWorldPosition(), direction, g_GlobalProperties.m_unitThrowForce);
    }
    // The name is copied and the pose used above before the part is removed, because the slot is
    // cleared only after that.
    const CStr slot = part->GetPartName();
    part->Remove();
    SetPart(slot, nullptr, true);
}

void ComplexPhysicObj::RemoveOrphanParts(float speed)
{
    // The slot names are copied first, since BreakOffPart empties slots while the loop runs. Each
    // part is looked up afresh, and a slot emptied in the meantime is skipped.
    tkx::Vector<CStr> slots;
    GetPartNames(slots);
    for (const CStr& slot : slots)
        if (VehiclePart* part = FindPart(slot); part && !CanPartBeAttached(slot))
            BreakOffPart(part, speed, true);
    // The remaining parts are placed again, with guns turned back to the middle of their limits.
    ReattachParts(false);
}

// Does nothing when the candidate list is empty, and checks that before creating an object.
void ComplexPhysicObj::ThrowRagdoll(const CVector& position, const CVector& direction, float force)
{
    const tkx::Vector<RagdollCandidate>& candidates = RagdollCandidates();
    if (candidates.empty())
        return;
    auto* ragdoll = dynamic_cast<JointedObj*>(CreateByPrototype("RagDoll"));
    if (!ragdoll)
        return;
    const RagdollCandidate& candidate = candidates[size_t(tkx::RandomBelow(int(candidates.size())))];
    ragdoll->CreateFromModel(candidate.modelFile, position, ThrowOrientation(direction), candidate.mass, nullptr,
                             1.0f);
    theObjects->AddToPendingList(ragdoll);
    // The blow starts 100 units behind the body, so it pushes along the direction: from (5, 2, 0)
    // with direction (0, 1, 0) it starts at (5, -98, 0).
    ragdoll->ApplyBlowImpulse(position - direction * kRagdollPushDistance, force);
    ragdoll->StartDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy, false);
}

// The old list is dropped before anything else, so without a prototype manager it ends up empty
// and no ragdolls are thrown. A unit named twice is listed twice and is drawn more often.
void ComplexPhysicObj::CollectRagdollCandidates()
{
    tkx::Vector<RagdollCandidate>& candidates = RagdollCandidates();
    candidates.clear();
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes)
        return;
    for (const CStr& name : g_GlobalProperties.m_unitsToThrow) {
        const auto* unit = dynamic_cast<const SimplePhysicObjPrototypeInfo*>(
            prototypes->GetPrototypeInfo(prototypes->FindPrototypeId(name)));
        // Names whose prototype is of another kind, or whose class doesn't descend from
        // PhysicUnit, are passed over without a message.
        if (unit && unit->GetClass() && unit->GetClass()->IsKindOfName("PhysicUnit"))
            candidates.push_back({unit->GetModelFile(), unit->GetMass()});
    }
}

size_t ComplexPhysicObj::GetRagdollCandidateCount()
{
    return RagdollCandidates().size();
}

}  // namespace ai
