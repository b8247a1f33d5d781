/*
 * Loads and saves configuration files and checks the variables, the log and the written text. Each
 * file holds one config element whose attributes are variable names and values. Loading sets
 * registered variables and stores the names it does not know; a stored value goes to a variable
 * registered later, or is written back after the variables when saving. The tests build small
 * files with ConfigFile and take saved ones apart with AttributeLines.
 */
#include "ConsoleTestSupport.h"
#include "Core/cvar/CVar.h"
#include "Core/script/ScriptTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace console_test;
using test::TempFolder;

namespace {

// Used both to write the input files and to check how a saved file begins.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>";

std::string ConfigFile(const std::string& attributes)
{
    return std::string(kDeclaration) + "\n<config " + attributes + " />\n";
}

// The attribute lines of a saved configuration, in file order.
std::vector<std::string> AttributeLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream input(file);
    // Attribute lines start with a tab, which the declaration and the opening of the element do
    // not. The last attribute line keeps the closing " />" of the element.
    for (std::string line; std::getline(input, line);)
        if (!line.empty() && line[0] == '\t')
            lines.push_back(line);
    return lines;
}

}  // namespace

TEST_F(ConsoleTest, LoadSetsReadOnlyVariablesAndKeepsUnknownNames)
{
    TempFolder folder;
    Start();
    const std::string path = folder.Write("config.cfg", ConfigFile("r_width=\"800\" unknownVar=\"5\" unknownVar=\"6\""));
    ASSERT_FALSE(m_console->LoadConfig(path.c_str()));  // a repeated attribute does not parse

    // Overwrites the first file under the same path. A read-only variable such as r_width can be
    // set from a file, and its default stays 1024.
    folder.Write("config.cfg", ConfigFile("r_width=\"800\" unknownVar=\"5\" r_enableFog=\"yep\" profile=\"a &amp; b\""));
    ASSERT_TRUE(m_console->LoadConfig(path.c_str()));
    EXPECT_EQ(m_config->r_width.GetI(), 800);
    EXPECT_STREQ(m_config->r_width.GetDefault(), "1024");
    EXPECT_TRUE(m_config->r_enableFog.GetB());
    EXPECT_STREQ(m_config->profile.GetS().c_str(), "a & b");

    // Starts as 1 and becomes 5 on registration, because the name was stored when the file was
    // loaded.
    tkx::CVar later;
    later.Init("unknownVar", "1", tkx::CVAR_INT, tkx::CVAR_NORMAL);
    m_console->RegisterVariable(&later, nullptr);
    EXPECT_EQ(later.GetI(), 5);

    // A second file does not replace a stored value.
    folder.Write("second.cfg", ConfigFile("otherVar=\"7\" unknownVar=\"9\""));
    // By now the name belongs to a registered variable, so 9 goes to that variable and the stored
    // 5 stays. A second variable of the same name shows this: it receives 5.
    ASSERT_TRUE(m_console->LoadConfig((folder / "second.cfg").c_str()));
    EXPECT_EQ(later.GetI(), 9);
    tkx::CVar other;
    other.Init("unknownVar", "1", tkx::CVAR_INT, tkx::CVAR_NORMAL);
    m_console->RegisterVariable(&other, nullptr);
    EXPECT_EQ(other.GetI(), 5);
    // The console holds pointers to these local variables and outlives them, so they must be taken
    // out before the test ends.
    m_console->UnregisterVariable(&later);
    m_console->UnregisterVariable(&other);
}

TEST_F(ConsoleTest, LoadFailuresAreLogged)
{
    TempFolder folder;
    // Created before the loads, so that Since covers the messages they log.
    script_test::LogTail log;
    Start();
    const std::string noConfig = folder.Write("other.cfg", std::string(kDeclaration) + "\n<settings r_width=\"800\" />\n");
    EXPECT_FALSE(m_console->LoadConfig(noConfig.c_str()));
    // The value 800 stands in an element of another name and must not be applied.
    EXPECT_EQ(m_config->r_width.GetI(), 1024);
    EXPECT_NE(log.Since().find("Config:: cannot find 'config' node"), std::string::npos) << log.Since();

    const std::string missing = folder / "missing.cfg";
    EXPECT_FALSE(m_console->LoadConfig(missing.c_str()));
    // The check ends at "err: ", so the wording of the system's reason does not matter.
    EXPECT_NE(log.Since().find("Console:: cannot load " + missing + " err: "), std::string::npos) << log.Since();
}

