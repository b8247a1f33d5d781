// Every file the engine reads or writes is an IFile: a byte stream with a size, a last-write
// time and a last-error code, raw reads and writes, positioning, and text operations that read
// whitespace-separated tokens, numbers and lines and write numbers and text. Code never names a
// kind of file: it asks the file server (Core/file/FileServer.h) for a new file object, opens it
// with a path and a mode (FILE_WRITE or FILE_READ), works through these operations, closes it
// and deletes it.
//
// Error codes follow the Windows system numbering (platform/fs/FileErrors.h): 6 the file is not
// open in the mode the operation needs, 12 a text read or write in the wrong mode, 38 a move
// that ran into the end of mapped or archive data, 4312 a file server proxy holding no file;
// other values are the system's error of a failed open, read, write, seek or close.
#pragma once
#include "Core/Allocate.h"

#include <cstdint>

class CStr;

namespace tkx {

class IFile;

enum FileMode : int { FILE_WRITE = 0, FILE_READ = 1 };
enum SeekOrigin : int { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

// The byte-stream half of a file.
class IByteStream : public KernelHeap {
public:
    virtual ~IByteStream() = default;
    virtual uint32_t GetSize() = 0;
    // Last-write time in 100-nanosecond units since 1601; 0 where there is none.
    virtual uint64_t GetTime() = 0;
    // A new file object of the same kind (see the kinds for whether it shares the open file).
    virtual IFile* CreateSameKind() = 0;
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    // As Read, leaving the position where it was.
    virtual uint32_t Peek(void* buffer, uint32_t count) = 0;
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    // Nonzero at or past the end of the data (and when not open).
    virtual int IsEof() = 0;
    virtual int GetError() = 0;
    // 0 when written data reached the disk.
    virtual int Flush() = 0;
};

class IFile : public IByteStream {
public:
    IFile() = default;
    IFile(const IFile&) = delete;
    IFile& operator=(const IFile&) = delete;

    // Disk files answer 0 when opened and 1 when not; a file server proxy answers nonzero when
    // it opened the path (see LockedFile).
    virtual int Open(const char* path, int mode) = 0;
    virtual int IsOpen() = 0;
    // Number reads take the next token and convert it like atof / atoi (0 when it is no
    // number); the value is stored even then.
    virtual IFile& ReadFloat(float& value) = 0;
    virtual IFile& ReadUInt(uint32_t& value) = 0;
    virtual IFile& ReadInt(int32_t& value) = 0;
    // The next run of bytes above 0x20; empty at the end of the data.
    virtual IFile& ReadToken(CStr& token) = 0;
    // "%.3f", "%u" and "%d"; no separator is added.
    virtual IFile& WriteFloat(float value) = 0;
    virtual IFile& WriteUInt(uint32_t value) = 0;
    virtual IFile& WriteInt(int32_t value) = 0;
    // The bytes of the text without its terminator; null writes nothing.
    virtual IFile& WriteText(const char* text) = 0;
    // The next non-empty line without its CR / LF; the empty text at the end. 0 when the file
    // is not open for reading, else 1.
    virtual int ReadLine(CStr& line) = 0;
    // Whole items read.
    virtual uint32_t ReadItems(void* buffer, uint32_t itemSize, uint32_t count) = 0;
    // 0 on success, -1 on failure.
    virtual int Seek(int32_t offset, int origin) = 0;
    // Position from the start, -1 on failure.
    virtual int64_t Tell() = 0;
    virtual int Close() = 0;

protected:
    int32_t m_error = 0;
    uint32_t m_size = 0;
};

}  // namespace tkx
