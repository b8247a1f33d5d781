// Folder operations on disk that need no file server: existence tests, listing sub-folders,
// creating a folder path and deleting a folder tree. Saved games and player profiles use them.
// None of them looks at the data sources or changes the working folder; failures are logged.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx {

// The path names a folder.
bool IsDirectory(const char* path);
// The path names something on disk that is not a folder.
bool FileExists(const char* path);
// The names of the sub-folders of folder that match the mask; false (logged) when the folder
// does not exist.
bool WindowsGetSubDirs(const char* folder, Vector<CStr>& names, const char* mask);
// Creates every missing folder of the path below the working folder (a leading separator is
// ignored); false (logged) when one cannot be made.
bool CreateWindowsFolder(const char* path);
// Deletes a folder and everything below it; symbolic links are removed, never followed. The
// file server's names of the deleted files stay registered.
bool WindowsDeleteDir(const char* folder);

}  // namespace tkx
