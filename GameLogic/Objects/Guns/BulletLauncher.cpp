// BulletLauncher: its record, the shot of bullets in a cone, the tracers and the property
// Accuracy.
#include "GameLogic/Objects/Guns/BulletLauncher.h"

#include "Core/Assert.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Guns/Bullet.h"
#include "GameLogic/Objects/Guns/BulletLauncherPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

#include <algorithm>

namespace ai {

// Fires a shot as a number of bullets spread at random inside a cone, some of them with a tracer.
// The prototype supplies the bullet count and the cone angle, which each launcher copies and may
// change through the property Accuracy. Fire creates, places and launches the bullets one after
// another, and AddTracer counts them to choose which get a tracer. Accuracy is not stored: it is
// worked out from the angle and the global maximum angle, and setting it works the angle out
// again.
tkx::Class BulletLauncher::s_class = {"BulletLauncher", sizeof(BulletLauncher), &CannotCreateDirectly,
                                      &Gun::StaticClass};

namespace {

constexpr int PROP_ACCURACY = 32;
// The tracer starts this far along the bullet's ray.
constexpr float kTracerOffset = 20.0f;

float MaxGroupingAngle()
{
    return g_GlobalProperties.m_maxGroupingAngle;
}

// 100 for no spread, 0 for the maximum; unclamped.
float AccuracyOf(float groupingAngle)
{
    const float maximum = MaxGroupingAngle();
    // With a maximum of 0.2 an angle of 0.05 gives 75. A maximum of zero allows no spread and
    // gives 100, which also avoids the division.
    return maximum > 0.0f ? 100.0f - groupingAngle / maximum * 100.0f : 100.0f;
}

CVector TransformPoint(const CMatrix& m, const CVector& p)
{
    // TransformNormal leaves out the translation, so the matrix's fourth row is added by hand.
    return m.TransformNormal(p) + CVector(m.m41, m.m42, m.m43);
}

}  // namespace

bool BulletLauncherPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadCountAttribute(m_bulletsPerShot, node, "NumBulletsInShot");
    float groupingAngle = 0.0f;
    ReadFloatAttribute(groupingAngle, node, "GroupingAngle");
    ReadIntAttribute(m_tracerRange, node, "TracerRange");
    tkx::cmn::ReadXmlString(m_tracerEffect, node, "TracerEffect");
    // The attribute is the full opening of the cone in degrees, while the code works with the
    // angle from its axis: 10 is kept as 5 degrees, scaled by kDegree.
    m_groupingAngle = groupingAngle * kDegree * 0.5f;
    // Compares with the global maximum, so the global properties have to be loaded before this
    // prototype. The assertion does not refuse the record; Fire limits the angle again.
    tkx::Assert(m_groupingAngle >= 0.0f && m_groupingAngle <= MaxGroupingAngle(),
                "m_groupingAngle >= 0.f && m_groupingAngle <= G_GLOB_PROP.m_maxGroupingAngle");
    return true;
}

Obj* BulletLauncherPrototypeInfo::CreateObject() const
{
    return new BulletLauncher(this);
}

float BulletLauncherPrototypeInfo::GetDamagePerShell() const
{
    // Uses the prototype's own count; the launcher's method of the same name uses its copy.
    return m_bulletsPerShot > 0 ? GetDamage() / float(m_bulletsPerShot) : 0.0f;
}

BulletLauncher::BulletLauncher(const BulletLauncherPrototypeInfo* prototype)
    : Gun(prototype), m_bulletsPerShot(prototype->GetBulletsPerShot()), m_groupingAngle(prototype->GetGroupingAngle())
{
}

const BulletLauncherPrototypeInfo* BulletLauncher::GetBulletLauncherPrototype() const
{
    return static_cast<const BulletLauncherPrototypeInfo*>(GetPrototypeInfo());
}

float BulletLauncher::GetDamagePerShell() const
{
    // The shot's damage is shared out: 30 over 6 bullets is 5 each. A count of zero gives 0
    // instead of a division by zero.
    return m_bulletsPerShot > 0 ? GetDamage() / float(m_bulletsPerShot) : 0.0f;
}

float BulletLauncher::GetAccuracy() const
{
    // Limited to 0 to 100 here, unlike the property value, which can lie outside.
    return std::clamp(AccuracyOf(m_groupingAngle), 0.0f, 100.0f);
}

