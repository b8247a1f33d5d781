/*
 * Projects the sun onto the screen and draws either its disc or a line of flares through the
 * screen centre, blended additively with depth off. RenderLensFlare stores the projection in the
 * caller's LensFlareState, then hands over to DrawSunDisc, or to Fade and DrawFlareLine. Fade
 * moves state.visibility toward the share that UnobstructedShare measured and DrawFlareLine scales
 * its colours by it, so the same state must come back on the next call. The texture handles and
 * the clock are shared by all states.
 */
#include "Engine/scene/LensFlare.h"

#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/sprite/Sprite.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFlareCount = 6;
constexpr int kSunDiscTexture = 5;
constexpr int kTextureLoadFlag = 2;
constexpr uint32_t kGlowColour = 0xFF3F7F7F;
constexpr float kFadePerMs = 0.002f;
constexpr float kTraceLength = 100000.0f;
constexpr float kLeastAlpha = 0.00392157f;

// position counts along the line from the screen centre (0) through the sun (1); negative values
// lie on the far side. With the centre at x = 400 and the sun at x = 600, 1.2 lands at 640 and
// -0.7 at 260.
struct FlareLineEntry {
    float position;
    float size;
    int red, green, blue;
};
constexpr FlareLineEntry kFlareLineEntries[kFlareCount] = {
    {1.2f, 1.0f, 150, 150, 150}, {-0.7f, 0.5f, 200, 200, 250}, {-0.8f, 0.7f, 250, 140, 50},
    {-1.5f, 2.0f, 140, 200, 50}, {-0.5f, 0.5f, 250, 140, 50},  {-0.3f, 0.3f, 250, 140, 50},
};

tkx::TexHandle g_flareTextures[kFlareCount] = {-1, -1, -1, -1, -1, -1};
tkx::TexHandle g_glowTexture = -1;
platform::MillisecondClock g_clock = nullptr;

uint32_t FlareClockNow()
{
    return g_clock ? g_clock() : platform::MonotonicMilliseconds();
}

// Each channel must lie in 0..255, since nothing is masked: a larger value would run into the
// channel above it.
uint32_t OpaqueColour(int red, int green, int blue)
{
    return 0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
}

struct Screen {
    float width, height;
    float halfWidth, halfHeight;  // integer halves
};

bool SquareOverlaps(float x, float y, float half, const Screen& screen)
{
    return x + half >= 0.0f && x - half <= screen.width && y + half >= 0.0f && y - half <= screen.height;
}

void DrawSunDisc(const LensFlareState& state, float flareSize, const Screen& screen)
{
    const float dx = state.screenX - screen.halfWidth, dy = state.screenY - screen.halfHeight;
    const float diagonalSq = screen.width * screen.width + screen.height * screen.height;
    // The root is half the sun's distance from the centre over the screen diagonal, so the disc
    // turns as the sun moves. On an 800 x 600 screen a sun in the corner is 500 of 1000 away, the
    // root is 0.25 and the angle 2.5.
    const float angle = 10.0f * std::sqrt((dx * dx + dy * dy) / diagonalSq * 0.25f);
    const float offsets[4][2] = {
        {-flareSize, -flareSize}, {flareSize, -flareSize}, {-flareSize, flareSize}, {flareSize, flareSize}};
    float corners[4][2];
    for (int i = 0; i < 4; ++i) {
        corners[i][0] = state.screenX + offsets[i][0];
        corners[i][1] = state.screenY + offsets[i][1];
        tkx::RotatePointAbout(corners[i][0], corners[i][1], angle, state.screenX, state.screenY);
    }
    tkx::DrawSpriteQuad(corners[0][0], corners[0][1], corners[1][0], corners[1][1], corners[2][0], corners[2][1],
                        corners[3][0], corners[3][1], tkx::kWhite);
}

// The share of four points of the sun's square (its upper left quarter's corners) that no
// scene trace from the viewer meets.
float UnobstructedShare(tkx::IDevice& device, const LensFlareState& state, float flareSize)
{
    SceneGraph* scene = GetSceneGraph();
    if (!scene)
        return 1.0f;
    const float t = flareSize / 2.0f;
    const CVector eye = *device.GetEyePosition();
    float share = 0.0f;
    for (const float oy : {-t, 0.0f}) {
        for (const float ox : {-t, 0.0f}) {
            CVector direction;
            device.ScreenToRay(&direction, state.screenX + ox, state.screenY + oy);
            CVector hit;
            // Each ray that meets nothing adds a quarter, so the share is a multiple of 0.25 that
            // a float holds exactly; Fade relies on that when it compares with ==.
            if (!scene->TraceLine(hit, eye, eye + direction * kTraceLength, {nullptr}, 0))
                share += 0.25f;
        }
    }
    return share;
}

void Fade(LensFlareState& state, float share)
{
    const uint32_t now = FlareClockNow();
    // While the target is reached the start time follows the clock, so a fade counts from the last
    // call without a change.
    if (share == state.visibility) {
        state.fadeTime = now;
        return;
    }
    const float f = float(now - state.fadeTime) * kFadePerMs;
    // f grows from the start of the fade but is applied to the value already moved, so the fade
    // speeds up: from 1 toward 0.5, a call at 100 ms gives 0.9 and one at 200 ms gives 0.74. From
    // 500 ms on the share itself is stored, which ends the fade.
    state.visibility = f >= 1.0f ? share : state.visibility + (share - state.visibility) * f;
}

