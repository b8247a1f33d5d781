#include "platform/sound/OpenAlSound.h"

#include <algorithm>

namespace platform {

SoundStream* OpenAlSound::OpenStream(const char* name, unsigned mode)
{
    int error = kSoundNoError;
    std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(m_callbacks, name, error);
    if (!decoder) {
        Fail(error);
        return nullptr;
    }
    auto stream = std::make_unique<SoundStream>();
    SoundSample& sample = stream->sample;
    sample.channels = decoder->Channels();
    sample.rate = sample.frequency = decoder->Rate();
    sample.bytesPerValue = (mode & kSoundDecode8Bits) && !(mode & kSoundDecode16Bits) ? 1 : 2;
    sample.mode = (mode & ~kSoundMono) | (sample.channels == 1 ? kSoundMono : 0);
    sample.stream = stream.get();
    sample.bytes = SoundStream::kBufferCount * SoundStream::kBufferFrames * sample.channels * sample.bytesPerValue;
    stream->decoder = std::move(decoder);
    alGetError();
    alGenBuffers(SoundStream::kBufferCount, stream->buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        Fail(kSoundOutOfMemory);
        return nullptr;
    }
    CountBytes(sample.bytes);
    m_samples.insert(&sample);
    m_streams.insert(stream.get());
    return stream.release();
}

// Takes the stream out of the library; the caller deletes it once no end callback of it can be
// running any more.
void OpenAlSound::CloseStream(SoundStream* stream)
{
    if (stream->channel >= 0)
        StopChannel(m_channels[stream->channel]);
    alDeleteBuffers(SoundStream::kBufferCount, stream->buffers.data());
    CountBytes(-static_cast<int64_t>(stream->sample.bytes));
    std::erase_if(m_dueCallbacks, [stream](const DueEndCallback& due) { return due.stream == stream; });
    m_samples.erase(&stream->sample);
    m_streams.erase(stream);
}

int OpenAlSound::PlayStream(SoundStream* stream, bool paused)
{
    if (stream->channel >= 0)
        StopChannel(m_channels[stream->channel]);
    return Play(&stream->sample, paused);
}

void OpenAlSound::RewindStream(SoundStream& stream)
{
    stream.decoder->Rewind();
    stream.dataEnded = false;
}

// Decodes the next buffer of the stream; a looping playback goes on from the start at the end
// of the file. False when nothing is left to queue.
bool OpenAlSound::FillBuffer(SoundStream& stream, ALuint buffer)
{
    if (stream.dataEnded)
        return false;
    const SoundSample& sample = stream.sample;
    const bool loop = stream.channel >= 0 && m_channels[stream.channel].loop;
    m_decodeBuffer.resize(SoundStream::kBufferFrames * sample.channels);
    int frames = 0;
    bool rewound = false;
    while (frames < SoundStream::kBufferFrames) {
        const int read = stream.decoder->Read(m_decodeBuffer.data() + frames * sample.channels,
                                              SoundStream::kBufferFrames - frames);
        frames += read;
        if (read > 0) {
            rewound = false;
            continue;
        }
        if (stream.decoder->ReadFailed())
            Fail(kSoundFileReadFailed);
        // A second rewind in a row means a file without frames: it ends even when looping.
        if (!loop || rewound || stream.decoder->ReadFailed() || !stream.decoder->Rewind()) {
            stream.dataEnded = true;
            break;
        }
        rewound = true;
    }
    if (frames == 0)
        return false;
    return UploadBuffer(buffer, sample, m_decodeBuffer.data(), static_cast<size_t>(frames) * sample.channels);
}

void OpenAlSound::ServiceStream(SoundStream& stream)
{
    SoundChannel& channel = m_channels[stream.channel];
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        if (FillBuffer(stream, buffer))
            alSourceQueueBuffers(channel.source, 1, &buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED)
        return;
    ALint queued = 0;
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0) {
        // Ran dry before this refill: carry on.
        alSourcePlay(channel.source);
        return;
    }
    // Stopping takes the stream off its channel, so its end is reported once per playback.
    StopChannel(channel);
    if (stream.endCallback)
        m_dueCallbacks.push_back({&stream, stream.endCallback, stream.endUser});
}

void OpenAlSound::ServiceStreams()
{
    for (SoundStream* stream : m_streams)
        if (stream->channel >= 0)
            ServiceStream(*stream);
}

// Each callback runs with m_deliveryLock held and m_lock free, so it may call the library;
// closing a stream waits on m_deliveryLock, so a stream is never freed under its own callback.
void OpenAlSound::DeliverEndCallbacks()
{
    std::lock_guard delivery(m_deliveryLock);
    m_deliveringThread = std::this_thread::get_id();
    for (;;) {
        DueEndCallback due{};
        {
            std::lock_guard guard(m_lock);
            if (m_dueCallbacks.empty())
                break;
            due = m_dueCallbacks.front();
            m_dueCallbacks.erase(m_dueCallbacks.begin());
        }
        due.callback(due.stream, nullptr, 0, due.user);
    }
    m_deliveringThread = std::thread::id();
}

void OpenAlSound::WaitForDelivery()
{
    if (m_deliveringThread.load() != std::this_thread::get_id())
        std::lock_guard delivery(m_deliveryLock);
}

}  // namespace platform
