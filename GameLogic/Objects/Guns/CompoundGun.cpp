/*
 * Forwards the operations of a gun to the sub-parts that are guns and folds their answers into
 * one. ForEachGun is the single walk over the sub-parts, and AnyGun and SumOverGuns are built on
 * it, so the filter for empty slots and other kinds of part stands in one place. Questions that
 * cannot be folded go through GetFirstGun, and its callers supply a default for null. Apart from
 * its class record the code keeps no state of its own: what the setters change lives in the
 * sub-guns.
 */
#include "GameLogic/Objects/Guns/CompoundGun.h"

#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Guns/RocketLauncher.h"

#include <algorithm>

namespace ai {

tkx::Class CompoundGun::s_class = {"CompoundGun", sizeof(CompoundGun), &CannotCreateDirectly,
                                   &CompoundVehiclePart::StaticClass};

// The new object is returned as a raw pointer, so it passes to the caller.
Obj* CompoundGunPrototypeInfo::CreateObject() const
{
    return new CompoundGun(this);
}

// The type is worked out from prototypes alone, so it can be asked before any gun object exists.
// The sub-part with the lowest index decides: with indices 2, 0 and 1 it is the one at 0.
int CompoundGunPrototypeInfo::GetFiringType() const
{
    const Parts& parts = GetParts();
    const auto first = std::min_element(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        return a.second.index < b.second.index;
    });
    const PrototypeManager* prototypes = GetPrototypeManager();
    // For an empty list min_element returns end(), which must not be dereferenced, so this test
    // has to come before the lookup.
    if (first == parts.end() || !prototypes)
        return FT_UNKNOWN;
    const PrototypeInfo* prototype = prototypes->GetPrototypeInfo(first->second.prototypeId);
    // The dynamic_cast gives null both for a prototype that was not found and for one that is not
    // a gun's, so one test covers both.
    const auto* gun = dynamic_cast<const GunPrototypeInfo*>(prototype);
    return gun ? gun->GetFiringType() : FT_UNKNOWN;
}

CompoundGun::CompoundGun(const CompoundGunPrototypeInfo* prototype) : CompoundVehiclePart(prototype) {}

// Entries without a part or with a part of another kind are skipped; the kind test must precede
// the static_cast, which checks nothing itself. The method is const, yet it hands out modifiable
// guns, because the constness of the compound does not reach through the part pointers. The
// setters rely on that.
template <class Visit> void CompoundGun::ForEachGun(Visit visit) const
{
    for (const auto& [id, sub] : GetSubParts())
        if (sub.part && sub.part->IsKindOf(Gun::StaticClass()))
            visit(*static_cast<Gun*>(sub.part));
}

// Once a gun has passed, the walk goes on but the test is no longer called. A test must therefore
// not carry an effect that each gun needs; SetFiring uses ForEachGun for this reason.
template <class Test> bool CompoundGun::AnyGun(Test test) const
{
    bool any = false;
    ForEachGun([&](Gun& gun) { any = any || test(gun); });
    return any;
}

template <class Value> float CompoundGun::SumOverGuns(Value value) const
{
    float sum = 0.0f;
    ForEachGun([&](Gun& gun) { sum += value(gun); });
    return sum;
}

// Only the first entry is looked at. When it is empty or not a gun the answer is null, even if a
// later entry holds a gun.
Gun* CompoundGun::GetFirstGun() const
{
    const SubParts& parts = GetSubParts();
    if (parts.empty())
        return nullptr;
    VehiclePart* first = parts.begin()->second.part;
    return first && first->IsKindOf(Gun::StaticClass()) ? static_cast<Gun*>(first) : nullptr;
}

// Only the first sub-gun's shells are added, and without one the compound part's value stands
// alone.
int CompoundGun::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    const int compound = CompoundVehiclePart::GetSchwarzScaled(provider);
    const Gun* first = GetFirstGun();
    return first ? compound + first->GetAmmunitionValue(GetPriceCoeff(provider)) : compound;
}

bool CompoundGun::CanFire() const
{
    return AnyGun([](const Gun& gun) { return gun.CanFire(); });
}

void CompoundGun::SetTargetId(ObjId target, ObjId secondTarget)
{
    ForEachGun([&](Gun& gun) { gun.SetTargetId(gun.IsKindOf(RocketLauncher::StaticClass()) ? secondTarget : target); });
}

bool CompoundGun::SetFiring(bool on)
{
    bool shot = false;
    // The call stands to the left of || so that each gun gets the trigger. With the operands
    // swapped, the first shot would short-circuit the rest, and they would miss both the pull and
    // the release.
    ForEachGun([&](Gun& gun) { shot = gun.SetFiring(on) || shot; });
    return shot;
}

