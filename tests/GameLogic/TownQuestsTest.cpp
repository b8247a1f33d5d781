// The towns' dynamic quests and caravans: the kinds and their targets from the town's lists, the
// chance and the perks' weighting of the town's own offers, the list its barman offers, the flag
// of open quests, the caravans' names and arrival, and the check of the caravan routes.
#include "TownQuestWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Perks/PerkProps.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <map>

namespace townqueststest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ai::Town;

// GenerateDynamicQuests takes an index from 0 to 5, which is not a DQT_ value: 2 makes a drugs
// quest, 3 a reach quest and 5 a treasure quest, while 4 is the convoy. 6 is the first index it
// does not know.
constexpr int kKinds = 6;

// Gives the tests two shared targets: the town Quarry for reach quests and the location Dig for
// treasure quests and caravans.
class TownQuests : public townquestworld::TownQuestWorld {
protected:
    TownQuests()
    {
        // Quarry does not sell drugs, which makes it the map's buyer, and its 2500 m from the
        // origin are the distance from which the time limit is worked out.
        quarry = NewTown("Quarry", CVector(0, 0, 2500), "IsSellingDrugs='0'");
        NewLocation("Dig", CVector(300, 0, 0));
        // The chance lives in global properties shared by the whole program, so it is kept here
        // and put back in the destructor even when a test has set it to 0 or 1.
        chance = ai::g_GlobalProperties.m_probabilityToGenerateDynamicQuestInTown;
    }
    ~TownQuests() override { ai::g_GlobalProperties.m_probabilityToGenerateDynamicQuestInTown = chance; }

    // The types of the town's quests, in the container's order.
    std::vector<int> QuestTypes(const Town& town)
    {
        std::vector<int> types;
        for (const ai::DynamicQuest* quest : Quests<ai::DynamicQuest>())
            if (quest->GetHirerObjId() == town.GetId() && quest->IsAlive())
                types.push_back(quest->GetType());
        return types;
    }
    // Closes the quests of every town, and also takes the load from the player, because a carried
    // "quest_drugs" stops a town from making another drugs quest.
    void ForgetAll()
    {
        for (ai::DynamicQuest* quest : Quests<ai::DynamicQuest>())
            quest->SetStatus(ai::DQS_FORGOTTEN);
        if (player->IsQuestItemPresent(CStr("quest_drugs")))
            player->RemoveQuestItem(CStr("quest_drugs"));
    }

    Town* quarry = nullptr;
    float chance = 0.0f;
};

TEST_F(TownQuests, EachKindTakesItsTargetFromItsList)
{
    // With no lists and no drugs to sell, this town has nothing to offer for any kind and must
    // stay silent about it. "Full" does not mention IsSellingDrugs, and kind 2 works there, so
    // selling is the default.
    Town* empty = NewTown("Empty", CVector(0, 0, 0), "IsSellingDrugs='0'");
    Town* full = NewTown("Full", CVector(0, 0, 0), "ReachLocations='Quarry' TreasureLocations='Dig'");
    test::LogCapture log;
    test::AssertRecorder asserts;
    // Several seeds are tried because the kinds may draw random numbers on the way to their
    // result.
    for (unsigned seed = 1; seed < 20; ++seed) {
        tkx::SRand(seed);
        for (int kind = 0; kind < kKinds; ++kind)
            EXPECT_EQ(empty->GenerateDynamicQuests(kind), nullptr) << "kind " << kind;
    }
    EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());
    // An index out of range also gives null, but raises an assertion, whose recorded text is the
    // expression "0".
    EXPECT_EQ(empty->GenerateDynamicQuests(6), nullptr);
    EXPECT_THAT(asserts.texts(), ElementsAre("0")) << "an unknown kind";

    const int kinds[] = {ai::DQT_DRUGS, ai::DQT_REACH, ai::DQT_TREASURE};
    for (int kind : {2, 3, 5})
        ASSERT_NE(full->GenerateDynamicQuests(kind), nullptr) << "kind " << kind;
    // The quests come back in the order in which they were made, so the calls with 2, 3 and 5
    // match drugs, reach and treasure.
    EXPECT_EQ(QuestTypes(*full), std::vector<int>(std::begin(kinds), std::end(kinds)));
    EXPECT_FALSE(full->GetQuestsGenerated()) << "explicit quests are noticed by their first change";
}

