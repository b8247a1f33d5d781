// The rules of a network game on a server over a live world of haulers (their prototype with an
// intersection radius, so that spawn locations see them): bots made from the
// request queue with their names and vehicles, respawns at free spawn locations, team changes,
// the statistics table and the end at the frag limit, and participants leaving. Participants
// without a peer stand in for clients where no packet to them matters. The server opens its
// port, so every check runs in a private network (PrivateNetworkCheck.h).
#include "NetworkFixture.h"

#include "GameLogic/LevelGameLogic.h"
#include "GameLogic/PlayerWorldFixture.h"

#include "GameLogic/Net/NetBotLogo.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/BotPlayerPrototypeInfo.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/RealTime.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "Core/Random.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace networktest {
namespace {

using ai::BotPlayer;
using ai::Network;

// Property id of the first out point of a location. SpawnLocation sets this one and the two after
// it, 58 to 60.
constexpr int kFirstOutDirection = 58;

// The server's clock while it lives: it stands still until the test moves it.
class ServerClock {
public:
    // The clock is one function for the whole program, so the object installs its own on creation
    // and takes it out when it goes. A test must keep the object alive for as long as the server
    // runs on it.
    ServerClock() { ai::SetRealTimeClock(&Read); }
    ~ServerClock() { ai::SetRealTimeClock(nullptr); }
    // A copy would take the clock out when it was destroyed, while the first object still counted
    // on it.
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;
    static void Advance(uint32_t milliseconds) { Now() += milliseconds; }
    // The wait is set in seconds and the clock runs in milliseconds. The extra 1 makes up for the
    // fraction cut off by the cast and puts the clock past the wait rather than on it: 2.5 seconds
    // give 2501.
    static void PassRespawnWait() { Advance(static_cast<uint32_t>(ai::g_GlobalProperties.m_timeBeforeRespawn * 1000.0f) + 1); }

private:
    static uint32_t& Now()
    {
        // Kept in a function because the clock callback is a plain function without an object. The
        // value outlives each ServerClock, so time goes on from one user to the next and does not
        // run backwards.
        static uint32_t now = 100000;
        return now;
    }
    static uint32_t Read() { return Now(); }
};

ai::PrototypeInfo* MakeRulesRecord(const CStr& className)
{
    // The two classes that these tests add are handled here and every other name is left to the
    // player world, so its own classes keep working in the same prototype list.
    if (className == "BotPlayer")
        return new ai::BotPlayerPrototypeInfo;
    if (className == "Location")
        return new ai::LocationPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

// The members register the classes for as long as they live. They sit in a base class so that this
// happens before the player world is built.
struct RulesClasses {
    livetest::ScopedClass network{Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
    livetest::ScopedClass bots{BotPlayer::StaticClass()};
    livetest::ScopedClass locations{ai::Location::StaticClass()};
};

// The order of the bases matters. They are constructed from left to right, so the classes and the
// game logic are there when PlayerWorld reads the prototype items for bots, locations and the
// hauler. They are destroyed in the reverse order, which keeps the classes registered until the
// world is gone.
class NetworkRules : protected RulesClasses, protected levelgamelogic::LevelGameLogic, public playerworld::PlayerWorld {
protected:
    NetworkRules()
        : PlayerWorld("<Item Class='BotPlayer' Name='botPlayer' ModelFile='pilot' NumPointsInPath='0'/>"
                      "<Item Class='Location' Name='spot' LookRadius='5' Radius='4'/>" +
                          vehicleworld::VehicleItem("netHauler", vehicleworld::kHaulerEngine + " IntersectionRadius='3'",
                                                    vehicleworld::kHaulerParts, 4),
                      &MakeRulesRecord)
    {
        RegisterMapCommand();
        // The map is an empty file. It has to exist under the working folder because the server is
        // started with the map name arena, but the world itself comes from the fixture.
        folder.Write("data/maps/arena.ssl", "");
        working.Register("data/maps/arena.ssl");
        local = NewPlayer();
        logic->AddPlayer(local);
    }
    ~NetworkRules() override
    {
        // The nicknames are global and would otherwise name the bots of the next test, which may
        // count on an empty list.
        ai::g_GlobalProperties.m_botNickNames.clear();
        asserts.texts();
    }

    // An unchecked cast, which holds because this fixture's logic creates its network from the
    // registered Network class.
    Network& network() const { return *static_cast<Network*>(logic->GetNetwork()); }
    // The defaults give a death match for eight players without a frag limit to reach, so that a
    // test names just what it varies. One team means a death match and two or more a team game.
    bool Start(uint8_t teams = 1, int fragLimit = 0, uint8_t maxPlayers = 8, uint32_t minutes = 0)
    {
        const bool started = network().StartServer("duel", kGamePort, "", "arena", "netHauler", 1, teams, maxPlayers,
                                                   0, fragLimit, minutes);
        // The manager prototypes are missing here.
        asserts.texts();
        return started;
    }
    ai::Player* PlayerAt(size_t index) const
    {
        // Null for an index past the end as well as for an object that is no player, so a test can
        // assert the result. Index 0 is the server's own player, and the others follow in the
        // order in which they came.
        return index < logic->GetPlayers().size() ? dynamic_cast<ai::Player*>(logic->GetPlayers()[index]) : nullptr;
    }
    // A participant without a peer, as a client looks to the rules.
    int AddClient()
    {
        // Returns the participant's index, which fits PlayerAt, RespawnPlayer and RemoveClient
        // alike. The new player has no vehicle until RespawnPlayer gives it one.
        return network().AddPlayer(ai::GetPrototypeManager()->GetPrototypeId(CStr("player")));
    }
    // A multiplayer respawn location whose three out points lie east of it.
    ai::Location* SpawnLocation(const char* name, const CVector& at)
    {
        // The location is loaded from a small XML element through the scene, as an object of a map
        // would be, and so gets its name and position from attributes.
        const std::string position = std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z);
        auto document = test::ParseDocument("<Object Prototype='spot' Name='" + std::string(name) + "' Pos='" +
                                            position + "'/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get());
        auto* location =
            dynamic_cast<ai::Location*>(container->GetEntityByObjId(scene->LoadObject(document.get(), element.get())));
        // Both build steps are done by hand because the location is loaded on its own and not
        // together with a map.
        location->BuildIfNeeded();
        location->PostBuildIfNeeded();
        tkx::AIParam east;
        east.SetVector(location->GetPosition() + CVector(10.0f, 0.0f, 0.0f));
        // All three out points get the same target, 10 units along x. Whichever of them a respawn
        // picks, the vehicle faces (1, 0, 0), and the test can check one heading.
        for (int id = kFirstOutDirection; id < kFirstOutDirection + 3; ++id)
            location->SetPropertyById(id, east);
        return location;
    }
    static void SetKills(const ai::Obj& player, int kills)
    {
        auto* statistic = ai::g_StatisticManager->GetStatistic<ai::IntStatistic>(CStr("Kills") + player.GetName());
        // A counter can only be added to, so the difference is added: from 9 kills to 10 it is 1.
        // Setting a lower number adds a negative one.
        statistic->Add(kills - statistic->GetCount());
    }
    bool Finished() const
    {
        // The game counts as finished when each connection record has reached the finished state
        // and the network says so too. One record left behind makes this false.
        for (const ai::NetConnectionInfo& record : network().GetConnections())
            if (record.state != ai::NS_SRV_GAME_FINISHED)
                return false;
        return network().IsGameFinished();
    }
    bool FinishEventPosted()
    {
        // Reading takes the events out of the queue, so a second call wouldn't find the same event
        // again. Tests empty the queue before the step they examine.
        for (const auto& [type, first, text] : application->TakeEvents())
            if (type == ai::AE_NETWORK_GAME_FINISHED)
                return true;
        return false;
    }

    // The declaration order is needed: the working folder is set from the path of the temporary
    // one, and on destruction it is left before that folder is removed.
    test::TempFolder folder;
    test::WorkingFolder working{folder.path()};
    test::AssertRecorder asserts;
    ai::Player* local = nullptr;
};

TEST(NetBotLogos, ABotTakesTheHighestLogoNobodyWears)
{
    struct Case {
        std::vector<int> worn;
        int skins;
        int logo;
    };
    // The search runs down from the highest logo. With 4, 3 and 0 worn out of 5, it passes 4 and 3
    // and takes 2. When all are worn, or there are no skins, the answer is 0. A worn 9 out of 8
    // skins is out of range and doesn't matter, so with 7 worn the answer is 6.
    const Case cases[] = {{{0}, 5, 4}, {{4, 3, 0}, 5, 2}, {{0, 1, 2}, 3, 0}, {{}, 0, 0}, {{7, 9}, 8, 6}};
    for (const Case& c : cases) {
        // The list holds bare pointers, so the owners have to stay alive until the logo has been
        // found.
        std::vector<std::unique_ptr<test::PlainObj>> players;
        tkx::Vector<ai::Obj*> list;
        for (const int logo : c.worn) {
            players.push_back(std::make_unique<test::PlainObj>(nullptr));
            players.back()->SetLogo(logo);
            list.push_back(players.back().get());
        }
        EXPECT_EQ(ai::HighestFreeLogo(list, c.skins), c.logo) << c.skins << " skins, " << c.worn.size() << " worn";
    }
}

TEST_F(NetworkRules, TheGameTypeIsOneForADeathMatchTheTeamCountForATeamGameAndZeroWithoutAGame)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_EQ(network().GetNetworkGameType(), 0);
        const struct {
            uint8_t teams;
            int gameType;
        } cases[] = {{1, 1}, {3, 3}, {8, 8}};
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << int(c.teams) << " teams");
            ASSERT_TRUE(Start(c.teams));
            ASSERT_EQ(network().GetNetworkGameType(), c.gameType);
            // The game is stopped in each round so that the next Start begins from no game, and
            // the type must fall back to 0 and not keep the last team count.
            network().Stop();
            ASSERT_EQ(network().GetNetworkGameType(), 0);
        }
    });
}

