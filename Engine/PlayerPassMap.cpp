/*
 * Keeps a square grid of two-bit cells packed four to a byte and moves it to and from a chunk
 * file. Public access checks coordinates first and then goes through ReadCell and WriteCell, which
 * hold the packing rule and check nothing themselves. Load validates the whole file through
 * ValidCells before it gives up the present cells, so a rejected file costs nothing. The border
 * updates derive the values 0 and 2 from the blocked cells around a cell, and must be called again
 * after blocked cells change.
 */
#include "Engine/PlayerPassMap.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/file/ChunkFile.h"
#include "Core/stringtkx.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kFileType[] = "PLAYERPASSMAP";
constexpr uint32_t kBitFieldVersion = 2;
constexpr uint32_t kSideBytes = 4;

// Four cells share a byte, rounded up: side 3 has 9 cells, (9 - 1) >> 2 is 2, and 1 more gives 3
// bytes. Side 0 would wrap below zero, so callers rule it out first.
uint32_t PackedBytes(uint32_t side)
{
    return ((side * side - 1) >> 2) + 1;
}

// Eight cells share a byte, rounded up: side 3 gives (9 + 7) / 8 = 2 bytes. Even at kMaxSideSize
// the sum stays within 32 bits.
uint32_t BitFieldBytes(uint32_t side)
{
    return (side * side + 7) / 8;
}

// The chunk's side, checked against the bytes the version needs; null with a log line when the
// chunk cannot be read as a map.
const uint8_t* ValidCells(const tkx::ChunkFile& file, uint32_t version, const char* path, uint32_t& side)
{
    // The size test also keeps the later subtraction of kSideBytes from wrapping below zero.
    tkx::ChunkFile::ChunkInfo chunk {};
    if (file.GetChunkInfo(PlayerPassMap::kDataChunk, chunk) != tkx::ChunkFile::RESULT_OK || chunk.size < kSideBytes) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Player passmap file %s holds no cell data", path);
        return nullptr;
    }
    std::memcpy(&side, chunk.body, kSideBytes);
    // The range is tested before the byte count is computed, because side * side is only
    // meaningful in 32 bits up to kMaxSideSize.
    if (side == 0 || side > PlayerPassMap::kMaxSideSize) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Bad player passmap side %u in file %s", side, path);
        return nullptr;
    }
    const uint32_t needed = version == kBitFieldVersion ? BitFieldBytes(side) : PackedBytes(side);
    if (chunk.size - kSideBytes < needed) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Player passmap file %s holds %u bytes of cells, %u needed", path,
                  chunk.size - kSideBytes, needed);
        return nullptr;
    }
    // The result points into the chunk's body, so the caller has to copy the cells while the file
    // object still exists.
    return chunk.body + kSideBytes;
}

}  // namespace

void PlayerPassMap::Create(uint32_t side)
{
    if (!tkx::Assert(side > 0 && IsEmpty(), "sideLength > 0 && IsEmpty()") || !TKX_ASSERT(side <= kMaxSideSize))
        return;
    m_cells.assign(PackedBytes(side), 0);
    m_sideSize = side;
}

void PlayerPassMap::Clear()
{
    m_sideSize = 0;
    // Swapping with an empty temporary releases the storage, which a plain clear() of the vector
    // would keep.
    tkx::Vector<uint8_t>().swap(m_cells);
}

uint32_t PlayerPassMap::GetCell(uint32_t x, uint32_t y) const
{
    if (IsEmpty())
        return 0;
    if (!TKX_ASSERT(x < m_sideSize && y < m_sideSize))
        return 0;
    return ReadCell(x, y);
}

void PlayerPassMap::SetCell(uint32_t x, uint32_t y, uint32_t value)
{
    if (!TKX_ASSERT(x < m_sideSize && y < m_sideSize) || !tkx::Assert(value <= 3, "( uint )value <= 3"))
        return;
    WriteCell(x, y, value);
}

uint32_t PlayerPassMap::ReadCell(uint32_t x, uint32_t y) const
{
    // With side 10, cell (2, 3) has k = 23: byte 5, shifted right by 6.
    const uint32_t k = x * m_sideSize + y;
    return (m_cells[k / 4] >> (2 * (k % 4))) & 3u;
}

// The value must be 0 to 3: a larger one would spill into the neighbouring cells of the byte. The
// old two bits are masked out first, so the other three cells keep theirs.
void PlayerPassMap::WriteCell(uint32_t x, uint32_t y, uint32_t value)
{
    const uint32_t k = x * m_sideSize + y, shift = 2 * (k % 4);
    m_cells[k / 4] = uint8_t((m_cells[k / 4] & ~(3u << shift)) | (value << shift));
}

