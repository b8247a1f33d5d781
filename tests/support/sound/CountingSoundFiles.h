// A file system for the sound library's file callbacks in tests and benchmarks: files are
// registered by name with their bytes, every byte handed out is counted and marked, and reads can
// be made to fail. The callbacks are plain functions, so there is one instance per process.
#pragma once
#include "platform/sound/SoundLibrary.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class CountingSoundFiles {
public:
    struct Entry {
        std::string bytes;
        std::vector<bool> seen;  // bytes handed to the library at least once
    };

    static CountingSoundFiles& Instance()
    {
        static CountingSoundFiles files;
        return files;
    }

    // Call this with no handle open: each handle points at an entry erased here, and the open
    // count restarts at 0.
    void Clear()
    {
        m_files.clear();
        m_bytesRead = 0;
        m_openFiles = 0;
        m_failReads = false;
    }
    void Add(const std::string& name, std::string bytes)
    {
        // Adding a name again replaces its bytes and forgets its marks. The marks are sized first
        // because the move leaves bytes with an unspecified size.
        Entry& entry = m_files[name];
        entry.seen.assign(bytes.size(), false);
        entry.bytes = std::move(bytes);
    }
    void AddFromDisk(const std::string& name, const std::string& path)
    {
        // A path that can't be opened still registers the name, with no bytes.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        Add(name, bytes.str());
    }
    // The pointer stays good while other files are added, since map nodes don't move, and ends
    // with Clear.
    const Entry* Find(const std::string& name) const
    {
        const auto found = m_files.find(name);
        return found == m_files.end() ? nullptr : &found->second;
    }
    // False for an unregistered name, true for a registered empty file.
    bool AllSeen(const std::string& name) const
    {
        const Entry* entry = Find(name);
        return entry && std::all_of(entry->seen.begin(), entry->seen.end(), [](bool seen) { return seen; });
    }
    // Counts repeats: the same 100 bytes read twice add 200 here but are marked once.
    uint64_t BytesRead() const { return m_bytesRead; }
    int OpenFiles() const { return m_openFiles; }
    void FailReads(bool fail) { m_failReads = fail; }

    static const platform::SoundFileCallbacks& Callbacks()
    {
        static const platform::SoundFileCallbacks callbacks{Open, Close, Read, Seek, Tell};
        return callbacks;
    }

private:
    // Each handle has its own position, while handles of one name share the entry and its marks.
    struct OpenFile {
        Entry* entry;
        int64_t position;
    };

    static void* Open(const char* name)
    {
        auto& files = Instance().m_files;
        const auto found = files.find(name);
        if (found == files.end())
            return nullptr;
        ++Instance().m_openFiles;
        return new OpenFile{&found->second, 0};
    }
    static void Close(void* handle)
    {
        --Instance().m_openFiles;
        delete static_cast<OpenFile*>(handle);
    }
    static int Read(void* buffer, int size, void* handle)
    {
        auto* file = static_cast<OpenFile*>(handle);
        // Tested before anything moves, so a failed read leaves position, marks and count as they
        // were.
        if (Instance().m_failReads)
            return -1;
        const int64_t length = static_cast<int64_t>(file->entry->bytes.size());
        // With 10 bytes, position 8 and size 4 this gives 2; at position 12, reachable by Seek,
        // the -2 left is clamped to 0, the end of the file.
        const int count = static_cast<int>(std::clamp<int64_t>(length - file->position, 0, size));
        if (count == 0)
            return 0;
        std::copy_n(file->entry->bytes.data() + file->position, count, static_cast<char*>(buffer));
        std::fill_n(file->entry->seen.begin() + file->position, count, true);
        file->position += count;
        Instance().m_bytesRead += count;
        return count;
    }
    static int Seek(void* handle, int position, signed char origin)
    {
        auto* file = static_cast<OpenFile*>(handle);
        // Origin 0 counts from the start, 1 from the current position, 2 from the end: -4 from the
        // end of 10 bytes lands on 6. A target before the start is refused and the position kept;
        // one past the end is accepted.
        const int64_t base = origin == 0 ? 0 : origin == 1 ? file->position : static_cast<int64_t>(file->entry->bytes.size());
        if (origin < 0 || origin > 2 || base + position < 0)
            return -1;
        file->position = base + position;
        return 0;
    }
    static int Tell(void* handle) { return static_cast<int>(static_cast<OpenFile*>(handle)->position); }

    std::map<std::string, Entry> m_files;
    uint64_t m_bytesRead = 0;
    int m_openFiles = 0;
    bool m_failReads = false;
};

}  // namespace test
