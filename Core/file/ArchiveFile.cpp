/*
 * Opens an archive, keeps its directory in memory and hands out the bytes of entries by name. Open
 * checks the header and has ReadDirectory map each name to the raw fixed part of its record, whose
 * scrambled numbers are decoded as they are needed. ReadEntry sends stored data to ReadRange and
 * compressed data to Inflate, which itself reads through ReadRange. A successful read returns a
 * nonzero handle; the caller may use its address until Release gets that handle or Close runs.
 * Allocated buffers are tracked by handle, while mapped ranges own nothing.
 */
#include "Core/file/ArchiveFile.h"

#include "Core/Allocate.h"
#include "Core/Log.h"
#include "platform/fs/FileHandle.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <zlib.h>

namespace tkx {

namespace fs = platform::fs;

namespace {
// Deflate never expands data more than 1032 times; a larger unpacked size is damage, refused
// before a buffer of that size is taken.
constexpr uint64_t kMaxInflateRatio = 1032;
// Added on top of the ratio: 100 stored bytes may declare at most 100 * 1032 + 64 = 103264
// unpacked bytes.
constexpr uint64_t kInflateSlack = 64;

// What an empty entry reads: it has no bytes in the archive, wherever its offset points.
constexpr uint8_t kNoBytes[1] = {};

CStr NormalisedName(const char* name)
{
    CStr text(name);
    text.NormalizePathSlashes();
    return text;
}

// A read handle that releases itself.
struct HeldRange {
    ArchiveFile& archive;
    int32_t handle = 0;
    uint32_t size = 0;
    const uint8_t* address = nullptr;
    // A failed read leaves handle 0, which Release doesn't find and ignores.
    ~HeldRange() { archive.Release(handle); }
};
}  // namespace

ArchiveFile::ArchiveFile(bool mapWhole) : m_mapWhole(mapWhole)
{
}

ArchiveFile::~ArchiveFile()
{
    Close();
}

int ArchiveFile::AddRef()
{
    return ++m_refCount;
}

int ArchiveFile::Release()
{
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

int ArchiveFile::Open(const char* path)
{
    Close();
    int error = 0;
    m_file = fs::OpenFile(path, fs::Access::Read, error);
    if (m_file == fs::kInvalidFile)
        return OPEN_MISSING;
    const int64_t size = fs::FileSize(m_file, error);
    if (size < 0 || size > std::numeric_limits<uint32_t>::max()) {
        Close();
        return OPEN_MISSING;
    }
    m_fileSize = static_cast<uint32_t>(size);
    if (m_mapWhole) {
        m_view = static_cast<const uint8_t*>(fs::MapFile(m_file, m_fileSize));
        // When mapping fails, reads go through allocated blocks instead, and the cleared flag
        // keeps later calls of Open from trying to map again.
        m_mapWhole = m_view != nullptr;
    }

    HeldRange header {*this};
    header.handle = ReadRange(0, archive::kHeaderSize, header.size, header.address);
    // The handle is tested first since the address is null after a refused read; a file shorter
    // than the header shows up as a trimmed size.
    if (header.handle == 0 || header.size < archive::kHeaderSize
        || std::memcmp(header.address, archive::kMagic, sizeof archive::kMagic) != 0) {
        // Close frees the header's buffer and empties m_buffers, so the release by HeldRange
        // afterwards finds nothing and doesn't free it twice.
        Close();
        return OPEN_NOT_ARCHIVE;
    }
    if (header.address[archive::kHeaderDirectoryFlag] == 1) {
        const uint32_t directorySize =
            archive::UnscrambleH(archive::LoadWord(header.address, archive::kHeaderDirectorySize));
        const uint32_t count = archive::UnscrambleH(archive::LoadWord(header.address, archive::kHeaderEntryCount));
        HeldRange directory {*this};
        directory.handle = ReadRange(archive::kHeaderSize, directorySize, directory.size, directory.address);
        if (directory.handle != 0 && directory.size == directorySize)
            ReportDamage(path, ReadDirectory(directory.address, directory.size, count), count);
        else
            LogF(LOG_ERROR, "ArchiveFile: the directory of %s runs past the end of the file: it opens with no entries",
                 path);
    }
    return OPEN_OK;
}

void ArchiveFile::ReportDamage(const char* path, uint32_t records, uint32_t count) const
{
    if (records < count)
        LogF(LOG_ERROR, "ArchiveFile: the directory of %s holds %u of the %u entries it announces", path, records, count);
    uint32_t pastTheEnd = 0;
    for (const auto& [name, entry] : m_directory) {
        // Widened to 64 bits so that the sum can't wrap: in 32 bits 4294967290 + 10 would give 4
        // and pass the test.
        const uint64_t offset = archive::UnscrambleO(archive::LoadWord(entry.data(), archive::kEntryDataOffset));
        const uint64_t stored = archive::UnscrambleS(archive::LoadWord(entry.data(), archive::kEntryStoredSize));
        pastTheEnd += offset + stored > m_fileSize ? 1 : 0;
    }
    if (pastTheEnd > 0)
        LogF(LOG_ERROR, "ArchiveFile: %u entries of %s lie past the end of the file", pastTheEnd, path);
}

// Walks the variable-length records and returns how many were read, stopping at the first that
// doesn't fit. Each step is at most the room left, so size - record never drops below zero.
uint32_t ArchiveFile::ReadDirectory(const uint8_t* directory, uint32_t size, uint32_t count)
{
    size_t record = 0;
    for (uint32_t index = 0; index < count; ++index) {
        if (size - record < archive::kEntrySize + 1)
            return index;
        const uint8_t* fixed = directory + record;
        const uint8_t* name = fixed + archive::kEntrySize;
        const size_t room = size - record - archive::kEntrySize;
        const void* terminator = std::memchr(name, 0, room);
        if (!terminator)
            return index;
        const size_t nameLength = static_cast<const uint8_t*>(terminator) - name;
        Entry entry;
        std::memcpy(entry.data(), fixed, archive::kEntrySize);
        // When a name occurs twice, the later record wins.
        m_directory.insert_or_assign(CStr(reinterpret_cast<const char*>(name)), entry);
        // A record shorter than its own fixed part and name would loop or step backwards.
        const uint32_t length = archive::UnscrambleLength(archive::LoadWord(fixed, archive::kEntryRecordLength));
        // The entry is already stored when its length turns out bad, hence index + 1; only the way
        // to the next record is lost. For the name "a.txt" the length must be at least kEntrySize
        // + 6; a larger one just leaves a gap.
        if (length < archive::kEntrySize + nameLength + 1 || length > size - record)
            return index + 1;
        record += length;
    }
    return count;
}

// m_fileSize is cleared last because unmapping needs it. m_lastHandle is left alone, so a handle
// from before can't release a buffer of the next archive.
void ArchiveFile::Close()
{
    m_directory.clear();
    for (auto& [handle, buffer] : m_buffers)
        tkx::Release(buffer.address);
    m_buffers.clear();
    if (m_view) {
        fs::UnmapFile(m_view, m_fileSize);
        m_view = nullptr;
    }
    if (m_file != fs::kInvalidFile) {
        fs::CloseFile(m_file);
        m_file = fs::kInvalidFile;
    }
    m_fileSize = 0;
}

bool ArchiveFile::Contains(const char* name) const
{
    return m_directory.count(NormalisedName(name)) != 0;
}

int32_t ArchiveFile::Record(uint8_t* address, uint32_t size)
{
    const int32_t handle = ++m_lastHandle;
    m_buffers[handle] = {address, size};
    return handle;
}

// Trims a range at the end of the file: with 1000 bytes, offset 900 and length 200 give size 100,
// while offset 1000 fails with 0. An empty range succeeds at any offset, so it is tested first.
int32_t ArchiveFile::ReadRange(uint32_t offset, uint32_t length, uint32_t& size, const uint8_t*& address)
{
    address = nullptr;
    size = 0;
    if (length == 0) {
        address = kNoBytes;
        return Record(nullptr, 0);
    }
    if (offset >= m_fileSize)
        return 0;
    size = std::min(length, m_fileSize - offset);
    if (m_view) {
        address = m_view + offset;
        // No buffer is recorded, so releasing this handle does nothing; the number only signals
        // success.
        return ++m_lastHandle;
    }
    if (size > kLargestBlock) {
        LogF(LOG_ERROR, "ArchiveFile: %u bytes at offset %u are more than one block can hold", size, offset);
        size = 0;
        return 0;
    }
    auto* buffer = static_cast<uint8_t*>(Allocate(size));
    if (!buffer) {
        size = 0;
        return 0;
    }
    int error = 0;
    const int64_t got = fs::ReadFileAt(m_file, offset, buffer, size, error);
    size = got < 0 ? 0 : static_cast<uint32_t>(got);
    address = buffer;
    return Record(buffer, size);
}

int32_t ArchiveFile::ReadEntry(const char* name, const uint8_t*& address, uint32_t& size)
{
    address = nullptr;
    size = 0;
    const auto found = m_directory.find(NormalisedName(name));
    if (found == m_directory.end())
        return 0;
    const Entry& entry = found->second;
    if (entry[archive::kEntryCompressed] != 0) {
        const uint32_t unpackedSize =
            archive::UnscrambleU(archive::LoadWord(entry.data(), archive::kEntryUnpackedSize));
        if (unpackedSize > kLargestBlock) {
            LogF(LOG_ERROR, "ArchiveFile: entry \"%s\" declares %u unpacked bytes, more than one block can hold",
                 name, unpackedSize);
            return 0;
        }
        return Inflate(entry, address, size);
    }
    const uint32_t offset = archive::UnscrambleO(archive::LoadWord(entry.data(), archive::kEntryDataOffset));
    const uint32_t storedSize = archive::UnscrambleS(archive::LoadWord(entry.data(), archive::kEntryStoredSize));
    return ReadRange(offset, storedSize, size, address);
}

int32_t ArchiveFile::Inflate(const Entry& entry, const uint8_t*& address, uint32_t& size)
{
    const uint32_t offset = archive::UnscrambleO(archive::LoadWord(entry.data(), archive::kEntryDataOffset));
    const uint32_t storedSize = archive::UnscrambleS(archive::LoadWord(entry.data(), archive::kEntryStoredSize));
    const uint32_t unpackedSize = archive::UnscrambleU(archive::LoadWord(entry.data(), archive::kEntryUnpackedSize));
    if (unpackedSize == 0) {
        address = kNoBytes;
        return Record(nullptr, 0);
    }
    HeldRange stream {*this};
    stream.handle = ReadRange(offset, storedSize, stream.size, stream.address);
    // The 64-bit ratio constant widens the product; in 32 bits it would wrap for streams above
    // about 4 million bytes.
    if (stream.handle == 0 || unpackedSize > stream.size * kMaxInflateRatio + kInflateSlack)
        return 0;
    auto* buffer = static_cast<uint8_t*>(Allocate(std::max<uint32_t>(unpackedSize, 1)));
    if (!buffer)
        return 0;
    // Carries the buffer's capacity in and the unpacked length out; a stream that yields fewer
    // bytes than declared is refused.
    uLongf inflated = unpackedSize;
    const int status = uncompress(buffer, &inflated, stream.address, stream.size);
    if (status != Z_OK || inflated != unpackedSize) {
        tkx::Release(buffer);
        return 0;
    }
    address = buffer;
    size = unpackedSize;
    return Record(buffer, unpackedSize);
}

void ArchiveFile::Release(int32_t handle)
{
    // Handles without a buffer are normal here: 0, mapped ranges and those Close has already
    // dropped.
    const auto found = m_buffers.find(handle);
    if (found == m_buffers.end())
        return;
    tkx::Release(found->second.address);
    m_buffers.erase(found);
}

void ArchiveFile::ListOpenEntries(Vector<CStr>& names) const
{
    names.clear();
}

}  // namespace tkx
