// The turn of a model drawn as geometry between g_impostorFeatDist and g_impostorThreshold
// towards the heading its impostor shows: the impostor has nine views 40 degrees apart around
// the vertical axis, and the model turns gradually from its own heading to the nearest view's,
// matching it exactly at the threshold, so that the switch to the impostor does not jump.
#pragma once
#include "Core/math/Quaternion.h"

class CVector;

// 0 at the feature distance and below, 1 at the threshold and beyond, linear between.
float ImpostorTurnWeight(float distance, float featureDistance, float threshold);
// The rotation of a node with rotation q (about the vertical axis) at centre, seen from eye.
Quaternion ImpostorTurnRotation(const Quaternion& q, const CVector& centre, const CVector& eye, float featureDistance,
                                float threshold);
