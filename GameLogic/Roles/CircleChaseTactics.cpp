/*
 * Steers a chaser around its target by recomputing, on each call, a point an eighth of a turn
 * further along a circle. Two countdowns vary the drive: one redraws how far the point is shifted
 * from the circle, the other switches between driving and braking. Both start at zero, so the
 * first call with a positive dt draws both.
 */
#include "GameLogic/Roles/CircleChaseTactics.h"

#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// Within this squared distance of its circle point a braking chaser stops.
constexpr float kBrakeDistanceSq = 2500.0f;
constexpr float kLaps = 3.0f;

float RandomSign()
{
    return tkx::Rand() * 2 / (tkx::kRandMax + 1) != 0 ? 1.0f : -1.0f;
}

}  // namespace

ChaseTacticsCircle::ChaseTacticsCircle(ObjId targetId, ObjId chaserId, float radius)
    : ChaseTactics(targetId, chaserId), m_radius(radius), m_cwSign(RandomSign())
{
}

void ChaseTacticsCircle::Init()
{
    ChaseGoal goal;
    CVector unused;
    if (!FindGoal(goal, unused))
        return;
    // The radius must not be less than touching distance, or the cap on TpDisp in
    // ComputePointToMove would turn negative.
    m_radius = std::max(m_radius, goal.chaser->GetIntersectionRadius() + goal.target->GetIntersectionRadius());
}

float ChaseTacticsCircle::GetCircleTime(const PhysicObj* chaser) const
{
    if (!chaser || !chaser->IsKindOf(Vehicle::StaticClass()))
        return 0.0f;
    const float maxSpeed = static_cast<const Vehicle*>(chaser)->GetMaxSpeed();
    if (maxSpeed == 0.0f)
        return std::numeric_limits<float>::infinity();
    // With radius 40 and speed 20 this is 6 * pi * 40 / 20, about 37.7 s.
    return 2.0f * kLaps * std::numbers::pi_v<float> * m_radius / maxSpeed;
}

CVector& ChaseTacticsCircle::ComputePointToMove(CVector& point, float dt)
{
    ChaseGoal goal;
    if (!FindGoal(goal, point))
        return point;
    const CVector& centre = goal.chaserCentre;
    const CVector& target = goal.targetCentre;
    const CVector d = centre - target;
    const float angle = -m_cwSign * std::numbers::pi_v<float> / 4.0f;
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    // Turns the offset from target to chaser about the vertical axis. With CwSign +1, a chaser on
    // the +x side gets a point between +x and +z; with -1, between +x and -z.
    const CVector ahead(d.x * cosA + d.z * sinA, d.y, -d.x * sinA + d.z * cosA);
    const CVector offset = ahead.Normalized() * m_radius;
    // A positive TpDisp pulls the point toward the target, a negative one pushes it out.
    const CVector circlePoint = target + offset - offset.Normalized() * m_tpDisp;

    m_ttlTpDisp -= dt;
    if (m_ttlTpDisp < 0.0f) {
        // A circle time of 0 redraws the shift on each frame of positive dt, while an infinite one
        // keeps it for good.
        m_ttlTpDisp = tkx::RandomInRange(0.07f, 0.12f) * GetCircleTime(goal.chaser);
        const float touching = goal.chaser->GetIntersectionRadius() + goal.target->GetIntersectionRadius();
        // With radius 40 and touching distance 30, a draw of 20 is cut to 10, which leaves the
        // point 30 from the target. The new shift takes effect on the next call, as circlePoint is
        // already computed.
        m_tpDisp = std::min(tkx::RandomInRange(-0.5f, 0.5f) * m_radius, m_radius - touching);
    }
    m_ttlBrake -= dt;
    if (m_ttlBrake < 0.0f) {
        // The length is chosen by the phase that is ending, so it must be drawn before the flag
        // flips: the end of braking draws a long driving phase.
        m_ttlBrake = m_mustBrake ? tkx::RandomInRange(3.0f, 10.0f) : tkx::RandomInRange(0.3f, 0.5f);
        m_mustBrake = !m_mustBrake;
    }
    if (m_mustBrake && (circlePoint - centre).LengthSq() <= kBrakeDistanceSq)
        point = centre;
    else
        point = SteeringPoint(centre, circlePoint);
    return point;
}

void ChaseTacticsCircle::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::LoadFromXml(file, element);
    ReadFloatAttribute(m_radius, element, "Radius");
    ReadFloatAttribute(m_cwSign, element, "CwSign");
    ReadFloatAttribute(m_tpDisp, element, "TpDisp");
    ReadFloatAttribute(m_ttlTpDisp, element, "TtlTpDisp");
    tkx::cmn::ReadXmlBool(m_mustBrake, element, "MustBrake");
    ReadFloatAttribute(m_ttlBrake, element, "TtlBrake");
}

void ChaseTacticsCircle::SaveToXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::SaveToXml(file, element);
    WriteFloatAttribute(element, "Radius", m_radius);
    WriteFloatAttribute(element, "CwSign", m_cwSign);
    WriteFloatAttribute(element, "TpDisp", m_tpDisp);
    WriteFloatAttribute(element, "TtlTpDisp", m_ttlTpDisp);
    element->SetAttribute("MustBrake", m_mustBrake ? "1" : "0");
    WriteFloatAttribute(element, "TtlBrake", m_ttlBrake);
}

}  // namespace ai
