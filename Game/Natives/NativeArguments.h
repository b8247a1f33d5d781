// The one way a global script native reads its arguments: the count of input slots is checked
// first (an exact count or a range), then each slot is taken in order and its kind compared. The
// first failed check makes the native refuse: it returns kNativeRefused and has changed nothing,
// and the script receives no result. A native that ran returns kNativeRan (its output slots go
// back to the script), one that ran but has nothing to give back kNativeNoResult.
//
// Kinds as scripts pass them: every script number arrives as a float, a boolean (nil as false)
// as a bool, and strings, vectors, quaternions and objects as their own kinds. A number is an int
// or a float slot; an integer is a number truncated toward zero; a flag is a boolean or a number
// (a float counts as true above 0.00001 in magnitude).
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <cstdint>

class Object;
struct sArgStack;
struct sFuncArg;

constexpr int kNativeRan = 1;
constexpr int kNativeNoResult = 0;
constexpr int kNativeRefused = -1;

class NativeArguments {
public:
    explicit NativeArguments(sArgStack& stack) : m_stack(stack) {}

    uint32_t Count() const;
    bool CountIs(uint32_t count) const { return Count() == count; }
    bool CountIn(uint32_t least, uint32_t most) const { return Count() >= least && Count() <= most; }
    bool CountAtLeast(uint32_t least) const { return Count() >= least; }

    // Each takes the next slot and answers whether its kind fits; the value is set only then.
    bool TakeNumber(float& value);
    // A float slot only.
    bool TakeFloat(float& value);
    bool TakeInteger(int& value);
    bool TakeFlag(bool& value);
    // A bool slot only.
    bool TakeBool(bool& value);
    // The text of a string slot (null for a null string).
    bool TakeString(const char*& text);
    bool TakeVector(CVector& value);
    bool TakeQuaternion(Quaternion& value);
    bool TakeObject(Object*& value);
    // The next slot as it is, for a native that tells the kinds apart itself.
    const sFuncArg& TakeAny();

private:
    sArgStack& m_stack;
};
