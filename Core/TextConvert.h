// Texts to values and back: data files, console variables, script arguments and XML attributes
// carry numbers, flags, colours, vectors and lists as text. Every conversion is total: a
// malformed number reads as 0 (or keeps a stated default) and nothing is reported. Numbers are
// read the way scanf reads them, so "12abc" is 12 and leading blanks are skipped; words compare
// without regard to ASCII case.
//
// Lists are split at the standard separators "(), ;\t", so "(1, 2, 3)", "1 2 3" and "1;2;3" are
// the same list; runs of separators make no empty items.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

inline constexpr const char* kListSeparators = "(), ;\t";

// The words of a console variable of bool type: "yes", "yeah", "yep", "true" and "no", "nope",
// "none", "false" (numbers are read before the words).
bool IsTrueWord(const char* text);
bool IsFalseWord(const char* text);
// An XML attribute's flag: "true", "1", "yes", "yeah", "yep" or "false", "0", "no", "nope",
// "none". Any other text converts to nothing: false, and the value is left as it was.
bool ReadBoolWord(const char* text, bool& value);

// A packed colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Reads "red green blue alpha" (0..255 each, clamped); components the text lacks keep the
// default colour's.
uint32_t ParseColor(const char* text, uint32_t defaultColor);
// "red green blue alpha" in decimal.
CStr ColorToStr(uint32_t color);

// "x y z"; missing components are 0.
CVector StrToVector(const char* text);
// "x y z w"; an empty text is the identity, otherwise missing components are 0.
Quaternion StrToQuaternion(const char* text);
// "x y"; missing components are 0.
CVector2 StrToVector2(const char* text);

// For a non-empty text: empties the list and appends every run of characters without a
// separator. A null or empty text leaves the list as it was.
void SplitString(const char* text, Vector<CStr>& list, const char* separators);
// Empties the list, then splits at the standard separators.
void SplitParamList(const char* text, Vector<CStr>& list);
// The items with one blank between them.
CStr JoinStrings(const Vector<CStr>& list);
// The integers in decimal with one blank between them; an empty list gives the empty text.
CStr IntListToStr(const Vector<int>& list);

// Each list empties the target and reads every item of the standard split; an item that does
// not read gives 0.
void ParseIntList(const char* text, Vector<int>& list);
// Hexadecimal items without a prefix.
void ParseHexList(const char* text, Vector<uint32_t>& list);
// The first three hexadecimal items; the target is left as it was when there are fewer.
void ParseHexTriple(const char* text, uint32_t (&words)[3]);
void ParseFloatList(const char* text, Vector<float>& list);

}  // namespace tkx
