// The convoy quest: its reward, the caravan that moves only while the player's hauler is near, the
// too-far counter and its warning, the caravan's arrival and loss, and its saved state.
#include "TownQuestWorldFixture.h"

#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/DynamicQuestConvoy.h"
#include "GameLogic/Objects/RadioManager.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

namespace convoytest {
namespace {

using namespace ai;

// SoundOnPlayerTooFarId 4 and SoundOnQuestFailed 5 are the numbers the movement test expects back
// as radio samples, so they must stay different from each other.
const std::string kConvoy =
    "<Item Class='DynamicQuestConvoy' Name='dynamicQuestConvoy' PlayerSchwarzPart='0.2' MinReward='100' "
    "SoundOnPlayerTooFarId='4' SoundOnQuestFailed='5'/>";

// World for the convoy tests: a town at the origin, the post its caravans go to, and helpers that
// take a quest and place the player at a chosen distance from the caravan.
class Convoys : public townquestworld::TownQuestWorld {
protected:
    Convoys() : TownQuestWorld(kConvoy)
    {
        town = NewTown("Oasis", CVector(0, 0, 0), "CaravanLocations='Post' CaravanPaths='road'");
        NewLocation("Oasis_deploy", CVector(10, 0, 0));
        // The post lies 3000 from the town, which the reward counts as 3 km.
        post = NewLocation("Post", CVector(0, 0, 3000));
    }

    void SetSchwarz(int schwarz)
    {
        // Schwarz counts the player's money and the rest of the property, so only the money is
        // moved. With 80 of other property and 20 of money, a wanted 250 adds 250 - 80 - 20 = 150.
        const int vehicleSchwarz = player->GetSchwarz() - player->GetMoney();
        player->AddMoney(schwarz - vehicleSchwarz - player->GetMoney(), false);
    }
    // The quest taken; its caravan holds a hauler at the origin.
    DynamicQuestConvoy* TakeConvoy()
    {
        auto* quest = static_cast<DynamicQuestConvoy*>(manager.CreateQuest(DQT_CONVOY, post->GetId(), town->GetId()));
        quest->SetPathName(CStr("road"));
        quest->SetStatus(DQS_PROCESSING);
        // The caravan's id is read after the status change, because taking the quest is what
        // brings the caravan out.
        caravan = static_cast<Team*>(container->GetEntityByObjId(quest->GetCaravanId()));
        // An empty caravan gets one hauler, otherwise GetVehicle(0) below would have nothing to
        // return.
        if (caravan && caravan->GetNumVehicles() == 0) {
            Vehicle* trader = NewHauler();
            trader->SetPosition(CVector(0, 0, 0));
            caravan->AddChild(trader);
        }
        caravan->GetVehicle(0)->SetPosition(CVector(0, 0, 0));
        return quest;
    }
    // The caravan's vehicle is put at the origin by TakeConvoy, so the x coordinate is also the
    // distance between the two.
    void PlayerAt(float distance) { hauler->SetPosition(CVector(distance, 0, 0)); }
    // The radio samples asked for since the last call.
    std::vector<int> TakeRadio()
    {
        std::vector<int> samples;
        // Events of other types are taken and dropped here too, so a test that needs them must
        // read them before this call.
        for (const auto& [type, first, second, third, text] : application->TakeFullEvents())
            if (type == AE_RADIO_REQUEST)
                samples.push_back(first);
        return samples;
    }

