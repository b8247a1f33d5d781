// The info cone finds the object that the player points at with the mouse: a narrow cone from
// the camera through the cursor, as wide as InfoAreaRadius pixels, is tested against the geoms
// of the vehicles, turrets, boss parts and bats in the landscape cells around the camera that
// were drawn in the last frame; the one nearest the cone's axis that nothing hides wins. The
// player owns one, sets it up every frame from the camera and the cursor (Update) and keeps
// FindTarget's answer as the object under the cursor. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <memory>

namespace ai {

class PhysicObj;
class RayGeom;
class SphereGeom;

// What the cone is set up from: the camera, the point picked under the cursor (found or not),
// the camera's forward axis and the world direction through the cursor moved sideways by the
// cone's pixel radius.
struct ConeSight {
    CVector origin{0.0f, 0.0f, 0.0f};
    CVector forward{0.0f, 0.0f, 1.0f};
    bool picked = false;
    CVector pick{0.0f, 0.0f, 0.0f};
    CVector edge{0.0f, 0.0f, 1.0f};
};

class InfoCone : public tkx::KernelHeap {
public:
    InfoCone();
    ~InfoCone();
    InfoCone(const InfoCone&) = delete;
    InfoCone& operator=(const InfoCone&) = delete;

    // The sight of the application's camera and cursor; false without an application.
    bool Update(ObjId vehicle);
    // The cone of the frame from the sight; the vehicle is never a target.
    void Aim(ObjId vehicle, const ConeSight& sight);
    // The object nearest the axis, -1 for none.
    ObjId FindTarget() const;
    // Whether the ray from the camera towards the point meets anything within the length (the
    // distance to the point when the length is below 0.1); the hit in hit.
    bool IsHidden(const CVector& point, CVector& hit, float length) const;
    // The probe sphere, for the overlay's ai_infocone_debug.
    void DrawDebug() const;

    const CVector& GetTarget() const { return m_target; }
    const CVector& GetAxisDirection() const { return m_axisDir; }
    float GetMaxDistance() const { return m_maxDistance; }
    float GetSlope() const { return m_slope; }

private:
    // The object whose geoms the cone tests for the id of the cell, null when it takes none.
    const PhysicObj* Candidate(ObjId id) const;
    // The score of the object's nearest geom in the cone, 0 when none is in it unhidden.
    float Score(const PhysicObj& candidate) const;

    ObjId m_ownerId = INVALID_ID;
    CVector m_origin{0.0f, 0.0f, 0.0f};
    CVector m_target{0.0f, 0.0f, 0.0f};
    CVector m_axis{0.0f, 0.0f, 0.0f};
    CVector m_axisDir{0.0f, 0.0f, 0.0f};
    float m_maxDistance = 0.0f;
    float m_cosHalfAngle = 1.0f;
    float m_slope = 0.0f;
    std::unique_ptr<SphereGeom> m_probe;
    std::unique_ptr<RayGeom> m_ray;
};

}  // namespace ai
