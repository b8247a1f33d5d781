/*
 * Checks that the string map tells keys apart by case, that setting a present key replaces its
 * value, and that erasing reports whether the key was there.
 */
#include "Core/StrMap.h"

#include <gtest/gtest.h>

TEST(CStrMap, SetReplacesAndEraseForgets)
{
    CStrMap names;
    EXPECT_EQ(names.Find(CStr("car1")), nullptr);
    names.Set(CStr("car1"), CStr("Player One"));
    names.Set(CStr("Car1"), CStr("other case"));
    names.Set(CStr("car1"), CStr("Player Two"));
    ASSERT_NE(names.Find(CStr("car1")), nullptr);
    EXPECT_STREQ(names.Find(CStr("car1"))->c_str(), "Player Two");
    EXPECT_STREQ(names.Find(CStr("Car1"))->c_str(), "other case");
    EXPECT_EQ(names.Size(), 2u);

    EXPECT_TRUE(names.Erase(CStr("car1")));
    // The key is gone by now, so a second erase returns false.
    EXPECT_FALSE(names.Erase(CStr("car1")));
    EXPECT_EQ(names.Find(CStr("car1")), nullptr);
    names.Clear();
    EXPECT_EQ(names.Size(), 0u);
}
