// Writes .GDP archives (layout in Core/file/ArchiveFormat.h) for the packing tool and for the
// tests that need archives. The output depends only on the entries: the same input gives the
// same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gdppack {

struct ArchiveEntry {
    std::string name;           // stored as given: callers pass the lookup form (ArchiveName)
    std::vector<uint8_t> data;
    bool compress = true;       // a zlib stream; stored as it is when that would not be smaller
};

// The lookup form of a path: '/' separators, lower case.
std::string ArchiveName(const std::string& path);

// The whole archive: header, directory in entry order, then the entry data.
std::vector<uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries);

}  // namespace gdppack
