// The file access the sound manager gives the sound library: every sample and stream is read
// through the engine's file server, so sound files come from loose data files or archives.
#pragma once

namespace platform {
struct SoundFileCallbacks;
}

namespace tkx {

const platform::SoundFileCallbacks& SoundFileCallbackTable();

}  // namespace tkx
