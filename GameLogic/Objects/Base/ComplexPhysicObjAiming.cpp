// ComplexPhysicObj: the point its guns aim at and the aiming state in the runtime element
// ("TargetId", "TimeOutForReAimGuns", "TargetPos", "PrevTargetPos", "LastTargetPos").
#include "Core/Random.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjPlacement.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace ai {
namespace {

// A point within 1 of the world's origin counts as no point.
constexpr float kNoPointSquared = 1.0f;

// 0.4 x the sum of five draws of [0, 1], less 1: in [-1, 1], bell-shaped.
float BellDraw()
{
    // Five draws of 0.5 sum to 2.5 and give 0, the middle of the range; all zeros give -1 and all
    // maxima give 1.
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i)
        sum += float(tkx::Rand()) / float(tkx::kRandMax);
    return 0.4f * sum - 1.0f;
}

void WriteVector(tkx::cmn::XmlNode* node, const char* name, const CVector& v)
{
    node->SetAttribute(name, FormatStr("%.3f %.3f %.3f", double(v.x), double(v.y), double(v.z)).c_str());
}

}  // namespace

// Returns a point that slides from the previous drawn aim to the current one while the timer runs
// from the period down to 0. When it runs out, a new scattered point is drawn and the slide starts
// again from wherever the aim had got to, so the guns don't jump.
CVector ComplexPhysicObj::GetTargetAimPoint(Obj* target, float dt)
{
    // Without a target the aim state goes back to its defaults, except for the timer, which is
    // carried across the reset.
    if (!target) {
        const float timer = m_aim.reAimTimer;
        m_aim = TargetAim();
        m_aim.reAimTimer = timer;
        return CVector(0.0f, 0.0f, 0.0f);
    }
    // Anything but a vehicle is aimed at directly, with no scatter and no slide; the timer and the
    // target id are left as they were.
    if (!target->IsKindOf(Vehicle::StaticClass())) {
        GetObjPosition(m_aim.targetPos, target);
        return m_aim.targetPos;
    }
    if (target->GetId() == m_aim.targetId) {
        m_aim.reAimTimer -= dt;
    } else {
        // A new target makes the timer negative, so a point is drawn in this same call. The last
        // aim is not cleared, so the slide to the new target begins at the old one.
        m_aim.reAimTimer = -1.0f;
        m_aim.targetId = target->GetId();
    }
    const float period = GetComplexPrototype()->GetTimeOutForReAimGuns();
    if (m_aim.reAimTimer > 0.0f) {
        // With a period of 2 and 0.5 left on the timer, the aim is a quarter of the way back from
        // targetPos towards prevTargetPos.
        m_aim.lastTargetPos = m_aim.prevTargetPos.LengthSq() > kNoPointSquared
                                  ? m_aim.targetPos + (m_aim.prevTargetPos - m_aim.targetPos) * (m_aim.reAimTimer / period)
                                  : m_aim.targetPos;
        return m_aim.lastTargetPos;
    }
    m_aim.reAimTimer = period;
    // The old aim must be taken over before the lines below can overwrite it.
    m_aim.prevTargetPos = m_aim.lastTargetPos;
    m_aim.targetPos = DrawScatteredAimPoint(*static_cast<const Vehicle*>(target));
    // With no earlier point to slide from, the aim goes straight to the new one.
    if (m_aim.prevTargetPos.LengthSq() <= kNoPointSquared)
        m_aim.lastTargetPos = m_aim.targetPos;
    return m_aim.lastTargetPos;
}

CVector ComplexPhysicObj::DrawScatteredAimPoint(const Vehicle& target) const
{
    CVector point = target.GetAimPoint(g_GlobalProperties.GetCurrentDifficultyLevel()->m_enemyShootingDelay);
    const float relativeSpeed = (target.GetLinearVelocity() - GetLinearVelocity()).Length();
    const float distance = (point - GetPosition()).Length();
    // Scatter grows with relative speed and distance, from 0.2 at rest and point-blank towards
    // 1.2. A relative speed of 10 at distance 90 gives the root of 1 + 3, which is 2, and so 1.2 -
    // 0.135 = 1.065.
    const float scatter = 1.2f - std::exp(-std::sqrt(0.1f * relativeSpeed + distance / 30.0f));
    const CVector& size = target.GetSize();
    // The offsets run along the world's axes whatever the target's heading, so the larger
    // horizontal side serves for both.
    const float across = size.z > size.x ? size.z : size.x;
    point.y += BellDraw() * scatter * size.y;
    point.x += BellDraw() * scatter * across;
    point.z += BellDraw() * scatter * across;
    return point;
}

void ComplexPhysicObj::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    PhysicObj::LoadRuntimeFromXml(file, runtime);
    int targetId = m_aim.targetId;
    if (ReadIntAttribute(targetId, runtime, "TargetId"))
        m_aim.targetId = targetId;
    ReadFiniteFloat(m_aim.reAimTimer, runtime, "TimeOutForReAimGuns");
    ReadFiniteVector(m_aim.targetPos, runtime, "TargetPos");
    ReadFiniteVector(m_aim.prevTargetPos, runtime, "PrevTargetPos");
    ReadFiniteVector(m_aim.lastTargetPos, runtime, "LastTargetPos");
}

void ComplexPhysicObj::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    PhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("TargetId", CStr(int(m_aim.targetId)).c_str());
    runtime->SetAttribute("TimeOutForReAimGuns", FormatStr("%.3f", double(m_aim.reAimTimer)).c_str());
    WriteVector(runtime, "TargetPos", m_aim.targetPos);
    WriteVector(runtime, "PrevTargetPos", m_aim.prevTargetPos);
    WriteVector(runtime, "LastTargetPos", m_aim.lastTargetPos);
}

}  // namespace ai
