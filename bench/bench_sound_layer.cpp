// The sound library's file callbacks and streaming against libsndfile used directly: loading
// 200 short samples through the callback file system against decoding the same bytes through
// libsndfile's virtual I/O, and four OGG streams played over 10 s of loopback mixing against
// decoding the same files straight.
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundOutput.h"
#include "support/TempFolder.h"
#include "support/sound/CountingSoundFiles.h"
#include "support/sound/ToneFile.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int kSampleCount = 200;
// Four streams at 300, 400, 500 and 600 Hz, so no two of the OGG files hold the same tone.
constexpr int kStreamCount = 4;
constexpr int kMixRate = 44100;

std::string SampleName(int index)
{
    return "sample" + std::to_string(index) + ".wav";
}

std::string StreamName(int index)
{
    return "stream" + std::to_string(index) + ".ogg";
}

// The files once per process, in memory.
void PrepareFiles()
{
    // Set only at the end of the function, after every file has been added. Each benchmark calls
    // PrepareFiles before its timed loop, so the first one run pays for writing and encoding and
    // the rest return at once.
    static bool prepared = false;
    if (prepared)
        return;
    test::TempFolder folder;
    auto& files = test::CountingSoundFiles::Instance();
    for (int index = 0; index < kSampleCount; ++index) {
        const test::Tone tone{.frequency = 200.0 + index, .seconds = 0.2};
        test::WriteTone(folder / SampleName(index), tone);
        files.AddFromDisk(SampleName(index), folder / SampleName(index));
    }
    for (int index = 0; index < kStreamCount; ++index) {
        // The length and rate have to agree with the mixing benchmark, which renders ten blocks of
        // kMixRate frames: 10.0 s at 44,100 Hz is 441,000 stereo frames, so the streams last for
        // the whole render.
        const test::Tone tone{.frequency = 300.0 + 100 * index, .seconds = 10.0, .rate = kMixRate, .channels = 2,
                              .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
        test::WriteTone(folder / StreamName(index), tone);
        files.AddFromDisk(StreamName(index), folder / StreamName(index));
    }
    prepared = true;
}

// The user pointer handed to sf_open_virtual comes back in every callback and is cast to this
// type. The bytes are borrowed, so the string must outlive the open file. Position stays between 0
// and the size, which keeps the subtraction in Read from going negative.
struct MemoryReader {
    const std::string* bytes;
    sf_count_t position = 0;

    static sf_count_t Length(void* user) { return static_cast<MemoryReader*>(user)->bytes->size(); }
    static sf_count_t Seek(sf_count_t offset, int origin, void* user)
    {
        auto* reader = static_cast<MemoryReader*>(user);
        // Any origin other than SEEK_SET and SEEK_CUR counts from the end. With 100 bytes, offset
        // -10 from the end gives 90, and offset 20 from the end is clamped to 100.
        const sf_count_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? reader->position : Length(user);
        reader->position = std::clamp<sf_count_t>(base + offset, 0, Length(user));
        return reader->position;
    }
    static sf_count_t Read(void* buffer, sf_count_t count, void* user)
    {
        auto* reader = static_cast<MemoryReader*>(user);
        // A read near the end is cut short: at position 90 of 100 bytes, a request for 16 copies
        // 10, and the next one returns 0, which signals the end of the data.
        const sf_count_t read = std::min(count, Length(user) - reader->position);
        std::copy_n(reader->bytes->data() + reader->position, read, static_cast<char*>(buffer));
        reader->position += read;
        return read;
    }
    static sf_count_t Tell(void* user) { return static_cast<MemoryReader*>(user)->position; }
};

// Decodes a whole file from memory with libsndfile alone; the frame count.
int64_t DecodeStraight(const std::string& bytes, std::vector<int16_t>& values)
{
    // The slots are positional: length, seek, read, write, tell. Write stays null because the file
    // is opened with SFM_READ.
    SF_VIRTUAL_IO io{MemoryReader::Length, MemoryReader::Seek, MemoryReader::Read, nullptr, MemoryReader::Tell};
    MemoryReader reader{&bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    int64_t frames = 0;
    // The channel count is known only once the file is open. Samples are interleaved, so 4,096
    // stereo frames need 8,192 values. Callers pass the same vector for each file, so it rarely
    // has to allocate.
    values.resize(4096 * info.channels);
    // The count returned is in frames, not values, and 0 ends the loop. 441,000 frames take 107
    // full reads and one of 2,728.
    while (const sf_count_t read = sf_readf_short(file, values.data(), 4096))
        frames += read;
    sf_close(file);
    return frames;
}

// The output has to be chosen before init opens it, and the callbacks must be in place before the
// first load or open, since the names passed later exist only in the in-memory set.
void StartLoopback()
{
    SelectSoundOutput(SoundOutputKind::Loopback);
    GetSoundLibrary().init(kMixRate, 16, 0);
    GetSoundLibrary().setFileCallbacks(test::CountingSoundFiles::Callbacks());
}

void LoadSamplesThroughCallbacks(benchmark::State& state)
{
    PrepareFiles();
    StartLoopback();
    const SoundLibrary& sound = GetSoundLibrary();
    std::vector<SoundSample*> samples(kSampleCount);
    for (auto _ : state) {
        for (int index = 0; index < kSampleCount; ++index)
            samples[index] = sound.loadSample(kAnySampleSlot, SampleName(index).c_str(), kSound2D);
        // Freeing is kept out of the measured time, yet it happens every iteration so that samples
        // do not pile up in the library.
        state.PauseTiming();
        for (SoundSample* sample : samples)
            sound.freeSample(sample);
        state.ResumeTiming();
    }
    sound.close();
}
BENCHMARK(LoadSamplesThroughCallbacks)->Unit(benchmark::kMillisecond);

void DecodeSamplesStraight(benchmark::State& state)
{
    PrepareFiles();
    std::vector<int16_t> values;
    for (auto _ : state)
        for (int index = 0; index < kSampleCount; ++index)
            benchmark::DoNotOptimize(DecodeStraight(test::CountingSoundFiles::Instance().Find(SampleName(index))->bytes, values));
}
BENCHMARK(DecodeSamplesStraight)->Unit(benchmark::kMillisecond);

// The layer's decode share is reported as a counter beside the whole time of mixing.
void MixFourOggStreamsTenSeconds(benchmark::State& state)
{
    PrepareFiles();
    const SoundLibrary& sound = GetSoundLibrary();
    // One second of interleaved stereo, 88,200 values, overwritten by each render call.
    std::vector<int16_t> mixed(2 * kMixRate);
    double decodeShare = 0;
    for (auto _ : state) {
        // Started and closed inside the loop, so the measured time also covers library start-up,
        // opening the streams and shutdown.
        StartLoopback();
        std::vector<SoundStream*> streams;
        for (int index = 0; index < kStreamCount; ++index) {
            streams.push_back(sound.openStream(StreamName(index).c_str(), kSound2D | kSoundStereo));
            sound.playStream(kAnyChannel, streams.back(), false);
        }
        for (int second = 0; second < 10; ++second)
            RenderSoundFrames(mixed.data(), kMixRate);
        // Read while the streams are still open and the library is running. Each iteration
        // overwrites it, so the counter shows the last iteration only.
        decodeShare = sound.cpuUsage();
        for (SoundStream* stream : streams)
            sound.closeStream(stream);
        sound.close();
    }
    state.counters["decode_percent"] = decodeShare;
}
BENCHMARK(MixFourOggStreamsTenSeconds)->Unit(benchmark::kMillisecond);

void DecodeFourOggFilesStraight(benchmark::State& state)
{
    PrepareFiles();
    std::vector<int16_t> values;
    for (auto _ : state)
        for (int index = 0; index < kStreamCount; ++index)
            benchmark::DoNotOptimize(DecodeStraight(test::CountingSoundFiles::Instance().Find(StreamName(index))->bytes, values));
}
BENCHMARK(DecodeFourOggFilesStraight)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
