/*
 * Checks FindLocationKind against a table of names, each with a flag that says whether the
 * location has a passage address.
 */
#include "GameLogic/Objects/LocationKind.h"

#include <gtest/gtest.h>

namespace {

using namespace ai;

TEST(LocationKind, FirstMarkerOfTheOrderWinsElseTheAddressDecides)
{
    struct Case {
        const char* name;
        bool hasAddress;
        LocationKind kind;
    };
    // Rank beats position: enter wins over defend in both orders. A marker also beats the address,
    // so town_enter with an address is no passage. The match needs the underscore and lower case,
    // as enter and _ENTER show.
    const Case cases[] = {
        {"north_enter_defend", false, LK_ENTER},
        {"north_defend_enter", false, LK_ENTER},
        {"x_realtreasure", false, LK_REAL_TREASURE},
        {"x_treasure", false, LK_TREASURE},
        {"hill_defend_attack", true, LK_DEFEND},
        {"hill_attack", false, LK_ATTACK},
        {"camp_deploy", false, LK_DEPLOY},
        {"road_caravan", false, LK_CARAVAN},
        {"arena_mp_tp1", false, LK_MP_TELEPORT},
        {"arena_mp_rs", false, LK_MP_RESPAWN},
        {"town_enter", true, LK_ENTER},
        {"QuarryExit", true, LK_PASSAGE},
        {"QuarryExit", false, LK_PLAIN},
        {"enter", false, LK_PLAIN},
        {"_ENTER", false, LK_PLAIN},
        {"", true, LK_PASSAGE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLocationKind(c.name, c.hasAddress), c.kind) << c.name << " " << c.hasAddress;
}

}  // namespace