int DrawFlareLine(tkx::IDevice& device, const LensFlareState& state, float flareSize, float intensity, bool flash,
                  const Screen& screen)
{
    const float dx = state.screenX - screen.halfWidth, dy = state.screenY - screen.halfHeight;
    const float r = std::min(1.0f, std::sqrt((dx / screen.halfWidth) * (dx / screen.halfWidth) +
                                             (dy / screen.halfHeight) * (dy / screen.halfHeight)));
    // Cubing makes the flares fall off fast from the centre: a sun halfway to the right edge has r
    // = 0.5 and a factor of 0.125, which at full visibility and intensity 1 turns a channel of 150
    // into 18.
    const float alpha = (1.0f - r) * (1.0f - r) * (1.0f - r) * state.visibility * intensity;
    if (alpha < kLeastAlpha)
        return 0;
    for (int i = 0; i < kFlareCount; ++i) {
        const FlareLineEntry& entry = kFlareLineEntries[i];
        device.SetTexture(0, g_flareTextures[i], -1.0);
        const auto scaled = [alpha](int channel) { return int(float(channel) * alpha); };
        const uint32_t colour = OpaqueColour(scaled(entry.red), scaled(entry.green), scaled(entry.blue));
        tkx::DrawSpriteSquare(screen.halfWidth + entry.position * dx, screen.halfHeight + entry.position * dy,
                              entry.size * flareSize, colour);
    }
    int triangles = 2 * kFlareCount;
    if (flash) {
        // The cap holds the flash to grey 127. It comes after the flares because the stage then
        // takes the vertex colour in place of a texture.
        const int grey = int(std::min(alpha, 0.5f) * 255.0f);
        device.SetTexture(0, -1, -1.0);
        device.SetTextureOp(0, tkx::kColourChannel, tkx::kSelectVertexColour);
        tkx::DrawSpriteRect(0.0f, 0.0f, screen.width, screen.height, OpaqueColour(grey, grey, grey));
        triangles += 2;
    }
    return triangles;
}

}  // namespace

bool LoadFlareTextures(tkx::IDevice& device)
{
    for (int i = 0; i < kFlareCount; ++i)
        device.LoadTexture(&g_flareTextures[i], CStr("data\\fx\\flare") + CStr(i) + ".bmp", kTextureLoadFlag);
    device.LoadTexture(&g_glowTexture, CStr("data\\fx\\flare0.bmp"), kTextureLoadFlag);
    return true;
}

void ReleaseFlareTextures(tkx::IDevice& device)
{
    for (tkx::TexHandle& texture : g_flareTextures)
        if (texture >= 0)
            device.ReleaseTexture(texture);
    if (g_glowTexture >= 0)
        device.ReleaseTexture(g_glowTexture);
    // Resetting the handles makes a second release do nothing and stops RenderLensFlare from
    // drawing.
    std::fill(std::begin(g_flareTextures), std::end(g_flareTextures), -1);
    g_glowTexture = -1;
}

bool AreFlareTexturesLoaded()
{
    return g_glowTexture >= 0;
}

void SetLensFlareClock(platform::MillisecondClock clock)
{
    g_clock = clock;
}

int RenderLensFlare(LensFlareState& state, int mode, const CVector& sunDirection, float sizeFactor, float intensity)
{
    tkx::IDevice* device = SceneDevice();
    if (!device || !AreFlareTexturesLoaded())
        return 0;
    D3DVIEWPORT9 viewport {};
    device->GetViewport(&viewport);
    const Screen screen {float(viewport.Width), float(viewport.Height), float(viewport.Width / 2),
                         float(viewport.Height / 2)};
    // A quarter of the screen height at most: 600 high gives 150 at factor 1 and 15 at 0.1 or
    // less.
    const float flareSize = screen.height * std::clamp(sizeFactor, 0.1f, 1.0f) * 0.25f;

    // The direction's own length does not move it on the screen; a unit direction in front of
    // the viewer has a positive depth.
    const CVector direction = sunDirection.Normalized();
    float depth = 0.0f;
    device->EyeOffsetToScreen(&state.screenX, &state.screenY, &depth, &direction);
    state.visible = false;
    state.glowVisible = 0;
    if (depth > 0.0f) {
        state.visible = SquareOverlaps(state.screenX, state.screenY, flareSize / 2.0f, screen);
        // The glow reaches further than the sun's square, so it can still show after that square
        // has left the screen.
        state.glowVisible = SquareOverlaps(state.screenX, state.screenY, 2.0f * flareSize, screen) ? 1 : 0;
    }

    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulate);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kStageOff);
    device->DisableTextureStage(1);
    // A return added after these two pushes must pass the two pops below, which run in the reverse
    // order.
    device->PushAndSetBlendMode(tkx::kBlendAdd);
    device->PushAndSetDepthMode(landscapestates::kDepthOff);
    int triangles = 0;
    // What remains must equal one of the two kinds exactly; both bits together, 3, draw nothing.
    const int drawn = mode & ~(kFlareOcclusionTest | kFlareGlowAndFlash);
    if (drawn == kFlareSunDisc && state.visible) {
        device->SetTexture(0, g_flareTextures[kSunDiscTexture], -1.0);
        DrawSunDisc(state, flareSize, screen);
        triangles = 2;
    } else if (drawn == kFlareLine) {
        if (state.glowVisible && (mode & kFlareGlowAndFlash)) {
            device->SetTexture(0, g_glowTexture, -1.0);
            tkx::DrawSpriteSquare(state.screenX, state.screenY, 4.0f * flareSize, kGlowColour);
            triangles = 2;
        }
        if (state.visible) {
            Fade(state, (mode & kFlareOcclusionTest) ? UnobstructedShare(*device, state, flareSize) : 1.0f);
            const bool flash = (mode & kFlareGlowAndFlash) != 0;
            if (state.visibility != 0.0f)
                triangles += DrawFlareLine(*device, state, flareSize, intensity, flash, screen);
        }
    }
    device->PopDepthMode();
    device->PopBlendMode();
    return triangles;
}
