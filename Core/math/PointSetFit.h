// Fits of point sets for shadow projection: a bounding sphere grown around the points in one
// pass, and a projector (eye, viewing direction, view matrix, depth range and opening angles)
// fitted around the points as seen from an eye point. The shadow code passes the corner points
// of the objects that cast a shadow. An empty point set gives a zero sphere and an identity fit.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

using PointSet = tkx::Vector<CVector>;

struct BoundingSphere {
    CVector centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
};

struct ProjectorFit {
    // Unit viewing direction: points straight ahead of the eye along +z give (0, 0, -1), and the
    // points then lie at negative view depth.
    CVector direction{0.0f, 0.0f, 0.0f};
    CVector eye{0.0f, 0.0f, 0.0f};
    float verticalHalfAngle = 0.0f;    // radians
    float horizontalHalfAngle = 0.0f;  // radians
    float nearDepth = 1e32f;           // smallest view-space depth of the points
    float farDepth = 0.0f;             // largest view-space depth, not below 0
    CMatrix view = CMatrix::Identity();
    float verticalTangent = 0.0f;    // largest |y / z| in view space, after the aspect rule
    float horizontalTangent = 0.0f;  // largest |x / z|, after the aspect rule
};

// Encloses every point; not the smallest such sphere.
BoundingSphere ComputeBoundingSphere(const PointSet& points);
// The aspect rule reads g_shadowMapMinAspect: no tangent and no half-angle stays below that
// share of the larger one of its pair.
ProjectorFit FitProjectorToPoints(const PointSet& points, const CVector& eye, const CMatrix& orientation);
// atan(y) in radians.
float ArcTangent(float y);
