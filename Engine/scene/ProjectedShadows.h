// The layout of the projected shadow textures: the casters of up to three landscape cells drawn
// flattened along the sun from straight above into one target, each cell in its own colour
// channel, and the matrices that flatten a caster, draw it from above and carry world positions
// back into the texture for the receivers (landscape, roads, grass).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "dxrender9/DeviceTypes.h"

#include <array>
#include <cstdint>

namespace projectedshadows {

constexpr float kCellSize = 128.0f;
constexpr int kCellsPerGroup = 3;
// The packed colour a caster of the group's i-th cell is drawn in: blue, green, red.
constexpr uint32_t kChannelColours[kCellsPerGroup] = {0x000000FFu, 0x0000FF00u, 0x00FF0000u};

struct Cell {
    int x, z;
};

// Up to three cells that share one texture, block size 1.
struct CellGroup {
    Cell cells[kCellsPerGroup];
    int count = 0;
    int size = 1;
    float fadeStart = 0.0f;
    float fadeEnd = 0.0f;
    tkx::TexHandle target = -1;
};

// The counters of one frame's pass: draw calls and primitives laid over the receivers and drawn
// into the textures, and the cells shadowed.
struct Statistics {
    int32_t putDips = 0;
    int32_t putPolys = 0;
    int32_t toTexDips = 0;
    int32_t toTexPolys = 0;
    int32_t cells = 0;
};

// The matrix that takes a world point (row vector) to (s (x - cx) + 0.5, 0, s (z - cz) + 0.5, 1):
// the shaders read the texture at its first and third outputs.
CMatrix ShadowTextureTransform(float scale, float cx, float cz);
// The projection onto the plane y = height along the direction toward the sun.
CMatrix FlatteningMatrix(const CVector& sun, float height);
// The orthographic projection of an area width world units wide, seen from above.
CMatrix CasterProjection(float width);
// The view from (cx, 5000, cz) straight down, z up the texture.
CMatrix CasterView(float cx, float cz);
// The channel colour of the group's i-th cell as (r, g, b, a) floats scaled to strength.
std::array<float, 4> ChannelFactor(int index, float strength);
// The fade band of the group textures: min(128, 0.75 start) to min((rings - 0.5) 128, 0.75 end).
void FadeRange(float fogStart, float fogEnd, int rings, float& fadeStart, float& fadeEnd);
// The scale of ShadowTextureTransform that maps a block of size cells onto a texture of side
// texels less a two-texel margin on each side.
float GroupTextureScale(int textureSide, int blockSize);
// The detail area's centre: radius + 1 ahead of the eye along the view's forward axis.
CVector DetailCentre(const CVector& eye, const CVector& forward, float radius);
// The cells farthest from the eye first (horizontal distance to their centres), in groups of
// three, the last group holding what is left.
tkx::Vector<CellGroup> GroupCells(tkx::Vector<Cell> cells, const CVector& eye);

}  // namespace projectedshadows
