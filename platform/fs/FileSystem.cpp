/*
 * Carries out file operations by name on top of POSIX calls. Paths go through ResolvePath first,
 * except in a copy, which hands them to OpenFile as given; the system call then works on the real
 * UTF-8 spelling. Creating, removing or renaming an entry also drops the cached scan of its parent
 * folder, so that later lookups see the change. Listing goes the other way: names read from disk
 * are turned into windows-1251 before they meet the mask.
 */
#include "platform/fs/FileSystem.h"

#include "platform/fs/FileErrors.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/NameEncoding.h"
#include "platform/fs/PathResolver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace {
constexpr size_t kCopyBlock = 64 * 1024;

// Uses lstat, so a link is judged by itself and not by its target. Whatever makes lstat fail, a
// folder that may not be searched included, gives Missing. File covers everything that is neither
// link nor folder, devices and sockets too.
EntryKind KindOf(const std::string& systemPath)
{
    struct stat info {};
    if (lstat(systemPath.c_str(), &info) != 0)
        return EntryKind::Missing;
    if (S_ISLNK(info.st_mode))
        return EntryKind::Link;
    return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::File;
}

// The cached scan is dropped only after success. The path in changed must be a resolved one,
// because the cache is keyed by resolved folders.
int Result(int status, const std::string& changed)
{
    if (status != 0)
        return LastError();
    ForgetFolder(changed.c_str());
    return 0;
}

// Mask and name are windows-1251, folded with the engine's table. As on Windows, a mask ending
// in ".*" also matches a name without a dot ("quick_*.*" takes "quick_00000003").
bool MatchesMask(const char* mask, const std::string& name)
{
    if (!mask || !*mask || std::strcmp(mask, "*.*") == 0 || std::strcmp(mask, "*") == 0)
        return true;
    const std::string folded = FoldedName(mask);
    const std::string foldedName = FoldedName(name);
    if (fnmatch(folded.c_str(), foldedName.c_str(), 0) == 0)
        return true;
    // Second try for names without a dot: the ".*" is cut off the mask, so "readme.*" becomes
    // "readme" and takes the name "readme".
    const bool anyExtension = folded.size() >= 2 && folded.compare(folded.size() - 2, 2, ".*") == 0;
    return anyExtension && foldedName.find('.') == std::string::npos &&
           fnmatch(folded.substr(0, folded.size() - 2).c_str(), foldedName.c_str(), 0) == 0;
}

// What a listed entry is for the engine: a link counts as what it points at, and a link that
// points at nothing stays a link.
DirectoryEntry ListedEntry(std::string name, const std::string& systemPath)
{
    // An entry deleted between readdir and this call comes back as Missing and is still listed.
    const EntryKind own = KindOf(systemPath);
    if (own != EntryKind::Link)
        return {std::move(name), own, false};
    struct stat target {};
    if (stat(systemPath.c_str(), &target) != 0)
        return {std::move(name), EntryKind::Link, true};
    return {std::move(name), S_ISDIR(target.st_mode) ? EntryKind::Folder : EntryKind::File, true};
}

int CopyOpenFiles(int source, int destination)
{
    std::vector<char> block(kCopyBlock);
    int error = 0;
    for (;;) {
        const int64_t got = ReadFile(source, block.data(), block.size(), error);
        if (got < 0)
            return error;
        if (got == 0)
            return 0;
        // Writes only the bytes just read, so a short last block is not padded with leftovers of
        // the block before.
        if (WriteFile(destination, block.data(), static_cast<size_t>(got), error) < 0)
            return error;
    }
}
}  // namespace

// Adds the local offset and the 1601 to 1970 distance to the Unix time, then scales to ticks. Unix
// time 0 at an offset of +3 hours gives 10,800 + 11,644,473,600 = 11,644,484,400 seconds, or
// 116,444,844,000,000,000 ticks.
uint64_t LocalFileTime(const char* path)
{
    constexpr int64_t kEpochDifferenceSeconds = 11'644'473'600;
    constexpr uint64_t kTicksPerSecond = 10'000'000;
    struct stat info {};
    if (stat(ResolvePath(path).c_str(), &info) != 0)
        return 0;
    struct tm local {};
    const time_t written = info.st_mtim.tv_sec;
    // The offset is the one in force at the write time, daylight saving included, not today's. It
    // falls back to 0 when the time cannot be converted.
    const int64_t offset = localtime_r(&written, &local) ? local.tm_gmtoff : 0;
    const int64_t seconds = int64_t(info.st_mtim.tv_sec) + offset + kEpochDifferenceSeconds;
    // A time before 1601 would wrap to a huge value in the unsigned conversion below.
    if (seconds < 0)
        return 0;
    return uint64_t(seconds) * kTicksPerSecond + uint64_t(info.st_mtim.tv_nsec) / 100;
}

