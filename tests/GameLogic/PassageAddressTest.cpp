/*
 * Checks how a passage address splits into a map name and a location name, and how a faulty
 * address is reported. Both getters need exactly two tokens: with none, one or three, each returns
 * an empty string. CheckPassageAddress returns a good address unchanged and an empty string for a
 * bad one, and its message names the location it was asked about.
 */
#include "GameLogic/Objects/PassageAddress.h"

#include "support/TestLog.h"

#include <gtest/gtest.h>

namespace {

TEST(PassageAddress, ExactlyTwoTokensAtAnyRunOfSeparators)
{
    struct Case {
        const char* address;
        const char* map;
        const char* location;
    };
    const Case cases[] = {
        {"demo2 arrive", "demo2", "arrive"}, {"mapA,locB", "mapA", "locB"},   {"(mapA; locB)", "mapA", "locB"},
        {"\tmapA\t ,locB ", "mapA", "locB"}, {"mapA locB extra", "", ""},     {"mapA", "", ""},
        {"", "", ""},                        {" (,;) ", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ai::GetPassageAddressMap(c.address).c_str(), c.map) << c.address;
        EXPECT_STREQ(ai::GetPassageAddressLocation(c.address).c_str(), c.location) << c.address;
    }
}

TEST(PassageAddress, AnInvalidAddressIsLoggedAndCleared)
{
    testlog::Open();
    struct Case {
        const char* address;
        const char* kept;
        const char* logged;
    };
    const Case cases[] = {
        {"demo2 arrive", "demo2 arrive", ""},
        {"", "", ""},
        {"mapA locB extra", "", "Error: Invalid passage address 'mapA locB extra' for location 'gate'"},
        {", ;", "", "Error: Invalid passage address ', ;' for location 'gate'"},
    };
    // An empty address gives an empty result without a message, while ', ;' holds no token either
    // but is not empty, so it is an error.
    for (const Case& c : cases) {
        const size_t mark = testlog::Mark();
        EXPECT_STREQ(ai::CheckPassageAddress(c.address, "gate").c_str(), c.kept) << c.address;
        const std::string logged = testlog::Since(mark);
        if (*c.logged)
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        else
            EXPECT_EQ(logged, "") << c.address;
    }
}

}  // namespace
