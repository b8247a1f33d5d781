// The sound manager against the sound library it drives, both on OpenAL Soft's loopback device:
// SetGroupVolume with 255 playing channels and 2,000 sounds against 255 volume calls of the
// library, and CreateSound of 200 short files (stream probe, close, load) against the library's
// sample load of the same files. Files come from disk through the manager's file callbacks in
// both cases.
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundOutput.h"
#include "sound/ISoundManager.h"
#include "support/TempFolder.h"
#include "support/sound/ToneFile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int kChannels = 255;
constexpr int kSoundCount = 2000;
constexpr int kFileCount = 200;
constexpr int kSound2DGroup = 1;
constexpr int kSound3DGroup = 2;

constexpr const char* kGroups = R"(<SoundGroups>
  <group id="MUSIC"/>
  <group id="SOUND2D"/>
  <group id="SOUND3D" minDist="5" maxDist="400">
    <group id="ENGINE" volume="80" maxDist="80">
      <group id="IDLE" volume="50" minDist="50"/>
    </group>
  </group>
</SoundGroups>)";

// The files once per process: 200 short mono tones and the groups file.
const test::TempFolder& Files()
{
    static test::TempFolder folder;
    static bool written = false;
    if (!written) {
        folder.Write("SoundGroups.xml", kGroups);
        for (int index = 0; index < kFileCount; ++index)
            test::WriteTone(folder / ("short" + std::to_string(index) + ".wav"),
                            {.frequency = 200.0 + index, .seconds = 0.2});
        written = true;
    }
    return folder;
}

std::string ShortFile(int index)
{
    return Files() / ("short" + std::to_string(index % kFileCount) + ".wav");
}

// A started manager on the loopback device; the caller releases it.
tkx::ISoundManager* StartManager()
{
    SelectSoundOutput(SoundOutputKind::Loopback);
    tkx::ISoundManager* sound = tkx::CreateSoundManager();
    sound->AddRef();
    if (!sound->Init(44100, 16, kChannels, (Files() / "SoundGroups.xml").c_str())) {
        sound->Release();
        return nullptr;
    }
    return sound;
}

// 2,000 sounds in the 2D and 3D groups, 255 of them playing in a loop.
tkx::ISoundManager* StartBusyManager()
{
    tkx::ISoundManager* sound = StartManager();
    if (!sound)
        return nullptr;
    for (int index = 0; index < kSoundCount; ++index) {
        const int id = sound->CreateSound(ShortFile(index).c_str(), index % 2, index % 2 ? 3 : 1, 4, 128);
        if (index < kChannels)
            sound->PlaySound(id, true);
    }
    return sound;
}

void ManagerSetGroupVolume(benchmark::State& state)
{
    tkx::ISoundManager* sound = StartBusyManager();
    if (!sound) {
        state.SkipWithError("the sound manager did not start");
        return;
    }
    int playing = 0;
    for (int channel = 0; channel < kChannels; ++channel)
        playing += sound->IsPlaying(channel);
    uint8_t volume = 0;
    for (auto _ : state) {
        sound->SetGroupVolume(kSound2DGroup, volume);
        sound->SetGroupVolume(kSound3DGroup, volume++);
    }
    state.counters["playing"] = playing;
    state.SetItemsProcessed(2 * state.iterations());
    sound->Release();
}
BENCHMARK(ManagerSetGroupVolume)->Unit(benchmark::kMicrosecond);

// The same channels given a volume each straight through the library, twice per iteration as
// above.
void LibraryVolumeOfEveryChannel(benchmark::State& state)
{
    tkx::ISoundManager* sound = StartBusyManager();
    if (!sound) {
        state.SkipWithError("the sound manager did not start");
        return;
    }
    const SoundLibrary& library = GetSoundLibrary();
    int volume = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass)
            for (int channel = 0; channel < kChannels; ++channel)
                library.setVolume(channel, volume);
        volume = (volume + 1) & 0xFF;
    }
    state.SetItemsProcessed(2 * state.iterations());
    sound->Release();
}
BENCHMARK(LibraryVolumeOfEveryChannel)->Unit(benchmark::kMicrosecond);

void ManagerCreateSound(benchmark::State& state)
{
    tkx::ISoundManager* sound = StartManager();
    if (!sound) {
        state.SkipWithError("the sound manager did not start");
        return;
    }
    std::vector<std::string> names;
    for (int index = 0; index < kFileCount; ++index)
        names.push_back(ShortFile(index));
    for (auto _ : state) {
        for (int index = 0; index < kFileCount; ++index)
            benchmark::DoNotOptimize(sound->CreateSound(names[index].c_str(), index % 2, kSound2DGroup, 4, 128));
        state.PauseTiming();
        sound->DeleteAllSounds();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(kFileCount * state.iterations());
    sound->Release();
}
BENCHMARK(ManagerCreateSound)->Unit(benchmark::kMillisecond);

// The library's sample load of the same files, with the manager's file callbacks installed.
void LibraryLoadSample(benchmark::State& state)
{
    tkx::ISoundManager* sound = StartManager();
    if (!sound) {
        state.SkipWithError("the sound manager did not start");
        return;
    }
    const SoundLibrary& library = GetSoundLibrary();
    std::vector<std::string> names;
    for (int index = 0; index < kFileCount; ++index)
        names.push_back(ShortFile(index));
    std::vector<SoundSample*> samples(kFileCount);
    for (auto _ : state) {
        for (int index = 0; index < kFileCount; ++index)
            samples[index] = library.loadSample(kAnySampleSlot, names[index].c_str(), index % 2 ? 0 : kSound2D);
        state.PauseTiming();
        for (SoundSample* sample : samples)
            library.freeSample(sample);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(kFileCount * state.iterations());
    sound->Release();
}
BENCHMARK(LibraryLoadSample)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
