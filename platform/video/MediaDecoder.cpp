/*
 * Reads a media file through the caller's read and seek functions and hands out its pictures and
 * sound one frame at a time. Open sets up the container, a required video stream and an optional
 * sound stream. Next then feeds packets to the decoders and reports which kind of frame came out,
 * leaving it in m_frame and its time in m_time. The convert functions read that same frame, so
 * they must run before the following Next replaces it.
 */
#include "platform/video/MediaDecoder.h"

#include "platform/video/SampleConversion.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdio>

namespace platform {

namespace {

constexpr int kIoBufferBytes = 64 * 1024;
constexpr int kMaxSoundChannels = 2;
constexpr int kMinSoundRate = 4000, kMaxSoundRate = 192000;
constexpr double kDefaultFramesPerSecond = 25.0;

// The order matters: Next steps through these values by incrementing m_flushing.
enum FlushStep { kReading = 0, kFlushVideo, kFlushSound, kFlushed };

bool ToLayout(int format, SampleLayout& layout)
{
    switch (format) {
    case AV_SAMPLE_FMT_FLTP:
        layout = SampleLayout::PlanarFloat;
        return true;
    case AV_SAMPLE_FMT_FLT:
        layout = SampleLayout::InterleavedFloat;
        return true;
    case AV_SAMPLE_FMT_S16P:
        layout = SampleLayout::PlanarInt16;
        return true;
    case AV_SAMPLE_FMT_S16:
        layout = SampleLayout::InterleavedInt16;
        return true;
    default:
        return false;
    }
}

}  // namespace

// Text for a libav error code, which is a negative number.
std::string MediaDecoder::ErrorString(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(code, text, sizeof text);
    return text;
}

MediaDecoder::MediaDecoder(const MediaInput& input) : m_input(input) {}

MediaDecoder::~MediaDecoder()
{
    // These calls accept null pointers, so a decoder whose opening stopped halfway is released
    // here too.
    avcodec_free_context(&m_video.context);
    avcodec_free_context(&m_sound.context);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    // The container was opened over our own reader: closing it leaves the reader to us.
    avformat_close_input(&m_format);
    if (m_io) {
        // Freed through m_io rather than through the pointer first allocated, since libavformat
        // may have replaced the buffer meanwhile.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
}

std::unique_ptr<MediaDecoder> MediaDecoder::Open(const MediaInput& input, std::string& error)
{
    std::unique_ptr<MediaDecoder> decoder(new MediaDecoder(input));
    int result = decoder->OpenContainer();
    if (result >= 0)
        result = decoder->OpenStreams();
    if (result < 0) {
        error = ErrorString(result);
        return nullptr;
    }
    return decoder;
}

int MediaDecoder::OpenContainer()
{
    m_format = avformat_alloc_context();
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (buffer)
        m_io = avio_alloc_context(buffer, kIoBufferBytes, 0, this, Read, nullptr, Seek);
    // Without an I/O context nobody has taken over the buffer, so it is released here; a null
    // buffer does no harm.
    if (!m_io)
        av_free(buffer);
    if (!m_format || !m_io)
        return AVERROR(ENOMEM);
    m_format->pb = m_io;
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure the container is freed and the pointer cleared.
    const int opened = avformat_open_input(&m_format, nullptr, nullptr, nullptr);
    if (opened < 0)
        return opened;
    return avformat_find_stream_info(m_format, nullptr);
}

int MediaDecoder::OpenStreams()
{
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!m_packet || !m_frame)
        return AVERROR(ENOMEM);
    if (!OpenStream(m_video, AVMEDIA_TYPE_VIDEO))
        return AVERROR_STREAM_NOT_FOUND;
    m_width = m_video.context->width;
    m_height = m_video.context->height;
    // Checked before the scaler is built, so it is made only for sides from 1 to kMaxSide.
    if (m_width < 1 || m_height < 1 || m_width > kMaxSide || m_height > kMaxSide)
        return AVERROR_INVALIDDATA;
    m_scaler = std::make_unique<PictureScaler>(m_width, m_height);
    // Sound that is missing or unusable does not fail the opening. Its context stays null, which
    // is how StreamOf and Next know to pass it over.
    if (OpenStream(m_sound, AVMEDIA_TYPE_AUDIO) && !UsableSound())
        avcodec_free_context(&m_sound.context);
    if (m_sound.context) {
        m_soundChannels = m_sound.context->ch_layout.nb_channels;
        m_soundRate = m_sound.context->sample_rate;
    }
    return 0;
}

// Picks the stream libavformat rates best for the type and opens its decoder. On false the context
// is null; on true the index and time base are set as well.
bool MediaDecoder::OpenStream(Stream& stream, int type)
{
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(m_format, AVMediaType(type), -1, -1, &codec, 0);
    if (index < 0 || !codec)
        return false;
    const AVStream& found = *m_format->streams[index];
    stream.context = avcodec_alloc_context3(codec);
    if (!stream.context || avcodec_parameters_to_context(stream.context, found.codecpar) < 0 ||
        avcodec_open2(stream.context, codec, nullptr) < 0) {
        avcodec_free_context(&stream.context);
        return false;
    }
    stream.index = index;
    // Seconds per timestamp unit: with a time base of 1/90000, a stamp of 180000 stands for 2
    // seconds.
    stream.timeBase = av_q2d(found.time_base);
    return true;
}

// The lower rate limit also keeps m_soundRate above zero, which Receive divides by.
bool MediaDecoder::UsableSound() const
{
    SampleLayout layout;
    const AVCodecContext& sound = *m_sound.context;
    return sound.ch_layout.nb_channels >= 1 && sound.ch_layout.nb_channels <= kMaxSoundChannels &&
           sound.sample_rate >= kMinSoundRate && sound.sample_rate <= kMaxSoundRate && ToLayout(sound.sample_fmt, layout);
}

MediaDecoder::Stream* MediaDecoder::StreamOf(int index)
{
    if (m_video.context && index == m_video.index)
        return &m_video;
    if (m_sound.context && index == m_sound.index)
        return &m_sound;
    return nullptr;
}

MediaEvent MediaDecoder::Fail(int code)
{
    m_error = ErrorString(code);
    return MediaEvent::Failed;
}

// Drains the decoder that was fed last before reading another packet, because one packet may yield
// several frames or none. After the last frame, further calls keep returning End.
MediaEvent MediaDecoder::Next()
{
    for (;;) {
        if (m_pending) {
            const MediaEvent received = Receive(*m_pending);
            if (received != MediaEvent::End)
                return received;
            m_pending = nullptr;
        }
        if (m_flushing != kReading) {
            // At the end of the file each decoder gives up the frames it still holds.
            Stream* next = nullptr;
            while (m_flushing < kFlushed && !next) {
                Stream& stream = m_flushing == kFlushVideo ? m_video : m_sound;
                // Advanced before the context is tested, so a missing sound stream is stepped over
                // and each decoder gets its flush only once.
                ++m_flushing;
                if (stream.context)
                    next = &stream;
            }
            if (!next)
                return MediaEvent::End;
            // A null packet tells the decoder that no more input follows; the loop then drains it
            // like any other.
            avcodec_send_packet(next->context, nullptr);
            m_pending = next;
            continue;
        }
        const int read = av_read_frame(m_format, m_packet);
        if (read == AVERROR_EOF) {
            m_flushing = kFlushVideo;
            continue;
        }
        if (read < 0)
            return Fail(read);
        Stream* stream = StreamOf(m_packet->stream_index);
        int sent = 0;
        if (stream) {
            sent = avcodec_send_packet(stream->context, m_packet);
            m_pending = stream;
        }
        // Needed for packets of unused streams too, as av_read_frame hands over a new reference
        // each time.
        av_packet_unref(m_packet);
        // A damaged packet is skipped; the decoder picks up again at the next one.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
            return Fail(sent);
    }
}

// End when the decoder has no frame to give now.
MediaEvent MediaDecoder::Receive(Stream& stream)
{
    const int received = avcodec_receive_frame(stream.context, m_frame);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF || received == AVERROR_INVALIDDATA)
        return MediaEvent::End;
    if (received < 0)
        return Fail(received);
    const bool picture = &stream == &m_video;
    const int64_t stamp = m_frame->best_effort_timestamp;
    // Times count from the stream's own start: with stamp 93600, start 90000 and time base
    // 1/90000, the frame is at 0.04 seconds.
    const int64_t start = m_format->streams[stream.index]->start_time;
    if (stamp != AV_NOPTS_VALUE)
        m_time = double(stamp - (start != AV_NOPTS_VALUE ? start : 0)) * stream.timeBase;
    else
        m_time = stream.nextTime;
    if (picture) {
        const AVRational rate = m_format->streams[stream.index]->avg_frame_rate;
        // Without a known frame rate the next picture is expected 1/25 = 0.04 seconds later.
        stream.nextTime = m_time + 1.0 / (rate.num > 0 && rate.den > 0 ? av_q2d(rate) : kDefaultFramesPerSecond);
    } else {
        // For example, 1024 samples per channel at 48000 Hz move the expected time on by about
        // 0.021 seconds.
        stream.nextTime = m_time + double(m_frame->nb_samples) / m_soundRate;
    }
    return picture ? MediaEvent::Picture : MediaEvent::Sound;
}

