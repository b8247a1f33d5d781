// Navigation maps for the tests, drawn as text: one string per row from z = 0, one character per
// cell from x = 0 ('.' 0, 'o' 40, 'x' 200, '#' 255). The map reads the grid's bytes from a file,
// as the level start reads the level's pass map.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Map.h"
#include "support/TempFolder.h"

#include "Core/math/CVector.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace navigationtest {

// A vector as a comparable triple.
inline std::tuple<float, float, float> Xyz(const CVector& v)
{
    return {v.x, v.y, v.z};
}

inline uint8_t DrawnValue(char c)
{
    switch (c) {
    case 'o':
        return 40;
    case 'x':
        return 200;
    case '#':
        return 255;
    default:
        return 0;
    }
}

inline std::vector<uint8_t> DrawnBytes(const std::vector<std::string>& rows)
{
    std::vector<uint8_t> bytes;
    for (const std::string& row : rows)
        for (char c : row)
            bytes.push_back(DrawnValue(c));
    return bytes;
}

class DrawnMap {
public:
    explicit DrawnMap(const std::vector<std::string>& rows, float cellSize = 1.0f)
    {
        const float width = float(rows.front().size()) * cellSize, height = float(rows.size()) * cellSize;
        map.Create(cellSize, cellSize, width, height);
        map.Load(CStr(folder.Write("grid.raw", DrawnBytes(rows)).c_str()));
    }

    test::TempFolder folder;
    ai::Map map;
};

}  // namespace navigationtest
