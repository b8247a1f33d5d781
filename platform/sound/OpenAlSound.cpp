/*
 * Plays samples and streams through OpenAL, with one source for each channel. Init opens the
 * device and creates the sources; LoadSample decodes a file into a buffer, and Play picks a
 * channel and returns a handle that Resolve later checks. Streams need regular servicing: a thread
 * does it for real devices, Render for the loopback device, and Update on request. These three
 * hold m_lock while servicing and release it before delivering end callbacks. Close stops the
 * thread before it frees samples, sources and context. Failures are recorded in m_error.
 */
#include "platform/sound/OpenAlSound.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

namespace platform {

namespace {

// A channel number must fit in the 12 bits below the generation in a handle: 4096 is 2 to the
// 12th. The 19 bits of the largest generation above them make 31, which leaves the sign bit clear.
constexpr int kMaxChannels = 4096;
// Generations run 1..kMaxGeneration, so a handle stays positive and never looks like a bare
// channel number.
constexpr unsigned kMaxGeneration = 0x7FFFF;
// Render services the streams once per chunk, so this bounds how far mixing runs before their
// queues are topped up.
constexpr int kRenderChunkFrames = 1024;
constexpr int64_t kReserveFrames = 1 << 22;
// OpenAL takes a buffer's size as an int.
constexpr size_t kMaxSampleValues = 0x3FFFFFFF;

// A steady clock only moves forward, so differences stay right when the system time is changed.
double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The count is of single values, not frames, so a stereo frame counts as two. Eight-bit OpenAL
// data is unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
bool UploadBuffer(ALuint buffer, const SoundSample& sample, const int16_t* values, size_t count)
{
    // alGetError returns the recorded error and clears it, so this drops an older one that would
    // otherwise be blamed on the upload.
    alGetError();
    if (sample.bytesPerValue == 1) {
        std::vector<uint8_t> narrow(count);
        std::transform(values, values + count, narrow.begin(),
                       [](int16_t value) { return static_cast<uint8_t>((value >> 8) + 128); });
        alBufferData(buffer, sample.channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8, narrow.data(),
                     static_cast<ALsizei>(count), sample.rate);
    } else {
        // The size is in bytes. At the kMaxSampleValues limit it is 0x7FFFFFFE, which still fits
        // the int.
        alBufferData(buffer, sample.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, values,
                     static_cast<ALsizei>(count * 2), sample.rate);
    }
    return alGetError() == AL_NO_ERROR;
}

OpenAlSound& OpenAlSound::Instance()
{
    static OpenAlSound sound;
    return sound;
}

int OpenAlSound::Fail(int error)
{
    m_error = error;
    return error;
}

// Records an error as well as answering, so callers can simply return when it is false.
bool OpenAlSound::Ready()
{
    if (!m_initialised)
        Fail(kSoundNotInitialised);
    return m_initialised;
}

bool OpenAlSound::OpenDevice(int sampleRate)
{
    m_loopback = m_outputKind == SoundOutputKind::Loopback;
    std::vector<ALCint> attributes{ALC_FREQUENCY, sampleRate};
    if (m_loopback) {
        m_device = alcLoopbackOpenDeviceSOFT(nullptr);
        // A loopback device that cannot render stereo float at this rate is closed and cleared,
        // and so takes the same failure path as a device that did not open.
        if (m_device && !alcIsRenderFormatSupportedSOFT(m_device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            alcCloseDevice(m_device);
            m_device = nullptr;
        }
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE});
    } else {
        m_device = alcOpenDevice(m_outputKind == SoundOutputKind::Named ? m_deviceName.c_str() : nullptr);
    }
    if (!m_device)
        return false;
    // OpenAL reads the attribute list up to a zero, so this has to come after the last pair.
    attributes.push_back(0);
    m_context = alcCreateContext(m_device, attributes.data());
    // Whatever was created is undone and both pointers are cleared, so a later Init can start
    // afresh.
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        if (m_context)
            alcDestroyContext(m_context);
        alcCloseDevice(m_device);
        m_context = nullptr;
        m_device = nullptr;
        return false;
    }
    return true;
}

