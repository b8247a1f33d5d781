/*
 * Drives a test player's perks through counters, script calls and saved XML, and checks which
 * perks are on and what values they yield. The definitions are global, so the fixtures load them
 * before a player is made and clear them afterwards. Raising or setting a counter checks the
 * thresholds; a perk that is on then contributes its stat list for the current charisma, on top of
 * default values. Network play has its own fixture, because there the counters still count but the
 * perks have no effect.
 */
#include "GameLogic/Perks/PerkProps.h"

#include "GameLogic/GameLogicFixture.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "support/EventRecordingApplication.h"
#include "support/LogCapture.h"
#include "support/PerkPlayerDouble.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace perkpropstest {

using namespace ai;

// A perk without counters, one due after three vehicle kills, and one that no counter reaches.
constexpr const char* kPerksFile = R"(<Perks>
    <Perk name="Bargainer">
        <Charisma value="0"><Stat name="RepairCost" value="50" /><Stat name="PreferDrugsDQ" value="0" /></Charisma>
        <Charisma value="4"><Stat name="RepairCost" value="1" /></Charisma>
        <Charisma value="-4"><Stat name="RepairCost" value="1" /></Charisma>
    </Perk>
    <Perk name="Hunter">
        <Counter name="VehiclesKilled" value="3" />
        <Counter name="Nonsense" value="9" />
        <Charisma value="0"><Stat name="FreeRepairChance" value="10" /></Charisma>
        <Charisma value="0"><Stat name="RepairCost" value="50" /></Charisma>
        <Charisma value="1"><Stat name="FreeRepairChance" value="25" /></Charisma>
    </Perk>
    <Perk name="Secret">
        <Counter name="None" value="1" />
        <Charisma><Stat name="MoneyForKilling" value="10" /></Charisma>
    </Perk>
</Perks>)";

class Perks : public ::testing::Test {
protected:
    Perks()
    {
        // Loaded before the player exists, so that it starts with the three perks of kPerksFile
        // known.
        EXPECT_TRUE(LoadPerkDefinitions(folder.Write("perks.xml", kPerksFile).c_str()));
        player = std::make_unique<test::PerkPlayerDouble>();
    }
    // The definitions are shared by the whole program and would otherwise still be there for the
    // next test.
    ~Perks() override { ClearPerkDefinitions(); }

    // Asks for fixed names in the order of the file, so the result can be compared with a plain
    // list. A name left out may be switched off or unknown; the two look the same here.
    std::vector<std::string> ActivePerks() const
    {
        std::vector<std::string> active;
        for (const char* name : {"Bargainer", "Hunter", "Secret"})
            if (player->perks.IsPerkActive(name))
                active.push_back(name);
        return active;
    }
    using Names = std::vector<std::string>;

    test::TempFolder folder;
    test::AssertRecorder asserts;
    std::unique_ptr<test::PerkPlayerDouble> player;
};

