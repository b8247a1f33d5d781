// Belongs on the wire: one byte, the distance from the relationship table's lowest player belong.
#pragma once
#include <cstdint>

namespace ai {

uint8_t ToNetBelong(int belong);
int FromNetBelong(uint8_t netBelong);

}  // namespace ai
