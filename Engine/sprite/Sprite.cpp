/*
 * Draws textured quads by streaming four vertices per sprite. The plain shapes compute their
 * corners and go through the overload that looks up the application's device. The rotated ones
 * share DrawRotated, which turns corners around the origin, scales them if asked and moves them to
 * the centre last. Both routes end in the overload that takes a device.
 */
#include "Engine/sprite/Sprite.h"

#include "Engine/ThreadChecks.h"
#include "Engine/tkxapp.h"
#include "dxrender9/DeviceTypes.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <cmath>

namespace tkx {

namespace {

// Being equal at all corners, it makes the texture run evenly over the quad, without perspective.
constexpr float kSpriteRhw = 0.1f;

// Orders the corners for a strip: left 10, top 20, right 110, bottom 70 gives (10, 70), (10, 20),
// (110, 70), (110, 20).
SpriteCorners CornersOfRect(float left, float top, float right, float bottom, float uLeft, float vTop, float uRight,
                            float vBottom)
{
    return {{left, left, right, right}, {bottom, top, bottom, top}, {uLeft, uLeft, uRight, uRight},
            {vBottom, vTop, vBottom, vTop}};
}

void DrawRotated(float x, float y, float halfWidth, float halfHeight, uint32_t colour, float angle, float pivotX,
                 float pivotY, float uvAngle, float uvPivotU, float uvPivotV, bool scaled)
{
    IDevice* device = APP0 ? APP0->GetDevice() : nullptr;
    if (!device)
        return;
    // The corners lie around the origin, which makes the pivot relative to the centre. They run
    // top left, top right, bottom left, bottom right, and the texture coordinates follow that
    // order.
    SpriteCorners corners{{-halfWidth, halfWidth, -halfWidth, halfWidth},
                          {-halfHeight, -halfHeight, halfHeight, halfHeight},
                          {0.0f, 1.0f, 0.0f, 1.0f},
                          {0.0f, 0.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        if (angle != 0.0f)
            RotatePointAbout(corners.x[i], corners.y[i], angle, pivotX, pivotY);
        if (uvAngle != 0.0f)
            RotatePointAbout(corners.u[i], corners.v[i], uvAngle, uvPivotU, uvPivotV);
    }
    if (scaled) {
        // The centre and the corner offsets are scaled apart and added afterwards. On a 2048 x
        // 1536 back buffer a centre x of 512 and an offset of 64 become 1024 and 128, so the edge
        // lies at 1152.
        device->VirtualToScreen(x, y);
        for (int i = 0; i < 4; ++i)
            device->VirtualToScreen(corners.x[i], corners.y[i]);
    }
    for (int i = 0; i < 4; ++i) {
        corners.x[i] += x;
        corners.y[i] += y;
    }
    DrawSprite(*device, corners, 0.0f, colour);
}

}  // namespace

void DrawSprite(const SpriteCorners& corners, float z, uint32_t colour)
{
    if (IDevice* device = APP0 ? APP0->GetDevice() : nullptr)
        DrawSprite(*device, corners, z, colour);
}

void DrawSprite(IDevice& device, const SpriteCorners& corners, float z, uint32_t colour)
{
    // A call from the wrong thread is reported and still drawn.
    AssertRenderSide();
    const int buffer = device.GetVbStreaming(VERTEX_XYZWCT1);
    int first = 0;
    bool wrapped = false;
    // The lock reports in first where these four vertices begin in the shared buffer; the draw
    // below must start there.
    auto* vertices = static_cast<SpriteVertex*>(device.LockVertexBufferStreaming(buffer, 4, &first, &wrapped));
    if (!vertices)
        return;
    for (int i = 0; i < 4; ++i)
        vertices[i] = {corners.x[i], corners.y[i], z, kSpriteRhw, colour, corners.u[i], corners.v[i]};
    // The buffer must be unlocked before the device draws from it.
    device.UnlockVertexBuffer(buffer);
    device.SetStreamSource(0, buffer);
    device.DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, first, 2);
}

void DrawSpriteRect(float left, float top, float right, float bottom, uint32_t colour)
{
    DrawSprite(CornersOfRect(left, top, right, bottom, 0.0f, 0.0f, 1.0f, 1.0f), 0.0f, colour);
}

void DrawSpriteRectUV(float left, float top, float uLeft, float vTop, float right, float bottom, float uRight,
                      float vBottom, uint32_t colour)
{
    DrawSprite(CornersOfRect(left, top, right, bottom, uLeft, vTop, uRight, vBottom), 0.0f, colour);
}

void DrawSpriteQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour)
{
    // For an upright picture the points come in the order bottom left, top left, bottom right, top
    // right.
    DrawSprite({{x0, x1, x2, x3}, {y0, y1, y2, y3}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 0.0f}}, 0.0f, colour);
}

void DrawSpriteSquare(float centreX, float centreY, float half, uint32_t colour)
{
    DrawSpriteRect(centreX - half, centreY - half, centreX + half, centreY + half, colour);
}

void DrawSpriteRotated(float x, float y, float halfWidth, float halfHeight, uint32_t colour, float angle,
                       float pivotX, float pivotY, float uvAngle, float uvPivotU, float uvPivotV)
{
    DrawRotated(x, y, halfWidth, halfHeight, colour, angle, pivotX, pivotY, uvAngle, uvPivotU, uvPivotV, true);
}

void DrawSpriteRotatedUnscaled(float x, float y, float halfWidth, float halfHeight, uint32_t colour, float angle,
                               float pivotX, float pivotY, float uvAngle, float uvPivotU, float uvPivotV)
{
    DrawRotated(x, y, halfWidth, halfHeight, colour, angle, pivotX, pivotY, uvAngle, uvPivotU, uvPivotV, false);
}

void RotatePointAbout(float& x, float& y, float angle, float pivotX, float pivotY)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // Both offsets are taken before x is overwritten, because the new y needs the old x. A quarter
    // turn takes (1, 0) about the origin to (0, 1), which is clockwise on a screen whose y runs
    // down.
    const float dx = x - pivotX, dy = y - pivotY;
    x = dx * c - dy * s + pivotX;
    y = dy * c + dx * s + pivotY;
}

}  // namespace tkx
