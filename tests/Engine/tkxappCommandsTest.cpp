// The application's console commands, executed at the console, against the doubles of the
// application's window system and render device.
#include "ApplicationDoubles.h"

#include "Core/Tokenizer.h"
#include "Core/console/IConsole.h"
#include "Engine/console/ConsoleImp.h"
#include "input_di8/KeyWord.h"
#include "support/CVarOverride.h"
#include "support/ReplacedWhole.h"

#include <fstream>
#include <sstream>

namespace apptest {
namespace {

using tkx::g_Kernel;

// Binds to the application that Started() supplies and runs console lines against it. Run returns
// the printed text, while effects that arrive as window messages or mode switches are checked
// after Dispatch.
class ApplicationCommands : public ApplicationTest {
protected:
    ApplicationCommands() : application(Started()) {}

    // The cast is unchecked: it relies on the kernel's console being a ConsoleImp, whose key input
    // and text dump the tests need.
    tkx::ConsoleImp& Console() { return *static_cast<tkx::ConsoleImp*>(g_Kernel->GetEngineCfg()->GetConsole()); }

    // Executes the command line (as typed, with its leading '/') at the console and returns
    // what it printed.
    std::string Run(const char* line)
    {
        // Without clearing, the result would also hold what earlier commands printed, and the
        // exact comparisons in the tests would fail.
        Console().Clear();
        Console().ExecuteCommand(line);
        return Printed();
    }
    std::string Printed()
    {
        // Every line gets a line feed, the last one included, so a silent command gives an empty
        // string and a single line gives "text\n".
        std::string text;
        for (const CStr& printed : Console().GetText().DumpLines())
            text += std::string(printed.c_str()) + "\n";
        return text;
    }
    void Dispatch() { application.DispatchEvents(); }

