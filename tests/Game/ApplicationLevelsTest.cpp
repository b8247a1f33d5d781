// The check of level names that come from a saved file or a peer.
#include "Game/Application/CTessark3d.h"

#include <gtest/gtest.h>

namespace applicationlevelstest {

TEST(ApplicationLevels, OnlyBareLevelNamesArePlain)
{
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"demo", true},
        {"demo2", true},
        {std::string(64, 'a'), true},
        {"", false},
        {std::string(65, 'a'), false},
        {"maps/demo", false},
        {R"(maps\demo)", false},
        {"c:demo", false},
        {"..", false},
        {"de..mo", false},
        {"demo.ssl", false},
        {"demo\tx", false},
        {"demo\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTessark3d::IsPlainLevelName(CStr(c.name.c_str())), c.plain) << c.name;
}

}  // namespace applicationlevelstest