EntryKind GetEntryKind(const char* path)
{
    return KindOf(ResolvePath(path));
}

// Uses stat, so a link that points at nothing does not exist here, while GetEntryKind reports it
// as Link.
bool PathExists(const char* path)
{
    struct stat info {};
    return stat(ResolvePath(path).c_str(), &info) == 0;
}

bool IsFolder(const char* path)
{
    struct stat info {};
    return stat(ResolvePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const char* path)
{
    struct stat info {};
    return stat(ResolvePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

int MakeFolder(const char* path)
{
    const std::string systemPath = ResolvePath(path);
    return Result(mkdir(systemPath.c_str(), 0755), systemPath);
}

int RemoveFolder(const char* path)
{
    const std::string systemPath = ResolvePath(path);
    return Result(rmdir(systemPath.c_str()), systemPath);
}

int DeleteFile(const char* path)
{
    const std::string systemPath = ResolvePath(path);
    // Folders are refused up front, which gives them one fixed error code. A link to a folder has
    // the kind Link and goes on to unlink, which removes the link itself.
    if (KindOf(systemPath) == EntryKind::Folder)
        return ERROR_ACCESS_DENIED_CODE;
    return Result(unlink(systemPath.c_str()), systemPath);
}

int RenameEntry(const char* path, const char* newPath)
{
    const std::string from = ResolvePath(path);
    const std::string to = ResolvePath(newPath);
    // RENAME_NOREPLACE makes the test for an existing target and the rename one step, so nothing
    // created in between can be overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        return errno == EEXIST ? ERROR_ALREADY_EXISTS_CODE : LastError();
    // The two names may lie in different folders, and both scans are out of date now.
    ForgetFolder(from.c_str());
    ForgetFolder(to.c_str());
    return 0;
}

int CopyFile(const char* source, const char* destination)
{
    int error = 0;
    const int input = OpenFile(source, Access::Read, error);
    if (input == kInvalidFile)
        return error;
    // Opened only after the source, so a missing source leaves the destination untouched.
    const int output = OpenFile(destination, Access::Write, error);
    if (output == kInvalidFile) {
        CloseFile(input);
        return error;
    }
    const int copied = CopyOpenFiles(input, output);
    CloseFile(input);
    // The close result counts, since a delayed write error may surface only here. An error from
    // the copy itself takes precedence.
    const int closed = CloseFile(output);
    return copied != 0 ? copied : closed;
}

std::string CanonicalPath(const char* path)
{
    char* real = realpath(ResolvePath(path).c_str(), nullptr);
    if (!real)
        return {};
    std::string canonical = real;
    std::free(real);
    return canonical;
}

int ClearReadOnly(const char* path)
{
    const std::string systemPath = ResolvePath(path);
    struct stat info {};
    if (lstat(systemPath.c_str(), &info) != 0)
        return LastError();
    // chmod follows links and would change the target, so a link is reported as done without any
    // change.
    if (S_ISLNK(info.st_mode) || (info.st_mode & S_IWUSR))
        return 0;
    // The mask drops the file type bits and keeps all permission bits: 0444 becomes 0644.
    return chmod(systemPath.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0 ? 0 : LastError();
}

int ListFolder(const char* folder, const char* mask, std::vector<DirectoryEntry>& entries,
               std::vector<std::string>* unspellable)
{
    // Cleared before anything can fail, so an error leaves the list empty. The unspellable list is
    // only appended to.
    entries.clear();
    const std::string resolved = ResolvePath(folder);
    std::string systemFolder = resolved.empty() ? std::string(1, '.') : resolved;
    DIR* listing = opendir(systemFolder.c_str());
    if (!listing)
        return LastError();
    systemFolder += '/';
    const size_t folderLength = systemFolder.size();
    std::string name;
    while (const dirent* entry = readdir(listing)) {
        const char* systemName = entry->d_name;
        if (std::strcmp(systemName, ".") == 0 || std::strcmp(systemName, "..") == 0)
            continue;
        // Such a name cannot be compared with the mask, so it is reported whether or not it would
        // have matched.
        if (!FromSystemName(systemName, name)) {
            if (unspellable)
                unspellable->push_back(systemName);
            continue;
        }
        if (!MatchesMask(mask, name))
            continue;
        // One buffer serves all entries: it is cut back to "folder/" before the next name is
        // appended.
        systemFolder.resize(folderLength);
        systemFolder.append(systemName);
        entries.push_back(ListedEntry(name, systemFolder));
    }
    closedir(listing);
    // readdir gives no useful order. This one goes by windows-1251 bytes, so upper-case Latin
    // letters come before lower-case ones.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return 0;
}

}  // namespace platform::fs
