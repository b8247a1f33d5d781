// Small helpers of the game classes: the rounding rules of prices and counts and the
// durability ratio.
#pragma once

namespace ai {

// 1 below 1, else the nearest integer (ties to even).
int RoundToPositiveInt(float x);
// 0 below 0.0001, 1 below 1, else the nearest integer (ties to even).
int RoundNonNegative(float x);
// current / maximum; 0 when the maximum is below 0.001.
float GetDurabilityRatio(float current, float maximum);

}  // namespace ai