    Town* town = nullptr;
    Location* post = nullptr;
    Team* caravan = nullptr;
};

TEST_F(Convoys, RewardFollowsDistanceAndSchwarz)
{
    SetSchwarz(250);
    player->GetPerks().ApplyStat(CStr("DynamicQuestReward"), 110);
    auto* quest = static_cast<DynamicQuestConvoy*>(manager.CreateQuest(DQT_CONVOY, post->GetId(), town->GetId()));
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->ComputeReward(), 165) << "trunc(3 km x 0.2 x 250) = 150, x 1.1";
    EXPECT_EQ(quest->GetType(), DQT_CONVOY);
}

TEST_F(Convoys, TheCaravanMovesOnlyWhileThePlayerIsNear)
{
    player->AddChild(NewRadio());
    DynamicQuestConvoy* quest = TakeConvoy();
    ASSERT_NE(caravan, nullptr);
    EXPECT_EQ(quest->GetLocationId(), post->GetId());
    // Samples asked for while the quest was taken are dropped, so that the first row starts from
    // an empty list.
    TakeRadio();
    // The caravan stops somewhere between 49 and 51, and sample 4 belongs to the stop, not to the
    // distance: 51 stops it and sounds, 52 finds it standing and stays silent, 10 sets it going,
    // and 60 sounds again.
    const struct {
        float distance;
        bool moving;
        std::vector<int> radio;
    } rows[] = {{49.0f, true, {}}, {51.0f, false, {4}}, {52.0f, false, {}}, {10.0f, true, {}}, {60.0f, false, {4}}};
    for (const auto& row : rows) {
        PlayerAt(row.distance);
        quest->Update(0.1f, 0);
        EXPECT_EQ(quest->IsCaravanMoving(), row.moving) << row.distance;
        EXPECT_EQ(TakeRadio(), row.radio) << row.distance;
    }
    // 250 for 29.9 s and back to 150: the counter starts again, and so does the warning.
    PlayerAt(250.0f);
    // 299 steps of 0.1 s make 29.9 s, just under the 30 s that lose the quest. Sample 4 is not
    // heard again since the last row already stopped the caravan.
    for (int i = 0; i < 299; ++i)
        quest->Update(0.1f, 0);
    EXPECT_EQ(TakeRadio(), std::vector<int>{5}) << "the warning at the crossing only";
    // 150 is still too far for the caravan to move but within 200, and that alone clears the
    // counter.
    PlayerAt(150.0f);
    quest->Update(0.1f, 0);
    EXPECT_FLOAT_EQ(quest->GetTimePlayerIsTooFar(), 0.0f);
    EXPECT_EQ(quest->GetStatus(), DQS_PROCESSING);
    PlayerAt(250.0f);
    quest->Update(0.1f, 0);
    EXPECT_EQ(TakeRadio(), std::vector<int>{5});
    // With the step above this allows 30.1 s, which leaves room for rounding in the summed steps.
    // The loop ends as soon as the quest is no longer in progress.
    for (int i = 0; i < 300 && quest->GetStatus() == DQS_PROCESSING; ++i)
        quest->Update(0.1f, 0);
    EXPECT_EQ(quest->GetStatus(), DQS_FORGOTTEN) << "30 s beyond 200";
    EXPECT_EQ(quest->GetCaravanId(), INVALID_ID);
}

TEST_F(Convoys, ACaravanVehicleEnteringTheTargetCompletesIt)
{
    DynamicQuestConvoy* quest = TakeConvoy();
    const int money = player->GetMoney();
    Vehicle* stranger = NewHauler();
    // The arrival is told to the quest directly: the sender is the place entered and the first
    // parameter the object entering it. No vehicle has to move.
    GameEvent enters;
    enters.m_eventId = GE_OBJECT_ENTERS_LOCATION;
    enters.m_sender = post->GetId();
    enters.m_param1.SetId(stranger->GetId());
    quest->ProcessEvent(enters);
    EXPECT_EQ(quest->GetStatus(), DQS_PROCESSING) << "another vehicle changes nothing";
    // Only the vehicle's id differs from the event before, so the completion comes from belonging
    // to the caravan.
    enters.m_param1.SetId(caravan->GetVehicle(0)->GetId());
    quest->ProcessEvent(enters);
    EXPECT_EQ(quest->GetStatus(), DQS_COMPLETE);
    EXPECT_EQ(player->GetMoney(), money + quest->GetReward());
}

TEST_F(Convoys, ALostCaravanForgetsTheQuestAndTellsThePlayer)
{
    DynamicQuestConvoy* quest = TakeConvoy();
    // Clears what creation and taking sent, so that the notification checked below can only come
    // from the loss.
    application->TakeFullEvents();
    GameEvent died;
    died.m_eventId = GE_OBJECT_DIE;
    died.m_sender = caravan->GetId();
    quest->ProcessEvent(died);
    EXPECT_EQ(quest->GetStatus(), DQS_FORGOTTEN);
    EXPECT_EQ(TakeEvents({AE_UI_NOTIFICATION}), (std::vector<std::vector<int>>{{AE_UI_NOTIFICATION, 0, quest->GetId()}}));
}

TEST_F(Convoys, TheRunningConvoySurvivesItsRuntimeXml)
{
    DynamicQuestConvoy* quest = TakeConvoy();
    PlayerAt(300.0f);
    // At 300 the player is beyond both limits, so one step of 2 s stops the caravan and leaves
    // exactly 2.0 in the counter to be saved.
    quest->Update(2.0f, 0);
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = NewElement(file.get(), "Runtime");
    quest->SaveRuntimeToXml(file.get(), runtime.get());
    // A second quest for the same post and town, never taken here, so the caravan's id and the
    // counter of 2 s must come from the XML.
    auto* loaded = static_cast<DynamicQuestConvoy*>(manager.CreateQuest(DQT_CONVOY, post->GetId(), town->GetId()));
    loaded->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_EQ(loaded->GetCaravanId(), quest->GetCaravanId());
    EXPECT_EQ(loaded->GetLocationId(), post->GetId());
    EXPECT_FLOAT_EQ(loaded->GetTimePlayerIsTooFar(), 2.0f);
    EXPECT_EQ(loaded->GetPathName(), "road");
    EXPECT_FALSE(loaded->IsCaravanMoving());
}

}  // namespace
}  // namespace convoytest
