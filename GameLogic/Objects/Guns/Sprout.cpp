// Sprout: its record, the flag's flutter in the relative air flow, its heading with inertia and
// its lag behind the vehicle's turning.
#include "GameLogic/Objects/Guns/Sprout.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Guns/SproutPrototypeInfo.h"

#include <algorithm>
#include <cmath>

namespace ai {

tkx::Class Sprout::s_class = {"Sprout", sizeof(Sprout), &CannotCreateDirectly, &Gun::StaticClass};

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;
// Update leaves the flag as it is on steps shorter than this, a step of 0 included.
constexpr float kShortestStep = 0.001f;
// The inertia and the memory are given for frames of 20 ms.
constexpr float kFramesPerMillisecond = 0.05f;
constexpr float kLowestRate = 1.0f;
constexpr float kHighestRate = 10.0f;
const CVector kForward(0.0f, 0.0f, 1.0f);

// Still air when there is no game logic or no world.
CVector WindVector()
{
    const World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr;
    return world ? world->GetWind() : CVector(0.0f, 0.0f, 0.0f);
}

// The normal must have unit length: the dot product is taken as the length of v along it, and that
// part is subtracted before the rest is normalised.
CVector ProjectedOnPlane(const CVector& v, const CVector& normal)
{
    return (v - normal * v.Dot(normal)).Normalized();
}

// The signed angle from a to b about the axis, both unit vectors in the plane normal to it.
float SignedAngle(const CVector& a, const CVector& b, const CVector& axis)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, for which acos gives
    // NaN.
    const float angle = std::acos(std::clamp(a.Dot(b), -1.0f, 1.0f));
    // The arc cosine knows no side, so the cross product supplies the sign: from +z to +x about +y
    // it points along +y, and the angle is plus a quarter turn.
    return a.Cross(b).Dot(axis) < 0.0f ? -angle : angle;
}

float ClampedQuarterTurn(float angle)
{
    return std::clamp(angle, -0.5f * kPi, 0.5f * kPi);
}

}  // namespace

bool SproutPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadIntAttribute(m_sproutType, node, "SproutType");
    return true;
}

Obj* SproutPrototypeInfo::CreateObject() const
{
    return new Sprout(this);
}

Sprout::Sprout(const SproutPrototypeInfo* prototype) : Gun(prototype) {}

// Without a node or model data the flag's direction stays the zero vector; Update turns back under
// the same conditions.
void Sprout::PostBuild()
{
    Gun::PostBuild();
    tkx::AnimatedModel* model = GetNode() ? GetModelData() : nullptr;
    if (!model)
        return;
    // UpdateFlutter relies on these links: it starts an action just when the flow sets in or
    // stops, and the model moves on to the loop or to hanging by itself.
    model->SetNextAction(kHangingAction, kHangingAction);
    model->SetNextAction(kFlutterAction, kFlutterLoopAction);
    model->SetNextAction(kFlutterLoopAction, kFlutterLoopAction);
    model->SetNextAction(kFallAction, kHangingAction);
    m_flagDirection = GetRotation().Rotate(kForward);
}

// The rate is 1 at an air speed of 10 whatever the acceleration. With an acceleration of 0.5, a
// speed of 20 gives 1 - 5 + 10 = 6, a speed of 40 gives 16, cut to 10, and a speed of 4 gives -2,
// raised to 1.
float Sprout::FlutterRate(float airSpeed)
{
    const float acceleration = CVAR(ai_flag_animation_acceleration).GetF();
    return std::clamp(1.0f - 10.0f * acceleration + acceleration * airSpeed, kLowestRate, kHighestRate);
}

