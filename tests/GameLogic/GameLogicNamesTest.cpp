/*
 * Pins the game logic's name tables and the property registry: names to numbers, numbers to names,
 * the order of the tables, and how a class's registry falls back on its ancestors. The enum tests
 * feed tables of cases through function pointers, so one loop serves lookups of the same shape. No
 * fixture is needed; the test that reads the log opens it itself. The quest target test works on a
 * shared list, which it fills first and leaves empty.
 */
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <string>

using namespace ai;

// Case counts, and an unknown name gives the number after the last one: the firing types run from
// 0 to 15, so "cannon" gives 16 where "Cannon" gives 1. NPC types are the exception: "Pilot" gives
// 1, which the reverse lookup calls CLIENT.
TEST(GameLogicEnums, NameToValue)
{
    const struct {
        int (*lookup)(const CStr&);
        const char* name;
        int value;
    } cases[] = {
        {GetFiringTypeByName, "Cannon", 1},          {GetFiringTypeByName, "cannon", 16},
        {GetFiringTypeByName, "MachineGun", 0},      {GetFiringTypeByName, "ElectroPlasma", 15},
        {GetFiringTypeByName, "", 16},               {GetDamageTypeByName, "WATER", 3},
        {GetDamageTypeByName, "Water", 4},           {GetProfileParamByName, "PP_NETOPT_PORT", 31},
        {GetProfileParamByName, "PP_MOTION_BLUR", 11}, {GetProfileParamByName, "PP_QUESTS_FILTER", 3},
        {GetProfileParamByName, "PP_NONE", 36},      {GetNpcTypeByName, "BARMAN", 0},
        {GetNpcTypeByName, "Pilot", 1},              {GetBuildingTypeByName, "Bar", 1},
        {GetBuildingTypeByName, "bar", 5},           {GetBuildingTypeByName, "Garage", 4},
        {GetDynamicQuestStatusByName, "FAILED", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lookup(CStr(c.name)), c.value) << c.name;

    testlog::Open();
    // Taken just before the call, so that only the message of this unknown status can match.
    const size_t mark = testlog::Mark();
    EXPECT_EQ(GetDynamicQuestStatusByName(CStr("DONE")), 4);
    EXPECT_NE(testlog::Since(mark).find("Error: undefined dynamic quest status: DONE"), std::string::npos);
}

// A number outside the table gives an empty string at either end: -1 for the quest status, 16 for
// the firing types, whose last number is 15.
TEST(GameLogicEnums, ValueToName)
{
    const struct {
        CStr (*lookup)(int);
        int value;
        const char* name;
    } cases[] = {
        {GetFiringTypeName, 15, "ElectroPlasma"}, {GetFiringTypeName, 16, ""},
        {GetDamageTypeName, 3, "WATER"},          {GetDamageTypeName, 4, ""},
        {GetProfileParamName, 11, "PP_MOTION_BLUR"}, {GetProfileParamName, 3, "PP_QUESTS_FILTER"},
        {GetProfileParamName, 36, ""},            {GetDynamicQuestStatusName, 1, "PROCESSING"},
        {GetDynamicQuestStatusName, -1, ""},      {GetNpcTypeName, 1, "CLIENT"},
        {GetNpcTypeName, 2, ""},                  {GetBuildingTypeName, 0, "Administration"},
        {GetBuildingTypeName, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.lookup(c.value).c_str(), c.name) << c.value;
    // These arrays are indexed by the enum constants themselves, so an entry put in or moved
    // without its constant would shift the names.
    EXPECT_STREQ(g_DynamicQuestTypeNames[DQT_SELL_DRUGS], "SellDrugs");
    EXPECT_STREQ(g_CharismaMaskNames[CM_WAR].name, "MASK_WAR");
}

TEST(GameLogicNames, GunSlotsAndStatistics)
{
    const char* const slots[] = {"CABIN_SMALL_GUN",    "CABIN_BIG_GUN",    "CABIN_SPECIAL_WEAPON", "BASKET_SMALL_GUN_0",
                                 "BASKET_SMALL_GUN_1", "BASKET_BIG_GUN_0", "BASKET_BIG_GUN_1",     "BASKET_SIDE_GUN"};
    // Fixes the table at eight names. The loop below runs to kGunSlotCount and reads slots as
    // well, so that constant must not exceed eight.
    static_assert(std::size(g_GunSlotNames) == 8);
    for (int slot = 0; slot < kGunSlotCount; ++slot)
        EXPECT_STREQ(g_GunSlotNames[slot]->c_str(), slots[slot]);

    // A map passage resets every statistic but one.
    int reset = 0;
    // The comparison adds 1 for each name that differs from the one kept. The 27 reset and the
    // single one kept make 28 entries, so index 27 below is the last.
    for (const StatisticName& statistic : g_StatisticNames)
        reset += std::string(statistic.name) != kStatisticKeptOnPassage;
    EXPECT_EQ(reset, 27);
    EXPECT_STREQ(g_StatisticNames[27].name, "BonusTotal");
    // An entry can have a name and no statistic class; number 11 is one.
    EXPECT_EQ(g_StatisticNames[11].statisticClass, STAT_NONE);
}

// Obj's registry filled, a middle class's registry empty, a leaf class's registry with its own.
TEST(PropertyRegistry, LookupsFallBackToTheNearestAncestor)
{
    PropertyRegistry base;
    base.Register("Name", 3, PK_NEVER_SAVED);
    base.Register("Belong", 0, PK_SAVED_WHEN_CHANGED);
    // Each registry gets a pointer to its parent, so the parent must be built first and live
    // longer.
    PropertyRegistry middle(&base);
    PropertyRegistry leaf(&middle);
    leaf.Register("Pos", 5, PK_SAVED_WHEN_CHANGED);
    leaf.Register("Skin", 46, PK_ALWAYS_SAVED);

    EXPECT_EQ(middle.LookupId("Name"), 3);
    // Property names are matched without regard to case, unlike the enum names above.
    EXPECT_EQ(middle.LookupId("name"), 3);
    // The search climbs to ancestors and never goes down: Pos belongs to leaf, so middle answers
    // -1.
    EXPECT_EQ(middle.LookupId("Pos"), -1);
    EXPECT_EQ(leaf.LookupId("Belong"), 0);
    EXPECT_EQ(leaf.LookupId("Pos"), 5);
    EXPECT_EQ(middle.LookupKind(3), PK_NEVER_SAVED);
    EXPECT_EQ(leaf.LookupKind(46), PK_ALWAYS_SAVED);

    // Kind 0 makes no entry: the lookup falls through and ends with 0.
    int kind = -1;
    EXPECT_FALSE(leaf.FindKind(5, kind));
    EXPECT_FALSE(base.FindKind(0, kind));
    EXPECT_EQ(leaf.LookupKind(5), PK_SAVED_WHEN_CHANGED);
    // Id 99 was never registered and Pos was registered with kind 0, yet LookupKind gives the same
    // answer for both. Only the result of LookupId tells them apart.
    EXPECT_EQ(leaf.LookupKind(99), PK_SAVED_WHEN_CHANGED);
    // A later kind 0 leaves the earlier kind of the id.
    leaf.Register("Skin", 46, PK_SAVED_WHEN_CHANGED);
    EXPECT_EQ(leaf.LookupKind(46), PK_ALWAYS_SAVED);
}

TEST(DynamicQuestLists, DestroyTargetNamesAreTakenOnce)
{
    // A reference to the list that TakeDestroyQuestTargetName draws from, so the assignment
    // replaces whatever was left in it.
    tkx::Vector<CStr>& names = GetDestroyQuestTargetNames();
    names = {CStr("Raider"), CStr("Smuggler"), CStr("Warlord")};
    // The names may come in any order, so they are joined and searched for one by one. Three takes
    // that empty the list and yield all three names prove that none came twice.
    std::string taken;
    for (int i = 0; i < 3; ++i)
        taken += std::string(TakeDestroyQuestTargetName().c_str()) + ";";
    EXPECT_TRUE(names.empty());
    for (const char* name : {"Raider;", "Smuggler;", "Warlord;"})
        EXPECT_NE(taken.find(name), std::string::npos) << taken;
    // Searching backwards from position 0 can only match at the start, so this checks the prefix.
    // With the list empty, a name with this beginning is made up instead.
    EXPECT_EQ(std::string(TakeDestroyQuestTargetName().c_str()).rfind("DynamicQuestDestroyTarget", 0), 0u);
}
