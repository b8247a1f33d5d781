#include "tools/texgen/DialogArt.h"

#include "tools/texgen/UiTextures.h"

#include <algorithm>
#include <cmath>

namespace texgen {

namespace {

constexpr int kArtHorizon = 100;
constexpr float kSunX = 120, kSunY = 78, kSunRadius = 16;

uint32_t ArtColour(float r, float g, float b)
{
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// Dusk: deep blue at the top to orange at the horizon, the sun low over it.
uint32_t DuskSky(int x, int y)
{
    const float t = float(y) / kArtHorizon;
    const float dx = float(x) - kSunX, dy = float(y) - kSunY;
    const float glow = std::exp(-(dx * dx + dy * dy) / (2 * 30.0f * 30.0f));
    if (dx * dx + dy * dy < kSunRadius * kSunRadius)
        return ArtColour(1.0f, 0.86f, 0.55f);
    return ArtColour(0.12f + 0.83f * t + 0.3f * glow, 0.14f + 0.40f * t + 0.2f * glow, 0.35f - 0.15f * t);
}

// The depot: a tank on legs and a shed with a flat roof, dark against the sky.
bool InDepot(int x, int y)
{
    const float tankX = 40, tankY = 78, tankRadius = 12;
    const float dx = float(x) - tankX, dy = float(y) - tankY;
    const bool tank = dx * dx + dy * dy < tankRadius * tankRadius;
    const bool legs = y >= 88 && y < kArtHorizon && (x == 32 || x == 33 || x == 47 || x == 48);
    const bool shed = x >= 56 && x < 86 && y >= 84 && y < kArtHorizon;
    const bool roof = x >= 52 && x < 90 && y >= 81 && y < 84;
    return tank || legs || shed || roof;
}

// Sand below the horizon, darker towards the viewer, with a road that narrows to the horizon.
uint32_t DesertGround(int x, int y)
{
    const float depth = float(y - kArtHorizon) / float(kDialogArtSize - kArtHorizon);
    const float centre = kDialogArtSize / 2.0f, halfWidth = 4 + 60 * depth;
    const float ripple = 0.04f * std::sin(float(x) * 0.35f + float(y) * 0.9f);
    if (std::fabs(float(x) - centre) < halfWidth) {
        const bool stripe = std::fabs(float(x) - centre) < 1 + depth * 2 && (y / 6) % 2 == 0;
        return stripe ? ArtColour(0.9f, 0.85f, 0.6f) : ArtColour(0.22f, 0.2f, 0.2f);
    }
    return ArtColour(0.78f - 0.35f * depth + ripple, 0.55f - 0.25f * depth + ripple, 0.3f - 0.15f * depth);
}

}  // namespace

std::vector<uint8_t> MakeDialogArtDds()
{
    return MakeArgbDds(kDialogArtSize, kDialogArtSize, [](int x, int y) {
        if (y >= kArtHorizon)
            return DesertGround(x, y);
        return InDepot(x, y) ? ArtColour(0.08f, 0.06f, 0.1f) : DuskSky(x, y);
    });
}

}  // namespace texgen
