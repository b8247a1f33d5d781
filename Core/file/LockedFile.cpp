/*
 * Puts the server's lock around each call to the held file. Operations with a result go through
 * Forward, which takes the answer to give when nothing is held; chainable text operations go
 * through ForwardText. Open takes the other way round: it hands this proxy to the server, which
 * supplies the file through Hold.
 */
#include "Core/file/LockedFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "platform/fs/FileErrors.h"

#include <mutex>

namespace tkx {

// The server pointer is kept for the proxy's whole life and even the destructor locks through it,
// so the server must outlive its proxies.
LockedFile::LockedFile() : m_server(g_Kernel->GetFileServer())
{
}

LockedFile::LockedFile(FileServer& server) : m_server(&server)
{
}

LockedFile::~LockedFile()
{
    // Deleting an archive entry gives its buffer back to the archive, whose table the other
    // proxies change under the same lock.
    std::lock_guard lock(m_server->GetLock());
    delete m_held;
}

// Takes ownership of file; null leaves the proxy empty. No lock is taken here, so the caller must
// have it, and file must not be the one already held, which is deleted first.
void LockedFile::Hold(IFile* file)
{
    delete m_held;
    m_held = file;
}

// Result is deduced from missing alone, so callers spell its type out: with a plain -1, Tell would
// return its 64-bit position through an int.
template <class Result, class Call> Result LockedFile::Forward(Result missing, Call call)
{
    std::lock_guard lock(m_server->GetLock());
    return m_held ? call(*m_held) : missing;
}

// Returns the proxy and not the held file's own reference, so each link of a chain such as
// ReadInt(a).ReadInt(b) locks again. The lock is free between the links.
IFile& LockedFile::ForwardText(auto call)
{
    std::lock_guard lock(m_server->GetLock());
    if (m_held)
        call(*m_held);
    return *this;
}

int LockedFile::Open(const char* path, int mode)
{
    // Held over both the path lookup and the change of the held file; being recursive, it can be
    // taken again further down on this thread.
    std::lock_guard lock(m_server->GetLock());
    return m_server->Open(*this, path, mode) ? 1 : 0;
}

uint32_t LockedFile::GetSize()
{
    return Forward(0u, [](IFile& file) { return file.GetSize(); });
}

uint64_t LockedFile::GetTime()
{
    return Forward(uint64_t {0}, [](IFile& file) { return file.GetTime(); });
}

IFile* LockedFile::CreateSameKind()
{
    // Null when nothing is held. Calls on the returned object do not pass through this proxy's
    // lock.
    return Forward(static_cast<IFile*>(nullptr), [](IFile& file) { return file.CreateSameKind(); });
}

uint32_t LockedFile::Read(void* buffer, uint32_t count)
{
    return Forward(0u, [&](IFile& file) { return file.Read(buffer, count); });
}

uint32_t LockedFile::Peek(void* buffer, uint32_t count)
{
    return Forward(0u, [&](IFile& file) { return file.Peek(buffer, count); });
}

uint32_t LockedFile::Write(const void* buffer, uint32_t count)
{
    return Forward(0u, [&](IFile& file) { return file.Write(buffer, count); });
}

int LockedFile::IsEof()
{
    // The fallback is nonzero, so a loop that reads until IsEof stops at once on an empty proxy.
    return Forward(-1, [](IFile& file) { return file.IsEof(); });
}

int LockedFile::GetError()
{
    return Forward(static_cast<int>(platform::fs::ERROR_OBJECT_NOT_FOUND_CODE),
                   [](IFile& file) { return file.GetError(); });
}

int LockedFile::Flush()
{
    return Forward(0, [](IFile& file) { return file.Flush(); });
}

int LockedFile::IsOpen()
{
    return Forward(0, [](IFile& file) { return file.IsOpen(); });
}

IFile& LockedFile::ReadFloat(float& value)
{
    return ForwardText([&](IFile& file) { file.ReadFloat(value); });
}

IFile& LockedFile::ReadUInt(uint32_t& value)
{
    return ForwardText([&](IFile& file) { file.ReadUInt(value); });
}

IFile& LockedFile::ReadInt(int32_t& value)
{
    return ForwardText([&](IFile& file) { file.ReadInt(value); });
}

IFile& LockedFile::ReadToken(CStr& token)
{
    return ForwardText([&](IFile& file) { file.ReadToken(token); });
}

IFile& LockedFile::WriteFloat(float value)
{
    return ForwardText([&](IFile& file) { file.WriteFloat(value); });
}

IFile& LockedFile::WriteUInt(uint32_t value)
{
    return ForwardText([&](IFile& file) { file.WriteUInt(value); });
}

IFile& LockedFile::WriteInt(int32_t value)
{
    return ForwardText([&](IFile& file) { file.WriteInt(value); });
}

IFile& LockedFile::WriteText(const char* text)
{
    return ForwardText([&](IFile& file) { file.WriteText(text); });
}

int LockedFile::ReadLine(CStr& line)
{
    // With nothing held, line keeps its old text, so test the result before using it.
    return Forward(0, [&](IFile& file) { return file.ReadLine(line); });
}

uint32_t LockedFile::ReadItems(void* buffer, uint32_t itemSize, uint32_t count)
{
    return Forward(0u, [&](IFile& file) { return file.ReadItems(buffer, itemSize, count); });
}

int LockedFile::Seek(int32_t offset, int origin)
{
    return Forward(-1, [&](IFile& file) { return file.Seek(offset, origin); });
}

int64_t LockedFile::Tell()
{
    return Forward(int64_t {-1}, [](IFile& file) { return file.Tell(); });
}

int LockedFile::Close()
{
    // The closed object stays held, so later calls get its own answers and not the fallbacks given
    // here.
    return Forward(-1, [](IFile& file) { return file.Close(); });
}

}  // namespace tkx
