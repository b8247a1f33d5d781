// The game's console commands without a level: what each answers on the console, the post
// effects of a small effects file, the network
// diagnostics over a recording network, the player statistics and the process dump.
#include "Core/Stackwalker.h"
#include "Core/file/FileServer.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "Engine/PostEffects/PostEffect.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/PostEffects/PostEffectModel.h"
#include "GameFixture.h"
#include "GameLogic/Statistic/StatisticClasses.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "support/CVarOverride.h"
#include "support/ConsolePrints.h"
#include "support/game/RecordingNetwork.h"

#include <filesystem>
#include <fstream>

namespace applicationcommandstest {

namespace fs = std::filesystem;

constexpr const char* kEffectsFile = "data/PostEffects.xml";

// Two sequences: "Fade" starts its one step with the start value in the step's Param1;
// "Still" has a step that never ends.
constexpr const char* kEffects = R"(<Effects>
    <Model Name="Fade" ExitConditionsUnite="And">
        <Unit VarName="SepiaIntensity" InitVal="0" Param1="1" Param2="1" />
        <VariableValue UnitNumb="0" ParamName="Param1" />
    </Model>
    <Model Name="Still" ExitConditionsUnite="And">
        <Unit VarName="Bloom" InitVal="1" Param1="0" Param2="0" Param3="0" Param4="0" />
    </Model>
    <Sequence Name="Fade" Loop="false"><Unit Name="Fade" /></Sequence>
    <Sequence Name="Still" Loop="false"><Unit Name="Still" /></Sequence>
</Effects>)";

class ApplicationCommands : public gametest::GameTest {
protected:
    // The media with the effects above, drawn on the test's thread (no device: the steps run,
    // nothing is drawn).
    ApplicationCommands()
    {
        folder.Write(kEffectsFile, kEffects);
        tkx::g_Kernel->GetFileServer()->AddFile(kEffectsFile);
        EXPECT_TRUE(game.InitMedia());
    }
    ~ApplicationCommands() override { tkx::g_Kernel->GetFileServer()->RemoveFile(kEffectsFile); }

    // The console's reply lines to the command.
    std::vector<std::string> Run(const std::string& line)
    {
        test::ConsolePrints prints;
        tkx::EngineConsole()->ExecuteCommand(CStr(line.c_str()));
        return prints.Lines();
    }

    // The start value of the running step of the sequence; -1 when none runs.
    float RunningValue(const char* sequence) const
    {
        for (const tkx::PostEffect* effect : game.GetPostEffects()->GetActiveEffects())
            if (effect->GetName() == sequence && effect->GetModel().GetStartValue())
                return *effect->GetModel().GetStartValue();
        return -1.0f;
    }

    test::CVarOverride sameThread{CVAR(mt_render_in_separate_thread), "no"};
};

using Lines = std::vector<std::string>;

// Every name of the table is a command (the ten without an action answer nothing), and the map
// commands want exactly one name.
TEST_F(ApplicationCommands, TheTableIsRegisteredAndTheMapCommandsWantOneName)
{
    for (const char* name : {"music", "reload", "debug", "noclip", "goto", "saveWorld", "saveServers", "resetUnits",
                             "cinematic", "setProfile", "net_resetStats", "net_dumpStats", "net_dumpFreqTable",
                             "g_rebuildshores", "showPlayerStats", "g_postEffectReload"})
        EXPECT_EQ(Run(std::string("/") + name), Lines{}) << name;
    EXPECT_EQ(Run("/map"), Lines{"Usage: /map <map_name>"});
    EXPECT_EQ(Run("/map a b"), Lines{"Usage: /map <map_name>"});
    EXPECT_EQ(Run("/nextmap"), Lines{"Usage: /nextmap <map_name>"});
    EXPECT_EQ(Run("/map nosuch"), Lines{"Map nosuch not found"});
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeInitialization) << "no level: the modes stay";
    EXPECT_EQ(Run("/dxCursor"), Lines{"input name of param"});
    EXPECT_EQ(Run("/g_postEffect"), Lines{"input name of effect"});
    EXPECT_EQ(Run("/g_postEffectKill"), Lines{"input name of effect"});
    EXPECT_EQ(Run("/g_postEffectSetParam"), Lines{"input name of param"});
}

