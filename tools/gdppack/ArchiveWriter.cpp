/*
 * Builds an archive in memory as one byte vector. A first pass over the entries sizes the
 * directory, which fixes where the data begins; a second pass packs each entry, fills in its
 * directory record and appends its bytes at the end. Header and record numbers are scrambled
 * before they are stored.
 */
#include "tools/gdppack/ArchiveWriter.h"

#include "Core/file/ArchiveFormat.h"
#include "Core/stringtkx.h"

#include <zlib.h>

namespace gdppack {

using namespace tkx::archive;

namespace {
struct PackedData {
    std::vector<uint8_t> bytes;
    bool compressed;
};

PackedData Pack(const ArchiveEntry& entry)
{
    if (entry.compress && !entry.data.empty()) {
        // compressBound gives the worst-case size; compress2 takes it as the capacity and replaces
        // it with the length written.
        uLongf size = compressBound(entry.data.size());
        std::vector<uint8_t> packed(size);
        // A stream of equal length does not count as smaller: 100 bytes that pack to 100 are
        // stored raw.
        if (compress2(packed.data(), &size, entry.data.data(), entry.data.size(), Z_BEST_COMPRESSION) == Z_OK
            && size < entry.data.size()) {
            packed.resize(size);
            return {packed, true};
        }
    }
    return {entry.data, false};
}

// The extra byte is the name's terminating zero.
size_t RecordLength(const ArchiveEntry& entry)
{
    return kEntrySize + entry.name.size() + 1;
}
}  // namespace

std::string ArchiveName(const std::string& path)
{
    CStr name(path.c_str());
    name.NormalizePathSlashes();
    return name.c_str();
}

std::vector<uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries)
{
    size_t directorySize = 0;
    for (const ArchiveEntry& entry : entries)
        directorySize += RecordLength(entry);

    // The zero fill also supplies the terminator after each name, which the copy below does not
    // write.
    std::vector<uint8_t> archive(kHeaderSize + directorySize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), archive.begin());
    archive[kHeaderDirectoryFlag] = 1;
    StoreWord(archive.data(), kHeaderEntryCount, ScrambleH(static_cast<uint32_t>(entries.size())));
    StoreWord(archive.data(), kHeaderDirectorySize, ScrambleH(static_cast<uint32_t>(directorySize)));

    size_t record = kHeaderSize;
    for (const ArchiveEntry& entry : entries) {
        const PackedData packed = Pack(entry);
        // Recomputed for each entry from an offset, because the insert at the end of the loop may
        // reallocate the vector and invalidate the pointer.
        uint8_t* fixed = archive.data() + record;
        StoreWord(fixed, kEntryRecordLength, ScrambleLength(static_cast<uint32_t>(RecordLength(entry))));
        fixed[kEntryCompressed] = packed.compressed ? 1 : 0;
        // The current size is where this entry's bytes will land, so the offset has to be taken
        // before the insert. If the first entry stores 10 bytes, the second one's offset is 10
        // higher.
        StoreWord(fixed, kEntryDataOffset, ScrambleO(static_cast<uint32_t>(archive.size())));
        StoreWord(fixed, kEntryStoredSize, ScrambleS(static_cast<uint32_t>(packed.bytes.size())));
        StoreWord(fixed, kEntryUnpackedSize, ScrambleU(static_cast<uint32_t>(entry.data.size())));
        std::copy(entry.name.begin(), entry.name.end(), fixed + kEntrySize);
        record += RecordLength(entry);
        archive.insert(archive.end(), packed.bytes.begin(), packed.bytes.end());
    }
    return archive;
}

}  // namespace gdppack