void BulletLauncher::Fire()
{
    // Counted once per call, however many bullets follow.
    CountShot();
    // The angle can be out of range after Accuracy was set: with a maximum of 0.2, an accuracy of
    // 120 gives -0.04, which becomes 0 here.
    const float spread = std::clamp(m_groupingAngle, 0.0f, MaxGroupingAngle());
    for (uint32_t i = 0; i < m_bulletsPerShot; ++i) {
        auto* bullet = static_cast<Bullet*>(CreateShell(Bullet::StaticClass()));
        if (!bullet)
            continue;
        PhysicObj* carrier = GetOwner();
        if (carrier)
            bullet->SetBelong(carrier->GetBelong());
        // Position, direction and range must be set before AddTracer and Launch, which read them.
        bullet->SetPosition(GetFirePoint());
        bullet->SetDirection(RandomDirectionInCone(GetFireDirection(), spread));
        bullet->SetRange(GetFiringRange());
        bullet->SetBarrelIndex(GetCurrentBarrel());
        if (carrier && carrier->GetOwnSpace())
            bullet->RelinkToSpace(carrier->GetOwnSpace());
        AddTracer(*bullet);
        // Launch removes the bullet, so it has to be the last use of the pointer.
        bullet->Launch();
    }
}

void BulletLauncher::AddTracer(Bullet& bullet)
{
    const BulletLauncherPrototypeInfo* prototype = GetBulletLauncherPrototype();
    SgNode* barrel = GetBarrelNode();
    if (!prototype || prototype->GetTracerRange() <= 0 || prototype->GetTracerEffect().IsEmpty() || !barrel)
        return;
    // Counts bullets, not shots: with TracerRange 3 and two bullets per shot, the first tracer
    // goes to the first bullet of the second shot. The count carries over between calls of Fire.
    if (++m_tracerCounter < prototype->GetTracerRange())
        return;
    // Reset before the effect is created, so a failed creation also waits a full round for the
    // next try.
    m_tracerCounter = 0;
    SgNode* tracer = CreateEffect(prototype->GetTracerEffect(), 0, CVector(1.0f, 1.0f, 1.0f), INVALID_ID, false);
    tkx::Assert(tracer != nullptr, "n");
    if (!tracer)
        return;
    barrel->AddChild(tracer);
    const CVector start = bullet.GetPosition() + bullet.GetDirection() * kTracerOffset;
    // The tracer is a child of the barrel, so its world position is brought into the barrel's
    // space with the inverse matrix.
    tracer->SetOrigin(TransformPoint(barrel->GetWorldMatrix().Inverse(), start));
    tracer->Update(false, true);
    // From here the bullet is responsible for the node and takes it out of the scene in its
    // destructor.
    bullet.SetTracerNode(tracer);
}

PropertyRegistry& BulletLauncher::GetBulletLauncherPropertyRegistry()
{
    // Chained to the gun's registry, as Gun is the base that the property methods fall back on.
    static PropertyRegistry registry(&Gun::GetGunPropertyRegistry());
    return registry;
}

void BulletLauncher::RegisterProperties()
{
    GetBulletLauncherPropertyRegistry().Register("Accuracy", PROP_ACCURACY, PK_SAVED_WHEN_CHANGED);
}

void BulletLauncher::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetBulletLauncherPropertyRegistry().AddNames(names);
    Gun::GetPropertyNames(names);
}

void BulletLauncher::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetBulletLauncherPropertyRegistry().AddIds(ids);
    Gun::GetPropertyIds(ids);
}

int BulletLauncher::GetPropertyId(const char* name) const
{
    const int id = GetBulletLauncherPropertyRegistry().FindId(name);
    // An id of -1 means the name is not registered here and Gun is asked.
    return id != -1 ? id : Gun::GetPropertyId(name);
}

CStr BulletLauncher::GetPropertyName(int id) const
{
    CStr name;
    return GetBulletLauncherPropertyRegistry().FindName(id, name) ? name : Gun::GetPropertyName(id);
}

bool BulletLauncher::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != PROP_ACCURACY)
        return Gun::SetPropertyById(id, value);
    const float maximum = MaxGroupingAngle();
    // The inverse of AccuracyOf: with a maximum of 0.2, an accuracy of 75 gives 0.2 - 0.15 = 0.05.
    // The result is not limited, so an amount added to Accuracy and later subtracted leads back to
    // the starting angle, apart from rounding.
    m_groupingAngle = maximum - maximum * value.AsFloat() * 0.01f;
    return true;
}

bool BulletLauncher::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_ACCURACY)
        return Gun::GetPropertyByIndex(id, value);
    // Unlimited like the setter, so a value that was set reads back the same while the maximum is
    // above zero.
    value.SetFloat(AccuracyOf(m_groupingAngle));
    return true;
}

bool BulletLauncher::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const BulletLauncherPrototypeInfo* prototype = GetBulletLauncherPrototype();
    if (id != PROP_ACCURACY || !prototype)
        return Gun::GetDefaultPropertyByIndex(id, value);
    // Taken from the prototype's angle, so it does not move when this launcher's accuracy is
    // changed.
    value.SetFloat(AccuracyOf(prototype->GetGroupingAngle()));
    return true;
}

}  // namespace ai
