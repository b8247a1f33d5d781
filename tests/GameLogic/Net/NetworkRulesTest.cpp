// The rules of a network game on a server over a live world of haulers (their prototype with an
// intersection radius, so that spawn locations see them): bots made from the
// request queue with their names and vehicles, respawns at free spawn locations, team changes,
// the statistics table and the end at the frag limit, and participants leaving. Participants
// without a peer stand in for clients where no packet to them matters. The server opens its
// port, so every check runs in a private network (PrivateNetwork.h).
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

constexpr int kFirstOutDirection = 58;

// The server's clock while it lives: it stands still until the test moves it.
class ServerClock {
public:
    ServerClock() { ai::SetRealTimeClock(&Read); }
    ~ServerClock() { ai::SetRealTimeClock(nullptr); }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;
    static void Advance(uint32_t milliseconds) { Now() += milliseconds; }
    static void PassRespawnWait() { Advance(static_cast<uint32_t>(ai::g_GlobalProperties.m_timeBeforeRespawn * 1000.0f) + 1); }

private:
    static uint32_t& Now()
    {
        static uint32_t now = 100000;
        return now;
    }
    static uint32_t Read() { return Now(); }
};

ai::PrototypeInfo* MakeRulesRecord(const CStr& className)
{
    if (className == "BotPlayer")
        return new ai::BotPlayerPrototypeInfo;
    if (className == "Location")
        return new ai::LocationPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

struct RulesClasses {
    livetest::ScopedClass network{Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
    livetest::ScopedClass bots{BotPlayer::StaticClass()};
    livetest::ScopedClass locations{ai::Location::StaticClass()};
};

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
        folder.Write("data/maps/arena.ssl", "");
        working.Register("data/maps/arena.ssl");
        local = NewPlayer();
        logic->AddPlayer(local);
    }
    ~NetworkRules() override
    {
        ai::g_GlobalProperties.m_botNickNames.clear();
        asserts.texts();
    }

    Network& network() const { return *static_cast<Network*>(logic->GetNetwork()); }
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
        return index < logic->GetPlayers().size() ? dynamic_cast<ai::Player*>(logic->GetPlayers()[index]) : nullptr;
    }
    // A participant without a peer, as a client looks to the rules.
    int AddClient()
    {
        return network().AddPlayer(ai::GetPrototypeManager()->GetPrototypeId(CStr("player")));
    }
    // A multiplayer respawn location whose three out points lie east of it.
    ai::Location* SpawnLocation(const char* name, const CVector& at)
    {
        const std::string position = std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z);
        auto document = test::ParseDocument("<Object Prototype='spot' Name='" + std::string(name) + "' Pos='" +
                                            position + "'/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get());
        auto* location =
            dynamic_cast<ai::Location*>(container->GetEntityByObjId(scene->LoadObject(document.get(), element.get())));
        location->BuildIfNeeded();
        location->PostBuildIfNeeded();
        tkx::AIParam east;
        east.SetVector(location->GetPosition() + CVector(10.0f, 0.0f, 0.0f));
        for (int id = kFirstOutDirection; id < kFirstOutDirection + 3; ++id)
            location->SetPropertyById(id, east);
        return location;
    }
    static void SetKills(const ai::Obj& player, int kills)
    {
        auto* statistic = ai::g_StatisticManager->GetStatistic<ai::IntStatistic>(CStr("Kills") + player.GetName());
        statistic->Add(kills - statistic->GetCount());
    }
    bool Finished() const
    {
        for (const ai::NetConnectionInfo& record : network().GetConnections())
            if (record.state != ai::NS_SRV_GAME_FINISHED)
                return false;
        return network().IsGameFinished();
    }
    bool FinishEventPosted()
    {
        for (const auto& [type, first, text] : application->TakeEvents())
            if (type == ai::AE_NETWORK_GAME_FINISHED)
                return true;
        return false;
    }
    // Runs the check in a private network; a check that cannot run there is skipped.
    static void InPrivateNetwork(const std::function<int()>& check)
    {
        const test::PrivateNetworkResult result = test::RunInPrivateNetwork(check);
        if (!result.ran)
            GTEST_SKIP() << result.skipReason;
        EXPECT_EQ(result.exitCode, 0) << "failed step " << result.exitCode;
    }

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
    const Case cases[] = {{{0}, 5, 4}, {{4, 3, 0}, 5, 2}, {{0, 1, 2}, 3, 0}, {{}, 0, 0}, {{7, 9}, 8, 6}};
    for (const Case& c : cases) {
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
    InPrivateNetwork([&] {
        if (network().GetNetworkGameType() != 0)
            return 1;
        const struct {
            uint8_t teams;
            int gameType;
        } cases[] = {{1, 1}, {3, 3}, {8, 8}};
        int step = 10;
        for (const auto& c : cases) {
            if (!Start(c.teams) || network().GetNetworkGameType() != c.gameType)
                return step;
            network().Stop();
            if (network().GetNetworkGameType() != 0)
                return step + 1;
            step += 10;
        }
        return 0;
    });
}

