// The volume settings of the configuration (mus_Volume, snd_3dVolume, snd_2dVolume) run from 0 to
// 100; the sound manager's group and music volumes run from 0 to 255. Every place that feeds a
// setting to the sound manager converts it here, so the start-up and the option pages agree.
#pragma once
#include <algorithm>
#include <cstdint>

namespace tkx {

inline constexpr int kVolumeSettingMax = 100;

// The group volume of a setting; a setting outside 0..100 is held to it.
inline uint8_t GroupVolumeFromSetting(int setting)
{
    return uint8_t(std::clamp(setting, 0, kVolumeSettingMax) * 255 / kVolumeSettingMax);
}

}  // namespace tkx
