/*
 * Classifies bytes by plain value comparisons, independent of the C locale, and checks a whole
 * name by a strict rule for its first character and a wider one for the rest.
 */
#include "Core/xml/XmlName.h"

namespace tkx::cmn {

namespace {

bool IsAsciiLetter(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

}  // namespace

bool IsXmlNameStart(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || IsAsciiLetter(byte) || c == '_';
}

bool IsXmlNameChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return IsXmlNameStart(c) || (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == ':';
}

bool IsXmlName(const char* name)
{
    // An empty name fails here, since its terminator is no start character.
    if (!name || !IsXmlNameStart(*name))
        return false;
    for (const char* c = name + 1; *c; ++c)
        if (!IsXmlNameChar(*c))
            return false;
    return true;
}

}  // namespace tkx::cmn