TEST_F(NetworkRules, BotsComeFromTheQueueNamedInTurnAndDriveAtOnce)
{
    ai::g_GlobalProperties.m_botNickNames = {CStr("Rattle"), CStr("Cinder"), CStr("Gasket")};
    InPrivateNetwork([&] {
        if (!Start() || !local->GetVehicle())
            return 1;
        for (int i = 0; i < 5; ++i)
            if (!network().RequestAddBot(false))
                return 2;
        if (logic->GetPlayers().size() != 1)
            return 3;
        network().Update(0.01f);
        const char* nicks[] = {"Rattle", "Cinder", "Gasket", "Rattle", "Cinder"};
        if (logic->GetPlayers().size() != 6 || network().GetConnections().size() != 6)
            return 4;
        for (size_t i = 1; i <= 5; ++i) {
            auto* bot = dynamic_cast<BotPlayer*>(PlayerAt(i));
            const CStr name = CStr("Player") + CStr(int(i + 1));
            if (!bot || bot->GetName() != name || bot->GetNetName() != CStr(nicks[i - 1]) || bot->GetLogo() != 0)
                return 10 + int(i);
            const ai::Vehicle* vehicle = bot->GetVehicle();
            if (!vehicle || vehicle->GetName() != name + "car" || vehicle->GetServerId() == ai::INVALID_ID ||
                network().GetConnections()[i].state != ai::NS_SRV_PLAYING ||
                container->GetObjFullName(name + "car") != CStr(nicks[i - 1]))
                return 20 + int(i);
        }
        // Two more fill the server; the last is refused.
        network().RequestAddBot(false);
        network().RequestAddBot(false);
        network().RequestAddBot(false);
        network().Update(0.01f);
        if (logic->GetPlayers().size() != 8 || PlayerAt(7)->GetNetName() != CStr("Rattle"))
            return 30;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, TwentyPlayersAndBotsComingAndGoingEachGetASkin)
{
    ai::g_GlobalProperties.m_teamColorSchemes.assign(ai::SkinManager::kSkinCount, ai::TeamColorScheme{});
    InPrivateNetwork([&] {
        if (!Start())
            return 1;
        for (int i = 0; i < 20; ++i) {
            const bool bot = i % 2 == 1;
            int index = -1;
            if (bot) {
                network().AddBot(CStr("Rattle"));
                index = int(logic->GetPlayers().size()) - 1;
            } else {
                index = AddClient();
                PlayerAt(index)->SetCustomSkin(1, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000);
            }
            const ai::Player* newcomer = index > 0 ? PlayerAt(size_t(index)) : nullptr;
            if (!newcomer || newcomer->GetCustomSkin().skin == -1)
                return 10 + i;
            if (bot)
                network().RemoveBot();
            else
                network().RemoveClient(index, tkx::CMD_QUIT);
            container->DeleteMarkedObjects();
        }
        network().Stop();
        return 0;
    });
    ai::g_GlobalProperties.m_teamColorSchemes.clear();
}

TEST_F(NetworkRules, BotRequestsOfOneFrameRunInTheirOrder)
{
    struct Case {
        std::vector<bool> adds;  // true add, false remove
        size_t bots;
    };
    const Case cases[] = {{{false, true}, 1}, {{true, false}, 0}, {{true, true, false}, 1}};
    InPrivateNetwork([&] {
        if (!Start())
            return 1;
        int step = 10;
        for (const Case& c : cases) {
            for (const bool add : c.adds)
                if (!(add ? network().RequestAddBot(true) : network().RequestRemoveBot()))
                    return step;
            network().Update(0.01f);
            if (logic->GetPlayers().size() != 1 + c.bots || network().GetBotQueue().GetCount() != 0)
                return step + 1;
            while (logic->GetPlayers().size() > 1)
                network().RemoveBot();
            step += 10;
        }
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, ANameListThatIsEmptyNamesEveryBotBot)
{
    InPrivateNetwork([&] {
        if (!Start())
            return 1;
        network().RequestAddBot(false);
        network().RequestAddBot(false);
        network().Update(0.01f);
        if (logic->GetPlayers().size() != 3 || PlayerAt(1)->GetNetName() != CStr("Bot") ||
            PlayerAt(2)->GetNetName() != CStr("Bot"))
            return 2;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, ATeamGameHasNoBots)
{
    InPrivateNetwork([&] {
        if (!Start(2))
            return 1;
        if (network().RequestAddBot(true) || network().RequestRemoveBot())
            return 2;
        network().AddBot(CStr("Rattle"));
        if (logic->GetPlayers().size() != 1)
            return 3;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, ARespawnTakesAFreeSpawnLocationAndAnyWhenAllAreTaken)
{
    const CVector spots[] = {{40, 0, 40}, {40, 0, 90}, {90, 0, 40}};
    ai::Location* locations[] = {SpawnLocation("a_mp_rs", spots[0]), SpawnLocation("b_mp_rs", spots[1]),
                                 SpawnLocation("c_mp_rs", spots[2])};
    NewVehicle("netHauler", spots[0]);
    NewVehicle("netHauler", spots[1]);
    InPrivateNetwork([&] {
        if (!Start() || network().GetPlayerSpawnLocations().size() != 3)
            return 1;
        // The server's own player entered play at the start, at the one free location.
        const ai::Vehicle* own = local->GetVehicle();
        if (!own || (own->GetPosition() - spots[2]).Length() > 3.0f)
            return 2;
        const CVector heading = own->GetDirection();
        if (std::fabs(heading.x - 1.0f) > 0.01f || std::fabs(heading.y) > 0.01f || std::fabs(heading.z) > 0.01f)
            return 3;
        // Its camera turned to the heading: the chase camera, yaw atan2(-x, z).
        const float yaw = std::atan2(-heading.x, heading.z);
        if (application->GetCameraMode() != 6 || std::fabs(application->GetCamera().RotYaw - yaw) > 1e-4f ||
            std::fabs(local->GetCamera().RotYaw - yaw) > 1e-4f)
            return 4;
        // Every location is taken now: each new vehicle goes to one of them, drawn anew each time.
        tkx::SRand(1);
        std::set<int> used;
        for (int i = 0; i < 6; ++i) {
            const int client = AddClient();
            network().RespawnPlayer(client);
            const ai::Vehicle* vehicle = PlayerAt(client)->GetVehicle();
            if (!vehicle)
                return 10 + i;
            for (int spot = 0; spot < 3; ++spot)
                if ((vehicle->GetPosition() - locations[spot]->GetPosition()).Length() < 3.0f)
                    used.insert(spot);
        }
        if (used.size() < 2)
            return 20;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, TheServersPlayerPlaysAgainOnceItsRespawnWaitIsOver)
{
    InPrivateNetwork([&] {
        if (!Start() || !local->GetVehicle())
            return 1;
        local->GetVehicle()->Die();
        const float wait = ai::g_GlobalProperties.m_timeBeforeRespawn;
        local->Update(wait * 0.6f, 0);
        if (local->GetVehicle())
            return 2;
        local->Update(wait * 0.6f, 0);
        if (!local->GetVehicle() || local->GetVehicle()->GetName() != local->GetName() + "car")
            return 3;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, TheFragLimitEndsTheGameTheUpdateAfterTheKill)
{
    InPrivateNetwork([&] {
        if (!Start(1, 10))
            return 1;
        network().AddBot(CStr("Rattle"));
        network().Update(0.01f);
        application->TakeEvents();
        SetKills(*local, 9);
        PlayerAt(1)->GetVehicle()->Die();
        network().Update(0.01f);
        if (Finished() || network().GetGameStats().count != 2 || network().GetGameStats().players[0].kills != 9 ||
            network().GetGameStats().players[1].status != 0)
            return 2;
        network().RespawnBot(PlayerAt(1));
        network().Update(0.01f);
        SetKills(*local, 10);
        PlayerAt(1)->GetVehicle()->Die();
        network().Update(0.01f);
        if (!Finished() || !FinishEventPosted())
            return 3;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, AFiveMinuteLimitEndsTheGameAtThreeHundredThousandMilliseconds)
{
    InPrivateNetwork([&] {
        if (!Start(1, 10, 8, 5))
            return 1;
        const uint32_t start = network().GetGameStartTime();
        network().UpdateGameStatsAt(start + 299999);
        if (Finished())
            return 2;
        application->TakeEvents();
        network().UpdateGameStatsAt(start + 300000);
        if (!Finished() || !FinishEventPosted())
            return 3;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, ATeamGameEndsWhenATeamsKillsReachTheFragLimit)
{
    InPrivateNetwork([&] {
        if (!Start(2, 10) || network().GetTeamManager().GetTeamCount() != 2)
            return 1;
        const int first = AddClient();
        const int second = AddClient();
        network().RespawnPlayer(first);
        network().RespawnPlayer(second);
        PlayerAt(first)->SetBelong(ai::kFirstTeamBelong);
        PlayerAt(second)->SetBelong(ai::kFirstTeamBelong - 1);
        SetKills(*PlayerAt(first), 6);
        SetKills(*PlayerAt(second), 9);
        network().Update(0.01f);
        if (Finished())
            return 2;
        const int third = AddClient();
        network().RespawnPlayer(third);
        PlayerAt(third)->SetBelong(ai::kFirstTeamBelong);
        SetKills(*PlayerAt(third), 4);
        network().Update(0.01f);
        if (!Finished())
            return 3;
        network().Stop();
        return 0;
    });
}

// The join-team packets a remote peer received, as (team, player server id).
std::vector<std::pair<int, uint32_t>> TeamAnswers(const RemotePeer& remote)
{
    std::vector<std::pair<int, uint32_t>> answers;
    for (const std::vector<uint8_t>& bytes : remote.received)
        if (const auto packet = tkx::NetPacketJoinTeam::Read(bytes))
            answers.emplace_back(packet->team, packet->playerServerId);
    return answers;
}

TEST_F(NetworkRules, ADeathMatchRefusesEveryTeamButWatching)
{
    InPrivateNetwork([&] {
        if (!Start())
            return 1;
        RemotePeer remote;
        if (!remote.ConnectPlaying(network()))
            return 2;
        ai::Player* client = PlayerAt(1);
        const uint32_t id = static_cast<uint32_t>(client->GetServerId());
        const int belong = client->GetBelong();
        // Every team is refused; a byte beyond the eight teams also gets a line.
        for (const uint8_t team : {uint8_t(0), uint8_t(7), uint8_t(200)}) {
            test::ConsolePrints console;
            remote.received.clear();
            remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, team, id}.Write());
            remote.PumpUntil(network(), [&] { return !TeamAnswers(remote).empty(); });
            const std::vector<std::string> lines =
                team < 8 ? std::vector<std::string>{}
                         : std::vector<std::string>{"net_err: team 200 of a team request is out of range"};
            if (TeamAnswers(remote) != std::vector<std::pair<int, uint32_t>>{{255, id}} ||
                client->GetBelong() != belong || console.Lines() != lines)
                return 10 + team;
        }
        // A request for another participant's player changes nothing and is not answered.
        test::ConsolePrints console;
        remote.received.clear();
        remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, 254, uint32_t(local->GetServerId())}.Write());
        remote.PumpUntil(network(), [&] { return !console.Lines().empty(); });
        if (local->GetBelong() != ai::kFirstTeamBelong || !local->GetVehicle() || !TeamAnswers(remote).empty() ||
            console.Lines().size() != 1 || console.Lines()[0].rfind("net_err: ", 0) != 0)
            return 3;
        remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, 254, id}.Write());
        remote.PumpUntil(network(), [&] { return !TeamAnswers(remote).empty(); });
        if (TeamAnswers(remote) != std::vector<std::pair<int, uint32_t>>{{254, id}} ||
            client->GetBelong() != ai::kNoTeamBelong)
            return 4;
        network().Stop();
        return 0;
    });
}

// A player switching to watching and back as fast as it can send gets one change and one
// vehicle a respawn wait: the requests within it are refused and its plays ignored.
TEST_F(NetworkRules, AClientChangesTeamAndGetsAVehicleOnceARespawnWait)
{
    const ServerClock clock;
    InPrivateNetwork([&] {
        if (!Start())
            return 1;
        RemotePeer remote;
        if (!remote.ConnectPlaying(network()))
            return 2;
        network().RespawnPlayer(1);
        ai::Player* client = PlayerAt(1);
        const uint32_t id = static_cast<uint32_t>(client->GetServerId());
        const auto watch = [&] {
            remote.received.clear();
            remote.Send(tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, 254, id}.Write());
            return remote.PumpUntil(network(), [&] { return !TeamAnswers(remote).empty(); }) ? TeamAnswers(remote)[0].first : -1;
        };
        // The answer to a request sent after a play shows that the play was handled.
        const auto play = [&] { remote.Send(tkx::NetPacketSimple{tkx::CMD_CLT_PLAY}.Write()); };
        if (!client->GetVehicle() || watch() != 254 || client->GetVehicle())
            return 3;
        play();
        if (watch() != 255 || client->GetVehicle())
            return 4;
        clock.Advance(500);
        play();
        if (watch() != 255 || client->GetVehicle())
            return 5;
        clock.PassRespawnWait();
        play();
        if (!remote.PumpUntil(network(), [&] { return client->GetVehicle() != nullptr; }) || watch() != 254 ||
            client->GetVehicle())
            return 6;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, TheServersOwnPlayerLeavesItsVehicleToWatchOrChangeTeams)
{
    struct Case {
        uint8_t teams;
        int team;  // -1 watch
        int answer;
        int belong;
    };
    const Case cases[] = {{1, -1, 254, ai::kNoTeamBelong},
                          {1, 0, 255, ai::kFirstTeamBelong},
                          {2, 1, 1, ai::kFirstTeamBelong - 1},
                          {2, 0, -1, ai::kFirstTeamBelong},
                          {2, 2, -1, ai::kFirstTeamBelong}};
    const ServerClock clock;
    for (const Case& c : cases) {
        InPrivateNetwork([&] {
            if (!Start(c.teams))
                return 1;
            if (c.teams > 1 && (local->GetVehicle() || !network().JoinTeam(0)))
                return 2;
            clock.PassRespawnWait();
            if (c.teams > 1 && !network().Play())
                return 2;
            clock.PassRespawnWait();
            const ai::Vehicle* vehicle = local->GetVehicle();
            if (!vehicle)
                return 3;
            application->TakeFullEvents();
            // Its own team again or one beyond the teams is no request.
            if ((c.team < 0 ? network().JoinSpectators() : network().JoinTeam(c.team)) != (c.answer >= 0))
                return 4;
            std::vector<int> answers;
            for (const auto& [type, first, second, third, text] : application->TakeFullEvents())
                if (type == ai::AE_NETWORK_TEAM_JOINED)
                    answers.push_back(first);
            const bool changed = c.answer >= 0 && c.answer != 255;
            if ((local->GetVehicle() == vehicle) == changed || local->GetBelong() != c.belong ||
                answers != (c.answer >= 0 ? std::vector<int>{c.answer} : std::vector<int>{}))
                return 5;
            // It comes back with a new vehicle when it plays again after the respawn wait (a
            // watcher too, in a death-match).
            network().Play();
            if (changed && local->GetVehicle())
                return 7;
            clock.PassRespawnWait();
            if (changed && c.belong != ai::kNoTeamBelong && (!network().Play() || !local->GetVehicle()))
                return 6;
            network().Stop();
            return 0;
        });
    }
}

TEST_F(NetworkRules, ALeavingClientAndDeletedObjectsGoOnTheOthersAndARefusedClientIsDisconnected)
{
    InPrivateNetwork([&] {
        if (!Start())
            return 1;
        RemotePeer leaving, staying;
        leaving.Connect();
        staying.Connect();
        if (!staying.PumpUntil(network(), [&] {
                leaving.PumpUntil(network(), [] { return true; });
                return !leaving.received.empty() && !staying.received.empty();
            }))
            return 2;
        for (size_t i = 1; i <= 2; ++i) {
            network().GetConnections()[i].state = ai::NS_SRV_PLAYING;
            PlayerAt(i)->SetNetName(CStr("Nick") + CStr(int(i)));
        }
        const uint32_t ids[] = {uint32_t(PlayerAt(1)->GetServerId()), uint32_t(PlayerAt(2)->GetServerId())};
        test::ConsolePrints console;
        leaving.peer->Disconnect(tkx::CMD_QUIT);
        staying.received.clear();
        std::vector<uint32_t> deletions;
        auto deleted = [&] {
            deletions.clear();
            for (const std::vector<uint8_t>& bytes : staying.received)
                if (const auto packet = tkx::NetPacketDeleteObject::Read(bytes))
                    deletions.push_back(packet->serverId);
            return !deletions.empty();
        };
        if (!staying.PumpUntil(network(), [&] {
                leaving.PumpUntil(network(), [] { return true; });
                return deleted();
            }))
            return 3;
        if (logic->GetPlayers().size() != 2 || network().GetConnections().size() != 2)
            return 4;
        // The record left is whichever the staying peer has.
        const bool firstLeft = PlayerAt(1)->GetNetName() == CStr("Nick2");
        const std::string left = firstLeft ? "Nick1" : "Nick2";
        const std::vector<std::string> lines = console.Lines();
        if (deletions != std::vector<uint32_t>{ids[firstLeft ? 0 : 1]} || lines.size() != 1 || (lines[0] != "net: client " + left + " (127.0.0.1) left the game..." &&
                                  lines[0] != "net: client " + left + " (localhost) left the game..."))
            return 5;

        // Any object with a server id that the container deletes goes on the clients too.
        network().RespawnPlayer(1);
        ai::Vehicle* vehicle = PlayerAt(1)->GetVehicle();
        if (!vehicle)
            return 7;
        const uint32_t vehicleId = uint32_t(vehicle->GetServerId());
        // The player that left goes from the container now and is named once more.
        container->DeleteMarkedObjects();
        staying.received.clear();
        vehicle->Remove();
        container->DeleteMarkedObjects();
        const uint32_t leftId = ids[firstLeft ? 0 : 1];
        if (!staying.PumpUntil(network(), [&] { return deleted() && deletions.back() == vehicleId; }) ||
            deletions != std::vector<uint32_t>{leftId, vehicleId})
            return 8;

        // A participant removed while its peer is connected is disconnected with the reason.
        network().RemoveClient(1, tkx::CMD_WRONG_PASSWORD);
        if (!staying.PumpUntil(network(), [&] { return !staying.disconnects.empty(); }) ||
            staying.disconnects != std::vector<uint32_t>{tkx::CMD_WRONG_PASSWORD} || logic->GetPlayers().size() != 1)
            return 6;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkRules, AClientFollowsTheTeamNotificationsAndKeepsTheTables)
{
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!server.Accept(network()))
            return 1;
        network().GetConnections()[0].state = ai::NS_CLT_PLAYING;
        ai::Player* other = NewPlayer(false);
        container->AddServerObject(local, 5);
        container->AddServerObject(other, 6);
        const int belongs = ai::kFirstTeamBelong;
        local->SetBelong(belongs);
        other->SetBelong(belongs);
        const Network::PacketHandler notify = network().GetPacketHandler(ai::NS_CLT_PLAYING, tkx::CMD_SRV_JOIN_TEAM_NOTIFY);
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
        int step = 10;
        for (const Case& c : cases) {
            application->TakeFullEvents();
            const size_t assertsBefore = asserts.texts().size();
            test::ConsolePrints console;
            notify(network(), tkx::NetPacketJoinTeam{tkx::CMD_SRV_JOIN_TEAM_NOTIFY, c.team, c.player}.Write(), 0);
            std::vector<int> events;
            for (const auto& [type, first, second, third, text] : application->TakeFullEvents())
                if (type == ai::AE_NETWORK_TEAM_JOINED)
                    events.push_back(first);
            const std::vector<std::string> asserted(asserts.texts().begin() + long(assertsBefore), asserts.texts().end());
            if (local->GetBelong() != c.localBelong || other->GetBelong() != c.otherBelong || events != c.events ||
                console.Lines() != c.lines || !asserted.empty())
                return step;
            step += 10;
        }

        // The statistics table is kept as received; one of more than eight entries is not.
        tkx::NetPacketGameStats stats;
        stats.count = 2;
        stats.players[0] = {6, 1, 40, 3, 1};
        stats.players[1] = {5, 0, 12, uint16_t(-2), 4};
        const Network::PacketHandler table = network().GetPacketHandler(ai::NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_GAME_STATS);
        table(network(), stats.Write(), 0);
        std::vector<uint8_t> tooMany = stats.Write();
        tooMany[2] = 9;
        table(network(), tooMany, 0);
        if (network().GetGameStats().Write() != stats.Write())
            return 100;
        tkx::NetPacketTeamsInfo teams;
        teams.count = 3;
        for (int i = 0; i < 3; ++i)
            teams.teams[i] = {ai::kFirstTeamBelong - i, {}, CStr("Team") + CStr(i + 1)};
        network().GetPacketHandler(ai::NS_CLT_GOT_HELLO, tkx::CMD_SRV_UPDATE_TEAMS)(
            network(), teams.Write(application->GetCodePageInfo()), 0);
        if (network().GetTeamManager().GetTeamCount() != 3 || network().GetTeamManager().GetTeam(2).belong != 1096)
            return 101;
        network().Stop();
        return 0;
    });
}

}  // namespace
}  // namespace networktest
