/*
 * Computes the tyre track's texels, encodes them as a TGA and stores the file. The colour is
 * constant, so the tread pattern lives in the alpha alone.
 */
#include "tools/texgen/TraceTextures.h"

#include "tools/texgen/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace texgen {

namespace {

// Must divide kProtectorSide, or the pattern breaks where the texture repeats: 64 holds four
// periods.
constexpr int kTreadPeriod = 16;
constexpr int kGroove = 4;
constexpr uint32_t kRubber = 0x383430;

uint32_t ProtectorPixel(int x, int y)
{
    const int half = kProtectorSide / 2;
    // Chevrons: the block rows step forward towards the middle of the track.
    const int offset = (y + std::abs(x - half) / 2) % kTreadPeriod;
    // Clear are 4 rows of every 16, slanted by the offset, and a channel along columns 31 to 33.
    const bool groove = offset < kGroove || std::abs(x - half) < 2;
    // Columns 0 and 63 are fully clear and full strength starts 8 columns in; a block at x = 4
    // gets 0.85 * 0.5, alpha 108.
    const float edge = std::clamp(float(std::min(x, kProtectorSide - 1 - x)) / 8.0f, 0.0f, 1.0f);
    const float alpha = (groove ? 0.15f : 0.85f) * edge;
    return (uint32_t(std::lround(alpha * 255.0f)) << 24) | kRubber;
}

}  // namespace

std::vector<uint8_t> MakeProtectorTga() { return MakeTga(kProtectorSide, kProtectorSide, ProtectorPixel); }

bool WriteTraceTextures(const std::string& dataFolder)
{
    const std::filesystem::path path = std::filesystem::path(dataFolder) / "fx" / "protector.tga";
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::vector<uint8_t> bytes = MakeProtectorTga();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace texgen
