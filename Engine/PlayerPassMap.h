// The player pass map says where the player may drive: a square grid of S x S small cells, each
// holding two bits: 0 free, 1 blocked, 2 border (next to a blocked cell, set by the border
// updates), 3 stored as given. A level names its file under the key "PLAYERPASSMAP"; the world
// load turns every non-zero cell into a pass-cell box of the landscape, and the game logic keeps
// its own copy for its debug view.
//
// Cell (x, y) has the index k = x * S + y and lives in bits 2 (k mod 4) and 2 (k mod 4) + 1 of
// byte k / 4, lowest bits first; a map of side S holds ((S * S - 1) >> 2) + 1 bytes.
//
// The file is a chunk container (Core/file/ChunkFile.h) of type "PLAYERPASSMAP" with one chunk
// 0x0BADF00D: uint32 S, then the cells. Version 3 (written) stores the packed cells as they
// are; version 2 (read only) stores one bit per cell in the same order, 1 free and 0 blocked.
// Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/world/WorldServices.h"

#include <cstdint>

class CStr;

class PlayerPassMap final : public IPlayerPassMap {
public:
    static constexpr uint32_t kDataChunk = 0x0BADF00D;
    static constexpr uint32_t kWrittenVersion = 3;
    // The largest side whose S x S cells fit 32 bits.
    static constexpr uint32_t kMaxSideSize = 65535;

    // Asserts a side in 1..kMaxSideSize and an empty map; otherwise nothing changes. The cells
    // start free.
    void Create(uint32_t side);
    void Clear();
    bool IsEmpty() const { return m_sideSize == 0; }
    uint32_t GetSideSize() const override { return m_sideSize; }
    // 0 on an empty map; cells outside the map assert and read 0.
    uint32_t GetCell(uint32_t x, uint32_t y) const override;
    // Cells outside the map and values above 3 assert and write nothing.
    void SetCell(uint32_t x, uint32_t y, uint32_t value);
    // A cell that is not blocked becomes 2 when its 3 x 3 block (clipped to the map) holds a
    // blocked cell, else 0.
    void UpdateBorderCell(uint32_t x, uint32_t y);
    void UpdateAllBorders();
    // The border update of the 3 x 3 block centred on (x, y), clipped to the map.
    void UpdateBordersAround(uint32_t x, uint32_t y);
    const tkx::Vector<uint8_t>& GetCellBytes() const { return m_cells; }

    // Writes version 3; false, without touching the file, for an empty map, and false with a
    // log line when the file cannot be written.
    bool Save(const CStr& path) const;
    // Reads version 2 or 3 in place of the map. A file that cannot be opened, has another type
    // or version, or whose side or cell data is unusable logs one line, returns false and
    // leaves the map as it was. Version 1 asserts and returns true with the map unchanged.
    bool Load(const CStr& path);

private:
    bool IsInside(uint32_t x, uint32_t y) const { return x < m_sideSize && y < m_sideSize; }
    uint32_t ReadCell(uint32_t x, uint32_t y) const;
    void WriteCell(uint32_t x, uint32_t y, uint32_t value);

    tkx::Vector<uint8_t> m_cells;
    uint32_t m_sideSize = 0;
};
