// One entry of a .GDP archive as a read-only IFile, served from the bytes that the archive
// hands out (in place from a mapped archive, or from a buffer). The file server creates these
// when a read finds its name in an archive. The entry holds a count on its archive, so it stays
// readable when the file server drops the archive meanwhile (resetFilesystem). Writes do
// nothing; GetTime is 0.
#pragma once
#include "Core/file/ArchiveFile.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"

namespace tkx {

class MemoryFile : public IFile {
public:
    // Not open, no archive.
    MemoryFile() = default;
    // Reads the entry of that name; open when its bytes were read.
    MemoryFile(const char* name, ArchiveFile& archive);
    ~MemoryFile() override;

    uint32_t GetSize() override;
    uint64_t GetTime() override;
    // A new entry file that is not open (not a copy).
    IFile* CreateSameKind() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Peek(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    int IsEof() override;
    int GetError() override;
    int Flush() override;

    // Does nothing, returns 0: an entry is opened by its constructor.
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
    // Gives the bytes back to the archive and returns 1; the file then reads as not open.
    int Close() override;

    virtual IFile* Clone();
    virtual int64_t GetPosition();
    virtual uint32_t SetPosition(uint32_t position);

private:
    size_t BytesLeft() const;
    CStr ReadRun(bool (*separator)(uint8_t));

    ref_ptr<ArchiveFile> m_archive;
    int32_t m_handle = 0;
    const uint8_t* m_data = nullptr;
    size_t m_cursor = 0;
};

}  // namespace tkx