TEST_F(NetworkRules, BotsComeFromTheQueueNamedInTurnAndDriveAtOnce)
{
    ai::g_GlobalProperties.m_botNickNames = {CStr("Rattle"), CStr("Cinder"), CStr("Gasket")};
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(local->GetVehicle());
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(network().RequestAddBot(false));
        // A request only joins the queue. The bots appear in the next Update, so up to here the
        // server's player is alone.
        ASSERT_EQ(logic->GetPlayers().size(), 1);
        network().Update(0.01f);
        // The list of three names is used in a circle, so the fourth bot is Rattle again and the
        // fifth Cinder.
        const char* nicks[] = {"Rattle", "Cinder", "Gasket", "Rattle", "Cinder"};
        ASSERT_EQ(logic->GetPlayers().size(), 6);
        ASSERT_EQ(network().GetConnections().size(), 6);
        for (size_t i = 1; i <= 5; ++i) {
            SCOPED_TRACE(::testing::Message() << "player " << i);
            auto* bot = dynamic_cast<BotPlayer*>(PlayerAt(i));
            // The server's player is Player1 at index 0, so the bot at index 1 is Player2 and its
            // vehicle Player2car.
            const CStr name = CStr("Player") + CStr(int(i + 1));
            ASSERT_TRUE(bot);
            ASSERT_EQ(bot->GetName(), name);
            ASSERT_EQ(bot->GetNetName(), CStr(nicks[i - 1]));
            ASSERT_EQ(bot->GetLogo(), 0);
            const ai::Vehicle* vehicle = bot->GetVehicle();
            ASSERT_TRUE(vehicle);
            ASSERT_EQ(vehicle->GetName(), name + "car");
            ASSERT_NE(vehicle->GetServerId(), ai::INVALID_ID);
            ASSERT_EQ(network().GetConnections()[i].state, ai::NS_SRV_PLAYING);
            // Looked up by the vehicle's name, the full name is the driver's nickname, which is
            // how messages can name the driver of a car.
            ASSERT_EQ(container->GetObjFullName(name + "car"), CStr(nicks[i - 1]));
        }
        // Two more fill the server; the last is refused.
        network().RequestAddBot(false);
        network().RequestAddBot(false);
        network().RequestAddBot(false);
        network().Update(0.01f);
        // One player and five bots leave two places of the eight, so of the three requests the
        // last finds the server full. The seventh bot is at position 6 of the circle of three and
        // gets the first name again.
        ASSERT_EQ(logic->GetPlayers().size(), 8);
        ASSERT_EQ(PlayerAt(7)->GetNetName(), CStr("Rattle"));
        network().Stop();
    });
}

