// Small comparisons and colour parts the settings windows share: whether two values differ,
// whether two triples of ints match, and the alpha byte of an ARGB colour.
#pragma once
#include <cstdint>

inline bool IntNotEqual(int32_t a, int32_t b) { return a != b; }

inline bool Int3Equal(const int32_t (&a)[3], const int32_t (&b)[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The top 8 bits.
inline uint32_t ColorAlpha(uint32_t argb) { return argb >> 24; }
