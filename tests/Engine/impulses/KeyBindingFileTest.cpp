#include "Engine/impulses/KeyBindingFile.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/ApplicationEvent.h"
#include "platform/input/KeyCodes.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/Engine/impulses/ImpulseTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using Lines = std::vector<std::string>;
// Mode -> impulse -> key combinations, the script bindings left out.
using Bindings = std::map<int, std::map<int, std::vector<std::vector<int>>>>;

Bindings BindingsOf(const tkx::GameImpulse& impulses)
{
    Bindings bindings;
    for (const auto& [mode, table] : impulses.GetTables())
        for (const tkx::BindingRecord& record : table.GetRecords())
            for (const tkx::KeySet& keys : record.m_keySets)
                if (record.m_impulse != tkx::kScriptImpulse)
                    bindings[mode][record.m_impulse].emplace_back(keys.begin(), keys.end());
    return bindings;
}

bool Contains(const Lines& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

constexpr const char* kDefaults =
    "IMPULSES = GET_GLOBAL_OBJECT \"IMPULSES\"\nIMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_W\",\"IM_FWD\")\n";
constexpr const char* kScripts =
    "IMPULSES = GET_GLOBAL_OBJECT \"IMPULSES\"\nIMPULSES:BindKeysToScript(\"KEY_F5\", \"x = 1\")\n";

class KeyBindingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::RegisterImpulseClass();
        m_defaults = CVAR(pathToDefaultKeyBindings).GetS().c_str();
        m_scripts = CVAR(pathToScriptKeyBindings).GetS().c_str();
        UseFiles(m_folder / "defaults.lua", m_folder / "scripts.lua");
        m_impulses.SetHost(&m_host);
        m_impulses.Init();
        m_host.m_posted.clear();
    }
    void TearDown() override { UseFiles(m_defaults, m_scripts); }

    static void UseFiles(const std::string& defaults, const std::string& scripts)
    {
        CVAR(pathToDefaultKeyBindings).SetFromString(defaults.c_str(), true);
        CVAR(pathToScriptKeyBindings).SetFromString(scripts.c_str(), true);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void BindSample()
    {
        m_impulses.BindKey1("CS_CINEMATIC", "KEY_ESCAPE", "IM_CINEMATIC_SKIP");
        m_impulses.BindKey1("CS_VEHICLE", "KEY_S", "IM_BK");
        m_impulses.BindKey2("CS_VEHICLE", "KEY_SHIFT", "KEY_W", "IM_FWD");
        m_impulses.BindKey2("CS_VEHICLE", "KEY_W", "KEY_SHIFT", "IM_FWD");
        m_impulses.BindKey3("CS_VEHICLE", "KEY_CONTROL", "KEY_SHIFT", "KEY_F12", "IM_DEBUG_WIREFRAME");
        m_impulses.BindKey1("CS_VEHICLE", "KEY_A", "IM_LEFT");
        m_impulses.BindKey1("CS_VEHICLE", "KEY_A", "IM_RIGHT");
        m_impulses.BindKeysToScript("KEY_F5", "x = 1");
    }

    test::TempFolder m_folder;
    std::string m_defaults;
    std::string m_scripts;
    test::ImpulseHostDouble m_host;
    test::TestImpulse m_impulses;
};

TEST_F(KeyBindingFileTest, SaveAfterUnbindAllWritesTheHeaderAlone)
{
    BindSample();
    m_impulses.UnbindAll();
    const std::string path = m_folder / "empty.lua";
    ASSERT_EQ(m_impulses.SaveToFile(path.c_str()), 1);
    EXPECT_EQ(test::ReadWholeFile(path), tkx::kKeyBindingsHeader);

    BindSample();
    EXPECT_EQ(m_impulses.LoadFromFile(path.c_str(), true), 1);
    EXPECT_TRUE(m_impulses.GetTables().empty());
}

TEST_F(KeyBindingFileTest, WriterOrdersLinesByModeImpulseAndBindingAndLeavesScriptsOut)
{
    BindSample();
    const std::string path = m_folder / "bindings.lua";
    ASSERT_EQ(m_impulses.SaveToFile(path.c_str()), 1);
    EXPECT_EQ(test::ReadWholeFile(path),
              std::string(tkx::kKeyBindingsHeader) +
                  "IMPULSES:BindKey2(\"CS_VEHICLE\",\"KEY_W\",\"KEY_SHIFT\",\"IM_FWD\")\n"
                  "IMPULSES:BindKey2(\"CS_VEHICLE\",\"KEY_W\",\"KEY_SHIFT\",\"IM_FWD\")\n"
                  "IMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_S\",\"IM_BK\")\n"
                  "IMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_A\",\"IM_RIGHT\")\n"
                  "IMPULSES:BindKey3(\"CS_VEHICLE\",\"KEY_F12\",\"KEY_CONTROL\",\"KEY_SHIFT\",\"IM_DEBUG_WIREFRAME\")\n"
                  "IMPULSES:BindKey1(\"CS_CINEMATIC\",\"KEY_ESCAPE\",\"IM_CINEMATIC_SKIP\")\n");
}

