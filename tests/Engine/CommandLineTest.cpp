/*
 * Checks that a command line is split into switches with optional values, and that switches are
 * looked up by exact name.
 */
#include "Engine/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* line;
    const char* name;
    const char* value;  // GetSwitch of name
    // Different switches found: -map given twice counts once, and its later value wins.
    int count;
};

TEST(CommandLine, SwitchesAndValues)
{
    const Case cases[] = {
        {"-con -map town", "-map", "town", 2},
        {"-con -map town", "-con", "", 2},
        {"-con", "-map", "none", 1},
        {"-map \xC3\xEE\xF0\xEE\xE4", "-map", "", 1},
        {"-map first -map second", "-map", "second", 1},
        {"-map -con", "-map", "", 2},
        {"game.exe  -map\ttown-2", "-map", "town", 2},
        {"", "-con", "none", 0},
    };
    for (const Case& c : cases) {
        tkx::CommandLine line;
        EXPECT_EQ(line.ParseCommandLine(CStr(c.line)), c.count) << c.line;
        // Converted to std::string so that the text is compared, not the pointers.
        EXPECT_EQ(std::string(line.GetSwitch(CStr(c.name)).c_str()), c.value) << c.line;
    }
}

TEST(CommandLine, SwitchNamesMatchExactly)
{
    tkx::CommandLine line;
    line.ParseCommandLine(CStr("-Con -map town"));
    EXPECT_TRUE(line.HasSwitch(CStr("-Con")));
    EXPECT_FALSE(line.HasSwitch(CStr("-con")));
    // The dash is part of the name.
    EXPECT_FALSE(line.HasSwitch(CStr("map")));
    EXPECT_STREQ(line.GetText().c_str(), "-Con -map town");
}

}  // namespace
