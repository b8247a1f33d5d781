// The town quest kinds: Peace bought with money, Reach completed in the target town, the
// treasure's two places and its finding, the drug load bought and its sale by the roll.
#include "TownQuestWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Perks/PerkProps.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace dynamicquestkindstest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

constexpr int kQuestItemsChanged = 66563;

// World for the other kinds: Oasis offers the quests, Quarry is the town to reach and the buyer of
// drugs, and Dig is the place where treasure is hidden. The helpers set the player's money, on
// which rewards and prices depend.
class QuestKinds : public townquestworld::TownQuestWorld {
protected:
    QuestKinds()
    {
        town = NewTown("Oasis", CVector(0, 0, 0), "ReachLocations='Quarry' TreasureLocations='Dig'");
        // Quarry's 2500 from Oasis are the 2.5 km of the Reach reward. It sells no drugs itself
        // but still buys them, which makes it the single buyer in the drug test.
        quarry = NewTown("Quarry", CVector(0, 0, 2500), "IsSellingDrugs='0'");
        dig = NewLocation("Dig", CVector(300, 0, 0));
    }
    // The probability table is shared by the whole program, not owned by the fixture. It is
    // emptied here so that the next test starts without it, as the first roll of the sale test
    // requires.
    ~QuestKinds() override { ai::GetDrugQuestSucceedingProbabilities().clear(); }

    // The player's schwarz made the value by its money.
    void SetSchwarz(int schwarz)
    {
        const int vehicleSchwarz = player->GetSchwarz() - player->GetMoney();
        // Money can't make up for other property worth more than the wanted sum. A failed ASSERT
        // leaves this helper only, so the calling test goes on with the money unchanged.
        ASSERT_LE(vehicleSchwarz, schwarz);
        SetMoney(schwarz - vehicleSchwarz);
    }
    // AddMoney takes a difference, which may be negative: going from 1109 to 300 adds -809.
    void SetMoney(int money) { player->AddMoney(money - player->GetMoney(), false); }
    int ItemCount(const char* item)
    {
        const auto& items = player->GetQuestItems();
        // The same item can be held several times, so this is a count and not a yes or no.
        return int(std::count(items.begin(), items.end(), CStr(item)));
    }

    ai::Town* town = nullptr;
    ai::Town* quarry = nullptr;
    ai::Location* dig = nullptr;
};

TEST_F(QuestKinds, PeaceCostsAShareOfTheMoneyAndMakesTheSideNeutral)
{
    // The crate only lends its side: the quest is created with the crate's id, but its target
    // becomes the side 1004.
    auto* nomad = NewCrate(CVector(50, 5, 50));
    nomad->SetBelong(1004);
    struct Row {
        int money;
        int reward;
    };
    // A tenth of the money is asked, but not to the exact unit: 1234 gives 123.4 and costs 125,
    // 300 gives 30 and costs 50.
    for (const Row& row : {Row{1234, -125}, Row{300, -50}}) {
        SetMoney(row.money);
        // Emptied for each row, so that exactly one relation change is expected from each
        // purchase.
        sides.set.clear();
        auto* peace = static_cast<ai::DynamicQuestPeace*>(manager.CreateQuest(ai::DQT_PEACE, nomad->GetId(), town->GetId()));
        ASSERT_NE(peace, nullptr);
        EXPECT_EQ(peace->GetTargetObjId(), 1004);
        EXPECT_EQ(peace->GetTargetName(), "Belong_1004");
        EXPECT_EQ(peace->GetReward(), 10) << "the offer shows the share in percent";
        TakeEvents({});
        // The capture starts after the creation, whose own lines would otherwise break the exact
        // list below.
        test::LogCapture log;
        // Taking the quest pays and completes it in the same call. The reward turns from the
        // percentage of the offer into the negative sum that was paid.
        peace->SetStatus(ai::DQS_PROCESSING);
        EXPECT_EQ(peace->GetStatus(), ai::DQS_COMPLETE);
        EXPECT_EQ(peace->GetReward(), row.reward);
        EXPECT_EQ(player->GetMoney(), row.money + row.reward);
        EXPECT_EQ(sides.set, (std::vector<std::vector<float>>{{float(player->GetBelong()), 1004.0f, 2.0f}}));
        const std::string id = std::to_string(peace->GetId());
        EXPECT_THAT(log.texts(), ElementsAre("Dynamic quest id " + id + " status changed to PROCESSING",
                                             "Dynamic quest id " + id + " status changed to COMPLETE"));
        // One event for each status passed through, PROCESSING and then COMPLETE.
        const auto events = TakeEvents({ai::AE_DYNAMIC_QUEST_CHANGED});
        EXPECT_EQ(events.size(), 2u);
        peace->Abandon();
        EXPECT_TRUE(peace->IsAlive()) << "a passage leaves it";
    }
}

