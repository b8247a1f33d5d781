// A file on disk, opened either for writing (created or truncated) or for reading (it must
// exist). When asked at construction, a file opened for reading is mapped into memory whole and
// served from the mapping: reads, tokens and lines are then plain memory copies. Without a
// mapping, tokens and lines are scanned in a read buffer kept per open file, and the descriptor
// is moved to where they ended only when another operation needs it. Paths may use
// '\' or '/' and are matched case-insensitively against the disk. The file server creates these
// for loose files and absolute paths; other code uses them through IFile.
#pragma once
#include "Core/file/IFile.h"

#include <cstddef>

namespace tkx {

class RawFile : public IFile {
public:
    RawFile() = default;
    // Opens at once through Open.
    RawFile(const char* path, int mode, bool mapWhenReading);
    ~RawFile() override;

    uint32_t GetSize() override;
    uint64_t GetTime() override;
    IFile* CreateSameKind() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Peek(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    int IsEof() override;
    int GetError() override;
    int Flush() override;

    // 0 when opened, 1 when not (also when already open, which changes nothing).
    int Open(const char* path, int mode) override;
    int IsOpen() override;
    IFile& ReadFloat(float& value) override;
    IFile& ReadUInt(uint32_t& value) override;
    IFile& ReadInt(int32_t& value) override;
    IFile& ReadToken(CStr& token) override;
    IFile& WriteFloat(float value) override;
    IFile& WriteUInt(uint32_t value) override;
    IFile& WriteInt(int32_t value) override;
    IFile& WriteText(const char* text) override;
    int ReadLine(CStr& line) override;
    uint32_t ReadItems(void* buffer, uint32_t itemSize, uint32_t count) override;
    int Seek(int32_t offset, int origin) override;
    int64_t Tell() override;
    // Closes the file; the result (also stored as the error) is 0 or the system's error.
    int Close() override;

    // A new object sharing the open file: without a mapping both share one file position;
    // with one, the copy maps the file itself and starts at the same offset.
    virtual IFile* Clone();
    virtual int64_t GetPosition();
    // Moves to an absolute position; past the end: to the end with error 38.
    virtual uint32_t SetPosition(uint32_t position);
    // False when the file is open in that mode; else true and the error becomes 6.
    virtual bool IsWrongMode(int mode);

    bool IsMapped() const { return m_view != nullptr; }

    // Takes a descriptor already open for writing (a temporary file made beside its target,
    // written without being reopened by name); 0 when taken, 1 when this file is open already.
    int TakeWritingDescriptor(int descriptor);

private:
    bool MapView();
    bool TextReadAllowed();
    bool TextWriteAllowed();
    // The next run of the text rules (Core/file/TextScan.h); moves past it.
    CStr ReadRun(bool (*separator)(uint8_t));
    CStr ReadRunFromDisk(bool (*separator)(uint8_t));
    int SeekOnDisk(int32_t offset, int origin);
    void LogPositionError();

    // The position and read-ahead bytes of the text reads on an unmapped file; shared with its
    // clones, which share the descriptor's position.
    struct TextCursor;
    TextCursor* Cursor();
    void DropCursor();
    // Moves the descriptor to where the text reads ended, before an operation that uses it.
    bool SyncDescriptor();
    // The position as the text reads left it, or the descriptor's.
    int64_t DiskPosition();
    TextCursor* m_textCursor = nullptr;

    int m_file = -1;
    bool m_mapWhenReading = false;
    int32_t m_mode = -1;
    const uint8_t* m_view = nullptr;
    size_t m_cursor = 0;
};

}  // namespace tkx
