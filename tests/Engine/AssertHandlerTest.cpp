/*
 * Checks the text of the assertion dialog first, by building it directly and comparing the path,
 * program name and expression parts, and then the callback that logs an assertion and shows that
 * dialog. The callback tests read two outputs, the test log from a mark onward and the captured
 * stderr, where the dialog's text appears. The program name and the render thread's id are global,
 * so what one call leaves there affects the next.
 */
#include "Engine/AssertHandler.h"

#include "Core/Stackwalker.h"
#include "platform/DebugBreak.h"
#include "support/BreakRecorder.h"
#include "platform/Thread.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Text(const std::string& expression, const std::string& file, int line)
{
    return tkx::AssertionDialogText(expression.c_str(), file.c_str(), line).c_str();
}

// The text between "File: " and the line's end.
std::string FileLine(const std::string& text)
{
    // The 6 is the length of "File: ", so the result starts at the path itself.
    const size_t start = text.find("File: ") + 6;
    return text.substr(start, text.find('\n', start) - start);
}

// The slash counts toward nameLength: Path(110, 20) is 110 d's, a slash and 19 n's, 130 characters
// in all.
std::string Path(int folderLength, int nameLength)
{
    return std::string(folderLength, 'd') + "/" + std::string(nameLength - 1, 'n');
}

struct PathCase {
    const char* name;
    std::string path;
    std::string shown;
};

TEST(AssertionDialog, ShortensLongSourcePaths)
{
    const std::string deepShort = Path(110, 20);   // D = 110 > 75, N = 20 < 37
    const std::string deepLong = Path(80, 40);     // D = 80 >= 75, N = 40
    const std::string shallow = Path(60, 60);      // D = 60 < 75
    // Shortened paths all come out at 112 characters, and a path of exactly 112 stays whole: 89 +
    // 3 + 20, 72 + 3 + 17 + 3 + 17, and 79 + 3 + 30.
    const PathCase cases[] = {
        {"fits", Path(100, 12), Path(100, 12)},
        {"deep folder, short name", deepShort, deepShort.substr(0, 89) + "..." + deepShort.substr(110)},
        {"deep folder, long name", deepLong,
         deepLong.substr(0, 72) + "..." + deepLong.substr(80, 17) + "..." + deepLong.substr(120 - 17)},
        {"shallow folder", shallow, shallow.substr(0, 109 - 30) + "..." + shallow.substr(120 - 30)},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileLine(Text("x", c.path, 1)), c.shown);
    }
    EXPECT_EQ(FileLine(Text("x", deepShort, 1)).size(), 89u + 3 + 20);
}

TEST(AssertionDialog, ShowsTheProgramNameOnlyOnce)
{
    tkx::g_ExeName = CStr("skidrail");
    EXPECT_EQ(Text("a == b", "src/a.cpp", 42),
              "Assertion failed!\n\nProgram: skidrail\nFile: src/a.cpp\nLine: 42\n\nExpression: a == b");
    // Building the text empties the global name, so the second text has nothing after "Program: ".
    EXPECT_EQ(tkx::g_ExeName, "");
    EXPECT_NE(Text("a == b", "src/a.cpp", 42).find("\nProgram: \nFile: "), std::string::npos);

    const std::string longName(130, 'p');
    tkx::g_ExeName = CStr(longName.c_str());
    EXPECT_NE(Text("x", "f", 1).find("Program: ..." + longName.substr(130 - 106) + "\n"), std::string::npos);
}

TEST(AssertionDialog, CutsALongExpressionAt1074Characters)
{
    const std::string expression(2000, 'e');
    const std::string text = Text(expression, "src/a.cpp", 7);
    // The limit covers the whole text, headings included, and the three dots come on top of it.
    ASSERT_EQ(text.size(), 1074u + 3);
    EXPECT_EQ(text.substr(1074), "...");
    EXPECT_EQ(text[1073], 'e');
}

class AssertCallbackTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        testlog::Open();
    }
    // The id is global and would otherwise outlive the test that sets it.
    void TearDown() override { tkx::SetRenderThreadId(0); }

    test::BreakRecorder m_breaks;
};

TEST_F(AssertCallbackTest, LogsAndShowsTheDialogThenGoesOnWithoutADebugger)
{
    const size_t mark = testlog::Mark();
    testing::internal::CaptureStderr();
    tkx::AssertCallback("count > 0", "src/game/Thing.cpp", 12);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(testlog::Since(mark).find("Assertion failed at src/game/Thing.cpp:12\nexpression count > 0"), std::string::npos);
    EXPECT_NE(shown.find("Dust Rover: Assertion failed!"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Expression: count > 0"), std::string::npos);
    // A break is expected just when a debugger is attached, so the test also passes when run under
    // one.
    EXPECT_EQ(m_breaks.reasons().size(), platform::IsDebuggerAttached() ? 1u : 0u);
}

TEST_F(AssertCallbackTest, OnTheRenderThreadOnlyLogs)
{
    const size_t mark = testlog::Mark();
    testing::internal::CaptureStderr();
    std::thread render([] {
        tkx::SetRenderThreadId(platform::CurrentThreadId());
        tkx::AssertCallback("frame ready", "src/render/Frame.cpp", 99);
    });
    render.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(testlog::Since(mark).find("Assertion failed at src/render/Frame.cpp:99\nexpression frame ready"),
              std::string::npos);

    // Other threads still show the dialog.
    testing::internal::CaptureStderr();
    // The id still names the joined thread, so this call comes from a different one.
    tkx::AssertCallback("frame ready", "src/render/Frame.cpp", 99);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Assertion failed!"), std::string::npos);
}

}  // namespace
