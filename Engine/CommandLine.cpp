/*
 * Splits the command line into a map of switches and values in one pass over its bytes, then
 * answers lookups from that map. Parsing again discards the earlier switches.
 */
#include "Engine/CommandLine.h"

namespace tkx {

namespace {

// The byte has to be unsigned: as a signed char, values from 0x80 up would be negative.
bool IsPrintable(unsigned char c)
{
    return c > 0x20 && c < 0x7F;
}

}  // namespace

int CommandLine::ParseCommandLine(const CStr& text)
{
    m_missing = "none";
    m_text = text;
    m_switches.clear();
    const auto* cursor = reinterpret_cast<const unsigned char*>(text.c_str());
    while (*cursor) {
        if (*cursor != '-') {
            ++cursor;
            continue;
        }
        const unsigned char* end = cursor;
        // A "-" inside a switch belongs to its name, but one inside a value ends it: "-a-b" is one
        // switch, while "-a x-y" gives "-a" with "x" and then "-y".
        while (IsPrintable(*end))
            ++end;
        CStr name(reinterpret_cast<const char*>(cursor), static_cast<int>(end - cursor));
        cursor = end;
        if (name.IsEmpty())
            continue;
        while (*cursor && !IsPrintable(*cursor))
            ++cursor;
        const unsigned char* valueEnd = cursor;
        while (IsPrintable(*valueEnd) && *valueEnd != '-')
            ++valueEnd;
        m_switches[name] = CStr(reinterpret_cast<const char*>(cursor), static_cast<int>(valueEnd - cursor));
        cursor = valueEnd;
    }
    return static_cast<int>(m_switches.size());
}

bool CommandLine::HasSwitch(const CStr& name) const
{
    return m_switches.find(name) != m_switches.end();
}

const CStr& CommandLine::GetSwitch(const CStr& name) const
{
    const auto found = m_switches.find(name);
    return found == m_switches.end() ? m_missing : found->second;
}

}  // namespace tkx
