// The engine configuration holds the engine's own console variables (333 of them) as members
// named like the variables. The kernel creates it, with every default, before any other part of
// the engine and owns it (Kernel::GetEngineCfg). Code reads a variable with CVAR(name), resolved
// when the program is built; the console reaches the same variables by name at run time, loads
// them from data\config.cfg at start-up and writes them back at shutdown.
//
// The variable list holds every member except the elements of the three arrays shaderMacro,
// video0 and markerColor, which are handed to the console after it.
//
// The application creates the console and gives it to RegisterVariables, which publishes it to
// scripts and registers every engine variable with it; the configuration file is then loaded
// and saved through the console. The engine configuration holds a reference to the console
// until it is destroyed.
#pragma once
#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/KernelAllocator.h"
#include "Core/cvar/CVar.h"

namespace tkx {

class IConsole;

class EngineConfig : public KernelHeap {
public:
    EngineConfig();
    virtual ~EngineConfig();
    EngineConfig(const EngineConfig&) = delete;
    EngineConfig& operator=(const EngineConfig&) = delete;

    const Vector<CVar*>& GetVariables() const { return m_variables; }

    // Takes a reference on the console, registers the IConsole class, publishes the console as
    // the global object "console" and hands it every engine variable (without hooks), then the
    // script server's time limit. Once only.
    void RegisterVariables(IConsole* console);
    // The configuration file through the console; false when there is none.
    bool LoadConfig(const char* path);
    bool SaveConfig(const char* path);
    // Null until RegisterVariables.
    IConsole* GetConsole() const { return m_console; }

private:
    Vector<CVar*> m_variables;
    IConsole* m_console = nullptr;

public:
    // The main window, set by the application once the window exists.
    void* m_mainWnd = nullptr;

#define TKX_CVAR(name, kind, flags, text) CVar name;
#define TKX_CVAR_ARRAY(stem, count) CVar stem[count];
#define TKX_CVAR_ELEMENT(stem, index) CVar& stem##index = stem[index];
#include "Core/cvar/EngineVariables.inc"
#undef TKX_CVAR
#undef TKX_CVAR_ARRAY
#undef TKX_CVAR_ELEMENT
};

}  // namespace tkx

// The engine configuration's variable of that name, for example CVAR(r_width).GetI().
#define CVAR(name) (::tkx::g_Kernel->GetEngineCfg()->name)
