// Small helpers of the game classes: the rounding rules of prices and counts, the durability
// ratio, the rotation of three axis rows and whole numbers read from data files.
#pragma once

class CVector;
class Quaternion;

namespace ai {

// 1 below 1, else the nearest integer (ties to even).
int RoundToPositiveInt(float x);
// 0 below 0.0001, 1 below 1, else the nearest integer (ties to even).
int RoundNonNegative(float x);
// Away from zero to a multiple of 5 (1 -> 5, -6 -> -10), saturating at the int range.
int RoundUpTo5(int a);
// current / maximum; 0 when the maximum is below 0.001.
float GetDurabilityRatio(float current, float maximum);
// The rotation whose matrix has these rows: it turns local x, y and z onto them.
Quaternion QuaternionFromRows(const CVector& x, const CVector& y, const CVector& z);
// A decimal number of a data file read as atoi reads it (blanks, a sign, the leading digits; a
// text without digits or a null one gives 0), saturating at the int range.
int ParseDecimalInt(const char* text);

}  // namespace ai