bool OpenAlSound::Init(int sampleRate, int channelCount)
{
    if (m_initialised) {
        Fail(kSoundAlreadyInitialised);
        return false;
    }
    if (sampleRate <= 0 || channelCount < 0 || channelCount > 255) {
        Fail(kSoundBadParameter);
        return false;
    }
    if (!OpenDevice(sampleRate)) {
        Fail(kSoundDeviceFailed);
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGetError();
    m_channels.clear();
    // Running out of sources is not a failure: Init keeps those it got, so there may be fewer
    // channels than requested.
    while (static_cast<int>(m_channels.size()) < std::min(channelCount, kMaxChannels)) {
        SoundChannel channel;
        alGenSources(1, &channel.source);
        if (alGetError() != AL_NO_ERROR)
            break;
        m_channels.push_back(channel);
    }
    m_initialised = true;
    m_error = kSoundNoError;
    m_memoryCurrent = m_memoryPeak = 0;
    // Decode time is a running total, so its value now is the base that CpuUsage subtracts.
    m_decodeSecondsAtInit = SoundDecoder::DecodeSeconds();
    m_wallSecondsAtInit = WallSeconds();
    // In loopback mode time advances only as Render asks for frames, and Render services the
    // streams itself, so no thread is started.
    if (!m_loopback) {
        m_streamingStops = false;
        m_streamingThread = std::thread(&OpenAlSound::StreamingThread, this);
    }
    return true;
}

void OpenAlSound::Close()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_initialised)
            return;
        // Set under the lock so that the thread cannot miss it between testing the flag and going
        // to sleep.
        m_streamingStops = true;
    }
    m_stopStreaming.notify_all();
    // The join has to happen with the lock released, since the thread needs the lock to wake and
    // see the flag.
    if (m_streamingThread.joinable())
        m_streamingThread.join();
    std::vector<SoundStream*> streams;
    {
        std::lock_guard guard(m_lock);
        StopAll();
        // The set shrinks as samples are released, so the loop takes the first one each time
        // instead of holding an iterator. The stream pointer is noted before CloseStream, because
        // the stream is deleted only after the lock is released.
        while (!m_samples.empty()) {
            SoundSample* sample = *m_samples.begin();
            if (sample->stream) {
                streams.push_back(sample->stream);
                CloseStream(sample->stream);
            } else {
                FreeSample(sample);
            }
        }
        for (SoundChannel& channel : m_channels)
            alDeleteSources(1, &channel.source);
        m_channels.clear();
        m_dueCallbacks.clear();
        // OpenAL calls need a current context, so this comes after the sources and buffers are
        // gone, and the device is closed last.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
        m_context = nullptr;
        m_device = nullptr;
        m_initialised = false;
    }
    for (SoundStream* stream : streams)
        delete stream;
}

void OpenAlSound::StreamingThread()
{
    std::unique_lock lock(m_lock);
    // The wait gives up the lock while sleeping, so other threads can work. It returns false after
    // 10 ms without a stop request, which runs the body, and true once m_streamingStops is set,
    // which ends the thread.
    while (!m_stopStreaming.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_streamingStops; })) {
        ServiceStreams();
        if (m_dueCallbacks.empty())
            continue;
        // Callbacks are delivered with the lock released, so one that takes a while does not block
        // other threads; the wait needs it held again.
        lock.unlock();
        DeliverEndCallbacks();
        lock.lock();
    }
}

void OpenAlSound::Update()
{
    {
        std::lock_guard guard(m_lock);
        if (!Ready())
            return;
        ServiceStreams();
    }
    DeliverEndCallbacks();
}

// Writes interleaved stereo, so out needs room for 2 * frames values. For 2500 frames the chunks
// are 1024, 1024 and 452, each preceded by servicing so that streams can refill.
bool OpenAlSound::Render(int16_t* out, int frames)
{
    {
        std::lock_guard guard(m_lock);
        if (!m_initialised || !m_loopback || !out || frames < 0)
            return false;
        std::array<float, 2 * kRenderChunkFrames> mixed;
        for (int done = 0; done < frames; done += kRenderChunkFrames) {
            ServiceStreams();
            const int chunk = std::min(kRenderChunkFrames, frames - done);
            alcRenderSamplesSOFT(m_device, mixed.data(), chunk);
            // The mix can go beyond full scale when sounds add up; without the clamp the
            // conversion to 16 bits would wrap loud peaks to the opposite sign.
            std::transform(mixed.begin(), mixed.begin() + 2 * chunk, out + 2 * done, [](float value) {
                return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767));
            });
        }
    }
    DeliverEndCallbacks();
    return true;
}

