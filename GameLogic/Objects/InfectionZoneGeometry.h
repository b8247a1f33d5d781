// The ground-plane geometry of infection zones: whether a point lies inside a zone's polygon (a
// point on an edge counts as inside), and the choice of at most two drop-out points ahead of the
// player and beyond his radar.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"

namespace ai {

// World x and z.
struct GroundPoint {
    float x = 0.0f;
    float y = 0.0f;
};

bool IsInsidePolygon(const tkx::Vector<GroundPoint>& polygon, GroundPoint point);

struct RadarScan {
    CVector position{0.0f, 0.0f, 0.0f};
    CVector direction{0.0f, 0.0f, 1.0f};
    float speedSq = 0.0f;
    float radarRadius = 500.0f;
    float range = 1000.0f;
    // Cosines of the half widths of the front and back sectors.
    float frontCos = 1.0f;
    float backCos = 1.0f;
};

// Indices into the points of at most two that lie within the range around the scan centre ahead of
// the player, outside his radar and inside the sector his speed allows, nearest first.
tkx::Vector<int> ChooseDropOutPoints(const tkx::Vector<GroundPoint>& points, const RadarScan& scan);

}  // namespace ai
