// Sets a console variable (forced, so read-only ones too) for the lifetime of the object and
// puts the previous text back afterwards.
#pragma once
#include "Core/cvar/CVar.h"

#include <string>

namespace test {

class CVarOverride {
public:
    CVarOverride(tkx::CVar& variable, const char* text) : m_variable(variable), m_previous(variable.GetS().c_str())
    {
        m_variable.SetFromString(text, true);
    }
    ~CVarOverride() { m_variable.SetFromString(m_previous.c_str(), true); }
    CVarOverride(const CVarOverride&) = delete;
    CVarOverride& operator=(const CVarOverride&) = delete;

private:
    tkx::CVar& m_variable;
    std::string m_previous;
};

}  // namespace test
