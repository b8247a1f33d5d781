// The line shapes of the ground sight indicators, in the x-z plane of the node's frame with the
// height on y: every point lies kHeightAboveGround above the ground under its world position.
// A circle of 16 pieces of radius r about the origin; the circle with a cross 1.1 r long each
// way; the circle with a gap at +z, -x, -z and +x, each bordered by two lines running inwards;
// an arrow of seven lines pointing toward -z (r wide, its shaft r/2 wide and r long).
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

#include <functional>
#include <vector>

enum class SightShape { kCircle, kSight, kFlower, kArrow };

struct SightLine {
    CVector a;
    CVector b;
};

// The ground's height at a world x, z.
using GroundHeight = std::function<float(float x, float z)>;

inline constexpr float kHeightAboveGround = 0.5f;

// The shape's lines in the frame's coordinates; the frame places them in the world.
std::vector<SightLine> BuildSightShape(SightShape shape, float radius, const CMatrix& frame, const GroundHeight& ground);
