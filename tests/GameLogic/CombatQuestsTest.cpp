// The hunt and destroy quests: the enemies made at the target zone and their count, the pay for
// each kill and the end of the hunt, the wanted vehicle's names and reward, the quest item and the
// hirer's death.
#include "InfectionWorldFixture.h"
#include "TownQuestWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace combatqueststest {
namespace {

using namespace ai;

// The tests' expected sums come from these numbers: a hunt pays 0.3 of the player's money but at
// least 50, and a target destroyed by another pays 0.5 of the reward.
const std::string kCombatItems =
    "<Item Class='InfectionTeam' Name='band'/><Item Class='Team' Name='team'/>"
    "<Item Class='InfectionZone' Name='zone'/>"
    "<Item Class='DynamicQuestHunt' Name='dynamicQuestHunt' PlayerSchwarzPart='0.3' MinReward='50' "
    "  MinNumOfEnemies='2' MaxNumOfEnemies='5' TimeLimit='60'/>"
    "<Item Class='DynamicQuestDestroy' Name='dynamicQuestDestroy' TargetSchwarzPart='0.2' MinReward='100' "
    "  PartForCompleteByOther='0.5' TimeLimit='500'/>"
    "<Item Class='QuestItem' Name='quest_wanted' ResourceType='QUEST_ITEM'/>";

// Bases are built in the order listed, so the vehicle factory is in place before the town's world
// is built and outlives it. The zone is the quests' target and the town their hirer. The tests
// drive a quest through SetStatus, Update and the death events sent by Die.
class CombatQuests : protected infectionworld::InstalledFactory, public townquestworld::TownQuestWorld {
protected:
    CombatQuests() : TownQuestWorld(kCombatItems)
    {
        InfectionZone::RegisterProperties();
        // Each vehicle asked for is a new hauler, and the position passed in is ignored. A test
        // can replace this function to make the factory fail.
        factory.made->make = [this](const CVector&) { return NewHauler()->GetId(); };
        zone = New<InfectionZone>("zone");
        container->SetObjName(zone->GetId(), CStr("Raiders"));
        // Two points on opposite sides of x = 0, so the sign of an enemy's x tells at which one it
        // stands.
        auto document = test::ParseDocument("<Object><DropOut><Point x='100' y='0'/><Point x='-100' y='0'/>"
                                            "</DropOut></Object>");
        auto root = test::NewHandle(*document);
        document->FirstChild(root.get(), "Object");
        zone->LoadFromXml(document.get(), root.get());
        zone->SetPropertyById(zone->GetPropertyId("InfectionTeamPrototypeName"), tkx::AIParam(CStr("band")));
        zone->SetBelong(1001);
        // The town refers to the zone by name, so this must match the name given to the zone
        // above.
        town = NewTown("Dust", CVector(0, 0, 0), "DestroyLocations='Raiders'");
        // This list is global and the quests take names out of it. It is filled for each test and
        // cleared by the destructor.
        GetDestroyQuestTargetNames() = {"RustyBaron", "IronJaw"};
    }
    ~CombatQuests() override { GetDestroyQuestTargetNames().clear(); }

    // Gives null if no quest was made or if it is of another kind than asked for.
    template <class Kind> Kind* Create(int type)
    {
        return dynamic_cast<Kind*>(manager.CreateQuest(type, zone->GetId(), town->GetId()));
    }
    // The vehicles of the quest's team.
    std::vector<Vehicle*> Enemies(const DynamicQuest& quest)
    {
        std::vector<Vehicle*> vehicles;
        // The team is found by its name, the quest's name with "_team" added. Without a team the
        // loop does not run and the list stays empty.
        auto* team = dynamic_cast<Team*>(container->GetEntityByObjName((quest.GetName() + "_team").c_str()));
        for (int i = 0; team && i < team->GetNumVehicles(); ++i)
            vehicles.push_back(team->GetVehicle(i));
        return vehicles;
    }
    // The vehicle's death as the quest hears it, from the last damage source.
    static void Die(DynamicQuest& quest, Vehicle& vehicle, ObjId killer)
    {
        // The source is set before the event because the event names only the victim. The vehicle
        // itself is not killed, so it stays in the team and Enemies still lists it afterwards.
        vehicle.SetLastDamageSource(killer);
        GameEvent event;
        event.m_eventId = GE_OBJECT_DIE;
        event.m_sender = vehicle.GetId();
        event.m_recipient = quest.GetId();
        quest.ProcessEvent(event);
    }
    // Adds the difference, which may be negative, so the player ends up with exactly this sum.
    void SetMoney(int money) { player->AddMoney(money - player->GetMoney(), false); }

