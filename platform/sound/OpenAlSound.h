// The state behind the sound library's table: the OpenAL device and its sources (one per
// channel), the samples and streams made through the table, and the streaming thread. Only the
// sound library's own sources include this; everything else sees SoundLibrary.h.
#pragma once
#include "platform/sound/SoundDecoder.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace platform {

struct SoundSample {
    unsigned mode = 0;
    int channels = 1;
    int bytesPerValue = 2;
    int rate = 0;  // of the file
    int frequency = 0;
    int volume = 255;
    int pan = 128;
    int priority = 128;
    float minDistance = 1.0f;
    float maxDistance = 1e9f;
    int maxPlaybacks = 0;  // 0: no limit
    ALuint buffer = 0;     // none for the sample of a stream
    unsigned bytes = 0;
    SoundStream* stream = nullptr;
};

struct SoundStream {
    static constexpr int kBufferCount = 4;
    static constexpr int kBufferFrames = 4096;

    SoundSample sample;
    std::unique_ptr<SoundDecoder> decoder;
    std::array<ALuint, kBufferCount> buffers{};
    int channel = -1;        // number of the channel it plays on
    bool dataEnded = false;  // the decoder reached the end and will not loop
    SoundStreamEndCallback endCallback = nullptr;
    void* endUser = nullptr;
};

struct SoundChannel {
    ALuint source = 0;
    unsigned generation = 0;
    SoundSample* sample = nullptr;  // the stream's sample when a stream plays
    bool active = false;
    bool paused = false;
    bool loop = false;
    int volume = 255;
    int frequency = 0;
    int pan = 128;
    int priority = 128;
    uint64_t startOrder = 0;
    std::array<float, 3> position{};
    std::array<float, 3> velocity{};
};

struct DueEndCallback {
    SoundStream* stream;
    SoundStreamEndCallback callback;
    void* user;
};

// Hands decoded values to an OpenAL buffer in the sample's format (8-bit samples are stored
// unsigned, as OpenAL wants them); false when OpenAL refuses them.
bool UploadBuffer(ALuint buffer, const SoundSample& sample, const int16_t* values, size_t count);

class OpenAlSound {
public:
    static OpenAlSound& Instance();

    // Every operation of the table runs under this lock; end callbacks run outside it.
    std::mutex m_lock;

    bool Init(int sampleRate, int channelCount);
    void Close();
    void Update();
    bool Render(int16_t* out, int frames);

    int Fail(int error);
    bool Ready();
    // The channel a handle or bare number names, null (with kSoundBadParameter) when it is
    // refused.
    SoundChannel* Resolve(int handle);
    bool IsSample(SoundSample* sample) const;
    bool IsStream(SoundStream* stream) const;
    bool IsActive(const SoundChannel& channel);

    // Samples.
    SoundSample* LoadSample(const char* name, unsigned mode);
    void FreeSample(SoundSample* sample);

    // Channels.
    int Play(SoundSample* sample, bool paused);
    void StopChannel(SoundChannel& channel);
    void StopAll();
    void ApplyGain(SoundChannel& channel);
    void ApplyPitch(SoundChannel& channel);
    void ApplyPlacement(SoundChannel& channel);
    void SetPaused(SoundChannel& channel, bool paused);

    // Streams.
    SoundStream* OpenStream(const char* name, unsigned mode);
    void CloseStream(SoundStream* stream);
    int PlayStream(SoundStream* stream, bool paused);
    void RewindStream(SoundStream& stream);
    // Refills every playing stream and collects the end callbacks that are due.
    void ServiceStreams();
    // Runs the collected end callbacks; called without m_lock held.
    void DeliverEndCallbacks();
    // Returns once no end callback runs on another thread; called without m_lock held.
    void WaitForDelivery();

    void CountBytes(int64_t change);
    float CpuUsage();

    int m_error = kSoundNoError;
    bool m_initialised = false;
    SoundFileCallbacks m_callbacks{};
    std::vector<SoundChannel> m_channels;
    unsigned m_memoryCurrent = 0;
    unsigned m_memoryPeak = 0;
    double m_decodeSecondsAtInit = 0;
    double m_wallSecondsAtInit = 0;

    SoundOutputKind m_outputKind = SoundOutputKind::Default;
    std::string m_deviceName;

private:
    OpenAlSound() = default;

    bool OpenDevice(int sampleRate);
    int AllocateChannel(SoundSample& sample);
    int StartOn(int number, SoundSample& sample, bool paused);
    bool FillBuffer(SoundStream& stream, ALuint buffer);
    void ServiceStream(SoundStream& stream);
    void StreamingThread();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    bool m_loopback = false;
    uint64_t m_playCounter = 0;
    std::unordered_set<SoundSample*> m_samples;
    std::unordered_set<SoundStream*> m_streams;
    std::vector<DueEndCallback> m_dueCallbacks;
    std::vector<int16_t> m_decodeBuffer;

    std::mutex m_deliveryLock;
    std::atomic<std::thread::id> m_deliveringThread;

    std::thread m_streamingThread;
    std::condition_variable m_stopStreaming;
    bool m_streamingStops = false;
};

}  // namespace platform