// A town that names itself or a ruined town gets no quest and no message, since such targets
// exist. A name that belongs to no town is reported: 'Nowhere' is no object and 'Dig' is a
// location.
TEST_F(TownQuests, ReachNeedsAnotherLivingTown)
{
    Town* self = NewTown("Self", CVector(0, 0, 0), "ReachLocations='Self'");
    Town* ruinedTarget = NewTown("Ruin", CVector(0, 0, 900));
    Town* toRuin = NewTown("ToRuin", CVector(0, 0, 0), "ReachLocations='Ruin'");
    Town* toNothing = NewTown("ToNothing", CVector(0, 0, 0), "ReachLocations='Nowhere Dig'");
    ruinedTarget->SetRuined(true);
    test::LogCapture log;
    EXPECT_EQ(self->GenerateDynamicQuests(3), nullptr);
    EXPECT_EQ(toRuin->GenerateDynamicQuests(3), nullptr);
    EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());
    // The target is drawn at random from the two names, so several seeds are needed before both
    // messages have appeared.
    for (unsigned seed = 1; seed < 6; ++seed) {
        tkx::SRand(seed);
        EXPECT_EQ(toNothing->GenerateDynamicQuests(3), nullptr);
    }
    EXPECT_THAT(log.texts(), Contains("Error: invalid target town name for DQ reach: 'Nowhere'"));
    EXPECT_THAT(log.texts(), Contains("Error: invalid target town name for DQ reach: 'Dig'"));

    // Timed one time in two, by the distance in kilometres.
    Town* town = NewTown("Town", CVector(0, 0, 0), "ReachLocations='Quarry'");
    // Counts the quests by time limit. The map is sorted, so rbegin is the timed value and begin
    // the smaller, untimed one; a third value would mean that the limit depends on something
    // besides the distance.
    std::map<float, int> limits;
    for (unsigned seed = 1; seed < 41; ++seed) {
        tkx::SRand(seed);
        ++limits[town->GenerateDynamicQuests(3)->GetTimeLimit()];
    }
    ASSERT_EQ(limits.size(), 2u);
    // 2500 m * 0.2 * 0.001 = 0.5, with 0.2 taken from the prototype's TimeLimit.
    EXPECT_FLOAT_EQ(limits.rbegin()->first, 2500.0f * 0.2f * 0.001f);
    // One in two of 40 seeds gives 20; the margin of 8 accepts 12 to 28.
    EXPECT_NEAR(limits.begin()->second, 20, 8) << "untimed";
}

// The dealer sells by default. A load already carried or a player without a vehicle prevents the
// quest, while a map without buyers does not: the quest is still made and the lack is logged.
TEST_F(TownQuests, DrugsWaitForTheLoadCarriedAndLackingBuyersAreReported)
{
    Town* dealer = NewTown("Dealer", CVector(0, 0, 0));
    test::LogCapture log;
    ASSERT_NE(dealer->GenerateDynamicQuests(2), nullptr);
    EXPECT_THAT(log.texts(), ::testing::Not(Contains("No towns to buy drugs on whole map!"))) << "Quarry buys";
    player->AddQuestItem(CStr("quest_drugs"), true);
    EXPECT_EQ(dealer->GenerateDynamicQuests(2), nullptr) << "a load carried";
    ForgetAll();

    // Quarry is the one buyer on the map. It is deleted and not just marked, so the search for
    // buyers cannot find it; the dealer, which sells, does not count as one.
    quarry->Remove();
    container->DeleteMarkedObjects();
    ASSERT_NE(dealer->GenerateDynamicQuests(2), nullptr);
    EXPECT_THAT(log.texts(), Contains("No towns to buy drugs on whole map!"));
    ForgetAll();
    player->RemoveChild(hauler);
    EXPECT_EQ(dealer->GenerateDynamicQuests(2), nullptr) << "no vehicle";
}

