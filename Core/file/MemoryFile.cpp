/*
 * Reads an archive entry from bytes that the archive lends out. The constructor obtains the bytes
 * with a handle, a nonzero handle means open, and Close hands it back. In between, byte reads go
 * through Peek and text reads through ReadRun, all moving the one cursor.
 */
#include "Core/file/MemoryFile.h"

#include "Core/file/ArchiveFile.h"
#include "Core/file/MemorySeek.h"
#include "Core/file/TextScan.h"
#include "platform/fs/FileErrors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tkx {

namespace fs = platform::fs;

MemoryFile::MemoryFile(const char* name, ArchiveFile& archive) : m_archive(&archive)
{
    const uint8_t* address = nullptr;
    m_handle = m_archive->ReadEntry(name, address, m_size);
    // ReadEntry receives m_size by reference, so it is reset here in case a failed read has
    // changed it.
    if (m_handle != 0)
        m_data = address;
    else
        m_size = 0;
}

MemoryFile::~MemoryFile()
{
    Close();
}

int MemoryFile::Close()
{
    // Zeroing the handle afterwards lets Close run twice, as when the destructor follows an
    // explicit Close, with a single Release. The data pointer goes too, since the bytes belong to
    // the archive again.
    if (m_handle != 0)
        m_archive->Release(m_handle);
    m_handle = 0;
    m_data = nullptr;
    m_cursor = 0;
    return 1;
}

int MemoryFile::IsOpen()
{
    return m_handle != 0;
}

int MemoryFile::Open(const char*, int)
{
    return 0;
}

uint32_t MemoryFile::GetSize()
{
    return m_size;
}

uint64_t MemoryFile::GetTime()
{
    return 0;
}

IFile* MemoryFile::CreateSameKind()
{
    return Clone();
}

IFile* MemoryFile::Clone()
{
    return new MemoryFile();
}

size_t MemoryFile::BytesLeft() const
{
    // The comparison keeps the unsigned subtraction from wrapping.
    return m_cursor < m_size ? m_size - m_cursor : 0;
}

uint32_t MemoryFile::Read(void* buffer, uint32_t count)
{
    // Peek does the open test and the limiting; it gives 0 on a closed file, so the cursor stays
    // put.
    const uint32_t bytes = Peek(buffer, count);
    m_cursor += bytes;
    return bytes;
}

uint32_t MemoryFile::Peek(void* buffer, uint32_t count)
{
    if (!IsOpen())
        return 0;
    const size_t bytes = std::min<size_t>(count, BytesLeft());
    std::memcpy(buffer, m_data + m_cursor, bytes);
    return static_cast<uint32_t>(bytes);
}

uint32_t MemoryFile::Write(const void*, uint32_t)
{
    return 0;
}

int MemoryFile::IsEof()
{
    return !IsOpen() || m_cursor >= m_size;
}

int MemoryFile::GetError()
{
    return m_error;
}

int MemoryFile::Flush()
{
    return 1;
}

CStr MemoryFile::ReadRun(bool (*separator)(uint8_t))
{
    if (!IsOpen())
        return CStr();
    // The cursor stops right behind the run: in "12 ab" the first token covers 0 to 2, and the
    // next search starts at the space.
    const TextRun run = FindRun(m_data, m_size, m_cursor, separator);
    m_cursor = run.end;
    return MakeText(m_data + run.begin, run.end - run.begin);
}

IFile& MemoryFile::ReadToken(CStr& token)
{
    token = ReadRun(IsTokenSeparator);
    return *this;
}

int MemoryFile::ReadLine(CStr& line)
{
    line = ReadRun(IsLineBreak);
    // Still 1 at the end of the data, where line is empty, so a reading loop has to ask IsEof as
    // well.
    return IsOpen() ? 1 : 0;
}

IFile& MemoryFile::ReadFloat(float& value)
{
    value = TextToFloat(ReadRun(IsTokenSeparator));
    return *this;
}

IFile& MemoryFile::ReadUInt(uint32_t& value)
{
    // Converted as a signed number first, so the token "-1" is stored as 4294967295.
    value = static_cast<uint32_t>(TextToInt(ReadRun(IsTokenSeparator)));
    return *this;
}

IFile& MemoryFile::ReadInt(int32_t& value)
{
    value = TextToInt(ReadRun(IsTokenSeparator));
    return *this;
}

IFile& MemoryFile::WriteFloat(float value)
{
    return WriteText(FloatToText(value).c_str());
}

IFile& MemoryFile::WriteUInt(uint32_t)
{
    return *this;
}

IFile& MemoryFile::WriteInt(int32_t)
{
    return *this;
}

IFile& MemoryFile::WriteText(const char*)
{
    return *this;
}

uint32_t MemoryFile::ReadItems(void* buffer, uint32_t itemSize, uint32_t count)
{
    if (itemSize == 0 || count == 0)
        return 0;
    // Multiplied in 64 bits, then cut to the most whole items that fit 32 bits: 65537 items of
    // 65536 bytes become 65535 items, 4294901760 bytes.
    const uint64_t bytes = static_cast<uint64_t>(itemSize) * count;
    const uint32_t wanted = bytes <= std::numeric_limits<uint32_t>::max()
                                ? static_cast<uint32_t>(bytes)
                                : std::numeric_limits<uint32_t>::max() / itemSize * itemSize;
    // Counts whole items, yet a partial one is copied and passed over too: with 10 bytes left,
    // three 4-byte items give 2 and the cursor moves by 10.
    return Read(buffer, wanted) / itemSize;
}

int MemoryFile::Seek(int32_t offset, int origin)
{
    if (!IsOpen())
        return -1;
    // The error is only ever set on this path; a flagged 38 stays through later good seeks until
    // SetPosition clears it.
    return SeekInMemory(m_cursor, m_size, offset, origin, EndRule::SizeIsPastEnd, m_error);
}

int64_t MemoryFile::Tell()
{
    return GetPosition();
}

int64_t MemoryFile::GetPosition()
{
    return IsOpen() ? static_cast<int64_t>(m_cursor) : 0;
}

uint32_t MemoryFile::SetPosition(uint32_t position)
{
    m_error = 0;
    if (!IsOpen())
        return 0;
    // Exactly the size is already flagged, as in a Seek from the start. The result is the position
    // reached.
    if (position < m_size) {
        m_cursor = position;
        return position;
    }
    m_cursor = m_size;
    m_error = fs::ERROR_HANDLE_EOF_CODE;
    return m_size;
}

}  // namespace tkx
