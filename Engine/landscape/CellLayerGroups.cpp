/*
 * Walks the level 0 strip triangle by triangle and sorts the triangles into buckets keyed by their
 * corners' slots. SlotsOf builds the key, and an ordered map collects the buckets.
 * MakeCellLayerGroups then writes them out back to back, so each group is a contiguous run of the
 * caller's index array.
 */
#include "Engine/landscape/CellLayerGroups.h"

#include "Core/Assert.h"
#include "Engine/landscape/CellStrip.h"
#include "Engine/landscape/LandscapeVertex.h"

#include <algorithm>
#include <map>

namespace {

using Triangle = std::array<uint16_t, 3>;
using SlotSet = std::array<int, CellLayerGroup::kMaxSlots + 1>;

// The distinct slots of the corners, ascending, and their count last.
SlotSet SlotsOf(const LandscapeVertex* cell, const Triangle& triangle)
{
    // Corners with slots 5, none and 2 give {2, 5, 256, 2}: two slots, one filler, the count.
    SlotSet set{};
    int count = 0;
    for (const uint16_t corner : triangle) {
        const int slot = cell[corner].landTypeSlot < 0 ? -1 : int(uint8_t(cell[corner].landTypeSlot));
        if (slot >= 0 && std::find(set.begin(), set.begin() + count, slot) == set.begin() + count)
            set[size_t(count++)] = slot;
    }
    // Without the sort, corners 5, 2, 2 and 2, 5, 5 would make different keys and split one group.
    std::sort(set.begin(), set.begin() + count);
    // 256 lies above every uint8_t slot, so the filler cannot be taken for a slot, and the group
    // without slots sorts last.
    for (int i = count; i < CellLayerGroup::kMaxSlots; ++i)
        set[size_t(i)] = 256;
    set[CellLayerGroup::kMaxSlots] = count;
    return set;
}

}  // namespace

tkx::Vector<CellLayerGroup> MakeCellLayerGroups(const LandscapeVertex* cell, uint16_t* indices)
{
    // One strip serves every cell: the triangles are the same, only their corners' slots differ.
    static const std::vector<uint16_t> strip = MakeCellStrip(0);
    std::map<SlotSet, std::vector<Triangle>> groups;
    for (int i = 0; i < CellStripPrimitives(0); ++i) {
        const size_t at = size_t(i);
        const Triangle triangle = i % 2 == 0 ? Triangle{strip[at], strip[at + 1], strip[at + 2]}
                                             : Triangle{strip[at], strip[at + 2], strip[at + 1]};
        // Drops the triangles that join bands: 15 joins of 4 each, which takes 572 down to 512.
        if (triangle[0] == triangle[1] || triangle[1] == triangle[2] || triangle[0] == triangle[2])
            continue;
        groups[SlotsOf(cell, triangle)].push_back(triangle);
    }
    tkx::Vector<CellLayerGroup> result;
    int written = 0;
    for (const auto& [set, triangles] : groups) {
        CellLayerGroup group;
        group.slotCount = set[CellLayerGroup::kMaxSlots];
        for (int i = 0; i < group.slotCount; ++i)
            group.slots[size_t(i)] = uint8_t(set[size_t(i)]);
        group.firstIndex = written;
        group.triangles = int(triangles.size());
        for (const Triangle& triangle : triangles)
            for (const uint16_t corner : triangle)
                indices[written++] = corner;
        result.push_back(group);
    }
    tkx::Assert(written == kCellListIndices, "the strip holds 512 triangles");
    return result;
}