TEST_F(TownQuests, AConvoyIndexBeyondThePathsMakesNoQuest)
{
    NewLocation("A", CVector(10, 0, 0));
    NewLocation("B", CVector(20, 0, 0));
    NewLocation("C", CVector(30, 0, 0));
    Town* town = NewTown("Town", CVector(0, 0, 0), "CaravanLocations='A B C' CaravanPaths='p q'");
    // The convoy kind's class is not in the build: an index in range asks the manager in vain.
    for (unsigned seed = 1; seed < 30; ++seed) {
        // Looks ahead at the town's draw: the same seed gives the same first number, so Rand() % 3
        // is the index the town will pick among its three locations. Seeding again restores the
        // sequence. This holds as long as the index is the first number drawn and is taken modulo
        // the number of locations.
        tkx::SRand(seed);
        const int entry = tkx::Rand() % 3;
        tkx::SRand(seed);
        test::LogCapture log;
        EXPECT_EQ(town->GenerateDynamicQuests(4), nullptr);
        // Null comes back either way, and the log tells the cases apart. Indices 0 and 1 have a
        // path and reach the manager, which leaves a message; index 2 has a location but no path
        // and ends silently.
        EXPECT_EQ(log.texts().empty(), entry == 2) << "entry " << entry;
    }
}

TEST_F(TownQuests, TheTownsOwnOfferFollowsTheChanceAndThePerks)
{
    Town* town = NewTown("Town", CVector(0, 0, 0), "ReachLocations='Quarry' TreasureLocations='Dig'");
    ai::g_GlobalProperties.m_probabilityToGenerateDynamicQuestInTown = 0.0f;
    for (unsigned seed = 1; seed < 20; ++seed) {
        tkx::SRand(seed);
        // A first draw of exactly 0 is left out, as it is the one value that could meet even a
        // chance of 0.
        if (tkx::Rand() == 0)
            continue;
        // The peek above used up a number, so the seed is set again before the town draws.
        tkx::SRand(seed);
        // With no open quest this clears the flag, without which the town would not try again. The
        // failed try then sets it, as the last check of the loop shows.
        town->UpdateHasDynamicQuestsFlag();
        EXPECT_EQ(town->TryGenerateDynamicQuest(), nullptr);
        EXPECT_TRUE(town->GetQuestsGenerated()) << "it tried";
    }

    ai::g_GlobalProperties.m_probabilityToGenerateDynamicQuestInTown = 1.0f;
    struct Row {
        const char* perk;
        std::vector<int> allowed;
    };
    // A chance of 1 leaves the choice of kind to the perk: trade admits reach and treasure, combat
    // admits drugs.
    const Row rows[] = {{"OnlyTradeDQ", {ai::DQT_REACH, ai::DQT_TREASURE}}, {"OnlyCombatDQ", {ai::DQT_DRUGS}}};
    for (const Row& row : rows) {
        // Clears the stat of the previous row, so that the two perks are not active together.
        player->GetPerks().ApplyPerks(0);
        player->GetPerks().ApplyStat(CStr(row.perk), 1);
        std::map<int, int> made;
        for (unsigned seed = 1; seed < 60; ++seed) {
            tkx::SRand(seed);
            // Open quests would keep the flag set, and a carried load would rule out the drugs
            // quest that the second row expects.
            ForgetAll();
            // A try that made nothing leaves the flag set until a quest of the town changes.
            town->UpdateHasDynamicQuestsFlag();
            if (ai::DynamicQuest* quest = town->TryGenerateDynamicQuest())
                ++made[quest->GetType()];
            EXPECT_EQ(town->TryGenerateDynamicQuest(), nullptr) << "once per time without open quests";
        }
        for (const auto& [type, count] : made)
            EXPECT_THAT(row.allowed, Contains(type)) << row.perk;
        // The loop above shows that no other type was made; equal sizes then show that each
        // allowed type came up at least once in the 59 seeds.
        EXPECT_EQ(made.size(), row.allowed.size()) << row.perk;
    }
}

