// ThunderboltLauncher: its record, the gathering of the targets on the launcher's side and the
// shot of one thunderbolt.
#include "GameLogic/Objects/Guns/ThunderboltLauncher.h"

#include "Core/math/CMatrix.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/Thunderbolt.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace ai {

// The class record names CannotCreateDirectly as its creator, so a launcher is made through its
// prototype's CreateObject, which hands the constructor its record.
tkx::Class ThunderboltLauncher::s_class = {"ThunderboltLauncher", sizeof(ThunderboltLauncher), &CannotCreateDirectly,
                                           &Gun::StaticClass};

bool ThunderboltLauncherPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_actionDistance, node, "ActionDist");
    return true;
}

Obj* ThunderboltLauncherPrototypeInfo::CreateObject() const
{
    return new ThunderboltLauncher(this);
}

ThunderboltLauncher::ThunderboltLauncher(const ThunderboltLauncherPrototypeInfo* prototype) : Gun(prototype) {}

float ThunderboltLauncher::GetActionDistance() const
{
    // The cast holds because the constructor accepts no other kind of prototype.
    return static_cast<const ThunderboltLauncherPrototypeInfo*>(GetPrototypeInfo())->GetActionDistance();
}

// Fire does no search of its own: it shoots at the list this check leaves in m_targets, so the
// check has to run before the shot. The list is mutable because the check is const.
bool ThunderboltLauncher::CanFire() const
{
    if (!Gun::CanFire())
        return false;
    const PhysicObj* owner = GetOwner();
    if (!owner || !owner->IsKindOf(Vehicle::StaticClass()))
        return false;
    const auto* vehicle = static_cast<const Vehicle*>(owner);
    tkx::Vector<ObjId> enemies;
    vehicle->CollectEnemiesInRadius(GetActionDistance(), enemies);
    if (enemies.empty())
        return false;
    const CVector d = vehicle->GetDirection();
    // The vehicle's direction turned a quarter in the xz plane, so height plays no part. The small
    // addend keeps the root above zero when the vehicle points straight up or down.
    const CVector normal = CVector(-d.z, 0.0f, d.x) * (1.0f / std::sqrt(d.z * d.z + d.x * d.x + 1.1920929e-7f));
    const CVector centre = vehicle->GetPosition();
    const CMatrix muzzle = GetFireMatrix(0);
    // Later only the sign counts. Facing (0, 0, 1) the normal is (-1, 0, 0): a muzzle at x = -1
    // from the centre gives 1, an enemy at x = -20 gives 20 and is kept, one at x = 20 gives -20
    // and is dropped.
    const float side = normal.Dot(CVector(muzzle.m41, muzzle.m42, muzzle.m43) - centre);
    m_targets.clear();
    for (const ObjId id : enemies) {
        const Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!obj || !obj->IsKindOf(PhysicObj::StaticClass()))
            continue;
        if (side * normal.Dot(static_cast<const PhysicObj*>(obj)->GetPosition() - centre) > 0.0f)
            m_targets.push_back(id);
    }
    // Enemies in range are enough for true, even when all of them stand on the other side and the
    // list is empty.
    return true;
}

void ThunderboltLauncher::Fire()
{
    CountShot();
    if (m_targets.empty() || !theObjects || GetShellPrototypeId() < 0)
        return;
    Obj* obj = theObjects->GetEntityByObjId(theObjects->CreateNewObject(GetShellPrototypeId(), "", INVALID_ID, -1));
    // The shell prototype is just an id from the record, so the kind of the new object is checked
    // before the cast.
    if (!obj || !obj->IsKindOf(Thunderbolt::StaticClass()))
        return;
    auto* bolt = static_cast<Thunderbolt*>(obj);
    bolt->SetSource(GetId(), true);
    bolt->SetBelong(GetBelong());
    bolt->SetTargets(m_targets);
}

}  // namespace ai
