/*
 * Turns attribute text into numbers and numbers back into text. The readers fetch their text
 * through ParticleAttribute and pass it to one of two parsers, which write a result only after
 * their checks have passed, so a caller can preload a default. Text behind a number is not looked
 * at: "12abc" reads as 12.
 */
#include "Engine/particles/ParticleXml.h"

#include "Core/xml/XmlNode.h"
#include "platform/Truncate.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tkx {

namespace {

// One "%f" conversion at text; the end of the number, or text when there is none.
const char* ParseFloat(const char* text, float& value)
{
    char* end = nullptr;
    const float read = std::strtof(text, &end);
    if (end == text || !std::isfinite(read))
        return text;
    value = read;
    return end;
}

// Accepts INT32_MIN to UINT32_MAX, the signed and unsigned 32-bit ranges together, and leaves the
// narrowing to the caller.
bool ParseInteger(const char* text, int64_t& value)
{
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older ERANGE would reject a good
    // number.
    errno = 0;
    const long long read = std::strtoll(text, &end, 0);
    if (end == text || errno == ERANGE || read < INT32_MIN || read > UINT32_MAX)
        return false;
    value = read;
    return true;
}

}  // namespace

const char* ParticleAttribute(const cmn::XmlNode* node, const char* name)
{
    return node && !node->IsNull() ? node->GetAttribute(name) : nullptr;
}

bool ScanFloat(const cmn::XmlNode* node, const char* name, float& value)
{
    const char* text = ParticleAttribute(node, name);
    return text && ParseFloat(text, value) != text;
}

bool ScanInt(const cmn::XmlNode* node, const char* name, int32_t& value)
{
    const char* text = ParticleAttribute(node, name);
    int64_t read = 0;
    // 4294967295 passes the parser but has no int32_t value, so it is refused here.
    if (!text || !ParseInteger(text, read) || read > INT32_MAX)
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

bool ScanWord(const cmn::XmlNode* node, const char* name, uint32_t& value)
{
    const char* text = ParticleAttribute(node, name);
    int64_t read = 0;
    if (!text || !ParseInteger(text, read))
        return false;
    // A double holds every integer of this range exactly, so the detour loses no bits.
    value = platform::TruncateToWord(static_cast<double>(read));
    return true;
}

bool ScanVector(const cmn::XmlNode* node, const char* name, CVector& value)
{
    const char* text = ParticleAttribute(node, name);
    if (!text)
        return false;
    float* components[] = {&value.x, &value.y, &value.z};
    const char* cursor = text;
    for (float* component : components) {
        const char* next = ParseFloat(cursor, *component);
        // The first component that does not read ends the scan: "1 2" sets x and y, leaves z and
        // still returns true.
        if (next == cursor)
            break;
        cursor = next;
    }
    return cursor != text;
}

bool ScanFlag(const cmn::XmlNode* node, const char* name, uint8_t& flag)
{
    float value = 0.0f;
    if (!ScanFloat(node, name, value))
        return false;
    // The fraction counts, so 0.5 gives 1.
    flag = value != 0.0f ? 1 : 0;
    return true;
}

void WriteFloat(cmn::XmlNode* node, const char* name, float value)
{
    // The longest finite float takes 44 characters: sign, 39 digits, point and 3 decimals.
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    node->SetAttribute(name, text);
}

void WriteInt(cmn::XmlNode* node, const char* name, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    node->SetAttribute(name, text);
}

void WriteUInt(cmn::XmlNode* node, const char* name, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    node->SetAttribute(name, text);
}

void WriteVector(cmn::XmlNode* node, const char* name, const CVector& value)
{
    char text[200];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", value.x, value.y, value.z);
    node->SetAttribute(name, text);
}

}  // namespace tkx