// Random affixes want a count from 1 to 16 and a player's vehicle with a gun.
TEST_F(ApplicationCommands, AffixesForThePlayersGunSayWhatIsMissing)
{
    for (const char* line : {"/g_applyAffixes", "/g_applyAffixes 3"})
        EXPECT_EQ(Run(line), Lines{"The player has no vehicle"}) << line;
    for (const char* line : {"/g_applyAffixes 0", "/g_applyAffixes 17", "/g_applyAffixes two"})
        EXPECT_EQ(Run(line), Lines{"Usage: /g_applyAffixes [count from 1 to 16]"}) << line;
}

TEST_F(ApplicationCommands, PostEffectsStartWithTheirTimeAndAnswerForUnknownNames)
{
    EXPECT_EQ(Run("/g_postEffect Fade 2.5"), Lines{});
    EXPECT_FLOAT_EQ(RunningValue("Fade"), 2.5f);
    EXPECT_EQ(Run("/g_postEffect Fade"), Lines{});
    EXPECT_FLOAT_EQ(RunningValue("Fade"), 0.0f);
    EXPECT_EQ(Run("/g_postEffect Nope"), Lines{"there is no effect with name 'Nope'"});
    EXPECT_EQ(Run("/g_postEffectKill Still"), Lines{"there is no effect with name 'Still' or effect not running"});
    EXPECT_EQ(Run("/g_postEffectKill Fade"), Lines{});
    EXPECT_FALSE(game.GetPostEffects()->IsSequenceRunning(CStr("Fade")));

    EXPECT_EQ(Run("/g_postEffectSetParam SepiaIntensity 0.25"), Lines{"SepiaIntensity set to 0.250"});
    EXPECT_EQ(Run("/g_postEffectSetParam SepiaIntensity"), Lines{"SepiaIntensity = 0.250"});
    EXPECT_EQ(Run("/g_postEffectSetParam SepiaIntensity 0.5 1"), Lines{"too many parameters"});
    EXPECT_EQ(Run("/g_postEffectSetParam x 1"), Lines{"Param x not exist"});
    EXPECT_EQ(Run("/g_postEffectSetParam x"), Lines{"Param x not exist"});
}

// A name longer than 50 characters is cut to 50 before anything reads it.
TEST_F(ApplicationCommands, NamesAreCutToFiftyCharacters)
{
    const std::string name(300, 'q');
    EXPECT_EQ(Run("/g_postEffect " + name), Lines{"there is no effect with name '" + name.substr(0, 50) + "'"});
    EXPECT_EQ(Run("/map " + name), Lines{"Map " + name.substr(0, 50) + " not found"});
}

// The network diagnostics act in a network game only.
TEST_F(ApplicationCommands, NetworkStatisticsOnlyInANetworkGame)
{
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    for (const char* command : {"/net_resetStats", "/net_dumpStats", "/net_dumpFreqTable"})
        Run(command);
    EXPECT_EQ(test::Network().resets + test::Network().dumps + test::Network().frequencyDumps, 0);
    test::Network().mode = ai::CLIENT_GAME;
    for (const char* command : {"/net_resetStats", "/net_dumpStats", "/net_dumpFreqTable"})
        Run(command);
    EXPECT_EQ(test::Network().resets, 1);
    EXPECT_EQ(test::Network().dumps, 1);
    EXPECT_EQ(test::Network().frequencyDumps, 1);
}

TEST_F(ApplicationCommands, PlayerStatisticsAreTheRegistrysDump)
{
    statisticclasses::RegisteredKinds kinds;
    ai::StatisticManager statistics;
    statistics.GetStatistic(CStr("kills"), CStr("IntStatistic"));
    ai::g_StatisticManager = &statistics;
    const Lines lines = Run("/showPlayerStats");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("kills", 0), 0u);
    EXPECT_EQ(lines[0].back(), '0');
    ai::g_StatisticManager = nullptr;
}

TEST_F(ApplicationCommands, TheDumpCommandWritesTheProcessDump)
{
    ASSERT_LE(tkx::Stackwalker::Init(0, false), 2);
    Run("/miniDump");
    tkx::Stackwalker::Done();
    std::ifstream dump(folder.path() / "game.dmp");
    ASSERT_TRUE(dump.good());
    std::string first;
    std::getline(dump, first);
    EXPECT_FALSE(first.empty());
}

}  // namespace applicationcommandstest
