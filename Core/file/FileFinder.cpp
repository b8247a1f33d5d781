/*
 * Lists a folder once and then hands out the stored entries one by one, so files created or
 * deleted during a walk do not change what it yields.
 */
#include "Core/file/FileFinder.h"

#include "Core/Log.h"
#include "platform/fs/FileSystem.h"

#include <string>
#include <vector>

namespace tkx {

namespace fs = platform::fs;

bool FileFinder::FindFirst(const char* pattern, Entry& entry)
{
    m_entries.clear();
    m_next = 0;
    const std::string text = pattern ? pattern : "";
    // The folder keeps its separator: "saves\*.sav" splits into "saves\" and "*.sav". A pattern
    // without a separator searches the current folder.
    const size_t slash = text.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string(".") : text.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? text : text.substr(slash + 1);
    std::vector<fs::DirectoryEntry> listed;
    std::vector<std::string> unspellable;
    fs::ListFolder(folder.c_str(), mask.c_str(), listed, &unspellable);
    for (const std::string& name : unspellable)
        LogF(LOG_WARNING, "FileFinder: skipped \"%s\" in \"%s\": the name has no windows-1251 spelling",
             name.c_str(), folder.c_str());
    for (const auto& item : listed)
        m_entries.push_back({CStr(item.name.c_str()), item.kind == fs::EntryKind::Folder, item.isLink});
    return FindNext(entry);
}

bool FileFinder::FindFirstIn(const char* folder, const char* mask, Entry& entry)
{
    CStr pattern(folder);
    const int length = pattern.Length();
    if (length == 0 || (pattern[length - 1] != '\\' && pattern[length - 1] != '/'))
        pattern += CStr("\\");
    pattern += CStr(mask);
    return FindFirst(pattern.c_str(), entry);
}

// A false result drops the finished list and leaves entry as it was, so entry is meaningful only
// after true.
bool FileFinder::FindNext(Entry& entry)
{
    if (m_next >= m_entries.size()) {
        m_entries.clear();
        m_next = 0;
        return false;
    }
    entry = m_entries[m_next++];
    return true;
}

}  // namespace tkx