TEST_F(NetworkRules, TwentyPlayersAndBotsComingAndGoingEachGetASkin)
{
    // One color scheme for each skin, so that there are skins to hand out. The list is global and
    // is cleared at the end of the test.
    ai::g_GlobalProperties.m_teamColorSchemes.assign(ai::SkinManager::kSkinCount, ai::TeamColorScheme{});
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(::testing::Message() << "newcomer " << i);
            // Clients and bots alternate, since each kind gets its skin in its own way: the client
            // asks for one with its colors, the bot is given one when it is added.
            const bool bot = i % 2 == 1;
            int index = -1;
            if (bot) {
                network().AddBot(CStr("Rattle"));
                // AddBot reports no index, so the newcomer is taken to be the last player. If the
                // bot was not made this gives 0, the server's own player, and the check for an
                // index above 0 fails the test.
                index = int(logic->GetPlayers().size()) - 1;
            } else {
                index = AddClient();
                PlayerAt(index)->SetCustomSkin(1, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000);
            }
            const ai::Player* newcomer = index > 0 ? PlayerAt(size_t(index)) : nullptr;
            ASSERT_TRUE(newcomer);
            ASSERT_NE(newcomer->GetCustomSkin().skin, -1);
            if (bot)
                network().RemoveBot();
            else
                network().RemoveClient(index, tkx::CMD_QUIT);
            // Leaving only marks the objects for deletion. They are really deleted here, so each
            // round ends with the newcomer gone and its skin free for a later one.
            container->DeleteMarkedObjects();
        }
        network().Stop();
    });
    // Done outside the lambda, because a failed ASSERT returns from the lambda and would skip it
    // there.
    ai::g_GlobalProperties.m_teamColorSchemes.clear();
}

TEST_F(NetworkRules, BotRequestsOfOneFrameRunInTheirOrder)
{
    struct Case {
        std::vector<bool> adds;  // true add, false remove
        size_t bots;
    };
    // A removal without a bot does nothing and is not saved up, so remove then add leaves one bot.
    // Add then remove leaves none, and two adds with a removal leave one. Running all adds first
    // would give 0 in the first case.
    const Case cases[] = {{{false, true}, 1}, {{true, false}, 0}, {{true, true, false}, 1}};
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.adds.size() << " requests, " << c.bots << " bots");
            for (const bool add : c.adds)
                ASSERT_TRUE(add ? network().RequestAddBot(true) : network().RequestRemoveBot());
            network().Update(0.01f);
            ASSERT_EQ(logic->GetPlayers().size(), 1 + c.bots);
            ASSERT_EQ(network().GetBotQueue().GetCount(), 0);
            // Takes the remaining bots away, because the cases share one running server and each
            // expects to begin with the server's player alone.
            while (logic->GetPlayers().size() > 1)
                network().RemoveBot();
        }
        network().Stop();
    });
}