TEST_F(Perks, CountersActivatePerksWhoseThresholdsAreAllReached)
{
    PerkProps& perks = player->perks;
    EXPECT_EQ(ActivePerks(), Names{});
    // Bargainer has no thresholds, yet it is off until a first check runs. Any counter can cause
    // that check; money has nothing to do with the perk.
    perks.IncCounter(PC_MONEY);
    EXPECT_EQ(ActivePerks(), Names{"Bargainer"});
    EXPECT_FLOAT_EQ(perks.GetValues().repairCost, 0.5f);
    EXPECT_TRUE(perks.GetValues().preferDrugsDQ);

    perks.IncCounter(PC_VEHICLES_KILLED);
    perks.IncCounter(PC_VEHICLES_KILLED);
    EXPECT_EQ(ActivePerks(), Names{"Bargainer"});
    perks.IncCounter(PC_VEHICLES_KILLED);
    // The third kill reaches Hunter's threshold of 3. Its other counter, Nonsense, is no known
    // name and does not hold the perk back, although it asks for 9.
    EXPECT_EQ(ActivePerks(), (Names{"Bargainer", "Hunter"}));
    // A later list of the same charisma value replaces the earlier one.
    EXPECT_FLOAT_EQ(perks.GetValues().repairCost, 0.25f);
    // Hunter's first list for charisma 0 would have made this 0.1. The list that replaced it holds
    // only a repair cost, and costs multiply: 0.5 from Bargainer times 0.5 from Hunter gives the
    // 0.25 above.
    EXPECT_FLOAT_EQ(perks.GetValues().freeRepairChance, 0.0f);

    // Secret waits for the counter None, the one left out here, so it stays off however high the
    // others go.
    for (int kind = 0; kind < PC_COUNT; ++kind)
        if (kind != PC_NONE)
            perks.SetCounter(kind, 1'000'000);
    EXPECT_EQ(ActivePerks(), (Names{"Bargainer", "Hunter"}));
    // Counters falling back never switch a perk off.
    perks.SetCounter(PC_VEHICLES_KILLED, 0);
    EXPECT_EQ(ActivePerks(), (Names{"Bargainer", "Hunter"}));
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Perks, TheListOfTheCurrentCharismaApplies)
{
    PerkProps& perks = player->perks;
    for (int i = 0; i < 3; ++i)
        perks.IncCounter(PC_VEHICLES_KILLED);
    EXPECT_FLOAT_EQ(perks.GetValues().repairCost, 0.25f);
    player->SetBaseCharisma(1);
    // Only Hunter has a list for charisma 1, and it does not touch the repair cost. The values
    // start again from their defaults, so the cost returns to 1.0 instead of keeping 0.25, and
    // Bargainer's drug preference goes too.
    EXPECT_FLOAT_EQ(perks.GetValues().repairCost, 1.0f);
    EXPECT_FLOAT_EQ(perks.GetValues().freeRepairChance, 0.25f);
    EXPECT_FALSE(perks.GetValues().preferDrugsDQ);
    player->SetBaseCharisma(2);
    EXPECT_FLOAT_EQ(perks.GetValues().repairCost, 1.0f);
    EXPECT_FLOAT_EQ(perks.GetValues().freeRepairChance, 0.0f);
    // Lists of values outside -3..3 were skipped when the file was read.
    for (int charisma : {-3, 3, 4, -4}) {
        // Bargainer is on and its lists for 4 and -4 set the cost to 1 percent, so a list that had
        // been kept would show as 0.01 here.
        perks.ApplyPerks(charisma);
        EXPECT_FLOAT_EQ(perks.GetValues().repairCost, 1.0f) << charisma;
    }
}

TEST_F(Perks, OnlyScriptsSwitchAPerkOnCountersCannotReach)
{
    test::EventRecordingApplication application;
    PerkProps& perks = player->perks;
    perks.SetCounter(PC_VEHICLES_KILLED, 50);
    EXPECT_EQ(ActivePerks(), (Names{"Bargainer", "Hunter"}));
    // Two perks have just been switched on by a counter, and that posts no event; the script calls
    // below do.
    EXPECT_TRUE(application.TakeEvents().empty());

    player->ActivatePerk("Secret", true);
    EXPECT_TRUE(player->IsPerkActive("Secret"));
    // Secret's Charisma element has no value attribute and counts as the list for 0.
    EXPECT_EQ(perks.GetValues().moneyForKilling, 10);
    player->ActivatePerk("Secret", true);
    player->ActivatePerk("Nobody", true);
    EXPECT_FALSE(player->IsPerkActive("Nobody"));
    player->ActivatePerk("Hunter", false);
    // Switching Hunter off takes its factor out again: 0.25 goes back to Bargainer's 0.5.
    EXPECT_FLOAT_EQ(perks.GetValues().repairCost, 0.5f);
    using Event = test::EventRecordingApplication::Event;
    // Four calls leave two events. Switching on a perk that is already on posts nothing, and
    // neither does a name without a perk.
    EXPECT_EQ(application.TakeEvents(), (std::vector<Event>{{AE_PERK_SWITCHED, kPerkSwitchedOn, "Secret"},
                                                            {AE_PERK_SWITCHED, kPerkSwitchedOff, "Hunter"}}));
    // Without notification a switch posts nothing.
    perks.FindPerk("Secret")->SetActive(false, false);
    EXPECT_TRUE(application.TakeEvents().empty());
}

