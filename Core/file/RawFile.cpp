/*
 * Serves one open file along two paths: with a mapping, reads copy from m_view and move m_cursor;
 * without one, they go through the descriptor. Text reads on the descriptor path scan a block
 * buffer and record where they stopped in the text cursor, leaving the descriptor behind. An
 * operation that depends on the current position must therefore take it from DiskPosition, call
 * SyncDescriptor first, or clear the ahead flag when it moves elsewhere. Typed reads and writes
 * are thin conversions over ReadRun and the virtual Write.
 */
#include "Core/file/RawFile.h"

#include "Core/Assert.h"
#include "Core/KernelAllocator.h"
#include "Core/Log.h"
#include "Core/file/MemorySeek.h"
#include "Core/file/TextScan.h"
#include "platform/fs/FileErrors.h"
#include "platform/fs/FileHandle.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tkx {

namespace fs = platform::fs;

namespace {
// Unmapped text reads take the file in blocks of this size.
constexpr size_t kTextBlock = 4096;

// Bytes for count items, cut to the largest whole number of items that fits 32 bits. With itemSize
// 16 and count 268435456 the product is 4294967296, one too many, so the result is 268435455 * 16
// = 4294967280. A zero itemSize gives the product 0 and returns before the division.
uint32_t ItemBytes(uint32_t itemSize, uint32_t count)
{
    const uint64_t bytes = static_cast<uint64_t>(itemSize) * count;
    if (bytes <= std::numeric_limits<uint32_t>::max())
        return static_cast<uint32_t>(bytes);
    return std::numeric_limits<uint32_t>::max() / itemSize * itemSize;
}
}  // namespace

struct RawFile::TextCursor {
    // The RawFile objects pointing here, counting the one that created it; DropCursor deletes the
    // cursor at zero.
    int users = 1;
    // While `ahead`, the text reads ended at `position` and the descriptor has not moved there.
    bool ahead = false;
    int64_t position = 0;
    // The file's bytes from bufferStart on (bufferLength of them).
    uint64_t bufferStart = 0;
    size_t bufferLength = 0;
    uint8_t buffer[kTextBlock];
};

RawFile::TextCursor* RawFile::Cursor()
{
    if (!m_textCursor)
        m_textCursor = new TextCursor();
    return m_textCursor;
}

void RawFile::DropCursor()
{
    if (m_textCursor && --m_textCursor->users == 0)
        delete m_textCursor;
    m_textCursor = nullptr;
}

bool RawFile::SyncDescriptor()
{
    if (!m_textCursor || !m_textCursor->ahead)
        return true;
    m_textCursor->ahead = false;
    int error = 0;
    if (fs::SeekFile(m_file, m_textCursor->position, fs::Origin::Begin, error) < 0) {
        m_error = error;
        LogPositionError();
        return false;
    }
    return true;
}

// Prefers the text reads' position while it is ahead, so asking where the file stands needs no
// seek and leaves the pending move pending.
int64_t RawFile::DiskPosition()
{
    if (m_textCursor && m_textCursor->ahead)
        return m_textCursor->position;
    int error = 0;
    const int64_t position = fs::SeekFile(m_file, 0, fs::Origin::Current, error);
    if (position < 0) {
        m_error = error;
        LogPositionError();
        return -1;
    }
    return position;
}

RawFile::RawFile(const char* path, int mode, bool mapWhenReading) : m_mapWhenReading(mapWhenReading)
{
    Open(path, mode);
}

RawFile::~RawFile()
{
    if (IsOpen())
        Close();
}

int RawFile::Open(const char* path, int mode)
{
    if (IsOpen())
        return 1;
    if (mode != FILE_WRITE && mode != FILE_READ) {
        Assert(false, "0");
        m_error = fs::ERROR_INVALID_PARAMETER_CODE;
        return 1;
    }
    m_mode = mode;
    int error = 0;
    m_file = fs::OpenFile(path, mode == FILE_READ ? fs::Access::Read : fs::Access::Write, error);
    if (m_file == fs::kInvalidFile) {
        m_error = error;
        return 1;
    }
    const int64_t size = fs::FileSize(m_file, error);
    if (size < 0 || size > std::numeric_limits<uint32_t>::max()) {
        // The size field is 32 bits wide: larger files are refused, not served truncated.
        fs::CloseFile(m_file);
        m_file = fs::kInvalidFile;
        m_error = size < 0 ? error : fs::ERROR_FILE_TOO_LARGE_CODE;
        return 1;
    }
    m_size = static_cast<uint32_t>(size);
    // An empty file has nothing to map, and a failed MapView is no error here: m_view stays null
    // and reads use the descriptor.
    if (m_size != 0 && m_mapWhenReading && mode == FILE_READ)
        MapView();
    return 0;
}