// Splits a handle into what StartOn packed: generation 3 on channel 5 is 3 * 4096 + 5 = 12293.
// Once the channel is reused its generation is 4 and the old handle is refused. A bare 5 has
// generation 0 and reaches whatever the channel plays.
SoundChannel* OpenAlSound::Resolve(int handle)
{
    if (!Ready())
        return nullptr;
    const int number = handle & kChannelNumberMask;
    const unsigned generation = static_cast<unsigned>(handle) >> 12;
    if (handle < 0 || number >= static_cast<int>(m_channels.size()) ||
        (generation != 0 && generation != m_channels[number].generation)) {
        Fail(kSoundBadParameter);
        return nullptr;
    }
    return &m_channels[number];
}

bool OpenAlSound::IsSample(SoundSample* sample) const
{
    return sample && m_samples.count(sample);
}

bool OpenAlSound::IsStream(SoundStream* stream) const
{
    return stream && m_streams.count(stream);
}

// A playback is over once its source has stopped by itself; a stream's source may also stop
// for want of data, which only counts once the decoder has nothing more to give.
bool OpenAlSound::IsActive(const SoundChannel& channel)
{
    if (!channel.active)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED)
        return true;
    // An active channel has a sample, because StartOn and StopChannel change the two together.
    return channel.sample->stream && !channel.sample->stream->dataEnded;
}

// The sum is formed in 64 bits so that a negative change from a free cannot wrap the unsigned
// counter.
void OpenAlSound::CountBytes(int64_t change)
{
    m_memoryCurrent = static_cast<unsigned>(std::max<int64_t>(0, m_memoryCurrent + change));
    m_memoryPeak = std::max(m_memoryPeak, m_memoryCurrent);
}

// Gives the percentage of wall time since Init spent decoding: 0.5 seconds of decoding in 10
// seconds gives 5. Mixing is not included.
float OpenAlSound::CpuUsage()
{
    const double wall = WallSeconds() - m_wallSecondsAtInit;
    if (!m_initialised || wall <= 0)
        return 0;
    return static_cast<float>((SoundDecoder::DecodeSeconds() - m_decodeSecondsAtInit) / wall * 100);
}

SoundSample* OpenAlSound::LoadSample(const char* name, unsigned mode)
{
    int error = kSoundNoError;
    std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(m_callbacks, name, error);
    if (!decoder) {
        Fail(error);
        return nullptr;
    }
    auto sample = std::make_unique<SoundSample>();
    sample->channels = decoder->Channels();
    sample->rate = sample->frequency = decoder->Rate();
    // Eight bits are used only when asked for without 16; with both flags or neither the sample is
    // stored in 16.
    sample->bytesPerValue = (mode & kSoundDecode8Bits) && !(mode & kSoundDecode16Bits) ? 1 : 2;
    // The caller's mono flag is replaced by what the file really contains.
    sample->mode = (mode & ~kSoundMono) | (sample->channels == 1 ? kSoundMono : 0);
    // The frame count of the header only sizes the first reservation: a damaged header may claim
    // any length, and the data decides.
    std::vector<int16_t> values;
    try {
        values.reserve(static_cast<size_t>(std::clamp<int64_t>(decoder->Frames(), 0, kReserveFrames)) * sample->channels);
        std::vector<int16_t> block(4096 * sample->channels);
        while (const int frames = decoder->Read(block.data(), 4096)) {
            // The size limit is thrown as an allocation failure so that both end in the same error
            // return.
            if (values.size() + frames * sample->channels > kMaxSampleValues)
                throw std::bad_alloc();
            values.insert(values.end(), block.begin(), block.begin() + frames * sample->channels);
        }
    } catch (const std::bad_alloc&) {
        Fail(kSoundOutOfMemory);
        return nullptr;
    }
    // A failed read also ends the loop above, so it must be told apart from the end of the data
    // here, or a cut sample would be accepted.
    if (decoder->ReadFailed()) {
        Fail(kSoundFileReadFailed);
        return nullptr;
    }
    sample->bytes = static_cast<unsigned>(values.size() * sample->bytesPerValue);
    alGetError();
    alGenBuffers(1, &sample->buffer);
    if (alGetError() != AL_NO_ERROR || !UploadBuffer(sample->buffer, *sample, values.data(), values.size())) {
        alDeleteBuffers(1, &sample->buffer);
        Fail(kSoundOutOfMemory);
        return nullptr;
    }
    CountBytes(sample->bytes);
    // The set holds plain pointers: from here the sample lives until FreeSample deletes it.
    m_samples.insert(sample.get());
    return sample.release();
}

