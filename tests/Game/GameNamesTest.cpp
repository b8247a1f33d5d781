/*
 * Checks the name tables in both directions, from name to id and from id to name, with no fixture
 * or set-up. The first two tests try chosen entries and misses; the third walks whole id ranges
 * and pins the table sizes. The ids are written out as numbers, so inserting or reordering an
 * entry in a table fails here.
 */
#include "Game/GameNames.h"

#include <gtest/gtest.h>

namespace {

TEST(GameNames, NamesGiveTheirIdsExactlyAndAnythingElseTheTablesMissingId)
{
    // A match is exact in case and length: "im_pause" and "IM_PAUSE " with its trailing space both
    // miss. A miss gives the table's own id, -1 for the impulses but 4 for the load times.
    const struct {
        const NameTable& table;
        const char* name;
        int id;
    } cases[] = {
        {g_ImpulseNames, "IM_MODE_GAME_MENU", 0},
        {g_ImpulseNames, "IM_DEBUG_9", 22},
        {g_ImpulseNames, "IM_CAR_FIRE_6", 40},
        {g_ImpulseNames, "IM_UIMP_JOIN_7", 62},
        {g_ImpulseNames, "IM_PAUSE", 65},
        {g_ImpulseNames, "IM_EXIT_APP", 76},
        {g_ImpulseNames, "im_pause", -1},
        {g_ImpulseNames, "IM_PAUSE ", -1},
        {g_ImpulseNames, "", -1},
        {g_ControlModeNames, "CS_INITIALIZATION", 3},
        {g_ControlModeNames, "CS_NET_GAME_OVER", 6},
        {g_ControlModeNames, "cs_vehicle", -1},
        {g_WindowNames, "IW_WND_NEW_PROFILE", 3},
        {g_WindowNames, "IW_WND_DEMO_SPLASH", 25},
        {g_WindowNames, "IW_WND_CREDITS", 23},
        {g_WindowNames, "IW_LOADING_SCREEN", 41},
        {g_WindowNames, "IW_INTERMISSION", 52},
        {g_WindowNames, "IW_CREDITS", 55},
        {g_WindowNames, "IW_GPS", -1},
        {g_LoadTimeNames, "AT_APP_START", 0},
        {g_LoadTimeNames, "BY_DEMAND", 3},
        {g_LoadTimeNames, "by_demand", 4},
        {g_LoadTimeNames, "", 4},
        {g_FadingMessageNames, "fm_player_add_bonus", 24},
        {g_NavigationPointKindNames, "USER_LOCATION", 2},
        {g_QuestKindNames, "DYNAMIC_QUEST", 1},
        {g_TextScrollModeNames, "SCROLL", 1},
        {g_HelpIdNames, "HELP_ID_MAIN_GAME_INTERFACE", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table.IdOf(CStr(c.name)), c.id) << c.name;
    // A null pointer counts as a miss too and must not crash the lookup.
    const char* none = nullptr;
    EXPECT_EQ(g_ImpulseNames.IdOf(none), -1);
    EXPECT_EQ(g_LoadTimeNames.IdOf(none), kUnknownLoadTime);
}

TEST(GameNames, IdsGiveTheirNamesAndNoIdOfTheTableAnEmptyName)
{
    EXPECT_STREQ(g_ImpulseNames.NameOf(IM_PAUSE).c_str(), "IM_PAUSE");
    EXPECT_STREQ(g_ImpulseNames.NameOf(IM_DEBUG_0 + 4).c_str(), "IM_DEBUG_4");
    EXPECT_STREQ(g_ControlModeNames.NameOf(CS_DOT).c_str(), "CS_DOT");
    EXPECT_STREQ(g_FadingMessageNames.NameOf(18).c_str(), "fm_dynamic_quest_failed_because_hirer_becames_enemy");
    // Ids just below and at the end of the range, then one far past it.
    for (int id : {-1, int(kImpulseCount), 1000})
        EXPECT_TRUE(g_ImpulseNames.NameOf(id).IsEmpty()) << id;
    EXPECT_TRUE(g_ControlModeNames.NameOf(kControlModeCount).IsEmpty());
}

// Every impulse and mode has its own name, and every id 0 to 55 but the unnamed ones a window.
TEST(GameNames, TablesCoverTheirIdsOnceAndTheWindowsLeaveOutTheUnnamedIds)
{
    for (const NameTable* table : {&g_ImpulseNames, &g_ControlModeNames}) {
        for (int id = 0; id < int(table->Size()); ++id) {
            const CStr name = table->NameOf(id);
            EXPECT_FALSE(name.IsEmpty()) << id;
            // Two ids sharing a name would fail here, as IdOf can return only one of them.
            EXPECT_EQ(table->IdOf(name), id) << name.c_str();
        }
    }
    // The loop above takes its bound from Size(), so only these fixed numbers notice an entry
    // added or dropped at the end.
    EXPECT_EQ(g_ImpulseNames.Size(), size_t(77));
    EXPECT_EQ(g_ControlModeNames.Size(), size_t(7));
    EXPECT_EQ(g_WindowNames.Size(), size_t(49));
    EXPECT_EQ(g_FadingMessageNames.Size(), size_t(25));
    // Size() counts names, not ids: 56 ids less the 7 unnamed ones gives the 49 above, so this
    // loop needs its own bound.
    for (int id = 0; id <= 55; ++id) {
        const bool unnamed = (id >= 35 && id <= 40) || id == 51;
        const CStr name = g_WindowNames.NameOf(id);
        EXPECT_EQ(name.IsEmpty(), unnamed) << id;
        if (!unnamed) {
            EXPECT_EQ(g_WindowNames.IdOf(name), id) << id;
        }
    }
}

}  // namespace
