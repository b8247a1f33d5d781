/*
 * Turns painted RGB pictures and float sound values into encoded packets and hands them to the ASF
 * muxer. WriteClip opens the encoders, which adds their streams to the container, then writes the
 * header, the interleaved packets and the trailer, in that order. PictureSource and SoundSource
 * each refill one frame of their own, and Encode sends it and drains the packets that are ready.
 * Timestamps start as picture numbers and sound value numbers and are converted to the stream's
 * units just before muxing.
 */
#include "tools/mkvideo/ClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstdio>
#include <memory>

namespace mkvideo {

namespace {

// A fixed quantiser: the pictures keep their colours and the size stays the same for a clip.
constexpr int kQuantiser = 3;
constexpr int kSoundBitRate = 32000;

struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
// The output file is closed first, since its handle is stored in the context freed after it. The
// handle is still null when a clip fails before the file is opened.
struct OutputFree {
    void operator()(AVFormatContext* format) const
    {
        if (format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};
struct ScalerFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

// Returns false so that callers can report and fail in one statement. Only a negative result adds
// FFmpeg's error text.
bool Report(const char* what, int result = 0)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    if (result < 0)
        av_strerror(result, text, sizeof text);
    std::fprintf(stderr, "mkvideo: %s %s\n", what, text);
    return false;
}

// Settings and flags have to be in place before avcodec_open2, which reads them. The stream is
// added only after that, because its parameters are copied from the opened encoder. Streams are
// numbered in the order of these calls, and WriteClip relies on that.
Codec OpenEncoder(AVCodecID id, AVFormatContext* format, const std::function<void(AVCodecContext&)>& configure)
{
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        return nullptr;
    Codec context(avcodec_alloc_context3(codec));
    if (!context)
        return nullptr;
    configure(*context);
    context->flags |= AV_CODEC_FLAG_BITEXACT;
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    AVStream* stream = avformat_new_stream(format, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, context.get()) < 0)
        return nullptr;
    // This is only a request: writing the header may choose another time base for the stream, so
    // Encode reads it back from there.
    stream->time_base = context->time_base;
    return context;
}

// Sends one frame (null: the end) and writes every packet the encoder gives back.
bool Encode(AVCodecContext& codec, AVFrame* frame, AVFormatContext& format, int streamIndex)
{
    if (avcodec_send_frame(&codec, frame) < 0)
        return Report("the encoder refused a frame");
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    for (;;) {
        const int received = avcodec_receive_packet(&codec, packet.get());
        // EAGAIN means the encoder wants another frame first, EOF that it is fully drained after
        // the null frame. Both end this call successfully.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return Report("encoding failed:", received);
        // For example, picture 10 at 25 per second has time 10 in units of 1/25 s, which becomes
        // 400 in a stream that counts milliseconds.
        av_packet_rescale_ts(packet.get(), codec.time_base, format.streams[streamIndex]->time_base);
        packet->stream_index = streamIndex;
        // The muxer takes over the packet's data and leaves the packet blank, so the loop can use
        // it again.
        const int written = av_interleaved_write_frame(&format, packet.get());
        if (written < 0)
            return Report("writing failed:", written);
    }
}

// Keeps a reference to the clip description, which has to outlive this object. The picture
// returned by Paint is overwritten by the next call.
class PictureSource {
public:
    PictureSource(const ClipSpec& spec) : m_spec(spec), m_rgb(size_t(spec.width) * spec.height * 3)
    {
        m_scaler.reset(sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height,
                                      AV_PIX_FMT_YUV420P, SWS_POINT | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr,
                                      nullptr, nullptr));
        m_frame.reset(av_frame_alloc());
        m_frame->format = AV_PIX_FMT_YUV420P;
        m_frame->width = spec.width;
        m_frame->height = spec.height;
        m_ready = m_scaler && av_frame_get_buffer(m_frame.get(), 0) >= 0;
    }
    bool Ready() const { return m_ready; }
    AVFrame* Paint(int index)
    {
        m_spec.paint(index, m_rgb);
        const uint8_t* planes[1] = {m_rgb.data()};
        const int strides[1] = {m_spec.width * 3};
        // The encoder may still hold the previous picture's buffer. In that case the frame gets a
        // buffer of its own before it is painted over.
        if (av_frame_make_writable(m_frame.get()) < 0)
            return nullptr;
        sws_scale(m_scaler.get(), planes, strides, 0, m_spec.height, m_frame->data, m_frame->linesize);
        m_frame->pts = index;
        // With AV_CODEC_FLAG_QSCALE set on the encoder, the quantiser is taken from the frame, so
        // it is set on every picture.
        m_frame->quality = FF_QP2LAMBDA * kQuantiser;
        return m_frame.get();
    }

private:
    const ClipSpec& m_spec;
    std::vector<uint8_t> m_rgb;
    std::unique_ptr<SwsContext, ScalerFree> m_scaler;
    Frame m_frame;
    bool m_ready = false;
};

// Needs an encoder that is already open, because opening it is what fixes frame_size, the length
// of a block.
class SoundSource {
public:
    explicit SoundSource(AVCodecContext& codec) : m_codec(codec), m_frame(av_frame_alloc())
    {
        // Format, length and channel layout determine the buffer size, so they are set before the
        // buffer is requested.
        m_frame->format = codec.sample_fmt;
        m_frame->nb_samples = codec.frame_size;
        m_frame->sample_rate = codec.sample_rate;
        av_channel_layout_copy(&m_frame->ch_layout, &codec.ch_layout);
        m_ready = av_frame_get_buffer(m_frame.get(), 0) >= 0;
    }
    bool Ready() const { return m_ready; }
    // The block of frame_size values that starts at value first (the last block padded with
    // silence).
    AVFrame* Block(const std::vector<float>& sound, int64_t first)
    {
        if (av_frame_make_writable(m_frame.get()) < 0)
            return nullptr;
        // The planar float format keeps each channel in its own plane, so the single channel lies
        // entirely in data[0].
        auto* values = reinterpret_cast<float*>(m_frame->data[0]);
        for (int i = 0; i < m_codec.frame_size; ++i) {
            // With 2500 values and blocks of 1024, the third block starts at 2048, takes the last
            // 452 values and ends in 572 zeros.
            const size_t at = size_t(first) + size_t(i);
            values[i] = at < sound.size() ? sound[at] : 0.0f;
        }
        m_frame->pts = first;
        return m_frame.get();
    }

private:
    AVCodecContext& m_codec;
    Frame m_frame;
    bool m_ready = false;
};

}  // namespace

