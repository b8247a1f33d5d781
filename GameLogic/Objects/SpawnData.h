// What a location carries for the managers that place objects around it (the spawn manager, the
// teleport manager, the network game): the prototypes to spawn and their timeouts, written in
// the level as lists split at the standard separators "(), ;\t", and read back by the managers
// as text.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

// The ids of the prototypes the list names, in the order written. A name of no prototype is
// left out: it is logged at information level with the critical assertion.
void ParseSpawnPrototypes(const char* text, tkx::Vector<int32_t>& ids);
// The numbers of the list, in the order written. A token that is no finite number is left out
// with an error line.
void ParseSpawnTimeouts(const char* text, tkx::Vector<float>& timeouts);
// The prototypes' names with one blank between them.
CStr SpawnPrototypesToStr(const tkx::Vector<int32_t>& ids);
// The timeouts as "%.3f" with one blank between them.
CStr SpawnTimeoutsToStr(const tkx::Vector<float>& timeouts);

}  // namespace ai
