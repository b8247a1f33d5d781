/*
 * Decodes a video on its own thread and paces it by a clock that follows the sound. Open chains
 * file, decoder and stream; Start launches Run, which sends pictures to ShowPicture and sound
 * blocks to PlaySound until the file ends or fails, then raises m_ended. The loops in these steps
 * test m_stopping, so the destructor's join can return. The clock's offsets belong to that thread
 * alone and need no lock.
 */
#include "Engine/video/VideoStream.h"

#include "Engine/video/VideoFile.h"
#include "platform/sound/PcmStream.h"
#include "platform/video/MediaDecoder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace tkx {

namespace {

// Caps each sleep so that a waiting thread soon notices m_stopping and reads the clock again,
// which may have shifted with the sound.
constexpr double kLongestSleepSeconds = 0.010;
constexpr auto kQueueRetry = std::chrono::milliseconds(5);
// A sound whose position stands still this long has stalled: the end does not wait for it.
constexpr double kStalledSoundSeconds = 1.0;

void SleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

std::unique_ptr<VideoStream> VideoStream::Open(const char* name, std::string& error)
{
    std::unique_ptr<VideoFile> file = VideoFile::Open(name);
    if (!file) {
        error = platform::MediaDecoder::ErrorString(-ENOENT);
        return nullptr;
    }
    std::unique_ptr<platform::MediaDecoder> decoder = platform::MediaDecoder::Open(file->Input(), error);
    if (!decoder)
        return nullptr;
    return std::unique_ptr<VideoStream>(new VideoStream(std::move(file), std::move(decoder)));
}

VideoStream::VideoStream(std::unique_ptr<VideoFile> file, std::unique_ptr<platform::MediaDecoder> decoder)
    : m_file(std::move(file)), m_decoder(std::move(decoder))
{
    // Four bytes a pixel, so 640 x 480 takes 1228800 bytes. The size never changes afterwards,
    // which keeps the pointer from Frame valid.
    m_frame.resize(size_t(m_decoder->Width()) * size_t(m_decoder->Height()) * 4);
    // Without sound in the file m_sound stays null, which is why its users test it first.
    if (m_decoder->HasSound())
        m_sound = platform::PcmStream::Open(m_decoder->SoundChannels(), m_decoder->SoundRate());
}

VideoStream::~VideoStream()
{
    // Must be set before the join, or the thread would play on to the end of the file. The thread
    // is not joinable if Start never ran.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    // The sound's source goes before the decoder and the file it reads.
    m_sound.reset();
    m_decoder.reset();
}

int VideoStream::Width() const
{
    return m_decoder->Width();
}

int VideoStream::Height() const
{
    return m_decoder->Height();
}

void VideoStream::Start(float gain)
{
    if (m_sound)
        m_sound->SetGain(gain);
    // Set before the thread exists, because Clock reads it there without a lock.
    m_startSeconds = WallSeconds();
    m_thread = std::thread(&VideoStream::Run, this);
}

std::string VideoStream::Failure() const
{
    std::lock_guard guard(m_failureLock);
    return m_failure;
}

bool VideoStream::WaitForFrame()
{
    return m_frameReady.Wait(kHandOverMilliseconds);
}

void VideoStream::FrameShown()
{
    m_frameConsumed.Set();
}

void VideoStream::Run()
{
    while (!m_stopping) {
        const platform::MediaEvent event = m_decoder->Next();
        if (event == platform::MediaEvent::Picture) {
            ShowPicture();
        } else if (event == platform::MediaEvent::Sound) {
            PlaySound();
        } else {
            if (event == platform::MediaEvent::Failed) {
                std::lock_guard guard(m_failureLock);
                m_failure = m_decoder->ErrorText();
            } else {
                PlayOut();
            }
            break;
        }
    }
    // Raised last, after any failure text is stored, so a caller that sees Ended can fetch the
    // reason.
    m_ended = true;
}

void VideoStream::ShowPicture()
{
    if (!WaitUntil(m_decoder->Time()))
        return;
    // The event starts out set, so the first picture passes at once. Later ones need FrameShown;
    // after 30 ms without it, this picture is dropped and the frame left alone.
    if (!m_frameConsumed.Wait(kHandOverMilliseconds))
        return;
    if (m_decoder->ConvertPicture(m_frame.data(), m_decoder->Width() * 4))
        m_frameReady.Set();
    else
        m_frameConsumed.Set();
}

void VideoStream::PlaySound()
{
    if (!m_sound)
        return;
    m_decoder->ConvertSound(m_samples);
    // Negative means not yet set, so only the first block's time is kept, as the base to which
    // Clock adds the played seconds.
    if (m_soundStart < 0.0)
        m_soundStart = m_decoder->Time();
    // A refused block is offered again every 5 ms. Decoding stands still meanwhile, which keeps
    // the thread from running far ahead of the sound.
    while (!m_stopping && !m_sound->Queue(m_samples))
        std::this_thread::sleep_for(kQueueRetry);
}

// The end of the file: the main thread gets its time to take the last picture, and the queued
// sound plays out.
void VideoStream::PlayOut()
{
    if (m_frameConsumed.Wait(kHandOverMilliseconds))
        m_frameConsumed.Set();
    if (!m_sound)
        return;
    // No played time equals -1, so the first pass records a position and starts the stall timer
    // from there.
    double position = -1.0, movedAt = WallSeconds();
    while (!m_stopping && m_sound->Playing()) {
        const double now = WallSeconds(), played = m_sound->PlayedSeconds();
        if (played != position) {
            position = played;
            movedAt = now;
        } else if (now - movedAt > kStalledSoundSeconds) {
            return;
        }
        SleepSeconds(kLongestSleepSeconds);
    }
}

bool VideoStream::WaitUntil(double time)
{
    while (!m_stopping) {
        const double ahead = time - Clock();
        if (ahead <= 0.0)
            return true;
        SleepSeconds(std::min(ahead, kLongestSleepSeconds));
    }
    return false;
}

// While sound plays, its position is the time, and the gap to the wall clock is remembered. With a
// start of 0.2, 3.0 seconds played and 3.25 on the wall, the time is 3.2 and the offset -0.05. If
// the sound then stops, 4.0 on the wall gives 3.95, so the time runs on without a jump.
double VideoStream::Clock()
{
    const double wall = WallSeconds() - m_startSeconds;
    if (m_sound && m_sound->Playing()) {
        const double played = m_soundStart + m_sound->PlayedSeconds();
        m_clockOffset = played - wall;
        return played;
    }
    return wall + m_clockOffset;
}

double VideoStream::WallSeconds() const
{
    // A steady clock is not moved by changes to the system time, which would otherwise stall or
    // rush the pictures.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace tkx
