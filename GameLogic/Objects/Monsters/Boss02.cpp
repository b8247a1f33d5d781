// Boss02: the walk from state to state, the container and the events that move the script on.
#include "GameLogic/Objects/Monsters/Boss02.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Boss02Arm.h"
#include "GameLogic/Objects/Monsters/Boss02ArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Placement.h"

namespace ai {

namespace {

// Compared with the full three-dimensional distance in Update, height included; a vehicle at
// exactly 100 units does not wake the boss yet.
constexpr float kBoss02NoticeDistance = 100.0f;
// A squared length, so it is compared with FlatDistanceSq without a root: 0.3 units off along x
// gives 0.09 and counts as there, 0.4 gives 0.16 and starts a walk.
constexpr float kLeastWalkSq = 0.1f;
constexpr int kPlatformStandAction = 0;
constexpr int kPlatformWalkAction = 2;
// Frames before the block's release that SetJustMovedContainerToBlock jumps to.
constexpr int kFramesBeforeBlockRelease = 100;
const CStr kBoss02ArmSlot("ARM");

float FlatDistanceSq(const CVector& a, const CVector& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

// The states are copied, since LoadFromXml rewrites the positions of this one boss and the
// prototype's list must stay as it was read.
Boss02::Boss02(const Boss02PrototypeInfo* prototype) : ComplexPhysicObj(prototype), m_states(prototype->GetStates())
{
    Deactivate();
}

const Boss02PrototypeInfo* Boss02::GetBoss02Prototype() const
{
    return static_cast<const Boss02PrototypeInfo*>(GetPrototypeInfo());
}

Boss02Arm* Boss02::Arm()
{
    auto* arm = dynamic_cast<Boss02Arm*>(FindPart(kBoss02ArmSlot));
    if (!arm && !m_armErrorLogged) {
        m_armErrorLogged = true;
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Boss02 '") + GetName() +
                                         "' has no Boss02Arm in its ARM slot: it walks its states without it");
    }
    return arm;
}

// One step of the script. With three states the calls after -2 give -1 (block), 0, 1 and 2
// (walks), 3 (the dying throw) and 4 (Kill). Where the arm is missing, the method calls itself, so
// a step that waits for the arm's event is passed over at once.
void Boss02::NextState()
{
    ++m_numState;
    Boss02Arm* arm = Arm();
    if (m_numState == -1) {
        if (arm)
            arm->SetContainerForBlock(m_containerId);
        else
            NextState();
    } else if (m_numState == StateCount()) {
        if (arm)
            arm->StartDying();
        else
            NextState();
    } else if (m_numState > StateCount()) {
        Kill();
    } else if (m_numState >= 0) {
        MoveTo(m_states[size_t(m_numState)].relPos);
    }
}

// The height of the target plays no part: the velocity is level, and _SetPosition finds the height
// at each step. The early return also keeps the division below from a zero length. With a speed of
// 10 and a heading of (3, 0, 4), the length is 5, the factor 2 and the velocity (6, 0, 8).
void Boss02::MoveTo(const CVector& target)
{
    const CVector position = GetPosition();
    if (FlatDistanceSq(position, target) <= kLeastWalkSq)
        return;
    CVector heading(target.x - position.x, 0.0f, target.z - position.z);
    m_velocity = heading * (GetBoss02Prototype()->GetSpeed() / heading.Length());
    SetMoveState(BOSS02_WALKING);
}

void Boss02::SetMoveState(int state)
{
    VehiclePart* platform = FindPart(BOSS02_PLATFORM);
    Boss02Arm* arm = Arm();
    if (state == BOSS02_WALKING) {
        m_moveState = BOSS02_WALKING;
        if (arm) {
            // StopAttacking must come first: it sets the custom state to none and the arm to idle,
            // which would undo StartMoving.
            arm->StopAttacking();
            arm->StartMoving();
        }
        if (platform)
            platform->SetNodeAction(kPlatformWalkAction, true);
    } else if (state == BOSS02_STANDING) {
        m_moveState = BOSS02_STANDING;
        m_velocity = CVector(0.0f, 0.0f, 0.0f);
        if (platform)
            platform->SetNodeAction(kPlatformStandAction, true);
        if (m_numState < 0)
            return;
        // The last state is the walk home and has no attack: of three states, 0 and 1 start the
        // arm and 2 goes on to the throw. NextState may start a new walk and so re-enter this
        // method, which is why nothing may follow it here.
        if (m_numState < StateCount() - 1 && arm)
            arm->StartState(m_states[size_t(m_numState)]);
        else
            NextState();
    } else {
        tkx::Assert(false, "0");
    }
}

void Boss02::Update(float dt, int updateKind)
{
    ComplexPhysicObj::Update(dt, updateKind);
    const Obj* vehicle = GetLivePlayerVehicle();
    // Without a live player vehicle the script rests, even in the middle of a walk; m_velocity is
    // kept and the walk goes on later.
    if (!vehicle || !vehicle->IsKindOf(PhysicObj::StaticClass()))
        return;
    if (m_numState == -2) {
        if ((static_cast<const PhysicObj*>(vehicle)->GetPosition() - GetPosition()).Length() < kBoss02NoticeDistance)
            NextState();
        return;
    }
    if (m_moveState == BOSS02_WALKING)
        Walk(dt);
    else if (m_moveState != BOSS02_STANDING)
        tkx::Assert(false, "0");
}

// The boss stops at the first frame past the target, where it is.
void Boss02::Walk(float dt)
{
    // The walk state and the state number are loaded separately, so a walking boss may stand at a
    // number that is no index into m_states.
    if (m_numState < 0 || m_numState >= StateCount())
        return;
    const CVector target = m_states[size_t(m_numState)].relPos;
    const CVector before = GetPosition();
    const CVector after = before + m_velocity * dt;
    SetPosition(after);
    // The horizontal dot product of the offsets from the target before and after the step:
    // positive while both lie on the same side, zero or negative once the target is reached or
    // passed. With the target at x = 10 and equal z, a step from 9 to 9.5 gives 0.5 and goes on;
    // one from 9 to 11 gives -1 and stops.
    const float along = (before.x - target.x) * (after.x - target.x) + (before.z - target.z) * (after.z - target.z);
    if (along <= 0.0f)
        SetMoveState(BOSS02_STANDING);
}

void Boss02::SetJustMovedContainerToBlock()
{
    if (m_numState > -1)
        return;
    Boss02Arm* arm = Arm();
    const int releaseFrame = arm ? arm->GetBoss02ArmPrototype()->GetFrameToReleaseContainerForBlock() : 0;
    const int jumpFrame = releaseFrame - kFramesBeforeBlockRelease;
    // An action already at or past the jump frame is left alone, so a late call does not wind it
    // back. With a release at frame 250 the jump goes to 150.
    if (m_numState == -1 && arm && arm->GetNodeAnimFrame() >= jumpFrame)
        return;
    // The block action has to be playing before its frame can be set. Without an arm this call
    // passes -1, and the check below then skips the jump.
    if (m_numState < -1)
        NextState();
    if (arm && m_numState == -1)
        SetNodeAnimFrame(static_cast<SgNode*>(arm->GetNode()), jumpFrame);
}

bool Boss02::ProcessEvent(const GameEvent& event)
{
    const bool handled = ComplexPhysicObj::ProcessEvent(event);
    // The base class has seen the event by now, whatever its kind. Each of these two is one step
    // of the script, with no look at the current state.
    if (event.m_eventId != GE_BOSS_CRITICAL_LOADS_EXPLODED && event.m_eventId != GE_BOSS_ARM_ACTION_FINISHED)
        return handled;
    NextState();
    return true;
}

bool Boss02::CanAddChild(const tkx::Class* cl) const
{
    return cl && cl->IsKindOf(BossMetalArmLoad::StaticClass());
}

bool Boss02::AddChild(Obj* child)
{
    const bool added = ComplexPhysicObj::AddChild(child);
    if (!child)
        return added;
    // The boss holds one container at a time; the old one has to go through RemoveChild before
    // another is added.
    tkx::Assert(m_containerId == INVALID_ID, "m_containerId == INVALID_ID");
    if (IsAlive()) {
        if (auto* container = dynamic_cast<PhysicObj*>(child))
            container->Deactivate();
    }
    if (child->GetParentId() != GetId())
        child->SetParent(GetId(), false);
    // The id is kept, not a pointer: Build and PostBuild look the container up again and cope with
    // its being gone.
    m_containerId = child->GetId();
    return added;
}

bool Boss02::RemoveChild(Obj* child)
{
    ComplexPhysicObj::RemoveChild(child);
    // The child's SetParent below tells the boss again.
    if (!child || m_releasingContainer)
        return child != nullptr;
    tkx::Assert(m_containerId != INVALID_ID, "m_containerId != INVALID_ID");
    // The id is cleared and the flag raised before SetParent, so the nested RemoveChild returns
    // early instead of failing the assertion above on an id already cleared.
    m_containerId = INVALID_ID;
    m_releasingContainer = true;
    child->SetParent(INVALID_ID, false);
    m_releasingContainer = false;
    return true;
}

void Boss02::CreateContainer(bool withBelong)
{
    if (!theObjects)
        return;
    const int prototype = GetBoss02Prototype()->GetContainerPrototypeId();
    const ObjId id = withBelong ? theObjects->CreateObjectWithBelong(prototype, "", INVALID_ID, -1)
                                : theObjects->CreateNewObject(prototype, "", INVALID_ID, -1);
    if (Obj* container = theObjects->GetEntityByObjId(id))
        AddChild(container);
}

void Boss02::OnCreate()
{
    ComplexPhysicObj::OnCreate();
    CreateContainer(false);
}

void Boss02::Build()
{
    ComplexPhysicObj::Build();
    auto* container = dynamic_cast<PhysicObj*>(theObjects ? theObjects->GetEntityByObjId(m_containerId) : nullptr);
    if (IsSavedGameMode() || !container)
        return;
    const Boss02PrototypeInfo* prototype = GetBoss02Prototype();
    const Quaternion rotation = GetRotation();
    // The load point is an offset in the boss's own axes, so it is turned before it is added: an
    // unturned boss at (100, 0, 50) with a load point of (0, 4, 2) puts the container at (100, 4,
    // 52). In a saved game this step is skipped.
    container->SetPosition(GetPosition() + rotation.Rotate(prototype->GetContainerPosition()));
    container->SetRotation(rotation * prototype->GetContainerRotation());
}

void Boss02::PostBuild()
{
    ComplexPhysicObj::PostBuild();
    if (IsAlive() || IsSavedGameMode())
        return;
    if (Boss02Arm* arm = Arm())
        arm->FinishDying();
    // Set directly, because NextState would run the throw or call Kill on a boss that is dead
    // already.
    m_numState = StateCount() + 1;
    if (Obj* container = theObjects ? theObjects->GetEntityByObjId(m_containerId) : nullptr)
        container->Remove();
}

// The ray down must not meet the boss itself, or each step would lift it by its own height.
void Boss02::_SetPosition(const CVector& position)
{
    // Remembered so that a boss whose collision was off does not get it switched on by the resume
    // below.
    const bool colliding = (GetState() & PS_COLLISION_ON) != 0;
    if (colliding)
        SuspendCollision(true);
    const CVector ground = GetGroundPosition(position, true, 0, false);
    if (colliding)
        ResumeCollision(true);
    ComplexPhysicObj::_SetPosition(ground);
}

}  // namespace ai
