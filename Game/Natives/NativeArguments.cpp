/*
 * Hands a native its script arguments one after another from the argument stack and judges each by
 * its kind tag. The typed readers all go through TakeAny, which moves on to the next input slot,
 * so a slot whose kind does not fit is used up and can't be tried again as another kind. No reader
 * compares its position with the number of slots, so a native checks the count before it takes
 * anything.
 */
#include "Game/Natives/NativeArguments.h"

#include "Core/math/MathUtil.h"
#include "Core/script/sArgStack.h"

uint32_t NativeArguments::Count() const
{
    return m_stack.GetNumInArgs();
}

const sFuncArg& NativeArguments::TakeAny()
{
    return m_stack.NextIn();
}

bool NativeArguments::TakeNumber(float& value)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_FLOAT && argument.m_type != ARGTYPE_INT)
        return false;
    // The accessor serves both kinds let through above; TakeFloat can read m_f directly because it
    // admits one.
    value = argument.GetFloat();
    return true;
}

bool NativeArguments::TakeFloat(float& value)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_FLOAT)
        return false;
    value = argument.m_f;
    return true;
}

bool NativeArguments::TakeInteger(int& value)
{
    const sFuncArg& argument = TakeAny();
    switch (argument.m_type) {
    case ARGTYPE_INT:
        value = argument.m_i;
        return true;
    case ARGTYPE_FLOAT:
        // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
        value = tkx::TruncateToInt(argument.m_f);
        return true;
    default:
        return false;
    }
}

bool NativeArguments::TakeFlag(bool& value)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_BOOL && argument.m_type != ARGTYPE_INT && argument.m_type != ARGTYPE_FLOAT)
        return false;
    value = argument.GetBool();
    return true;
}

bool NativeArguments::TakeBool(bool& value)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_BOOL)
        return false;
    value = argument.m_b;
    return true;
}

bool NativeArguments::TakeString(const char*& text)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_STRING)
        return false;
    // Only the pointer is handed over, and a null one still answers true, so fitting kind does not
    // mean usable text.
    text = argument.m_str;
    return true;
}

bool NativeArguments::TakeVector(CVector& value)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_VECTOR)
        return false;
    value = argument.GetVector();
    return true;
}

bool NativeArguments::TakeQuaternion(Quaternion& value)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_QUATERNION)
        return false;
    value = argument.GetQuaternion();
    return true;
}

bool NativeArguments::TakeObject(Object*& value)
{
    const sFuncArg& argument = TakeAny();
    if (argument.m_type != ARGTYPE_OBJECT)
        return false;
    value = argument.m_object;
    return true;
}