// This object now owns the descriptor, and Close will close it. The size starts at 0, so the file
// is expected to be empty; Write refreshes it from the disk.
int RawFile::TakeWritingDescriptor(int descriptor)
{
    if (IsOpen() || descriptor == fs::kInvalidFile)
        return 1;
    m_mode = FILE_WRITE;
    m_file = descriptor;
    m_size = 0;
    m_error = 0;
    return 0;
}

bool RawFile::MapView()
{
    m_view = static_cast<const uint8_t*>(fs::MapFile(m_file, m_size));
    m_cursor = 0;
    return m_view != nullptr;
}

int RawFile::Close()
{
    // Unmapping needs m_size as it was when the view was made. The size is kept after the close,
    // so GetSize still returns it.
    if (m_view) {
        fs::UnmapFile(m_view, m_size);
        m_view = nullptr;
    }
    DropCursor();
    m_error = fs::CloseFile(m_file);
    m_file = fs::kInvalidFile;
    m_cursor = 0;
    return m_error;
}

int RawFile::IsOpen()
{
    return m_file != fs::kInvalidFile;
}

uint32_t RawFile::GetSize()
{
    return m_size;
}

uint64_t RawFile::GetTime()
{
    return IsOpen() ? fs::FileTime(m_file) : 0;
}

IFile* RawFile::CreateSameKind()
{
    return Clone();
}

IFile* RawFile::Clone()
{
    auto* copy = new RawFile();
    copy->m_mapWhenReading = m_mapWhenReading;
    if (!IsOpen())
        return copy;
    int error = 0;
    copy->m_file = fs::DuplicateFile(m_file, error);
    if (copy->m_file == fs::kInvalidFile) {
        copy->m_error = error;
        return copy;
    }
    // The cursor is created here even when no text read has run yet: both objects move one
    // descriptor, so a token read through either must advance the other.
    if (!m_view && m_mode == FILE_READ) {
        copy->m_textCursor = Cursor();
        ++m_textCursor->users;
    }
    copy->m_mode = m_mode;
    const int64_t size = fs::FileSize(copy->m_file, error);
    copy->m_size = size < 0 ? m_size : static_cast<uint32_t>(size);
    if (m_view && copy->MapView())
        copy->m_cursor = std::min<size_t>(m_cursor, copy->m_size);
    return copy;
}

bool RawFile::IsWrongMode(int mode)
{
    if (IsOpen() && m_mode == mode)
        return false;
    m_error = fs::ERROR_INVALID_HANDLE_CODE;
    return true;
}

uint32_t RawFile::Read(void* buffer, uint32_t count)
{
    if (IsWrongMode(FILE_READ))
        return 0;
    if (m_view) {
        // The inner min keeps the subtraction from wrapping below zero. With m_size 10 and
        // m_cursor 8, a request for 4 bytes gives min(4, 2) = 2; at the end it gives 0.
        const size_t bytes = std::min<size_t>(count, m_size - std::min<size_t>(m_cursor, m_size));
        std::memcpy(buffer, m_view + m_cursor, bytes);
        m_cursor += bytes;
        return static_cast<uint32_t>(bytes);
    }
    // Tokens read earlier may have left the descriptor where it stood before them; without the
    // sync, bytes already scanned would be returned again.
    if (!SyncDescriptor())
        return 0;
    int error = 0;
    const int64_t got = fs::ReadFile(m_file, buffer, count, error);
    m_error = error;
    return got < 0 ? 0 : static_cast<uint32_t>(got);
}

uint32_t RawFile::Peek(void* buffer, uint32_t count)
{
    if (IsWrongMode(FILE_READ))
        return 0;
    if (m_view) {
        const size_t bytes = std::min<size_t>(count, m_size - std::min<size_t>(m_cursor, m_size));
        std::memcpy(buffer, m_view + m_cursor, bytes);
        return static_cast<uint32_t>(bytes);
    }
    // Neither the position query nor the read at an offset moves anything, so the next read starts
    // at the same byte.
    const int64_t position = GetPosition();
    if (position < 0)
        return 0;
    int error = 0;
    const int64_t got = fs::ReadFileAt(m_file, static_cast<uint64_t>(position), buffer, count, error);
    m_error = error;
    return got < 0 ? 0 : static_cast<uint32_t>(got);
}

uint32_t RawFile::Write(const void* buffer, uint32_t count)
{
    if (IsWrongMode(FILE_WRITE))
        return 0;
    int error = 0;
    const int64_t put = fs::WriteFile(m_file, buffer, count, error);
    m_error = error;
    // The size is asked again even after a failed write, since part of the bytes may have landed.
    // m_error is already set, so a failure of this query does not reach it.
    const int64_t size = fs::FileSize(m_file, error);
    if (size >= 0)
        m_size = static_cast<uint32_t>(std::min<int64_t>(size, std::numeric_limits<uint32_t>::max()));
    return put < 0 ? 0 : static_cast<uint32_t>(put);
}

