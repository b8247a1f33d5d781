// Ogg Vorbis through libsndfile into memory, then every page of the stream given one fixed
// serial number (and its checksum again) through libogg, so the file is the same on every run.
#include "tools/soundgen/DemoSounds.h"

#include <ogg/ogg.h>
#include <sndfile.h>

#include <cstdio>
#include <cstring>

namespace soundgen {

namespace {

constexpr long kStreamSerial = 0x536B6472;  // "Skdr"

// The bytes libsndfile writes, seekable as it expects of a file.
struct MemoryFile {
    // Grows in Write and is never shortened, so its size is the length of the stream so far.
    std::vector<unsigned char> bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // SEEK_SET, like any other value of whence, counts from 0. With 100 bytes held, an offset of
    // -4 from SEEK_END gives position 96.
    const sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? Length(user) : 0;
    file->position = base + offset;
    return file->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t available = Length(user) - file->position;
    const sf_count_t taken = count < available ? count : available;
    // A seek may have left the position beyond the end, which makes the count negative; that reads
    // as end of file too.
    if (taken <= 0)
        return 0;
    std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(taken));
    file->position += taken;
    return taken;
}

sf_count_t Write(const void* in, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const size_t end = static_cast<size_t>(file->position + count);
    // Grows only when the write passes the end: 4 bytes at position 10 of 12 make it 14, while a
    // write further back overwrites in place and keeps the length.
    if (end > file->bytes.size())
        file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, in, static_cast<size_t>(count));
    file->position += count;
    return count;
}

sf_count_t Tell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

// Takes interleaved left and right values, two to a frame, and fills file with a complete stream
// whose serial number still varies.
bool Encode(const std::vector<float>& values, MemoryFile& file)
{
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = kDemoRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* encoder = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!encoder)
        return false;
    const auto frames = static_cast<sf_count_t>(values.size() / 2);
    const bool written = sf_writef_float(encoder, values.data(), frames) == frames;
    // Closing comes first in the test so the encoder is released even after a short write. It also
    // writes out the last pages, so the bytes are complete only from here on.
    return sf_close(encoder) == 0 && written;
}

// The pages again with the fixed serial; false for bytes that are not one whole Ogg stream.
bool Reserialise(const std::vector<unsigned char>& in, std::vector<unsigned char>& out)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole stream goes in at once, so a page result other than 1 means the end or damaged
    // data, never a wait for more input.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(in.size()));
    std::memcpy(buffer, in.data(), in.size());
    ogg_sync_wrote(&sync, static_cast<long>(in.size()));
    ogg_page page;
    size_t taken = 0;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // The serial number fills header bytes 14 to 17, lowest byte first: 72 64 6B 53.
        for (int i = 0; i < 4; ++i)
            page.header[14 + i] = static_cast<unsigned char>(kStreamSerial >> (8 * i));
        // The checksum covers the header, so it must follow the new serial number.
        ogg_page_checksum_set(&page);
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
        taken += static_cast<size_t>(page.header_len + page.body_len);
    }
    ogg_sync_clear(&sync);
    // Bytes left over or skipped make the sum fall short.
    return taken == in.size();
}

}  // namespace

bool WriteStereoOgg(const std::string& path, const std::vector<float>& values)
{
    MemoryFile encoded;
    std::vector<unsigned char> pages;
    // Both steps finish in memory before the path is opened, so a failure here leaves an existing
    // file as it was.
    if (!Encode(values, encoded) || !Reserialise(encoded.bytes, pages))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(pages.data(), 1, pages.size(), file) == pages.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace soundgen
