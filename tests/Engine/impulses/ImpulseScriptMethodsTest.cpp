/*
 * Runs script code against the published impulse object and checks both what the scripts get back
 * and what changed in the object. SetUp follows a fixed order: the class is registered so that
 * scripts find its methods, Init publishes the object as IMPULSES, and only then can a script
 * fetch it into a global. Runs executes a piece of script and turns an error into a test failure
 * with the script's message, so an assert inside the script fails the C++ test.
 */
#include "Engine/impulses/ImpulseScriptMethods.h"

#include "Core/Kernel.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Engine/impulses/GameImpulse.h"
#include "platform/input/KeyCodes.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "tests/Engine/impulses/ImpulseTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

::testing::AssertionResult Runs(const char* code)
{
    const int result = tkx::g_Kernel->GetScriptServer()->Execute(code, "impulse_test");
    if (result == SCRIPT_OK)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "result " << result << ": " << GetLastScriptError()->m_message.c_str();
}

class ImpulseScriptMethodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::RegisterImpulseClass();
        m_impulses.SetHost(&m_host);
        m_impulses.Init();
        // Fetched anew for each test, because the fixture's object goes away with the test and the
        // script global would still refer to the old one.
        ASSERT_TRUE(Runs("IMPULSES = GET_GLOBAL_OBJECT \"IMPULSES\""));
    }

    test::ImpulseHostDouble m_host;
    test::TestImpulse m_impulses;
};

TEST_F(ImpulseScriptMethodsTest, MethodsPushTheirResultsAndScriptsGoOn)
{
    test::LogCapture log;
    // A wrong name gives the script a 0 and not an error, so the lines after it still run.
    ASSERT_TRUE(Runs("assert(IMPULSES:BindKey1(\"CS_VEHICLE\", \"KEY_NOPE\", \"IM_FWD\") == 0)\n"
                     "assert(IMPULSES:BindKey3(\"CS_VEHICLE\", \"KEY_W\", \"\", \"\", \"IM_NOPE\") == 0)\n"
                     "assert(IMPULSES:BindKey2(\"CS_VEHICLE\", \"KEY_W\", \"KEY_W\", \"IM_FWD\") == 1)\n"
                     "assert(IMPULSES:BindKey3(\"CS_VEHICLE\", \"KEY_A\", \"KEY_S\", \"KEY_D\", \"IM_BK\") == 1)\n"
                     "assert(IMPULSES:BindKeysToScript(\"KEY_F5\", \"x = 1\") == 1)\n"
                     "assert(IMPULSES:UnbindKey3(\"CS_VEHICLE\", \"KEY_D\", \"KEY_S\", \"KEY_A\", \"IM_BK\") == 1)\n"
                     "assert(IMPULSES:UnbindKey2(\"CS_NOWHERE\", \"KEY_A\", \"KEY_S\", \"IM_BK\") == 0)\n"
                     "assert(IMPULSES:UnbindKey1(\"CS_VEHICLE\", \"KEY_Q\", \"IM_LEFT\") == 1)\n"));
    const std::vector<std::string> texts = log.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "UnbindKey failed because not any valid keys were specified: KEY_NOPE  "),
              texts.end());
    // The 4 is the index of IM_FWD in kGameImpulses. KEY_W was named twice in the call and is
    // found as a single key.
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_W}, 0), 4);
    // Bound as A, S, D and taken away as D, S, A, which shows that the order of the keys does not
    // matter here either.
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_A, tkx::KEY_S, tkx::KEY_D}, 0), -1);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_F5}, 0), tkx::kScriptImpulse);

    // select('#') counts the returned values, so this tells no result at all from a single nil.
    ASSERT_TRUE(Runs("assert(select('#', IMPULSES:UnbindAll()) == 0)"));
    EXPECT_TRUE(m_impulses.GetTables().empty());
}

TEST_F(ImpulseScriptMethodsTest, FileMethodsReturnTheirResults)
{
    // Without a path neither file method can succeed, and both must hand their 0 to the script.
    m_impulses.m_profilePath.clear();
    test::LogCapture log;
    ASSERT_TRUE(Runs("assert(IMPULSES:SaveToProfile() == 0)\nassert(IMPULSES:LoadFromProfile() == 0)"));
}

