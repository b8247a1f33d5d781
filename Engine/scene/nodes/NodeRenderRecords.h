// The records that the small node kinds hand to their servers: what RenderItem draws, what the
// decal parameters forward, and the load point's question to its parent's server. The servers
// read them with the same layout.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <cstdint>

class SgNode;

// Decals and particles: the node's render-side world matrix.
struct NodeMatrixRecord {
    const CMatrix* matrix;
    SgNode* node;
};

// Projectors and point lights: a copy of the render-side world matrix and the radius.
struct NodeLightRecord {
    CMatrix matrix;
    float radius;
};

struct LinesRenderRecord {
    int32_t size;
    uint32_t color;
    CMatrix matrix;  // the render matrix for the pass flags
};

struct SpriteRenderRecord {
    const CVector* position;  // the node's render-side world position
    float xFactor;
    float zFactor;
    float angle;
    uint32_t color;
    int32_t mode;
    float phase;
};

// A node parameter that a node kind forwards to its server's SetItemParam: the value first.
struct NodeValueRecord {
    const void* value;
    SgNode* node;
};

// Item parameter 12292 of a parent's server: the transform of link point `item` of the parent's
// model for the load point node; a server that does not answer leaves the identity.
struct LoadpointQuery {
    SgNode* node = nullptr;
    CVector origin{0.0f, 0.0f, 0.0f};
    Quaternion rotation;
    CVector scale{1.0f, 1.0f, 1.0f};
    int32_t item = -1;
};
