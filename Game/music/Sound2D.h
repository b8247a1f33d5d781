// How the music code has the sound manager make a sound: 2D, in the 2D sound group, one
// playback at a time, middle priority.
#pragma once

inline constexpr int kSound2D = 0, kSound2DGroup = 1, kMaxPlaybacks = 1, kPriority = 128;
