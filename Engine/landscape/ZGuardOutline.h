// The z guard's outline on the ground. The guard closes the world in depth with the ceiling and
// the walls of the level box and, looking along the ground, a wall across the view just beyond
// the fog end. Seen from inside the box those walls overlap on screen, so the outline is the box
// cut by the fog wall's line: its edges are the walls to draw (the cut edge is the part of the fog
// wall that can be seen), its corners the ceiling's. Every ray from an eye inside meets one of
// them, where the first of the whole walls would have stopped it. From outside the box, or when
// the cut reaches beyond the fog wall's ends, the outline is the whole box and the fog wall is
// drawn whole besides it.
#pragma once
#include "Core/math/CVector.h"

#include <array>
#include <optional>

namespace zguard {

inline constexpr float kWallHeight = 5000.0f, kWallHalfWidth = 10000.0f;

// A wall across the view: centre on the ground, along the horizontal unit view direction; it
// reaches kWallHalfWidth to either side of the centre.
struct FogWall {
    CVector centre;
    CVector along;

    CVector Side() const { return {-along.z, 0.0f, along.x}; }
};

struct Outline {
    static constexpr int kMaxCorners = 5;
    // On the ground, in order round the outline.
    std::array<CVector, kMaxCorners> corners{};
    int count = 0;
    // Drawn whole besides the outline's walls.
    std::optional<FogWall> fogWall;
};

// The outline of the box from low to high in x and z and from the ground to kWallHeight, seen
// from eye, with the fog wall if the view has one.
Outline MakeOutline(const CVector& eye, float low, float high, const std::optional<FogWall>& fogWall);

}  // namespace zguard
