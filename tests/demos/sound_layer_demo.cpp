// Plays through the sound library on the default output device: one second of a centred 441 Hz
// tone, then a 3D tone that moves from the listener's left to the right over two seconds, then a
// one-second stream, and reports each step. With OpenAL Soft's wave output
// (ALSOFT_CONF=tests/sound/alsoft-wave.conf ALSOFT_DRIVERS=wave) the mix lands in a WAV file.
#include "platform/sound/SoundLibrary.h"
#include "support/TempFolder.h"
#include "support/sound/CountingSoundFiles.h"
#include "support/sound/ToneFile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace platform;

std::atomic<bool> g_streamEnded{false};

bool OnStreamEnd(SoundStream*, void*, int, void*)
{
    g_streamEnded = true;
    return false;
}

void Wait(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void AddTone(const test::TempFolder& folder, const char* name, const test::Tone& tone)
{
    test::WriteTone(folder / name, tone);
    test::CountingSoundFiles::Instance().AddFromDisk(name, folder / name);
}

}  // namespace

int main()
{
    const SoundLibrary& sound = GetSoundLibrary();
    if (!sound.init(44100, 16, 0)) {
        std::printf("sound library failed to start: error %d\n", sound.lastError());
        return 1;
    }
    test::TempFolder folder;
    AddTone(folder, "centre.wav", {.seconds = 1.0});
    AddTone(folder, "moving.wav", {.frequency = 882, .seconds = 2.0});
    AddTone(folder, "stream.ogg", {.seconds = 1.0, .rate = 44100, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS});
    sound.setFileCallbacks(test::CountingSoundFiles::Callbacks());
    std::printf("%d channels\n", sound.channelCount());

    // Listener at the origin looking along +z with +y up.
    const float origin[3] = {};
    sound.setListener(origin, origin, 0, 0, 1, 0, 1, 0);

    SoundSample* centre = sound.loadSample(kAnySampleSlot, "centre.wav", kSound2D | kSoundLoopOff);
    std::printf("0.0 s: centred 441 Hz tone, 1 s\n");
    sound.playSample(kAnyChannel, centre, false);
    Wait(1.2);

    SoundSample* moving = sound.loadSample(kAnySampleSlot, "moving.wav", kSoundLoopOff);
    sound.setSampleDistances(moving, 1, 100);
    std::printf("1.2 s: 882 Hz tone moving from left to right, 2 s\n");
    const int handle = sound.playSample(kAnyChannel, moving, true);
    for (int step = 0; step <= 100; ++step) {
        const float position[3] = {-4.0f + 8.0f * step / 100, 0, 2};
        sound.setChannelAttributes(handle, position, nullptr);
        if (step == 0)
            sound.setPaused(handle, false);
        Wait(0.02);
    }

    SoundStream* stream = sound.openStream("stream.ogg", kSound2D | kSoundStereo);
    sound.setStreamEndCallback(stream, OnStreamEnd, nullptr);
    std::printf("3.2 s: stereo OGG stream, %d ms\n", sound.streamLengthMs(stream));
    sound.playStream(kAnyChannel, stream, false);
    for (int wait = 0; wait < 300 && !g_streamEnded; ++wait)
        Wait(0.01);
    std::printf("stream end callback: %s\n", g_streamEnded ? "called" : "not called");
    unsigned current = 0, peak = 0;
    sound.memoryStats(&current, &peak);
    std::printf("decoded sample data: %u bytes, peak %u; decoding took %.2f %% of the time\n", current, peak,
                sound.cpuUsage());
    sound.closeStream(stream);
    sound.close();
    return g_streamEnded ? 0 : 1;
}