TEST_F(TownQuests, TheBarmansListLeavesOutWhatThePlayerMayNotTake)
{
    Town* town = NewTown("Town", CVector(0, 0, 0), "ReachLocations='Quarry' TreasureLocations='Dig'");
    ai::DynamicQuest* drugs = town->GenerateDynamicQuests(2);
    ai::DynamicQuest* treasure = town->GenerateDynamicQuests(5);
    ai::DynamicQuest* timed = town->GenerateDynamicQuests(3);
    ASSERT_TRUE(drugs && treasure && timed);
    // Whether a reach quest is timed is left to chance, so a limit is set by hand to make the case
    // certain.
    timed->SetTimeLimit(100.0f);
    // This quest has the town as its target and Quarry as its hirer, the reverse of the town's own
    // offers.
    manager.CreateQuest(ai::DQT_REACH, town->GetId(), quarry->GetId());
    // Asks the town anew at each call, so a change of status or perk shows in the next list.
    // ElementsAre compares the order as well, which is the order of creation.
    const auto listed = [&] {
        tkx::Vector<ai::ObjId> ids;
        town->GetDynamicQuests(ids);
        return std::vector<ai::ObjId>(ids.begin(), ids.end());
    };
    EXPECT_THAT(listed(), ElementsAre(drugs->GetId(), treasure->GetId(), timed->GetId())) << "another hirer's left out";

    // The status alone marks the quest as running; the event, with the quest as its sender, tells
    // the player that it was taken. Drugs and treasure have no limit and stay on offer.
    timed->SetStatus(ai::DQS_PROCESSING);
    ai::GameEvent taken;
    taken.m_eventId = ai::GE_DYNAMIC_QUEST_TAKEN;
    taken.m_sender = timed->GetId();
    player->ProcessEvent(taken);
    EXPECT_THAT(listed(), ElementsAre(drugs->GetId(), treasure->GetId())) << "a timed quest runs";
    player->GetPerks().ApplyStat(CStr("OnlyTradeDQ"), 1);
    EXPECT_THAT(listed(), ElementsAre(treasure->GetId()));
    // The trade perk is cleared first, as the two perks together would leave nothing that
    // satisfies both.
    player->GetPerks().ApplyPerks(0);
    player->GetPerks().ApplyStat(CStr("OnlyCombatDQ"), 1);
    EXPECT_THAT(listed(), ElementsAre(drugs->GetId()));

    // The flag follows every change.
    drugs->SetStatus(ai::DQS_PROCESSING);
    EXPECT_TRUE(town->GetQuestsGenerated());
    // One quest in progress was enough to keep the flag set, so it can drop only after the last of
    // the three has ended.
    for (ai::DynamicQuest* quest : {drugs, treasure, timed})
        quest->SetStatus(ai::DQS_FAILED);
    EXPECT_FALSE(town->GetQuestsGenerated());
}

// Paths by name, as the level's.
struct Paths : ai::IExternalPaths {
    // The result is a reference, so a missing name returns the empty member none and not a
    // temporary that would be gone at once. The route check reports such a path as empty.
    const tkx::Vector<ai::PathPoint>& GetPath(const CStr& name) const override
    {
        const auto found = paths.find(name);
        return found == paths.end() ? none : found->second;
    }
    tkx::Map<CStr, tkx::Vector<ai::PathPoint>> paths;
    tkx::Vector<ai::PathPoint> none;
};

TEST_F(TownQuests, TheCaravanRoutesEndInsideTheirPlaces)
{
    NewLocation("Post", CVector(100, 0, 0));
    Paths paths;
    // Post stands at x 100 with radius 10. A path ending at 109.9 is 9.9 away and counts as
    // inside; one ending at 110 is exactly 10 away and is refused, so the border itself is
    // outside.
    paths.paths[CStr("inside")] = {{0, 0}, {109.9f, 0}};
    paths.paths[CStr("rim")] = {{0, 0}, {110, 0}};
    struct Row {
        std::string attributes;
        const char* error;  // null: none
    };
    // The last row has two errors, a path ending on the rim and an unknown location. Only the
    // first is expected in the log, which shows that the pairs are checked in list order.
    const Row rows[] = {
        {"CaravanLocations='Post' CaravanPaths='inside'", nullptr},
        {"CaravanLocations='Post' CaravanPaths='rim'", "Caravan path ends not in the specified location for town T"},
        {"CaravanLocations='Post Post' CaravanPaths='inside'", "different number of locations and paths!"},
        {"CaravanLocations='Post' CaravanPaths='none'", "Caravan path is empty for "},
        {"CaravanLocations='Nowhere' CaravanPaths='inside'", "Caravan location is not valid for path from "},
        {"CaravanLocations='Post Nowhere' CaravanPaths='rim inside'", "Caravan path ends not in"},
    };
    for (const Row& row : rows) {
        Town* town = NewTown("T", CVector(0, 0, 0), row.attributes);
        test::LogCapture log;
        test::AssertRecorder asserts;
        town->ValidateCaravanRoutes(&paths);
        if (!row.error) {
            EXPECT_TRUE(log.texts().empty()) << row.attributes;
        } else {
            ASSERT_EQ(log.texts().size(), 1u) << row.attributes << ": the check stops at the first";
            EXPECT_THAT(log.texts()[0], ::testing::HasSubstr(row.error)) << row.attributes;
            EXPECT_EQ(asserts.texts().size(), 1u);
        }
        town->Remove();
        // Every row uses the name "T", so the old town is deleted before the next one takes it.
        container->DeleteMarkedObjects();
    }
}

