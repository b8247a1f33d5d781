/*
 * Publishes the sound library as one constant table of functions over the single OpenAlSound
 * instance. Sample and stream pointers pass through CheckedSample and CheckedStream, and channel
 * handles through Resolve, before they are used. Setters store the new value in the sample, stream
 * or channel, and those for a channel then bring its OpenAL source into line. Close, Update and
 * RenderSoundFrames call OpenAlSound without taking the lock here, and CloseStream gives it up
 * halfway.
 */
#include "platform/sound/SoundLibrary.h"

#include "platform/sound/OpenAlSound.h"

#include <algorithm>

// The table's entries: each takes the library lock, checks its arguments and hands over to
// OpenAlSound. Handles, samples and streams are checked before anything is touched.
namespace platform {

namespace {

// The mode bits that may change after loading. The others, such as the 8-bit and mono bits,
// describe data already laid out and must stay as they are.
constexpr unsigned kChangeableModeBits = kSoundLoopOff | kSoundLoopNormal | kSound2D;

OpenAlSound& Sound()
{
    return OpenAlSound::Instance();
}

using Guard = std::lock_guard<std::mutex>;

// Returns false so that a bool entry can record the error and leave in one statement. Called with
// the lock held.
bool Refuse(int error = kSoundBadParameter)
{
    Sound().Fail(error);
    return false;
}

// Null when the sample is refused. The pointer is not read here, so callers must test the result
// before they touch the sample, and must hold the lock from the check to the last use.
SoundSample* CheckedSample(SoundSample* sample)
{
    if (!Sound().Ready())
        return nullptr;
    if (!Sound().IsSample(sample)) {
        Refuse();
        return nullptr;
    }
    return sample;
}

SoundStream* CheckedStream(SoundStream* stream)
{
    if (!Sound().Ready())
        return nullptr;
    if (!Sound().IsStream(stream)) {
        Refuse();
        return nullptr;
    }
    return stream;
}

// Both ends belong to the range.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The third argument is accepted for the table's signature and ignored.
bool Init(int sampleRate, int channelCount, int)
{
    Guard guard(Sound().m_lock);
    return Sound().Init(sampleRate, channelCount);
}

void Close()
{
    Sound().Close();
}

void Update()
{
    Sound().Update();
}

int LastError()
{
    Guard guard(Sound().m_lock);
    return Sound().m_error;
}

int ChannelCount()
{
    Guard guard(Sound().m_lock);
    return static_cast<int>(Sound().m_channels.size());
}

void SetFileCallbacks(const SoundFileCallbacks& callbacks)
{
    Guard guard(Sound().m_lock);
    // The set is taken whole or not at all, so a refused one leaves the earlier callbacks in
    // force. Each decoder keeps its own copy, so files already open go on with the callbacks they
    // were opened with.
    if (!callbacks.open || !callbacks.close || !callbacks.read || !callbacks.seek || !callbacks.tell) {
        Refuse();
        return;
    }
    Sound().m_callbacks = callbacks;
}

SoundSample* LoadSample(int slot, const char* name, unsigned mode)
{
    Guard guard(Sound().m_lock);
    if (!Sound().Ready())
        return nullptr;
    // The caller can't choose a slot: any value but kAnySampleSlot is refused.
    if (slot != kAnySampleSlot || !name) {
        Refuse();
        return nullptr;
    }
    return Sound().LoadSample(name, mode);
}

void FreeSample(SoundSample* sample)
{
    Guard guard(Sound().m_lock);
    if (!CheckedSample(sample))
        return;
    // A stream's sample is a member of the stream and goes away with it in CloseStream, so it
    // can't be freed by itself.
    if (sample->stream)
        Refuse();
    else
        Sound().FreeSample(sample);
}

unsigned SampleMode(SoundSample* sample)
{
    Guard guard(Sound().m_lock);
    return CheckedSample(sample) ? sample->mode : 0;
}

bool SetSampleMode(SoundSample* sample, unsigned mode)
{
    Guard guard(Sound().m_lock);
    if (!CheckedSample(sample))
        return false;
    // Replaces the changeable bits and keeps the rest: going from kSoundLoopOff to
    // kSoundLoopNormal swaps the loop bits, while a kSoundDecode8Bits in the argument is dropped.
    // Channels already playing the sample are not touched here.
    sample->mode = (sample->mode & ~kChangeableModeBits) | (mode & kChangeableModeBits);
    return true;
}

bool SetSampleDefaults(SoundSample* sample, int frequency, int volume, int pan, int priority)
{
    Guard guard(Sound().m_lock);
    if (!CheckedSample(sample))
        return false;
    // All four values are checked before the first is stored, so a refusal changes nothing: volume
    // 300 with pan 64 leaves the old pan too.
    if ((frequency != kKeepDefault && frequency <= 0) || (volume != kKeepDefault && !InRange(volume, 0, 255)) ||
        (pan != kKeepDefault && !InRange(pan, 0, 255)) || (priority != kKeepDefault && !InRange(priority, 0, 255)))
        return Refuse();
    if (frequency != kKeepDefault)
        sample->frequency = frequency;
    if (volume != kKeepDefault)
        sample->volume = volume;
    if (pan != kKeepDefault)
        sample->pan = pan;
    if (priority != kKeepDefault)
        sample->priority = priority;
    return true;
}

int SampleDefaultFrequency(SoundSample* sample)
{
    Guard guard(Sound().m_lock);
    return CheckedSample(sample) ? sample->frequency : 0;
}

bool SetSampleDistances(SoundSample* sample, float minimum, float maximum)
{
    Guard guard(Sound().m_lock);
    if (!CheckedSample(sample))
        return false;
    // Written as negated comparisons so that NaN, which fails every comparison, is refused as
    // well.
    if (!(minimum > 0) || !(maximum >= minimum))
        return Refuse();
    sample->minDistance = minimum;
    sample->maxDistance = maximum;
    return true;
}

bool SetSampleMaxPlaybacks(SoundSample* sample, int count)
{
    Guard guard(Sound().m_lock);
    if (!CheckedSample(sample))
        return false;
    // A new sample's 0, meaning no limit, can't be restored through this entry.
    if (count < 1)
        return Refuse();
    sample->maxPlaybacks = count;
    return true;
}

int PlaySample(int channel, SoundSample* sample, bool paused)
{
    Guard guard(Sound().m_lock);
    if (!CheckedSample(sample))
        return -1;
    // A stream has one decoder and one set of buffers, so it must go through PlayStream, which
    // first stops a playback under way.
    if (channel != kAnyChannel || sample->stream) {
        Refuse();
        return -1;
    }
    return Sound().Play(sample, paused);
}

bool StopChannel(int handle)
{
    Guard guard(Sound().m_lock);
    if (handle == kAllChannels && Sound().Ready()) {
        Sound().StopAll();
        return true;
    }
    SoundChannel* channel = Sound().Resolve(handle);
    if (!channel)
        return false;
    Sound().StopChannel(*channel);
    return true;
}

bool SetVolume(int handle, int volume)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    if (!channel)
        return false;
    // Out-of-range volumes are clamped here, not refused as in SetSampleDefaults: 300 becomes 255
    // and -5 becomes 0.
    channel->volume = std::clamp(volume, 0, 255);
    Sound().ApplyGain(*channel);
    return true;
}

int Volume(int handle)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    // 0 stands for a refused handle as well as for a silent channel.
    return channel ? channel->volume : 0;
}