TEST_F(QuestKinds, ReachPaysInTheTargetTown)
{
    SetSchwarz(100);
    auto* reach = static_cast<ai::DynamicQuestReach*>(manager.CreateQuest(ai::DQT_REACH, quarry->GetId(), town->GetId()));
    ASSERT_NE(reach, nullptr);
    EXPECT_EQ(reach->GetReward(), 125) << "2.5 km x 0.5 x 100";
    reach->SetStatus(ai::DQS_PROCESSING);
    EXPECT_EQ(ItemCount("quest_reach"), 1);
    reach->SetStatus(ai::DQS_PROCESSING);
    EXPECT_EQ(ItemCount("quest_reach"), 2) << "a second take gives the item again";
    EXPECT_EQ(reach->GetStatus(), ai::DQS_PROCESSING);

    auto completes = Quests<ai::DynamicQuestReachComplete>();
    ASSERT_EQ(completes.size(), 1u) << "made by the first take only";
    // Quarry is both hirer and target of the completion quest, so it is offered in the town to be
    // reached and points back to the Reach quest as its parent.
    ai::DynamicQuestReachComplete* complete = completes[0];
    EXPECT_EQ(complete->GetHirerObjId(), quarry->GetId());
    EXPECT_EQ(complete->GetTargetObjId(), quarry->GetId());
    EXPECT_EQ(complete->GetParentQuestId(), reach->GetId());

    // The parent survives a saved game.
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
    complete->SaveRuntimeToXml(file.get(), runtime.get());
    // The parent is wiped first, so that the right id afterwards can only come from the XML.
    complete->SetParentQuestId(ai::INVALID_ID);
    complete->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_EQ(complete->GetParentQuestId(), reach->GetId());
    // An empty element plays the save that has no parent in it.
    ref_ptr<tkx::cmn::XmlNode> older = ai::NewElement(file.get(), "Runtime");
    auto* loaded = static_cast<ai::DynamicQuestReachComplete*>(
        manager.CreateQuest(ai::DQT_REACH_COMPLETE, quarry->GetId(), quarry->GetId()));
    // Some id is set beforehand to show that loading resets it and doesn't just leave it alone.
    loaded->SetParentQuestId(7);
    loaded->LoadRuntimeFromXml(file.get(), older.get());
    EXPECT_EQ(loaded->GetParentQuestId(), ai::INVALID_ID) << "an older save knows none";

    const int money = player->GetMoney();
    // Taking the completion quest finishes its parent: the parent pays its 125, one of the two
    // items goes, and the completion quest itself is removed.
    complete->SetStatus(ai::DQS_PROCESSING);
    EXPECT_EQ(reach->GetStatus(), ai::DQS_COMPLETE);
    EXPECT_EQ(player->GetMoney(), money + 125);
    EXPECT_EQ(ItemCount("quest_reach"), 1) << "one item taken back";
    EXPECT_FALSE(complete->IsAlive());

    // Without a living parent a completion quest is only forgotten.
    loaded->SetStatus(ai::DQS_PROCESSING);
    EXPECT_FALSE(loaded->IsAlive());
    EXPECT_EQ(player->GetMoney(), money + 125);
}

