// A source of the sound library that plays 16-bit interleaved values its owner hands it as they
// are decoded (the video player's sound), apart from the library's channels: it plays on its
// own OpenAL source at a gain of its own, relative to the listener. Queue takes a block while
// one of its buffers is free; PlayedSeconds is the playback position, the clock a video is
// shown by. It must be closed before the sound library is.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {

class PcmStream {
public:
    static constexpr int kBufferCount = 16;

    // Null when the sound library is not running or the format can't be played (1 or 2
    // channels).
    static std::unique_ptr<PcmStream> Open(int channels, int rate);
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // Queues the values and keeps the source playing; false when every buffer is still queued
    // (try again once one has played). A block that OpenAL refuses is dropped.
    bool Queue(const std::vector<int16_t>& values);
    void SetGain(float gain);
    // Seconds of sound played since the first block; it stands still while nothing is queued.
    double PlayedSeconds();
    // True while queued values remain to be played.
    bool Playing();

private:
    PcmStream(int channels, int rate) : m_channels(channels), m_rate(rate) {}
    // Takes back the buffers that have played; called under the library's lock.
    void Reclaim();

    int m_channels;
    int m_rate;
    unsigned m_source = 0;
    std::vector<unsigned> m_buffers;
    std::vector<unsigned> m_free;
    std::deque<int64_t> m_queuedFrames;  // frames of each queued buffer, oldest first
    int64_t m_playedFrames = 0;          // frames of the buffers taken back
};

}  // namespace platform
