// BossMetalArm: the wake-up, its update of the cycle, the load's outline and the death.
#include "GameLogic/Objects/Monsters/BossMetalArm.h"

#include "Core/Log.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelRecords.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/Monsters/BossMetalArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/LevelTurn.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Placement.h"

namespace ai {

namespace {

constexpr float kNoticeDistance = 100.0f;
constexpr float kSunkDepth = 3.5f;
// Frames before the end of the current animation at which a noticing arm starts charging.
constexpr int kFramesBeforeChargeEnd = 10;
constexpr int kDeathAction = 8;   // DEATH1

// The model instance is looked up through body, node and instance, and a missing link at either of
// the first two gives null. Callers therefore need only one null test.
const tkx::AnimatedModelInstance* ArmNodeInstance(const SimplePhysicBody* body)
{
    const SgAnimatedModelNode* node = body ? body->GetNode() : nullptr;
    return node ? node->GetInstance() : nullptr;
}

}  // namespace

// The cycle takes the arm twice, once as the game object and once as its LoadThrowCycle::Arm
// interface, through which it calls back ThrowingBody, TurnArm and OnLoadTaken.
BossMetalArm::BossMetalArm(const BossMetalArmPrototypeInfo* prototype)
    : SimplePhysicObj(prototype),
      m_cycle(*this, *this, prototype->GetThrowRecord(), LoadThrowCycle::EmptyLoadList::ReportedByPrototype),
      m_turningSpeed(prototype->GetTurningSpeed())
{
    Deactivate();
}

const BossMetalArmPrototypeInfo* BossMetalArm::GetArmPrototype() const
{
    return static_cast<const BossMetalArmPrototypeInfo*>(GetPrototypeInfo());
}

// The interface method is const but hands out a body that can be changed, hence the cast.
PhysicBody* BossMetalArm::ThrowingBody() const
{
    return const_cast<BossMetalArm*>(this)->GetPhysicBody();
}

bool BossMetalArm::HasAnimation() const
{
    const tkx::AnimatedModelInstance* instance = ArmNodeInstance(GetPhysicBody());
    return instance && instance->m_Model && !instance->m_NoAnimation;
}

// Without a live player vehicle that is a physical object, or with a relation above 1 between the
// two sides, the update ends early. The state is then left as it is and goes on from there once
// the conditions hold again.
void BossMetalArm::Update(float dt, int updateKind)
{
    SimplePhysicObj::Update(dt, updateKind);
    if (!IsAlive())
        return;
    const Obj* vehicle = GetLivePlayerVehicle();
    if (!vehicle || !vehicle->IsKindOf(PhysicObj::StaticClass()) ||
        GetRelationBetween(GetBelong(), vehicle->GetBelong()) > 1)
        return;
    const CVector target = static_cast<const PhysicObj*>(vehicle)->GetPosition();
    const CVector toVehicle = target - GetPosition();
    if (m_cycle.attackState == MA_IDLE) {
        if (toVehicle.Length() < kNoticeDistance)
            SetAttackState(MA_NOTICED);
    } else if (m_cycle.attackState == MA_NOTICED) {
        // While noticing, the arm turns back to its rest direction, not to the vehicle.
        TurnTowards(m_restDirection, dt);
        const tkx::AnimatedModelInstance* instance = ArmNodeInstance(GetPhysicBody());
        const tkx::ModelAnimation* animation = instance ? instance->PlayingAnimation() : nullptr;
        const int frames = animation ? animation->frameCount : 0;
        const int frame = GetPhysicBody() ? GetPhysicBody()->GetNodeAnimFrame() : 0;
        // With 60 frames the limit is 50, so charging starts at frame 51. With no playing
        // animation the limit is -10, which frame 0 already passes, so the arm cannot hang in this
        // state.
        if (frame > frames - kFramesBeforeChargeEnd)
            SetAttackState(MA_CHARGING);
    } else {
        // Charging and attacking both belong to the shared cycle, which changes between them
        // itself.
        m_cycle.Step(target, toVehicle, m_restDirection, GetArmPrototype()->GetLoadPrototypeIds(), dt);
    }
}

// Covers a load taken while the arm is already highlighted; ShowContour reaches only a load held
// at the time of its call.
void BossMetalArm::OnLoadTaken(BossMetalArmLoad& load)
{
    if (IsHighlighted())
        load.SetHighlight(GetHighlightColor(), GetHighlightWidth());
}

// The cycle's state is set first, so the nested call for an arm without an animation replaces
// MA_NOTICED with MA_CHARGING. That call returns at the test below, so the nesting goes one level
// deep.
void BossMetalArm::SetAttackState(int state)
{
    m_cycle.SetState(state);
    if (state != MA_NOTICED)
        return;
    tkx::LogLine(tkx::LOG_INFO, "Boss noticed player");
    if (!HasAnimation()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: BossMetalArm has no animation");
        SetAttackState(MA_CHARGING);
    }
}

// The step is in radians: a turning speed of 0.5 and a dt of 0.04 allow at most 0.02 in one
// update. When no turn is needed the facing stays untouched.
void BossMetalArm::TurnTowards(const CVector& direction, float dt)
{
    CVector turned;
    if (TurnLevelToward(GetDirection(), direction, m_turningSpeed * dt, turned))
        SetDirection(turned);
}

bool BossMetalArm::ProcessEvent(const GameEvent& event)
{
    const bool handled = SimplePhysicObj::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_DIE)
        return handled;
    OnLoadDestroyed(event);
    return true;
}