TEST_F(NetworkRules, ANameListThatIsEmptyNamesEveryBotBot)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        network().RequestAddBot(false);
        network().RequestAddBot(false);
        network().Update(0.01f);
        ASSERT_EQ(logic->GetPlayers().size(), 3);
        ASSERT_EQ(PlayerAt(1)->GetNetName(), CStr("Bot"));
        ASSERT_EQ(PlayerAt(2)->GetNetName(), CStr("Bot"));
        network().Stop();
    });
}

TEST_F(NetworkRules, ATeamGameHasNoBots)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start(2));
        ASSERT_FALSE(network().RequestAddBot(true));
        ASSERT_FALSE(network().RequestRemoveBot());
        // Called past the queue to show that AddBot refuses a team game itself, and not just the
        // requests in front of it.
        network().AddBot(CStr("Rattle"));
        ASSERT_EQ(logic->GetPlayers().size(), 1);
        network().Stop();
    });
}

TEST_F(NetworkRules, ARespawnTakesAFreeSpawnLocationAndAnyWhenAllAreTaken)
{
    const CVector spots[] = {{40, 0, 40}, {40, 0, 90}, {90, 0, 40}};
    ai::Location* locations[] = {SpawnLocation("a_mp_rs", spots[0]), SpawnLocation("b_mp_rs", spots[1]),
                                 SpawnLocation("c_mp_rs", spots[2])};
    // Vehicles on the first two spots make those locations taken, which leaves the third as the
    // one free choice.
    NewVehicle("netHauler", spots[0]);
    NewVehicle("netHauler", spots[1]);
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        ASSERT_EQ(network().GetPlayerSpawnLocations().size(), 3);
        // The server's own player entered play at the start, at the one free location.
        const ai::Vehicle* own = local->GetVehicle();
        ASSERT_TRUE(own);
        ASSERT_LE((own->GetPosition() - spots[2]).Length(), 3.0f);
        // The out points lie east of the location, so the vehicle has to face along x with nothing
        // in y and z.
        const CVector heading = own->GetDirection();
        ASSERT_LE(std::fabs(heading.x - 1.0f), 0.01f);
        ASSERT_LE(std::fabs(heading.y), 0.01f);
        ASSERT_LE(std::fabs(heading.z), 0.01f);
        // Its camera turned to the heading: the chase camera, yaw atan2(-x, z).
        const float yaw = std::atan2(-heading.x, heading.z);
        ASSERT_EQ(application->GetCameraMode(), 6);
        ASSERT_LE(std::fabs(application->GetCamera().RotYaw - yaw), 1e-4f);
        ASSERT_LE(std::fabs(local->GetCamera().RotYaw - yaw), 1e-4f);
        // Every location is taken now: each new vehicle goes to one of them, drawn anew each time.
        tkx::SRand(1);
        std::set<int> used;
        // Six clients and the server's player make seven, still below the limit of eight. The
        // clients don't leave again, so the locations stay taken throughout.
        for (int i = 0; i < 6; ++i) {
            const int client = AddClient();
            network().RespawnPlayer(client);
            const ai::Vehicle* vehicle = PlayerAt(client)->GetVehicle();
            ASSERT_TRUE(vehicle);
            for (int spot = 0; spot < 3; ++spot)
                if ((vehicle->GetPosition() - locations[spot]->GetPosition()).Length() < 3.0f)
                    used.insert(spot);
        }
        // The draw is random, so all three locations can't be demanded. Two different ones are
        // enough to show that a full set doesn't send everyone to the same place.
        ASSERT_GE(used.size(), 2);
        network().Stop();
    });
}

TEST_F(NetworkRules, TheServersPlayerPlaysAgainOnceItsRespawnWaitIsOver)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(local->GetVehicle());
        local->GetVehicle()->Die();
        const float wait = ai::g_GlobalProperties.m_timeBeforeRespawn;
        // Two steps of 0.6 of the wait: after the first the player must still be without a
        // vehicle, and after the second, at 1.2, it must have one. The player is updated directly,
        // so no real time passes.
        local->Update(wait * 0.6f, 0);
        ASSERT_FALSE(local->GetVehicle());
        local->Update(wait * 0.6f, 0);
        ASSERT_TRUE(local->GetVehicle());
        ASSERT_EQ(local->GetVehicle()->GetName(), local->GetName() + "car");
        network().Stop();
    });
}