bool WriteClip(const std::string& path, const ClipSpec& spec)
{
    AVFormatContext* made = nullptr;
    if (avformat_alloc_output_context2(&made, nullptr, "asf", path.c_str()) < 0 || !made)
        return Report("no ASF muxer");
    // Declared before the encoders, so it is destroyed after them on every return path.
    std::unique_ptr<AVFormatContext, OutputFree> format(made);
    format->flags |= AVFMT_FLAG_BITEXACT;

    // Opened before the sound so that the pictures are stream 0 and the sound is stream 1, the
    // numbers passed to Encode below.
    Codec video = OpenEncoder(AV_CODEC_ID_WMV2, format.get(), [&](AVCodecContext& context) {
        context.width = spec.width;
        context.height = spec.height;
        context.pix_fmt = AV_PIX_FMT_YUV420P;
        context.time_base = AVRational{1, spec.framesPerSecond};
        context.framerate = AVRational{spec.framesPerSecond, 1};
        // Sets the key picture distance to one second.
        context.gop_size = spec.framesPerSecond;
        context.flags |= AV_CODEC_FLAG_QSCALE;
        context.global_quality = FF_QP2LAMBDA * kQuantiser;
    });
    if (!video)
        return Report("cannot open the WMV2 encoder");
    Codec sound;
    if (!spec.sound.empty()) {
        sound = OpenEncoder(AV_CODEC_ID_WMAV2, format.get(), [&](AVCodecContext& context) {
            context.sample_fmt = AV_SAMPLE_FMT_FLTP;
            context.sample_rate = spec.soundRate;
            context.time_base = AVRational{1, spec.soundRate};
            context.bit_rate = kSoundBitRate;
            av_channel_layout_default(&context.ch_layout, 1);
        });
        if (!sound)
            return Report("cannot open the WMA2 encoder");
    }

    // The file is opened only once the encoders are ready, so a missing encoder leaves an existing
    // file at this path untouched.
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return Report("cannot write", AVERROR(errno));
    if (avformat_write_header(format.get(), nullptr) < 0)
        return Report("cannot write the header");

    PictureSource pictures(spec);
    std::unique_ptr<SoundSource> blocks = sound ? std::make_unique<SoundSource>(*sound) : nullptr;
    if (!pictures.Ready() || (blocks && !blocks->Ready()))
        return Report("out of memory");
    // Pictures and sound blocks in the order of their times, so the muxer interleaves them.
    int picture = 0;
    int64_t soundValue = 0;
    const int64_t soundEnd = int64_t(spec.sound.size());
    while (picture < spec.frames || (blocks && soundValue < soundEnd)) {
        // Compares soundValue / soundRate with picture / framesPerSecond, cross-multiplied to stay
        // in whole numbers; a tie goes to the picture. At 25 pictures and 22050 values per second
        // with blocks of 1024, picture 0 goes first, then block 0 (0 < 22050), then picture 1
        // (25600 is not below 22050), then block 1 (25600 < 44100).
        const bool soundFirst = blocks && soundValue < soundEnd &&
                                (picture >= spec.frames ||
                                 soundValue * spec.framesPerSecond < int64_t(picture) * spec.soundRate);
        if (soundFirst) {
            AVFrame* block = blocks->Block(spec.sound, soundValue);
            if (!block || !Encode(*sound, block, *format, 1))
                return false;
            soundValue += sound->frame_size;
        } else {
            AVFrame* frame = pictures.Paint(picture++);
            if (!frame || !Encode(*video, frame, *format, 0))
                return false;
        }
    }
    // Null frames make the encoders give up the packets they still hold, which have to reach the
    // muxer before the trailer.
    if (!Encode(*video, nullptr, *format, 0) || (sound && !Encode(*sound, nullptr, *format, 1)))
        return false;
    if (av_write_trailer(format.get()) < 0)
        return Report("cannot write the trailer");
    return true;
}

}  // namespace mkvideo