TEST_F(Perks, ResettingACounterChecksNothingSettingOneDoes)
{
    PerkProps& perks = player->perks;
    // The reset creates the counter's entry but runs no check, so even Bargainer stays off.
    // Setting the same counter to 0 changes no number and still runs the check.
    perks.ResetCounter(PC_MONEY);
    EXPECT_EQ(ActivePerks(), Names{});
    EXPECT_EQ(perks.GetCounterCount(), 1);
    perks.SetCounter(PC_MONEY, 0);
    EXPECT_EQ(ActivePerks(), Names{"Bargainer"});
}

TEST_F(Perks, TheSavedFormHasEveryCounterAfterTheFirstCheckThenThePerks)
{
    test::EventRecordingApplication application;
    PerkProps& perks = player->perks;
    perks.IncCounter(PC_MEN_KILLED);
    player->ActivatePerk("Secret", true);
    player->SetBaseCharisma(-1);
    // Drops the event of switching Secret on, so that the last expectation of the test covers
    // saving and loading alone.
    application.TakeEvents();

    auto document = test::NewDocument();
    auto node = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Player"));
    document->AppendChild(node.get());
    player->Save(document.get(), node.get());
    const std::string saved = test::SaveToString(*document);
    auto props = test::NewHandle(*document);
    ASSERT_TRUE(node->FirstChild(props.get(), "PerkProps"));
    std::vector<std::map<std::string, std::string>> children;
    auto child = test::NewHandle(*document);
    for (bool found = props->FirstChild(child.get()); found; found = child->NextSibling(child.get()))
        children.push_back(test::AttributesOf(child.get()));
    // Nine counters at indexes 0 to 8 are followed by the three perks at 9 to 11. One counter was
    // raised, but the check it caused added the others with 0.
    ASSERT_EQ(children.size(), 12u);
    for (int kind = 0; kind < PC_COUNT; ++kind)
        EXPECT_EQ(children[kind], (std::map<std::string, std::string>{
                                      {"id", std::to_string(kind)}, {"value", kind == PC_MEN_KILLED ? "1" : "0"}}));
    EXPECT_EQ(children[9], (std::map<std::string, std::string>{{"name", "Bargainer"}, {"IsActive", "1"}}));
    EXPECT_EQ(children[10], (std::map<std::string, std::string>{{"name", "Hunter"}, {"IsActive", "0"}}));
    EXPECT_EQ(children[11], (std::map<std::string, std::string>{{"name", "Secret"}, {"IsActive", "1"}}));

    test::PerkPlayerDouble loaded;
    auto again = test::ParseDocument(saved);
    auto root = test::NewHandle(*again);
    ASSERT_TRUE(again->FirstChild(root.get(), "Player"));
    loaded.Load(again.get(), root.get());
    EXPECT_EQ(loaded.charisma.GetValue(), -1);
    EXPECT_TRUE(loaded.perks.IsPerkActive("Bargainer"));
    EXPECT_FALSE(loaded.perks.IsPerkActive("Hunter"));
    EXPECT_TRUE(loaded.perks.IsPerkActive("Secret"));
    EXPECT_EQ(loaded.perks.GetCounter(PC_MEN_KILLED), 1);
    // Secret is on after loading but has no list for the loaded charisma of -1, so its 10 does not
    // apply.
    EXPECT_EQ(loaded.perks.GetValues().moneyForKilling, 0);
    EXPECT_TRUE(application.TakeEvents().empty());
}

