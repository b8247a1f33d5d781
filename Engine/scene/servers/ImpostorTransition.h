// The turn of a model drawn as geometry between g_impostorFeatDist and g_impostorThreshold
// towards the heading its impostor shows: the impostor has nine views 40 degrees apart around
// the vertical axis, and the model turns gradually from its own heading to the nearest view's,
// matching it exactly at the threshold, so that the switch to the impostor does not jump.
#pragma once
#include "Core/math/Quaternion.h"

#include <array>

class CVector;

constexpr int kImpostorViewCount = 9;

// The view (0 to 8) of the impostor of a node with rotation q at centre, seen from eye: the
// nearest of the nine headings, 40 degrees apart, to the node's heading relative to the eye.
int ImpostorView(const Quaternion& q, const CVector& centre, const CVector& eye);
// The shader constant of one impostor: (x, y + minY scale, z, view + 100 trunc(100 scale)) for
// a node at position, of the scale along x, whose model's lowest point is minY.
std::array<float, 4> ImpostorConstant(const CVector& position, float minY, float scale, int view);
// 0 at the feature distance and below, 1 at the threshold and beyond, linear between.
float ImpostorTurnWeight(float distance, float featureDistance, float threshold);
// The rotation of a node with rotation q (about the vertical axis) at centre, seen from eye.
Quaternion ImpostorTurnRotation(const Quaternion& q, const CVector& centre, const CVector& eye, float featureDistance,
                                float threshold);
