/*
 * Overwrites a file in two stages around the caller's own writing. CreateTempFileBeside resolves
 * the target, clears leftovers and hands back a path with an open descriptor; the caller fills it,
 * then passes the path to ReplaceFile on success or DiscardTempFile on failure. The leftover scan
 * and IsTempFileName depend on the exact name shape built here, so the suffix, its length and the
 * pattern must change together.
 */
#include "platform/fs/AtomicReplace.h"

#include "platform/fs/FileErrors.h"
#include "platform/fs/PathResolver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr const char* kTempSuffix = ".tmp";
constexpr size_t kTempSuffixLength = 4;
constexpr size_t kUniqueLength = 6;  // mkstemps' XXXXXX

std::string Absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    // With a null buffer getcwd allocates the result, hence the free below. If it fails, the path
    // stays relative.
    char* folder = getcwd(nullptr, 0);
    if (!folder)
        return path;
    std::string absolute = folder;
    std::free(folder);
    return path == "." ? absolute : absolute + "/" + path;
}

std::string BaseName(const std::string& resolvedPath)
{
    const size_t slash = resolvedPath.rfind('/');
    return slash == std::string::npos ? resolvedPath : resolvedPath.substr(slash + 1);
}

// Temporary files of this target left by writers that never finished (a killed process).
void RemoveStaleTempFiles(const std::string& folder, const std::string& baseName)
{
    const std::string prefix = "." + baseName + ".";
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        // The exact length spares other targets' files: for "a" the prefix is ".a." and the length
        // 13, while ".a.b.XXXXXX.tmp" shares the prefix but has 15.
        if (name.size() == prefix.size() + kUniqueLength + kTempSuffixLength && name.starts_with(prefix)
            && IsTempFileName(name.c_str()))
            unlink((folder + "/" + name).c_str());
    }
    closedir(listing);
}

}  // namespace

std::string CreateTempFileBeside(const char* target, int& error, int& descriptor)
{
    descriptor = -1;
    const std::string resolved = ResolvePath(target);
    const std::string folder = Absolute(ParentFolder(resolved));
    const std::string baseName = BaseName(resolved);
    RemoveStaleTempFiles(folder, baseName);
    std::string pattern = folder + "/." + baseName + ".XXXXXX" + kTempSuffix;
    // mkstemps overwrites the X's inside pattern, which from here on holds the real name.
    const int file = mkstemps(pattern.data(), static_cast<int>(kTempSuffixLength));
    if (file < 0) {
        error = LastError();
        return {};
    }
    struct stat info {};
    // mkstemps creates the file with mode 0600 and the rename carries the mode along, so the
    // target's bits are set now; fchmod is not subject to the umask.
    const mode_t mode = stat(resolved.c_str(), &info) == 0 ? (info.st_mode & 07777) : kNewFileMode;
    fchmod(file, mode);
    ForgetFolder(pattern.c_str());
    error = 0;
    descriptor = file;
    return pattern;
}

int ReplaceFile(const char* tempPath, const char* target)
{
    const std::string resolved = ResolvePath(target);
    // The error is taken before the ForgetFolder calls, which could change errno.
    const int result = std::rename(tempPath, resolved.c_str()) == 0 ? 0 : LastError();
    ForgetFolder(resolved.c_str());
    ForgetFolder(tempPath);
    return result;
}

void DiscardTempFile(const std::string& tempPath)
{
    unlink(tempPath.c_str());
    ForgetFolder(tempPath.c_str());
}

bool IsTempFileName(const char* name)
{
    const size_t length = name ? std::strlen(name) : 0;
    // In ".save.Ab3dE9.tmp" (16 characters) the second dot is at 16 - 4 - 6 - 1 = 5. The strict
    // length test keeps that index at 1 or more, so the leading dot cannot count twice.
    return length > 1 + kUniqueLength + kTempSuffixLength && name[0] == '.'
           && std::strcmp(name + length - kTempSuffixLength, kTempSuffix) == 0
           && name[length - kTempSuffixLength - kUniqueLength - 1] == '.';
}

}  // namespace platform::fs