TEST_F(QuestKinds, AReachToARuinedTownIsForgottenWithItsCompletion)
{
    auto* reach = manager.CreateQuest(ai::DQT_REACH, quarry->GetId(), town->GetId());
    reach->SetStatus(ai::DQS_PROCESSING);
    // Asserted before the first element is used, because indexing an empty list would be
    // undefined.
    ASSERT_EQ(Quests<ai::DynamicQuestReachComplete>().size(), 1u);
    ai::DynamicQuestReachComplete* complete = Quests<ai::DynamicQuestReachComplete>()[0];
    // A step with the town intact shows that the removal below is caused by the ruin and not by
    // the update.
    reach->Update(0.04f, 0);
    EXPECT_TRUE(reach->IsAlive());
    quarry->SetRuined(true);
    // The ruin is noticed in the next update, not at SetRuined. The completion quest and the
    // carried item go with the quest, so neither is left without a parent.
    reach->Update(0.04f, 0);
    EXPECT_FALSE(reach->IsAlive());
    EXPECT_FALSE(complete->IsAlive());
    EXPECT_EQ(ItemCount("quest_reach"), 0);
}

TEST_F(QuestKinds, TheTreasureLiesInsideThePlaceAndTheShownSpotNearIt)
{
    SetSchwarz(300);
    auto* first = static_cast<ai::DynamicQuestTreasure*>(manager.CreateQuest(ai::DQT_TREASURE, dig->GetId(), town->GetId()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetReward(), 150);
    // A treasure has two places: the shown one is the quest's target, the real one is where it is
    // found.
    const ai::Location* shown = town->GetLocation(ai::LK_TREASURE);
    const ai::Location* real = town->GetLocation(ai::LK_REAL_TREASURE);
    ASSERT_TRUE(shown && real);
    EXPECT_EQ(shown->GetName(), "Oasis_treasure");
    EXPECT_EQ(real->GetName(), "Oasis_realtreasure");
    EXPECT_EQ(first->GetTargetObjId(), shown->GetId());
    EXPECT_EQ(first->GetTargetName(), "Oasis_treasure");
    EXPECT_EQ(first->GetRealTargetLocationId(), real->GetId());
    EXPECT_EQ(first->GetTargetId(), real->GetId()) << "the detector's";
    // The spots themselves are not fixed, so only their bounds are checked: the real place within
    // Dig's radius, the shown one at most 199 from the real one and at the same height.
    EXPECT_LT((real->GetPosition() - dig->GetPosition()).Length(), dig->GetRadius());
    EXPECT_LE((shown->GetPosition() - real->GetPosition()).Length(), 199.0f);
    EXPECT_FLOAT_EQ(shown->GetPosition().y, real->GetPosition().y);
    // This radius decides the two positions tried below: 5.5 from the centre is outside, 4.5 is
    // inside.
    EXPECT_FLOAT_EQ(real->GetRadius(), 5.0f);

    auto* second = static_cast<ai::DynamicQuestTreasure*>(manager.CreateQuest(ai::DQT_TREASURE, dig->GetId(), town->GetId()));
    EXPECT_EQ(second->GetTargetObjId(), shown->GetId()) << "one pair of places per town";
    EXPECT_EQ(second->GetRealTargetLocationId(), real->GetId());

    // Found in the frame the vehicle is inside the real place.
    first->SetStatus(ai::DQS_PROCESSING);
    hauler->SetPosition(real->GetPosition() + CVector(5.5f, 0, 0));
    first->Update(0.04f, 0);
    EXPECT_EQ(first->GetStatus(), ai::DQS_PROCESSING);
    hauler->SetPosition(real->GetPosition() + CVector(4.5f, 0, 0));
    // Cleared just before the finding step, so that the unsubscription checked below belongs to
    // the completion.
    game.events.clear();
    first->Update(0.04f, 0);
    EXPECT_EQ(first->GetStatus(), ai::DQS_COMPLETE);
    EXPECT_THAT(TakeSubscriptions(), Contains(std::vector<int>{ai::GE_UNSUBSCRIBE, shown->GetId(), first->GetId(),
                                                               ai::GE_OBJECT_ENTERS_LOCATION}));
}

TEST_F(QuestKinds, ATreasureAtTheCentreOfASmallPlaceAndABadTarget)
{
    ai::Location* small = NewLocation("Small", CVector(40, 0, 40));
    // With a radius of only 0.5 the real place is put exactly at the centre, hence the distance of
    // 0.
    small->SetRadius(0.5f);
    auto* quest = static_cast<ai::DynamicQuestTreasure*>(manager.CreateQuest(ai::DQT_TREASURE, small->GetId(), town->GetId()));
    const ai::Location* real = town->GetLocation(ai::LK_REAL_TREASURE);
    ASSERT_TRUE(quest && real);
    EXPECT_FLOAT_EQ((real->GetPosition() - small->GetPosition()).Length(), 0.0f);

    test::LogCapture log;
    // Quarry is a town and not a plain location. The quest is still created, with an error logged,
    // but it gets no real place.
    auto* odd = static_cast<ai::DynamicQuestTreasure*>(manager.CreateQuest(ai::DQT_TREASURE, quarry->GetId(), town->GetId()));
    EXPECT_THAT(log.texts(), Contains("Error: invalid target type for treasure quest!"));
    EXPECT_EQ(odd->GetTargetObjId(), quarry->GetId()) << "the creation's target stays";
    EXPECT_EQ(odd->GetRealTargetLocationId(), ai::INVALID_ID);
    odd->SetStatus(ai::DQS_PROCESSING);
    // Without a real place there is nothing to arrive at: the check answers false and logs an
    // error of its own.
    EXPECT_FALSE(odd->CheckArrival());
    EXPECT_THAT(log.texts(), Contains("Error! DQ Treasure: target is not valid or is not location"));
}

TEST_F(QuestKinds, TheSaleRollsByTheCoefficientAndTheCharisma)
{
    auto* offer = static_cast<ai::DynamicQuestSellDrugs*>(manager.CreateQuest(ai::DQT_SELL_DRUGS, hauler->GetId(), quarry->GetId()));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetReward(), 0) << "no load in progress";
    test::LogCapture log;
    // The probability table is still empty at this point, so the roll fails before any chance is
    // looked up.
    EXPECT_FALSE(offer->RollSuccess());
    EXPECT_THAT(log.texts(), ElementsAre("Additional data for DynamicQuestSellDrugs was not loaded! Quest failed"));

    // The table holds chances in percent. The coefficient and the charisma together choose the
    // entry.
    ai::GetDrugQuestSucceedingProbabilities() = {90, 60, 30};
    struct Row {
        float coeff;
        int charisma;
        bool indexInside;
    };
    // Coefficient 1 with charisma 2 lands on the entry 90. The other two pairs fall outside the
    // table, and a roll with them fails for every seed.
    for (const Row& row : {Row{1.0f, 2, true}, Row{2.0f, -1, false}, Row{0.5f, 0, false}}) {
        offer->SetRewardCoeff(row.coeff);
        player->SetBaseCharisma(row.charisma);
        int successes = 0;
        test::LogCapture rolls;
        for (unsigned seed = 1; seed < 101; ++seed) {
            tkx::SRand(seed);
            const bool expected = row.indexInside && tkx::Rand() % 100 < 90;
            // Seeded again with the same value, so RollSuccess draws the very number the
            // expectation was made from. This holds as long as the roll uses the first number
            // after seeding.
            tkx::SRand(seed);
            const bool success = offer->RollSuccess();
            EXPECT_EQ(success, expected) << row.coeff;
            successes += success ? 1 : 0;
        }
        if (!row.indexInside)
            EXPECT_THAT(rolls.texts(), Contains("Invalid index for DynamicQuestSellDrugs! Quest failed"));
        else
            EXPECT_GT(successes, 80);
    }
}

