// Screen sprites: textured, coloured quads drawn directly in screen pixels, for the loading
// screen, the console, the post effects, the lens flare, the landscape's frame and the game's
// interface. Each call writes four pre-transformed vertices into the device's streaming buffer
// and draws them as a strip of two triangles, corners (0, 1, 2) and (1, 2, 3): corners 0 and 3
// are diagonally opposite. The module binds no texture and sets no state: the caller does.
//
// The variants build the corners of common shapes; DrawSpriteRotated takes its rectangle in the
// virtual screen of 1024 x 768 units and rotates before it scales to the back buffer.
#pragma once
#include <cstdint>

namespace tkx {

class IDevice;

// Device vertex type 4 (already transformed, coloured, textured).
struct SpriteVertex {
    float x, y, z;
    // Always 0.1.
    float rhw;
    // ARGB, alpha in the high byte.
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 28);

struct SpriteCorners {
    float x[4], y[4];
    float u[4], v[4];
};

// The base operation, on the application's device; nothing is drawn without one, or when the
// streaming buffer does not lock.
void DrawSprite(const SpriteCorners& corners, float z, uint32_t colour);
void DrawSprite(IDevice& device, const SpriteCorners& corners, float z, uint32_t colour);

// z 0; corners (left, bottom), (left, top), (right, bottom), (right, top) with the texture's
// (0, 1), (0, 0), (1, 1), (1, 0).
void DrawSpriteRect(float left, float top, float right, float bottom, uint32_t colour);
void DrawSpriteRectUV(float left, float top, float uLeft, float vTop, float right, float bottom, float uRight,
                      float vBottom, uint32_t colour);
// Four given corners with the texture coordinates of DrawSpriteRect.
void DrawSpriteQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour);
void DrawSpriteSquare(float centreX, float centreY, float half, uint32_t colour);
// Centred at (x, y) in virtual units, turned by angle about the pivot (relative to the centre),
// its texture coordinates turned by uvAngle about (uvPivotU, uvPivotV); then scaled to pixels.
void DrawSpriteRotated(float x, float y, float halfWidth, float halfHeight, uint32_t colour, float angle,
                       float pivotX, float pivotY, float uvAngle, float uvPivotU, float uvPivotV);
// The same with every quantity already in pixels.
void DrawSpriteRotatedUnscaled(float x, float y, float halfWidth, float halfHeight, uint32_t colour, float angle,
                               float pivotX, float pivotY, float uvAngle, float uvPivotU, float uvPivotV);
// x' = (x - px) cos a - (y - py) sin a + px, y' = (y - py) cos a + (x - px) sin a + py.
void RotatePointAbout(float& x, float& y, float angle, float pivotX, float pivotY);

}  // namespace tkx
