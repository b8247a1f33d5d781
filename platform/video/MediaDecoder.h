// Reads a media file with FFmpeg: libavformat splits the container (ASF among others) into the
// packets of its first video stream and its first sound stream, libavcodec decodes them (WMV,
// WMA and the rest of FFmpeg's decoders). Next hands out decoded pictures and sound blocks in
// the order of the file; the caller converts the current one with ConvertPicture or
// ConvertSound. A sound stream the player can't use (more than two channels, an odd rate or
// format) is left out and the video plays silent.
#pragma once
#include "platform/video/MediaInput.h"
#include "platform/video/PictureScaler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;

namespace platform {

enum class MediaEvent { Picture, Sound, End, Failed };

class MediaDecoder {
public:
    static constexpr int kMaxSide = 4096;

    // Null with error holding FFmpeg's reason when the bytes are not a file with a video stream
    // that can be decoded. Everything opened so far is released again.
    static std::unique_ptr<MediaDecoder> Open(const MediaInput& input, std::string& error);
    ~MediaDecoder();
    MediaDecoder(const MediaDecoder&) = delete;
    MediaDecoder& operator=(const MediaDecoder&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasSound() const { return m_sound.context != nullptr; }
    int SoundChannels() const { return m_soundChannels; }
    int SoundRate() const { return m_soundRate; }

    // Decodes up to the next picture or sound block; End after the last one; Failed (with
    // ErrorText) when the file can't be read on.
    MediaEvent Next();
    // The current event's time in seconds from the start of the file.
    double Time() const { return m_time; }
    // The current picture as 32-bit colour, rows pitch bytes apart.
    bool ConvertPicture(uint8_t* out, int pitch);
    // The current sound block as 16-bit interleaved values.
    void ConvertSound(std::vector<int16_t>& out) const;
    const std::string& ErrorText() const { return m_error; }

    // FFmpeg's text for an error code.
    static std::string ErrorString(int code);

private:
    struct Stream {
        int index = -1;
        AVCodecContext* context = nullptr;
        double timeBase = 0;
        double nextTime = 0;  // for frames without a time stamp
    };

    explicit MediaDecoder(const MediaInput& input);
    int OpenContainer();
    int OpenStreams();
    bool OpenStream(Stream& stream, int type);
    bool UsableSound() const;
    MediaEvent Receive(Stream& stream);
    MediaEvent Fail(int code);
    Stream* StreamOf(int index);

    static int Read(void* decoder, uint8_t* buffer, int size);
    static int64_t Seek(void* decoder, int64_t offset, int whence);

    MediaInput m_input;
    int64_t m_position = 0;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    Stream m_video;
    Stream m_sound;
    Stream* m_pending = nullptr;  // the stream whose decoder may hold more frames
    int m_flushing = 0;           // streams flushed at the end of the file
    int m_width = 0;
    int m_height = 0;
    int m_soundChannels = 0;
    int m_soundRate = 0;
    double m_time = 0;
    std::unique_ptr<PictureScaler> m_scaler;
    std::string m_error;
};

}  // namespace platform
