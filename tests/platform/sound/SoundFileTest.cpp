/*
 * Follows sound data from the file callbacks to the decoded sample or stream. The callbacks lead
 * to an in-memory set of files that records which bytes were read and how many files are open, and
 * that can be told to fail its reads. The tests use this to check the reading, the error codes,
 * the format and size of decoded samples, and the mode bits that may change after loading.
 */
#include "SoundTestFixture.h"

namespace {

using namespace platform;
using test::CountingSoundFiles;
using test::Tone;

class SoundFiles : public test::SoundTest {};

TEST_F(SoundFiles, EveryByteComesThroughTheCallbacks)
{
    StartLoopback();
    SoundSample* sample = LoadTone("sample.wav", Tone{.seconds = 0.3});
    EXPECT_TRUE(CountingSoundFiles::Instance().AllSeen("sample.wav"));
    EXPECT_EQ(CountingSoundFiles::Instance().OpenFiles(), 0) << "a loaded sample keeps no file open";
    sound.freeSample(sample);

    AddTone("stream.flac", Tone{.seconds = 0.5, .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16});
    SoundStream* stream = sound.openStream("stream.flac", kSound2D);
    ASSERT_NE(stream, nullptr);
    sound.playStream(kAnyChannel, stream, false);
    // A stream decodes while it plays, so the 0.5 s file has to be rendered past its end before
    // all its bytes can have been read.
    Render(0.8);
    EXPECT_TRUE(CountingSoundFiles::Instance().AllSeen("stream.flac"));
    // Unlike a sample, the stream keeps its file open after the end, until closeStream.
    EXPECT_EQ(CountingSoundFiles::Instance().OpenFiles(), 1);
    sound.closeStream(stream);
}

TEST_F(SoundFiles, FailuresGiveTheirCodes)
{
    StartLoopback();
    platform::SoundFileCallbacks incomplete = CountingSoundFiles::Callbacks();
    // One missing function makes the whole table unacceptable. The one set earlier stays in use,
    // which the error codes below rely on.
    incomplete.tell = nullptr;
    sound.setFileCallbacks(incomplete);
    EXPECT_EQ(sound.lastError(), kSoundBadParameter) << "the complete table stays";
    // This file exists on disk but was not added to the callbacks' files, so finding it would mean
    // that the manager opened it directly.
    const std::string onDisk = m_folder / "on-disk.wav";
    ASSERT_TRUE(test::WriteTone(onDisk, Tone{}));
    AddTone("broken.wav", Tone{});
    CountingSoundFiles::Instance().Add("text.wav", "This is a text file, not a sound.\n");
    struct Case {
        std::string name;
        bool failReads;
        int error;
    };
    const Case cases[] = {
        {"missing.wav", false, kSoundFileNotFound},
        {onDisk, false, kSoundFileNotFound},  // never opened past the callbacks
        {"text.wav", false, kSoundUnknownFormat},
        {"broken.wav", true, kSoundFileReadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, so the read failure meant for broken.wav doesn't carry over. That
        // file is otherwise a valid tone.
        CountingSoundFiles::Instance().FailReads(c.failReads);
        EXPECT_EQ(sound.loadSample(kAnySampleSlot, c.name.c_str(), kSound2D), nullptr);
        EXPECT_EQ(sound.lastError(), c.error);
        EXPECT_EQ(sound.openStream(c.name.c_str(), kSound2D), nullptr);
        EXPECT_EQ(sound.lastError(), c.error);
    }
}

TEST_F(SoundFiles, FileDecidesChannelsAndRateAndModeDecidesTheWidth)
{
    struct Case {
        const char* name;
        int channels;
        int rate;
        int format;
        unsigned mode;
        unsigned bytesPerValue;
        Tone::Shape shape = Tone::Shape::Sine;
    };
    const Case cases[] = {
        {"mono16.wav", 1, 22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kSoundDecode16Bits | kSound2D, 2},
        {"stereo8.wav", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, kSoundDecode8Bits | kSoundStereo | kSound2D, 1},
        {"mono.ogg", 1, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS, kSoundDecode8Bits, 1},
        {"stereo.flac", 2, 22050, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kSoundStereo, 2, Tone::Shape::Noise},
    };
    StartLoopback();
    // Kept outside the loop because the peak spans all samples loaded so far, while the current
    // size goes back to 0 after each one.
    unsigned peak = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundSample* sample =
            LoadTone(c.name, Tone{.shape = c.shape, .seconds = 0.5, .rate = c.rate, .channels = c.channels, .format = c.format}, c.mode);
        ASSERT_NE(sample, nullptr);
        // The mode reads back as given, with kSoundMono added when the file has one channel.
        EXPECT_EQ(sound.sampleMode(sample), c.mode | (c.channels == 1 ? kSoundMono : 0));
        EXPECT_EQ(sound.sampleDefaultFrequency(sample), c.rate);
        unsigned current = 0;
        sound.memoryStats(&current, &peak);
        // Half a second of frames times channels times bytes per value. For stereo.flac that is
        // 11025 * 2 * 2 = 44100 bytes; it has no width bit in its mode and is decoded to 16 bits.
        // For mono.ogg with the 8-bit flag it is 22050 * 1 * 1 = 22050.
        EXPECT_EQ(current, c.rate / 2 * c.channels * c.bytesPerValue);
        const int handle = sound.playSample(kAnyChannel, sample, false);
        EXPECT_GT(Render(0.1).Peak(), 1000);
        sound.stopChannel(handle);
        sound.freeSample(sample);
        sound.memoryStats(&current, nullptr);
        EXPECT_EQ(current, 0u);
    }
    // Each sample is freed before the next is loaded, so the peak is the largest single one, 44100
    // bytes, and not a sum.
    EXPECT_EQ(peak, 44100u / 2 * 2) << "the largest sample decoded";
}

TEST_F(SoundFiles, LoopBitsChangeAndTheRestStays)
{
    StartLoopback();
    SoundSample* sample = LoadTone("tone.wav", Tone{.seconds = 0.2}, kSoundLoopOff | kSound2D);
    ASSERT_TRUE(sound.setSampleMode(sample, kSoundLoopNormal | kSound2D | kSoundDecode8Bits));
    // The loop bit replaces kSoundLoopOff, but the 8-bit flag is ignored: the data was decoded at
    // load time and its width is fixed by then.
    EXPECT_EQ(sound.sampleMode(sample), kSoundLoopNormal | kSound2D | kSoundMono);
    const int handle = sound.playSample(kAnyChannel, sample, false);
    // 0.5 s is past the end of the 0.2 s tone, so a playback still running must have looped.
    Render(0.5);
    EXPECT_TRUE(sound.isPlaying(handle)) << "the sample's loop bit reaches new playbacks";
}

}  // namespace