void PlayerPassMap::UpdateBorderCell(uint32_t x, uint32_t y)
{
    // Blocked cells stay as they are. A stored 3 is not kept: it becomes 0 or 2 like the rest.
    if (!IsInside(x, y) || ReadCell(x, y) == 1)
        return;
    bool nearBlocked = false;
    // The lower bound avoids wrapping below 0 at the edge and the upper one stops at the last
    // cell. The block includes the cell itself, which is harmless because it is known not to be 1
    // here.
    for (uint32_t i = x ? x - 1 : 0; i < std::min(x + 2, m_sideSize) && !nearBlocked; ++i)
        for (uint32_t j = y ? y - 1 : 0; j < std::min(y + 2, m_sideSize) && !nearBlocked; ++j)
            nearBlocked = ReadCell(i, j) == 1;
    WriteCell(x, y, nearBlocked ? 2 : 0);
}

// The visiting order does not matter: an update reads only whether cells are 1, and it neither
// creates nor removes a 1.
void PlayerPassMap::UpdateAllBorders()
{
    for (uint32_t x = 0; x < m_sideSize; ++x)
        for (uint32_t y = 0; y < m_sideSize; ++y)
            UpdateBorderCell(x, y);
}

void PlayerPassMap::UpdateBordersAround(uint32_t x, uint32_t y)
{
    for (uint32_t i = x ? x - 1 : 0; i < std::min(x + 2, m_sideSize); ++i)
        for (uint32_t j = y ? y - 1 : 0; j < std::min(y + 2, m_sideSize); ++j)
            UpdateBorderCell(i, j);
}

bool PlayerPassMap::Save(const CStr& path) const
{
    if (IsEmpty())
        return false;
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK) {
        tkx::LogF(tkx::LOG_ERROR, "Couldn't create player pass map file %s", path.c_str());
        return false;
    }
    // The chain stops at the first step that fails. The side goes in ahead of the cells, since
    // ValidCells reads it from the first four bytes.
    const bool filled = file.SetType(kFileType) == tkx::ChunkFile::RESULT_OK &&
                        file.SetVersion(kWrittenVersion) == tkx::ChunkFile::RESULT_OK &&
                        file.AddChunk(kDataChunk) == tkx::ChunkFile::RESULT_OK &&
                        file.Write(kDataChunk, kSideBytes, &m_sideSize) == tkx::ChunkFile::RESULT_OK &&
                        file.Write(kDataChunk, uint32_t(m_cells.size()), m_cells.data()) == tkx::ChunkFile::RESULT_OK;
    // Close stands first in the condition so that it runs even when filling the file failed.
    if (file.Close() != tkx::ChunkFile::RESULT_OK || !filled) {
        tkx::LogF(tkx::LOG_ERROR, "Couldn't create player pass map file %s", path.c_str());
        return false;
    }
    return true;
}

bool PlayerPassMap::Load(const CStr& path)
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_READ_2) != tkx::ChunkFile::RESULT_OK) {
        tkx::LogF(tkx::LOG_ERROR, "Couldn't load player pass map from file %s", path.c_str());
        return false;
    }
    const char* type = "";
    file.GetType(type);
    // The compared length includes the terminating zero, so a longer title that merely begins with
    // the expected one is refused.
    if (std::strncmp(type, kFileType, sizeof kFileType) != 0) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Bad player passmap format title: '%s'", type);
        return false;
    }
    uint32_t version = 0;
    file.GetVersion(version);
    if (version == 1) {
        TKX_ASSERT(!"Format not supportted");
        return true;
    }
    if (version != kBitFieldVersion && version != kWrittenVersion) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Wrong player passmap format version: %u", version);
        return false;
    }
    uint32_t side = 0;
    const uint8_t* cells = ValidCells(file, version, path.c_str(), side);
    if (!cells)
        return false;
    // Create insists on an empty map, hence the Clear. The side has already passed the same limits
    // in ValidCells.
    Clear();
    Create(side);
    if (version == kWrittenVersion) {
        std::memcpy(m_cells.data(), cells, m_cells.size());
        return true;
    }
    // Expands one bit per cell to two and turns the meaning round: a set bit becomes 0, a clear
    // one 1. With side 10, cell (2, 3) is bit 7 of byte 2. Border cells are not derived here, so
    // the map holds only 0 and 1 until a border update runs.
    for (uint32_t x = 0; x < side; ++x) {
        for (uint32_t y = 0; y < side; ++y) {
            const uint32_t k = x * side + y;
            const bool free = (cells[k / 8] >> (k % 8)) & 1u;
            WriteCell(x, y, free ? 0 : 1);
        }
    }
    return true;
}
