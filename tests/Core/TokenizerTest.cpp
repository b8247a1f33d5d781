/*
 * Checks how a line is cut into tokens by a separator given with each call. Runs of separators
 * count as one, quotes hold a token together, and a token out of range reads as empty text or
 * zero. The count is kept from the first call until Assign.
 */
#include "Core/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>

using tkx::Tokenizer;

TEST(Tokenizer, RepeatedSeparatorsMakeNoEmptyTokens)
{
    Tokenizer line("  /videomode  800 600 ");
    EXPECT_EQ(line.CountTokens(' '), 3);
    EXPECT_STREQ(line.GetToken(0, ' '), "/videomode");
    EXPECT_STREQ(line.GetToken(1, ' '), "800");
    EXPECT_EQ(line.GetTokenInt(2, ' '), 600);
    EXPECT_STREQ(line.GetToken(3, ' '), "");
    EXPECT_STREQ(line.GetToken(-1, ' '), "");
}

TEST(Tokenizer, EmptyLineCountsOneEmptyToken)
{
    Tokenizer empty("");
    EXPECT_EQ(empty.CountTokens(' '), 1);
    EXPECT_STREQ(empty.GetToken(0, ' '), "");
    Tokenizer blanks("   ");
    EXPECT_EQ(blanks.CountTokens(' '), 1);
    Tokenizer none(nullptr);
    EXPECT_EQ(none.CountTokens(' '), 1);
}

TEST(Tokenizer, QuotedTokenComesWholeButCountsAsItsWords)
{
    Tokenizer line("say \"hello world\" 5");
    // Counting ignores quotes: say, "hello, world" and 5 make four. Token 1 starts at the quote
    // and runs to its partner, while token 2 starts inside the quoted part and keeps the closing
    // mark.
    EXPECT_EQ(line.CountTokens(' '), 4);
    EXPECT_STREQ(line.GetToken(1, ' '), "hello world");
    EXPECT_STREQ(line.GetToken(2, ' '), "world\"");
    EXPECT_EQ(line.GetTokenInt(3, ' '), 5);
    Tokenizer open("echo \"unclosed quote");
    EXPECT_STREQ(open.GetToken(1, ' '), "unclosed quote");
}

TEST(Tokenizer, CopiesAreCutToTheBuffer)
{
    const std::string longToken(1500, 'x');
    Tokenizer line(("cmd " + longToken).c_str());
    // 1023 characters remain of the 1500, which with the terminator makes 1024.
    EXPECT_EQ(std::string(line.GetToken(1, ' ')), std::string(1023, 'x'));
    char small[4] = {'?', '?', '?', '?'};
    EXPECT_STREQ(line.GetToken(0, small, 4, ' '), "cmd");
    // A size of 1 has room for the terminator only; a size of 0 writes nothing, so the mark set
    // below survives.
    EXPECT_STREQ(line.GetToken(1, small, 1, ' '), "");
    small[0] = '?';
    line.GetToken(1, small, 0, ' ');
    EXPECT_EQ(small[0], '?');
}

TEST(Tokenizer, NumbersOfMissingTokensAreZero)
{
    Tokenizer line("a 2.5 abc");
    EXPECT_EQ(line.GetTokenInt(7, ' '), 0);
    EXPECT_EQ(line.GetTokenFloat(7, ' '), 0.0f);
    EXPECT_EQ(line.GetTokenFloat(1, ' '), 2.5f);
    EXPECT_EQ(line.GetTokenInt(2, ' '), 0);
}

TEST(Tokenizer, CountIsCachedUntilAssign)
{
    Tokenizer line("a,b c");
    EXPECT_EQ(line.CountTokens(','), 2);
    EXPECT_EQ(line.CountTokens(' '), 2);  // the first separator counts
    line.Assign("one two three four");
    EXPECT_EQ(line.CountTokens(' '), 4);
    line.Assign("x");
    EXPECT_STREQ(line.GetToken(0, ' '), "x");
    EXPECT_STREQ(line.GetToken(1, ' '), "");
}
