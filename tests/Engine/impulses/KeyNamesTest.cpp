#include "Engine/impulses/KeyNames.h"

#include "platform/input/KeyCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KeyNames, EveryNameAndCodeOccursOnce)
{
    std::set<int> codes;
    std::set<std::string> names;
    for (const tkx::KeyNameRow& row : tkx::GetKeyNames()) {
        EXPECT_TRUE(codes.insert(row.m_code).second) << row.m_code;
        EXPECT_TRUE(names.insert(row.m_name).second) << row.m_name;
        EXPECT_EQ(tkx::FindKeyCode(row.m_name), row.m_code);
        EXPECT_STREQ(tkx::FindKeyName(row.m_code), row.m_name);
    }
    EXPECT_EQ(codes.size(), 175u);
    EXPECT_EQ(codes.count(275), 0u);
}

TEST(KeyNames, LookupsAreExact)
{
    EXPECT_EQ(tkx::FindKeyCode("KEY_GRAVE"), tkx::KEY_GRAVE);
    EXPECT_EQ(tkx::FindKeyCode("JOY_S1_-"), tkx::JOY_S1_MINUS);
    EXPECT_EQ(tkx::FindKeyCode("KEY_grave"), -1);
    EXPECT_EQ(tkx::FindKeyCode("KEY_W "), -1);
    EXPECT_EQ(tkx::FindKeyCode(""), -1);
    EXPECT_EQ(tkx::FindKeyCode(nullptr), -1);
    EXPECT_STREQ(tkx::FindKeyName(tkx::KEY_NONE), "");
    EXPECT_STREQ(tkx::FindKeyName(84), "");
}

}  // namespace
