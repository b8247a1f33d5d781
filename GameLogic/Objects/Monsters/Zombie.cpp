// Zombie: its prototype records, construction, the frame update and the entering of each state.
#include "GameLogic/Objects/Monsters/Zombie.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "GameLogic/Objects/Monsters/ZombiePrototypeInfo.h"
#include "GameLogic/Objects/Monsters/ZombieScriptMethods.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/WalkingFigure.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// Runs the zombie as a state machine: Update filters the frame, Step dispatches to the handler of
// m_zombieState, and SetState performs the work of entering a state. Entering usually picks an
// animation, sets m_time and switches the body and its geoms. That one timer is shared by the
// states, so its meaning depends on the current one. The rag doll and the burn effect are separate
// objects held by id and looked up at each use, so either may turn out to be gone.
constexpr float kZombieShortestFrame = 0.0001f;
constexpr float kRunSpeedSpread = 0.4f;
constexpr float kSlowestRun = 0.8f;
// Scales the random draw for the run speed factor. A draw of 0 gives 0.8 and a draw of 32767 gives
// 0.8 + 0.4 = 1.2, so a prototype speed of 7.5 becomes 6 or 9 at these ends.
constexpr float kRandScale = 3.0518509e-5f;
constexpr float kBuriedDepth = 5.0f;
constexpr int kZombieEnemyRelation = 1;

// These are the action numbers of the zombie's model, passed as they are to SetNodeAction and
// SetNextForAnimation, so they must match the model's own numbering.
enum ZombieAction : int {
    ACTION_STAND = 0,
    ACTION_STAND2 = 1,
    ACTION_RUN = 2,
    ACTION_WALK = 3,
    ACTION_ATTACK = 4,
    ACTION_DEATH = 8,
    ACTION_RISE = 13,
};

}  // namespace

tkx::Class Zombie::s_class = {"Zombie", sizeof(Zombie), &CannotCreateDirectly, &SimplePhysicObj::StaticClass, -1,
                              g_zombieScriptMethods};

bool ZombiePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ZombieSettings& s = m_settings;
    ReadFloatAttribute(s.maxStandTime, node, "MaxStandTime");
    ReadFloatAttribute(s.walkRadius, node, "WalkRadius");
    ReadFloatAttribute(s.walkSpeed, node, "WalkSpeed");
    ReadFloatAttribute(s.health, node, "Health");
    ReadIntAttribute(s.lifeCount, node, "LifeCount");
    ReadFloatAttribute(s.runSpeed, node, "RunSpeed");
    ReadFloatAttribute(s.downTime, node, "DownTime");
    ReadFloatAttribute(s.damage, node, "Damage");
    ReadFloatAttribute(s.attackSpeed, node, "AttackSpeed");
    ReadFloatAttribute(s.visionDistance, node, "VisionDistance");
    tkx::cmn::ReadXmlString(s.burnEffectName, node, "BurnEffectName");
    ReadFloatAttribute(s.burnDamage, node, "BurnDamage");
    ReadFloatAttribute(s.burnTime, node, "BurnTime");
    tkx::cmn::ReadXmlString(s.hideEffectName, node, "HideEffectName");
    // Set again after the base has read its keys, so the record ends with the model body type
    // whatever that load left there.
    SetBodyType(BODY_MODEL);
    return true;
}

Obj* ZombiePrototypeInfo::CreateObject() const
{
    return new Zombie(this);
}

// The body stays in the world without gravity: the zombie places itself, and its contacts are
// hidden from the body while it stands.
Zombie::Zombie(const ZombiePrototypeInfo* prototype)
    : SimplePhysicObj(prototype),
      m_walkRadius(prototype->GetSettings().walkRadius),
      m_health(prototype->GetSettings().health),
      m_lifeCount(prototype->GetSettings().lifeCount),
      m_runSpeed(prototype->GetSettings().runSpeed * (kSlowestRun + kRunSpeedSpread * float(tkx::Rand()) * kRandScale))
{
    TakeModelBox(*this, "Zombie");
    SetGravity(false);
    SetNodeAction(ACTION_STAND, true);
    // A random start value gives zombies created together different idle timers.
    m_time = tkx::RandomInRange(0.0f, Settings().maxStandTime);
    SetPosition(GetPosition());
}

const ZombieSettings& Zombie::Settings() const
{
    // The result is returned by reference, so the fallback for an object without a prototype has
    // to be static.
    static const ZombieSettings defaults;
    const auto* prototype = static_cast<const ZombiePrototypeInfo*>(GetPrototypeInfo());
    return prototype ? prototype->GetSettings() : defaults;
}

const PhysicObj* Zombie::PlayerVehicle()
{
    const Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(vehicle) : nullptr;
}