void BossMetalArm::OnLoadDestroyed(const GameEvent& event)
{
    m_cycle.OnLoadDied(event);
    // Tested after the cycle has dealt with the death, so that the load just lost is included:
    // with a limit of 3, the arm dies when the counter reads 3.
    if (m_cycle.numExplodedLoads == GetArmPrototype()->GetNumExplodedLoadsToDie())
        Die();
}
// A second call, say from a script after the last load has died, finds OF_REMOVED set and does
// nothing, so there is one effect and one broken model.
void BossMetalArm::Die()
{
    if (GetFlags() & OF_REMOVED)
        return;
    PlayEffect(GetArmPrototype()->GetExplosionEffect(), GetPosition());
    // The node is kept from the removal, which would hide it with the arm's geoms; the broken
    // model then takes it over in the arm's place.
    SimplePhysicBody* body = GetPhysicBody();
    SgNode* node = body ? body->GetNode() : nullptr;
    if (body) {
        body->SetEffectAction(kDeathAction);
        body->GiveUpNode();
    }
    Remove();
    // If no broken model could be made, the node goes back to the body that gave it up, so it is
    // not left without an owner.
    if (!CreateBrokenModel(this, GetArmPrototype()->GetModelFile(), node) && body && node)
        body->SetNode(node);
}

void BossMetalArm::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    SimplePhysicObj::LoadFromXml(file, element);
    const CVector facing = GetDirection();
    // Dropping the height keeps later turns about the vertical: a facing of (0.6, 0.5, 0.8) gives
    // a rest direction of (0.6, 0, 0.8).
    m_restDirection = CVector(facing.x, 0.0f, facing.z);
    SetDirection(m_restDirection);
}

void BossMetalArm::_SetPosition(const CVector& position)
{
    // The depth is taken from the ground height: ground at 12.0 puts the arm at 8.5.
    SimplePhysicObj::_SetPosition(GetGroundPosition(position, false, 0, false) - CVector(0.0f, kSunkDepth, 0.0f));
}

void BossMetalArm::ShowContour(uint32_t color, float width)
{
    if (BossMetalArmLoad* load = m_cycle.HeldLoad())
        load->SetHighlight(color, width);
}

void BossMetalArm::HideContour()
{
    if (BossMetalArmLoad* load = m_cycle.HeldLoad())
        load->ResetHighlight();
}

}  // namespace ai