int RawFile::IsEof()
{
    if (!IsOpen())
        return 1;
    if (m_view)
        return m_cursor >= m_size;
    const int64_t position = GetPosition();
    return position < 0 || position >= m_size;
}

int RawFile::GetError()
{
    return m_error;
}

int RawFile::Flush()
{
    return IsOpen() && fs::SyncFile(m_file) ? 0 : 1;
}

void RawFile::LogPositionError()
{
    LogF(LOG_ERROR, "Error: could not set file pointer, fileSize = %u", m_size);
}

int64_t RawFile::GetPosition()
{
    if (!IsOpen())
        return 0;
    if (m_view)
        return static_cast<int64_t>(m_cursor);
    return DiskPosition();
}

int64_t RawFile::Tell()
{
    return GetPosition();
}

// A position equal to the size already takes the end branch: with m_size 100, SetPosition(100)
// returns 100 but leaves the end-of-file error set, while SetPosition(99) leaves the error at 0.
uint32_t RawFile::SetPosition(uint32_t position)
{
    m_error = 0;
    if (!IsOpen()) {
        m_error = fs::ERROR_INVALID_HANDLE_CODE;
        return 0;
    }
    if (m_view) {
        if (position < m_size) {
            m_cursor = position;
            return position;
        }
        m_cursor = m_size;
        m_error = fs::ERROR_HANDLE_EOF_CODE;
        return m_size;
    }
    // The position set here replaces the one the text reads left; with the flag still up, the next
    // Read would seek back to the old place.
    if (m_textCursor)
        m_textCursor->ahead = false;
    int error = 0;
    int64_t moved;
    if (position < m_size) {
        moved = fs::SeekFile(m_file, position, fs::Origin::Begin, error);
    } else {
        m_error = fs::ERROR_HANDLE_EOF_CODE;
        moved = fs::SeekFile(m_file, 0, fs::Origin::End, error);
    }
    if (moved < 0) {
        m_error = error;
        return 0;
    }
    return static_cast<uint32_t>(moved);
}

int RawFile::Seek(int32_t offset, int origin)
{
    if (!IsOpen())
        return -1;
    if (m_view)
        return SeekInMemory(m_cursor, m_size, offset, origin, EndRule::SizeIsInside, m_error);
    return SeekOnDisk(offset, origin);
}

int RawFile::SeekOnDisk(int32_t offset, int origin)
{
    const int64_t size = m_size;
    // Widened to 64 bits so that negating the lowest int32_t offset, or adding an offset to a
    // position, cannot overflow.
    const int64_t move = offset;
    int error = 0;
    int64_t moved = 0;
    if (origin != SEEK_FROM_START && origin != SEEK_FROM_CURRENT && origin != SEEK_FROM_END)
        return -1;
    // Every case moves the descriptor to an absolute place (the current one through GetPosition).
    const int64_t position = origin == SEEK_FROM_CURRENT ? GetPosition() : 0;
    if (position < 0)
        return -1;
    // Cleared only now, because GetPosition above still needed it to find where the text reads
    // stopped.
    if (m_textCursor)
        m_textCursor->ahead = false;
    switch (origin) {
    case SEEK_FROM_START:
        moved = fs::SeekFile(m_file, std::min(move, size), fs::Origin::Begin, error);
        break;
    // Clamped to the file at both ends: with size 100 and position 90, an offset of 20 lands at
    // 100 and one of -95 at 0.
    case SEEK_FROM_CURRENT: {
        int64_t target;
        if (move <= 0)
            target = position >= -move ? position + move : 0;
        else
            target = position + move > size ? size : position + move;
        moved = fs::SeekFile(m_file, target, fs::Origin::Begin, error);
        break;
    }
    // Counts back from the size: with size 100, -30 lands at 70, -150 at 0, and a positive offset
    // at 100.
    case SEEK_FROM_END:
        moved = fs::SeekFile(m_file, move <= 0 && -move <= size ? size + move : (move > 0 ? size : 0),
                             fs::Origin::Begin, error);
        break;
    default:
        return -1;
    }
    if (moved < 0) {
        m_error = error;
        LogPositionError();
        return -1;
    }
    return 0;
}

bool RawFile::TextReadAllowed()
{
    if (IsOpen() && m_mode == FILE_READ)
        return true;
    m_error = fs::ERROR_INVALID_ACCESS_CODE;
    return false;
}

bool RawFile::TextWriteAllowed()
{
    if (IsOpen() && m_mode == FILE_WRITE)
        return true;
    m_error = fs::ERROR_INVALID_ACCESS_CODE;
    return false;
}

