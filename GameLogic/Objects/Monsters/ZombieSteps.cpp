// Zombie: the state steps, the knock-down into the rag doll and the burning.
#include "Core/Log.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/Monsters/ZombiePrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/WalkingFigure.h"

namespace ai {

namespace {

constexpr float kArrived = 1.0f;
// Factor on the squared vision distance, so sight is lost at 1.1 times that distance (1.1 * 1.1 =
// 1.21). With a vision of 50 a chase starts below 50 and ends beyond 55, which keeps a zombie at
// the border from flipping between idle and chase.
constexpr float kLostSight = 1.21f;
constexpr int kRiseAction = 13;
constexpr int kDeathAction = 8;

}  // namespace

void Zombie::StepRise(float dt)
{
    if (m_time < GetActionLength(kRiseAction))
        SetPosition(GetBodyPosition());
    m_time -= dt;
    if (m_time < 0.0f)
        SetState(ZS_IDLE);
}

void Zombie::StepGetUp(float dt)
{
    StepRise(dt);
}

// The vehicle is tested before the timer, so a zombie that sees the player in the very step its
// idle time runs out chases instead of wandering.
void Zombie::StepIdle(float dt)
{
    m_time -= dt;
    const PhysicObj* vehicle = PlayerVehicle();
    if (vehicle && (vehicle->GetPosition() - GetBodyPosition()).Length() < Settings().visionDistance)
        SetState(ZS_CHASE);
    else if (m_time < 0.0f)
        SetState(ZS_WANDER);
}

void Zombie::StepWander(float dt)
{
    const PhysicObj* vehicle = PlayerVehicle();
    if (vehicle && (vehicle->GetPosition() - GetBodyPosition()).Length() < Settings().visionDistance) {
        SetState(ZS_CHASE);
        return;
    }
    // The direction must be set first, because the step on the next line moves along GetDirection.
    SetDirection(m_targetPosition - GetPosition());
    SetPosition(GetPosition() + GetDirection() * (Settings().walkSpeed * dt));
    if ((m_targetPosition - GetPosition()).Length() < kArrived)
        SetState(ZS_IDLE);
}

void Zombie::StepChase(float dt)
{
    const PhysicObj* vehicle = PlayerVehicle();
    if (!vehicle) {
        SetState(ZS_IDLE);
        return;
    }
    const CVector target = vehicle->GetPosition();
    const float vision = Settings().visionDistance;
    if ((target - GetBodyPosition()).LengthSq() > kLostSight * vision * vision) {
        SetState(ZS_IDLE);
        return;
    }
    // Sight above uses the full distance while contact uses the horizontal one, so a difference in
    // height alone does not hold off the attack.
    if (HorizontalDistance(target, GetBodyPosition()) < m_contactDistance) {
        SetState(ZS_ATTACK);
        return;
    }
    SetDirection(target - GetPosition());
    SetPosition(GetPosition() + GetDirection() * (m_runSpeed * dt));
}

// Only waits out m_time. The way back leads through idle, where StepIdle starts the next chase if
// the vehicle is still in view.
void Zombie::StepAttack(float dt)
{
    m_time -= dt;
    if (m_time < 0.0f)
        SetState(ZS_IDLE);
}

// The takeover is tried again at each step until m_ragDolled is set; from then on the zombie's
// position follows the doll's origin, so the distance test below uses the place where the body
// lies.
void Zombie::StepDown(float dt)
{
    if (!m_ragDolled)
        TakeOverByRagDoll();
    if (const RagDollObj* ragDoll = m_ragDolled ? GetRagDoll() : nullptr)
        SetPosition(ragDoll->GetOrigin());
    m_time -= dt;
    const PhysicObj* vehicle = PlayerVehicle();
    // The zombie stays down while time is left, while there is no player vehicle, or while that
    // vehicle is still within contact distance.
    if (m_time >= 0.0f || !vehicle || (vehicle->GetPosition() - GetBodyPosition()).Length() < m_contactDistance)
        return;
    GetUpFromRagDoll();
    // A life is spent only when the health is gone. With m_lifeCount 2, the first such knock-down
    // leaves 1, refills the health and lets the zombie get up; the second reaches 0 and ends in
    // ZS_DEAD.
    if (m_health <= 0.0f) {
        if (--m_lifeCount <= 0) {
            SetState(ZS_DEAD);
            return;
        }
        m_health = Settings().health;
    }
    SetState(ZS_GETUP);
}

void Zombie::StepDead(float dt)
{
    if (m_time < GetActionLength(kDeathAction))
        SetPosition(GetBodyPosition());
    m_time -= dt;
    if (m_time > 0.0f || !(GetFlags() & OF_ACTIVE))
        return;
    m_burnTime = 0.0f;
    StopBurnEffect();
    RemoveFromUpdateList();
}

// The rag doll is made once and rebuilt at every later knock-down; the zombie stays on the
// container's updating list with its own updating flag clear, so its body is not stepped.
void Zombie::TakeOverByRagDoll()
{
    SimplePhysicBody* body = GetPhysicBody();
    RagDollObj* ragDoll = GetRagDoll();
    if (!ragDoll) {
        ragDoll = dynamic_cast<RagDollObj*>(CreateObjectOfPrototype("RagDoll"));
        if (!ragDoll || !theObjects)
            return;
        m_ragDollId = ragDoll->GetId();
        ragDoll->CreateFromModel(body->GetModelName(), body->GetPosition(), body->GetRotation(), GetMass(), nullptr,
                                 1.0f);
    } else {
        ragDoll->AddToUpdateList();
        ragDoll->RecreateFromModel(body->GetModelName(), body->GetPosition(), body->GetRotation(), GetMass(), nullptr,
                                   1.0f);
    }
    theObjects->AddToPendingList(ragDoll);
    RemoveFromUpdateList();
    theObjects->AddToUpdateList(this);
    // Set only after the doll is in place: the early return above leaves it false, and StepDown
    // then tries again.
    m_ragDolled = true;
    // The blow is spent once. Clearing the flag keeps a later knock-down from repeating an old
    // impulse.
    if (m_initVelocities) {
        ragDoll->ApplyBlowImpulse(m_causePosition, m_causeForce);
        m_initVelocities = false;
    }
}

// Undoes TakeOverByRagDoll: the position is taken from the doll before the doll stops updating,
// and the zombie goes back to its own updating. The doll object is kept for the next knock-down.
void Zombie::GetUpFromRagDoll()
{
    if (m_ragDolled) {
        if (RagDollObj* ragDoll = GetRagDoll()) {
            SetPosition(ragDoll->GetOrigin());
            ragDoll->RemoveFromUpdateList();
        }
        m_ragDolled = false;
    }
    AddToUpdateList();
    PlayHideEffect();
}

// The effect object outlives a fire, so its existence is not enough; the active flag tells whether
// it burns now.
bool Zombie::IsBurning() const
{
    const SgNodeObj* effect = GetBurnEffect();
    return effect && (effect->GetFlags() & OF_ACTIVE);
}

void Zombie::Ignite()
{
    Ignite(Settings().burnTime);
}

void Zombie::Ignite(float time)
{
    // A new fire replaces the time left but never shortens it. With 3 s left, Ignite(2) is ignored
    // and Ignite(5) makes it 5 s, not 8.
    if (time < m_burnTime)
        return;
    SgNodeObj* effect = GetBurnEffect();
    if (!effect) {
        effect = dynamic_cast<SgNodeObj*>(CreateObjectOfPrototype("SgNodeObject"));
        if (!effect) {
            tkx::LogLine(tkx::LOG_INFO, "Error: could not create Burn Effect for Zombi");
            return;
        }
        m_burnEffectId = effect->GetId();
        effect->SetParent(GetId(), false);
    }
    effect->SetModelName(Settings().burnEffectName);
    effect->CreateNode();
    effect->AddToUpdateList();
    CVector point;
    GetPositionOut(point);
    effect->SetPosition(point);
    m_burnTime = time;
}

void Zombie::StopBurnEffect()
{
    if (!IsBurning())
        return;
    SgNodeObj* effect = GetBurnEffect();
    effect->RemoveFromUpdateList();
    effect->RemoveNode();
}

void Zombie::UpdateBurning(float dt)
{
    if (!IsBurning())
        return;
    m_burnTime -= dt;
    if (m_burnTime <= 0.0f) {
        StopBurnEffect();
        // Burning to the end kills whatever health is left, without going through m_lifeCount.
        SetState(ZS_DEAD);
        return;
    }
    CVector point;
    GetPositionOut(point);
    GetBurnEffect()->SetPosition(point);
    DamageInfo damage;
    damage.source = GetLastDamageSource();
    damage.damageType = DT_ENERGY;
    // Scaled by the step, so burnDamage is an amount per second: 20 with a dt of 0.05 gives 1 in
    // this step.
    damage.damage = Settings().burnDamage * dt;
    TakeDamage(damage);
}

}  // namespace ai
