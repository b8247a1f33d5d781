/*
 * Draws a rimmed triangle and writes it twice, upright and flipped. InUpArrow alone defines the
 * shape; ArrowTexel mirrors it and picks the colour, and WriteArrow encodes and stores the result.
 */
#include "tools/texgen/SortArrowIcons.h"

#include "tools/texgen/UiTextures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace texgen {

namespace {

constexpr int kArrowSide = 16;
constexpr uint32_t kArrowClear = 0x00000000u, kArrowFill = 0xFFF0E6C8u, kArrowRim = 0xFF202428u;

// Inside the triangle pointing up (its tip at the top) on rows 3 to 12.
bool InUpArrow(int x, int y)
{
    if (y < 3 || y > 12)
        return false;
    // Grows from 0 on row 3 to 7 on row 12. The axis lies between columns 7 and 8, so the test
    // below works in doubled coordinates: the tip covers columns 7 and 8, the base 0 to 15.
    const int halfWidth = (y - 3) * 7 / 9;
    return std::abs(2 * x + 1 - kArrowSide) <= 2 * halfWidth + 1;
}

uint32_t ArrowTexel(int x, int y, bool up)
{
    const auto inside = [up](int px, int py) { return InUpArrow(px, up ? py : kArrowSide - 1 - py); };
    if (!inside(x, y))
        return kArrowClear;
    // Neighbours may lie off the image; InUpArrow answers false there, so the base's end texels
    // count as rim.
    const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    return rim ? kArrowRim : kArrowFill;
}

bool WriteArrow(const std::filesystem::path& path, bool up)
{
    const std::vector<uint8_t> bytes = MakeArgbDds(kArrowSide, kArrowSide, [up](int x, int y) { return ArrowTexel(x, y, up); });
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and its result
    // covers data still buffered.
    return std::fclose(file) == 0 && complete;
}

}  // namespace

bool WriteSortArrowIcons(const std::string& dataFolder)
{
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / "if" / "art";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool up = WriteArrow(folder / "sort_arrow_up.dds", true);
    return WriteArrow(folder / "sort_arrow_down.dds", false) && up;
}

}  // namespace texgen