    InfectionZone* zone = nullptr;
    Town* town = nullptr;
};

TEST_F(CombatQuests, AHuntPutsItsEnemiesAtTheZonesPointsAndTimesThem)
{
    std::set<int> counts;
    // The number of enemies is drawn at random. These 24 fixed seeds reach each possible count and
    // give the same result on every run.
    for (unsigned seed = 1; seed < 25; ++seed) {
        tkx::SRand(seed);
        auto* hunt = Create<DynamicQuestHunt>(DQT_HUNT);
        ASSERT_NE(hunt, nullptr);
        hunt->SetStatus(DQS_PROCESSING);
        const std::vector<Vehicle*> enemies = Enemies(*hunt);
        ASSERT_EQ(int(enemies.size()), hunt->GetRemainingEnemies());
        counts.insert(hunt->GetRemainingEnemies());
        // Each enemy is worth 30 s, so three of them give 90 s.
        EXPECT_FLOAT_EQ(hunt->GetTimeLimit(), float(enemies.size()) * 30.0f);
        std::map<bool, int> atPoint;
        for (const Vehicle* enemy : enemies)
            ++atPoint[enemy->GetPosition().x > 0.0f];
        for (const auto& [east, count] : atPoint)
            EXPECT_LE(count, DynamicQuestHunt::kMostEnemiesAtOnePoint) << "seed " << seed;
        EXPECT_EQ(enemies.front()->GetParent()->GetBelong(), 1001);
    }
    // The upper limit of 5 is never reached, since two points with two enemies each hold 4.
    EXPECT_EQ(counts, (std::set<int> {2, 3, 4})) << "2 to 5, at most twice the two points";
}

TEST_F(CombatQuests, TheHuntPaysThePlayersKillsAndEndsWithTheLast)
{
    // The money comes first because the reward is worked out from it when the quest is made: 200 x
    // 0.3 = 60.
    SetMoney(200);
    auto* hunt = Create<DynamicQuestHunt>(DQT_HUNT);
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(hunt->GetReward(), 60) << "200 x 0.3 above MinReward 50";
    // The enemies are drawn when the status changes, so the seed is set just before that.
    tkx::SRand(3);
    hunt->SetStatus(DQS_PROCESSING);
    std::vector<Vehicle*> enemies = Enemies(*hunt);
    // With a single enemy the other vehicle's kill would also be the last one and would end the
    // hunt.
    ASSERT_GE(enemies.size(), 2u);
    Vehicle* other = NewHauler("other");

    Die(*hunt, *enemies[0], other->GetId());
    EXPECT_EQ(player->GetMoney(), 200) << "another's kill pays nothing";
    EXPECT_EQ(hunt->GetRemainingEnemies(), int(enemies.size()) - 1) << "but counts";
    for (size_t i = 1; i + 1 < enemies.size(); ++i)
        Die(*hunt, *enemies[i], hauler->GetId());
    const int before = player->GetMoney();
    // The first kill paid nothing and the last is still to come. With four enemies, two kills have
    // been paid by now: 200 + 2 x 60 = 320, and the last makes it 380.
    EXPECT_EQ(before, 200 + 60 * int(enemies.size() - 2));
    Die(*hunt, *enemies.back(), hauler->GetId());
    EXPECT_EQ(hunt->GetStatus(), DQS_COMPLETE);
    EXPECT_EQ(player->GetMoney(), before + 60) << "the last kill pays, the completion adds nothing";
    EXPECT_EQ(TakeEvents({AE_UI_NOTIFICATION}).back(), (std::vector<int> {AE_UI_NOTIFICATION, 1, hunt->GetId()}));
}

TEST_F(CombatQuests, TheHuntsTimeOutCompletesItWithoutRewardAndLaterKillsStillPay)
{
    SetMoney(200);
    auto* hunt = Create<DynamicQuestHunt>(DQT_HUNT);
    ASSERT_NE(hunt, nullptr);
    hunt->SetStatus(DQS_PROCESSING);
    const std::vector<Vehicle*> enemies = Enemies(*hunt);
    hunt->Update(hunt->GetTimeLimit() + 1.0f, 0);
    EXPECT_EQ(hunt->GetStatus(), DQS_COMPLETE);
    EXPECT_EQ(hunt->GetReward(), 0);
    // The middle value is 2 after a time-out, where a hunt finished by kills sends 1.
    EXPECT_EQ(TakeEvents({AE_UI_NOTIFICATION}).back(), (std::vector<int> {AE_UI_NOTIFICATION, 2, hunt->GetId()}));
    EXPECT_EQ(player->GetMoney(), 200);

    auto* failed = Create<DynamicQuestHunt>(DQT_HUNT);
    failed->SetStatus(DQS_PROCESSING);
    // Read before the quest fails, so the expected pay does not depend on what the failure does to
    // the reward.
    const int reward = failed->GetReward();
    failed->SetStatus(DQS_FAILED);
    for (Vehicle* enemy : Enemies(*failed))
        Die(*failed, *enemy, hauler->GetId());
    EXPECT_EQ(player->GetMoney(), 200 + reward * int(Enemies(*failed).size())) << "the watch outlasts the quest";
    // Killing every enemy pays but does not turn a failed hunt into a complete one.
    EXPECT_EQ(failed->GetStatus(), DQS_FAILED);
}

TEST_F(CombatQuests, TheWantedVehicleTakesTheListsNamesThenNumberedOnesPassingOverNamesInUse)
{
    auto* destroy = Create<DynamicQuestDestroy>(DQT_DESTROY);
    ASSERT_NE(destroy, nullptr);
    // Making the quest uses up one name and starting it uses the other, so the list is empty once
    // the hunt for the wanted vehicle is on. Which name the vehicle gets is left open.
    EXPECT_EQ(GetDestroyQuestTargetNames().size(), 1u) << "the reward's candidate took one";
    EXPECT_EQ(destroy->GetReward(), 100);
    destroy->SetStatus(DQS_PROCESSING);
    EXPECT_TRUE(GetDestroyQuestTargetNames().empty());
    auto* wanted = dynamic_cast<Vehicle*>(container->GetEntityByObjId(destroy->GetTargetObjId()));
    ASSERT_NE(wanted, nullptr);
    EXPECT_TRUE(wanted->GetName() == CStr("RustyBaron") || wanted->GetName() == CStr("IronJaw"));
    EXPECT_EQ(destroy->GetTargetName(), wanted->GetName());
    EXPECT_TRUE(player->IsQuestItemPresent(CStr("quest_wanted")));
    // With the list empty the name is a made-up one. Searching backwards from position 0 finds the
    // text only at the very start, so this checks the prefix.
    EXPECT_EQ(std::string(DynamicQuestDestroy::TakeTargetName().c_str()).rfind("DynamicQuestDestroyTarget", 0), 0u);

    GetDestroyQuestTargetNames() = {"Dust", "IronJaw2"};
    tkx::SRand(1);
    // Four draws from two names: one draw can give IronJaw2, and the rest must fall back on
    // numbered names without ever giving "Dust".
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(DynamicQuestDestroy::TakeTargetName(), CStr("Dust")) << "the town bears that name";
}

TEST_F(CombatQuests, AWantedVehicleDestroyedByAnotherPaysItsShareAndTheItemGoes)
{
    auto* destroy = Create<DynamicQuestDestroy>(DQT_DESTROY);
    destroy->SetStatus(DQS_PROCESSING);
    auto* wanted = dynamic_cast<Vehicle*>(container->GetEntityByObjId(destroy->GetTargetObjId()));
    ASSERT_NE(wanted, nullptr);
    // The reward is set by hand to make the sum plain: 200 x 0.5 = 100. The player starts from 0,
    // so the money checked below is this pay alone.
    destroy->SetReward(200);
    SetMoney(0);
    Die(*destroy, *wanted, NewHauler("other")->GetId());
    EXPECT_EQ(destroy->GetStatus(), DQS_COMPLETE);
    EXPECT_EQ(destroy->GetReward(), 100);
    EXPECT_EQ(player->GetMoney(), 100);
    EXPECT_FALSE(player->IsQuestItemPresent(CStr("quest_wanted")));
}

TEST_F(CombatQuests, ADestroyQuestIsForgottenTheFrameAfterItsHirerDies)
{
    auto* destroy = Create<DynamicQuestDestroy>(DQT_DESTROY);
    ASSERT_NE(destroy, nullptr);
    // An update while the hirer lives must change nothing, which shows that it is the death that
    // ends the quest.
    destroy->Update(0.04f, 0);
    EXPECT_EQ(destroy->GetStatus(), DQS_NOT_TAKEN);
    town->Kill();
    destroy->Update(0.04f, 0);
    EXPECT_EQ(destroy->GetStatus(), DQS_FORGOTTEN);
}

TEST_F(CombatQuests, AZoneWhoseTeamMakesNothingGivesNoEnemiesAndNoTarget)
{
    // Set before the quests are made, because a destroy quest already needs a vehicle at that
    // point to work out its reward.
    factory.made->make = [](const CVector&) { return INVALID_ID; };
    auto* hunt = Create<DynamicQuestHunt>(DQT_HUNT);
    hunt->SetStatus(DQS_PROCESSING);
    EXPECT_TRUE(Enemies(*hunt).empty());
    const size_t mark = testlog::Mark();
    auto* destroy = Create<DynamicQuestDestroy>(DQT_DESTROY);
    ASSERT_NE(destroy, nullptr);
    EXPECT_EQ(destroy->GetReward(), 0);
    destroy->SetStatus(DQS_PROCESSING);
    // The target remains the zone that was passed in when the quest was made.
    EXPECT_EQ(destroy->GetTargetObjId(), zone->GetId()) << "no target vehicle";
    EXPECT_NE(testlog::Since(mark).find("Error: no vehicles generated by the team prototype 'band'"), std::string::npos);
    EXPECT_EQ(GetDestroyQuestTargetNames().size(), 2u) << "no name taken";
}

TEST_F(CombatQuests, TheTownOffersHuntsAlwaysTimedAndDestroysWhileTheListHasNames)
{
    int timedDestroys = 0;
    for (unsigned seed = 1; seed < 21; ++seed) {
        tkx::SRand(seed);
        // Refilled in each round because every destroy quest takes names out of the list.
        GetDestroyQuestTargetNames() = {"A", "B"};
        DynamicQuest* hunt = town->GenerateDynamicQuests(1);
        ASSERT_NE(dynamic_cast<DynamicQuestHunt*>(hunt), nullptr);
        EXPECT_FLOAT_EQ(hunt->GetTimeLimit(), 60.0f);
        DynamicQuest* destroy = town->GenerateDynamicQuests(0);
        ASSERT_NE(dynamic_cast<DynamicQuestDestroy*>(destroy), nullptr);
        timedDestroys += destroy->GetTimeLimit() > 0.0f ? 1 : 0;
    }
    // Some destroy quests have a time limit and some have none. The bounds are wide, 4 to 16 of
    // 20, and ask only that both kinds turn up regularly.
    EXPECT_GT(timedDestroys, 3);
    EXPECT_LT(timedDestroys, 17);
    GetDestroyQuestTargetNames().clear();
    EXPECT_EQ(town->GenerateDynamicQuests(0), nullptr);
}

}  // namespace
}  // namespace combatqueststest