TEST_F(KeyBindingFileTest, LoadingASavedFileGivesTheTablesBackWithoutScripts)
{
    BindSample();
    const Bindings saved = BindingsOf(m_impulses);
    const std::string path = m_folder / "bindings.lua";
    ASSERT_EQ(m_impulses.SaveToFile(path.c_str()), 1);
    m_host.m_posted.clear();
    ASSERT_EQ(m_impulses.LoadFromFile(path.c_str(), true), 1);
    EXPECT_EQ(BindingsOf(m_impulses), saved);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_F5}, 0), -1);
    // The file's UnbindAll and binds stay silent; one notice for all at the end.
    EXPECT_EQ(m_host.m_posted, (std::vector<std::pair<int, int>> {{tkx::AE_KEY_BINDINGS_CHANGED, -1}}));
    EXPECT_FALSE(m_impulses.IsLoading());
}

TEST_F(KeyBindingFileTest, SaveReplacesTheFileWholeOrNotAtAll)
{
    const std::string path = Write("bindings.lua", "old");
    m_impulses.BindKey1("CS_VEHICLE", "KEY_W", "IM_FWD");
    ASSERT_EQ(m_impulses.SaveToFile(path.c_str()), 1);
    EXPECT_NE(test::ReadWholeFile(path), "old");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
        ++files;
    EXPECT_EQ(files, 1u);

    test::LogCapture log;
    const std::string missing = m_folder / "missing/bindings.lua";
    EXPECT_EQ(m_impulses.SaveToFile(missing.c_str()), 0);
    EXPECT_EQ(log.texts(), (Lines {"Key bindings: fail to save to file " + missing +
                                   " - cannot open the file fo writing"}));
}

// A line of an unknown mode only logs the bind's message; the file goes on.
TEST_F(KeyBindingFileTest, UnknownNamesLogAndTheFileGoesOn)
{
    const std::string path = Write("names.lua", "IMPULSES = GET_GLOBAL_OBJECT \"IMPULSES\"\n"
                                                "IMPULSES:BindKey1(\"CS_NOWHERE\",\"KEY_S\",\"IM_BK\")\n"
                                                "IMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_W\",\"IM_FWD\")\n");
    test::LogCapture log;
    EXPECT_EQ(m_impulses.LoadFromFile(path.c_str(), true), 1);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_W}, 0), 4);
    EXPECT_TRUE(Contains(log.texts(), "UnbindKey failed because invalid game mode was specified: CS_NOWHERE"));
}

// The file is read as data, in the forms Lua gives such calls.
TEST_F(KeyBindingFileTest, HandWrittenFormsRead)
{
    const std::string path = Write("hand.lua", "-- by hand\n"
                                               "IMPULSES = GET_GLOBAL_OBJECT(\"IMPULSES\");\n"
                                               "IMPULSES:UnbindAll() IMPULSES : BindKey1 ( 'CS_VEHICLE' ,\n"
                                               "  \"KEY_W\", 'IM_FWD' ) -- forward\n"
                                               "IMPULSES:BindKeysToScript(\"KEY_F5\", \"LOG(\\\"-- a\\tb\\065\\\")\");\n");
    ASSERT_EQ(m_impulses.LoadFromFile(path.c_str(), true), 1);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_W}, 0), 4);
    std::vector<std::string> scripts;
    for (const tkx::BindingRecord& record : m_impulses.GetTables().at(0).GetRecords())
        if (record.m_impulse == tkx::kScriptImpulse)
            scripts.push_back(record.m_script.c_str());
    EXPECT_EQ(scripts, (Lines {"LOG(\"-- a\tbA\")"}));
}

// Anything but binding calls refuses the whole file, with the line where it stands; nothing of
// it runs.
TEST_F(KeyBindingFileTest, FilesWithAnythingButBindingCallsAreRefusedWhole)
{
    const std::string marker = m_folder / "ran";
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"os.execute('touch " + marker + "')", 2},
        {"io.open('" + marker + "', 'w'):close()", 2},
        {"error(\"broken here\")", 2},
        {"IMPULSES:SaveToDefaults()", 2},
        {"IMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_S\")", 2},
        {"IMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_S\",\"IM_BK\") x = 1", 2},
        {"IMPULSES.BindKey1(\"CS_VEHICLE\",\"KEY_S\",\"IM_BK\")", 2},
        {"IMPULSES:BindKey1(\"CS_\" .. \"VEHICLE\",\"KEY_S\",\"IM_BK\")", 2},
        {"IMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_S\",IM_BK)", 2},
        {"IMPULSES:BindKey1(\"CS_VEHICLE\",\n\"KEY_S\",\"IM_BK", 3},
        {"IMPULSES = GET_GLOBAL_OBJECT \"console\"", 2},
        {"IMPULSES = os", 2},
        {"--[[\nIMPULSES:UnbindAll()\n]]", 4},
    };
    for (const auto& c : cases) {
        const std::string path = Write("hostile.lua", "IMPULSES:BindKey1(\"CS_VEHICLE\",\"KEY_W\",\"IM_FWD\")\n" + c.text);
        test::LogCapture log;
        EXPECT_EQ(m_impulses.LoadFromFile(path.c_str(), true), 0) << c.text;
        EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_W}, 0), -1) << c.text;
        EXPECT_FALSE(std::filesystem::exists(marker)) << c.text;
        const std::string error = "Key bindings: loading error - (" + path + " @ " + std::to_string(c.line) + "): ";
        ASSERT_EQ(log.texts().size(), 1u) << c.text;
        EXPECT_EQ(log.texts()[0].rfind(error, 0), 0u) << log.texts()[0];
    }
    EXPECT_TRUE(m_host.m_posted.empty());
    test::LogCapture log;
    EXPECT_EQ(m_impulses.LoadFromFile((m_folder / "none.lua").c_str(), true), 0);
    EXPECT_EQ(log.texts(), (Lines {"Key bindings: loading error - (" + (m_folder / "none.lua") +
                                   " @ 0): file not found or could not be read"}));
}

