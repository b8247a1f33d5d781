/*
 * Drives the console's edit line directly, without a console or key codes, and reads back its
 * text, caret and length after every few edits. Type passes a whole string to Insert, which puts
 * it in at the caret, and Enter hands the line over and stores it for browsing. A caret equal to
 * the length stands behind the last character.
 */
#include "Engine/console/ConsoleInputLines.h"

#include <gtest/gtest.h>

#include <string>

using tkx::ConsoleInputLines;

namespace {

void Type(ConsoleInputLines& lines, const std::string& text)
{
    lines.Insert(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

TEST(ConsoleInputLines, HistoryBrowsing)
{
    ConsoleInputLines lines;
    lines.BrowseBack();
    EXPECT_STREQ(lines.GetText(), "");

    Type(lines, "first");
    EXPECT_STREQ(lines.Enter().c_str(), "first");
    Type(lines, "second");
    lines.Enter();
    Type(lines, "draft");

    lines.BrowseBack();
    EXPECT_STREQ(lines.GetText(), "second");
    lines.BrowseBack();
    EXPECT_STREQ(lines.GetText(), "first");
    EXPECT_EQ(lines.GetCaret(), 5);
    lines.BrowseForward();
    EXPECT_STREQ(lines.GetText(), "second");
    lines.BrowseForward();
    EXPECT_STREQ(lines.GetText(), "second");
    EXPECT_EQ(lines.GetCaret(), 0);
    lines.BrowseForward();
    EXPECT_STREQ(lines.GetText(), "second");
}

TEST(ConsoleInputLines, EditingAtTheCaret)
{
    ConsoleInputLines lines;
    Type(lines, "abd");
    lines.MoveCaret(2);
    Type(lines, "c");
    EXPECT_STREQ(lines.GetText(), "abcd");
    // The "c" went in at 2, so the caret is at 3: Delete takes the "d" after it and Backspace the
    // "c" before it.
    lines.Delete();
    lines.Backspace();
    EXPECT_STREQ(lines.GetText(), "ab");
    EXPECT_EQ(lines.GetCaret(), 2);
    // Delete at the end of the line and Backspace at 0 have nothing to take and must leave the
    // text alone.
    lines.Delete();
    lines.MoveCaret(0);
    lines.Backspace();
    EXPECT_STREQ(lines.GetText(), "ab");
}

TEST(ConsoleInputLines, WordMoves)
{
    ConsoleInputLines lines;
    Type(lines, "abc def");
    // The line has 7 characters and its words start at 0 and 4. Moving right stops at the start of
    // the next word, or at the end of the line when there is none.
    lines.WordLeft();
    EXPECT_EQ(lines.GetCaret(), 4);
    lines.WordLeft();
    EXPECT_EQ(lines.GetCaret(), 0);
    lines.WordRight();
    EXPECT_EQ(lines.GetCaret(), 4);
    lines.WordRight();
    EXPECT_EQ(lines.GetCaret(), 7);
}

TEST(ConsoleInputLines, InsertionsStopAtTheLimit)
{
    ConsoleInputLines lines;
    Type(lines, std::string(300, 'x'));
    EXPECT_EQ(lines.GetLength(), 255);
    // A full line takes nothing more, and Insert reports 0.
    EXPECT_EQ(lines.Insert("y", 1), 0);
    lines.SetText(std::string(400, 'z').c_str(), 400);
    EXPECT_EQ(lines.GetLength(), 255);
    EXPECT_EQ(lines.GetCaret(), 255);
}
