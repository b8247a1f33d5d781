/*
 * Reads and writes a container of chunks through one in-memory directory. Reading brings the whole
 * file into one image, a heap copy or a mapping, checks the directory against its size and then
 * answers with pointers into it. Writing only collects pieces per chunk; Close appends the type
 * and version chunks, lays out the offsets and writes everything in one pass. m_open and m_mode
 * together decide which calls are accepted, so a call for the other direction returns
 * RESULT_NOT_OPEN.
 */
#include "Core/file/ChunkFile.h"

#include "Core/Crc.h"
#include "Core/file/LockedFile.h"
#include "platform/fs/FileHandle.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace fs = platform::fs;

namespace {
constexpr char kMagic[7] = {'e', 'c', 'b', 'n', 't', ',', 't'};
constexpr size_t kHeaderBytes = 12;
constexpr size_t kEntryBytes = 16;

uint32_t LoadWord(const uint8_t* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void StoreWord(uint8_t* bytes, uint32_t word)
{
    std::memcpy(bytes, &word, sizeof word);
}
}  // namespace

// A file still open is closed here, which in a write mode also writes it. The result is lost, so a
// writer that must know of a failure calls Close itself.
ChunkFile::~ChunkFile()
{
    if (m_open)
        Close();
    ReleaseAll();
}

int ChunkFile::Open(const char* path, int mode)
{
    if (m_open)
        Close();
    switch (mode) {
    case MODE_READ:
    case MODE_READ_2:
        return OpenThroughServer(path);
    case MODE_MAP:
    case MODE_MAP_3:
        return OpenMapped(path);
    case MODE_WRITE_CRC:
    case MODE_WRITE:
        m_mode = mode;
        return OpenForWriting(path);
    default:
        return RESULT_WRITE_FAILED;
    }
}

int ChunkFile::OpenThroughServer(const char* path)
{
    LockedFile file;
    // Open can succeed for a name the server knows although the file behind it did not open, so
    // both are asked.
    if (!file.Open(path, 1) || !file.IsOpen())
        return RESULT_CANNOT_READ;
    const uint32_t size = file.GetSize();
    auto* image = static_cast<uint8_t*>(Allocate(std::max<uint32_t>(size, 1)));
    if (!image)
        return RESULT_CANNOT_READ;
    // What Read returns, not the announced size, becomes the limit for all later range checks.
    m_imageSize = file.Read(image, size);
    file.Close();
    m_image = image;
    // Must be set before ReadDirectory: when that fails, ReleaseAll chooses between Release and
    // UnmapFile by the mode.
    m_mode = MODE_READ;
    return ReadDirectory(true);
}

int ChunkFile::OpenMapped(const char* path)
{
    int error = 0;
    const int file = fs::OpenFile(path, fs::Access::Read, error);
    if (file == fs::kInvalidFile)
        return RESULT_CANNOT_MAP;
    const int64_t size = fs::FileSize(file, error);
    if (size < static_cast<int64_t>(kHeaderBytes)) {
        fs::CloseFile(file);
        return size < 0 ? RESULT_CANNOT_MAP : RESULT_NOT_CONTAINER;
    }
    m_image = static_cast<const uint8_t*>(fs::MapFile(file, static_cast<size_t>(size)));
    fs::CloseFile(file);
    if (!m_image)
        return RESULT_CANNOT_READ;
    m_imageSize = static_cast<size_t>(size);
    m_mode = MODE_MAP;
    // Unlike a file read through the server, a mapped one may lack its version chunk; GetVersion
    // then gives 0.
    return ReadDirectory(false);
}

int ChunkFile::OpenForWriting(const char* path)
{
    int error = 0;
    m_file = fs::OpenFile(path, fs::Access::Write, error);
    if (m_file == fs::kInvalidFile)
        return RESULT_CANNOT_READ;
    m_open = true;
    return RESULT_OK;
}

int ChunkFile::ReadDirectory(bool versionRequired)
{
    if (m_imageSize < kHeaderBytes || std::memcmp(m_image, kMagic, sizeof kMagic) != 0) {
        ReleaseAll();
        return RESULT_NOT_CONTAINER;
    }
    const uint64_t count = LoadWord(m_image + 8);
    // Computed in 64 bits, because in 32 bits a count of 0x10000000 would wrap to a directory end
    // of 12 bytes and pass.
    if (kHeaderBytes + kEntryBytes * count > m_imageSize) {
        ReleaseAll();
        return RESULT_DIRECTORY_PAST_END;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = m_image + kHeaderBytes + kEntryBytes * i;
        Chunk chunk {LoadWord(entry), LoadWord(entry + 4), LoadWord(entry + 8), LoadWord(entry + 12), nullptr, {}};
        // Every body must lie inside the file; nothing is read past its end.
        if (static_cast<uint64_t>(chunk.offset) + chunk.size > m_imageSize) {
            ReleaseAll();
            return RESULT_DIRECTORY_PAST_END;
        }
        chunk.body = m_image + chunk.offset;
        m_directory.push_back(std::move(chunk));
    }
    const size_t type = FindChunk(kTypeChunk);
    const size_t version = FindChunk(kVersionChunk);
    // FindChunk returns the directory size for a missing id, so the index is tested before use.
    // The size test guards the four-byte copy below.
    const bool versionPresent = version < m_directory.size() && m_directory[version].size >= sizeof m_version;
    if (type == m_directory.size() || (versionRequired && !versionPresent)) {
        ReleaseAll();
        return RESULT_NOT_CONTAINER;
    }
    const Chunk& typeChunk = m_directory[type];
    // The type ends at its first zero byte or, without one, at the end of the chunk; the extra
    // byte of the buffer supplies the terminator CStr needs.
    const auto* end = static_cast<const uint8_t*>(std::memchr(typeChunk.body, 0, typeChunk.size));
    const size_t typeLength = end ? static_cast<size_t>(end - typeChunk.body) : typeChunk.size;
    Vector<char> text(typeLength + 1, 0);
    std::memcpy(text.data(), typeChunk.body, typeLength);
    m_type = CStr(text.data());
    m_version = 0;
    if (versionPresent)
        std::memcpy(&m_version, m_directory[version].body, sizeof m_version);
    m_open = true;
    return RESULT_OK;
}

int ChunkFile::Close()
{
    if (!m_open)
        return RESULT_NOT_OPEN;
    int result = RESULT_OK;
    // WriteFile runs while m_open is still true, since AddChunk and WriteNoCopy refuse otherwise.
    // With no chunk added nothing is written, not even type and version. The descriptor is closed
    // after a failure too, and the first error is the one returned.
    if (IsWriting()) {
        result = m_directory.empty() ? RESULT_OK : WriteFile();
        const int closed = fs::CloseFile(m_file);
        m_file = -1;
        if (result == RESULT_OK && closed != 0)
            result = RESULT_WRITE_FAILED;
    }
    ReleaseAll();
    return result;
}

// Frees the pieces copied by Write, then the image in the way it was obtained; bytes given to
// WriteNoCopy stay the caller's. Resetting the fields makes a second call harmless, as happens in
// the destructor after Close.
void ChunkFile::ReleaseAll()
{
    for (Chunk& chunk : m_directory)
        for (const Piece& piece : chunk.pieces)
            if (piece.owned)
                Release(const_cast<uint8_t*>(piece.bytes));
    m_directory.clear();
    if (m_image && (m_mode == MODE_MAP || m_mode == MODE_MAP_3))
        fs::UnmapFile(m_image, m_imageSize);
    else if (m_image)
        Release(const_cast<uint8_t*>(m_image));
    m_image = nullptr;
    m_imageSize = 0;
    m_type = CStr();
    m_open = false;
}

int ChunkFile::WriteFile()
{
    // A type that was never set is written empty.
    std::memset(m_typeBuffer, 0, sizeof m_typeBuffer);
    std::memcpy(m_typeBuffer, m_type.c_str(), std::min(m_type.Length(), kTypeBytes - 1));
    AddChunk(kTypeChunk);
    WriteNoCopy(kTypeChunk, kTypeBytes, m_typeBuffer);
    AddChunk(kVersionChunk);
    WriteNoCopy(kVersionChunk, sizeof m_version, &m_version);

    const uint32_t count = static_cast<uint32_t>(m_directory.size());
    Vector<uint8_t> head(kHeaderBytes + kEntryBytes * count, 0);
    std::memcpy(head.data(), kMagic, sizeof kMagic);
    StoreWord(head.data() + 8, count);
    // Bodies start right behind the directory. One user chunk of 100 bytes gives three entries and
    // a head of 60 bytes, so the bodies lie at 60, 160 (type) and 190 (version), and the file ends
    // at 194.
    uint32_t offset = static_cast<uint32_t>(head.size());
    for (uint32_t i = 0; i < count; ++i) {
        Chunk& chunk = m_directory[i];
        chunk.offset = offset;
        uint8_t* entry = head.data() + kHeaderBytes + kEntryBytes * i;
        StoreWord(entry, chunk.id);
        StoreWord(entry + 4, chunk.size);
        StoreWord(entry + 8, chunk.offset);
        StoreWord(entry + 12, m_mode == MODE_WRITE_CRC ? chunk.crc : 0);
        offset += chunk.size;
    }
    int error = 0;
    if (fs::WriteFile(m_file, head.data(), head.size(), error) != static_cast<int64_t>(head.size()))
        return RESULT_WRITE_FAILED;
    // Pieces go out in the directory order used for the offsets above; in another order the
    // entries would point at the wrong bodies.
    for (const Chunk& chunk : m_directory)
        for (const Piece& piece : chunk.pieces)
            if (fs::WriteFile(m_file, piece.bytes, piece.size, error) != static_cast<int64_t>(piece.size))
                return RESULT_WRITE_FAILED;
    return RESULT_OK;
}

int ChunkFile::GetType(const char*& type) const
{
    if (!IsReading())
        return RESULT_NOT_OPEN;
    type = m_type.c_str();
    return RESULT_OK;
}

int ChunkFile::GetVersion(uint32_t& version) const
{
    if (!IsReading())
        return RESULT_NOT_OPEN;
    version = m_version;
    return RESULT_OK;
}

// Keeps at most 29 characters, so the last byte of the field stays zero; a null name gives an
// empty type.
int ChunkFile::SetType(const char* name)
{
    if (!IsWriting())
        return RESULT_NOT_OPEN;
    char text[kTypeBytes] = {};
    if (name)
        std::strncpy(text, name, kTypeBytes - 1);
    m_type = CStr(text);
    return RESULT_OK;
}

int ChunkFile::SetVersion(uint32_t version)
{
    if (!IsWriting())
        return RESULT_NOT_OPEN;
    m_version = version;
    return RESULT_OK;
}

size_t ChunkFile::FindChunk(uint32_t id) const
{
    for (size_t i = 0; i < m_directory.size(); ++i)
        if (m_directory[i].id == id)
            return i;
    return m_directory.size();
}

int ChunkFile::AddChunk(uint32_t id)
{
    if (!IsWriting())
        return RESULT_NOT_OPEN;
    if (FindChunk(id) != m_directory.size())
        return RESULT_CHUNK_EXISTS;
    m_directory.push_back({id, 0, 0, 0, nullptr, {}});
    return RESULT_OK;
}

// Several writes to one id form one body in call order, and the CRC runs on from piece to piece,
// starting at 0. It is taken at once, so in MODE_WRITE_CRC bytes passed without a copy must not
// change before Close, or the stored CRC no longer matches them.
int ChunkFile::AddPiece(uint32_t id, uint32_t length, const void* bytes, bool copy)
{
    if (!IsWriting())
        return RESULT_NOT_OPEN;
    const size_t index = FindChunk(id);
    if (index == m_directory.size())
        return RESULT_NO_CHUNK;
    Chunk& chunk = m_directory[index];
    const uint8_t* stored = static_cast<const uint8_t*>(bytes);
    if (copy) {
        auto* buffer = static_cast<uint8_t*>(Allocate(std::max<uint32_t>(length, 1)));
        if (!buffer)
            return RESULT_WRITE_FAILED;
        std::memcpy(buffer, bytes, length);
        stored = buffer;
    }
    chunk.pieces.push_back({copy, length, stored});
    chunk.size += length;
    if (m_mode == MODE_WRITE_CRC)
        chunk.crc = Crc32(chunk.crc, stored, length);
    return RESULT_OK;
}

int ChunkFile::Write(uint32_t id, uint32_t length, const void* bytes)
{
    return AddPiece(id, length, bytes, true);
}

int ChunkFile::WriteNoCopy(uint32_t id, uint32_t length, const void* bytes)
{
    return AddPiece(id, length, bytes, false);
}

// The pointer leads into the image and is valid until Close.
int ChunkFile::GetChunkData(uint32_t id, const void*& body) const
{
    if (!IsReading())
        return RESULT_NOT_OPEN;
    const size_t index = FindChunk(id);
    if (index == m_directory.size())
        return RESULT_NO_CHUNK;
    body = m_directory[index].body;
    return RESULT_OK;
}

// The destination needs room for the chunk's size, which GetChunkInfo tells; on an error it is
// left untouched.
int ChunkFile::ReadChunk(uint32_t id, void* destination) const
{
    const void* body = nullptr;
    const int result = GetChunkData(id, body);
    if (result == RESULT_OK)
        std::memcpy(destination, body, m_directory[FindChunk(id)].size);
    return result;
}

int ChunkFile::GetChunkInfo(uint32_t id, ChunkInfo& info) const
{
    if (!IsReading())
        return RESULT_NOT_OPEN;
    const size_t index = FindChunk(id);
    if (index == m_directory.size())
        return RESULT_NO_CHUNK;
    const Chunk& chunk = m_directory[index];
    info = {chunk.id, chunk.size, chunk.body, chunk.crc};
    return RESULT_OK;
}

}  // namespace tkx
