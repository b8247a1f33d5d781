/*
 * Plays streams to their end, in loops, paused and rewound, and checks when the end callback
 * reports. In most tests the loopback output is used and streaming advances with Render, so the
 * callback count can be compared after an exact amount of audio. The last test opens an output
 * without loopback and waits for the streaming thread instead. The callback writes into a record
 * on the test's stack, so a stream that may still report has to be closed before the test returns.
 */
#include "SoundTestFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace platform;
using test::Tone;

// Holds what the end callback received. The pointer and length start at values the callback is not
// expected to pass, so a null buffer and a length of 0 prove that it wrote them.
struct EndRecord {
    std::atomic<int> calls{0};
    SoundStream* stream = nullptr;
    void* buffer = reinterpret_cast<void*>(1);
    int length = -1;
    std::thread::id thread;
};

bool RecordEnd(SoundStream* stream, void* buffer, int length, void* user)
{
    auto* record = static_cast<EndRecord*>(user);
    record->stream = stream;
    record->buffer = buffer;
    record->length = length;
    record->thread = std::this_thread::get_id();
    // Raised last: the counter is atomic, so a test on another thread that sees it above 0 also
    // sees the fields written before it.
    ++record->calls;
    return false;
}

class SoundStreams : public test::SoundTest {
protected:
    SoundStream* OpenTone(const std::string& name, const Tone& tone, unsigned mode = kSound2D | kSoundStereo)
    {
        AddTone(name, tone);
        SoundStream* stream = sound.openStream(name.c_str(), mode);
        EXPECT_NE(stream, nullptr) << sound.lastError();
        return stream;
    }
};

TEST_F(SoundStreams, EndCallbackFiresOnceAndAReplayAfterTheEndWorks)
{
    StartLoopback();
    SoundStream* stream = OpenTone("short.ogg", Tone{.seconds = 0.5, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS});
    EndRecord record;
    ASSERT_TRUE(sound.setStreamEndCallback(stream, RecordEnd, &record));
    const int handle = sound.playStream(kAnyChannel, stream, false);
    ASSERT_GE(handle, 0);
    // 0.3 s of the 0.5 s stream are played here, so the end must not have been reported yet.
    EXPECT_GT(Render(0.3).Peak(), 1000);
    EXPECT_EQ(record.calls, 0);
    Render(0.5);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.stream, stream);
    EXPECT_EQ(record.buffer, nullptr);
    EXPECT_EQ(record.length, 0);
    EXPECT_FALSE(sound.isPlaying(handle));
    // More rendering after the end must not report it again.
    Render(0.5);
    EXPECT_EQ(record.calls, 1);

    // A stream that played out stands at its end, so it is rewound before it is played again.
    ASSERT_TRUE(sound.rewindStream(stream));
    const int again = sound.playStream(kAnyChannel, stream, false);
    EXPECT_GT(Render(0.3).Peak(), 1000);
    EXPECT_TRUE(sound.isPlaying(again));
    Render(0.5);
    EXPECT_EQ(record.calls, 2);

    // Rewound while its last buffers play, the stream goes on from the start.
    sound.rewindStream(stream);
    const int third = sound.playStream(kAnyChannel, stream, false);
    Render(0.3);
    // Only 0.2 s of the stream are left at this point. The 0.5 s rendered next would pass the end
    // if the rewind did not take effect, and the count would rise to 3.
    sound.rewindStream(stream);
    Render(0.5);
    EXPECT_TRUE(sound.isPlaying(third));
    EXPECT_EQ(record.calls, 2);
    EXPECT_TRUE(sound.closeStream(stream));
}

