/*
 * Checks the console as scripts and the engine configuration see it. The fixture registers the
 * configuration's variables with the console, which also makes the console a global object that
 * scripts fetch by name. Tests then call its methods from script text and read the outcome from
 * the console itself or from one script global. Most calls need Start first; before it, Toggle
 * does nothing.
 */
#include "Core/console/IConsole.h"

#include "Engine/console/ConsoleTestSupport.h"
#include "Core/script/ScriptTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace console_test;
using script_test::Runs;

namespace {

// The console published to scripts through the engine configuration, as the application does.
class ConsoleScriptTest : public ConsoleTest {
protected:
    ConsoleScriptTest() { m_config->RegisterVariables(m_console.get()); }
    // Clears the script global, so that one test's result cannot be taken for the next one's.
    ~ConsoleScriptTest() override { Runs("console_test_result = nil"); }
};

}  // namespace

TEST_F(ConsoleScriptTest, EngineConfigurationPublishesTheConsole)
{
    EXPECT_EQ(m_config->GetConsole(), m_console.get());
    // One reference belongs to the fixture and one to the configuration; deleting the
    // configuration below brings the count back to 1.
    EXPECT_EQ(m_console->GetRefCount(), 2);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("console"), m_console.get());
    EXPECT_EQ(tkx::g_Kernel->FindClass("IConsole"), tkx::IConsole::StaticClass());
    for (const char* name : {"r_width", "video03", "markerColor15", "shaderMacro7", "weather_AtmoRadius"})
        EXPECT_NE(m_console->FindVariable(name), nullptr) << name;
    EXPECT_EQ(m_console->FindVariable("video0"), nullptr);

    m_config.reset();
    EXPECT_EQ(m_console->GetRefCount(), 1);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("console"), nullptr);
}

TEST_F(ConsoleScriptTest, ConfigurationFileGoesThroughTheConsole)
{
    test::TempFolder folder;
    Start(false);
    m_config->r_maxLights.SetInt(3, false);
    ASSERT_TRUE(m_config->SaveConfig((folder / "config.cfg").c_str()));
    // Changed after saving, so reading 3 afterwards proves that the value came from the file.
    m_config->r_maxLights.SetInt(7, false);
    ASSERT_TRUE(m_config->LoadConfig((folder / "config.cfg").c_str()));
    EXPECT_EQ(m_config->r_maxLights.GetI(), 3);

    // This configuration was never registered with a console, so it can neither load nor save,
    // even though the file exists.
    tkx::EngineConfig alone;
    EXPECT_FALSE(alone.LoadConfig((folder / "config.cfg").c_str()));
    EXPECT_FALSE(alone.SaveConfig((folder / "config.cfg").c_str()));
}

TEST_F(ConsoleScriptTest, ToggleBeforeInitChangesNothing)
{
    ASSERT_TRUE(Runs("console_test_result = GET_GLOBAL_OBJECT('console'):Toggle(true)"));
    // Before the start the call returns nothing to the script, not even zero.
    EXPECT_EQ(script_test::GlobalText("console_test_result"), "<nil>");
    EXPECT_FALSE(m_console->IsOpen());

    Start(false);
    ASSERT_TRUE(Runs("console_test_result = GET_GLOBAL_OBJECT('console'):Toggle(true)"));
    EXPECT_EQ(script_test::GlobalNumber("console_test_result"), 1);
    EXPECT_TRUE(m_console->IsOpen());
}

TEST_F(ConsoleScriptTest, PrintClearAndCommands)
{
    Start(false);
    ASSERT_TRUE(Runs("GET_GLOBAL_OBJECT('console'):PrintF('100%d %s\\n')"));
    // The text is printed as it stands: the percent signs are not treated as format marks, though
    // no arguments follow.
    EXPECT_EQ(Text(), "100%d %s\n");
    ASSERT_TRUE(Runs("GET_GLOBAL_OBJECT('console'):Clear()"));
    EXPECT_TRUE(Lines().empty());

    ASSERT_TRUE(Runs("GET_GLOBAL_OBJECT('console'):executeCommand('conClear')"));
    // executeCommand prints just the answer, while InputLine below first repeats the typed line
    // and then reports the change.
    EXPECT_EQ(Text(), "No command or variable found\n");

    m_console->Clear();
    ASSERT_TRUE(Runs("console_test_result = GET_GLOBAL_OBJECT('console'):InputLine('/r_maxLights 2')"));
    EXPECT_EQ(script_test::GlobalNumber("console_test_result"), 1);
    EXPECT_EQ(m_config->r_maxLights.GetI(), 2);
    EXPECT_EQ(Text(), "/r_maxLights 2\nr_maxLights changed to \"2\"\n");
}

TEST_F(ConsoleScriptTest, ScreenSizeIsClamped)
{
    Start(false);
    const struct {
        const char* call;
        // The fraction is held between 0.2 and 1: 0.1 is raised, 2 is cut, and 0.7 passes
        // unchanged.
        float fraction;
    } cases[] = {{"SetScreenSize(0.1)", 0.2f}, {"SetScreenSize(2)", 1.0f}, {"SetScreenSize(0.7)", 0.7f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Runs((std::string("GET_GLOBAL_OBJECT('console'):") + c.call).c_str()));
        EXPECT_FLOAT_EQ(m_console->GetScreenSize(), c.fraction) << c.call;
    }
    // A further Init sets the size back to one half, dropping the 0.7 from the last case.
    m_console->Init(1024, 768);
    EXPECT_FLOAT_EQ(m_console->GetScreenSize(), 0.5f);
}
