// Gun: the trigger, the shots, the charge and its recharge, the fire animation and the
// statistics of the shots of the player's vehicle.
#include "GameLogic/Objects/Guns/Gun.h"

#include "Core/Log.h"
#include "Core/rtClass.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Statistic/FavoriteStringStatistic.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

#include <cmath>

namespace ai {

namespace {

constexpr float kSecondsPerMinute = 60.0f;
// Steps shorter than this move neither the timers nor the animation.
constexpr float kShortestStep = 0.001f;
// In seconds. As the time since the last shot it exceeds any firing interval shorter than that, so
// the gun counts as ready.
constexpr float kLongAgo = 1000.0f;

}  // namespace

// The rate counts shots per minute: 120 gives an interval of 0.5 seconds.
float Gun::GetFiringInterval() const
{
    return kSecondsPerMinute / m_firingRate;
}

// A trigger that cannot fire is stored as released. The result tells whether a shot left during
// this very call, so it can be false while m_isFiring is true, for example when the firing
// interval has not yet passed.
bool Gun::SetFiring(bool on)
{
    if (on && !CanFire())
        on = false;
    m_isFiring = on;
    return on && Shoot();
}

// Covers the charge, the stops and the durability, but not the firing interval, which Shoot tests.
// The gun can therefore hold its trigger between two shots.
bool Gun::CanFire() const
{
    if (m_chargeState != CS_CHARGED || m_shellsInCurrentCharge == 0)
        return false;
    const GunPrototypeInfo* prototype = GetGunPrototype();
    // Only a prototype can lift the stop check; without one the check applies.
    if (!(prototype && prototype->IgnoresStopAnglesWhenFiring()) && !IsWithinStopAngles())
        return false;
    return IsOperational();
}

bool Gun::IsOperational() const
{
    // A compound part's durability is the sum of its sub-parts'.
    float durability = GetDurability().GetValue();
    // Inside a compound part the gun stays usable while any sub-part still has enough durability,
    // even if its own is gone.
    if (const auto* compound = dynamic_cast<const ICompoundPart*>(GetCompoundParent())) {
        durability = 0.0f;
        for (const auto& [name, sub] : compound->GetSubParts())
            durability += sub.part->GetDurability().GetValue();
    }
    // Rounding first means that a remainder of 0.4 counts as destroyed while 0.5 still works.
    return std::round(durability) > 0.0f;
}

bool Gun::Shoot()
{
    // The server's copy of a client's launcher fires what the client asked for, not its trigger.
    if (!m_firedRequest && ShootsOnRequests())
        return false;
    if (GetFiringInterval() > m_timeSinceLastShot)
        return false;
    const unsigned perShot = GetShellsPerShot();
    if (m_shellsInCurrentCharge < perShot)
        return false;
    m_shellsInCurrentCharge -= perShot;
    // The recharge starts as soon as the rest cannot feed another shot, not only at 0. With two
    // shells per shot and three loaded, one is left and the recharge begins.
    if (m_shellsInCurrentCharge < perShot)
        StartRecharge();
    // Runs before the barrel number moves on, because GetFirePoint and GetFireDirection read
    // m_currentBarrel.
    Fire();
    m_timeSinceLastShot = 0.0f;
    // Both flags serve UpdateFiringAnimation: m_justShot starts the fire action, and m_wasShot
    // remembers that the idle action is still owed once the trigger is released.
    m_wasShot = true;
    m_justShot = true;
    if (++m_currentBarrel >= GetNumBarrels())
        m_currentBarrel = 0;
    ApplyRecoil();
    return true;
}

// The vehicle of the game's first player sounds the recharge.
void Gun::StartRecharge()
{
    // A gun without charging is full again at once, and its pool is not touched.
    if (!IsWithCharging()) {
        m_shellsInCurrentCharge = m_chargeSize;
        return;
    }
    // With an empty pool there is nothing to wait for, so the gun does not enter the recharging
    // state. An empty charge then keeps CanFire false.
    if (IsWithShellsPoolLimit() && m_shellsInPool == 0) {
        m_chargeState = CS_CHARGED;
        return;
    }
    m_chargeState = CS_RECHARGING;
    m_currentRechargingTime = 0.0f;
    Vehicle* vehicle = GetCarryingVehicle();
    const LiveWorldServices& services = GetLiveWorldServices();
    if (vehicle && vehicle->IsPlayerVehicle() && services.localPlayer && vehicle->GetParent() == services.localPlayer())
        vehicle->PlayRechargeSound();
}

// Returns null if there is no object container or shell prototype, if the creation fails, or if
// the object is of another kind.
Obj* Gun::CreateShellObject(const tkx::Class* kind) const
{
    if (!theObjects || m_shellPrototypeId < 0)
        return nullptr;
    Obj* object = theObjects->GetEntityByObjId(theObjects->CreateNewObject(m_shellPrototypeId, "", INVALID_ID, -1));
    if (!object || object->IsKindOf(kind))
        return object;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + object->Describe() + " is no " + kind->m_name + " for " + Describe());
    // An object of the wrong kind is removed, or it would stay in the world with nobody using it.
    object->Remove();
    return nullptr;
}

// The cast is unchecked, so the kind passed in must be Shell or a class derived from it;
// CreateShellObject has tested the object against that kind.
Shell* Gun::CreateShell(const tkx::Class* kind) const
{
    auto* shell = static_cast<Shell*>(CreateShellObject(kind));
    if (!shell)
        return nullptr;
    shell->SetGunId(GetId());
    return shell;
}

