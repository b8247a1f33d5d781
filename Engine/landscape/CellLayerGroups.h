// The full-detail triangle list of one landscape cell: the 512 triangles of the cell's strip at
// level 0 (CellStrip.h), grouped by the land-type slots their three corners carry, so that each
// group is drawn in one pass that samples only the one to three land types its triangles show.
// A triangle keeps the corner order in which the strip's decomposition draws it (first vertex
// first, odd triangles with their last two corners swapped), so it is rasterised and shaded as
// the strip draws it.
#pragma once
#include "Core/KernelAllocator.h"

#include <array>
#include <cstdint>

struct LandscapeVertex;

struct CellLayerGroup {
    static constexpr int kMaxSlots = 3;
    // The distinct land-type slots of the group's corners, ascending; a corner without a slot
    // adds none, so a group may have 0.
    std::array<uint8_t, kMaxSlots> slots{};
    int slotCount = 0;
    // Within the cell's list.
    int firstIndex = 0;
    int triangles = 0;
};

// 16 x 16 quads of two triangles.
inline constexpr int kCellListTriangles = 512;
inline constexpr int kCellListIndices = 3 * kCellListTriangles;

// Writes kCellListIndices indices, relative to the cell's first vertex, group after group, and
// returns the groups in ascending order of their slots.
tkx::Vector<CellLayerGroup> MakeCellLayerGroups(const LandscapeVertex* cell, uint16_t* indices);
