// Boss02Arm: the scripted actions on top of the boss arm's cycle, and the container in its grip.
#include "GameLogic/Objects/Monsters/Boss02Arm.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelRecords.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Monsters/Boss02ArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss02PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

// The walk action is started directly, not through SetCustomState: the custom state stays none and
// the arm's own cycle is not held.
Boss02Arm::Boss02Arm(const Boss02ArmPrototypeInfo* prototype) : BossArm(prototype)
{
    SetNodeAction(kBoss02ArmMovingAction, true);
}

const Boss02ArmPrototypeInfo* Boss02Arm::GetBoss02ArmPrototype() const
{
    return static_cast<const Boss02ArmPrototypeInfo*>(GetPrototypeInfo());
}

void Boss02Arm::PlayAction(int action)
{
    if (m_effectsEnabled)
        SetNodeAction(action, false);
    else
        SetAnimAction(action, false);
}

// Nothing in this class sets the flag back to true. From here on PlayAction changes the animation
// alone, so the effects stay on the quiet action.
void Boss02Arm::DisableEffects()
{
    m_effectsEnabled = false;
    SetEffectAction(kBoss02ArmQuietEffectsAction);
}

// None changes the custom state but not the attack state: StartState and StopAttacking set that
// themselves right after. When a container action ends, the arm is left in ARM_CUSTOM, where
// Update goes on turning it to the front but handles no container.
void Boss02Arm::SetCustomState(int state)
{
    m_customState = state;
    if (state != ARM_CUSTOM_NONE)
        SetAttackState(ARM_CUSTOM);
    const Boss02ArmPrototypeInfo* prototype = GetBoss02ArmPrototype();
    switch (state) {
    case ARM_CUSTOM_MOVING:
        tkx::LogLine(tkx::LOG_INFO, "Boss begins moving");
        PlayAction(kBoss02ArmMovingAction);
        break;
    case ARM_CUSTOM_BLOCK:
        tkx::LogLine(tkx::LOG_INFO, "Boss begins moving container for block");
        PlayAction(prototype->GetActionForBlock());
        break;
    case ARM_CUSTOM_DYING:
        tkx::LogLine(tkx::LOG_INFO, "Boss begins dying");
        PlayAction(prototype->GetActionForDie());
        break;
    default:
        break;
    }
}

void Boss02Arm::SetContainerForBlock(ObjId container)
{
    // The id outlives the block: FinishContainerAction empties the grip but leaves this field, and
    // the dying throw takes the same container by it.
    m_containerId = container;
    SetCustomState(ARM_CUSTOM_BLOCK);
}

void Boss02Arm::StartState(const Boss02State& state)
{
    // The loads are in place before the attack state is set, so the attack starts with this
    // state's list.
    SetLoadPrototypes(state.loadPrototypeIds);
    SetCustomState(ARM_CUSTOM_NONE);
    SetAttackState(ARM_ATTACKING);
}

void Boss02Arm::StopAttacking()
{
    SetLoadPrototypes({});
    SetCustomState(ARM_CUSTOM_NONE);
    SetAttackState(ARM_IDLE);
}

void Boss02Arm::FinishDying()
{
    // Effects go off first, so that the dying action started on the next line plays without its
    // own.
    DisableEffects();
    SetCustomState(ARM_CUSTOM_DYING);
    const SgAnimatedModelNode* node = GetNode();
    const tkx::AnimatedModelInstance* instance = node ? node->GetInstance() : nullptr;
    // The end of the animation is its frame count times the time per frame: 120 frames of 33 make
    // 3960. Without a node, an instance or a playing animation the jump is left out.
    if (const tkx::ModelAnimation* animation = instance ? instance->PlayingAnimation() : nullptr)
        SetNodeAnimTime(GetNode(), int(animation->frameCount) * int(animation->frameTime));
    // With no container and no custom state, Update will not run the throw, and no finish event is
    // sent for it.
    m_containerId = INVALID_ID;
    SetCustomState(ARM_CUSTOM_NONE);
}

void Boss02Arm::Update(float dt, int updateKind)
{
    BossArm::Update(dt, updateKind);
    if (GetAttackState() != ARM_CUSTOM)
        return;
    const PhysicObj* owner = GetOwner();
    if (owner)
        TurnTo(owner->GetRotation().Rotate(CVector(0.0f, 0.0f, 1.0f)), dt);
    if (m_customState == ARM_CUSTOM_BLOCK)
        MoveContainerForBlock(dt);
    else if (m_customState == ARM_CUSTOM_DYING)
        ThrowContainerAway(dt);
}

PhysicObj* Boss02Arm::TakeContainer()
{
    // HeldLoad works from the id in the grip, so the id is put there first and taken out again if
    // no container is found. The grip then stays empty and the next frame tries again.
    m_cycle.loadId = m_containerId;
    BossMetalArmLoad* container = m_cycle.HeldLoad();
    if (container)
        container->Deactivate();
    else
        m_cycle.loadId = INVALID_ID;
    return container;
}

void Boss02Arm::FinishContainerAction()
{
    // Must run before the grip is emptied, as it needs the id. If the container was never taken,
    // the remembered id is used instead.
    m_cycle.PostLoadSubscription(GE_UNSUBSCRIBE, m_cycle.loadId != INVALID_ID ? m_cycle.loadId : m_containerId);
    m_cycle.loadId = INVALID_ID;
    SetCustomState(ARM_CUSTOM_NONE);
}

// The release frame ends the action with or without the container in the grip: a container
// destroyed on the way must not hold the boss in its block for ever.
void Boss02Arm::MoveContainerForBlock(float dt)
{
    const Boss02ArmPrototypeInfo* prototype = GetBoss02ArmPrototype();
    const int frame = GetNodeAnimFrame();
    // The frames are compared by order, not equality, as an update may skip some. With a pick-up
    // at 40 and a release at 90, the container is taken at the first frame seen past 40, carried
    // in that same update, and let go at the first past 90.
    if (m_cycle.loadId == INVALID_ID && frame > prototype->GetFrameToPickUpContainerForBlock())
        if (TakeContainer())
            m_cycle.HeldLoad()->SetCollisionMode(LCM_SOLID);
    if (m_cycle.loadId != INVALID_ID)
        CarryLoad(dt);
    if (frame <= prototype->GetFrameToReleaseContainerForBlock())
        return;
    FinishContainerAction();
    // Sent last, so the grip is empty and the custom state over before the owner is told to move
    // on.
    SendEvent(GE_BOSS_ARM_ACTION_FINISHED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

void Boss02Arm::ThrowContainerAway(float dt)
{
    const Boss02ArmPrototypeInfo* prototype = GetBoss02ArmPrototype();
    const int frame = GetNodeAnimFrame();
    if (m_cycle.loadId == INVALID_ID && frame > prototype->GetFrameToPickUpContainerForDie())
        TakeContainer();
    if (m_cycle.loadId != INVALID_ID)
        CarryLoad(dt);
    if (frame <= prototype->GetFrameToReleaseContainerForDie())
        return;
    // This has to come before FinishContainerAction, which empties the grip. Unlike the block, the
    // throw activates the container again and gives it the velocity of the carried load, so that
    // it flies on with the swing.
    if (BossMetalArmLoad* container = m_cycle.HeldLoad()) {
        container->Activate();
        container->SetCollisionMode(LCM_SOLID);
        container->SetLinearVelocity(m_cycle.curLoadVelocity);
        container->ResetHighlight();
    }
    FinishContainerAction();
    DisableEffects();
    SendEvent(GE_BOSS_ARM_ACTION_FINISHED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

}  // namespace ai
