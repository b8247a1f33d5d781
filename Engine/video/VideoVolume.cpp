#include "Engine/video/VideoVolume.h"

#include "Core/cvar/EngineConfig.h"

#include <algorithm>
#include <cmath>

namespace tkx {

int VideoVolume(bool soundEnabled, int percent)
{
    if (!soundEnabled || percent < 1)
        return kSilentVideoVolume;
    // log2 of the share, clamped to [-10, 0], in thousands; truncated toward zero.
    const double octaves = std::clamp(std::log2(percent / 100.0), -10.0, 0.0);
    return int(1000.0 * octaves);
}

int VideoVolumeFromSettings()
{
    return VideoVolume(CVAR(snd_Enable).GetB(), CVAR(snd_2dVolume).GetI());
}

float VideoGain(int volume)
{
    return float(std::pow(10.0, volume / 2000.0));
}

}  // namespace tkx