// Tops up a partly used charge too. A running recharge is left alone, since starting it again
// would reset its timer.
void Gun::RechargeIfNeeded()
{
    if (GetShellsToLoad() != 0 && m_chargeState != CS_RECHARGING)
        StartRecharge();
}

uint32_t Gun::GetShellsToLoad() const
{
    // A charge size lowered below the shells loaded leaves nothing to load.
    const uint32_t missing = m_chargeSize > m_shellsInCurrentCharge ? m_chargeSize - m_shellsInCurrentCharge : 0;
    // The pool limits what can be loaded: a charge size of 20 with 5 loaded lacks 15, but a pool
    // of 10 gives only 10.
    return IsWithShellsPoolLimit() && m_shellsInPool < missing ? m_shellsInPool : missing;
}

float Gun::GetRechargeDuration() const
{
    return m_rechargingTime + m_rechargingTimePerShell * float(GetShellsToLoad());
}

// The charge is filled to the smaller of the gun's own size and the prototype's. The charge state
// and its timer stay as they are, so a running recharge goes on.
void Gun::Refill()
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    const uint32_t prototypeCharge = prototype ? prototype->GetChargeSize() : m_chargeSize;
    m_shellsInCurrentCharge = m_chargeSize < prototypeCharge ? m_chargeSize : prototypeCharge;
    m_shellsInPool = GetShellsPoolSize();
}

void Gun::Update(float dt, int updateKind)
{
    VehiclePart::Update(dt, updateKind);
    if (dt < kShortestStep)
        return;
    m_timeSinceLastShot += dt;
    UpdateFiringAnimation();
    if (m_chargeState == CS_RECHARGING) {
        m_currentRechargingTime += dt;
        // Computed now: shells that reach the pool during a recharge lengthen it.
        if (m_currentRechargingTime > GetRechargeDuration())
            FinishRecharge();
    }
    // Comes last, so that a recharge ending in this step has already loaded the shells for a
    // requested shot.
    ShootRequestedShell();
}

void Gun::FinishRecharge()
{
    if (!IsWithShellsPoolLimit()) {
        m_shellsInCurrentCharge = m_chargeSize;
    } else if (m_shellsInPool != 0) {
        // Taken once before either count changes, because it depends on both. What leaves the pool
        // enters the charge, so their sum stays the same.
        const uint32_t loaded = GetShellsToLoad();
        m_shellsInPool -= loaded;
        m_shellsInCurrentCharge += loaded;
    }
    m_chargeState = CS_CHARGED;
    // The firing interval counts as passed, so the first shot after a recharge need not wait.
    m_timeSinceLastShot = GetFiringInterval();
}

void Gun::UpdateFiringAnimation()
{
    if (!GetNode())
        return;
    const int current = GetNodeAction();
    if (ControlsFiringAnimation()) {
        const int wanted = IsFiringAnimationOn() ? kFireAction : kIdleAction;
        // Setting the action only on a change keeps a running animation from starting over at each
        // update.
        if (current != wanted)
            SetNodeAction(wanted, true);
        return;
    }
    if (m_isFiring && m_justShot) {
        m_justShot = false;
        // Slow guns restart the fire animation at every shot; fast ones let it run on.
        if (!IsFastFiring())
            SetNodeAction(kIdleAction, true);
        // A fast gun already in its fire action is left running; in the other cases the action
        // starts anew.
        if (!(current == kFireAction && IsFastFiring()))
            SetNodeAction(kFireAction, true);
        return;
    }
    // After the trigger is released the fire action lasts until the interval of the last shot is
    // over, unless a recharge cuts it short.
    if (!m_isFiring && m_wasShot && (m_timeSinceLastShot >= GetFiringInterval() || m_chargeState == CS_RECHARGING)) {
        m_wasShot = false;
        SetNodeAction(kIdleAction, true);
    }
}

void Gun::RemoveFromUpdateList()
{
    VehiclePart::RemoveFromUpdateList();
    // The trigger and the time are set before the animation call, so that a gun that has shot
    // meets the idle condition there at once.
    m_isFiring = false;
    m_timeSinceLastShot = kLongAgo;
    UpdateFiringAnimation();
}

// Walks up from the gun through its parents, so it also works for a gun nested in a compound part.
// The result is null if no vehicle carries it.
Vehicle* Gun::GetCarryingVehicle() const
{
    Obj* object = const_cast<Gun*>(this);
    while (object && !object->IsKindOf(Vehicle::StaticClass()))
        object = object->GetParent();
    return static_cast<Vehicle*>(object);
}

// Counts one shot however many shells it used. Each statistic is optional and is skipped if
// absent; for the hit ratio only the denominator grows here.
void Gun::CountShot() const
{
    const Vehicle* vehicle = GetCarryingVehicle();
    if (!vehicle || !vehicle->IsPlayerVehicle() || !g_StatisticManager)
        return;
    if (IntStatistic* shells = g_StatisticManager->GetStatistic<IntStatistic>("ShellsEmitted"))
        shells->Add(1);
    if (FavoriteStringStatistic* favorite = g_StatisticManager->GetStatistic<FavoriteStringStatistic>("FavoriteGun"))
        if (const GunPrototypeInfo* prototype = GetGunPrototype())
            favorite->Add(prototype->GetName());
    if (IntIntRatioStatistic* ratio = g_StatisticManager->GetStatistic<IntIntRatioStatistic>("HitRatio"))
        ratio->AddDenominator(1);
}

}  // namespace ai