TEST_F(NetworkRules, TheFragLimitEndsTheGameTheUpdateAfterTheKill)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start(1, 10));
        network().AddBot(CStr("Rattle"));
        network().Update(0.01f);
        // Drops the events of the start, so that the finish event found at the end belongs to the
        // last kill.
        application->TakeEvents();
        // One kill short of the limit of 10. The table is brought up to date and shows the bot as
        // dead with status 0, but the game goes on.
        SetKills(*local, 9);
        PlayerAt(1)->GetVehicle()->Die();
        network().Update(0.01f);
        ASSERT_FALSE(Finished());
        ASSERT_EQ(network().GetGameStats().count, 2);
        ASSERT_EQ(network().GetGameStats().players[0].kills, 9);
        ASSERT_EQ(network().GetGameStats().players[1].status, 0);
        // The bot needs a new vehicle so that it can be destroyed a second time.
        network().RespawnBot(PlayerAt(1));
        network().Update(0.01f);
        SetKills(*local, 10);
        PlayerAt(1)->GetVehicle()->Die();
        network().Update(0.01f);
        ASSERT_TRUE(Finished());
        ASSERT_TRUE(FinishEventPosted());
        network().Stop();
    });
}

TEST_F(NetworkRules, AFiveMinuteLimitEndsTheGameAtThreeHundredThousandMilliseconds)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start(1, 10, 8, 5));
        // The tests hand the time over themselves, counted from the start of the game, so the
        // limit of 5 * 60 * 1000 = 300000 ms can be checked to the millisecond without waiting.
        const uint32_t start = network().GetGameStartTime();
        network().UpdateGameStatsAt(start + 299999);
        ASSERT_FALSE(Finished());
        application->TakeEvents();
        network().UpdateGameStatsAt(start + 300000);
        ASSERT_TRUE(Finished());
        ASSERT_TRUE(FinishEventPosted());
        network().Stop();
    });
}

TEST_F(NetworkRules, ATeamGameEndsWhenATeamsKillsReachTheFragLimit)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start(2, 10));
        ASSERT_EQ(network().GetTeamManager().GetTeamCount(), 2);
        const int first = AddClient();
        const int second = AddClient();
        network().RespawnPlayer(first);
        network().RespawnPlayer(second);
        // Teams are numbered downwards: the first has kFirstTeamBelong and the second one less.
        PlayerAt(first)->SetBelong(ai::kFirstTeamBelong);
        PlayerAt(second)->SetBelong(ai::kFirstTeamBelong - 1);
        // The kills are 6 and 9, together 15 and above the limit of 10, yet neither team has
        // reached it alone. This shows that teams are counted apart.
        SetKills(*PlayerAt(first), 6);
        SetKills(*PlayerAt(second), 9);
        network().Update(0.01f);
        ASSERT_FALSE(Finished());
        const int third = AddClient();
        network().RespawnPlayer(third);
        PlayerAt(third)->SetBelong(ai::kFirstTeamBelong);
        // The third player joins the first team, which then has 6 + 4 = 10 kills and ends the
        // game, though no single player has 10.
        SetKills(*PlayerAt(third), 4);
        network().Update(0.01f);
        ASSERT_TRUE(Finished());
        network().Stop();
    });
}

// The join-team packets a remote peer received, as (team, player server id).
std::vector<std::pair<int, uint32_t>> TeamAnswers(const RemotePeer& remote)
{
    std::vector<std::pair<int, uint32_t>> answers;
    // Reading a packet of another kind gives nothing, so this filters all that was received and
    // keeps the order of arrival.
    for (const std::vector<uint8_t>& bytes : remote.received)
        if (const auto packet = tkx::NetPacketJoinTeam::Read(bytes))
            answers.emplace_back(packet->team, packet->playerServerId);
    return answers;
}

TEST_F(NetworkRules, ADeathMatchRefusesEveryTeamButWatching)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        RemotePeer remote;
        ASSERT_TRUE(remote.ConnectPlaying(network()));
        ai::Player* client = PlayerAt(1);
        const uint32_t id = static_cast<uint32_t>(client->GetServerId());
        const int belong = client->GetBelong();
        // Every team is refused; a byte beyond the eight teams also gets a line.
        for (const uint8_t team : {uint8_t(0), uint8_t(7), uint8_t(200)}) {
            SCOPED_TRACE(::testing::Message() << "team " << int(team));
            test::ConsolePrints console;
            // Cleared in each round, or the answer to the team before would end the wait at once.
            remote.received.clear();
            remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, team, id}.Write());
            remote.PumpUntil(network(), [&] { return !TeamAnswers(remote).empty(); });
            // Teams 0 to 7 exist in the numbering and are refused without a line; 200 doesn't and
            // gets one as well. The answer is 255, a refusal, in all three rounds.
            const std::vector<std::string> lines =
                team < 8 ? std::vector<std::string>{}
                         : std::vector<std::string>{"net_err: team 200 of a team request is out of range"};
            ASSERT_EQ(TeamAnswers(remote), (std::vector<std::pair<int, uint32_t>>{{255, id}}));
            ASSERT_EQ(client->GetBelong(), belong);
            ASSERT_EQ(console.Lines(), lines);
        }
        // A request for another participant's player changes nothing and is not answered.
        test::ConsolePrints console;
        remote.received.clear();
        remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, 254, uint32_t(local->GetServerId())}.Write());
        // No answer is sent to such a request, so the printed line is the sign that it was
        // handled. Only after that does the empty list of answers mean something.
        remote.PumpUntil(network(), [&] { return !console.Lines().empty(); });
        ASSERT_EQ(local->GetBelong(), ai::kFirstTeamBelong);
        ASSERT_TRUE(local->GetVehicle());
        ASSERT_TRUE(TeamAnswers(remote).empty());
        ASSERT_EQ(console.Lines().size(), 1);
        ASSERT_EQ(console.Lines()[0].rfind("net_err: ", 0), 0);
        // The same request for the sender's own player is granted. 254 stands for watching and is
        // answered with 254, and the player then belongs to no team.
        remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, 254, id}.Write());
        remote.PumpUntil(network(), [&] { return !TeamAnswers(remote).empty(); });
        ASSERT_EQ(TeamAnswers(remote), (std::vector<std::pair<int, uint32_t>>{{254, id}}));
        ASSERT_EQ(client->GetBelong(), ai::kNoTeamBelong);
        network().Stop();
    });
}

