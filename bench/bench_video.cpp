// The video path per 640 x 480 frame against libavcodec alone: the player's decoder (demuxing
// through its own byte source, decoding, converting to 32-bit colour) with the hand-over of
// each picture to a second thread through the two auto-reset events, which copies it into a
// texture-sized buffer row by row, against plain decoding of the same file with libavformat
// and libavcodec. Both read the clip from memory; the counter is frames per second.
#include "platform/thread/SyncEvent.h"
#include "platform/video/MediaDecoder.h"
#include "support/TempFolder.h"
#include "tools/mkvideo/DemoVideos.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480, kFrames = 100;
// A row of the texture-sized buffer is 4096 bytes, of which a picture row fills 640 * 4 = 2560, so
// the picture can't be copied as one block.
constexpr int kTexturePitch = 1024 * 4;

const std::string& Clip()
{
    // Made on the first call and kept, so both benchmarks decode the same bytes. The file is read
    // whole before the folder object goes out of scope; a failed write gives an empty string.
    static const std::string bytes = [] {
        test::TempFolder folder;
        const std::string path = folder / "bench.wmv";
        return mkvideo::WriteDemoClip(path, kWidth, kHeight, kFrames) ? test::ReadWholeFile(path) : std::string();
    }();
    return bytes;
}

// A read position over bytes it does not own, so the string has to outlive it.
struct MemoryFile {
    const std::string* bytes;
    int64_t position = 0;
};

int ReadMemory(void* file, uint8_t* buffer, int size)
{
    auto& memory = *static_cast<MemoryFile*>(file);
    // Cuts the read to what is left: with 1000 bytes and position 900, a request for 300 gives
    // 100, and at the very end it gives 0.
    const int64_t count = std::min<int64_t>(size, int64_t(memory.bytes->size()) - memory.position);
    std::memcpy(buffer, memory.bytes->data() + memory.position, size_t(count));
    memory.position += count;
    return int(count);
}

bool SeekMemory(void* file, int64_t position)
{
    static_cast<MemoryFile*>(file)->position = position;
    return true;
}

// libavformat over the same bytes, through its own I/O context.
int ReadPacketData(void* opaque, uint8_t* buffer, int size)
{
    const int read = ReadMemory(opaque, buffer, size);
    // libavformat expects AVERROR_EOF at the end of the data, not the 0 that ReadMemory returns
    // there.
    return read > 0 ? read : AVERROR_EOF;
}

int64_t SeekPacketData(void* opaque, int64_t offset, int whence)
{
    auto& memory = *static_cast<MemoryFile*>(opaque);
    // AVSEEK_SIZE only asks for the total size, so the position stays as it is.
    if (whence & AVSEEK_SIZE)
        return int64_t(memory.bytes->size());
    memory.position = (whence == SEEK_CUR ? memory.position : whence == SEEK_END ? int64_t(memory.bytes->size()) : 0) +
                      offset;
    return memory.position;
}

int DecodePlain(const std::string& bytes)
{
    MemoryFile file{&bytes};
    auto* buffer = static_cast<uint8_t*>(av_malloc(65536));
    AVIOContext* io = avio_alloc_context(buffer, 65536, 0, &file, ReadPacketData, nullptr, SeekPacketData);
    AVFormatContext* format = avformat_alloc_context();
    // With pb set before the open call, libavformat reads through the callbacks above and needs no
    // file name.
    format->pb = io;
    int frames = 0;
    if (avformat_open_input(&format, nullptr, nullptr, nullptr) == 0 && avformat_find_stream_info(format, nullptr) >= 0) {
        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
        avcodec_open2(context, codec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        while (av_read_frame(format, packet) >= 0) {
            // One packet can give no frame or several, so the decoder is emptied after each.
            // Packets of other streams are passed over.
            if (packet->stream_index == stream && avcodec_send_packet(context, packet) >= 0)
                while (avcodec_receive_frame(context, frame) == 0)
                    ++frames;
            av_packet_unref(packet);
        }
        // A null packet starts draining; without it the frames the decoder still holds back would
        // be missing from the count.
        avcodec_send_packet(context, nullptr);
        while (avcodec_receive_frame(context, frame) == 0)
            ++frames;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
    }
    avformat_close_input(&format);
    // Closing the input leaves a caller's I/O context alone, so it is freed here. The buffer goes
    // through io->buffer because libavformat may have replaced the one allocated above.
    av_freep(&io->buffer);
    avio_context_free(&io);
    return frames;
}

int DecodeAndHandOver(const std::string& bytes)
{
    MemoryFile file{&bytes};
    std::string error;
    std::unique_ptr<platform::MediaDecoder> decoder =
        platform::MediaDecoder::Open(platform::MediaInput{&file, ReadMemory, SeekMemory, int64_t(bytes.size())}, error);
    if (!decoder)
        return 0;
    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4), texture(size_t(kTexturePitch) * 512);
    // The events pass the single frame buffer back and forth: it is written only after consumed
    // and read only after ready. consumed starts set, because no copy precedes the first picture.
    platform::SyncEvent ready(false, false), consumed(false, true);
    std::atomic<bool> done{false};
    int shown = 0;
    std::thread main([&] {
        // The wait times out so that done is looked at again even when no picture comes. Testing
        // ready as well keeps a picture that was handed over just before done was raised.
        while (!done.load() || ready.IsSet()) {
            if (!ready.Wait(30))
                continue;
            for (int row = 0; row < kHeight; ++row)
                std::memcpy(texture.data() + size_t(row) * kTexturePitch, frame.data() + size_t(row) * kWidth * 4,
                            size_t(kWidth) * 4);
            ++shown;
            consumed.Set();
        }
    });
    for (platform::MediaEvent event = decoder->Next(); event == platform::MediaEvent::Picture ||
                                                       event == platform::MediaEvent::Sound;
         event = decoder->Next()) {
        // Sound is passed over before the wait, so it does not use up a consumed signal. A picture
        // whose wait times out is dropped unconverted, since the other thread may still be reading
        // the buffer; the returned count can then be below the number decoded.
        if (event != platform::MediaEvent::Picture || !consumed.Wait(30))
            continue;
        decoder->ConvertPicture(frame.data(), kWidth * 4);
        ready.Set();
    }
    consumed.Wait(30);
    done = true;
    main.join();
    return shown;
}

void PlainDecoding(benchmark::State& state)
{
    const std::string& bytes = Clip();
    int64_t frames = 0;
    for (auto _ : state)
        frames += DecodePlain(bytes);
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(PlainDecoding)->Unit(benchmark::kMillisecond)->UseRealTime();

void DecodeConvertHandOver(benchmark::State& state)
{
    const std::string& bytes = Clip();
    int64_t frames = 0;
    for (auto _ : state)
        frames += DecodeAndHandOver(bytes);
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
// Wall-clock time, because the copying thread's work does not show in the CPU time of the thread
// that runs the benchmark.
BENCHMARK(DecodeConvertHandOver)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
