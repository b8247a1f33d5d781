#include "platform/fs/AtomicReplace.h"

#include "platform/fs/FileErrors.h"
#include "platform/fs/PathResolver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace {

constexpr mode_t kNewFileMode = 0644;

std::string Absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char* folder = getcwd(nullptr, 0);
    if (!folder)
        return path;
    std::string absolute = folder;
    std::free(folder);
    return path == "." ? absolute : absolute + "/" + path;
}

}  // namespace

std::string CreateTempFileBeside(const char* target, int& error)
{
    const std::string resolved = ResolvePath(target);
    std::string pattern = Absolute(ParentFolder(resolved)) + "/tempXXXXXX";
    const int file = mkstemp(pattern.data());
    if (file < 0) {
        error = LastError();
        return {};
    }
    struct stat info {};
    const mode_t mode = stat(resolved.c_str(), &info) == 0 ? (info.st_mode & 07777) : kNewFileMode;
    fchmod(file, mode);
    close(file);
    ForgetFolder(pattern.c_str());
    error = 0;
    return pattern;
}

int ReplaceFile(const char* tempPath, const char* target)
{
    const std::string resolved = ResolvePath(target);
    const int result = std::rename(tempPath, resolved.c_str()) == 0 ? 0 : LastError();
    ForgetFolder(resolved.c_str());
    ForgetFolder(tempPath);
    return result;
}

}  // namespace platform::fs