void OpenAlSound::FreeSample(SoundSample* sample)
{
    // OpenAL refuses to delete a buffer that a source still uses, so the channels playing the
    // sample are stopped first.
    for (SoundChannel& channel : m_channels)
        if (channel.sample == sample)
            StopChannel(channel);
    alDeleteBuffers(1, &sample->buffer);
    CountBytes(-static_cast<int64_t>(sample->bytes));
    m_samples.erase(sample);
    delete sample;
}

// A free channel if there is one; else, when the sample has reached its playback limit, the
// channel of its oldest playback; else the channel of the playback of lowest priority below the
// sample's (the oldest of equals); else -1.
int OpenAlSound::AllocateChannel(SoundSample& sample)
{
    int playbacks = 0;
    int oldestOwn = -1;
    int victim = -1;
    for (int number = 0; number < static_cast<int>(m_channels.size()); ++number) {
        SoundChannel& channel = m_channels[number];
        if (!IsActive(channel))
            continue;
        if (channel.sample == &sample) {
            ++playbacks;
            if (oldestOwn < 0 || channel.startOrder < m_channels[oldestOwn].startOrder)
                oldestOwn = number;
        }
        // For a sample of priority 128 and playbacks of priority 200, 100 (order 9) and 100 (order
        // 4), the last is chosen: lowest priority, then earliest start. A playback of equal
        // priority to the sample is not taken.
        if (channel.priority < sample.priority &&
            (victim < 0 || channel.priority < m_channels[victim].priority ||
             (channel.priority == m_channels[victim].priority &&
              channel.startOrder < m_channels[victim].startOrder)))
            victim = number;
    }
    // The limit is tested before the search for a free channel, so a sample at its limit replaces
    // its own oldest playback even while other channels are idle. A limit of 0 or less means none.
    if (sample.maxPlaybacks > 0 && playbacks >= sample.maxPlaybacks)
        return oldestOwn;
    for (int number = 0; number < static_cast<int>(m_channels.size()); ++number)
        if (!IsActive(m_channels[number]))
            return number;
    return victim;
}

// Streams that have played out are serviced first, so that a channel taken from one still
// reports the stream's end.
int OpenAlSound::Play(SoundSample* sample, bool paused)
{
    ServiceStreams();
    const int number = AllocateChannel(*sample);
    if (number < 0) {
        Fail(kSoundNoFreeChannel);
        return -1;
    }
    return StartOn(number, *sample, paused);
}

int OpenAlSound::StartOn(int number, SoundSample& sample, bool paused)
{
    SoundChannel& channel = m_channels[number];
    StopChannel(channel);
    // Counts up and wraps from 0x7FFFF back to 1, skipping 0, which Resolve takes as a bare
    // channel number.
    channel.generation = channel.generation % kMaxGeneration + 1;
    channel.sample = &sample;
    channel.active = true;
    channel.paused = paused;
    channel.loop = (sample.mode & kSoundLoopNormal) != 0;
    // The channel gets its own copies of the sample's settings, so changing one playback leaves
    // the sample and its other playbacks alone.
    channel.volume = sample.volume;
    channel.frequency = sample.frequency;
    channel.pan = sample.pan;
    channel.priority = sample.priority;
    channel.startOrder = ++m_playCounter;
    channel.position = {};
    channel.velocity = {};
    if (sample.stream) {
        sample.stream->channel = number;
        sample.stream->dataEnded = false;
        // Source looping would only repeat the buffers now in the queue, not the whole stream.
        alSourcei(channel.source, AL_LOOPING, AL_FALSE);
        // A buffer that could not be filled is left out of the queue, as for a stream shorter than
        // all its buffers.
        for (ALuint buffer : sample.stream->buffers)
            if (FillBuffer(*sample.stream, buffer))
                alSourceQueueBuffers(channel.source, 1, &buffer);
    } else {
        alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(sample.buffer));
        alSourcei(channel.source, AL_LOOPING, channel.loop ? AL_TRUE : AL_FALSE);
    }
    // Gain, pitch and placement are set before the source starts, so that no sound is heard with
    // the previous playback's settings.
    ApplyGain(channel);
    ApplyPitch(channel);
    ApplyPlacement(channel);
    if (!paused)
        alSourcePlay(channel.source);
    return static_cast<int>(channel.generation << 12) | number;
}

