// Writing a file that must not be lost or be seen half-written (configuration, profiles, saves,
// key bindings, editor and tool files). The bytes go to a temporary file beside the target
// (platform/fs/AtomicReplace.h), written through its own descriptor, which replaces the target in
// one step when the writer commits; a failure anywhere, or a writer that never commits, leaves
// the target as it was and no temporary file behind. A replaced target is registered with the
// kernel's file server, so that it can be read back by its path.
#pragma once
#include "Core/file/RawFile.h"
#include "Core/stringtkx.h"

#include <string>

namespace tkx {

class ReplacingFile {
public:
    enum class Result { Replaced, NoTempFile, WriteFailed, RenameFailed };

    // Creates the temporary file; Commit reports NoTempFile when that failed.
    explicit ReplacingFile(const char* target);
    // Removes the temporary file unless it replaced the target.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return !m_tempPath.empty(); }
    // Where the bytes go; every short write is remembered.
    IFile& File() { return m_file; }
    // The temporary file's system path, for messages.
    const std::string& TempPath() const { return m_tempPath; }

    // Flushes the bytes to the disk and renames the file over the target; WriteFailed when any
    // write, the flush or the close failed.
    Result Commit();

private:
    // A file on the temporary file's descriptor that remembers a write that fell short.
    class CheckedFile : public RawFile {
    public:
        uint32_t Write(const void* buffer, uint32_t count) override;
        bool m_shortWrite = false;
    };

    CStr m_target;
    std::string m_tempPath;
    CheckedFile m_file;
    bool m_replaced = false;
};

}  // namespace tkx