CStr RawFile::ReadRun(bool (*separator)(uint8_t))
{
    if (!m_view)
        return ReadRunFromDisk(separator);
    const TextRun run = FindRun(m_view, m_size, m_cursor, separator);
    m_cursor = run.end;
    return MakeText(m_view + run.begin, run.end - run.begin);
}

// Follows the rules of FindRun, but a run may cross blocks, so it is gathered in text piece by
// piece. If the buffer holds bytes 0 to 4095 and a token covers bytes 4094 to 4098, the first pass
// takes 2 bytes and the refill at 4096 brings the other 3.
CStr RawFile::ReadRunFromDisk(bool (*separator)(uint8_t))
{
    const int64_t start = DiskPosition();
    if (start < 0)
        return CStr();
    TextCursor& cursor = *Cursor();
    Vector<uint8_t> text;
    uint64_t position = static_cast<uint64_t>(start);
    bool inRun = false;
    for (;;) {
        // The buffer outlives seeks: a position inside it is served without a disk read, and one
        // outside refills from exactly that position.
        if (position < cursor.bufferStart || position >= cursor.bufferStart + cursor.bufferLength) {
            int error = 0;
            const int64_t got = fs::ReadFileAt(m_file, position, cursor.buffer, sizeof cursor.buffer, error);
            m_error = error;
            cursor.bufferStart = position;
            cursor.bufferLength = got < 0 ? 0 : static_cast<size_t>(got);
            // The end of the file or a failed read ends the run with what was gathered so far,
            // possibly nothing.
            if (got <= 0)
                break;
        }
        const uint8_t* block = cursor.buffer + (position - cursor.bufferStart);
        const size_t count = cursor.bufferLength - static_cast<size_t>(position - cursor.bufferStart);
        size_t begin = 0;
        if (!inRun) {
            while (begin < count && separator(block[begin]))
                ++begin;
            position += begin;
            // The rest of the block was separators: position now lies one past the buffer, so the
            // next pass refills it.
            if (begin == count)
                continue;
            inRun = true;
        }
        size_t end = begin;
        while (end < count && !separator(block[end]))
            ++end;
        text.insert(text.end(), block + begin, block + end);
        position += end - begin;
        if (end < count)
            break;
    }
    cursor.position = static_cast<int64_t>(position);
    cursor.ahead = true;
    return MakeText(text.data(), text.size());
}

// When reading is not allowed the token keeps its old value and only the error tells; ReadLine
// empties its argument instead.
IFile& RawFile::ReadToken(CStr& token)
{
    if (TextReadAllowed())
        token = ReadRun(IsTokenSeparator);
    return *this;
}

// Returns 1 at the end of the file too, with an empty line, so a caller needs IsEof to stop. Line
// breaks before the run are skipped, so blank lines are never reported: a, a blank line and b read
// as a, then b.
int RawFile::ReadLine(CStr& line)
{
    if (!TextReadAllowed()) {
        line = CStr();
        return 0;
    }
    line = ReadRun(IsLineBreak);
    return 1;
}

IFile& RawFile::ReadFloat(float& value)
{
    if (TextReadAllowed())
        value = TextToFloat(ReadRun(IsTokenSeparator));
    return *this;
}

IFile& RawFile::ReadUInt(uint32_t& value)
{
    if (TextReadAllowed())
        value = static_cast<uint32_t>(TextToInt(ReadRun(IsTokenSeparator)));
    // Where long is 64 bits, 4294967295 is parsed whole, narrowed to -1 by TextToInt and turned
    // back into 4294967295 by this cast.
    return *this;
}

IFile& RawFile::ReadInt(int32_t& value)
{
    if (TextReadAllowed())
        value = TextToInt(ReadRun(IsTokenSeparator));
    return *this;
}

// Goes through the virtual Write, so an override of it also sees text and numbers.
IFile& RawFile::WriteText(const char* text)
{
    if (TextWriteAllowed() && text)
        Write(text, static_cast<uint32_t>(std::strlen(text)));
    return *this;
}

IFile& RawFile::WriteFloat(float value)
{
    if (TextWriteAllowed())
        WriteText(FloatToText(value).c_str());
    return *this;
}

IFile& RawFile::WriteUInt(uint32_t value)
{
    if (TextWriteAllowed())
        WriteText(UIntToText(value).c_str());
    return *this;
}

IFile& RawFile::WriteInt(int32_t value)
{
    if (TextWriteAllowed())
        WriteText(IntToText(value).c_str());
    return *this;
}

// Counts whole items only: with 10 bytes left, 3 items of 4 bytes ask for 12, read 10 and return
// 2, and the position has moved past all 10.
uint32_t RawFile::ReadItems(void* buffer, uint32_t itemSize, uint32_t count)
{
    const uint32_t bytes = itemSize == 0 ? 0 : ItemBytes(itemSize, count);
    if (bytes == 0)
        return 0;
    return Read(buffer, bytes) / itemSize;
}

}  // namespace tkx