// A player switching to watching and back as fast as it can send gets one change and one
// vehicle a respawn wait: the requests within it are refused and its plays ignored.
TEST_F(NetworkRules, AClientChangesTeamAndGetsAVehicleOnceARespawnWait)
{
    // The clock stands still while packets are pumped, so the respawn wait can't run out by itself
    // on a slow machine.
    const ServerClock clock;
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        RemotePeer remote;
        ASSERT_TRUE(remote.ConnectPlaying(network()));
        network().RespawnPlayer(1);
        ai::Player* client = PlayerAt(1);
        const uint32_t id = static_cast<uint32_t>(client->GetServerId());
        // Asks to watch and gives the team of the first answer: 254 when granted, 255 when
        // refused, and -1 when no answer comes in time.
        const auto watch = [&] {
            remote.received.clear();
            remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, 254, id}.Write());
            return remote.PumpUntil(network(), [&] { return !TeamAnswers(remote).empty(); }) ? TeamAnswers(remote)[0].first : -1;
        };
        // The answer to a request sent after a play shows that the play was handled.
        const auto play = [&] { remote.Send(tkx::NetPacketSimple{tkx::CMD_CLT_PLAY}.Write()); };
        ASSERT_TRUE(client->GetVehicle());
        ASSERT_EQ(watch(), 254);
        ASSERT_FALSE(client->GetVehicle());
        play();
        // Refused because the first change was made at this same time. The play sent just before
        // was ignored for the same reason, so there is still no vehicle.
        ASSERT_EQ(watch(), 255);
        ASSERT_FALSE(client->GetVehicle());
        // Half a second is meant to fall within the wait, so both the play and the change are
        // still turned down.
        clock.Advance(500);
        play();
        ASSERT_EQ(watch(), 255);
        ASSERT_FALSE(client->GetVehicle());
        // Past the wait, the play brings a vehicle, and the next change is granted too, since the
        // last one is just as long ago.
        clock.PassRespawnWait();
        play();
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return client->GetVehicle() != nullptr; }));
        ASSERT_EQ(watch(), 254);
        ASSERT_FALSE(client->GetVehicle());
        network().Stop();
    });
}

TEST_F(NetworkRules, TheServersOwnPlayerLeavesItsVehicleToWatchOrChangeTeams)
{
    // An answer of -1 means that the request is not made at all: no event comes and the call
    // returns false. 255 is a request that was made and refused.
    struct Case {
        uint8_t teams;
        int team;  // -1 watch
        int answer;
        int belong;
    };
    // In a death match watching is granted and team 0 refused. In a game of two teams the player,
    // first put into team 0, may change to team 1, while team 0 is its own already and team 2 is
    // beyond the last.
    const Case cases[] = {{1, -1, 254, ai::kNoTeamBelong},
                          {1, 0, 255, ai::kFirstTeamBelong},
                          {2, 1, 1, ai::kFirstTeamBelong - 1},
                          {2, 0, -1, ai::kFirstTeamBelong},
                          {2, 2, -1, ai::kFirstTeamBelong}};
    const ServerClock clock;
    for (const Case& c : cases) {
        test::ExpectInPrivateNetwork([&] {
            ASSERT_TRUE(Start(c.teams));
            // For team games alone: the player starts without a vehicle there and must join team 0
            // first. In a death match the left side is false, so JoinTeam is not called and the
            // player keeps the vehicle it began with.
            ASSERT_FALSE(c.teams > 1 && (local->GetVehicle() || !network().JoinTeam(0)));
            clock.PassRespawnWait();
            ASSERT_FALSE(c.teams > 1 && !network().Play());
            // A second wait, so that the request under test is not turned down for coming too soon
            // after the play.
            clock.PassRespawnWait();
            // Kept for comparing addresses. After a change the vehicle has been left, and the
            // pointer is not followed any more.
            const ai::Vehicle* vehicle = local->GetVehicle();
            ASSERT_TRUE(vehicle);
            application->TakeFullEvents();
            // Its own team again or one beyond the teams is no request.
            ASSERT_EQ((c.team < 0 ? network().JoinSpectators() : network().JoinTeam(c.team)), (c.answer >= 0));
            std::vector<int> answers;
            for (const auto& [type, first, second, third, text] : application->TakeFullEvents())
                if (type == ai::AE_NETWORK_TEAM_JOINED)
                    answers.push_back(first);
            const bool changed = c.answer >= 0 && c.answer != 255;
            // Exactly one of the two holds: either the player still has the same vehicle or the
            // change went through. A refusal must leave the vehicle alone.
            ASSERT_NE((local->GetVehicle() == vehicle), changed);
            ASSERT_EQ(local->GetBelong(), c.belong);
            ASSERT_EQ(answers, (c.answer >= 0 ? std::vector<int>{c.answer} : std::vector<int>{}));
            // It comes back with a new vehicle when it plays again after the respawn wait (a
            // watcher too, in a death-match).
            network().Play();
            ASSERT_FALSE(changed && local->GetVehicle());
            clock.PassRespawnWait();
            // After a change to another team, playing again must succeed and bring a vehicle. The
            // watcher is left out of this check.
            ASSERT_FALSE(changed && c.belong != ai::kNoTeamBelong && (!network().Play() || !local->GetVehicle()));
            network().Stop();
        });
    }
}

