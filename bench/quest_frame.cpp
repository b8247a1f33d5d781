// The game's frame with many quests in progress: a frame of play on the demo level (a whole pass
// of the main loop on a 16 ms fixed step, the interface shown, finished by the GL driver), the
// player's hauler standing, with 200 scripted quests taken and 200 dynamic quests of the towns
// taken (reach and treasure in turn), against the same level with none taken, in one run with
// both sides in turn on the main thread's CPU clock. The level's quests file of the game's copy
// holds the demo's quests and 200 more; each round loads the level again, the random generator
// seeded alike, so that both sides have the same weather. Target: the frame with the quests at
// most 1.2x the frame without. Run from the repository after a build, headless:
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null build/bench/quest_frame [rounds] [--shots=FOLDER]
// --shots writes each side's frame after the timing as <FOLDER>/quests_<taken|none>.tga.
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/stringtkx.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/QuestState.h"
#include "support/CVarOverride.h"
#include "support/game/BenchArguments.h"
#include "support/game/BenchGame.h"
#include "support/game/RaiderCrowd.h"
#include "support/game/TimedSides.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kQuests = 200;
constexpr unsigned kRandomSeed = 1;
constexpr int kFramesARound = 30;
// The chase camera settles behind the hauler.
constexpr int kSettleFrames = 60;
constexpr const char* kQuestsFile = "data/maps/demo/localQuests.xml";
constexpr const char* kQuestName = "bench_quest_%03d";
// The towns' kinds of quest that make no objects of their own, reach and treasure: the destroy
// and hunt quests spawn the vehicles to be fought, whose cost is the crowd's, not the quests'.
constexpr int kTownKinds[] = {3, 5};

// The demo's quests file with the bench's quests added before its end.
bool AddQuestsToLevel()
{
    std::ifstream in(kQuestsFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string quests = text.str();
    const size_t end = quests.rfind("</quests>");
    if (end == std::string::npos)
        return false;
    std::string added;
    for (int i = 0; i < kQuests; ++i)
        added += std::string("\t<quest Name=\"") + FormatStr(kQuestName, i).c_str() + "\" />\n";
    quests.insert(end, added);
    std::ofstream(kQuestsFile) << quests;
    return true;
}

ai::QuestStateManager* QuestStates()
{
    return ai::g_GameLogic ? dynamic_cast<ai::QuestStateManager*>(ai::g_GameLogic->GetQuestStateManager()) : nullptr;
}

int TakeScriptedQuests()
{
    ai::QuestStateManager* states = QuestStates();
    int taken = 0;
    for (int i = 0; states && i < kQuests; ++i) {
        const CStr name = FormatStr(kQuestName, i);
        states->TakeQuest(name);
        taken += states->IsQuestTaken(name) ? 1 : 0;
    }
    return taken;
}

int TakeDynamicQuests()
{
    std::vector<ai::Town*> towns;
    for (ai::Town* town : ai::ObjectsInOrder<ai::Town>())
        towns.push_back(town);
    int taken = 0;
    for (int attempt = 0; !towns.empty() && taken < kQuests && attempt < 10 * kQuests; ++attempt) {
        ai::Town* town = towns[size_t(attempt) % towns.size()];
        const int kind = kTownKinds[size_t(attempt) / towns.size() % std::size(kTownKinds)];
        if (ai::DynamicQuest* quest = town->GenerateDynamicQuests(kind)) {
            quest->SetStatus(ai::DQS_PROCESSING);
            taken += quest->GetStatus() == ai::DQS_PROCESSING ? 1 : 0;
        }
    }
    return taken;
}

int InProgress()
{
    int count = 0;
    for (const ai::DynamicQuest* quest : ai::ObjectsInOrder<ai::DynamicQuest>())
        count += quest->GetStatus() == ai::DQS_PROCESSING ? 1 : 0;
    if (ai::QuestStateManager* states = QuestStates())
        for (int i = 0; i < states->GetStateCount(); ++i)
            count += states->GetQuestStateByIndex(i)->IsTaken() ? 1 : 0;
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    const testsupport::BenchArguments options = testsupport::ReadBenchArguments(argc, argv, kRounds);
    testsupport::BenchGame game;
    if (!game.IsRunning() || !AddQuestsToLevel()) {
        std::fprintf(stderr, "no game, or no quests file of the demo level in it\n");
        return 1;
    }
    const test::CVarOverride fixedStep(CVAR(timer_fixedtimestep), "yes");
    const test::CVarOverride frameStep(CVAR(timer_timestepvalue), "16");
    bool failed = false;
    int scripted = 0, dynamic = 0, inProgress[2] = {0, 0};
    const auto side = [&](const char* name, bool withQuests) {
        return testsupport::TimedSide{
            name,
            [&, withQuests] {
                // The level's weather and the towns' quests drawn alike every round.
                tkx::SRand(kRandomSeed);
                failed = failed || !testsupport::FreshDemo(game);
                if (withQuests) {
                    scripted = TakeScriptedQuests();
                    dynamic = TakeDynamicQuests();
                }
                for (int frame = 0; frame < kSettleFrames; ++frame)
                    game.FinishedStep();
                inProgress[withQuests ? 1 : 0] = InProgress();
            },
            [&] { game.FinishedStep(); },
            {}};
    };
    const testsupport::TimedSide taken = side("200 + 200 quests taken", true), none = side("none taken", false);
    const testsupport::SideTimes times = testsupport::TimeInTurns(options.rounds, kFramesARound, taken, none);
    if (failed) {
        std::fprintf(stderr, "the demo level did not load with a player's vehicle\n");
        return 1;
    }
    testsupport::PrintRatio("quests", taken, none, times, 1.2);
    std::printf("taken at the last round: %d scripted, %d dynamic; in progress after it: %d, without: %d\n", scripted,
                dynamic, inProgress[1], inProgress[0]);
    if (options.shots.empty())
        return 0;
    for (const testsupport::TimedSide* shot : {&taken, &none}) {
        shot->enter();
        game.Shot(options.shots + (shot == &taken ? "/quests_taken.tga" : "/quests_none.tga"));
    }
    return 0;
}