bool MediaDecoder::ConvertPicture(uint8_t* out, int pitch)
{
    return m_scaler->Convert(*m_frame, out, pitch);
}

void MediaDecoder::ConvertSound(std::vector<int16_t>& out) const
{
    SampleLayout layout = SampleLayout::PlanarFloat;
    ToLayout(m_frame->format, layout);
    // A frame whose channel count differs from the one found at opening is passed on with 0
    // channels, so the conversion is not told of channels the frame may lack.
    const int channels = m_frame->ch_layout.nb_channels == m_soundChannels ? m_soundChannels : 0;
    ConvertSamples(layout, m_frame->extended_data, channels, m_frame->nb_samples, out);
}

int MediaDecoder::Read(void* decoder, uint8_t* buffer, int size)
{
    auto& self = *static_cast<MediaDecoder*>(decoder);
    const int read = self.m_input.read(self.m_input.file, buffer, size);
    if (read < 0)
        return AVERROR(EIO);
    // libavformat expects the end of the file as this code, not as a count of 0.
    if (read == 0)
        return AVERROR_EOF;
    self.m_position += read;
    return read;
}

int64_t MediaDecoder::Seek(void* decoder, int64_t offset, int whence)
{
    auto& self = *static_cast<MediaDecoder*>(decoder);
    // The force flag may be combined with the origin and would spoil the comparisons below.
    whence &= ~AVSEEK_FORCE;
    // A question about the file's size, which leaves the position alone.
    if (whence == AVSEEK_SIZE)
        return self.m_input.size;
    const int64_t base = whence == SEEK_CUR ? self.m_position : whence == SEEK_END ? self.m_input.size : 0;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return AVERROR(EINVAL);
    const int64_t target = base + offset;
    // The end itself is a valid target: in a file of 1000 bytes, SEEK_END with offset -100 gives
    // 900 and with 0 gives 1000, while 1 is refused. m_position changes only after the seek
    // succeeds, so later SEEK_CUR requests start from the right place.
    if (target < 0 || target > self.m_input.size || !self.m_input.seek(self.m_input.file, target))
        return AVERROR(EIO);
    self.m_position = target;
    return target;
}

}  // namespace platform