TEST_F(NetworkRules, ALeavingClientAndDeletedObjectsGoOnTheOthersAndARefusedClientIsDisconnected)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        RemotePeer leaving, staying;
        leaving.Connect();
        staying.Connect();
        // Each peer has to be pumped for its connection to go on. The leaving one is pumped inside
        // the condition of the staying one, with a condition that is true at once, so both move
        // forward in the same loop.
        ASSERT_TRUE(staying.PumpUntil(network(), [&] {
            leaving.PumpUntil(network(), [] { return true; });
            return !leaving.received.empty() && !staying.received.empty();
        }));
        for (size_t i = 1; i <= 2; ++i) {
            network().GetConnections()[i].state = ai::NS_SRV_PLAYING;
            // The order in which the two connected isn't known, so the names go by index and the
            // test finds out later which of them stayed.
            PlayerAt(i)->SetNetName(CStr("Nick") + CStr(int(i)));
        }
        // Taken while both players are still there, because the id of the one that leaves is
        // needed after it has gone.
        const uint32_t ids[] = {uint32_t(PlayerAt(1)->GetServerId()), uint32_t(PlayerAt(2)->GetServerId())};
        test::ConsolePrints console;
        leaving.peer->Disconnect(tkx::CMD_QUIT);
        staying.received.clear();
        std::vector<uint32_t> deletions;
        auto deleted = [&] {
            // The list is built anew from everything received each time the condition is tried, so
            // that a deletion isn't counted twice.
            deletions.clear();
            for (const std::vector<uint8_t>& bytes : staying.received)
                if (const auto packet = tkx::NetPacketDeleteObject::Read(bytes))
                    deletions.push_back(packet->serverId);
            return !deletions.empty();
        };
        ASSERT_TRUE(staying.PumpUntil(network(), [&] {
            leaving.PumpUntil(network(), [] { return true; });
            return deleted();
        }));
        ASSERT_EQ(logic->GetPlayers().size(), 2);
        ASSERT_EQ(network().GetConnections().size(), 2);
        // The record left is whichever the staying peer has.
        const bool firstLeft = PlayerAt(1)->GetNetName() == CStr("Nick2");
        const std::string left = firstLeft ? "Nick1" : "Nick2";
        const std::vector<std::string> lines = console.Lines();
        ASSERT_EQ(deletions, std::vector<uint32_t>{ids[firstLeft ? 0 : 1]});
        ASSERT_EQ(lines.size(), 1);
        // The address may be shown as a number or as a host name, depending on how the machine
        // resolves it.
        ASSERT_TRUE(lines[0] == "net: client " + left + " (127.0.0.1) left the game..." ||
                    lines[0] == "net: client " + left + " (localhost) left the game...")
            << lines[0];

        // Any object with a server id that the container deletes goes on the clients too.
        network().RespawnPlayer(1);
        ai::Vehicle* vehicle = PlayerAt(1)->GetVehicle();
        ASSERT_TRUE(vehicle);
        // Read before the removal, since the vehicle is gone once the container has deleted its
        // marked objects.
        const uint32_t vehicleId = uint32_t(vehicle->GetServerId());
        // The player that left goes from the container now and is named once more.
        container->DeleteMarkedObjects();
        // Nothing is pumped between the deletion above and this line, so the notice about the
        // player that left is still on its way and arrives after the clearing. It is therefore
        // expected first in the list, before the vehicle.
        staying.received.clear();
        vehicle->Remove();
        container->DeleteMarkedObjects();
        const uint32_t leftId = ids[firstLeft ? 0 : 1];
        ASSERT_TRUE(staying.PumpUntil(network(), [&] { return deleted() && deletions.back() == vehicleId; }));
        ASSERT_EQ(deletions, (std::vector<uint32_t>{leftId, vehicleId}));

        // A participant removed while its peer is connected is disconnected with the reason.
        network().RemoveClient(1, tkx::CMD_WRONG_PASSWORD);
        ASSERT_TRUE(staying.PumpUntil(network(), [&] { return !staying.disconnects.empty(); }));
        // The peer sees the very reason that was given to RemoveClient, so a client can tell its
        // user why it was turned away.
        ASSERT_EQ(staying.disconnects, std::vector<uint32_t>{tkx::CMD_WRONG_PASSWORD});
        ASSERT_EQ(logic->GetPlayers().size(), 1);
        network().Stop();
    });
}

