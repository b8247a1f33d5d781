/*
 * Checks the conversion between Windows-1251 file names and the UTF-8 names of the system in both
 * directions, and the refusal of names that have no Windows-1251 form.
 */
#include "platform/fs/NameEncoding.h"

#include <gtest/gtest.h>

#include <string>

using platform::fs::FromSystemName;
using platform::fs::ToSystemName;

TEST(NameEncoding, Windows1251NamesRoundTripThroughUtf8)
{
    struct Case { const char* ansi; const char* system; };
    const Case cases[] = {{"plain.txt", "plain.txt"},
                          {"\xC8\xE3\xF0\xEE\xEA", "Игрок"},
                          {"\xA8\xB8 \xB9", "Ёё №"},
                          {"\xAA\xBA\xAF\xBF\xB2\xB3", "ЄєЇїІі"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ToSystemName(c.ansi), c.system);
        std::string back;
        EXPECT_TRUE(FromSystemName(c.system, back)) << c.system;
        EXPECT_EQ(back, c.ansi);
    }
}

TEST(NameEncoding, NamesWindows1251CannotSpellAreRefused)
{
    // Besides characters outside the code page, broken UTF-8 must fail too: \xC3 and \xD0 lack
    // their second byte, \xE2\x82 lacks its third, and \xFF starts no sequence.
    for (const char* name : {"日本.txt", "caf\xC3", "\xFF", "\xD0", "a\xE2\x82"}) {
        std::string ansi;
        EXPECT_FALSE(FromSystemName(name, ansi)) << name;
    }
}
