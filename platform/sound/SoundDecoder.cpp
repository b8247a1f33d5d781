/*
 * Turns a sound file into interleaved 16-bit frames with libsndfile, whose file access comes back
 * through the static Virtual functions to the caller's callbacks. Open ties the two together by
 * passing the decoder as user data, and Read and Rewind then work over the same route. A failed
 * file read is kept in a flag on the decoder, which blocks further reads until Rewind clears it.
 * The time spent in Open and Read is summed over all decoders.
 */
#include "platform/sound/SoundDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>

namespace platform {

namespace {

// Shared by all decoders; atomic, so that timers and DecodeSeconds can meet from different threads
// without a lock.
std::atomic<int64_t> g_decodeNanoseconds{0};

// Adds its own lifetime to the total, so early returns are counted too, as is time spent inside
// the file callbacks.
class DecodeTimer {
public:
    DecodeTimer() : m_start(std::chrono::steady_clock::now()) {}
    ~DecodeTimer()
    {
        g_decodeNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - m_start)
                                   .count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace

SoundDecoder::SoundDecoder(const SoundFileCallbacks& callbacks, void* file)
    : m_callbacks(callbacks), m_file(file)
{
}

SoundDecoder::~SoundDecoder()
{
    // libsndfile goes first, while the file behind its virtual I/O is still open. m_sound is null
    // when Open failed to identify the file.
    if (m_sound)
        sf_close(m_sound);
    m_callbacks.close(m_file);
}

std::unique_ptr<SoundDecoder> SoundDecoder::Open(const SoundFileCallbacks& callbacks, const char* name,
                                                 int& error)
{
    void* file = callbacks.open ? callbacks.open(name) : nullptr;
    if (!file) {
        error = kSoundFileNotFound;
        return nullptr;
    }
    // The decoder owns the file from here on, so each failing return below closes it through the
    // destructor.
    std::unique_ptr<SoundDecoder> decoder(new SoundDecoder(callbacks, file));
    DecodeTimer timer;
    SF_VIRTUAL_IO io{};
    io.get_filelen = &SoundDecoder::VirtualLength;
    io.seek = &SoundDecoder::VirtualSeek;
    io.read = &SoundDecoder::VirtualRead;
    io.tell = &SoundDecoder::VirtualTell;
    SF_INFO info{};
    decoder->m_sound = sf_open_virtual(&io, SFM_READ, &info, decoder.get());
    if (!decoder->m_sound) {
        // libsndfile sees a failed read only as missing data; the flag tells a read error from an
        // unknown format.
        error = decoder->m_readFailed ? kSoundFileReadFailed : kSoundUnknownFormat;
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        error = kSoundUnknownFormat;
        return nullptr;
    }
    decoder->m_channels = info.channels;
    decoder->m_rate = info.samplerate;
    decoder->m_frames = std::max<int64_t>(info.frames, 0);
    return decoder;
}

int SoundDecoder::Read(int16_t* out, int frames)
{
    if (m_readFailed || frames <= 0)
        return 0;
    DecodeTimer timer;
    const sf_count_t read = sf_readf_short(m_sound, out, frames);
    // A block during which a read failed is dropped whole, even if some of its frames were
    // decoded.
    if (m_readFailed || read < 0)
        return 0;
    return static_cast<int>(read);
}

bool SoundDecoder::Rewind()
{
    // Cleared before the seek, since seeking may read the file and set the flag again.
    m_readFailed = false;
    return sf_seek(m_sound, 0, SEEK_SET) == 0;
}

double SoundDecoder::DecodeSeconds()
{
    return g_decodeNanoseconds.load() * 1e-9;
}

// The callbacks know no file length: it is where a seek to the end lands.
int64_t SoundDecoder::VirtualLength(void* user)
{
    auto* decoder = static_cast<SoundDecoder*>(user);
    const int here = decoder->m_callbacks.tell(decoder->m_file);
    if (here < 0 || decoder->m_callbacks.seek(decoder->m_file, 0, SEEK_END) != 0)
        return -1;
    const int length = decoder->m_callbacks.tell(decoder->m_file);
    decoder->m_callbacks.seek(decoder->m_file, here, SEEK_SET);
    return length;
}

int64_t SoundDecoder::VirtualSeek(int64_t offset, int origin, void* user)
{
    auto* decoder = static_cast<SoundDecoder*>(user);
    // The file callback takes an int offset; a larger one is refused rather than cut down to a
    // wrong position.
    if (offset < INT_MIN || offset > INT_MAX)
        return -1;
    if (decoder->m_callbacks.seek(decoder->m_file, static_cast<int>(offset), static_cast<signed char>(origin)) != 0)
        return -1;
    return decoder->m_callbacks.tell(decoder->m_file);
}

// A failed read ends the data for libsndfile and is remembered, so that it is reported as a
// read error rather than as the end of the file.
int64_t SoundDecoder::VirtualRead(void* buffer, int64_t count, void* user)
{
    auto* decoder = static_cast<SoundDecoder*>(user);
    int64_t total = 0;
    auto* bytes = static_cast<char*>(buffer);
    // A callback may deliver less than it was asked for, so reading goes on until the count is
    // met, the file ends (0) or a read fails.
    while (total < count) {
        const int size = static_cast<int>(std::min<int64_t>(count - total, INT_MAX));
        const int read = decoder->m_callbacks.read(bytes + total, size, decoder->m_file);
        if (read < 0) {
            decoder->m_readFailed = true;
            break;
        }
        if (read == 0)
            break;
        // Keeps the total within count even if the callback reports more than it was asked for.
        total += std::min(read, size);
    }
    return total;
}

int64_t SoundDecoder::VirtualTell(void* user)
{
    auto* decoder = static_cast<SoundDecoder*>(user);
    return decoder->m_callbacks.tell(decoder->m_file);
}

}  // namespace platform
