// Object ids. Every reference from one game object to another is an ObjId resolved through the
// object container at each use. The low 14 bits name one of 16384 slots, the bits above the
// slot's generation, which grows whenever the slot is released: a released id never resolves
// again. Every negative value means no object.
#pragma once
#include <cstdint>

namespace ai {

using ObjId = int32_t;

constexpr ObjId INVALID_ID = -1;
constexpr int BITS_IN_MAX_OBJECTS = 14;
constexpr int MAX_OBJECTS = 1 << BITS_IN_MAX_OBJECTS;
constexpr int32_t OBJ_SLOT_MASK = MAX_OBJECTS - 1;
// A slot released under this generation is retired.
constexpr int32_t MAX_OBJ_GENERATION = 0x1FFFF;

constexpr int32_t ObjIdSlot(ObjId id) { return id & OBJ_SLOT_MASK; }
constexpr int32_t ObjIdGeneration(ObjId id) { return id >> BITS_IN_MAX_OBJECTS; }
constexpr ObjId MakeObjId(int32_t slot, int32_t generation) { return slot + (generation << BITS_IN_MAX_OBJECTS); }

}  // namespace ai
