/*
 * Packs the map's two-bit cells four to a byte and derives the border cells from the blocked ones
 * in one pass over the map.
 */
#include "tools/levelgen/PassMapCells.h"

#include <algorithm>

namespace levelgen {

// Rounds up to whole bytes: side 3 has 9 cells and gets (8 >> 2) + 1 = 3.
PassMapCells::PassMapCells(uint32_t side) : m_side(side), m_bytes(side ? ((side * side - 1) >> 2) + 1 : 0, 0) {}

uint32_t PassMapCells::Get(uint32_t x, uint32_t y) const
{
    if (x >= m_side || y >= m_side)
        return 0;
    const uint32_t k = x * m_side + y;
    return (m_bytes[k / 4] >> (2 * (k % 4))) & 3u;
}

void PassMapCells::Set(uint32_t x, uint32_t y, uint32_t value)
{
    if (x >= m_side || y >= m_side)
        return;
    const uint32_t k = x * m_side + y, shift = 2 * (k % 4);
    m_bytes[k / 4] = uint8_t((m_bytes[k / 4] & ~(3u << shift)) | ((value & 3u) << shift));
}

void PassMapCells::UpdateAllBorders()
{
    for (uint32_t x = 0; x < m_side; ++x) {
        for (uint32_t y = 0; y < m_side; ++y) {
            if (Get(x, y) == 1)
                continue;
            bool nearBlocked = false;
            for (uint32_t i = x ? x - 1 : 0; i < std::min(x + 2, m_side); ++i)
                for (uint32_t j = y ? y - 1 : 0; j < std::min(y + 2, m_side); ++j)
                    nearBlocked = nearBlocked || Get(i, j) == 1;
            // Updating in place works because only 0 and 2 are written, so later cells still see
            // their blocked neighbours.
            Set(x, y, nearBlocked ? 2 : 0);
        }
    }
}

}  // namespace levelgen
