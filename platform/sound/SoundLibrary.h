// The sound output library: channels that play decoded samples or streamed files, a listener
// for 3D sounds, and file access through callbacks the caller installs. The sound manager is its
// only user and reaches it through one table of operations (GetSoundLibrary), so every sound the
// engine makes goes through these calls; the implementation mixes with OpenAL Soft and decodes
// with libsndfile (wav, ogg, flac, mp3).
//
// Conventions the manager relies on:
// - A channel handle carries the channel number in its low 12 bits and a generation above them.
//   A handle whose channel has since started another playback is refused; a bare channel number
//   (no generation bits) addresses whatever plays on that channel. kAnyChannel asks for any
//   free channel when playing, kAllChannels stops every channel; any other negative value and
//   any number past the channel count are refused.
// - Sample loads take kAnySampleSlot; a sample or stream handle is null on failure, and the
//   reason is left in LastError as one of the SoundError codes.
// - Positions, velocities and orientation vectors are given in a left-handed frame (x right,
//   y up, z forward); the library turns them into OpenAL's right-handed frame.
// - Volumes run 0..255 (linear gain), pan 0 (left) .. 255 (right), priority 0..255 (higher
//   wins a channel), frequencies in Hz.
#pragma once
#include <cstdint>

namespace platform {

struct SoundSample;
struct SoundStream;

constexpr int kAnyChannel = -1;
constexpr int kAnySampleSlot = -2;
constexpr int kAllChannels = -3;
constexpr int kChannelNumberMask = 0xFFF;
constexpr int kKeepDefault = -1;

// Mode word of samples and streams. The loop bits may change at any time; the decode bits, the
// stereo request and the mono report are fixed when the file is opened.
constexpr unsigned kSoundLoopOff = 0x1;
constexpr unsigned kSoundLoopNormal = 0x2;
constexpr unsigned kSoundDecode8Bits = 0x8;
constexpr unsigned kSoundDecode16Bits = 0x10;
constexpr unsigned kSoundMono = 0x20;    // reported for files of one channel
constexpr unsigned kSoundStereo = 0x40;  // asked for; the file decides its channel count
constexpr unsigned kSound2D = 0x2000;    // heard without position or distance

enum SoundError : int {
    kSoundNoError = 0,
    kSoundAlreadyInitialised = 1,
    kSoundNotInitialised = 2,
    kSoundDeviceFailed = 3,
    kSoundFileNotFound = 9,
    kSoundUnknownFormat = 10,
    kSoundFileReadFailed = 11,
    kSoundOutOfMemory = 12,
    kSoundBadParameter = 14,
    kSoundNoFreeChannel = 16,
};

// File access of the library: every byte of every sample and stream is read through these.
// Seek origins are 0 start, 1 current, 2 end, passed on unchanged.
struct SoundFileCallbacks {
    void* (*open)(const char* name);                           // null when the file can't be opened
    void (*close)(void* file);
    int (*read)(void* buffer, int size, void* file);           // bytes read, negative on failure
    int (*seek)(void* file, int position, signed char origin);  // 0 on success
    int (*tell)(void* file);                                    // -1 on failure
};

// Called once when a stream that does not loop has played out; buffer is null and length 0.
// It may run on the library's streaming thread. The result is ignored.
using SoundStreamEndCallback = bool (*)(SoundStream* stream, void* buffer, int length, void* user);

struct SoundLibrary {
    // Opens the output device and makes channelCount (0..255) channels; false on failure. No
    // flags are defined: pass 0.
    bool (*init)(int sampleRate, int channelCount, int flags);
    // Stops everything, frees every sample and stream and closes the device.
    void (*close)();
    // Refills the queued buffers of playing streams and delivers end callbacks that are due.
    void (*update)();
    // The SoundError code of the most recent failure (0 after a successful init).
    int (*lastError)();
    // Channel count: the count asked, at most what the device grants.
    int (*channelCount)();
    // Installs the file callbacks used by every later load and stream open; a table with a null
    // entry is refused and the previous one stays.
    void (*setFileCallbacks)(const SoundFileCallbacks& callbacks);

