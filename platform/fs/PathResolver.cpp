/*
 * Finds the real spelling of a path by walking it component by component from the left. The
 * spelling given is tried first with lstat; only when that fails is the folder's listing
 * consulted, through a process-wide cache of scans guarded by a mutex. A scan is reused while the
 * folder's inode and modification time are unchanged, and ForgetFolder drops it explicitly after a
 * change made by the program.
 */
#include "platform/fs/PathResolver.h"

#include "platform/fs/NameEncoding.h"

#include <algorithm>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace platform::fs {

namespace {
constexpr size_t kMaxCachedFolders = 512;

struct FolderScan {
    timespec modified {};
    ino_t inode = 0;
    // Folded windows-1251 name -> real name on disk; of several spellings the smallest in byte
    // order. Names with no windows-1251 spelling cannot be asked for and are left out.
    std::unordered_map<std::string, std::string> names;
};

// Keys are folder paths exactly as ResolvePath builds them, with "." for the working folder.
// ParentFolder yields the same form, which lets Forget hit the entry that Find made.
class ScanCache {
public:
    // The real spelling of the windows-1251 name inside folder; empty when nothing matches.
    std::string Find(const std::string& folder, const std::string& name)
    {
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return {};
        std::lock_guard lock(m_lock);
        auto scan = m_folders.find(folder);
        if (scan == m_folders.end() || !Current(scan->second, info)) {
            // The whole cache is emptied when full, which bounds memory without tracking use. It
            // also invalidates the iterator, so scan is assigned anew below.
            if (m_folders.size() >= kMaxCachedFolders)
                m_folders.clear();
            scan = m_folders.insert_or_assign(folder, Scan(folder, info)).first;
        }
        // Returned by value, because another thread may replace or clear the scan once the lock is
        // released.
        const auto match = scan->second.names.find(FoldedName(name));
        return match == scan->second.names.end() ? std::string() : match->second;
    }

    // Needed besides the time check: file timestamps have limited resolution, so two quick changes
    // can leave the same modification time.
    void Forget(const std::string& folder)
    {
        std::lock_guard lock(m_lock);
        m_folders.erase(folder);
    }

private:
    static bool Current(const FolderScan& scan, const struct stat& info)
    {
        return scan.inode == info.st_ino && scan.modified.tv_sec == info.st_mtim.tv_sec
               && scan.modified.tv_nsec == info.st_mtim.tv_nsec;
    }

    static FolderScan Scan(const std::string& folder, const struct stat& info)
    {
        FolderScan scan;
        // These values were taken before the listing starts, so a change during the listing shows
        // up as a mismatch at the next lookup.
        scan.modified = info.st_mtim;
        scan.inode = info.st_ino;
        DIR* listing = opendir(folder.c_str());
        // A folder that cannot be listed is cached as empty until its time or inode changes or it
        // is forgotten.
        if (!listing)
            return scan;
        std::string ansiName;
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (!FromSystemName(name, ansiName))
                continue;
            auto [slot, inserted] = scan.names.emplace(FoldedName(ansiName), name);
            // Makes the choice independent of readdir order: of "a.gam" and "A.gam" the latter
            // wins, as 'A' is the smaller byte.
            if (!inserted && name < slot->second)
                slot->second = name;
        }
        closedir(listing);
        return scan;
    }

    std::mutex m_lock;
    std::unordered_map<std::string, FolderScan> m_folders;
};

ScanCache& Cache()
{
    static ScanCache cache;
    return cache;
}

// Empty components vanish, so "a//b/" gives "a" and "b". The leading slash is lost too, which is
// why ResolvePath notes it beforehand.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder == "/")
        return "/" + name;
    return folder + "/" + name;
}

}  // namespace

std::string ResolvePath(const char* path)
{
    std::string text = path ? path : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    const bool absolute = !text.empty() && text[0] == '/';
    std::string resolved = absolute ? "/" : "";
    bool existing = true;
    for (const std::string& part : Components(text)) {
        std::string next = Join(resolved, ToSystemName(part));
        struct stat info {};
        // lstat lets a link that points at nothing count as existing. "." and ".." are taken over
        // without a lookup.
        if (existing && part != "." && part != ".." && lstat(next.c_str(), &info) != 0) {
            const std::string real = Cache().Find(resolved.empty() ? "." : resolved, part);
            // Once a component is missing, nothing below it can exist, so the remaining ones are
            // only converted and cost no disk access.
            if (real.empty())
                existing = false;
            else
                next = Join(resolved, real);
        }
        resolved = std::move(next);
    }
    return resolved;
}

bool IsAbsolutePath(const char* path)
{
    return path && (path[0] == '/' || path[0] == '\\');
}

std::string ParentFolder(const std::string& resolvedPath)
{
    const size_t slash = resolvedPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return resolvedPath.substr(0, slash);
}

void ForgetFolder(const char* resolvedPath)
{
    Cache().Forget(ParentFolder(resolvedPath));
}

}  // namespace platform::fs
