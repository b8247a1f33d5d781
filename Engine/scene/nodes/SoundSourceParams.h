// The parameters of a sound-source scene node (int32 values through SgNode::SetParam and
// GetParam): the node keeps its playback state in them, and the sounds server, which does the
// playing, reads and writes them.
#pragma once

namespace sound_source {

constexpr int kLooped = 9728;
// The sound manager's channel while it plays, -1 for none.
constexpr int kChannel = 9729;
// Non-zero: played as a 2D sound; zero: in 3D at the node's position.
constexpr int kFlat = 9730;
// The channel's frequency when it started.
constexpr int kFrequency = 9731;
// A float in the int32 word: the channel plays at the start frequency times this factor.
constexpr int kPitch = 9732;
// Zero makes the next play stop the channel.
constexpr int kPlaying = 9733;
constexpr int kVolume = 9734;

}  // namespace sound_source
