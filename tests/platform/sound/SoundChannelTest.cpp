/*
 * Covers the life of a channel from playSample to its end: volume, pause, pitch, pan, handles and
 * the choice of a channel when none is free. The tests play generated tones into the loopback
 * output, where time advances only as Render is called, and then judge the mix by its level, peak
 * or zero crossings. Handles carry a channel number in the low bits and a generation above it,
 * which is how an old handle is told from the current playback on the same channel.
 */
#include "SoundTestFixture.h"

namespace {

using namespace platform;
using test::Tone;

class SoundChannel : public test::SoundTest {};

TEST_F(SoundChannel, VolumeScalesTheLevelLinearly)
{
    StartLoopback();
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 1.0});
    const int loud = sound.playSample(kAnyChannel, sample, true);
    ASSERT_GE(loud, 0);
    // Set while the playback is still paused, so the whole measured stretch has this volume.
    sound.setVolume(loud, 255);
    sound.setPaused(loud, false);
    const double full = Render(0.2).Rms(0);
    sound.stopChannel(loud);
    const int half = sound.playSample(kAnyChannel, sample, true);
    sound.setVolumeAbsolute(half, 128);
    sound.setPaused(half, false);
    const double halved = Render(0.2).Rms(0);
    EXPECT_EQ(sound.volume(half), 128);
    ASSERT_GT(halved, 100);
    // 255 / 128 is about 1.99, hence a ratio of 2 within the tolerance.
    EXPECT_NEAR(full / halved, 2.0, 0.1);
}

TEST_F(SoundChannel, PauseStopAndTheEndOfAPlayback)
{
    StartLoopback();
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 0.3});
    const int handle = sound.playSample(kAnyChannel, sample, true);
    // A paused start mixes silence, yet the handle already counts as playing. Code that waits for
    // isPlaying to turn false therefore keeps waiting while a sound is paused.
    EXPECT_EQ(Render(0.1).Peak(), 0);
    EXPECT_TRUE(sound.isPlaying(handle));
    sound.setPaused(handle, false);
    EXPECT_GT(Render(0.1).Peak(), 1000);
    sound.setPaused(handle, true);
    Render(0.01);  // the mixer fades a stopped voice out over a few frames
    EXPECT_EQ(Render(0.1).Peak(), 0);
    EXPECT_TRUE(sound.isPlaying(handle));
    sound.setPaused(handle, false);
    // About 0.2 s of the 0.3 s tone are left after the first audible render, so 0.4 s run well
    // past its end.
    Render(0.4);
    EXPECT_FALSE(sound.isPlaying(handle)) << "a playback that does not loop ends by itself";

    const int looping = sound.playSample(kAnyChannel, sample, false);
    sound.setLoopMode(looping, kSoundLoopNormal);
    // 0.5 s is longer than the 0.3 s tone, so only a loop can still be playing.
    Render(0.5);
    EXPECT_TRUE(sound.isPlaying(looping));
    EXPECT_TRUE(sound.stopChannel(looping));
    EXPECT_FALSE(sound.isPlaying(looping));
    // Lets the short fade after the stop pass before silence is demanded.
    Render(0.01);
    EXPECT_EQ(Render(0.1).Peak(), 0);
}

TEST_F(SoundChannel, FrequencySetsThePitchAgainstTheSampleRate)
{
    StartLoopback();
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 1.0, .rate = 22050});
    const int handle = sound.playSample(kAnyChannel, sample, false);
    EXPECT_EQ(sound.frequency(handle), 22050);
    const int normal = Render(0.2).ZeroCrossings(0);
    sound.setFrequency(handle, 44100);
    const int doubled = Render(0.2).ZeroCrossings(0);
    EXPECT_EQ(sound.frequency(handle), 44100);
    // A sine crosses zero twice per period: 2 * 441 Hz * 0.2 s is about 176 crossings.
    EXPECT_NEAR(normal, 2 * 441 * 0.2, 4);
    // Playing 22050 Hz data at 44100 Hz runs through it twice as fast and raises the tone by an
    // octave, so the crossings double.
    EXPECT_NEAR(doubled, 2.0 * normal, 6);
}

TEST_F(SoundChannel, DefaultPanPlacesMono2DSounds)
{
    StartLoopback();
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 1.0});
    // Pan runs from 0 at the left over 128 in the middle to 255 at the right. The second number is
    // the bound for left / right: above 1.5 for 0, below 1 / 1.5 for 255.
    for (const auto& [pan, leftOverRight] : {std::pair{0, 1.5}, {128, 1.0}, {255, 1 / 1.5}}) {
        SCOPED_TRACE(pan);
        // Defaults are set before playSample because the new playback takes its pan from the
        // sample. kKeepDefault leaves the other three values alone.
        ASSERT_TRUE(sound.setSampleDefaults(sample, kKeepDefault, kKeepDefault, pan, kKeepDefault));
        const int handle = sound.playSample(kAnyChannel, sample, false);
        const test::Mix mix = Render(0.2);
        sound.stopChannel(handle);
        const double ratio = mix.Rms(0) / mix.Rms(1);
        if (pan == 128)
            EXPECT_NEAR(ratio, 1.0, 0.02);
        else
            EXPECT_TRUE(pan == 0 ? ratio > leftOverRight : ratio < leftOverRight) << ratio;
    }
}

