// The engine's console commands: quit, the video mode, the statistics display toggles, the
// file-system reset, the renderer's reloads and reports, the models report, the script
// interface descriptions and the render benchmark. The game's application registers its own
// commands and calls this handler first from its override.
#include "Core/Kernel.h"
#include "Core/Tokenizer.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/ReplacingFile.h"
#include "Engine/DescriptionExport.h"
#include "Engine/RenderBenchmark.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/ModelsReportName.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"


namespace tkx {

namespace {

// Maps console names to ids and runs the id's action in the application. RegisterConsoleCommands
// walks kCommands and gives the console one shared forwarder, which passes a typed command to
// OnConsoleCommand of whichever application is in APP0. That handler first looks for the id in
// kDeviceReports and otherwise goes to its switch. Device work goes through UseDevice, while
// quitting and mode changes are posted to the event queue and happen when the queue is dispatched.
enum EngineCommand : int {
    CMD_QUIT = 0,
    CMD_BENCHMARK = 1,
    CMD_VIDEO_MODE = 2,
    CMD_MEM_FOOTPRINT = 3,
    CMD_MEM_DUMP_ALLOCS_LAST_FRAME = 4,
    CMD_MEM_DEBUG = 5,
    CMD_MEM_SHOW_STATS = 6,
    CMD_SHOW_PROFILERS = 7,
    CMD_SHOW_COUNTERS = 8,
    CMD_RESET_FILESYSTEM = 9,
    CMD_DESC_EXPORT = 10,
    CMD_DESC_NATIVE = 11,
    CMD_DESC_CLASS = 12,
    CMD_RELOAD_SHADERS = 13,
    CMD_SHOW_STATS = 14,
    CMD_SHOW_DEVICE_MEM_STATS = 15,
    CMD_SHOW_GRAPHICAL_STATS = 16,
    CMD_RELOAD_TEXTURES = 17,
    CMD_REPAINT_TEXTURES = 18,
    CMD_TEXTURES_INFO = 19,
    CMD_VB_INFO = 20,
    CMD_IB_INFO = 21,
    CMD_MODELS_INFO = 22,
};

struct CommandEntry {
    const char* name;
    // Several names may share an id: "quit" and "exit" both carry CMD_QUIT, so the handler cannot
    // tell which one was typed.
    int id;
};

// In registration order.
constexpr CommandEntry kCommands[] = {
    {"quit", CMD_QUIT},
    {"exit", CMD_QUIT},
    {"benchmark", CMD_BENCHMARK},
    {"mem_footprint", CMD_MEM_FOOTPRINT},
    {"mem_dumpallocslastframe", CMD_MEM_DUMP_ALLOCS_LAST_FRAME},
    {"mem_debug", CMD_MEM_DEBUG},
    {"mem_showstats", CMD_MEM_SHOW_STATS},
    {"showProfilers", CMD_SHOW_PROFILERS},
    {"showCounters", CMD_SHOW_COUNTERS},
    {"resetFilesystem", CMD_RESET_FILESYSTEM},
    {"descExport", CMD_DESC_EXPORT},
    {"descNative", CMD_DESC_NATIVE},
    {"descClass", CMD_DESC_CLASS},
    {"r_videomode", CMD_VIDEO_MODE},
    {"r_reloadShaders", CMD_RELOAD_SHADERS},
    {"r_showStats", CMD_SHOW_STATS},
    {"r_showDeviceMemStats", CMD_SHOW_DEVICE_MEM_STATS},
    {"r_showGraphicalStats", CMD_SHOW_GRAPHICAL_STATS},
    {"r_reloadTextures", CMD_RELOAD_TEXTURES},
    {"r_repainTextures", CMD_REPAINT_TEXTURES},
    {"r_texturesInfo", CMD_TEXTURES_INFO},
    {"r_vbInfo", CMD_VB_INFO},
    {"r_ibInfo", CMD_IB_INFO},
    {"s_modelsInfo", CMD_MODELS_INFO},
};

// A device report: the command's default file, the device's writer and the two replies.
struct DeviceReport {
    int id;
    const char* defaultFile;
    // Pointer to the IDevice member that writes the report. Its bool result picks between the two
    // replies below.
    bool (IDevice::*write)(const char* fileName);
    const char* saved;
    const char* failed;
};

// A report listed here needs no case in the switch of OnConsoleCommand, but its name must still be
// in kCommands to be typed.
constexpr DeviceReport kDeviceReports[] = {
    {CMD_TEXTURES_INFO, "UsedTextures.txt", &IDevice::SaveTexturesInfo, "Textures info saved ok...\n",
     "Failed to save textures info...\n"},
    {CMD_VB_INFO, "vb_info.txt", &IDevice::SaveVbInfo, "Vertex buffers info saved ok...\n",
     "Failed to save vertex buffers info...\n"},
    {CMD_IB_INFO, "ib_info.txt", &IDevice::SaveIbInfo, "Index buffers info saved ok...\n",
     "Failed to save index buffers info...\n"},
};

// "models_" + the level name of the report + ".txt".
CStr DefaultModelsReportName(const CStr& levelFile)
{
    return CStr("models_") + ModelsReportLevelName(levelFile) + ".txt";
}

// Token 1 when the line has one, else the default.
CStr FileArgument(Tokenizer& arguments, const char* defaultName)
{
    // The count includes the command word itself as token 0, so "r_vbInfo" alone counts 1 and
    // takes the default, while "r_vbInfo my.txt" counts 2 and takes "my.txt".
    return arguments.CountTokens() >= 2 ? CStr(arguments.GetToken(1)) : CStr(defaultName);
}

// The console keeps its handlers for the whole process while an application may live shorter
// (tests make several one after another): the engine's and the game's commands are registered
// to this forwarder, which hands each one to the application of the moment.
class CurrentApplicationCommands final : public IConsoleCommandHandler {
public:
    void OnConsoleCommand(int commandId, Tokenizer& arguments) override
    {
        // APP0 is read again for each command, so no pointer to an application is kept here. With
        // no application the command is ignored.
        if (APP0)
            APP0->OnConsoleCommand(commandId, arguments);
    }
    bool OnConsoleVariable(CVar& variable, Tokenizer& arguments) override
    {
        // With no application the answer is false, the same as the base
        // tkxApplication::OnConsoleVariable gives.
        return APP0 && APP0->OnConsoleVariable(variable, arguments);
    }
};

// Has static storage because the console is handed its address: it must stay valid while
// applications are made and destroyed.
CurrentApplicationCommands g_currentApplicationCommands;

}  // namespace

// Console commands run on the main thread while the device's guard admits only the render
// thread: the render thread must be idle and the guard off for the command's device calls.
template <typename Use>
void tkxApplication::UseDevice(Use use)
{
    // Without a device the callback never runs. Callers that read a result afterwards must give it
    // a starting value, as the device reports do with saved = false.
    if (!m_device)
        return;
    // The wait comes before the guard is lifted; in the other order the render thread could still
    // be using the device while the guard is off.
    WaitForRenderThread();
    m_device->EnableThreadSafeGuard(false);
    use(*m_device);
    // Restores the guard once the callback has returned. The callback runs synchronously, so
    // lambdas may capture the caller's locals by reference.
    m_device->EnableThreadSafeGuard(true);
}

void tkxApplication::RegisterConsoleCommands()
{
    if (!m_console)
        return;
    for (const CommandEntry& command : kCommands)
        RegisterApplicationCommand(command.name, command.id);
}

void tkxApplication::RegisterApplicationCommand(const char* name, int commandId)
{
    // Registers the forwarder and not this application, so the console's entry does not depend on
    // the lifetime of the object that made it.
    if (m_console)
        m_console->RegisterCommand(name, commandId, &g_currentApplicationCommands);
}

bool tkxApplication::OnConsoleVariable(CVar&, Tokenizer&)
{
    // The base application takes no variable; a derived one overrides this to handle its own.
    return false;
}

bool tkxApplication::WriteModelsInfo(const CStr& fileName)
{
    DataServer* models = m_dataServers[kAnimatedModelsServer];
    // A missing animated-models server gives false, so the user sees the same failure reply as for
    // a file that could not be written.
    return models && models->WriteModelsInfo(fileName.c_str());
}

void tkxApplication::PrintToConsole(const CStr& text)
{
    if (m_console)
        m_console->Print(text);
}

void tkxApplication::OnConsoleCommand(int commandId, Tokenizer& arguments)
{
    const int tokens = arguments.CountTokens();
    for (const DeviceReport& report : kDeviceReports) {
        if (report.id != commandId)
            continue;
        const CStr name = FileArgument(arguments, report.defaultFile);
        bool saved = false;
        // Calls the writer of the matching row on the device. If there is no device, saved stays
        // false and the failure text is printed.
        UseDevice([&](IDevice& device) { saved = (device.*report.write)(name.c_str()); });
        PrintToConsole(saved ? report.saved : report.failed);
        // A report's id has no case in the switch below, so the command is finished here.
        return;
    }

    switch (commandId) {
    case CMD_QUIT:
        // Posted and not carried out here: OnEvent asks the window to close when the queue reaches
        // the event.
        PostEvent(AE_QUIT);
        break;
    case CMD_BENCHMARK:
        UseDevice([](IDevice& device) { RunBenchmark(device); });
        break;
    case CMD_VIDEO_MODE:
        if (tokens < 3) {
            PrintToConsole("Usage: /videomode <width> <heigth> [<fullscreen>]\n");
            break;
        }
        // Token 0 is the command, so "r_videomode 1280 720" has 3 tokens and posts 1280, 720, 0
        // (windowed), while "r_videomode 1280 720 1" has 4 and posts 1 for full screen. The switch
        // itself waits for the event, where OnEvent first idles the render thread.
        PostEvent(AE_SWITCH_DISPLAY_MODE, arguments.GetTokenInt(1), arguments.GetTokenInt(2),
                  tokens == 4 ? arguments.GetTokenInt(3) : 0);
        break;
    case CMD_MEM_SHOW_STATS:
        // This and the next five display commands only flip a flag in m_displays; typing the
        // command again turns the display back off.
        m_displays.memoryStats = !m_displays.memoryStats;
        break;
    case CMD_SHOW_PROFILERS:
        m_displays.profilers = !m_displays.profilers;
        break;
    case CMD_SHOW_COUNTERS:
        m_displays.counters = !m_displays.counters;
        break;
    case CMD_SHOW_STATS:
        m_displays.renderStats = !m_displays.renderStats;
        break;
    case CMD_SHOW_DEVICE_MEM_STATS:
        m_displays.deviceMemoryStats = !m_displays.deviceMemoryStats;
        break;
    case CMD_SHOW_GRAPHICAL_STATS:
        m_displays.graphicalStats = !m_displays.graphicalStats;
        break;
    case CMD_RESET_FILESYSTEM:
        g_Kernel->GetFileServer()->Reset(kDataSourcesPath);
        break;
    case CMD_DESC_EXPORT: {
        if (tokens < 2) {
            PrintToConsole("Usage: /descExport <file name> [skip empty? (yes by default)]\n");
            break;
        }
        const CStr name(arguments.GetToken(1));
        // With no second argument empty entries are skipped. "descExport out.txt 1" skips them
        // too, and any other number, such as 0, keeps them.
        const bool skipEmpty = tokens == 2 || arguments.GetTokenInt(2) == 1;
        ReplacingFile file(name.c_str());
        if (file.IsOpen()) {
            ExportDescription(file.File(), skipEmpty);
            // Success is reported only after Commit says the target was replaced; a file that
            // opened can still fail at this step, which gets its own reply.
            if (file.Commit() == ReplacingFile::Result::Replaced)
                PrintToConsole(CStr("Export description is saved to ") + name + "\n");
            else
                PrintToConsole(CStr("Could not write file ") + name + "\n");
        } else {
            PrintToConsole(CStr("Could not create file ") + name + "\n");
        }
        break;
    }
    case CMD_DESC_NATIVE: {
        if (tokens < 2) {
            PrintToConsole("Usage: /descNative <native function name>\n");
            break;
        }
        const CStr description = DescribeNative(CStr(arguments.GetToken(1)));
        PrintToConsole("\nDescription:\n");
        // An empty description is how an unknown name is recognised, here and in the class command
        // below.
        PrintToConsole(description.IsEmpty() ? CStr("No such native found...\n") : description + "\n");
        PrintToConsole("\n");
        break;
    }
    case CMD_DESC_CLASS: {
        if (tokens < 2) {
            PrintToConsole("Usage: /descClass <class name>\n");
            break;
        }
        const CStr description = DescribeClass(g_Kernel->FindClass(arguments.GetToken(1)));
        PrintToConsole("\nDescription:\n");
        PrintToConsole(description.IsEmpty() ? CStr("No such class found...\n") : description + "\n");
        PrintToConsole("\n");
        break;
    }
    case CMD_RELOAD_SHADERS:
        UseDevice([this](IDevice& device) {
            // The reply is printed from inside the callback, while the render thread is idle and
            // the guard is off.
            PrintToConsole(device.ReloadShaders() ? "Reloaded shaders OK\n"
                                                  : "Some errors occured while reloading shaders. See log...\n");
        });
        break;
    case CMD_RELOAD_TEXTURES:
        UseDevice([this](IDevice& device) {
            const int reloaded = device.ReloadTextures();
            // The count doubles as the result: zero or less is reported as nothing to reload.
            PrintToConsole(reloaded > 0 ? FormatStr("Reloaded %d textures OK\n", reloaded)
                                        : CStr("No textures to reload\n"));
        });
        break;
    case CMD_REPAINT_TEXTURES:
        UseDevice([](IDevice& device) { device.PaintTextureMips(); });
        break;
    case CMD_MODELS_INFO: {
        // The default name is built even when the user gives a file. The temporary behind c_str()
        // lives until the end of this statement, and FileArgument returns its own CStr, so name
        // stays valid. The report comes from the data server and not from the device, hence no row
        // in kDeviceReports.
        const CStr name = FileArgument(arguments, DefaultModelsReportName(CVAR(levFileName).GetS()).c_str());
        PrintToConsole(WriteModelsInfo(name) ? "Models info saved ok...\n" : "Failed to save models info...\n");
        break;
    }
    default:
        // The kernel's memory reports (mem_footprint, mem_dumpallocslastframe) do nothing, and
        // mem_debug is nothing by design.
        break;
    }
}

}  // namespace tkx
