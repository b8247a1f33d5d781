// Records of the application's immediate drawing (tkxApplication's quad batch and debug
// primitives, renderHelpers.cpp): the three streaming vertex layouts they write, the oriented
// box the debug view draws, and the quad batch the interface and the particles fill and flush.
// A batch gathers up to 999 quads into one indexed draw over a fixed index buffer of 1000 quads.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>
#include <memory>

class CMatrix;

namespace tkx {

class IEffect;

// Streaming kind 2: a coloured world point.
struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(ColourVertex) == 16);

// Streaming kind 4: a pre-transformed point in screen pixels.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

// Streaming kind 6: a coloured, textured world point.
struct WorldVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(WorldVertex) == 24);

// Corner c (a min/max combination) lies at position + axes * c, row i of the axes giving
// component i.
struct OrientedBox {
    CVector position;
    float axes[3][3];
    CVector min;
    CVector max;

    // The box min..max in the frame of transform: position = its translation, axis i = column
    // i of its 3x3 part made unit length. With unitAxes false, component i of min and max is
    // scaled by the length axis i had instead.
    void Set(const CVector& boxMin, const CVector& boxMax, const CMatrix& transform, bool unitAxes);
    // The smallest and largest coordinates of the eight corners.
    void GetAABB(CVector& minimum, CVector& maximum) const;
};

struct QuadBatch {
    static constexpr int kVertexCapacity = 4000;
    static constexpr int kQuadCapacity = 1000;
    static constexpr int kScreenKind = 4;
    static constexpr int kWorldKind = 6;

    QuadBatch();

    std::unique_ptr<ScreenVertex[]> screenVertices;
    std::unique_ptr<WorldVertex[]> worldVertices;
    int indexBuffer = -1;
    int streamingBuffer = -1;
    // The array being filled: screenVertices or worldVertices.
    void* currentVertices = nullptr;
    int stride = int(sizeof(ScreenVertex));
    IEffect* effect = nullptr;
    int count = 0;
};

// A, R, G, B = alpha * 255 and n * 127 + 128 per axis, each cut to its 8 bits.
uint32_t PackNormalToColor(const CVector& normal, float alpha);

}  // namespace tkx