TEST_F(NetworkRules, AClientFollowsTheTeamNotificationsAndKeepsTheTables)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(server.Accept(network()));
        network().GetConnections()[0].state = ai::NS_CLT_PLAYING;
        ai::Player* other = NewPlayer(false);
        container->AddServerObject(local, 5);
        container->AddServerObject(other, 6);
        const int belongs = ai::kFirstTeamBelong;
        local->SetBelong(belongs);
        other->SetBelong(belongs);
        // The handler is looked up by state and command and called directly, so the cases need no
        // packets on the wire and no waiting.
        const Network::PacketHandler notify = network().GetPacketHandler(ai::NS_CLT_PLAYING, tkx::CMD_SRV_JOIN_TEAM_NOTIFY);
        // The expected values are those after the packet, and the cases build on one another: once
        // the fourth has made the other player a watcher, it stays one in the fifth and sixth.
        struct Case {
            uint8_t team;
            uint32_t player;
            int localBelong, otherBelong;
            std::vector<int> events;
            std::vector<std::string> lines;
        };
        // A team out of range is refused with a line (one a minute) and no assertion.
        const Case cases[] = {
            {255, 5, belongs, belongs, {255}, {"net_err: cannot join specified team!"}},
            {255, 6, belongs, belongs, {}, {"net_err: team 255 of a team notification is out of range"}},
            {3, 5, belongs, belongs, {}, {}},
            {254, 6, belongs, ai::kNoTeamBelong, {}, {}},
            {254, 5, ai::kNoTeamBelong, ai::kNoTeamBelong, {254}, {}},
            {254, 77, ai::kNoTeamBelong, ai::kNoTeamBelong, {}, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "team " << int(c.team) << ", player " << int(c.player));
            application->TakeFullEvents();
            // Assertions from before the call are counted and skipped, so each case looks at its
            // own.
            const size_t assertsBefore = asserts.texts().size();
            test::ConsolePrints console;
            notify(network(), tkx::NetPacketJoinTeam{tkx::CMD_SRV_JOIN_TEAM_NOTIFY, c.team, c.player}.Write(), 0);
            std::vector<int> events;
            // The event is for the local player's own answers. A notification about the other
            // player changes that player but must leave this list empty, and an id nobody has, 77,
            // changes nothing.
            for (const auto& [type, first, second, third, text] : application->TakeFullEvents())
                if (type == ai::AE_NETWORK_TEAM_JOINED)
                    events.push_back(first);
            const std::vector<std::string> asserted(asserts.texts().begin() + long(assertsBefore), asserts.texts().end());
            ASSERT_EQ(local->GetBelong(), c.localBelong);
            ASSERT_EQ(other->GetBelong(), c.otherBelong);
            ASSERT_EQ(events, c.events);
            ASSERT_EQ(console.Lines(), c.lines);
            ASSERT_TRUE(asserted.empty());
        }

        // The statistics table is kept as received; one of more than eight entries is not.
        tkx::NetPacketGameStats stats;
        stats.count = 2;
        stats.players[0] = {6, 1, 40, 3, 1};
        // A value of -2 in an unsigned field of 16 bits is 65534. It is there to show that a
        // negative number comes through unchanged.
        stats.players[1] = {5, 0, 12, uint16_t(-2), 4};
        const Network::PacketHandler table = network().GetPacketHandler(ai::NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_GAME_STATS);
        table(network(), stats.Write(), 0);
        std::vector<uint8_t> tooMany = stats.Write();
        // Byte 2 is the number of entries. Raised to 9 it exceeds the eight the table can hold, so
        // the packet is refused whole and the table from before stays.
        tooMany[2] = 9;
        table(network(), tooMany, 0);
        ASSERT_EQ(network().GetGameStats().Write(), stats.Write());
        tkx::NetPacketTeamsInfo teams;
        teams.count = 3;
        for (int i = 0; i < 3; ++i)
            teams.teams[i] = {ai::kFirstTeamBelong - i, {}, CStr("Team") + CStr(i + 1)};
        // Taken from the handlers of an earlier step of joining, although the connection is in
        // play. The lookup goes by the state it is given and not by the current one.
        network().GetPacketHandler(ai::NS_CLT_GOT_HELLO, tkx::CMD_SRV_UPDATE_TEAMS)(
            network(), teams.Write(application->GetCodePageInfo()), 0);
        ASSERT_EQ(network().GetTeamManager().GetTeamCount(), 3);
        // The third team is two below the first, so 1096 here means that kFirstTeamBelong is 1098.
        ASSERT_EQ(network().GetTeamManager().GetTeam(2).belong, 1096);
        network().Stop();
    });
}

}  // namespace
}  // namespace networktest