void Zombie::SetDirection(const CVector& direction)
{
    SimplePhysicObj::SetDirection(HorizontalDirection(direction));
}

// Positions set this way are replaced by the point GroundUnder returns. Code that wants the zombie
// off the ground has to call the base version, as SinkUnderBody does.
void Zombie::_SetPosition(const CVector& position)
{
    SimplePhysicObj::_SetPosition(GroundUnder(position));
}

// Gives null for an unset id, a vanished object or an object of another class, so callers must
// test the result. The class check comes before the cast because the id alone does not prove the
// type.
RagDollObj* Zombie::GetRagDoll() const
{
    Obj* obj = m_ragDollId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_ragDollId) : nullptr;
    return obj && obj->IsKindOf(RagDollObj::StaticClass()) ? static_cast<RagDollObj*>(obj) : nullptr;
}

SgNodeObj* Zombie::GetBurnEffect() const
{
    Obj* obj = m_burnEffectId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_burnEffectId) : nullptr;
    return obj && obj->IsKindOf(SgNodeObj::StaticClass()) ? static_cast<SgNodeObj*>(obj) : nullptr;
}

CVector Zombie::GetBodyPosition() const
{
    // The flag is tested as well as the id, since the doll is kept for reuse and its id can stay
    // set while the zombie is on its own feet.
    const RagDollObj* ragDoll = m_ragDolled ? GetRagDoll() : nullptr;
    return ragDoll ? ragDoll->GetOrigin() : GetPosition();
}

void Zombie::GetPositionOut(CVector& out) const
{
    const RagDollObj* ragDoll = m_ragDolled ? GetRagDoll() : nullptr;
    out = ragDoll ? ragDoll->GetOrigin() : GetPosition() + CVector(0.0f, 1.5f, 0.0f);
}

float Zombie::GetActionLength(int action) const
{
    return ActionLength(GetPhysicBody() ? GetPhysicBody()->GetModelData() : nullptr, action);
}

bool Zombie::IsDeadState() const
{
    return m_zombieState == ZS_DEAD && !(GetFlags() & OF_ACTIVE);
}

// Only stores the area and does not move the zombie. EnterRise and the next wander target read it,
// so it has to be set before SetState(ZS_RISE) to affect where the zombie appears.
void Zombie::SetSpawnArea(const CVector& position, float radius)
{
    m_initialPosition = position;
    m_walkRadius = radius;
}

void Zombie::SetCause(const CVector& position, float force, bool initVelocities)
{
    m_causePosition = position;
    m_causeForce = force;
    m_initVelocities = initVelocities;
}

void Zombie::Remove()
{
    SimplePhysicObj::Remove();
    // The doll is looked up whether or not it currently stands in, so one kept for reuse is
    // removed too.
    if (RagDollObj* ragDoll = GetRagDoll())
        ragDoll->Remove();
    if (SgNodeObj* effect = GetBurnEffect())
        effect->Remove();
}

// The source is stored before any state change because GiveKillBonus later compares it with the
// player's vehicle. Health is not clamped: 5 left and a hit of 20 gives -15 and a knock-down.
// Lives are not touched here, and further hits on a zombie already down change its health but do
// not restart its timer, since EnterDown returns early.
void Zombie::TakeDamage(const DamageInfo& damage)
{
    SetLastDamageSource(damage.source);
    m_health -= damage.damage;
    if (m_health <= 0.0f)
        SetState(ZS_DOWN);
}

void Zombie::Update(float dt, int updateKind)
{
    if (dt < kZombieShortestFrame)
        return;
    // The flag gates the base update only. The state step and the burning below go on without it.
    if (GetFlags() & OF_ACTIVE)
        SimplePhysicObj::Update(dt, updateKind);
    const PhysicObj* vehicle = PlayerVehicle();
    IRelationTable* relations = GetObjServices().relations;
    // A relation of 2 or more to the player's vehicle ends the frame here, which also halts the
    // state timer and the fire. With a relation of 1 or less, no vehicle or no relation table the
    // zombie acts.
    if (vehicle && relations && relations->GetRelation(GetBelong(), vehicle->GetBelong()) > kZombieEnemyRelation)
        return;
    Step(dt);
    UpdateBurning(dt);
}

void Zombie::Step(float dt)
{
    switch (m_zombieState) {
    case ZS_RISE: StepRise(dt); break;
    case ZS_GETUP: StepGetUp(dt); break;
    case ZS_IDLE: StepIdle(dt); break;
    case ZS_WANDER: StepWander(dt); break;
    case ZS_CHASE: StepChase(dt); break;
    case ZS_ATTACK: StepAttack(dt); break;
    case ZS_DOWN: StepDown(dt); break;
    case ZS_DEAD: StepDead(dt); break;
    default: break;
    }
}