bool SetPaused(int handle, bool paused)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    if (!channel)
        return false;
    Sound().SetPaused(*channel, paused);
    return true;
}

bool SetFrequency(int handle, int frequency)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    if (!channel)
        return false;
    if (frequency <= 0)
        return Refuse();
    channel->frequency = frequency;
    Sound().ApplyPitch(*channel);
    return true;
}

int Frequency(int handle)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    return channel ? channel->frequency : 0;
}

bool SetLoopMode(int handle, unsigned loopMode)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    if (!channel)
        return false;
    if (loopMode != kSoundLoopOff && loopMode != kSoundLoopNormal)
        return Refuse();
    channel->loop = loopMode == kSoundLoopNormal;
    // OpenAL repeats a sample's single buffer by itself. A stream is looped by FillBuffer, which
    // reads channel->loop; AL_LOOPING on its queue would repeat the queued buffers and keep them
    // from being reported as processed.
    if (channel->sample && !channel->sample->stream)
        alSourcei(channel->source, AL_LOOPING, channel->loop ? AL_TRUE : AL_FALSE);
    return true;
}

bool IsPlaying(int handle)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    return channel && Sound().IsActive(*channel);
}

bool SetChannelAttributes(int handle, const float* position, const float* velocity)
{
    Guard guard(Sound().m_lock);
    SoundChannel* channel = Sound().Resolve(handle);
    if (!channel)
        return false;
    // Each array holds three floats; a null one keeps the channel's last value.
    if (position)
        std::copy(position, position + 3, channel->position.begin());
    if (velocity)
        std::copy(velocity, velocity + 3, channel->velocity.begin());
    Sound().ApplyPlacement(*channel);
    return true;
}