TEST_F(TownQuests, CaravansTakeFreeNamesAndLeaveOutOfThePlayersSight)
{
    Town* town = NewTown("Town", CVector(0, 0, 0));
    test::LogCapture log;
    // An unknown name and a null location are both answered with null and a message, so callers
    // have to check the result.
    EXPECT_EQ(town->SpawnCaravanToLocation(CStr("Nowhere")), nullptr);
    EXPECT_EQ(town->SpawnConvoyCaravan(nullptr), nullptr);
    EXPECT_THAT(log.texts(), Contains("Error: SpawnCaravanToLocation: location 'Nowhere' doesn't exist."));
    EXPECT_THAT(log.texts(), Contains(::testing::HasSubstr("Error: NULL location passed to SpawnCaravanToLocation for")));

    ai::Team* first = town->SpawnCaravanToLocation(CStr("Dig"));
    ai::Team* second = town->SpawnCaravanToLocation(CStr("Dig"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetName(), "Town_Caravan0");
    EXPECT_EQ(second->GetName(), "Town_Caravan1");
    EXPECT_THAT(town->GetCaravanTeams(), ElementsAre(first, second));
    town->RemoveChild(first);
    ai::Team* third = town->SpawnCaravanToLocation(CStr("Dig"));
    ASSERT_NE(third, nullptr);
    // One caravan is left in the town at this point, so a number taken from the count alone would
    // give Town_Caravan1, which the second team still bears. The search has to go on to the next
    // free name.
    EXPECT_EQ(third->GetName(), "Town_Caravan2") << "Town_Caravan1 still lives";

    // Arrived near the player's vehicle: asked again in 5 s; far from it: gone.
    ai::GameEvent arrived;
    arrived.m_eventId = ai::GE_TARGET_REACHED;
    arrived.m_sender = second->GetId();
    // The distance to the player is judged by vehicles, so the team needs one. It stands at the
    // town, 20 from the hauler.
    ai::Vehicle* wagon = NewHauler();
    second->AddChild(wagon);
    wagon->SetPosition(CVector(0, 0, 0));
    hauler->SetPosition(CVector(0, 0, 20));
    // Events from creating and placing the objects are dropped, so the single event counted below
    // comes from the town's answer.
    game.events.clear();
    EXPECT_TRUE(town->ProcessEvent(arrived));
    EXPECT_TRUE(second->IsAlive());
    ASSERT_EQ(game.events.size(), 1u);
    EXPECT_EQ(game.events[0].m_eventId, ai::GE_TARGET_REACHED);
    EXPECT_EQ(game.events[0].m_recipient, town->GetId());
    EXPECT_EQ(game.events[0].m_sender, second->GetId());
    // The town sends itself the same event with the same sender, so the arrival is judged again
    // later and the team is kept until then.
    EXPECT_FLOAT_EQ(game.events[0].m_timeOut, 5.0f);
    // 50 beyond the configured distance, so the check does not depend on how the limit itself is
    // treated.
    hauler->SetPosition(CVector(0, 0, ai::g_GlobalProperties.m_distanceFromPlayerToMoveout + 50.0f));
    town->ProcessEvent(arrived);
    EXPECT_FALSE(second->IsAlive());
}

}  // namespace
}  // namespace townqueststest