// The variables sorted by name, then the names read that no variable carries, as they were read.
TEST_F(ConsoleTest, SaveWritesEveryVariableSortedByNameThenUnknownNames)
{
    TempFolder folder;
    Start();
    // The two unknown names are deliberately not in alphabetical order, to tell reading order from
    // sorted order.
    const std::string path =
        folder.Write("config.cfg", ConfigFile("r_enableFog=\"yep\" zOrphan=\"1\" orphan=\"a &amp; b\""));
    ASSERT_TRUE(m_console->LoadConfig(path.c_str()));
    EXPECT_TRUE(m_console->SaveConfig(path.c_str()));

    const std::string saved = test::ReadWholeFile(path);
    EXPECT_EQ(saved.rfind(kDeclaration, 0), 0u) << saved.substr(0, 200);
    std::vector<std::string> lines = AttributeLines(saved);
    ASSERT_EQ(lines.size(), m_config->GetVariables().size() + 2);
    // The last line carries the end of the element. The extra parentheses keep the comma of the
    // braced list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>(lines.end() - 2, lines.end())),
              (std::vector<std::string> {"\tzOrphan=\"1\"", "\torphan=\"a &amp; b\" />"}));
    lines.resize(lines.size() - 2);
    // A strict comparison, so equal neighbours fail too and no variable can be written twice.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(lines[i - 1], lines[i]);
    // Values are saved as the text they were given: "yep" is not turned into another word for
    // true, and "-0.1f" below keeps its suffix.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tr_enableFog=\"yep\""), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tg_overlaySlopeScale=\"-0.1f\""), lines.end());

    // Once a variable of the name is registered, its own value is written, once.
    tkx::CVar orphan;
    orphan.Init("orphan", "x", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    m_console->RegisterVariable(&orphan, nullptr);
    // Registration alone would hand over the stored "a & b". A different value shows that the
    // variable's own text is saved.
    orphan.SetFromString("changed", true);
    EXPECT_TRUE(m_console->SaveConfig(path.c_str()));
    const std::string again = test::ReadWholeFile(path);
    EXPECT_EQ(script_test::Count(again, "orphan="), 1) << again;
    EXPECT_NE(again.find("\torphan=\"changed\""), std::string::npos);
    m_console->UnregisterVariable(&orphan);
}

TEST_F(ConsoleTest, SaveFailureIsLogged)
{
    TempFolder folder;
    script_test::LogTail log;
    Start();
    const std::string path = folder / "missing/config.cfg";
    // The result is true although the folder is missing, so the failure shows in the log alone.
    EXPECT_TRUE(m_console->SaveConfig(path.c_str()));
    EXPECT_NE(log.Since().find("Console:: cannot save " + path + " err: WriteXmlFile:"), std::string::npos)
        << log.Since();
}

TEST_F(ConsoleTest, DemoConfigurationIsInTheSavedFormat)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // Must be fatal, since building a string from a null pointer is undefined.
    ASSERT_NE(source, nullptr);
    const std::string demo = std::string(source) + "/data/config.cfg";
    Start();
    // The intro videos, which the engine hands to the console after its list.
    for (tkx::CVar& video : m_config->video0)
        m_console->RegisterVariable(&video, nullptr);
    ASSERT_TRUE(m_console->LoadConfig(demo.c_str()));
    EXPECT_FALSE(m_config->r_fullScreen.GetB());
    EXPECT_EQ(m_config->r_width.GetI(), 1024);
    EXPECT_EQ(m_config->r_height.GetI(), 768);
    EXPECT_FLOAT_EQ(m_config->gammaGamma.GetF(), 0.5f);
    EXPECT_FLOAT_EQ(m_config->gammaBrightness.GetF(), 0.5f);
    EXPECT_FLOAT_EQ(m_config->gammaContrast.GetF(), 0.5f);

    // A console that knows only the file's variables writes the file again byte for byte.
    const std::vector<std::string> lines = AttributeLines(test::ReadWholeFile(demo));
    // The second console is given the same variable objects, so it sees the values loaded above
    // without reading the file itself.
    ref_ptr<tkx::ConsoleImp> console(new tkx::ConsoleImp());
    for (const std::string& line : lines) {
        // Cuts the name out from behind the tab: in a line starting with a tab and r_width= the
        // equals sign is at index 8, so 7 characters are taken from index 1.
        const std::string name = line.substr(1, line.find('=') - 1);
        tkx::CVar* variable = m_console->FindVariable(name.c_str());
        ASSERT_NE(variable, nullptr) << name;
        console->RegisterVariable(variable, nullptr);
    }
    TempFolder folder;
    console->SaveConfig((folder / "config.cfg").c_str());
    // Saving sorts by name, so the demo file must list its attributes in that order to match.
    EXPECT_EQ(test::ReadWholeFile(folder / "config.cfg"), test::ReadWholeFile(demo));
}
