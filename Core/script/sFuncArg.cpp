/*
 * Holds the parts of an argument slot that need more than a plain store or load: text copies,
 * vectors and quaternions, and the answers for a slot of another type. The inline getters come
 * here only after their own type test has failed. The setters go through TakeType, which frees an
 * old string and zeroes the value before the new one is written.
 */
#include "Core/script/sFuncArg.h"

#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/script/ScriptState.h"

#include <cmath>
#include <cstring>

namespace {
// The comparison is strict: 0.000005 reads as false and 0.1 as true.
constexpr float kBoolEpsilon = 0.00001f;

char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    const size_t bytes = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(tkx::Allocate(bytes));
    if (copy)
        std::memcpy(copy, text, bytes);
    return copy;
}
}  // namespace

int sFuncArg::GetIntOfOtherType() const
{
    tkx::Assert(m_type == ARGTYPE_INT, "m_type == ARGTYPE_INT");
    // Clear zeroes the whole value, so an empty slot gives 0 here.
    return m_i;
}

float sFuncArg::GetFloatOfOtherType() const
{
    tkx::Assert(m_type == ARGTYPE_FLOAT || m_type == ARGTYPE_INT, "m_type == ARGTYPE_FLOAT || m_type == ARGTYPE_INT");
    return static_cast<float>(m_i);
}

bool sFuncArg::GetBoolOfOtherType() const
{
    switch (m_type) {
    case ARGTYPE_OBJECT: return m_object != nullptr;
    case ARGTYPE_FLOAT: return std::fabs(m_f) > kBoolEpsilon;
    case ARGTYPE_INT: return m_i != 0;
    default:
        tkx::Assert(false, "m_type == ARGTYPE_BOOL || m_type == ARGTYPE_OBJECT || m_type == ARGTYPE_FLOAT || "
                           "m_type == ARGTYPE_INT");
        return m_i != 0;
    }
}

const char* sFuncArg::GetStringOfOtherType() const
{
    tkx::Assert(m_type == ARGTYPE_STRING, "m_type == ARGTYPE_STRING");
    // Inside a native call this raises a Lua error and does not return; the empty string is for
    // callers outside one.
    tkx::RaiseInNativeCall("string argument expected");
    return "";
}

CVector sFuncArg::GetVector() const
{
    if (tkx::Assert(m_type == ARGTYPE_VECTOR, "m_type == ARGTYPE_VECTOR"))
        return {m_v[0], m_v[1], m_v[2]};
    tkx::RaiseInNativeCall("vector argument expected");
    return {0.0f, 0.0f, 0.0f};
}

Quaternion sFuncArg::GetQuaternion() const
{
    if (tkx::Assert(m_type == ARGTYPE_QUATERNION, "m_type == ARGTYPE_QUATERNION"))
        return {m_v[0], m_v[1], m_v[2], m_v[3]};
    tkx::RaiseInNativeCall("quaternion argument expected");
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

Object* sFuncArg::GetObjectOfOtherType() const
{
    // A slot holding false passes without a report, which is how a Lua nil becomes a null object.
    // Other types are reported and give null too.
    tkx::Assert(m_type == ARGTYPE_BOOL && !m_b, "m_type == ARGTYPE_OBJECT || (m_type == ARGTYPE_BOOL && !m_b)");
    return nullptr;
}

void sFuncArg::SetString(const char* text)
{
    // The copy is made before TakeType frees the old string, so the text may point into this very
    // slot, as in SetString(GetString()).
    char* copy = CopyText(text);
    TakeType(ARGTYPE_STRING);
    m_str = copy;
}

void sFuncArg::SetVector(const CVector& value)
{
    TakeType(ARGTYPE_VECTOR);
    m_v[0] = value.x;
    m_v[1] = value.y;
    m_v[2] = value.z;
}

void sFuncArg::SetQuaternion(const Quaternion& value)
{
    TakeType(ARGTYPE_QUATERNION);
    m_v[0] = value.x;
    m_v[1] = value.y;
    m_v[2] = value.z;
    m_v[3] = value.w;
}