// 0.3 s end in the last of the 1024-frame blocks of the mix, after the last refill of the render.
TEST_F(SoundStreams, ChannelTakenFromAStreamThatPlayedOutStillReportsTheEnd)
{
    // A single channel makes the sample below take the one the stream used.
    StartLoopback(1);
    SoundStream* stream = OpenTone("short.wav", Tone{.seconds = 0.3, .rate = 22050});
    SoundSample* sample = LoadTone("click.wav", Tone{.seconds = 0.1});
    EndRecord record;
    sound.setStreamEndCallback(stream, RecordEnd, &record);
    sound.playStream(kAnyChannel, stream, false);
    // 13312 frames are 13 blocks of 1024, with two values per frame for the stereo mix.
    std::vector<int16_t> mix(2 * 13312);
    ASSERT_TRUE(RenderSoundFrames(mix.data(), 13312));
    // The data has run out, but no refill has noticed it yet, so the report is still due.
    EXPECT_EQ(record.calls, 0);
    // Reusing the channel must not lose that report; it arrives during the render that follows,
    // exactly once.
    EXPECT_GE(sound.playSample(kAnyChannel, sample, false), 0);
    Render(0.1);
    EXPECT_EQ(record.calls, 1);
    sound.closeStream(stream);
}

TEST_F(SoundStreams, LoopingStreamNeverEnds)
{
    StartLoopback();
    SoundStream* stream = OpenTone("loop.wav", Tone{.seconds = 0.3});
    EndRecord record;
    sound.setStreamEndCallback(stream, RecordEnd, &record);
    // The off bit is cleared before the loop bit is set, as the two exclude each other. The other
    // mode bits are kept.
    ASSERT_TRUE(sound.setStreamMode(stream, (sound.streamMode(stream) & ~kSoundLoopOff) | kSoundLoopNormal));
    const int handle = sound.playStream(kAnyChannel, stream, false);
    // With the next render this makes 1.6 s, more than five passes of the 0.3 s tone.
    Render(1.4);
    EXPECT_GT(Render(0.2).Peak(), 1000);
    EXPECT_TRUE(sound.isPlaying(handle));
    EXPECT_EQ(record.calls, 0);
    EXPECT_TRUE(sound.closeStream(stream));
    // Closing a stream also ends its playback, so the handle goes stale with it.
    EXPECT_FALSE(sound.isPlaying(handle));
}

TEST_F(SoundStreams, PausedStartVolumeAndLength)
{
    StartLoopback();
    SoundStream* stream = OpenTone("long.wav", Tone{.seconds = 12.0, .rate = 22050});
    EXPECT_EQ(sound.streamLengthMs(stream), 12000);
    // The stream exposes a sample that carries its defaults, so rate and priority are handled by
    // the same calls as for loaded samples.
    SoundSample* sample = sound.streamSample(stream);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sound.sampleDefaultFrequency(sample), 22050);
    EXPECT_TRUE(sound.setSampleDefaults(sample, kKeepDefault, kKeepDefault, kKeepDefault, 255));
    const int handle = sound.playStream(kAnyChannel, stream, true);
    EXPECT_EQ(Render(0.2).Peak(), 0);
    sound.setVolume(handle, 128);
    sound.setPaused(handle, false);
    const double half = Render(0.2).Rms(0);
    sound.setVolume(handle, 255);
    EXPECT_NEAR(Render(0.2).Rms(0) / half, 2.0, 0.1);
    // Stopping ends the playback but keeps the stream open, so it still has to be closed.
    EXPECT_TRUE(sound.stopStream(stream));
    EXPECT_FALSE(sound.isPlaying(handle));
    EXPECT_TRUE(sound.closeStream(stream));
    EXPECT_FALSE(sound.closeStream(stream)) << "a closed stream is refused";
}

// On a real device the streaming thread refills and ends streams without any call.
TEST_F(SoundStreams, StreamingThreadDeliversTheEnd)
{
    ASSERT_TRUE(sound.init(test::kMixRate, 4, 0)) << sound.lastError();
    // StartLoopback is not used here, so the file callbacks are set by hand before the stream is
    // opened.
    sound.setFileCallbacks(test::CountingSoundFiles::Callbacks());
    SoundStream* stream = OpenTone("short.wav", Tone{.seconds = 0.3});
    EndRecord record;
    sound.setStreamEndCallback(stream, RecordEnd, &record);
    sound.playStream(kAnyChannel, stream, false);
    // Real time passes here, so the wait has a limit: a lost callback fails the test after 3 s
    // instead of blocking it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (record.calls == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(record.calls, 1);
    EXPECT_NE(record.thread, std::this_thread::get_id());
    // Closed while the record still exists, as the streaming thread holds a pointer to it through
    // the callback.
    EXPECT_TRUE(sound.closeStream(stream));
}

}  // namespace
