// The chase tactics without states of their own (ChaseTactics.h), T and C being the target's and
// the chaser's mass centres:
// - Ahead: a point ChaseDistance ahead of the target on its course.
// - ShootDistance: closes in to T beyond the chaser's MaxShootDist R, backs away one distance
//   further inside 0.75 R, and holds between.
// - Band: the same between an inner and an outer radius, which the role gives it anew each time
//   it makes the tactic (they are not saved).
// - Block: right in front of the target, just far enough for the two not to overlap; a target
//   heading straight up or down is blocked on its +x side.
// - Side: beside the target at Distance on the side it drew at construction (a coin toss); it
//   changes sides only when the other side's point is strictly nearer to the chaser.
#pragma once
#include "GameLogic/Roles/ChaseTactics.h"

namespace ai {

class ChaseTacticsAhead : public ChaseTactics {
public:
    ChaseTacticsAhead(ObjId targetId, ObjId chaserId, float distance);
    CVector& ComputePointToMove(CVector& point, float dt) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    float GetChaseDistance() const { return m_chaseDistance; }

private:
    float m_chaseDistance;
};

class ChaseTacticsShootDistance : public ChaseTactics {
public:
    using ChaseTactics::ChaseTactics;
    CVector& ComputePointToMove(CVector& point, float dt) override;
};

class ChaseTacticsBand : public ChaseTactics {
public:
    ChaseTacticsBand(ObjId targetId, ObjId chaserId, float innerRadius, float outerRadius);
    CVector& ComputePointToMove(CVector& point, float dt) override;

private:
    float m_innerRadius;
    float m_outerRadius;
};

class ChaseTacticsBlock : public ChaseTactics {
public:
    using ChaseTactics::ChaseTactics;
    CVector& ComputePointToMove(CVector& point, float dt) override;
};

class ChaseTacticsSide : public ChaseTactics {
public:
    // Draws the side: +1 for a draw of 16384 or more, else -1.
    ChaseTacticsSide(ObjId targetId, ObjId chaserId, float distance);
    CVector& ComputePointToMove(CVector& point, float dt) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    float GetDistance() const { return m_distance; }
    float GetSide() const { return m_side; }

private:
    float m_distance;
    float m_side;
};

}  // namespace ai
