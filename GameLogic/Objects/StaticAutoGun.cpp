/*
 * Runs a standing turret: it looks for targets, aims, fires, takes damage and dies. Update counts
 * down a timer that starts each search; the search leaves only a target id, which AimAndFire looks
 * up again on each update. Damage travels as an "hp" modifier from TakeDamage to ApplyModifier,
 * which writes the health; one hook on the health reports the attack before the change and another
 * calls Die after it. Fired bullets are kept as children of the gun. The wreck stays in the world,
 * so code that runs after death must cope with a missing cannon.
 */
#include "GameLogic/Objects/StaticAutoGun.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/StaticAutoGunPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"

#include <ode/ode.h>

#include <cstring>

namespace ai {

tkx::Class StaticAutoGun::s_class = {"StaticAutoGun", sizeof(StaticAutoGun), &CannotCreateDirectly,
                                     &ComplexPhysicObj::StaticClass};

namespace {

// The next search after 1.0 to 1.5 s.
constexpr float kLeastCheckInterval = 1.0f;
constexpr float kCheckIntervalSpread = 0.5f;
// Hits below this are ignored.
constexpr float kLeastDamage = 0.01f;
// A source of this tolerance or more is an ally.
constexpr float kAllyTolerance = 3.0f;
constexpr uint32_t kAimLineColour = 0xFFFF0000u;
// The application's cinematic game mode.
constexpr int kCinematicGameMode = 1;
constexpr const char* kExplosionEffect = "ET_PS_AUTOGUN_EXP";

// Targets and attackers are kept as ids and looked up at each use, so no pointer to an object is
// held from one update to the next.
Obj* ObjectWithId(ObjId id)
{
    return id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

const Vehicle* PlayerVehicleOf(const Obj* obj)
{
    const auto* vehicle = obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<const Vehicle*>(obj) : nullptr;
    return vehicle && vehicle->IsPlayerVehicle() ? vehicle : nullptr;
}

// The classes the look sphere collects: vehicles, and zombies once their class exists.
ClassFilter TargetClasses()
{
    ClassFilter classes{Vehicle::StaticClass()};
    if (tkx::Class* zombie = tkx::g_Kernel->FindClass("Zombie"))
        classes.insert(zombie);
    return classes;
}

// An object that does not implement IZombie fails the cast and counts as not up.
bool IsZombieUp(const Obj& obj)
{
    const auto* zombie = dynamic_cast<const IZombie*>(&obj);
    return zombie && zombie->GetState() != ZS_DOWN && zombie->GetState() != ZS_DEAD;
}

}  // namespace

// The prototype must not be null, as it is read at once. The health starts full, between 0 and the
// prototype's maximum, and the hooks are installed after that first value is in place.
StaticAutoGun::StaticAutoGun(const StaticAutoGunPrototypeInfo* prototype)
    : ComplexPhysicObj(prototype),
      m_health(prototype->GetMaxHealth(), 0.0f, prototype->GetMaxHealth()),
      m_destroyedModel(prototype->GetDestroyedModel())
{
    m_health.BeforeModify(BoundedValue::VALUE).Install(this, &StaticAutoGun::OnHealthModify);
    m_health.OnSet(BoundedValue::VALUE).Install(this, &StaticAutoGun::OnHealthChanged);
}

const StaticAutoGunPrototypeInfo* StaticAutoGun::GetAutoGunPrototype() const
{
    return static_cast<const StaticAutoGunPrototypeInfo*>(GetPrototypeInfo());
}

// Gives null when the slot is empty, as after Die, or when the part in it is not a Gun; callers
// have to check.
Gun* StaticAutoGun::GetCannon() const
{
    return dynamic_cast<Gun*>(GetPartByName(STATIC_AUTO_GUN_CANNON));
}

CStr StaticAutoGun::ExplosionEffectName(int draw)
{
    // Integer division cuts the draws 0 to 32767 into three nearly equal bands: up to 10922 gives
    // 0, up to 21845 gives 1, the rest 2.
    const int band = draw * 3 / 32768;
    return band == 1 || band == 2 ? FormatStr("%s%d", kExplosionEffect, band) : CStr(kExplosionEffect);
}

void StaticAutoGun::Update(float dt, int updateKind)
{
    // PhysicObj's update is called by name, so one defined in ComplexPhysicObj would not run. It
    // also runs for the wreck, which then skips everything below.
    PhysicObj::Update(dt, updateKind);
    if (!IsAlive())
        return;
    m_checkTimer.Advance(dt);
    // The timer runs down at 1 per second from 0.1. The exact comparison relies on it stopping at
    // its minimum: with steps of 0.04 s, the third update searches.
    if (m_checkTimer.GetValue() == m_checkTimer.GetMin())
        SearchTarget();
    AimAndFire(dt);
}

void StaticAutoGun::SearchTarget()
{
    // Refilled before anything can return, so a search that finds nothing also waits its full
    // interval. A draw halfway through the range gives 1.25 s.
    m_checkTimer.Value().Set(kLeastCheckInterval + kCheckIntervalSpread * float(tkx::Rand()) / float(tkx::kRandMax));
    // The old target is forgotten first and has to be found again, so one that left the sphere is
    // dropped here.
    m_targetId = INVALID_ID;
    IntersectionSphere* sphere = GetLookSphere();
    if (!sphere)
        return;
    IntersectionResult found;
    IntersectionManager::CollectObjectsInSphere(found, sphere, TargetClasses(), false, false);
    // The first accepted shape in the order of collection wins; distance is not compared.
    for (const ref_ptr<IntersectionShape>& shape : found) {
        const Obj* obj = shape->GetOwnerObj();
        if (obj && IsTargetAccepted(*obj)) {
            m_targetId = obj->GetId();
            m_reportAim = true;
            return;
        }
    }
}

bool StaticAutoGun::IsTargetAccepted(const Obj& obj) const
{
    // A vehicle has to be alive, anything else has to be a zombie on its feet. The relation is
    // then asked from the candidate's side towards the gun's.
    const bool candidate = obj.IsKindOf(Vehicle::StaticClass()) ? obj.IsAlive() : IsZombieUp(obj);
    return candidate && GetRelationBetween(obj.GetBelong(), GetBelong()) <= 1;
}

void StaticAutoGun::AimAndFire(float dt)
{
    // Stays false unless a target can be hit in this update, so a cannon that was firing is told
    // to stop as soon as its target is lost or out of reach.
    bool fire = false;
    Gun* cannon = GetCannon();
    const Obj* target = ObjectWithId(m_targetId);
    if (target && target->IsKindOf(PhysicObj::StaticClass())) {
        const auto* vehicle = target->IsKindOf(Vehicle::StaticClass()) ? static_cast<const Vehicle*>(target) : nullptr;
        const float delay = g_GlobalProperties.GetCurrentDifficultyLevel()->m_enemyShootingDelay;
        // Only vehicles have an aim point that takes the delay into account; other targets are
        // aimed at where they are.
        const CVector aim = vehicle ? vehicle->GetAimPoint(delay) : static_cast<const PhysicObj*>(target)->GetPosition();
        if (m_reportAim)
            ReportAim(*static_cast<const PhysicObj*>(target), aim);
        // The cannon turns only towards a point it can hit; otherwise it is left as it is and does
        // not fire.
        if (cannon && cannon->CanHitPoint(aim, Gun::ObjIds{m_targetId})) {
            cannon->AimAt(aim, dt);
            fire = true;
        }
    }
    if (cannon)
        cannon->SetFiring(fire);
}

void StaticAutoGun::ReportAim(const PhysicObj& target, const CVector& aim)
{
    // SearchTarget sets the flag with each target it finds, so there is one line per successful
    // search and not one per update.
    m_reportAim = false;
    const CVector at = target.GetPosition();
    tkx::LogLine(tkx::LOG_DEBUG, FormatStr("Static auto gun %d aims at %d: (%.1f %.1f %.1f), the target at (%.1f %.1f %.1f)",
                                           int(GetId()), int(target.GetId()), double(aim.x), double(aim.y),
                                           double(aim.z), double(at.x), double(at.y), double(at.z)));
}

void StaticAutoGun::TakeDamage(const DamageInfo& damage)
{
    // Written as a negated comparison so that damage that is not a number is ignored as well.
    if (IsFakeObject() || !(damage.damage >= kLeastDamage))
        return;
    // If the source no longer exists or there is no relation table, the hit counts as one from a
    // stranger and goes through.
    if (!damage.hurtsFriends)
        if (const Obj* source = ObjectWithId(damage.source))
            if (IRelationTable* relations = GetObjServices().relations;
                relations && relations->GetTolerance(source->GetBelong(), GetBelong()) >= kAllyTolerance)
                return;
    Modifier modifier;
    modifier.Init("hp", MO_SUB, tkx::AIParam(damage.damage));
    // Area damage carries no sender, so OnHealthModify reports no attack and the player's standing
    // is not touched.
    modifier.SetSenderId(damage.hurtsFriends ? INVALID_ID : damage.source);
    PushModifier(modifier);
    // The real source is kept even for area damage, because PayKillBonus finds the killer through
    // it.
    SetLastDamageSource(damage.source);
}

bool StaticAutoGun::ApplyModifier(const Modifier& modifier)
{
    if (ComplexPhysicObj::ApplyModifier(modifier))
        return true;
    // Only the first two letters are compared, so any property whose name starts with them changes
    // the health, once the base class has declined it.
    if (std::strncmp(modifier.GetPropertyName().c_str(), "hp", 2) != 0)
        return false;
    const StaticAutoGunPrototypeInfo* prototype = GetAutoGunPrototype();
    m_health.Value().ApplyModifier(modifier, prototype ? prototype->GetMaxHealth() : m_health.GetMax());
    return true;
}

// Runs before the new value is stored and only reads it: each path returns false and leaves
// newValue as it was.
bool StaticAutoGun::OnHealthModify(const Modifier* modifier, float* newValue)
{
    const ObjId senderId = modifier ? modifier->GetSenderId() : INVALID_ID;
    if (senderId == INVALID_ID || m_storingHealth)
        return false;
    tkx::AIParam attacker;
    attacker.SetId(senderId);
    // Sent ahead of the game mode check, so listeners learn of the attack in the cinematic mode
    // too, where the player's standing is spared.
    SendEvent(GE_UNDER_ATTACK, 0.0f, attacker, tkx::AIParam());
    if (tkx::APP0 && tkx::APP0->GetGameMode() == kCinematicGameMode)
        return false;
    const Vehicle* player = PlayerVehicleOf(ObjectWithId(senderId));
    const float current = m_health.GetValue();
    if (player && player->GetBelong() != GetBelong() && *newValue < current)
        if (IRelationTable* relations = GetObjServices().relations) {
            const StaticAutoGunPrototypeInfo* prototype = GetAutoGunPrototype();
            const float maxHealth = prototype ? prototype->GetMaxHealth() : m_health.GetMax();
            // The loss is passed on as a share of the maximum: from 80 to 60 with a maximum of 200
            // is 0.1. The check keeps a maximum of 0 out of the division.
            if (maxHealth > 0.0f)
                relations->OnPlayerHitsNeutral(this, (current - *newValue) / maxHealth);
        }
    return false;
}

void StaticAutoGun::OnHealthChanged(float)
{
    // IsAlive keeps a gun that is already dead from dying again when its health is set to the
    // minimum once more.
    if (!m_storingHealth && IsAlive() && m_health.GetValue() == m_health.GetMin())
        Die();
}

void StaticAutoGun::Die()
{
    PayKillBonus();
    if (Gun* cannon = GetCannon()) {
        // The slot is emptied before the cannon is removed, so GetCannon no longer finds a gun
        // that is going away.
        SetPart(STATIC_AUTO_GUN_CANNON, nullptr, false);
        cannon->Remove();
    }
    if (VehiclePart* base = GetPartByName(STATIC_AUTO_GUN_DOT); base && !m_destroyedModel.IsEmpty())
        base->SetModel(m_destroyedModel);
    CreateOrientedEffect(ExplosionEffectName(tkx::Rand()), GetPosition(), GetRotation(), true, 1.0f);
    tkx::LogLine(tkx::LOG_INFO, CStr("Static auto gun destroyed: ") + Describe());
    // Comes last: up to here the gun still counts as alive while the bonus, the parts and the
    // effect are dealt with.
    Kill();
}

void StaticAutoGun::PayKillBonus() const
{
    // The bonus depends on the last damage source being a player's vehicle that still exists; a
    // kill by anyone else pays nothing.
    if (!PlayerVehicleOf(ObjectWithId(GetLastDamageSource())))
        return;
    const LiveWorldServices& services = GetLiveWorldServices();
    Obj* first = services.localPlayer ? services.localPlayer() : nullptr;
    const StaticAutoGunPrototypeInfo* prototype = GetAutoGunPrototype();
    if (auto* player = dynamic_cast<Player*>(first); player && prototype)
        player->GiveBonus(prototype->GetEnemyType());
}

bool StaticAutoGun::CanAddChild(const tkx::Class* cl) const
{
    return ComplexPhysicObj::CanAddChild(cl) || cl->IsKindOfName("Bullet");
}

bool StaticAutoGun::AddChild(Obj* child)
{
    const bool added = ComplexPhysicObj::AddChild(child);
    // Done whether or not the base class took the child, so each bullet passed in names this gun
    // as its parent.
    if (child && child->IsKindOf("Bullet"))
        child->SetParent(GetId(), false);
    return added;
}

bool StaticAutoGun::RemoveChild(Obj* child)
{
    ComplexPhysicObj::RemoveChild(child);
    // True is returned only for a bullet that still has this gun as its parent. The check against
    // m_childLeaving ends the nested call that SetParent causes below.
    if (!child || child == m_childLeaving || child->GetParentId() != GetId() || !child->IsKindOf("Bullet"))
        return false;
    // Losing its parent asks this gun again.
    m_childLeaving = child;
    child->SetParent(INVALID_ID, false);
    m_childLeaving = nullptr;
    return true;
}

void StaticAutoGun::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    ComplexPhysicObj::DrawDebugGeoms(draw);
    const Gun* cannon = GetCannon();
    const Obj* target = ObjectWithId(m_targetId);
    if (!cannon || !target || !target->IsKindOf(PhysicObj::StaticClass()))
        return;
    const CMatrix fire = cannon->GetFireMatrix(0);
    // The fourth row of the fire matrix holds its translation, which is the point the shots start
    // from.
    AddDebugLine(CVector(fire.m41, fire.m42, fire.m43), static_cast<const PhysicObj*>(target)->GetPosition(), kAimLineColour);
}

void StaticAutoGun::Build()
{
    ComplexPhysicObj::Build();
    // A living gun keeps the model of its prototype; only one restored as dead goes on to the
    // wreck's model.
    if (IsAlive() || m_destroyedModel.IsEmpty())
        return;
    if (VehiclePart* base = GetPartByName(STATIC_AUTO_GUN_DOT))
        base->SetModelName(m_destroyedModel);
}

void StaticAutoGun::_SetPosition(const CVector& position)
{
    // The ray down must not meet the gun itself, or each move would lift it by its own height.
    const bool colliding = (GetState() & PS_COLLISION_ON) != 0;
    if (colliding)
        SuspendCollision(true);
    const CVector ground = GetGroundPosition(position, true, 0, false);
    // Collision is resumed only if it was suspended here, so a gun that had it off keeps it off.
    if (colliding)
        ResumeCollision(true);
    ComplexPhysicObj::_SetPosition(ground);
}

void StaticAutoGun::ReattachParts(bool keepGunAim)
{
    ComplexPhysicObj::ReattachParts(keepGunAim);
    // The base class may have put the parts in place again, so the base is taken off the updating
    // list after each attachment.
    if (VehiclePart* base = GetPartByName(STATIC_AUTO_GUN_DOT); base && base->GetId() != INVALID_ID && theObjects)
        theObjects->RemoveFromUpdateList(base);
    const dBodyID body = GetBody();
    if (!body)
        return;
    for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom)) {
        // ODE tests a pair when the category of one meets the collide bits of the other. Two geoms
        // with category 1 and every bit but 1 never match, while a geom of category 2 still
        // matches them.
        dGeomSetCategoryBits(geom, 1);
        dGeomSetCollideBits(geom, ~1ul);
    }
    // It ignores the ground it stands on, so nothing may move it; it stays awake, so that its
    // space, which its bullets start in, takes part in the collisions.
    dBodySetKinematic(body);
    SetAutoDisable(false, 0.0f, 0.0f, 0);
}

}  // namespace ai
