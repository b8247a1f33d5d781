// One playing video between the decoder's thread and the main thread. The thread reads the file
// and decodes it, queues the sound on its own source of the sound library and holds each
// picture back until its time comes on the sound's clock (the wall clock while no sound plays).
// Pictures are handed over through one CPU frame and two auto-reset events: the thread writes
// the frame only after taking "consumed" and then sets "ready"; the main thread reads it only
// after taking "ready" and then sets "consumed". Each side waits at most 30 ms: a picture the
// main thread has not taken by then is dropped, and the main thread draws nothing that frame.
#pragma once
#include "platform/thread/SyncEvent.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class MediaDecoder;
class PcmStream;
}  // namespace platform

namespace tkx {

class VideoFile;

class VideoStream {
public:
    static constexpr unsigned kHandOverMilliseconds = 30;

    // Null, with error holding the reason, when the file is missing or can't be decoded.
    static std::unique_ptr<VideoStream> Open(const char* name, std::string& error);
    // Stops the thread and waits for it.
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    int Width() const;
    int Height() const;
    bool HasSound() const { return m_sound != nullptr; }

    // Starts the thread; the sound plays at gain (1 full).
    void Start(float gain);
    // True once the last picture was handed over (or dropped), the sound has played out, or the
    // file could not be read on (Failure then tells why).
    bool Ended() const { return m_ended.load(); }
    std::string Failure() const;

    // Main thread: waits for the next picture; when true the picture can be read with Frame
    // until FrameShown hands the frame back.
    bool WaitForFrame();
    // Width x Height pixels of 32-bit colour (bytes B, G, R, A), Width x 4 bytes a row, top row
    // first.
    const uint8_t* Frame() const { return m_frame.data(); }
    void FrameShown();

private:
    VideoStream(std::unique_ptr<VideoFile> file, std::unique_ptr<platform::MediaDecoder> decoder);

    void Run();
    void ShowPicture();
    void PlaySound();
    void PlayOut();
    // Sleeps until the clock reaches time; false when the stream is stopped meanwhile.
    bool WaitUntil(double time);
    double Clock();
    double WallSeconds() const;

    std::unique_ptr<VideoFile> m_file;
    std::unique_ptr<platform::MediaDecoder> m_decoder;
    std::unique_ptr<platform::PcmStream> m_sound;
    std::vector<uint8_t> m_frame;
    std::vector<int16_t> m_samples;
    platform::SyncEvent m_frameReady{false, false};
    platform::SyncEvent m_frameConsumed{false, true};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_ended{false};
    mutable std::mutex m_failureLock;
    std::string m_failure;
    double m_startSeconds = 0;
    double m_soundStart = -1.0;  // the time of the first sound block (decoders start late)
    double m_clockOffset = 0;    // sound clock minus wall clock while the sound last played
    std::thread m_thread;
};

}  // namespace tkx