float Sprout::NextHeading(float target, float current, float offset, float inertia)
{
    const float candidate = target + inertia * offset;
    const float low = std::min(target, current);
    const float high = std::max(target, current);
    // Two angles half a turn or more apart have their shorter way across the wrap, outside the
    // interval from low to high. Target 3.0, current -3.0, offset 0.28 and inertia 0.9 give the
    // candidate 3.25, which lies above high and is kept. A negative inertia, as a long frame can
    // yield, puts the candidate beyond the target, and the target is taken.
    const bool between = high - low < kPi ? candidate > low && candidate < high : candidate > high || candidate < low;
    float heading = between ? candidate : target;
    // Signed angles come in as [-pi, pi]; a heading of -1.9 leaves as 4.38.
    if (heading < 0.0f)
        heading += kTwoPi;
    else if (heading >= kTwoPi)
        heading -= kTwoPi;
    return heading;
}

// The caller must have checked the node, which is used here without a test. As m_flowing starts
// true, a first update in still air plays the fall.
void Sprout::UpdateFlutter(float airSpeed)
{
    const bool flowing = airSpeed > kFlowingSpeed;
    if (flowing != m_flowing) {
        SetAnimAction(flowing ? kFlutterAction : kFallAction, false);
        m_flowing = flowing;
    }
    if (!m_flowing)
        return;
    const float rate = FlutterRate(airSpeed);
    GetNode()->SetParam(model_node::kAnimationRate, &rate);
}

void Sprout::Update(float dt, int updateKind)
{
    Gun::Update(dt, updateKind);
    PhysicObj* owner = GetOwner();
    if (dt < kShortestStep || !GetNode() || !owner || !owner->IsKindOf(ComplexPhysicObj::StaticClass()) ||
        !GetModelData())
        return;
    // A vehicle driving at 10 m/s with a wind of 10 m/s from behind has no flow, and its flag
    // hangs.
    const CVector flow = owner->GetLinearVelocity() - WindVector();
    const float airSpeed = flow.Length();
    // The timer's frame time, in milliseconds, becomes a number of 20 ms frames: 40 ms are 2.
    const float frames = float(tkx::g_Kernel->GetTimer()->GetFrameTime()) * kFramesPerMillisecond;
    // The loss per 20 ms is scaled linearly: an ai_flag_inertia of 0.9 over 2 frames keeps 1 - 0.1
    // x 2 = 0.8 of the offset.
    const float inertia = 1.0f - (1.0f - CVAR(ai_flag_inertia).GetF()) * frames;
    const float memory = CVAR(ai_flag_memory_time).GetF() * frames;
    // Has to come before the heading, which reads the m_flowing set here.
    UpdateFlutter(airSpeed);

    const Quaternion ownerRotation = owner->GetRotation();
    const CVector up = ownerRotation.Rotate(CVector(0.0f, 1.0f, 0.0f));
    // Below the flowing speed the last direction is kept, so that a nearly zero flow does not
    // swing the flag about.
    if (m_flowing)
        m_airFlowDirection = flow.Normalized();
    const CVector target = ProjectedOnPlane(m_airFlowDirection, up);
    const CVector current = ProjectedOnPlane(m_flagDirection, up);
    const float heading = NextHeading(SignedAngle(kForward, target, up), SignedAngle(kForward, current, up),
                                      SignedAngle(target, current, up), inertia);

    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    // Pitch and roll are taken over from the vehicle and its yaw is replaced by the heading: the
    // mast leans with the vehicle while the flag turns on its own.
    ownerRotation.ToMatrix().ToEuler(yaw, pitch, roll);
    const CMatrix turned = CMatrix::FromEuler(heading, pitch, roll);
    Quaternion rotation;
    rotation.FromMatrix(turned);
    SetRotation(rotation);

    // Each component of the spin is an angle for one axis, held to a quarter turn so that a
    // violent spin cannot wrap the flag around.
    const CVector spin = owner->GetAngularVelocity() * memory;
    const CMatrix lag =
        CMatrix::FromEuler(ClampedQuarterTurn(spin.y), ClampedQuarterTurn(spin.x), ClampedQuarterTurn(spin.z));
    // The lag goes into the stored direction and not into the rotation set above, so it shows in
    // the next update, where this vector is the current direction.
    m_flagDirection = lag.TransformNormal(turned.TransformNormal(kForward));
}

}  // namespace ai
