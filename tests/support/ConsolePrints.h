// The lines the engine's console prints while the object lives: the console of the engine
// configuration (made by an application's construction) is started when it is not yet, since
// it prints nothing before, and its text is emptied. Without a console no line is recorded.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/console/ConsoleImp.h"

#include <string>
#include <vector>

namespace test {

class ConsolePrints {
public:
    ConsolePrints() : m_console(static_cast<tkx::ConsoleImp*>(tkx::g_Kernel->GetEngineCfg()->GetConsole()))
    {
        if (!m_console)
            return;
        if (m_console->GetState() == tkx::ConsoleImp::STATE_NOT_INITIALISED)
            m_console->Init(1024, 768);
        m_console->Clear();
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        if (m_console)
            for (const CStr& line : m_console->GetText().DumpLines())
                lines.emplace_back(line.c_str());
        return lines;
    }

private:
    tkx::ConsoleImp* m_console;
};

}  // namespace test