void SetListener(const float* position, const float* velocity, float forwardX, float forwardY, float forwardZ,
                 float topX, float topY, float topZ)
{
    Guard guard(Sound().m_lock);
    if (!Sound().Ready())
        return;
    // z changes sign on its way to OpenAL, whose axes are right-handed: (1, 2, 3) is passed as (1,
    // 2, -3). Velocity and orientation must be flipped alike, or movement and direction would
    // disagree with position.
    if (position)
        alListener3f(AL_POSITION, position[0], position[1], -position[2]);
    if (velocity)
        alListener3f(AL_VELOCITY, velocity[0], velocity[1], -velocity[2]);
    // OpenAL takes the forward and the up vector together as six values, in this order.
    const ALfloat orientation[] = {forwardX, forwardY, -forwardZ, topX, topY, -topZ};
    alListenerfv(AL_ORIENTATION, orientation);
}

SoundStream* OpenStream(const char* name, unsigned mode)
{
    Guard guard(Sound().m_lock);
    if (!Sound().Ready())
        return nullptr;
    if (!name) {
        Refuse();
        return nullptr;
    }
    return Sound().OpenStream(name, mode);
}

bool CloseStream(SoundStream* stream)
{
    {
        // The lock covers only the removal. An end callback running on another thread may need it
        // to call the library, so waiting for that callback with the lock held would deadlock.
        Guard guard(Sound().m_lock);
        if (!CheckedStream(stream))
            return false;
        Sound().CloseStream(stream);
    }
    // The stream's pending callbacks are already dropped, so only one under way can still use it,
    // and this waits for that one. Called from within an end callback, it returns at once, and a
    // callback may therefore close its own stream.
    Sound().WaitForDelivery();
    delete stream;
    return true;
}

SoundSample* StreamSample(SoundStream* stream)
{
    Guard guard(Sound().m_lock);
    // The sample lives inside the stream, so the pointer is good only until CloseStream.
    return CheckedStream(stream) ? &stream->sample : nullptr;
}

unsigned StreamMode(SoundStream* stream)
{
    Guard guard(Sound().m_lock);
    return CheckedStream(stream) ? stream->sample.mode : 0;
}

// The loop bits also reach a playback under way: a stream plays on one channel only.
bool SetStreamMode(SoundStream* stream, unsigned mode)
{
    Guard guard(Sound().m_lock);
    if (!CheckedStream(stream))
        return false;
    stream->sample.mode = (stream->sample.mode & ~kChangeableModeBits) | (mode & kChangeableModeBits);
    // FillBuffer reads this flag when the decoder reaches the end of the file, which can be up to
    // four buffers of 4096 frames ahead of what is heard. Once it has marked the data as ended,
    // setting the flag doesn't restart decoding.
    if (stream->channel >= 0)
        Sound().m_channels[stream->channel].loop = (mode & kSoundLoopNormal) != 0;
    return true;
}