// Rewinding leaves the source in its initial state, so that a playback started paused on it
// later is told apart from one that has ended.
void OpenAlSound::StopChannel(SoundChannel& channel)
{
    alSourceRewind(channel.source);
    // OpenAL rejects a buffer change on a playing or paused source, so the rewind has to come
    // first. Buffer 0 also empties a stream's queue.
    alSourcei(channel.source, AL_BUFFER, 0);
    // The link is cleared only if it still names this channel; a stream since started elsewhere
    // keeps its new one.
    if (channel.sample && channel.sample->stream && channel.sample->stream->channel == &channel - m_channels.data())
        channel.sample->stream->channel = -1;
    channel.sample = nullptr;
    channel.active = false;
    channel.paused = false;
}

void OpenAlSound::StopAll()
{
    for (SoundChannel& channel : m_channels)
        StopChannel(channel);
}

void OpenAlSound::ApplyGain(SoundChannel& channel)
{
    alSourcef(channel.source, AL_GAIN, channel.volume / 255.0f);
}

void OpenAlSound::ApplyPitch(SoundChannel& channel)
{
    // Pitch is the ratio of wanted to native rate: 22050 on a 44100 sample gives 0.5, an octave
    // lower at half speed.
    if (channel.sample && channel.sample->rate > 0)
        alSourcef(channel.source, AL_PITCH, static_cast<float>(channel.frequency) / channel.sample->rate);
}

// Only mono 3D sounds are placed in the world. Everything else plays relative to the listener:
// stereo as it is, mono 2D sounds on a half circle in front of the listener by their pan.
void OpenAlSound::ApplyPlacement(SoundChannel& channel)
{
    if (!channel.sample)
        return;
    const SoundSample& sample = *channel.sample;
    if (!(sample.mode & kSound2D) && sample.channels == 1) {
        alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_FALSE);
        // Z changes sign because OpenAL's default listener looks along negative z.
        alSource3f(channel.source, AL_POSITION, channel.position[0], channel.position[1], -channel.position[2]);
        alSource3f(channel.source, AL_VELOCITY, channel.velocity[0], channel.velocity[1], -channel.velocity[2]);
        alSourcef(channel.source, AL_REFERENCE_DISTANCE, sample.minDistance);
        alSourcef(channel.source, AL_MAX_DISTANCE, sample.maxDistance);
        alSourcef(channel.source, AL_ROLLOFF_FACTOR, 1.0f);
        return;
    }
    alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
    // A rolloff of 0 switches off distance attenuation, and zero velocity rules out a Doppler
    // shift from values left by an earlier 3D sound.
    alSourcef(channel.source, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(channel.source, AL_VELOCITY, 0, 0, 0);
    if (sample.channels == 1) {
        // Pan 128 gives 0 and 255 gives 1; pan 0 gives about -1.008, and without the clamp the
        // square root below would be of a negative number. A side of 0.6 puts z at -0.8, so the
        // distance stays 1.
        const float side = std::clamp((channel.pan - 128) / 127.0f, -1.0f, 1.0f);
        alSource3f(channel.source, AL_POSITION, side, 0, -std::sqrt(1 - side * side));
    } else {
        alSource3f(channel.source, AL_POSITION, 0, 0, 0);
    }
}

// A playback started paused has never been played: resuming starts it. One that ended stays
// ended.
void OpenAlSound::SetPaused(SoundChannel& channel, bool paused)
{
    if (!IsActive(channel))
        return;
    channel.paused = paused;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    // The source's own state decides, so repeating a request does nothing; playing a source that
    // already plays would restart it from the beginning.
    if (paused && state == AL_PLAYING)
        alSourcePause(channel.source);
    else if (!paused && (state == AL_PAUSED || state == AL_INITIAL))
        alSourcePlay(channel.source);
}

}  // namespace platform
