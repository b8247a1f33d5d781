// The file object that the file server hands out. It holds one file of another kind (a disk
// file or an archive entry, chosen by the server when the proxy is opened) and forwards every
// operation to it under the server's lock, so proxies may be used from any thread. Without a
// held file an operation does nothing: counts and sizes are 0, IsEof is -1, GetError is 4312,
// Seek, Tell and Close are -1, and text operations leave their target as it was.
//
// Open answers nonzero when the server opened the path (a registered file that vanished from
// disk still answers nonzero; IsOpen tells). Close closes the held file but keeps it; the next
// Open or the deletion of the proxy deletes it.
#pragma once
#include "Core/file/IFile.h"

namespace tkx {

class FileServer;

class LockedFile : public IFile {
public:
    // A proxy of the kernel's file server.
    LockedFile();
    explicit LockedFile(FileServer& server);
    ~LockedFile() override;

    uint32_t GetSize() override;
    uint64_t GetTime() override;
    // The held file's new object itself, not wrapped in a proxy.
    IFile* CreateSameKind() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Peek(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    int IsEof() override;
    int GetError() override;
    int Flush() override;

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
    int Close() override;

    // Replaces the held file (the old one is deleted); used by the server while opening.
    void Hold(IFile* file);
    IFile* GetHeld() const { return m_held; }

private:
    template <class Result, class Call> Result Forward(Result missing, Call call);
    IFile& ForwardText(auto call);

    FileServer* m_server;
    IFile* m_held = nullptr;
};

}  // namespace tkx
