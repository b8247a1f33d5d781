/*
 * Opens and closes the sound manager with different outputs and channel counts, and checks which
 * calls work before and after init. The output kind is selected first, as init uses the selection.
 */
#include "SoundTestFixture.h"

namespace {

using namespace platform;

class SoundDevice : public test::SoundTest {};

TEST_F(SoundDevice, OpensTheChosenOutput)
{
    struct Case {
        SoundOutputKind kind;
        const char* device;
        int channels;
        bool opens;
        int error;
    };
    // Channel counts from 0 to 255 are accepted; -1 and 256 fall just outside. After a failed init
    // the count reads 0.
    const Case cases[] = {
        {SoundOutputKind::Default, nullptr, 16, true, kSoundNoError},
        {SoundOutputKind::Loopback, nullptr, 0, true, kSoundNoError},
        {SoundOutputKind::Loopback, nullptr, 255, true, kSoundNoError},
        {SoundOutputKind::Named, "no such sound device", 16, false, kSoundDeviceFailed},
        {SoundOutputKind::Loopback, nullptr, 256, false, kSoundBadParameter},
        {SoundOutputKind::Loopback, nullptr, -1, false, kSoundBadParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        SelectSoundOutput(c.kind, c.device);
        EXPECT_EQ(sound.init(test::kMixRate, c.channels, 0), c.opens);
        EXPECT_EQ(sound.lastError(), c.error);
        EXPECT_EQ(sound.channelCount(), c.opens ? c.channels : 0);
        int16_t frame[2];
        // Frames can be pulled by hand only from an open loopback output.
        EXPECT_EQ(RenderSoundFrames(frame, 1), c.opens && c.kind == SoundOutputKind::Loopback);
        // Closed in each round, because a second init on an open manager is refused.
        sound.close();
    }
}

TEST_F(SoundDevice, NothingWorksBeforeInitAndInitIsOnce)
{
    EXPECT_EQ(sound.loadSample(kAnySampleSlot, "tone.wav", 0), nullptr);
    EXPECT_EQ(sound.lastError(), kSoundNotInitialised);
    EXPECT_FALSE(sound.stopChannel(kAllChannels));
    StartLoopback();
    EXPECT_FALSE(sound.init(test::kMixRate, 8, 0));
    EXPECT_EQ(sound.lastError(), kSoundAlreadyInitialised);
    // The refused init leaves the running output with its 8 channels.
    EXPECT_EQ(sound.channelCount(), 8);
    sound.update();
    EXPECT_GE(sound.cpuUsage(), 0.0f);
}

}  // namespace