TEST_F(QuestKinds, ADrugLoadIsBoughtAndSoldOrLost)
{
    ai::GetDrugQuestSucceedingProbabilities() = {90, 60, 30};
    for (const bool sold : {true, false}) {
        SetSchwarz(400);
        player->SetBaseCharisma(0);
        // The cast relies on the argument 2 giving a drug quest.
        auto* drugs = static_cast<ai::DynamicQuestDrugs*>(town->GenerateDynamicQuests(2));
        ASSERT_NE(drugs, nullptr);
        EXPECT_EQ(drugs->GetReward(), 100) << "the price";
        // A second load that is never taken, kept to show at the end that the sale leaves it
        // alone.
        auto* untaken = static_cast<ai::DynamicQuestDrugs*>(town->GenerateDynamicQuests(2));
        const int money = player->GetMoney();
        drugs->SetStatus(ai::DQS_PROCESSING);
        // For this kind the reward is a price, taken from the player when the quest is taken.
        EXPECT_EQ(player->GetMoney(), money - 100);
        EXPECT_EQ(ItemCount("quest_drugs"), 1);
        auto offers = Quests<ai::DynamicQuestSellDrugs>();
        ASSERT_EQ(offers.size(), 1u) << "the one other buyer";
        ai::DynamicQuestSellDrugs* offer = offers[0];
        EXPECT_EQ(offer->GetHirerObjId(), quarry->GetId());
        // A rival offer for the same load, made by hand because there is only one buying town.
        auto* other = static_cast<ai::DynamicQuestSellDrugs*>(
            manager.CreateQuest(ai::DQT_SELL_DRUGS, hauler->GetId(), quarry->GetId()));
        // The perk makes 100 x 1.2 = 120. It stays on the player for the second pass, where the
        // load must still cost 100 and the offer still bring 120, so it neither changes the price
        // nor adds up.
        player->GetPerks().ApplyStat(CStr("DynamicQuestReward"), 120);
        // The offer was made before the perk was applied, so its reward has to be worked out
        // again.
        offer->RecalculateReward();
        EXPECT_EQ(offer->GetReward(), 120) << "the offer by the reward perk";

        // The roll's number: below 90 sells, else not.
        unsigned seed = 1;
        // Looks for the first seed whose first number gives the wanted outcome. The test draws
        // that number itself, so the generator is seeded again after the loop.
        for (;; ++seed) {
            tkx::SRand(seed);
            if ((tkx::Rand() % 100 < 90) == sold)
                break;
        }
        tkx::SRand(seed);
        // Coefficient 1 with charisma 0 chooses the entry 90, the limit used in the search above.
        offer->SetRewardCoeff(1.0f);
        const int before = player->GetMoney();
        // Taking the offer rolls at once and ends both the offer and the load with the same
        // status.
        offer->SetStatus(ai::DQS_PROCESSING);
        const int outcome = sold ? ai::DQS_COMPLETE : ai::DQS_FAILED;
        EXPECT_EQ(offer->GetStatus(), outcome);
        EXPECT_EQ(offer->GetReward(), sold ? 120 : 0);
        EXPECT_EQ(player->GetMoney(), before + (sold ? 120 : 0)) << "the load's price is not paid back";
        EXPECT_EQ(drugs->GetStatus(), outcome);
        // With its reward at 0 the completed load adds nothing, so the money grows by the offer's
        // 120 alone.
        EXPECT_EQ(drugs->GetReward(), 0);
        EXPECT_FALSE(other->IsAlive()) << "the other offers are forgotten";
        EXPECT_EQ(untaken->GetStatus(), ai::DQS_NOT_TAKEN) << "a load not taken stays offered";
        EXPECT_EQ(ItemCount("quest_drugs"), 0);
        // The quests of this pass are removed and then deleted, so that the second pass counts
        // only its own offers.
        for (ai::DynamicQuest* quest : Quests<ai::DynamicQuest>())
            quest->Remove();
        container->DeleteMarkedObjects();
    }
}

}  // namespace
}  // namespace dynamicquestkindstest
