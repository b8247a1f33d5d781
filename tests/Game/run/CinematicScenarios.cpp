// The cinematic sequence in the running game: a console script queues the demo level's intro
// flight through the cinematic object and asks for the cinematic mode; the sequence fades in,
// flies, fades out and returns to play.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Game/GameNames.h"
#include "GameRun.h"

#include <algorithm>
#include <filesystem>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

void CopyCinematicScript(const fs::path& folder)
{
    fs::copy_file(Options().source / "tests/data/game/scripts/cinematic_intro.lua",
                  folder / "data/scripts/cinematic_intro.lua", fs::copy_options::overwrite_existing);
    tkx::g_Kernel->GetFileServer()->AddFile(R"(data\scripts\cinematic_intro.lua)");
}

}  // namespace

// The flight of 8 s plays from the start of the second's fade in to the end of the second's fade
// out over its end: 8 s of 40 ms frames.
TEST_F(GameRun, TheIntroFlightPlaysAsACinematicAndReturnsToPlay)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) {
                           WriteTesterProfile(folder);
                           CopyCinematicScript(folder);
                       }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    Cinematic* cinematic = game().GetCinematic();
    ASSERT_NE(cinematic, nullptr);
    CVAR(FogOfWar).SetFromString("0", false);
    game().events.clear();
    ui->Take();

    Console(R"(/conScript data\scripts\cinematic_intro.lua)");
    EXPECT_TRUE(LoggedInOrder({"cinematic_intro: paths loaded 1", "cinematic_intro: asked"}));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeCinematic);
    EXPECT_EQ(game().GetControlMode(), CS_CINEMATIC);
    std::vector<int> phases;
    int flying = 0;
    const int frames = StepWhile(
        [&] {
            if (phases.empty() || phases.back() != cinematic->GetState())
                phases.push_back(cinematic->GetState());
            flying += cinematic->IsStateActive() ? 1 : 0;
            return game().GetGameMode() == CTessark3d::kGameModeCinematic;
        },
        400);
    EXPECT_LT(frames, 400);
    EXPECT_NEAR(float(flying) * 0.04f, 8.0f, 0.1f) << flying << " frames";
    EXPECT_EQ(phases, (std::vector<int>{Cinematic::CINE_STARTING, Cinematic::CINE_START_FADE, Cinematic::CINE_PLAYING,
                                        Cinematic::CINE_END_FADE, Cinematic::CINE_ENDING}));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_ENDING) << "the end's fade runs on in play";
    EXPECT_LT(StepWhile([&] { return cinematic->GetState() != Cinematic::CINE_IDLE; }, 50), 50);
    EXPECT_TRUE(CVAR(FogOfWar).GetB()) << "the end of the paths clears the fog of war";
    const std::vector<SentEvent> modes = {{CTessark3d::AE_GAME_MODE_CHANGED, 1, 0},
                                          {CTessark3d::AE_GAME_MODE_CHANGED, 0, 1}};
    std::vector<SentEvent> seen;
    for (const SentEvent& event : game().events)
        if (event.type == CTessark3d::AE_GAME_MODE_CHANGED)
            seen.push_back(event);
    EXPECT_EQ(seen, modes);
    // The interface hidden, the cinema panel (1) and the fade panel (2) shown, then all of it
    // back as it was.
    std::vector<std::string> shown;
    for (const std::string& call : ui->Take())
        if (call.rfind("ShowInterface", 0) == 0 || call.rfind("ShowWindow 1 ", 0) == 0 ||
            call.rfind("ShowWindow 2 ", 0) == 0)
            shown.push_back(call);
    EXPECT_EQ(shown, (std::vector<std::string>{"ShowInterface 0 1", "ShowWindow 1 1 1 0 0 0", "ShowWindow 2 1 1 0 0 0",
                                               "ShowWindow 2 0 0 0 0 0", "ShowWindow 2 1 1 0 0 0",
                                               "ShowWindow 1 0 0 0 0 0", "ShowInterface 1 1",
                                               "ShowWindow 2 0 0 0 0 0"}));
}

}  // namespace gamerun
