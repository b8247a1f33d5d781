/*
 * Plays blocks of 16-bit sound on one OpenAL source through a fixed pool of buffers, and derives a
 * clock from what the source has used up. Open makes the source and the pool, Queue moves a free
 * buffer onto the source, and Reclaim brings played buffers back and adds their frames to a
 * running total. The public methods share the sound library's lock, because the source is only
 * valid while that library runs.
 */
#include "platform/sound/PcmStream.h"

#include "platform/sound/OpenAlSound.h"

namespace platform {

std::unique_ptr<PcmStream> PcmStream::Open(int channels, int rate)
{
    if (channels < 1 || channels > 2 || rate <= 0)
        return nullptr;
    OpenAlSound& library = OpenAlSound::Instance();
    std::lock_guard guard(library.m_lock);
    if (!library.m_initialised)
        return nullptr;
    std::unique_ptr<PcmStream> stream(new PcmStream(channels, rate));
    alGetError();
    alGenSources(1, &stream->m_source);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    stream->m_buffers.resize(kBufferCount);
    alGenBuffers(kBufferCount, stream->m_buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &stream->m_source);
        return nullptr;
    }
    // Every buffer starts out free; m_buffers keeps the whole set so that it can be deleted
    // whichever of them are queued.
    stream->m_free = stream->m_buffers;
    alSourcei(stream->m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(stream->m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return stream;
}

PcmStream::~PcmStream()
{
    OpenAlSound& library = OpenAlSound::Instance();
    std::lock_guard guard(library.m_lock);
    if (!library.m_initialised)
        return;
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    // The stopped source has let go of every buffer, queued or not.
    alDeleteBuffers(ALsizei(m_buffers.size()), m_buffers.data());
    alGetError();
}

void PcmStream::Reclaim()
{
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    // m_queuedFrames runs in step with the source's queue, so its front entry is the length of the
    // buffer just unqueued.
    while (processed-- > 0 && !m_queuedFrames.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_free.push_back(buffer);
        m_playedFrames += m_queuedFrames.front();
        m_queuedFrames.pop_front();
    }
}

bool PcmStream::Queue(const std::vector<int16_t>& values)
{
    OpenAlSound& library = OpenAlSound::Instance();
    std::lock_guard guard(library.m_lock);
    Reclaim();
    if (m_free.empty() || values.empty())
        return values.empty();
    const ALuint buffer = m_free.back();
    alGetError();
    alBufferData(buffer, m_channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, values.data(),
                 ALsizei(values.size() * sizeof(int16_t)), m_rate);
    alSourceQueueBuffers(m_source, 1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return true;
    m_free.pop_back();
    // Values become frames here: 2048 stereo values count as 1024 frames.
    m_queuedFrames.push_back(int64_t(values.size()) / m_channels);
    // A source that ran dry stops; it goes on with the new block.
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(m_source);
    return true;
}

void PcmStream::SetGain(float gain)
{
    std::lock_guard guard(OpenAlSound::Instance().m_lock);
    alSourcef(m_source, AL_GAIN, gain);
}

double PcmStream::PlayedSeconds()
{
    std::lock_guard guard(OpenAlSound::Instance().m_lock);
    Reclaim();
    ALint offset = 0;
    if (!m_queuedFrames.empty())
        alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the oldest buffer still queued, so it adds to the reclaimed frames
    // without overlap: 4096 reclaimed and an offset of 704 at 48000 Hz give 0.1 seconds.
    return double(m_playedFrames + offset) / m_rate;
}

bool PcmStream::Playing()
{
    std::lock_guard guard(OpenAlSound::Instance().m_lock);
    Reclaim();
    return !m_queuedFrames.empty();
}

}  // namespace platform
