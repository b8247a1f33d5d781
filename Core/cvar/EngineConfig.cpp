/*
 * Builds the engine's variables with their defaults and later puts them in the console's hands.
 * One list, EngineVariables.inc, is expanded here into a table and in the header into the members,
 * so an entry added there reaches both. The constructor fills the members; RegisterVariables
 * passes their addresses to the console, which stays referenced until the destructor withdraws its
 * global name, if still its own, and releases it. Loading and saving are passed on to that
 * console.
 */
#include "Core/cvar/EngineConfig.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/rtClass.h"
#include "Core/console/IConsole.h"
#include "Core/script/ScriptServer.h"

#include <cstdio>
#include <iterator>
#include <type_traits>

namespace tkx {

namespace {

// A pointer to member names the variable without needing an object, so the table can be constant
// and the constructor applies it to its own instance.
struct VariableRecord {
    CVar EngineConfig::*member;
    const char* name;
    int kind;
    uint32_t flags;
    const char* text;
};

// The array macros expand to nothing here, so array elements stay out of the table and of
// m_variables; the constructor initialises them separately.
constexpr VariableRecord kVariables[] = {
#define TKX_CVAR(name, kind, flags, text) {&EngineConfig::name, #name, CVAR_##kind, CVAR_##flags, text},
#define TKX_CVAR_ARRAY(stem, count)
#define TKX_CVAR_ELEMENT(stem, index)
#include "Core/cvar/EngineVariables.inc"
#undef TKX_CVAR
#undef TKX_CVAR_ARRAY
#undef TKX_CVAR_ELEMENT
};

constexpr const char* kVideoDefaults[] = {"data/video/logovostel.wmv", "data/video/logopell.wmv", "", ""};

struct MarkerColor {
    int red, green, blue;
};
constexpr MarkerColor kMarkerColors[] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
    {128, 128, 0},   {128, 128, 128}, {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};

// Joins stem and index: "video0" with index 1 gives "video01", the spelling the header's element
// macro pastes together for its reference.
void InitElement(CVar& variable, const char* stem, int index, const char* text, int kind)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%d", stem, index);
    variable.Init(name, text, kind, CVAR_NORMAL);
}

}  // namespace

EngineConfig::EngineConfig()
{
    m_variables.reserve(std::size(kVariables));
    for (const VariableRecord& record : kVariables) {
        CVar& variable = this->*record.member;
        variable.Init(record.name, record.text, record.kind, record.flags);
        m_variables.push_back(&variable);
    }

    static_assert(std::size(kVideoDefaults) == std::extent_v<decltype(video0)>);
    for (int i = 0; i < static_cast<int>(std::size(video0)); ++i)
        InitElement(video0[i], "video0", i, kVideoDefaults[i], CVAR_STRING);

    static_assert(std::size(kMarkerColors) == std::extent_v<decltype(markerColor)>);
    for (int i = 0; i < static_cast<int>(std::size(markerColor)); ++i) {
        const MarkerColor& color = kMarkerColors[i];
        char text[32];
        // Element 4 becomes "128 0 0 0", which the colour conversion in SetFromString then packs.
        std::snprintf(text, sizeof text, "%d %d %d %d", color.red, color.green, color.blue, 0);
        InitElement(markerColor[i], "markerColor", i, text, CVAR_COLOR);
    }

    for (int i = 0; i < static_cast<int>(std::size(shaderMacro)); ++i)
        InitElement(shaderMacro[i], "shaderMacro", i, "", CVAR_STRING);
}

EngineConfig::~EngineConfig()
{
    if (!m_console)
        return;
    // Another object may hold the name by now, so only this console's own entry is withdrawn, and
    // that before the reference keeping the pointer valid is dropped.
    if (g_Kernel->FindGlobalObject("console") == m_console)
        g_Kernel->UnregisterGlobalObject("console");
    m_console->Release();
    m_console = nullptr;
}

void EngineConfig::RegisterVariables(IConsole* console)
{
    // A second call would overwrite m_console and lose the reference held on the first console, so
    // it is refused.
    if (!Assert(console && !m_console, "console && !m_console"))
        return;
    m_console = console;
    m_console->AddRef();
    // Through the console's own virtual: the class record lives with the console's code. The
    // application may have registered it among the engine classes already.
    Class* consoleClass = m_console->GetInterfaceClass();
    if (!g_Kernel->FindClass(consoleClass->m_name))
        g_Kernel->RegisterClass(consoleClass);
    g_Kernel->RegisterGlobalObject(m_console, "console");

    for (CVar* variable : m_variables)
        m_console->RegisterVariable(variable, nullptr);
    for (CVar& variable : video0)
        m_console->RegisterVariable(&variable, nullptr);
    for (CVar& variable : markerColor)
        m_console->RegisterVariable(&variable, nullptr);
    for (CVar& variable : shaderMacro)
        m_console->RegisterVariable(&variable, nullptr);
    // The kernel's script server is made before any console: its limits join here.
    if (ScriptServer* scripts = g_Kernel->GetScriptServer()) {
        m_console->RegisterVariable(&scripts->GetTimeLimit(), nullptr);
        m_console->RegisterVariable(&scripts->GetMemoryLimit(), nullptr);
    }
}

bool EngineConfig::LoadConfig(const char* path)
{
    return m_console && m_console->LoadConfig(path);
}

bool EngineConfig::SaveConfig(const char* path)
{
    return m_console && m_console->SaveConfig(path);
}

}  // namespace tkx