TEST_F(KeyBindingFileTest, ShippedDefaultsLoadWithEveryLineAndSaveBackUnchanged)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string data = std::string(source) + "/data/scripts/";
    UseFiles(data + "DefaultKeyBindings.lua", data + "ScriptKeyBindings.lua");
    test::LogCapture log;
    ASSERT_EQ(m_impulses.LoadFromDefaults(), 1);
    for (const std::string& text : log.texts())
        EXPECT_EQ(text.find("failed"), std::string::npos) << text;
    EXPECT_TRUE(Contains(log.texts(), "Key bindings: were bind from defaults"));
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_CONTROL, tkx::KEY_SHIFT, tkx::KEY_L}, 0), tkx::kScriptImpulse);

    const std::string path = m_folder / "saved.lua";
    ASSERT_EQ(m_impulses.SaveToFile(path.c_str()), 1);
    EXPECT_EQ(test::ReadWholeFile(path), test::ReadWholeFile(data + "DefaultKeyBindings.lua"));
}

TEST_F(KeyBindingFileTest, ProfileFallsBackToTheDefaults)
{
    Write("defaults.lua", kDefaults);
    Write("scripts.lua", kScripts);
    m_impulses.m_profilePath = m_folder / "profile";
    std::filesystem::create_directories(m_impulses.m_profilePath);
    {
        test::LogCapture log;
        EXPECT_EQ(m_impulses.LoadFromProfile(), 0);
        EXPECT_TRUE(Contains(log.texts(), "Key bindings: error loading from profile file; load defaults instead"));
        EXPECT_TRUE(Contains(log.texts(), "Key bindings: were bind from defaults"));
    }
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_W}, 0), 4);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_F5}, 0), tkx::kScriptImpulse);

    m_impulses.BindKey1("CS_VEHICLE", "KEY_S", "IM_BK");
    ASSERT_EQ(m_impulses.SaveToProfile(), 1);
    EXPECT_TRUE(std::filesystem::exists(m_impulses.m_profilePath + "/KeyBindings.lua"));
    m_impulses.UnbindAll();
    {
        test::LogCapture log;
        EXPECT_EQ(m_impulses.LoadFromProfile(), 1);
        EXPECT_TRUE(Contains(log.texts(), "Key bindings: were loaded from profile"));
    }
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_S}, 0), 5);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_F5}, 0), tkx::kScriptImpulse);
}

TEST_F(KeyBindingFileTest, WithoutAProfileNothingTouchesTheDisk)
{
    Write("defaults.lua", kDefaults);
    const bool existed = std::filesystem::exists("/KeyBindings.lua");
    test::LogCapture log;
    EXPECT_EQ(m_impulses.LoadFromProfile(), 0);
    EXPECT_EQ(m_impulses.FindImpulseByKeys({tkx::KEY_W}, 0), 4);
    EXPECT_EQ(m_impulses.SaveToProfile(), 0);
    const std::string saveFailure =
        "Key bindings: fail to save to file \\KeyBindings.lua - cannot open the file fo writing";
    EXPECT_TRUE(Contains(log.texts(), saveFailure));
    EXPECT_EQ(std::filesystem::exists("/KeyBindings.lua"), existed);
}

TEST(KeyBindingFile, EveryOperationNeedsInit)
{
    test::TestImpulse impulses;
    test::LogCapture log;
    EXPECT_EQ(impulses.LoadFromFile("x.lua", true), 0);
    EXPECT_EQ(impulses.LoadFromDefaults(), 0);
    EXPECT_EQ(impulses.LoadFromProfile(), 0);
    EXPECT_EQ(impulses.SaveToFile("x.lua"), 0);
    EXPECT_EQ(impulses.SaveToDefaults(), 0);
    EXPECT_EQ(impulses.SaveToProfile(), 0);
    EXPECT_EQ(log.texts(), (Lines {"Key bindings: error loading from file cause is not inited",
                                   "Key bindings: error load from defaults cause impulses were not inited",
                                   "Key bindings: error load from profile cause impulses were not inited",
                                   "Key bindings: error save to file cause impulses were not inited",
                                   "Key bindings: error save to defaults cause impulses were not inited",
                                   "Key bindings: error save to profile cause impulses were not inited"}));
}

}  // namespace
