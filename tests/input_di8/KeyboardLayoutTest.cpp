#include "input_di8/KeyboardLayout.h"

#include "input_di8/CodePage.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyboardLayout, LayoutNameToKlid)
{
    struct Case {
        const char* name;
        const char* klid;
    };
    const Case cases[] = {
        {"userDefault", "00000400"}, {"default", "00000400"},   {"systemDefault", "00000800"},
        {"Default", "Default"},      {"00000419", "00000419"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(tkx::LayoutNameToKlid(c.name).c_str()), c.klid) << c.name;
}

TEST(KeyboardLayout, OnlyTheEnginesOwnLayoutsLoad)
{
    for (const char* klid : {"00000409", "00000419", "00000400", "00000800"})
        EXPECT_NE(tkx::FindKeyboardLayout(klid), nullptr) << klid;
    for (const char* klid : {"00000407", "409", "", "userDefault"})
        EXPECT_EQ(tkx::FindKeyboardLayout(klid), nullptr) << klid;
}

TEST(KeyboardLayout, TwoStepTranslation)
{
    const tkx::KeyboardLayout& us = *tkx::FindKeyboardLayout("00000409");
    const tkx::KeyboardLayout& russian = *tkx::FindKeyboardLayout("00000419");
    EXPECT_EQ(tkx::ScanCodeToVirtualKey(us, 16), 'Q');
    EXPECT_EQ(tkx::ScanCodeToVirtualKey(russian, 16), 'Q');
    EXPECT_EQ(tkx::ScanCodeToVirtualKey(us, 156), 0);
    EXPECT_EQ(tkx::VirtualKeyToChar(us, 'Q', false), 'q');
    EXPECT_EQ(tkx::VirtualKeyToChar(russian, 'Q', true), 0xC9);
    EXPECT_EQ(tkx::VirtualKeyToChar(us, 0xBF, true), '?');
    EXPECT_EQ(tkx::VirtualKeyToChar(russian, 0xBF, true), ',');
    EXPECT_EQ(tkx::VirtualKeyToChar(russian, 0xE2, true), '/');
    EXPECT_EQ(tkx::VirtualKeyToChar(us, 0x7C, false), 0);
}

TEST(CodePage, FromNameAndSingleByte)
{
    struct Case {
        const char* name;
        int codePage;
        bool singleByte;
    };
    const Case cases[] = {
        {"windows-1251", 1251, true}, {"windows-1252", 1252, true}, {"CP_UTF8", 65001, false},
        {"cp_utf8", 1251, true},      {"", 1251, true},             {"windows-932", 932, false},
        {"my windows-936", 0, true},  {"windows-", 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tkx::CodePageFromName(c.name), c.codePage) << c.name;
        EXPECT_EQ(tkx::IsSingleByteCodePage(tkx::CodePageFromName(c.name)), c.singleByte) << c.name;
    }
}
