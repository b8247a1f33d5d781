/*
 * Turns a particle's age into its colour and size by looking up twenty keys spaced 0.05 apart. The
 * simulation gets the age fraction once per particle and passes it to both lookups. Colour treats
 * one value as an unset key and searches outwards for set neighbours, while size uses every key.
 * Nothing is stored between calls.
 */
#include "Engine/particles/ParticleTracks.h"

#include "Core/math/MathUtil.h"
#include "Engine/particles/ParticleTypes.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {

constexpr int kTrackKeys = 20;
constexpr float kTrackKeySpacing = 0.05f;
constexpr uint32_t kUnsetTrackKey = 0xFFFFFFFFu;

uint32_t ScaleBytes(uint32_t color, float scale)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float byte = static_cast<float>((color >> shift) & 0xFF);
        // Each byte is cut, not rounded, so 101 scaled by 0.5 gives 50. The mask stops a result
        // from spilling into the neighbouring channel.
        result |= (static_cast<uint32_t>(TruncateToInt(byte * scale)) & 0xFF) << shift;
    }
    return result;
}

uint32_t InterpolateBytes(uint32_t low, uint32_t high, float w, float scale)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = static_cast<float>((low >> shift) & 0xFF);
        const float b = static_cast<float>((high >> shift) & 0xFF);
        result |= (static_cast<uint32_t>(TruncateToInt((w * (b - a) + a) * scale)) & 0xFF) << shift;
    }
    return result;
}

// trunc(u x 20) within 0..19; NaN counts as 0.
int TrackKeyIndex(float ageFraction)
{
    return std::clamp(TruncateToInt(ageFraction * kTrackKeys), 0, kTrackKeys - 1);
}

}  // namespace

float GetAgeFraction(const Particle& particle)
{
    // Written as a negated test so that a NaN lifetime also ends up here.
    if (!(particle.lifeTotal > 0.0f))
        return 1.0f;
    return (particle.lifeTotal - particle.life) / particle.lifeTotal;
}

uint32_t GetTrackColor(const uint32_t (&keys)[20], float ageFraction, bool scaleColor, float colorScale)
{
    const int k = TrackKeyIndex(ageFraction);
    if (keys[k] != kUnsetTrackKey)
        return scaleColor ? ScaleBytes(keys[k], colorScale) : keys[k];
    int below = k - 1;
    while (below >= 0 && keys[below] == kUnsetTrackKey)
        --below;
    int above = k + 1;
    while (above < kTrackKeys && keys[above] == kUnsetTrackKey)
        ++above;
    if (below < 0 && above >= kTrackKeys)
        return ScaleBytes(kUnsetTrackKey, colorScale);
    if (below < 0)
        return ScaleBytes(keys[above], colorScale);
    if (above >= kTrackKeys)
        return ScaleBytes(keys[below], colorScale);
    // With keys 4 and 8 set and those between unset, age 0.30 lies between 0.20 and 0.40 and gives
    // w = 0.5.
    const float w = (ageFraction - below * kTrackKeySpacing) / (above * kTrackKeySpacing - below * kTrackKeySpacing);
    return InterpolateBytes(keys[below], keys[above], w, colorScale);
}

float GetTrackSize(const float (&keys)[20], float ageFraction)
{
    // The fraction is bounded first so that any age converts to a key index.
    const float u = std::clamp(std::isnan(ageFraction) ? 0.0f : ageFraction, -1e6f, 1e6f);
    const int k = static_cast<int>(u * kTrackKeys);
    const float f = (u - k * kTrackKeySpacing) * kTrackKeys;
    if (k >= kTrackKeys - 1)
        return keys[kTrackKeys - 1];
    // The return above leaves k at 18 or less, so key + 1 stays inside the array; negative ages
    // start from key 0.
    const int key = std::max(k, 0);
    return keys[key] + (keys[key + 1] - keys[key]) * f;
}

}  // namespace tkx
