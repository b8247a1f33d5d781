/*
 * Works on disk folders through platform::fs, with FileFinder handing out directory entries one at
 * a time. Listing and deleting share the same FindFirstIn / FindNext loop, and deletion calls
 * itself for sub-folders, so a tree goes from its deepest level upwards. Nothing is kept between
 * calls.
 */
#include "Core/file/Folders.h"

#include "Core/Log.h"
#include "Core/file/FileFinder.h"
#include "platform/fs/FileErrors.h"
#include "platform/fs/FileSystem.h"

namespace tkx {

namespace fs = platform::fs;

namespace {
CStr Child(const char* folder, const CStr& name)
{
    return CStr(folder) + CStr("\\") + name;
}
}  // namespace

bool IsDirectory(const char* path)
{
    return fs::IsFolder(path);
}

bool FileExists(const char* path)
{
    return fs::IsFile(path);
}

bool WindowsGetSubDirs(const char* folder, Vector<CStr>& names, const char* mask)
{
    // Cleared before the folder test, so a failed call leaves an empty list, not the caller's old
    // names.
    names.clear();
    if (!fs::IsFolder(folder)) {
        LogF(LOG_INFO, "WindowsGetSubDirs error - dir \"%s\" does not exist", folder);
        return false;
    }
    FileFinder finder;
    FileFinder::Entry entry;
    for (bool found = finder.FindFirstIn(folder, mask, entry); found; found = finder.FindNext(entry))
        if (entry.isDirectory)
            names.push_back(entry.name);
    return true;
}

bool CreateWindowsFolder(const char* path)
{
    if (!path || !*path) {
        LogLine(LOG_INFO, "CreateWindowsFolder error - empty dir name");
        return false;
    }
    CStr current;
    const CStr text(path);
    const int length = text.Length();
    int start = 0;
    // With "saves\\slot1//a" current grows from "saves" to "saves/slot1" to "saves/slot1/a"; the
    // empty part between doubled separators is skipped.
    while (start < length) {
        int end = start;
        while (end < length && text[end] != '\\' && text[end] != '/')
            ++end;
        if (end > start) {
            const CStr part = text.SubStr(start, end - start);
            current = current.IsEmpty() ? part : current + CStr("/") + part;
            if (!fs::IsFolder(current.c_str()) && fs::MakeFolder(current.c_str()) != 0) {
                LogLine(LOG_INFO, CStr("CreateWindowsFolder error - cannot create folder ") + part);
                return false;
            }
            // Checked again because the next part is built below this one, so it has to be a
            // folder by now.
            if (!fs::IsFolder(current.c_str())) {
                LogLine(LOG_INFO, CStr("WindowsCreateDir error - cannot set folder ") + part + CStr(" as current"));
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

bool WindowsDeleteDir(const char* folder)
{
    const fs::EntryKind kind = fs::GetEntryKind(folder);
    // Tested before the folder case, so that a link is itself deleted and its target's contents
    // are left alone.
    if (kind == fs::EntryKind::Link)
        return fs::DeleteFile(folder) == 0;
    if (kind != fs::EntryKind::Folder)
        return false;
    FileFinder finder;
    FileFinder::Entry entry;
    for (bool found = finder.FindFirstIn(folder, "*.*", entry); found; found = finder.FindNext(entry)) {
        const CStr child = Child(folder, entry.name);
        // Results for single children are not looked at; whether the folder itself can be removed
        // afterwards decides the answer.
        if (entry.isDirectory && !entry.isLink)
            WindowsDeleteDir(child.c_str());
        else
            fs::DeleteFile(child.c_str());
    }
    const int error = fs::RemoveFolder(folder);
    if (error != 0) {
        LogF(LOG_INFO, "WindowsDeleteDir error - fail to remove dir %s; error: %s", folder,
             fs::ErrorText(error).c_str());
        return false;
    }
    return true;
}

}  // namespace tkx
