/*
 * Prints into the console's text store and reads lines back by number, counted from the current
 * line. Resize has to come first, since it derives the line width and the number of lines from the
 * screen. The store holds 65536 characters: a line is the screen width divided by the character
 * width, less 2, and the line count is 65536 divided by that.
 */
#include "Engine/console/ConsoleText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using tkx::ConsoleText;

namespace {

// A console laid out for a 1024-pixel screen: lines of 100 characters.
std::unique_ptr<ConsoleText> WideConsole()
{
    auto text = std::make_unique<ConsoleText>();
    text->Resize(1024, 10);
    return text;
}

std::string Trimmed(const CStr& line)
{
    // Lines come padded with blanks. For a line of blanks only, npos + 1 wraps to 0 and the result
    // is empty.
    std::string text = line.c_str();
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string Current(const ConsoleText& text, int back = 0)
{
    return Trimmed(text.Line(text.GetCurrentLine() - back));
}

}  // namespace

TEST(ConsoleText, DefaultScreenLayout)
{
    auto text = WideConsole();
    // 1024 / 10 - 2 = 100 characters, and 65536 / 100 gives 655 whole lines. Writing starts on the
    // last of them.
    EXPECT_EQ(text->GetLineWidth(), 100);
    EXPECT_EQ(text->GetLineCount(), 655);
    EXPECT_EQ(text->GetCurrentLine(), 654);
}

TEST(ConsoleText, CarriageReturns)
{
    auto text = WideConsole();
    text->Print("first\n");
    // The return discards "abc", and the newline after it opens no further line, so the empty
    // current line is still directly below "first".
    text->Print("abc\r\n");
    EXPECT_EQ(Current(*text), "");
    EXPECT_EQ(Current(*text, 1), "first");

    text->Print("abc\rX");
    EXPECT_EQ(Current(*text), "X");
}

TEST(ConsoleText, WordWrap)
{
    auto text = WideConsole();
    // The word would need columns 96 to 105 of a line of 100, so all of it moves down. A word
    // longer than a line, as below, is cut at column 100 instead.
    text->Print((std::string(95, 'a') + " " + std::string(10, 'w')).c_str());
    EXPECT_EQ(Current(*text), std::string(10, 'w'));
    EXPECT_EQ(Current(*text, 1), std::string(95, 'a'));

    text->Print("\n");
    text->Print(std::string(150, 'l').c_str());
    EXPECT_EQ(Current(*text), std::string(50, 'l'));
    EXPECT_EQ(Current(*text, 1), std::string(100, 'l'));
}

TEST(ConsoleText, TabsExpandToFourBlanks)
{
    auto text = WideConsole();
    // The two tabs in a row give four blanks in all, not eight.
    text->Print("\tx\t\ty\t");
    EXPECT_EQ(Current(*text), "    x    y");
}

TEST(ConsoleText, ResizeKeepsNewestLinesAtTheBottom)
{
    auto text = WideConsole();
    text->Print("one\ntwo\n");
    text->Resize(500, 10);
    EXPECT_EQ(text->GetLineWidth(), 48);
    EXPECT_EQ(text->GetCurrentLine(), 65536 / 48 - 1);
    EXPECT_EQ(Current(*text), "two");
    EXPECT_EQ(Current(*text, 1), "one");

    text->Resize(5, 10);
    // A screen too narrow for any text gets a fixed width of 38, and the old text is dropped:
    // 65536 / 38 gives 1724 lines.
    EXPECT_EQ(text->GetLineWidth(), 38);
    EXPECT_EQ(text->GetLineCount(), 1724);
    EXPECT_TRUE(text->DumpLines().empty());
}

TEST(ConsoleText, NarrowingResizeKeepsWritingInsideTheLine)
{
    auto text = WideConsole();
    // Leaves the column at 90 while the new lines have only 48, so the next character has to open
    // a new line.
    text->Print(std::string(90, 'a').c_str());
    text->Resize(500, 10);
    EXPECT_GE(text->GetColumn(), text->GetLineWidth());
    text->Print("b");
    EXPECT_EQ(Current(*text), "b");
}

TEST(ConsoleText, BlankAtAColumnEqualToTheNewWidthStartsANewLine)
{
    // Widths that divide the ring: the newest line is its last slot, so a write past the line
    // would land past the ring.
    const struct {
        int wideScreen, narrowScreen, width;
    } cases[] = {{1024, 660, 64}, {2000, 1300, 128}};
    for (const auto& c : cases) {
        ConsoleText text;
        text.Resize(c.wideScreen, 10);
        text.Print(std::string(size_t(c.width), 'a').c_str());
        text.Resize(c.narrowScreen, 10);
        ASSERT_EQ(text.GetLineWidth(), c.width);
        ASSERT_EQ(text.GetColumn(), c.width);
        const int newest = text.GetCurrentLine();
        // The blank is the first character to meet the full line. It must go to the new line and
        // be kept there, not be written at the old column.
        text.Print(" b");
        EXPECT_EQ(text.GetCurrentLine(), newest + 1) << c.width;
        EXPECT_EQ(Current(text), " b") << c.width;
        EXPECT_EQ(Current(text, 1), std::string(size_t(c.width), 'a')) << c.width;
    }
}

TEST(ConsoleText, DumpStartsAtTheFirstWrittenLineAndClearsTopBits)
{
    auto text = WideConsole();
    text->Print("plain\n\xE9t\xE9\n");
    const tkx::Vector<CStr> lines = text->DumpLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0].c_str(), "plain");
    // 0xE9 without its top bit is 0x69, the letter "i".
    EXPECT_STREQ(lines[1].c_str(), "iti");
}

TEST(ConsoleText, ScrollingStaysBelowTheCurrentLine)
{
    auto text = WideConsole();
    text->ScrollUp(3);
    EXPECT_EQ(text->GetDisplayLine(), text->GetCurrentLine() - 3);
    // Only three lines lie below the view, so scrolling down by ten stops at the current line.
    text->ScrollDown(10);
    EXPECT_EQ(text->GetDisplayLine(), text->GetCurrentLine());
}