TEST_F(Perks, LoadingKeepsKnownCountersAndPerksOnly)
{
    auto document = test::ParseDocument(R"(<PerkProps>
        <Counter id="7" value="2" /><Counter id="12" value="5" /><Counter value="3" /><Counter id="-1" value="4" />
        <Counter id="5" />
        <CurrentPerk name="Hunter" IsActive="yes" /><CurrentPerk name="Gone" IsActive="1" /><CurrentPerk name="Secret" />
    </PerkProps>)");
    auto node = test::NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(node.get(), "PerkProps"));
    PerkProps& perks = player->perks;
    // Setting money runs a check that fills in the counters and switches Bargainer on. Loading
    // must replace both, not add to them.
    perks.SetCounter(PC_MONEY, 9);
    perks.LoadFromXml(document.get(), node.get());
    // Ids 12 and -1 lie outside the known kinds and are dropped. The count of 2 also shows that
    // loading runs no check, since a check would have added the remaining counters.
    EXPECT_EQ(perks.GetCounterCount(), 2);
    EXPECT_EQ(perks.GetCounter(PC_VEHICLES_KILLED), 2);
    EXPECT_EQ(perks.GetCounter(PC_MEN_KILLED), 0);
    // The saved flag decides, not the threshold: Hunter is on with 2 kills of the 3 it needs, and
    // "yes" reads as true. Secret has no flag and stays off, and Bargainer, absent from the file,
    // is switched off.
    EXPECT_EQ(ActivePerks(), Names{"Hunter"});
}

TEST_F(Perks, EachStatChangesItsValue)
{
    struct Case {
        const char* stat;
        int value;
        // Returns double so that factors, flags and integers share one column; a double holds a
        // 32-bit int exactly.
        std::function<double(const PerkValues&)> field;
        double expected;
    };
    // Costs, ratios and chances are given in percent, so 80 becomes 0.8. Flags take any of the
    // non-zero values tried as true, NeutralsDoNotHail turns its field the other way round, and
    // PreferDrugsDQ sets its flag even with 0. The last row shows that names are case-sensitive:
    // "repaircost" changes nothing.
    const Case cases[] = {
        {"GunsReloadingCost", 80, [](auto& v) { return v.gunsReloadingCost; }, 0.8},
        {"FuelReloadingCost", 80, [](auto& v) { return v.fuelReloadingCost; }, 0.8},
        {"LootChance", 150, [](auto& v) { return v.lootChance; }, 1.5},
        {"DynamicQuestReward", 120, [](auto& v) { return v.dynamicQuestReward; }, 1.2},
        {"WeaponToCarGadgetsRatio", 50, [](auto& v) { return v.weaponToCarGadgetsRatio; }, 0.5},
        {"WeaponCost", 90, [](auto& v) { return v.weaponCost; }, 0.9},
        {"MoneyToWaresRatio", 200, [](auto& v) { return v.moneyToWaresRatio; }, 2.0},
        {"FreeCarGadgetChance", 5, [](auto& v) { return v.freeCarGadgetChance; }, 0.05},
        {"FreeWeaponGadgetChance", 5, [](auto& v) { return v.freeWeaponGadgetChance; }, 0.05},
        {"FreeGoodsChance", 5, [](auto& v) { return v.freeGoodsChance; }, 0.05},
        {"LoseProfitChance", 5, [](auto& v) { return v.loseProfitChance; }, 0.05},
        {"OnlyCombatDQ", 1, [](auto& v) { return v.onlyCombatDQ; }, 1},
        {"OnlyCombatDQ", 0, [](auto& v) { return v.onlyCombatDQ; }, 0},
        {"OnlyTradeDQ", 2, [](auto& v) { return v.onlyTradeDQ; }, 1},
        {"NeutralsDoNotHail", 1, [](auto& v) { return v.neutralsHail; }, 0},
        {"NeutralsDoNotHail", 0, [](auto& v) { return v.neutralsHail; }, 1},
        {"PreferDrugsDQ", 0, [](auto& v) { return v.preferDrugsDQ; }, 1},
        {"DecreaseGoods", 3, [](auto& v) { return v.decreaseGoods; }, 3},
        {"MoneyForKilling", 2147483647, [](auto& v) { return v.moneyForKilling; }, 2147483647},
        {"repaircost", 10, [](auto& v) { return v.repairCost; }, 1.0},
    };
    PerkProps& perks = player->perks;
    for (const Case& c : cases) {
        // No perk is on for this player, so this puts the defaults back and a row does not build
        // on the one before it.
        perks.ApplyPerks(0);
        perks.ApplyStat(c.stat, c.value);
        EXPECT_NEAR(c.field(perks.GetValues()), c.expected, 1e-6) << c.stat << " " << c.value;
    }
    // Sums saturate.
    perks.ApplyStat("MoneyForKilling", 2147483647);
    // The sum already stands at the largest int; one more must leave it there instead of wrapping
    // to a negative amount.
    perks.ApplyStat("MoneyForKilling", 1);
    EXPECT_EQ(perks.GetValues().moneyForKilling, 2147483647);
    // The default ratio follows the global properties.
    perks.ApplyPerks(0);
    EXPECT_FLOAT_EQ(perks.GetValues().moneyToWaresRatio,
                    g_GlobalProperties.m_probToDropMoney / g_GlobalProperties.m_probToDropWares);
}

