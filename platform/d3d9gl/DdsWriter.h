// The DDS form the layer writes: uncompressed A8R8G8B8 with its mip levels, the layout the
// DDS reader (DdsReader.h) and the usual tools read. Level 0 first, each level a row-0-top
// image of ARGB words, each half the size of the one before (at least 1).
#pragma once
#include <cstdint>
#include <vector>

namespace d3d9gl {

// The file's bytes; empty when a level's size does not follow the chain.
std::vector<uint8_t> EncodeArgbDds(uint32_t width, uint32_t height, const std::vector<std::vector<uint32_t>>& levels);

}  // namespace d3d9gl
