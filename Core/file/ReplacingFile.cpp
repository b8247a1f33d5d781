/*
 * Gathers short writes and the results of the flush, the close and the rename, so that Commit
 * replaces the target only after a complete write; otherwise the destructor discards the temporary
 * file.
 */
#include "Core/file/ReplacingFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "platform/fs/AtomicReplace.h"
#include "platform/fs/FileHandle.h"

namespace tkx {

// The text and number writers end in this virtual call too, so their short writes are caught as
// well.
uint32_t ReplacingFile::CheckedFile::Write(const void* buffer, uint32_t count)
{
    const uint32_t written = RawFile::Write(buffer, count);
    m_shortWrite = m_shortWrite || written != count;
    return written;
}

ReplacingFile::ReplacingFile(const char* target) : m_target(target)
{
    int error = 0;
    int descriptor = platform::fs::kInvalidFile;
    m_tempPath = platform::fs::CreateTempFileBeside(target, error, descriptor);
    // Without a temporary file m_file stays closed, and writes to it return 0.
    if (!m_tempPath.empty())
        m_file.TakeWritingDescriptor(descriptor);
}

ReplacingFile::~ReplacingFile()
{
    if (m_file.IsOpen())
        m_file.Close();
    if (IsOpen() && !m_replaced)
        platform::fs::DiscardTempFile(m_tempPath);
}

ReplacingFile::Result ReplacingFile::Commit()
{
    if (!IsOpen())
        return Result::NoTempFile;
    // The bytes must be on the disk before the rename makes them the target.
    const bool flushed = m_file.Flush() == 0;
    const bool closed = m_file.Close() == 0;
    if (m_file.m_shortWrite || !flushed || !closed)
        return Result::WriteFailed;
    if (platform::fs::ReplaceFile(m_tempPath.c_str(), m_target.c_str()) != 0)
        return Result::RenameFailed;
    // Set only after the rename, since it stops the destructor from discarding the file.
    m_replaced = true;
    if (FileServer* server = g_Kernel->GetFileServer())
        server->AddFile(m_target.c_str());
    return Result::Replaced;
}

}  // namespace tkx