    TestApplication& application;
};

TEST_F(ApplicationCommands, RegistersTheEngineCommands)
{
    // Each name through the console's completion: the whole command list of a process that
    // started many applications (each registers the table again) outgrows the scroll-back.
    for (const char* name : {"quit", "exit", "benchmark", "mem_footprint", "mem_dumpallocslastframe", "mem_debug",
                             "mem_showstats", "showProfilers", "showCounters", "resetFilesystem", "descExport",
                             "descNative", "descClass", "r_videomode", "r_reloadShaders", "r_showStats",
                             "r_showDeviceMemStats", "r_showGraphicalStats", "r_reloadTextures", "r_repainTextures",
                             "r_texturesInfo", "r_vbInfo", "r_ibInfo", "s_modelsInfo"}) {
        Console().Clear();
        // The input has to be empty before typing, or the completion of the previous name would
        // stand in front of this one.
        Console().KeyDown(tkx::KEYCHAR_ESCAPE);
        for (const char* c = name; *c; ++c)
            Console().KeyDown(static_cast<unsigned char>(*c));
        Console().KeyDown(tkx::KEYCHAR_TAB);
        const std::string completed = Console().GetInput().GetText();
        // Tab has two accepted outcomes. Either the input is completed, for example to "/quit "
        // with a trailing space, or the candidates are printed one to a line, indented by four
        // spaces. The line feed in the search keeps a longer name that starts with this one from
        // counting as a match.
        const bool found = completed == "/" + std::string(name) + " " ||
                           Printed().find("    " + std::string(name) + "\n") != std::string::npos;
        EXPECT_TRUE(found) << name;
    }
    // Leaves no half-typed input behind in the console.
    Console().KeyDown(tkx::KEYCHAR_ESCAPE);
    tkx::Tokenizer arguments("x");
    EXPECT_FALSE(application.OnConsoleVariable(CVAR(r_width), arguments));
}

TEST_F(ApplicationCommands, QuitClosesTheWindow)
{
    for (const char* line : {"/quit", "/exit"}) {
        // Emptied for each line, so that the Close message of "/quit" cannot satisfy the check for
        // "/exit".
        application.windows->messages.clear();
        Run(line);
        Dispatch();
        // An assertion and not an expectation, because back() on an empty vector is undefined.
        ASSERT_FALSE(application.windows->messages.empty()) << line;
        EXPECT_EQ(application.windows->messages.back().kind, WindowMessageKind::Close) << line;
    }
}

TEST_F(ApplicationCommands, VideoModeSwitchesOrPrintsItsUsage)
{
    struct Case {
        const char* line;
        int width, height, fullscreen;  // width 0: usage, no switch
    };
    const Case cases[] = {
        {"/r_videomode 800 600", 800, 600, 0},
        {"/r_videomode 800 600 1", 800, 600, 1},
        {"/r_videomode 800 600 1 now", 800, 600, 0},
        {"/r_videomode 800", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that front() is the first switch this line caused and the
        // usage case can require that there was none.
        application.device->switches.clear();
        const std::string printed = Run(c.line);
        Dispatch();
        if (c.width == 0) {
            // The text is compared letter for letter, its spelling included, so a change to the
            // command's message has to be repeated here.
            EXPECT_EQ(printed, "Usage: /videomode <width> <heigth> [<fullscreen>]\n") << c.line;
            EXPECT_TRUE(application.device->switches.empty()) << c.line;
            continue;
        }
        // An accepted mode prints nothing; the result shows up in the device's list of switches.
        EXPECT_EQ(printed, "") << c.line;
        ASSERT_FALSE(application.device->switches.empty()) << c.line;
        EXPECT_EQ(application.device->switches.front().width, c.width) << c.line;
        EXPECT_EQ(application.device->switches.front().height, c.height) << c.line;
        EXPECT_EQ(application.device->switches.front().fullscreen, c.fullscreen) << c.line;
    }
}

TEST_F(ApplicationCommands, DisplayTogglesInvertAndMemDebugChangesNothing)
{
    using Toggles = tkx::tkxApplication::DisplayToggles;
    struct Case {
        const char* line;
        // A pointer to member lets one loop read a different flag for each command.
        bool Toggles::*toggle;
    };
    const Case cases[] = {
        {"/mem_showstats", &Toggles::memoryStats},       {"/showProfilers", &Toggles::profilers},
        {"/showCounters", &Toggles::counters},        {"/r_showStats", &Toggles::renderStats},
        {"/r_showDeviceMemStats", &Toggles::deviceMemoryStats}, {"/r_showGraphicalStats", &Toggles::graphicalStats},
    };
    for (const Case& c : cases) {
        // Each display must start switched off. The second run below switches it off again, so the
        // cases do not depend on each other and the later check can expect all flags to be false.
        EXPECT_FALSE(application.GetDisplays().*c.toggle) << c.line;
        EXPECT_EQ(Run(c.line), "");
        EXPECT_TRUE(application.GetDisplays().*c.toggle) << c.line;
        Run(c.line);
        EXPECT_FALSE(application.GetDisplays().*c.toggle) << c.line;
    }

    // The queue length is taken before the command, so events that are already waiting do not
    // matter; the command must add none.
    const int queued = application.QueuedEventCount();
    EXPECT_EQ(Run("/mem_debug"), "");
    EXPECT_EQ(application.QueuedEventCount(), queued);
    for (const Case& c : cases)
        EXPECT_FALSE(application.GetDisplays().*c.toggle) << c.line;
    EXPECT_TRUE(application.device->reports.empty());
}

TEST_F(ApplicationCommands, DeviceReportsTakeTheirFileAndPrintByResult)
{
    struct Case {
        const char* line;
        // The device double notes each request as its kind and the file name. A command without an
        // argument must pass its default name, so "/r_vbInfo" gives "vb vb_info.txt".
        const char* report;
        const char* saved;
        const char* failed;
    };
    const Case cases[] = {
        {"/r_texturesInfo", "textures UsedTextures.txt", "Textures info saved ok...\n", "Failed to save textures info...\n"},
        {"/r_texturesInfo t.txt", "textures t.txt", "Textures info saved ok...\n", "Failed to save textures info...\n"},
        {"/r_vbInfo", "vb vb_info.txt", "Vertex buffers info saved ok...\n", "Failed to save vertex buffers info...\n"},
        {"/r_ibInfo", "ib ib_info.txt", "Index buffers info saved ok...\n", "Failed to save index buffers info...\n"},
        {"/r_ibInfo i.txt", "ib i.txt", "Index buffers info saved ok...\n", "Failed to save index buffers info...\n"},
    };
    for (const bool result : {true, false}) {
        // Sets what the double answers. The request is noted in either case, so the file name is
        // checked for failures as well as successes.
        application.device->reportResult = result;
        for (const Case& c : cases) {
            application.device->reports.clear();
            EXPECT_EQ(Run(c.line), result ? c.saved : c.failed) << c.line;
            // Comparing with a list of one element also proves that the command asked for exactly
            // one report.
            EXPECT_EQ(application.device->reports, std::vector<std::string>{c.report}) << c.line;
        }
    }
}

TEST_F(ApplicationCommands, ReloadsPrintByResult)
{
    EXPECT_EQ(Run("/r_reloadShaders"), "Reloaded shaders OK\n");
    application.device->reloadShadersResult = false;
    EXPECT_EQ(Run("/r_reloadShaders"), "Some errors occured while reloading shaders. See log...\n");
    // With the double's initial count the command says there is nothing to reload; once the count
    // is 3, the number appears in the message.
    EXPECT_EQ(Run("/r_reloadTextures"), "No textures to reload\n");
    application.device->texturesReloaded = 3;
    EXPECT_EQ(Run("/r_reloadTextures"), "Reloaded 3 textures OK\n");
    // Repainting prints nothing, so the counter of the device double is the evidence that the
    // command reached it.
    EXPECT_EQ(Run("/r_repainTextures"), "");
    EXPECT_EQ(application.device->mipPaints, 1);
}

TEST_F(ApplicationCommands, ModelsReportIsNamedAfterTheLevel)
{
    // The first expected report name depends on this starting value, so it is checked before use.
    EXPECT_STREQ(CVAR(levFileName).GetS().c_str(), "Empty");
    EXPECT_EQ(Run("/s_modelsInfo"), "Models info saved ok...\n");
    // The folders and the last extension are dropped: data\levels\town.v2.lev becomes town.v2, and
    // the report is models_town.v2.txt. The inner dot has to survive.
    CVAR(levFileName).SetFromString(R"(data\levels\town.v2.lev)", true);
    Run("/s_modelsInfo");
    Run("/s_modelsInfo mine.txt");
    // A failing report is still noted by the application, which is why models_town.v2.txt appears
    // a second time in the list below.
    application.modelsReportResult = false;
    EXPECT_EQ(Run("/s_modelsInfo"), "Failed to save models info...\n");
    // The upper case D must come out in lower case, as models_desert.txt.
    CVAR(levFileName).SetFromString(R"(Data\Levels\Desert.lev)", true);
    Run("/s_modelsInfo");
    // Five runs in order: the starting level, the town level, a name given by hand that overrides
    // the level, the failing run, and the desert level.
    EXPECT_EQ(application.modelsReports, (std::vector<std::string>{"models_Empty.txt", "models_town.v2.txt", "mine.txt",
                                                                   "models_town.v2.txt", "models_desert.txt"}));
}

TEST_F(ApplicationCommands, DescriptionCommands)
{
    // Without an argument, each of the three commands prints its usage.
    EXPECT_EQ(Run("/descClass"), "Usage: /descClass <class name>\n");
    EXPECT_EQ(Run("/descNative"), "Usage: /descNative <native function name>\n");
    EXPECT_EQ(Run("/descExport"), "Usage: /descExport <file name> [skip empty? (yes by default)]\n");

    // The console's text starts at its first written line, after the leading line feed.
    EXPECT_EQ(Run("/descClass sgnode"), "Description:\nNo such class found...\n\n");
    // Searching backwards from position 0 can match at the start and nowhere else, so this is a
    // prefix test; the members listed after the brace are left open. Together with the lookup
    // above, it shows that class names are case sensitive.
    EXPECT_EQ(Run("/descClass SgNode").rfind("Description:\nClass SgNode : public Object\n{\n", 0), 0u);
    EXPECT_EQ(Run("/descNative getcomputername"), "Description:\nNo such native found...\n\n");
    EXPECT_EQ(Run("/descNative GetComputerName"),
              "Description:\nconst char* GetComputerName()   /* returns network name for the current computer */\n\n");
}

TEST_F(ApplicationCommands, DescExportSkipFlag)
{
    struct Case {
        const char* flag;
        bool skips;
    };
    // The empty flag stands for a command without the second argument, where skipping is the
    // default. Each flag brings its own leading space, because it is appended directly to the
    // path.
    const Case cases[] = {{"", true}, {" 1", true}, {" yes", false}, {" 0", false}};
    const std::string path = m_folder / "export.txt";
    for (const Case& c : cases) {
        const std::string line = "/descExport " + path + c.flag;
        EXPECT_EQ(Run(line.c_str()), "Export description is saved to " + path + "\n") << c.flag;
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        // One of two marker lines tells the modes apart: the first is expected when empty classes
        // are skipped, the second when all are written.
        EXPECT_NE(text.str().find(c.skips ? "Skipping those classes w/ empty export map\n" : "-== Type\t\t  : All\n"),
                  std::string::npos)
            << c.flag;
    }
    // The parent folders do not exist, and the command must report the failure instead of creating
    // them.
    const std::string missing = m_folder / "no/such/folder/export.txt";
    EXPECT_EQ(Run(("/descExport " + missing).c_str()), "Could not create file " + missing + "\n");
}

TEST_F(ApplicationCommands, DescExportReplacesTheFileWholeOrNotAtAll)
{
    test::TempFolder folder;
    const std::string path = folder / "export.txt";
    // The helper is handed the path and a callback that runs the export. The callback returns true
    // when the command printed its success line, so what the command claims can be held against
    // what is in the file.
    test::ExpectReplacedWholeOrNotAtAll(path, [&] {
        const std::string printed = Run(("/descExport " + path).c_str());
        return printed == "Export description is saved to " + path + "\n";
    });
}

}  // namespace
}  // namespace apptest
