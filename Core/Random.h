// The game's one random generator. Every formula of the game was written for a rand() with the
// 15-bit range 0..32767 (n * rand() / 32768 and the like), so every random draw of the engine
// and the game comes from here, never from the C library. It is seedable and deterministic:
// after SRand(seed) the same sequence follows on every machine.
#pragma once

namespace tkx {

constexpr int kRandMax = 32767;

// The next value in 0..32767.
int Rand();
// Restarts the sequence; the sequence before the first SRand is that of seed 1.
void SRand(unsigned seed);
// A value in [0, n) for n >= 1: n * Rand() shifted right by 15 bits.
int RandomBelow(int n);
// min + Rand() / 32767 x (max - min): both ends can occur, and rounding never leaves the interval.
float RandomInRange(float min, float max);
// a + Rand() % (b - a + 1), an integer in [a, b]; bounds given in the wrong order are swapped.
int RandomInt(int a, int b);

}  // namespace tkx
