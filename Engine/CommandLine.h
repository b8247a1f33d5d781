// The program's command line as switches: "-con -map town" gives the switch "-con" with an empty
// value and "-map" with the value "town". The application parses it at the start of init; the
// game asks it for "-map" and the like.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx {

class CommandLine {
public:
    // Switch texts run from a "-" over printable ASCII; a value is the next run of printable
    // ASCII up to a blank, another "-" or any other byte. A repeated switch keeps the last
    // value. Returns the number of switches.
    int ParseCommandLine(const CStr& text);
    // Exact, case-sensitive match of the whole switch text including "-".
    bool HasSwitch(const CStr& name) const;
    // The switch's value, or "none" when the switch is missing.
    const CStr& GetSwitch(const CStr& name) const;
    const CStr& GetText() const { return m_text; }

private:
    CStr m_text;
    Map<CStr, CStr> m_switches;
    CStr m_missing = CStr("none");
};

}  // namespace tkx