bool RewindStream(SoundStream* stream)
{
    Guard guard(Sound().m_lock);
    if (!CheckedStream(stream))
        return false;
    // Only the decoder moves: buffers already queued on a playing channel are heard before the
    // start of the file.
    Sound().RewindStream(*stream);
    return true;
}

int PlayStream(int channel, SoundStream* stream, bool paused)
{
    Guard guard(Sound().m_lock);
    if (!CheckedStream(stream))
        return -1;
    if (channel != kAnyChannel) {
        Refuse();
        return -1;
    }
    return Sound().PlayStream(stream, paused);
}

bool StopStream(SoundStream* stream)
{
    Guard guard(Sound().m_lock);
    if (!CheckedStream(stream))
        return false;
    // A stream that is not playing has channel -1; stopping it does nothing and still succeeds.
    if (stream->channel >= 0)
        Sound().StopChannel(Sound().m_channels[stream->channel]);
    return true;
}

int StreamLengthMs(SoundStream* stream)
{
    Guard guard(Sound().m_lock);
    if (!CheckedStream(stream))
        return 0;
    // Multiplied in 64 bits before dividing, to keep the milliseconds: 66150 frames at 44100 Hz
    // give 1500. The rate is above zero because SoundDecoder::Open refuses anything else.
    return static_cast<int>(stream->decoder->Frames() * 1000 / stream->decoder->Rate());
}

bool SetStreamEndCallback(SoundStream* stream, SoundStreamEndCallback callback, void* user)
{
    Guard guard(Sound().m_lock);
    if (!CheckedStream(stream))
        return false;
    // Takes effect for ends found from now on; one already collected keeps the function and user
    // pointer it was collected with. A null callback turns the report off.
    stream->endCallback = callback;
    stream->endUser = user;
    return true;
}

float CpuUsage()
{
    Guard guard(Sound().m_lock);
    return Sound().CpuUsage();
}

void MemoryStats(unsigned* current, unsigned* peak)
{
    Guard guard(Sound().m_lock);
    // Either pointer may be null when the caller wants just the other figure.
    if (current)
        *current = Sound().m_memoryCurrent;
    if (peak)
        *peak = Sound().m_memoryPeak;
}

// Filled by position, so the order must match the members of SoundLibrary. Swapping two entries of
// the same signature would still compile and call the wrong function.
const SoundLibrary kLibrary{
    Init,
    Close,
    Update,
    LastError,
    ChannelCount,
    SetFileCallbacks,
    LoadSample,
    FreeSample,
    SampleMode,
    SetSampleMode,
    SetSampleDefaults,
    SampleDefaultFrequency,
    SetSampleDistances,
    SetSampleMaxPlaybacks,
    PlaySample,
    StopChannel,
    SetVolume,
    SetVolume,
    Volume,
    SetPaused,
    SetFrequency,
    Frequency,
    SetLoopMode,
    IsPlaying,
    SetChannelAttributes,
    SetListener,
    OpenStream,
    CloseStream,
    StreamSample,
    StreamMode,
    SetStreamMode,
    RewindStream,
    PlayStream,
    StopStream,
    StreamLengthMs,
    SetStreamEndCallback,
    CpuUsage,
    MemoryStats,
};

}  // namespace

const SoundLibrary& GetSoundLibrary()
{
    return kLibrary;
}

void SelectSoundOutput(SoundOutputKind kind, const char* deviceName)
{
    Guard guard(Sound().m_lock);
    Sound().m_outputKind = kind;
    // A std::string can't be built from a null pointer, so null is stored as an empty name. The
    // choice is only recorded here; no device is opened or changed.
    Sound().m_deviceName = deviceName ? deviceName : "";
}

bool RenderSoundFrames(int16_t* out, int frames)
{
    return Sound().Render(out, frames);
}

}  // namespace platform
