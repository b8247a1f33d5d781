// Mortar: its record, the ballistic solution, the aim on it and the shot of one shell.
#include "GameLogic/Objects/Guns/Mortar.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Guns/MortarPrototypeInfo.h"
#include "GameLogic/Objects/Guns/MortarShell.h"

#include <cmath>
#include <utility>

namespace ai {

// Aims and fires a gun whose shells fly on arcs. AimAt and IsAimedAt both replace the target by a
// point along the solved launch direction and leave the rest to Gun, so turning and testing agree
// on one arc. The solver finds the flight times from a quadratic, turns each into an elevation and
// checks it by flying the shell there. Fire then follows the barrel's actual direction, not the
// solved one.
tkx::Class Mortar::s_class = {"Mortar", sizeof(Mortar), &CannotCreateDirectly, &Gun::StaticClass};

namespace {

constexpr float kNoElevation = 1e10f;
// A shell this far from the target at the solved time took the other side of the arc; this far
// it took neither.
constexpr float kMirroredMiss = 3.0f;
constexpr float kLostMiss = 5.0f;
// Weaker gravity bends no arc the quadratic can solve (it divides by g^2 / 4).
constexpr float kLeastGravity = 1e-4f;
constexpr float kAimDistance = 1000.0f;

// Yaw 0 points along +z and grows towards +x, matching the atan2(d.x, d.z) of the solver; positive
// elevation points up.
CVector LaunchDirection(float yaw, float elevation)
{
    return CVector(std::sin(yaw) * std::cos(elevation), std::sin(elevation), std::cos(yaw) * std::cos(elevation));
}

float Gravity()
{
    return g_GlobalProperties.m_gravity;
}

}  // namespace

bool MortarPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_initialVelocity, node, "InitialVelocity");
    return true;
}

Obj* MortarPrototypeInfo::CreateObject() const
{
    return new Mortar(this);
}

Mortar::Mortar(const MortarPrototypeInfo* prototype) : Gun(prototype) {}

float Mortar::GetInitialVelocity() const
{
    return static_cast<const MortarPrototypeInfo*>(GetPrototypeInfo())->GetInitialVelocity();
}

// Uses the same arc formula as MortarShell::Update, so the two must change together. The speed is
// the prototype's, hence SolveLaunchDirection has to be given that same speed.
float Mortar::MissDistance(const CVector& p, const CVector& target, float yaw, float time, float elevation) const
{
    const float g = Gravity();
    const CVector position = p + LaunchDirection(yaw, elevation) * (GetInitialVelocity() * time) +
                             CVector(0.0f, 0.5f * g * time * time, 0.0f);
    return (position - target).Length();
}

float Mortar::ElevationOf(float squaredTime, const CVector& p, const CVector& q, float yaw, float speed) const
{
    if (!(squaredTime >= 0.0f))
        return kNoElevation;
    const float time = std::sqrt(squaredTime);
    const float horizontal = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z));
    const float cosine = horizontal / (speed * time);
    // Written as a negated test so that NaN is refused too, as when p equals q and the time is 0.
    if (!(std::fabs(cosine) <= 1.0f))
        return kNoElevation;
    float elevation = std::acos(cosine);
    // The arc cosine gives only elevations from 0 up; a target that must be shot at downwards
    // shows as a miss here and takes the negative angle.
    if (MissDistance(p, q, yaw, time, elevation) > kMirroredMiss)
        elevation = -elevation;
    return MissDistance(p, q, yaw, time, elevation) > kLostMiss ? kNoElevation : elevation;
}

CVector Mortar::SolveLaunchDirection(const CVector& p, const CVector& q, const CVector& fallback, float speed) const
{
    const float g = Gravity();
    if (!(std::fabs(g) >= kLeastGravity))
        return fallback;
    const CVector d = q - p;
    const float yaw = std::atan2(d.x, d.z);
    const float a = g * g * 0.25f;
    const float b = -g * d.y - speed * speed;
    // The squared flight time T solves a*T^2 + b*T + |d|^2 = 0. With gravity -10, speed 50 and a
    // level target 200 away, a = 25, b = -2500 and the discriminant is 2250000; at 300 away it is
    // negative, so the target is out of reach.
    const float discriminant = b * b - 4.0f * a * d.LengthSq();
    if (!(discriminant >= 0.0f))
        return fallback;
    const float root = std::sqrt(discriminant);
    // In that example the roots are T = 80 and T = 20, giving about 63 and 27 degrees. The larger
    // root comes first, and the swap puts the flatter arc in low. kNoElevation sorts last, so low
    // lacks an arc only when both do.
    float low = ElevationOf((root - b) / a * 0.5f, p, q, yaw, speed);
    float high = ElevationOf((-b - root) / a * 0.5f, p, q, yaw, speed);
    if (low > high)
        std::swap(low, high);
    if (low < kNoElevation && IsDirectionWithinPitchLimits(LaunchDirection(yaw, low)))
        return LaunchDirection(yaw, low);
    if (high < kNoElevation && IsDirectionWithinPitchLimits(LaunchDirection(yaw, high)))
        return LaunchDirection(yaw, high);
    // With both arcs outside the pitch limits, the flatter is still returned.
    return low < kNoElevation ? LaunchDirection(yaw, low) : fallback;
}

CVector Mortar::BallisticAimPoint(const CVector& point) const
{
    const CVector launch = GetBarrelPosition();
    return launch + SolveLaunchDirection(launch, point, GetFireDirection(), GetInitialVelocity()) * kAimDistance;
}

void Mortar::AimAt(const CVector& point, float dt)
{
    Gun::AimAt(BallisticAimPoint(point), dt);
}

bool Mortar::IsAimedAt(const CVector& point, float tolerance) const
{
    return Gun::IsAimedAt(BallisticAimPoint(point), tolerance);
}

// A gun without an owner launches its shell with no belong.
void Mortar::Fire()
{
    CountShot();
    auto* shell = static_cast<MortarShell*>(CreateShell(MortarShell::StaticClass()));
    if (!shell)
        return;
    CVector point, direction;
    GetShotStart(point, direction);
    if (const PhysicObj* vehicle = GetOwner())
        shell->SetBelong(vehicle->GetBelong());
    shell->SetInitialVelocity(direction * GetInitialVelocity());
    // The shell computes its path from this start, so setting the position alone would not place
    // the arc.
    shell->SetInitialPosition(point);
    shell->SetPosition(point);
    shell->SetDirection(direction);
    AskServerForShell(*shell);
}

}  // namespace ai