TEST_F(ImpulseScriptMethodsTest, CallsOnSomethingElseRaiseAnError)
{
    test::AssertRecorder asserts;
    test::LogCapture log;
    // Called with a dot, the method gets the mode name where the object belongs. The next two
    // calls put an object of another class and nil in that place.
    EXPECT_FALSE(Runs("IMPULSES.BindKey1(\"CS_VEHICLE\", \"KEY_W\", \"IM_FWD\")"));
    EXPECT_FALSE(
        Runs("IMPULSES.BindKey1(GET_GLOBAL_OBJECT \"script server\", \"CS_VEHICLE\", \"KEY_W\", \"IM_FWD\")"));
    EXPECT_FALSE(Runs("IMPULSES.UnbindAll(nil)"));
    EXPECT_TRUE(m_impulses.GetTables().empty());
    const std::vector<std::string> texts = log.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Did you use '.' instead of ':'?"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Invalid argument, GameImpulse expected"), texts.end());
    // Each of the three wrong calls must raise one assertion besides its script error.
    EXPECT_EQ(asserts.texts().size(), 3u);
}

TEST_F(ImpulseScriptMethodsTest, ScriptBindingRunsOnRelease)
{
    // IM_FWD is bound first to create the table of mode 0, since a script binding goes only into
    // tables that exist.
    ASSERT_TRUE(Runs("bindingRuns = 0\n"
                     "IMPULSES:BindKey1(\"CS_VEHICLE\", \"KEY_W\", \"IM_FWD\")\n"
                     "IMPULSES:BindKeysToScript(\"KEY_CONTROL KEY_F5\", \"bindingRuns = bindingRuns + 1\")"));
    m_impulses.OnKey(tkx::KEY_LCONTROL, true, false, 0, 0, 0, 0, nullptr);
    m_impulses.OnKey(tkx::KEY_F5, true, false, 0, 0, 0, 0, nullptr);
    // Pressing the whole combination runs nothing yet; the script runs once while the two keys are
    // let go.
    EXPECT_TRUE(Runs("assert(bindingRuns == 0)"));
    m_impulses.OnKey(tkx::KEY_F5, false, false, 0, 0, 0, 0, nullptr);
    m_impulses.OnKey(tkx::KEY_LCONTROL, false, false, 0, 0, 0, 0, nullptr);
    EXPECT_TRUE(Runs("assert(bindingRuns == 1)"));
}

TEST(ImpulseScriptMethods, TableDescribesTwelveMethods)
{
    int count = 0;
    // The table ends with an entry whose name is null.
    for (const ScriptMethod* method = tkx::g_gameImpulseMethods; method->m_name; ++method) {
        EXPECT_EQ(method->m_kind, SCRIPT_METHOD_CONTEXT) << method->m_name;
        ++count;
    }
    EXPECT_EQ(count, 12);
    // Entries are also checked by position, so reordering the table breaks these checks even if
    // the methods stay the same.
    const ScriptMethod& bindKey1 = tkx::g_gameImpulseMethods[2];
    EXPECT_STREQ(bindKey1.m_name, "BindKey1");
    // The argument text holds runs of 13 and 15 tabs between its parts; they are built by count
    // because they could not be told apart by eye.
    const std::string oneKey =
        "string strGameMode," + std::string(13, '\t') + "string strKey1," + std::string(15, '\t') + "string strImp";
    EXPECT_EQ(bindKey1.m_arguments, oneKey);
    EXPECT_STREQ(tkx::g_gameImpulseMethods[7].m_returnType, "void");
    EXPECT_EQ(tkx::GameImpulse::StaticClass()->m_scriptMethods, tkx::g_gameImpulseMethods);
    // The class gives no function for creating objects; scripts work with the one published under
    // its global name.
    EXPECT_EQ(tkx::GameImpulse::StaticClass()->m_fnCreateObject, nullptr);
}

}  // namespace