void CompoundGun::AimAt(const CVector& point, float dt)
{
    ForEachGun([&](Gun& gun) { gun.AimAt(point, dt); });
}

void CompoundGun::SetChargeState(int state)
{
    ForEachGun([&](Gun& gun) { gun.SetChargeState(state); });
}

// The number is not shared out: each gun gets it whole and caps it at its own charge size. Setting
// 50 on guns with charges of 30 and 100 leaves them with 30 and 50.
void CompoundGun::SetShellsInCurrentCharge(uint32_t shells)
{
    ForEachGun([&](Gun& gun) { gun.SetShellsInCurrentCharge(shells); });
}

// Each gun's pool is set to the full number, without a cap, so 100 on twin guns makes 200 spare
// shells between them.
void CompoundGun::SetShellsInPool(uint32_t shells)
{
    ForEachGun([&](Gun& gun) { gun.SetShellsInPool(shells); });
}

void CompoundGun::RechargeIfNeeded()
{
    ForEachGun([](Gun& gun) { gun.RechargeIfNeeded(); });
}

// "All aimed" is asked as "none not aimed", which is why the answer is true when there are no
// guns.
bool CompoundGun::IsAimedAt(const CVector& point, float tolerance) const
{
    return !AnyGun([&](const Gun& gun) { return !gun.IsAimedAt(point, tolerance); });
}

bool CompoundGun::IsTargetInLineOfFire(ObjId targetId) const
{
    return AnyGun([&](const Gun& gun) { return gun.IsTargetInLineOfFire(targetId); });
}

// The guns take the excluded list by value, so what one gun does to its copy does not reach the
// next.
bool CompoundGun::CanHitPoint(const CVector& point, const ObjIds& excluded) const
{
    return AnyGun([&](const Gun& gun) { return gun.CanHitPoint(point, excluded); });
}

float CompoundGun::GetDamage() const
{
    return SumOverGuns([](const Gun& gun) { return gun.GetDamage(); });
}

// Guns that cannot hit are left to add nothing through their own answer; the sum itself does no
// filtering.
float CompoundGun::GetDamageIfCanHit(const CVector& point, const ObjIds& excluded) const
{
    return SumOverGuns([&](const Gun& gun) { return gun.GetDamageIfCanHit(point, excluded); });
}

float CompoundGun::GetDamageIfCanHitFrom(const CVector& start, const CVector& point, const ObjIds& excluded) const
{
    return SumOverGuns([&](const Gun& gun) { return gun.GetDamageIfCanHitFrom(start, point, excluded); });
}

float CompoundGun::GetDamageSum() const
{
    // The qualified call bypasses virtual dispatch and reads the plain damage figure of the base
    // class, whereas GetDamage above lets a launcher's override answer.
    return SumOverGuns([](const Gun& gun) { return gun.Gun::GetDamage(); });
}

int CompoundGun::GetDamageType() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetDamageType() : 0;
}

float CompoundGun::GetFiringRate() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetFiringRate() : 0.0f;
}

float CompoundGun::GetFiringRange() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetFiringRange() : 0.0f;
}

float CompoundGun::GetRechargeDuration() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetRechargeDuration() : 0.0f;
}

float CompoundGun::GetRechargeTime() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetRechargeTime() : 0.0f;
}

uint32_t CompoundGun::GetChargeSize() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetChargeSize() : 0;
}

uint32_t CompoundGun::GetShellsInCurrentCharge() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetShellsInCurrentCharge() : 0;
}

uint32_t CompoundGun::GetShellsInPool() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetShellsInPool() : 0;
}

uint32_t CompoundGun::GetShellsPoolSize() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetShellsPoolSize() : 0;
}

bool CompoundGun::IsWithCharging() const
{
    const Gun* first = GetFirstGun();
    return first && first->IsWithCharging();
}

bool CompoundGun::IsWithShellsPoolLimit() const
{
    const Gun* first = GetFirstGun();
    return first && first->IsWithShellsPoolLimit();
}

// The -1 is the same "no shell prototype" value that Gun::CreateShellObject answers with null.
int CompoundGun::GetShellPrototypeId() const
{
    const Gun* first = GetFirstGun();
    return first ? first->GetShellPrototypeId() : -1;
}

int CompoundGun::GetChargeState() const
{
    const Gun* first = GetFirstGun();
    // Charged is only a neutral default here: without sub-guns CanFire is still false.
    return first ? first->GetChargeState() : CS_CHARGED;
}

}  // namespace ai
