/*
 * Computes the size of the cell strip at a level and builds its indices band by band; the count
 * formula and the loops of MakeCellStrip must change together.
 */
#include "Engine/landscape/CellStrip.h"

#include "Engine/landscape/LandscapeVertex.h"

namespace {

constexpr int kCellSteps = LandscapeVertex::kSide - 1;

}  // namespace

int CellStripIndexCount(int level)
{
    const int step = 1 << level;
    // There are 16 / step bands, each with 16 / step + 1 vertex pairs and 2 join indices.
    return ((kCellSteps / step + 2) * 32) / step;
}

int CellStripPrimitives(int level)
{
    // n indices make n - 2 triangles, and the two trailing join indices take away two more.
    return CellStripIndexCount(level) - 4;
}

std::vector<uint16_t> MakeCellStrip(int level)
{
    const int step = 1 << level, side = LandscapeVertex::kSide;
    std::vector<uint16_t> indices;
    indices.reserve(size_t(CellStripIndexCount(level)));
    for (int band = 0; band < kCellSteps; band += step) {
        for (int dz = 0; dz <= kCellSteps; dz += step) {
            indices.push_back(uint16_t((band + step) * side + dz));
            indices.push_back(uint16_t(band * side + dz));
        }
        // Repeats the band's last vertex, then names the next band's first one; the even count
        // keeps the winding of the next band.
        indices.push_back(uint16_t(band * side + kCellSteps));
        indices.push_back(uint16_t((band + 2 * step) * side));
    }
    return indices;
}
