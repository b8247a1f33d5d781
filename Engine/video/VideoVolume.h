// The loudness of a video's sound, from the sound settings: in hundredths of a decibel, 0 full
// and -10000 silent, each halving of snd_2dVolume (percent) taking off 1000; snd_Enable off
// (or a volume below 1) is silent. The sound plays at the gain 10^(volume / 2000).
#pragma once

namespace tkx {

constexpr int kSilentVideoVolume = -10000;

int VideoVolume(bool soundEnabled, int percent);
// VideoVolume of snd_Enable and snd_2dVolume as they are now.
int VideoVolumeFromSettings();
float VideoGain(int volume);

}  // namespace tkx