void Zombie::PlayAction(int action)
{
    SetNodeAction(action, true);
}

// Uses the base setter because the zombie's own would put it back on the ground. A body at height
// 12 ends at 7. Anything that needs the visible position, such as the hide effect, has to run
// before this.
void Zombie::SinkUnderBody()
{
    SimplePhysicObj::_SetPosition(GetBodyPosition() - CVector(0.0f, kBuriedDepth, 0.0f));
}

void Zombie::PlayHideEffect() const
{
    if (!Settings().hideEffectName.IsEmpty())
        CreateOrientedEffect(Settings().hideEffectName, GetBodyPosition(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f), true,
                             1.0f);
}

// Entry conditions differ by state: attack is accepted only from idle, wander or chase, down is
// refused when already down or dead, and dead is refused when dead. A refused request leaves the
// state, timer and animation as they were, so callers cannot assume the change took place.
void Zombie::SetState(int state)
{
    switch (state) {
    case ZS_RISE: EnterRise(); break;
    case ZS_GETUP: EnterGetUp(); break;
    case ZS_IDLE:
        PlayAction(ACTION_STAND);
        m_time = tkx::RandomInRange(0.0f, Settings().maxStandTime);
        m_zombieState = ZS_IDLE;
        break;
    case ZS_WANDER: {
        PlayAction(ACTION_WALK);
        CVector offset;
        offset.SetRandom(m_walkRadius);
        // The offset is taken from the home point, not from the current position, so repeated
        // wandering does not drift away from home.
        m_targetPosition = GroundUnder(m_initialPosition + offset);
        m_zombieState = ZS_WANDER;
        break;
    }
    case ZS_CHASE:
        PlayAction(ACTION_RUN);
        m_zombieState = ZS_CHASE;
        break;
    case ZS_ATTACK:
        if (m_zombieState != ZS_IDLE && m_zombieState != ZS_WANDER && m_zombieState != ZS_CHASE)
            return;
        PlayAction(ACTION_ATTACK);
        // The attack lasts at least as long as its animation: with an attackSpeed of 1, a 0.6 s
        // clip gives 1 s and a 1.5 s clip gives 1.5 s.
        m_time = std::max(GetActionLength(ACTION_ATTACK), Settings().attackSpeed);
        m_zombieState = ZS_ATTACK;
        // The blow falls on entering the state, not at the end of the clip. The state is already
        // ZS_ATTACK, so a repeated attack request raised by the damage call would be refused.
        Strike();
        break;
    case ZS_DOWN: EnterDown(); break;
    case ZS_DEAD: EnterDead(); break;
    default: break;
    }
}

// A full revival: new place and heading, full health and all lives. EnterGetUp plays the same clip
// but restores none of these.
void Zombie::EnterRise()
{
    CVector offset;
    offset.SetRandom(m_walkRadius);
    SetPosition(m_initialPosition + offset);
    CVector direction;
    direction.SetRandom(1.0f);
    SetDirection(direction);
    // Needed because a dead zombie may have been taken off the update list by EnterDead.
    AddToUpdateList();
    PlayAction(ACTION_RISE);
    m_time = GetActionLength(ACTION_RISE);
    GetPhysicBody()->SetAnimationStopped(false);
    PlayHideEffect();
    m_health = Settings().health;
    m_lifeCount = Settings().lifeCount;
    m_zombieState = ZS_RISE;
    SinkUnderBody();
    Activate();
    DisableGeoms();
}

void Zombie::EnterGetUp()
{
    PlayAction(ACTION_RISE);
    m_time = GetActionLength(ACTION_RISE);
    // EnterDown stopped the animation; without this the rise clip would stay frozen.
    GetPhysicBody()->SetAnimationStopped(false);
    m_zombieState = ZS_GETUP;
    SinkUnderBody();
    Activate();
    DisableGeoms();
}

void Zombie::EnterDown()
{
    if (m_zombieState == ZS_DOWN || m_zombieState == ZS_DEAD)
        return;
    PlayAction(ACTION_RISE);
    GetPhysicBody()->SetAnimationStopped(true);
    // Between one and two times downTime: 3 s gives 3 to 6 s on the ground.
    m_time = tkx::RandomInRange(Settings().downTime, 2.0f * Settings().downTime);
    m_zombieState = ZS_DOWN;
    Deactivate();
    EnableGeoms();
}