TEST_F(SoundChannel, StaleHandlesAreRefusedAndBareNumbersReachTheChannel)
{
    // With a single channel, the second playback has to reuse the number of the first, so the two
    // handles differ only in the generation.
    StartLoopback(1);
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 1.0});
    const int first = sound.playSample(kAnyChannel, sample, false);
    sound.stopChannel(first);
    const int second = sound.playSample(kAnyChannel, sample, false);
    ASSERT_EQ(first & kChannelNumberMask, second & kChannelNumberMask);
    ASSERT_NE(first, second);

    EXPECT_FALSE(sound.setVolume(first, 10));
    EXPECT_EQ(sound.lastError(), kSoundBadParameter);
    EXPECT_FALSE(sound.stopChannel(first));
    // The refused call through the old handle must not reach the new playback, which still has its
    // full volume.
    EXPECT_EQ(sound.volume(second), 255);
    EXPECT_TRUE(sound.isPlaying(second));

    // A number without generation bits addresses whatever plays on that channel now, so it skips
    // the check that protects against old handles.
    const int bare = second & kChannelNumberMask;
    EXPECT_TRUE(sound.setVolume(bare, 100));
    EXPECT_EQ(sound.volume(second), 100);
    EXPECT_TRUE(sound.stopChannel(bare));
    EXPECT_FALSE(sound.isPlaying(second));
}

TEST_F(SoundChannel, NumbersOutsideTheTableAreRefused)
{
    StartLoopback(4);
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 1.0});
    const int handle = sound.playSample(kAnyChannel, sample, false);
    const int generation = handle >> 12;
    // The table has channels 0 to 3. The list tries the first number past it, the largest number
    // that fits below the generation bits, a current generation joined to channel 4, and negative
    // values. kAnyChannel is a request to playSample and names no channel here.
    for (const int bad : {4, 4095, (generation << 12) | 4, -2, -4, INT32_MIN, kAnyChannel}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(sound.setVolume(bad, 1));
        EXPECT_FALSE(sound.setPaused(bad, true));
        EXPECT_FALSE(sound.isPlaying(bad));
        EXPECT_EQ(sound.frequency(bad), 0);
        EXPECT_FALSE(sound.setChannelAttributes(bad, nullptr, nullptr));
        EXPECT_EQ(sound.lastError(), kSoundBadParameter);
    }
    // A negative number other than kAllChannels must not be taken for a request to stop
    // everything.
    EXPECT_FALSE(sound.stopChannel(-4));
    int local = 0;
    // A pointer the manager never handed out. It has to be recognised as foreign by its value,
    // since there is no sample behind it to read.
    auto* forged = reinterpret_cast<SoundSample*>(&local);
    EXPECT_EQ(sound.playSample(kAnyChannel, forged, false), -1);
    sound.freeSample(forged);
    EXPECT_EQ(sound.lastError(), kSoundBadParameter);
    // After all the refused calls the one real playback is unchanged.
    EXPECT_EQ(sound.volume(handle), 255);
    EXPECT_TRUE(sound.isPlaying(handle));
}

TEST_F(SoundChannel, StopAllChannels)
{
    StartLoopback(4);
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 1.0});
    // One playback runs and one is paused; stopping all channels has to end both.
    const int handles[] = {sound.playSample(kAnyChannel, sample, false), sound.playSample(kAnyChannel, sample, true)};
    EXPECT_TRUE(sound.stopChannel(kAllChannels));
    for (const int handle : handles)
        EXPECT_FALSE(sound.isPlaying(handle));
    Render(0.01);
    EXPECT_EQ(Render(0.1).Peak(), 0);
}

TEST_F(SoundChannel, AHigherPriorityTakesTheChannelOfTheOldestLowerOne)
{
    StartLoopback(2);
    SoundSample* world = LoadTone("world.wav", Tone{.seconds = 1.0});
    SoundSample* music = LoadTone("music.wav", Tone{.seconds = 1.0});
    // A higher number is a higher priority: music at 255 may displace world sounds at 128.
    ASSERT_TRUE(sound.setSampleDefaults(world, kKeepDefault, kKeepDefault, kKeepDefault, 128));
    ASSERT_TRUE(sound.setSampleDefaults(music, kKeepDefault, kKeepDefault, kKeepDefault, 255));
    const int older = sound.playSample(kAnyChannel, world, false);
    const int newer = sound.playSample(kAnyChannel, world, false);
    const int taken = sound.playSample(kAnyChannel, music, false);
    ASSERT_GE(taken, 0);
    // Both world sounds have the same lower priority, so age decides and the older one loses its
    // channel.
    EXPECT_EQ(taken & kChannelNumberMask, older & kChannelNumberMask);
    EXPECT_FALSE(sound.isPlaying(older));
    EXPECT_TRUE(sound.isPlaying(newer));
    EXPECT_EQ(sound.playSample(kAnyChannel, world, false), -1) << "equal priority takes nothing";
    EXPECT_EQ(sound.lastError(), kSoundNoFreeChannel);
    EXPECT_TRUE(sound.isPlaying(newer));
}

// The limit of simultaneous playbacks stops the sample's oldest one and reuses its channel.
TEST_F(SoundChannel, PlaybackLimitStopsTheOldestPlayback)
{
    // Eight channels leave plenty free, so the first playback can only be stopped by the limit of
    // two and not by a lack of channels.
    StartLoopback(8);
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 1.0});
    ASSERT_TRUE(sound.setSampleMaxPlaybacks(sample, 2));
    const int first = sound.playSample(kAnyChannel, sample, false);
    const int second = sound.playSample(kAnyChannel, sample, false);
    const int third = sound.playSample(kAnyChannel, sample, false);
    EXPECT_EQ(third & kChannelNumberMask, first & kChannelNumberMask);
    EXPECT_FALSE(sound.isPlaying(first));
    EXPECT_TRUE(sound.isPlaying(second));
    EXPECT_TRUE(sound.isPlaying(third));
}

}  // namespace
