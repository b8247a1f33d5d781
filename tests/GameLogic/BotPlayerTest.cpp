// Bot players: paths drawn on the level's bot path graph when the vehicle stands or has jumped,
// the noticed enemy kept for its time-out and fired at, the attack on the enemy, the respawn
// request once per loss, the bots' skins on a server and the refusal to be saved or loaded.
#include "LevelGameLogic.h"
#include "PlayerWorldFixture.h"

#include "GameLogic/BotPathCache.h"
#include "GameLogic/ExternalPaths.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/BotPlayerPrototypeInfo.h"
#include "GameLogic/SkinManager.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "support/game/RecordingNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gltest {
namespace {

using ai::BotPlayer;
using ai::GameEvent;
using ai::Vehicle;

// Only the bot class is made here. Any other class name goes on to the player world's maker, so
// the same callback also serves the items that world loads for itself.
ai::PrototypeInfo* MakeBotRecord(const CStr& className)
{
    if (className == "BotPlayer")
        return new ai::BotPlayerPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

// Comes first in the base list of Bots, so the classes are registered before the level logic and
// the player world are built, and go only after both are torn down.
struct BotClasses {
    livetest::ScopedClass paths{ai::ExternalPaths::StaticClass()};
    livetest::ScopedClass pathCache{ai::BotPathCache::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
    test::RecordingNetworkClass network;
};

// A two-way path from the haulers' place (64, 64) east to (80, 64) and on north to (80, 80).
constexpr const char* kPaths = R"(<?xml version="1.0" ?>
<Paths><Path Name="loop"><Point coord="64 64"/><Point coord="80 64"/><Point coord="80 80"/></Path></Paths>
)";

class Bots : protected BotClasses, protected levelgamelogic::LevelGameLogic, public playerworld::PlayerWorld {
protected:
    // The three prototypes cover a positive, a zero and a negative number of path points. The last
    // two leave out the enemy time-out.
    Bots()
        : PlayerWorld("<Item Class='BotPlayer' Name='bot' TimeoutToChangeEnemy='5' NumPointsInPath='3'/>"
                      "<Item Class='BotPlayer' Name='idleBot' NumPointsInPath='0'/>"
                      "<Item Class='BotPlayer' Name='plainBot' NumPointsInPath='-2'/>",
                      &MakeBotRecord)
    {
        // The order matters: the cache is built from paths that must already be loaded, and it is
        // fetched from the logic after the level start.
        logic->StartLevel(nullptr);
        externalPaths.LoadFromFile(CStr(folder.Write("paths.xml", kPaths).c_str()));
        dynamic_cast<ai::BotPathCache*>(logic->GetBotPathCache())->Build(&externalPaths);
    }
    // The skin test resizes this global list, so it is emptied here to keep the next test from
    // inheriting it.
    ~Bots() override { ai::g_GlobalProperties.m_teamColorSchemes.clear(); }

    // Without a vehicle the bot has no child at all, which is the case the attack test needs.
    BotPlayer* NewBot(const char* prototype = "bot", bool withVehicle = true)
    {
        auto* bot = New<BotPlayer>(prototype);
        if (withVehicle)
            bot->AddChild(NewHauler());
        return bot;
    }
    // The noticed object's id travels in the first parameter. The event must count as handled even
    // when the bot keeps its old enemy or ignores the attacker.
    static void Notice(BotPlayer* bot, int eventId, ai::ObjId object)
    {
        GameEvent event;
        event.m_eventId = eventId;
        event.m_param1 = tkx::AIParam(object);
        EXPECT_TRUE(bot->ProcessEvent(event));
    }
    // Returns an empty list both for no path and for a path of no points, so a test that cares
    // must check the pointer first.
    static std::vector<std::pair<float, float>> PathOf(const Vehicle* vehicle)
    {
        std::vector<std::pair<float, float>> out;
        if (const ai::PathRequest* path = vehicle->GetExternalPath())
            for (uint32_t i = 0; i < path->GetNumPoints(); ++i) {
                float x = 0.0f, z = 0.0f;
                path->GetPoint(i, x, z);
                out.emplace_back(x, z);
            }
        return out;
    }
    // Remove only marks the bot; the container's pass then deletes it, so the pointer must not be
    // used afterwards.
    void Delete(BotPlayer* bot)
    {
        bot->Remove();
        container->DeleteMarkedObjects();
    }
    ai::SkinManager& Skins() { return *dynamic_cast<ai::SkinManager*>(logic->GetSkinManager()); }

    test::TempFolder folder;
    ai::ExternalPaths externalPaths;
};

TEST_F(Bots, ANewPathWhenTheVehicleStandsOrJumpsAndNotWhileItDrives)
{
    BotPlayer* bot = NewBot();
    Vehicle* vehicle = bot->GetVehicle();
    ASSERT_NE(vehicle, nullptr);
    bot->Update(0.1f, 0);
    // The vehicle stands on the graph's first point, hence (64, 64) twice. That end has a single
    // neighbour, so the third point can only be (80, 64).
    EXPECT_EQ(PathOf(vehicle), (std::vector<std::pair<float, float>>{{64, 64}, {64, 64}, {80, 64}}));
    const ai::PathRequest* first = vehicle->GetExternalPath();
    EXPECT_NE(vehicle->GetMoveStatus(), 0);

    bot->Update(0.1f, 0);
    EXPECT_EQ(vehicle->GetExternalPath(), first) << "driving on";
    bot->Update(0.0005f, 0);
    // Status 0 is what standing means here. The frame of 0.0005 that follows still draws nothing,
    // while the next one of 0.1 does.
    vehicle->SetMoveStatus(0);
    bot->Update(0.0005f, 0);
    EXPECT_EQ(vehicle->GetExternalPath(), first) << "a frame too short does nothing";

    bot->Update(0.1f, 0);
    EXPECT_NE(vehicle->GetExternalPath(), first) << "standing";
    const ai::PathRequest* second = vehicle->GetExternalPath();
    // Moves the vehicle about 22.6 units in one go, from (64, 64) to (80, 80), without touching
    // its move status.
    vehicle->SetPosition(CVector(80.0f, 5.0f, 80.0f));
    bot->Update(0.1f, 0);
    EXPECT_NE(vehicle->GetExternalPath(), second) << "jumped";
    EXPECT_EQ(PathOf(vehicle).front(), std::make_pair(80.0f, 80.0f));
}

TEST_F(Bots, PointsInPathFromThePrototype)
{
    const auto* plain = static_cast<const ai::BotPlayerPrototypeInfo*>(
        prototypes.GetPrototypeInfo(prototypes.GetPrototypeIdByName("plainBot")));
    // The negative count from the prototype is replaced by 3, whereas the idle bot's 0 is kept.
    EXPECT_EQ(plain->GetNumPointsInPath(), 3);
    BotPlayer* idle = NewBot("idleBot");
    idle->Update(0.1f, 0);
    // Zero points still give a path object, only an empty one.
    ASSERT_NE(idle->GetVehicle()->GetExternalPath(), nullptr);
    EXPECT_EQ(PathOf(idle->GetVehicle()), (std::vector<std::pair<float, float>>{}));
}

TEST_F(Bots, ANoticedEnemyIsKeptForTheTimeOutAndForgottenWhenItGoes)
{
    BotPlayer* bot = NewBot();
    Vehicle* first = NewHauler();
    Vehicle* second = NewHauler();
    Notice(bot, ai::GE_NOTICE_ENEMY, first->GetId());
    EXPECT_EQ(bot->GetEnemyId(), first->GetId());
    EXPECT_FLOAT_EQ(bot->GetChangeEnemyTimer(), 5.0f);
    // Takes 4 of the 5 seconds, so the second enemy is refused; the further second below brings
    // the timer to 0 and the next notice is accepted.
    bot->Update(4.0f, 0);
    Notice(bot, ai::GE_NOTICE_ENEMY, second->GetId());
    EXPECT_EQ(bot->GetEnemyId(), first->GetId()) << "within the time-out";
    bot->Update(1.0f, 0);
    Notice(bot, ai::GE_NOTICE_ENEMY, second->GetId());
    EXPECT_EQ(bot->GetEnemyId(), second->GetId());

    EXPECT_TRUE(bot->AttackEnemy());
    second->Remove();
    container->DeleteMarkedObjects();
    // The enemy's id is dropped in the update after its object has gone, and the timer goes back
    // to 0 with it.
    bot->Update(0.1f, 0);
    EXPECT_EQ(bot->GetEnemyId(), ai::INVALID_ID);
    EXPECT_EQ(bot->GetChangeEnemyTimer(), 0.0f);
    EXPECT_FALSE(bot->AttackEnemy()) << "no enemy";
    Notice(bot, ai::GE_UNDER_ATTACK, first->GetId());
    EXPECT_EQ(bot->GetEnemyId(), ai::INVALID_ID) << "the attacker is not taken";
    EXPECT_FALSE(NewBot("bot", false)->AttackEnemy()) << "no vehicle";
}

TEST_F(Bots, ALostVehicleAsksForOneRespawn)
{
    BotPlayer* bot = NewBot();
    // This enemy stays alive, so the invalid id at the end comes from the loss of the vehicle.
    Notice(bot, ai::GE_NOTICE_ENEMY, NewHauler()->GetId());
    bot->Update(0.1f, 0);
    bot->GetVehicle()->Remove();
    container->DeleteMarkedObjects();
    // Two updates without a vehicle must still leave a single entry in the recorded requests.
    bot->Update(0.1f, 0);
    bot->Update(0.1f, 0);
    EXPECT_EQ(test::Network().respawnedBots, (std::vector<ai::ObjId>{bot->GetId()}));
    EXPECT_EQ(bot->GetEnemyId(), ai::INVALID_ID);
}

TEST_F(Bots, ServerBotsTakeAFreeBotSkinAndGiveItBack)
{
    // The mode is set before the bot is made, because the skin is already chosen when NewBot
    // returns, with no update in between.
    test::Network().mode = ai::SERVER_GAME;
    ai::g_GlobalProperties.m_teamColorSchemes.resize(ai::SkinManager::kSkinCount);
    BotPlayer* bot = NewBot();
    EXPECT_EQ(bot->GetBotSkinNumber(), 0);
    // One of nine bot skins is taken, and deleting the bot brings the count back to nine.
    EXPECT_EQ(Skins().GetFreeBotSkins().size(), 8u);
    Delete(bot);
    EXPECT_EQ(Skins().GetFreeBotSkins().size(), 9u);

    // Uses up every skin, so the next bot gets -1 and its deletion must not put that number on the
    // free list.
    for (int i = 0; i < ai::SkinManager::kSkinCount; ++i)
        Skins().TakeNetSkin();
    BotPlayer* undressed = NewBot();
    EXPECT_EQ(undressed->GetBotSkinNumber(), -1);
    Delete(undressed);
    EXPECT_TRUE(Skins().GetFreeBotSkins().empty()) << "nothing to give back";

    test::Network().mode = ai::NO_NETWORK_GAME;
    Skins().Reset();
    EXPECT_EQ(NewBot()->GetBotSkinNumber(), -1) << "not a server";
    EXPECT_EQ(Skins().GetFreeBotSkins().size(), 9u);
}

TEST_F(Bots, BotsAreNeverSavedOrLoaded)
{
    BotPlayer* bot = NewBot();
    test::AssertRecorder asserts;
    // The null arguments show that each call refuses before it touches the file or the node.
    bot->SaveToXml(nullptr, nullptr);
    bot->SaveRuntimeToXml(nullptr, nullptr);
    bot->LoadFromXml(nullptr, nullptr);
    bot->LoadRuntimeFromXml(nullptr, nullptr);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(4, "Bots cannot be saved or loaded!"));
}

}  // namespace
}  // namespace gltest
