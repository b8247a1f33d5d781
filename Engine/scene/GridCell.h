// The records of the scene graph's visibility grid. The level's ground is cut into cells of 128
// world units; each top-level node is listed in the cells its bounding sphere covers, under its
// node class (GridCell), and holds a GridLink with that cell rectangle and the wider cells where
// it casts shadows.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"

#include <cstdint>

class SgNode;

namespace scenegrid {

// Cells are 128 units; node cells exist for levels of up to 64 x 64 cells, and node classes
// with ids below 64 are listed.
inline constexpr float kCellSize = 128.0f;
inline constexpr int kMaxLevelCells = 64;
inline constexpr int kNodeClassSlots = 64;

}  // namespace scenegrid

struct GridCell {
    using NodeList = tkx::Vector<SgNode*>;

    NodeList classNodes[scenegrid::kNodeClassSlots];
    tkx::Set<SgNode*> shadowCasters;
    bool visited = false;
};

// Inclusive cell rectangle; a shadow cell is x | z << 16. The class slot is the one the node
// was listed under (its class id when it was linked).
struct GridLink : tkx::KernelHeap {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    int classSlot = -1;
    tkx::Vector<int32_t> shadowCells;

    bool IsEmpty() const { return x0 > x1 || z0 > z1; }
};
