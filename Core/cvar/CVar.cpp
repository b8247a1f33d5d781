/*
 * Converts a setting's text into a 32-bit word by the variable's kind and keeps both. All writes
 * to value, text and default pass through SetFromString: the typed setters format their argument
 * as text and hand it over, so word and text can't drift apart. The getters only reinterpret the
 * stored word and never parse again.
 */
#include "Core/cvar/CVar.h"

#include "Core/Allocate.h"
#include "Core/TextConvert.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace tkx {

namespace {
// The text a number variable takes when its text does not convert: quote, blank, quote.
constexpr const char* kNotANumber = "\" \"";

char* CopyToKernelHeap(const char* text)
{
    const size_t bytes = std::strlen(text) + 1;
    char* copy = static_cast<char*>(Allocate(bytes));
    if (copy)
        std::memcpy(copy, text, bytes);
    return copy;
}
}  // namespace

CVar::~CVar()
{
    Release(m_default);
}

void CVar::Init(const char* name, const char* defaultText, int kind, uint32_t flags)
{
    m_name = name;
    m_kind = kind;
    m_flags = flags;
    // Forced, because m_flags may already mark the variable read-only; the kind must be set by now
    // since it picks the conversion.
    SetFromString(defaultText, true);
}

bool CVar::SetFromString(const char* text, bool force)
{
    if (IsReadOnly() && !force)
        return false;
    if (!text)
        text = "";

    switch (m_kind) {
    case CVAR_INT: {
        int32_t number = 0;
        const bool read = std::sscanf(text, "%d", &number) == 1;
        m_value = static_cast<uint32_t>(read ? number : 0);
        m_text = read ? text : kNotANumber;
        break;
    }
    case CVAR_FLOAT: {
        float number = 0.0f;
        const bool read = std::sscanf(text, "%f", &number) == 1;
        m_value = std::bit_cast<uint32_t>(read ? number : 0.0f);
        m_text = read ? text : kNotANumber;
        break;
    }
    case CVAR_BOOL:
        SetBoolFromText(text);
        break;
    case CVAR_COLOR:
        SetColorFromText(text);
        break;
    default:
        m_kind = CVAR_STRING;
        m_text = text;
        break;
    }

    // Copied after conversion, so a bool first set with "1" has the default "true"; once held, the
    // default survives later sets.
    if (!m_default)
        m_default = CopyToKernelHeap(m_text.c_str());
    return true;
}

void CVar::SetBoolFromText(const char* text)
{
    int number = 0;
    // Numbers are tried before words, and only those above 0 are true: "2" is stored as "true",
    // "-1" as "false".
    if (std::sscanf(text, "%d", &number) == 1) {
        m_value = number > 0 ? 1 : 0;
        m_text = number > 0 ? "true" : "false";
        return;
    }
    const bool flag = IsTrueWord(text);
    m_value = flag ? 1 : 0;
    m_text = flag || IsFalseWord(text) ? text : "false";
}

void CVar::SetColorFromText(const char* text)
{
    m_value = ParseColor(text, kOpaqueWhite);
    m_text = ColorToStr(m_value);
}

void CVar::SetBool(bool value, bool force)
{
    SetFromString(value ? "1" : "0", force);
}

void CVar::SetInt(int32_t value, bool force)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetFromString(text, force);
}

void CVar::SetFloat(float value, bool force)
{
    char text[64];
    // The rounded text is parsed back, so the value loses precision too: 0.126 becomes 0.13.
    std::snprintf(text, sizeof text, "%.2f", value);
    SetFromString(text, force);
}

bool CVar::GetB() const
{
    if (m_kind == CVAR_BOOL)
        return (m_value & 0xFF) != 0;
    // For a float this tests the bit pattern: 0.5 is 0x3F000000, above 0, while a set sign bit
    // gives false.
    return GetI() > 0;
}

int32_t CVar::GetI() const
{
    return static_cast<int32_t>(m_value);
}

float CVar::GetF() const
{
    if (m_kind == CVAR_FLOAT)
        return std::bit_cast<float>(m_value);
    return static_cast<float>(GetI());
}

}  // namespace tkx