    // Decodes a whole file into a sample (slot kAnySampleSlot).
    SoundSample* (*loadSample)(int slot, const char* name, unsigned mode);
    // Stops the sample's playbacks and frees it.
    void (*freeSample)(SoundSample* sample);
    unsigned (*sampleMode)(SoundSample* sample);
    bool (*setSampleMode)(SoundSample* sample, unsigned mode);
    // Defaults given to new playbacks; kKeepDefault leaves a value as it is.
    bool (*setSampleDefaults)(SoundSample* sample, int frequency, int volume, int pan, int priority);
    // The default frequency in Hz; 0 for a null sample.
    int (*sampleDefaultFrequency)(SoundSample* sample);
    // Distances of 3D attenuation: full level up to minimum, no further fall past maximum.
    bool (*setSampleDistances)(SoundSample* sample, float minimum, float maximum);
    // The sample's playbacks at once; a new playback past the limit stops the oldest one.
    bool (*setSampleMaxPlaybacks)(SoundSample* sample, int count);

    // Starts a sample on channel kAnyChannel, optionally paused; the handle, or -1.
    int (*playSample)(int channel, SoundSample* sample, bool paused);
    // Stops a handle, a bare channel number or kAllChannels.
    bool (*stopChannel)(int channel);
    bool (*setVolume)(int channel, int volume);
    // Same as setVolume: there is no master volume to be relative to.
    bool (*setVolumeAbsolute)(int channel, int volume);
    int (*volume)(int channel);
    bool (*setPaused)(int channel, bool paused);
    // Playback rate in Hz; the sample's own rate plays it at its pitch.
    bool (*setFrequency)(int channel, int frequency);
    int (*frequency)(int channel);
    // kSoundLoopOff or kSoundLoopNormal for this playback only.
    bool (*setLoopMode)(int channel, unsigned loopMode);
    // True from play to stop or to the end of a playback that does not loop, paused or not.
    bool (*isPlaying)(int channel);
    // Position and velocity of a 3D playback (either may be null to keep it).
    bool (*setChannelAttributes)(int channel, const float* position, const float* velocity);
    void (*setListener)(const float* position, const float* velocity, float forwardX, float forwardY,
                        float forwardZ, float topX, float topY, float topZ);

    // Opens a file for playback while it decodes.
    SoundStream* (*openStream)(const char* name, unsigned mode);
    // Stops and frees the stream; false for a null stream. Waits for an end callback of this
    // stream running on the streaming thread, so it must not be called while holding a lock that
    // callback takes.
    bool (*closeStream)(SoundStream* stream);
    // The stream's sample record: its defaults, distances and priority apply to the stream.
    SoundSample* (*streamSample)(SoundStream* stream);
    unsigned (*streamMode)(SoundStream* stream);
    bool (*setStreamMode)(SoundStream* stream, unsigned mode);
    // Back to the first frame; an ended stream may be played again.
    bool (*rewindStream)(SoundStream* stream);
    // Starts the stream on channel kAnyChannel; the handle, or -1. A stream plays on one channel.
    int (*playStream)(int channel, SoundStream* stream, bool paused);
    bool (*stopStream)(SoundStream* stream);
    int (*streamLengthMs)(SoundStream* stream);
    bool (*setStreamEndCallback)(SoundStream* stream, SoundStreamEndCallback callback, void* user);

    // Share of wall time spent decoding since init, in percent.
    float (*cpuUsage)();
    // Bytes of decoded sample data held now and at most since init.
    void (*memoryStats)(unsigned* current, unsigned* peak);
};

// The library's table; the same object for the life of the process.
const SoundLibrary& GetSoundLibrary();

}  // namespace platform
