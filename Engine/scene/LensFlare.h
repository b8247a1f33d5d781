// The lens flare: the sun drawn on the screen as a turning disc, and on request a glow around
// it, a line of six coloured flares through the screen centre and a brightening flash, faded by
// how much of the sun the scene hides. The landscape's frame draws the disc once per frame with
// its own LensFlareState; the point-light server loads the flare textures
// ("data\fx\flare0.bmp" .. "flare5.bmp", the glow "data\fx\flare0.bmp") and releases them.
//
// RenderLensFlare's mode: bits 2 and 3 aside, 1 draws the disc and 2 the glow and the flares;
// bit 2 (kFlareOcclusionTest) traces four points of the sun through the scene, and bit 3
// (kFlareGlowAndFlash) adds the glow and the flash. A change of the hidden share fades in over
// at most 500 ms of the flare clock (the platform's milliseconds; tests give their own).
#pragma once
#include "platform/MonotonicClock.h"

#include <cstdint>

class CVector;
namespace tkx {
class IDevice;
}

struct LensFlareState {
    // Where the sun projected to in the last call.
    float screenX = 0.0f;
    float screenY = 0.0f;
    // The sun's square overlaps the viewport.
    bool visible = false;
    // The faded share of the sun that is not hidden, 0..1.
    float visibility = 0.0f;
    // The flare clock's time at which the current fade began.
    uint32_t fadeTime = 0;
    int32_t glowVisible = 0;
};

inline constexpr int kFlareSunDisc = 1;
inline constexpr int kFlareLine = 2;
inline constexpr int kFlareOcclusionTest = 4;
inline constexpr int kFlareGlowAndFlash = 8;

// Loads the six flare textures and the glow texture through the device; true.
bool LoadFlareTextures(tkx::IDevice& device);
void ReleaseFlareTextures(tkx::IDevice& device);
bool AreFlareTexturesLoaded();
// Draws the flare toward the unit sun direction with the size factor (clamped to 0.1 .. 1) and
// the intensity; returns the triangles drawn. Nothing is drawn while the textures are not
// loaded or the sun lies behind the viewer; then the fade is left as it was.
int RenderLensFlare(LensFlareState& state, int mode, const CVector& sunDirection, float sizeFactor, float intensity);
// The clock of the fade; null goes back to the platform's.
void SetLensFlareClock(platform::MillisecondClock clock);