TEST_F(Perks, FilesThatCannotBeReadLeaveNoPerks)
{
    test::LogCapture log;
    const std::string missing = folder / "missing.xml";
    EXPECT_FALSE(LoadPerkDefinitions(missing.c_str()));
    // The fixture had loaded three perks, so a failed load empties the definitions rather than
    // keeping the old ones.
    EXPECT_TRUE(GetPerkDefinitions().empty());
    EXPECT_TRUE(test::Logged(log, "No file: " + missing + "ReadXmlFile: Cannot open file " + missing));

    EXPECT_TRUE(LoadPerkDefinitions(folder.Write("again.xml", kPerksFile).c_str()));
    // The text is well-formed XML, but its root is Perk and not Perks. The successful load before
    // it gives this failure something to clear.
    EXPECT_FALSE(LoadPerkDefinitions(folder.Write("rootless.xml", "<Perk name=\"A\" />").c_str()));
    EXPECT_TRUE(GetPerkDefinitions().empty());
    EXPECT_TRUE(test::Logged(log, "QuestManager::LoadFromXmlFile error - cannot find root node \"Perks\""));

    test::PerkPlayerDouble alone;
    // A player made without definitions can still count; the check finds no perks and the values
    // stay at their defaults.
    alone.perks.IncCounter(PC_MONEY);
    EXPECT_FALSE(alone.perks.IsPerkActive("Bargainer"));
    EXPECT_FLOAT_EQ(alone.perks.GetValues().repairCost, 1.0f);
}

// The perks in a network game.
class NetworkPerks : public gamelogicfixture::GameLogicTest {
protected:
    NetworkPerks() { EXPECT_TRUE(LoadPerkDefinitions(folder.Write("perks.xml", kPerksFile).c_str())); }
    ~NetworkPerks() override { ClearPerkDefinitions(); }
    test::TempFolder folder;
};

TEST_F(NetworkPerks, CountersCountButNothingActivatesOrApplies)
{
    // Set before the player counts anything, so that no check has switched a perk on beforehand.
    gamelogicfixture::Counts().networkMode = SERVER_GAME;
    test::PerkPlayerDouble player;
    for (int i = 0; i < 3; ++i)
        player.perks.IncCounter(PC_VEHICLES_KILLED);
    EXPECT_EQ(player.perks.GetCounter(PC_VEHICLES_KILLED), 3);
    EXPECT_FALSE(player.perks.IsPerkActive("Bargainer"));
    EXPECT_FALSE(player.perks.IsPerkActive("Hunter"));
    // In the single-player tests the first check adds the other counters. The count stays at 1
    // here because that check does not run.
    EXPECT_EQ(player.perks.GetCounterCount(), 1);
    // Sets the flag directly, past the counters, to show that ApplyPerks itself also ignores
    // active perks in a network game. The same flag takes effect below once the mode changes,
    // giving 0.5.
    player.perks.FindPerk("Bargainer")->SetActive(true, false);
    player.perks.ApplyPerks(0);
    EXPECT_FLOAT_EQ(player.perks.GetValues().repairCost, 1.0f);

    gamelogicfixture::Counts().networkMode = NO_NETWORK_GAME;
    player.perks.ApplyPerks(0);
    EXPECT_FLOAT_EQ(player.perks.GetValues().repairCost, 0.5f);
}

}  // namespace perkpropstest
