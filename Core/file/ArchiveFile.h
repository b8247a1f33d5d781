// A .GDP archive (layout in Core/file/ArchiveFormat.h): one read-only file holding many data
// files under the names by which the engine opens them, each stored as it is or compressed
// with zlib. The file server opens the archives of its data-sources list, asks them whether
// they hold a name and opens entries as MemoryFile objects. Bytes are handed out under read
// handles (positive numbers; 0 means nothing was read) that the reader gives back with Release.
// With the map flag the archive is mapped whole and stored entries are served in place. An
// archive cut short or damaged opens with what it holds, and an error line says what is wrong.
//
// An archive is reference counted: the file server's list and every open entry hold a count,
// and the last Release of a count deletes the archive.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/file/ArchiveFormat.h"
#include "Core/stringtkx.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace tkx {

class ArchiveFile : public KernelHeap {
public:
    explicit ArchiveFile(bool mapWhole);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    enum OpenResult : int { OPEN_OK = 0, OPEN_MISSING = 2, OPEN_NOT_ARCHIVE = 13 };
    // 0, 2 when the file cannot be opened, 13 when it is not an archive.
    int Open(const char* path);
    void Close();

    // True when the name (normalised to '/' and lower case) is an entry.
    bool Contains(const char* name) const;
    // The read handle of the entry's bytes; 0 with a null address when the name is missing or
    // its data cannot be read whole.
    int32_t ReadEntry(const char* name, const uint8_t*& address, uint32_t& size);
    // The read handle of a byte range of the archive file, cut at its end; 0 with a null
    // address when the offset is at or past the end.
    int32_t ReadRange(uint32_t offset, uint32_t length, uint32_t& size, const uint8_t*& address);
    // Frees the buffer of a read handle; handles without one are ignored.
    void Release(int32_t handle);
    // Empties the list: the reader keeps no names for its read handles.
    void ListOpenEntries(Vector<CStr>& names) const;

    int AddRef();
    // Drops one count; deletes the archive at 0. Returns the new count.
    int Release();

    bool IsMapped() const { return m_view != nullptr; }
    // Read handles that own a buffer.
    size_t GetBufferCount() const { return m_buffers.size(); }

private:
    using Entry = std::array<uint8_t, archive::kEntrySize>;
    struct Buffer {
        uint8_t* address;
        uint32_t size;
    };

    // The number of records read, up to count.
    uint32_t ReadDirectory(const uint8_t* directory, uint32_t size, uint32_t count);
    // Logs what of a cut or damaged archive it found: fewer records than announced, entries whose
    // data lies past the end of the file.
    void ReportDamage(const char* path, uint32_t records, uint32_t count) const;
    int32_t Inflate(const Entry& entry, const uint8_t*& address, uint32_t& size);
    int32_t Record(uint8_t* address, uint32_t size);

    int m_file = -1;
    bool m_mapWhole;
    int32_t m_lastHandle = 0;
    const uint8_t* m_view = nullptr;
    uint32_t m_fileSize = 0;
    Map<CStr, Entry> m_directory;
    Map<int32_t, Buffer> m_buffers;
    std::atomic<int32_t> m_refCount {0};
};

}  // namespace tkx
