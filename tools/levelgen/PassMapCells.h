// The player pass map as the generator builds it: S x S cells of two bits (0 free, 1 blocked,
// 2 next to a blocked cell), cell (x, y) at k = x * S + y in bits 2 (k mod 4) of byte k / 4.
#pragma once
#include <cstdint>
#include <vector>

namespace levelgen {

class PassMapCells {
public:
    explicit PassMapCells(uint32_t side);

    uint32_t GetSide() const { return m_side; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    // Coordinates outside the map read 0 and write nothing.
    uint32_t Get(uint32_t x, uint32_t y) const;
    void Set(uint32_t x, uint32_t y, uint32_t value);
    // Every cell that is not blocked becomes 2 when a blocked cell lies in its 3 x 3 block
    // (clipped to the map), else 0.
    void UpdateAllBorders();

private:
    uint32_t m_side;
    std::vector<uint8_t> m_bytes;
};

}  // namespace levelgen
