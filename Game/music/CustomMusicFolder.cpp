/*
 * Turns the file entries of a folder into names the custom music can be drawn from.
 */
#include "Game/music/CustomMusicFolder.h"

#include "platform/fs/FileSystem.h"

tkx::Vector<CStr> ListCustomMusic(const CStr& folder)
{
    tkx::Vector<CStr> files;
    std::vector<platform::fs::DirectoryEntry> entries;
    if (platform::fs::ListFolder(folder.c_str(), "*.*", entries) != 0)
        return files;
    for (const platform::fs::DirectoryEntry& entry : entries)
        if (entry.kind == platform::fs::EntryKind::File)
            files.push_back(folder + CStr(entry.name.c_str()));
    return files;
}
