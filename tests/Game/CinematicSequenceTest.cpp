// The cinematic sequence without a start-up, over the recording interface manager: the phases
// without fades, a path's play time, a wait at the end of the paths, a skip with paths queued,
// the skip in the fade in, and the abort while idle.
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Game/GameNames.h"
#include "Game/uiWindows/MiscWindows/CinemaPanel.h"
#include "GameFixture.h"

namespace cinematicsequencetest {

class CinematicSequence : public gametest::GameTest {
protected:
    CinematicSequence()
    {
        EXPECT_TRUE(StartMedia());
        cinematic = game.GetCinematic();
        EXPECT_NE(cinematic, nullptr);
        game.UseWorld(false);
    }
    ~CinematicSequence() override
    {
        if (cinematic)
            cinematic->LoadDefaults();
    }

    // n items of a flight of the seconds each, queued; the first one current.
    void QueueFlights(int n, float seconds, int flags)
    {
        cinematic->SetFlags(flags);
        for (int i = 0; i < n; ++i)
            cinematic->FlyAround(1.0f, 0.0f, 10.0f, seconds, CVector(10.0f, 0.0f, 0.0f), CStr("flight"));
        cinematic->Start();
    }
    void Begin() { game.ChangeMode({IM_MODE_CINEMATIC, true, -1, 0, 0, 0, 0}); }

    Cinematic* cinematic = nullptr;
};

TEST_F(CinematicSequence, WithoutFadesThePathsStartInTheFirstStep)
{
    ASSERT_NE(cinematic, nullptr);
    QueueFlights(1, 2.0f, 0);
    ui->Take();
    Begin();
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeCinematic);
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_STARTING);
    game.CinematicStep(0.04f);
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_PLAYING);
    const std::vector<std::string> calls = ui->Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowInterface 0 1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowWindow 1 1 1 0 0 0"), calls.end()) << "the cinema panel";
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "ShowWindow 2 1 1 0 0 0"), calls.end()) << "no fade in";
    for (int frame = 0; frame < 100 && game.GetGameMode() == CTessark3d::kGameModeCinematic; ++frame)
        game.CinematicStep(0.04f);
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeGame) << "back to play at the end";
}

// The frame update steps the sequence by the averaged frame time (0.03 s without a game logic),
// which moves the cinematic camera once: a flight of 1.2 s plays for 1.2 s of frames, give or
// take the frames of its start and end.
TEST_F(CinematicSequence, AFlightPlaysForTheSecondsItWasGiven)
{
    ASSERT_NE(cinematic, nullptr);
    QueueFlights(1, 1.2f, 0);
    Begin();
    game.UpdateGame();
    ASSERT_EQ(cinematic->GetState(), Cinematic::CINE_PLAYING);
    int frames = 1;
    for (; frames < 100 && cinematic->GetState() == Cinematic::CINE_PLAYING; ++frames)
        game.UpdateGame();
    EXPECT_NEAR(float(frames) * 0.03f, 1.2f, 0.07f) << frames << " frames";
}

TEST_F(CinematicSequence, AWaitAtTheEndOfThePathsHoldsThePlay)
{
    ASSERT_NE(cinematic, nullptr);
    cinematic->SetWaitWhenStop(true);
    QueueFlights(1, 0.1f, 0);
    Begin();
    for (int frame = 0; frame < 20; ++frame)
        game.CinematicStep(0.04f);
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_PLAYING);
    game.ChangeMode({IM_MODE_GAME, true, -1, 0, 0, 0, 0});
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_IDLE) << "a request ends it, no fade being asked for";
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeGame);
}

// The skip in the fade in goes to the fade out at the same progress; the paths still queued are
// each started in turn, none played.
TEST_F(CinematicSequence, ASkipPlaysNoneOfTheQueuedPaths)
{
    ASSERT_NE(cinematic, nullptr);
    QueueFlights(3, 5.0f, CinematicItem::kFadeAtStart | CinematicItem::kFadeAtEnd);
    Begin();
    for (int frame = 0; frame < 30 && cinematic->GetState() != Cinematic::CINE_START_FADE; ++frame)
        game.CinematicStep(0.04f);
    ASSERT_EQ(cinematic->GetState(), Cinematic::CINE_START_FADE);
    game.CinematicStep(0.2f);
    const int started = cinematic->GetItemsStarted();
    EXPECT_EQ(game.OnCinematicSkipImpulse({IM_CINEMATIC_SKIP, true, -1, 0, 0, 0, 0}), 1);
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_END_FADE);
    EXPECT_EQ(cinematic->GetStateTime() - cinematic->GetStateStart(), 1000 - 200) << "the fade out's matching point";
    for (int frame = 0; frame < 100 && cinematic->GetState() != Cinematic::CINE_IDLE; ++frame)
        game.CinematicStep(0.04f);
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_IDLE);
    EXPECT_EQ(cinematic->GetItemsStarted(), 0) << "the defaults count again from 0";
    EXPECT_GE(started, 1);
    EXPECT_FALSE(cinematic->HasQueuedItems());
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeGame);
}

TEST_F(CinematicSequence, StoppingWhileIdleDoesNothing)
{
    ASSERT_NE(cinematic, nullptr);
    ui->Take();
    game.UnloadLevel(false, true);
    const std::vector<std::string> calls = ui->Take();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "ShowInterface 1 1"), calls.end());
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_IDLE);
}

// A cinema panel (window 1) with a message pending holds the paths' end; the end of the
// cinematic empties it. It is not under the root, so it takes no frame updates here.
TEST_F(CinematicSequence, APendingPanelMessageHoldsThePlayAndTheEndEmptiesThePanel)
{
    ASSERT_NE(cinematic, nullptr);
    if (!tkx::g_Kernel->FindClass(CinemaPanel::StaticClass()->m_name))
        tkx::g_Kernel->RegisterClass(CinemaPanel::StaticClass());
    auto* panel = new CinemaPanel;
    ui->windows[CinemaPanel::kWindowId] = ref_ptr<Wnd>(panel);
    panel->AddMessage(20, 0);
    QueueFlights(1, 0.1f, 0);
    Begin();
    for (int frame = 0; frame < 20; ++frame)
        game.CinematicStep(0.04f);
    EXPECT_EQ(cinematic->GetState(), Cinematic::CINE_PLAYING) << "the message is still pending";
    panel->ClearMessages();
    game.CinematicStep(0.04f);
    EXPECT_NE(cinematic->GetState(), Cinematic::CINE_PLAYING) << "nothing left: the paths end";

    panel->AddMessage(21, 0);
    QueueFlights(1, 5.0f, 0);
    Begin();
    game.CinematicStep(0.04f);
    ui->Take();
    game.UnloadLevel(false, true);
    EXPECT_FALSE(panel->HasPendingMessages()) << "the abort resets the panel";
    const std::vector<std::string> calls = ui->Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowWindow 1 0 0 0 0 0"), calls.end());
}

}  // namespace cinematicsequencetest
