// RocketLauncher: its record, the launch of a rocket, the wider stops and the lock time.
#include "GameLogic/Objects/Guns/RocketLauncher.h"

#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/Guns/RocketLauncherPrototypeInfo.h"

namespace ai {

// Makes one rocket per shot and sets it up for its homing flight; after Fire the launcher keeps no
// pointer to it. MakeRocket creates the object, and Fire gives it the target, start, launch
// direction, carrier's velocity and angle limit that Rocket::Update steers by. The other overrides
// widen the turret's stops and choose the lock time.
tkx::Class RocketLauncher::s_class = {"RocketLauncher", sizeof(RocketLauncher), &CannotCreateDirectly,
                                      &Gun::StaticClass};

namespace {

// A rocket homes: the turret may stand this far beyond its stops.
constexpr float kRocketStopMargin = 1.5707964f;
// The rocket goes at the latest after this many seconds.
constexpr float kRocketLifeTime = 100.0f;
// A hundred thousand times the rocket's life of 100 seconds, so it is not reached in flight.
constexpr float kNeverCollidesWithNpc = 10000000.0f;

}  // namespace

bool RocketLauncherPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlBool(m_withAngleLimit, node, "WithAngleLimit");
    // Presence is kept apart from the value: a LockTime of 0 is used as 0, while a missing one
    // makes GetLockTime fall back to the global timeout.
    m_hasLockTime = node->GetAttribute("LockTime") != nullptr;
    if (m_hasLockTime)
        ReadFloatAttribute(m_lockTime, node, "LockTime");
    return true;
}

Obj* RocketLauncherPrototypeInfo::CreateObject() const
{
    return new RocketLauncher(this);
}

RocketLauncher::RocketLauncher(const RocketLauncherPrototypeInfo* prototype) : Gun(prototype) {}

const RocketLauncherPrototypeInfo* RocketLauncher::GetRocketLauncherPrototype() const
{
    return static_cast<const RocketLauncherPrototypeInfo*>(GetPrototypeInfo());
}

bool RocketLauncher::IsWithinStopAngles() const
{
    return IsWithinStopsBy(kRocketStopMargin);
}

float RocketLauncher::GetLockTime() const
{
    const RocketLauncherPrototypeInfo* prototype = GetRocketLauncherPrototype();
    return prototype && prototype->HasLockTime() ? prototype->GetLockTime() : g_GlobalProperties.m_lockTimeout;
}

Rocket* RocketLauncher::MakeRocket() const
{
    if (!theObjects || GetShellPrototypeId() < 0)
        return nullptr;
    const ObjId id = theObjects->CreateNewObject(GetShellPrototypeId(), "", INVALID_ID, -1);
    Obj* object = theObjects->GetEntityByObjId(id);
    if (!object)
        return nullptr;
    if (!object->IsKindOf(Rocket::StaticClass())) {
        // The object already exists in the container, so one of the wrong class must be removed or
        // it would stay in the world.
        object->Remove();
        return nullptr;
    }
    auto* rocket = static_cast<Rocket*>(object);
    // Rocket::Explode later passes this id to the blast wave as its source.
    rocket->SetGunId(GetId());
    return rocket;
}

void RocketLauncher::Fire()
{
    CountShot();
    Rocket* rocket = MakeRocket();
    if (!rocket)
        return;
    rocket->SetTargetId(GetTargetId());
    PhysicObj* carrier = GetOwner();
    if (carrier)
        rocket->SetBelong(carrier->GetBelong());
    CVector point, direction;
    GetShotStart(point, direction);
    rocket->SetPosition(point);
    rocket->SetDirection(direction);
    // Read back after SetDirection, so CheckTurnBack measures swings from the nose the rocket
    // really starts with.
    rocket->SetInitialDirection(rocket->GetDirection());
    // Without a carrier the zero velocity leaves nothing inherited.
    rocket->SetInitialVelocity(carrier ? carrier->GetLinearVelocity() : CVector(0.0f, 0.0f, 0.0f));
    const RocketLauncherPrototypeInfo* prototype = GetRocketLauncherPrototype();
    rocket->SetAngleLimit(!prototype || prototype->IsWithAngleLimit());
    rocket->SetDeadTimer(kRocketLifeTime, kNeverCollidesWithNpc, false);
    if (carrier && carrier->GetOwnSpace())
        rocket->RelinkToSpace(carrier->GetOwnSpace());
    // Comes last, when the rocket's target, start and velocity are all set.
    AskServerForShell(*rocket);
}

}  // namespace ai
