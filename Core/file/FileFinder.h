// Walks the entries of one folder that match a wildcard mask ('*' and '?', case ignored; "*.*"
// matches every name), without "." and "..". The folder operations of the file server and the
// code that lists saves and profiles use it. Links are listed as what they point at; a name on
// disk that windows-1251 cannot spell is skipped with a log line.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx {

class FileFinder {
public:
    struct Entry {
        CStr name;          // without the folder
        bool isDirectory;   // a sub-folder, or a symbolic link to one
        bool isLink;        // a symbolic link (to a file, a folder or nothing)
    };

    // Ends a search under way and starts one on "folder\mask" (either separator); true when an
    // entry was found.
    bool FindFirst(const char* pattern, Entry& entry);
    // The pattern built from folder, a separator when it has none at its end, and mask.
    bool FindFirstIn(const char* folder, const char* mask, Entry& entry);
    // True when there was a further entry; the search ends when there was none.
    bool FindNext(Entry& entry);

private:
    Vector<Entry> m_entries;
    size_t m_next = 0;
};

}  // namespace tkx
