/*
 * Fills the gaps of a 20-key colour track in place. BakeColorKeys notes which keys are set, then
 * finds the nearest set key on either side of each gap and has Interpolate mix the two.
 */
#include "Engine/particles/ColorKeyBaking.h"

namespace tkx {

namespace {

constexpr uint32_t kUnset = 0xFFFFFFFFu;
constexpr int kKeys = 20;

uint32_t Interpolate(uint32_t low, uint32_t high, float w)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = static_cast<float>((low >> shift) & 0xFF);
        const float b = static_cast<float>((high >> shift) & 0xFF);
        // Truncates: from 10 to 20 at weight 0.25, 12.5 becomes 12.
        result |= (static_cast<uint32_t>(static_cast<int>(w * (b - a) + a)) & 0xFF) << shift;
    }
    return result;
}

}  // namespace

void BakeColorKeys(uint32_t (&keys)[20])
{
    // Only the keys set before baking are interpolated between: filled keys would carry their
    // truncation into the next ones.
    bool set[kKeys];
    for (int k = 0; k < kKeys; ++k)
        set[k] = keys[k] != kUnset;
    for (int k = 0; k < kKeys; ++k) {
        if (set[k])
            continue;
        // Stays 0 when no set key is found. An unset key 0 gets weight 0 against itself and so
        // remains white for the later gaps.
        int below = 0;
        for (int j = k - 1; j >= 0; --j)
            if (set[j]) {
                below = j;
                break;
            }
        int above = -1;
        for (int m = k + 1; m < kKeys; ++m)
            if (set[m]) {
                above = m;
                break;
            }
        if (above < 0)
            keys[k] = keys[below];
        else
            keys[k] = Interpolate(keys[below], keys[above], static_cast<float>(k - below) / static_cast<float>(above - below));
    }
}

}  // namespace tkx