void Zombie::EnterDead()
{
    // Besides sparing the animation a restart, this keeps GiveKillBonus from running twice for one
    // death.
    if (m_zombieState == ZS_DEAD)
        return;
    if (m_ragDolled)
        GetUpFromRagDoll();
    PlayAction(ACTION_DEATH);
    m_time = GetActionLength(ACTION_DEATH);
    GetPhysicBody()->SetAnimationStopped(false);
    // With a death action of length 0 there is nothing to wait for, so the fire and the updating
    // end at once.
    if (m_time == 0.0f) {
        m_burnTime = 0.0f;
        StopBurnEffect();
        RemoveFromUpdateList();
    }
    m_zombieState = ZS_DEAD;
    SinkUnderBody();
    Deactivate();
    EnableGeoms();
    GiveKillBonus();
}

// Credit goes by the last source stored at the moment of death, not by the total damage dealt. If
// the player's vehicle knocks the zombie down and another source hits it afterwards, no bonus is
// given.
void Zombie::GiveKillBonus() const
{
    const LiveWorldServices& services = GetLiveWorldServices();
    auto* player = dynamic_cast<Player*>(services.localPlayer ? services.localPlayer() : nullptr);
    const Vehicle* vehicle = player ? static_cast<const Player*>(player)->GetVehicle() : nullptr;
    if (vehicle && vehicle->GetId() == GetLastDamageSource())
        player->GiveBonus(GetBonusKind());
}

void Zombie::Strike()
{
    Obj* vehicle = GetLivePlayerVehicle();
    if (!vehicle)
        return;
    DamageInfo damage;
    damage.source = GetId();
    damage.damage = Settings().damage;
    damage.damageType = DT_PIERCING;
    damage.partName = "CABIN";
    CVector direction = HorizontalDirection(GetDirection());
    // Tilts the blow downwards before normalizing: a heading of (1, 0, 0) becomes (1, -1, 0) and
    // then about (0.71, -0.71, 0).
    direction.y = -1.0f;
    damage.direction = direction.Normalized();
    vehicle->TakeDamage(damage);
}

// Adds half the floor diagonals of both boxes, so the reach holds for any heading. A zombie box of
// 0.6 by 0.8 gives 0.5 and a vehicle of 3 by 4 gives 2.5, together 3. A shape that is not a box
// adds nothing, nor does a missing vehicle.
void Zombie::ComputeContactDistance()
{
    const tkx::AnimatedModel* model = GetPhysicBody() ? GetPhysicBody()->GetModelData() : nullptr;
    const tkx::PhysicShape* shape = model ? model->GetPhysicShape(0) : nullptr;
    m_contactDistance = 0.0f;
    if (shape && shape->kind == tkx::PhysicShape::BOX)
        m_contactDistance = std::sqrt(shape->size.x * shape->size.x + shape->size.z * shape->size.z) * 0.5f;
    const Obj* vehicle = GetLivePlayerVehicle();
    if (vehicle && vehicle->IsKindOf(Vehicle::StaticClass())) {
        const CVector& size = static_cast<const Vehicle*>(vehicle)->GetSize();
        m_contactDistance += std::sqrt(size.x * size.x + size.z * size.z) * 0.5f;
    }
}

// A rag doll that vanished since the save is made again at the next knock-down.
void Zombie::Build()
{
    SimplePhysicObj::Build();
    ComputeContactDistance();
    if (m_ragDolled && !GetRagDoll()) {
        m_ragDolled = false;
        m_ragDollId = INVALID_ID;
    }
    // Has to follow the check above, which clears the flag when the doll is gone. The zombie is
    // then entered directly in the object container's update list.
    if (m_ragDolled) {
        RemoveFromUpdateList();
        if (theObjects)
            theObjects->AddToUpdateList(this);
    }
    // The burn effect's id is not among the saved keys, so a restored burn time has to go through
    // Ignite again.
    if (m_burnTime > 0.0f)
        Ignite(m_burnTime);
}

void Zombie::PostBuild()
{
    SimplePhysicObj::PostBuild();
    ComputeContactDistance();
    // Pairs of an action and its follower: standing, running and walking loop, rising and
    // attacking pass into standing, and death has -1, no follower.
    const int chain[][2] = {{ACTION_STAND, ACTION_STAND}, {ACTION_STAND2, ACTION_STAND2}, {ACTION_RUN, ACTION_RUN},
                            {ACTION_WALK, ACTION_WALK},   {ACTION_RISE, ACTION_STAND},    {ACTION_ATTACK, ACTION_STAND},
                            {ACTION_DEATH, -1}};
    for (const auto& [action, next] : chain)
        SetNextForAnimation(action, next);
}

void Zombie::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    SimplePhysicObj::LoadFromXml(file, element);
    m_initialPosition = GetPosition();
}

}  // namespace ai
