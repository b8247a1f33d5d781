// The game's video entry over the engine's player (no render device) and the recording sound
// manager: its four results, when the callback runs and when the sound is paused.
#include "GameFixture.h"
#include "support/VideoClips.h"
#include "support/sound/FakeSoundManager.h"

namespace playvideotest {

int g_callbacks = 0;
void Called() { ++g_callbacks; }

class PlayVideo : public gametest::GameTest {
protected:
    PlayVideo()
    {
        g_callbacks = 0;
        game.UseSound(&sounds);
        game.UseVideoPlayer();
    }

    test::FakeSoundManager sounds;
};

// An empty path starts nothing and leaves the sound alone.
TEST_F(PlayVideo, AnEmptyPathCallsBackAtOnce)
{
    EXPECT_EQ(game.PlayVideo(CStr(), &Called), CTessark3d::kVideoNoPath);
    EXPECT_EQ(g_callbacks, 1);
    EXPECT_TRUE(sounds.pauses.empty());
    EXPECT_FALSE(game.IsVideoPlaying());
}

// A second video while one plays is refused at once; the first goes on and keeps its callback.
TEST_F(PlayVideo, AVideoThatStartsCallsBackOnlyWhenItEnds)
{
    test::VideoClips clips;
    ASSERT_TRUE(clips.Found());
    EXPECT_EQ(game.PlayVideo(CStr(test::VideoClips::kDemo), &Called), CTessark3d::kVideoStarted);
    EXPECT_EQ(g_callbacks, 0);
    EXPECT_TRUE(game.IsVideoPlaying());
    EXPECT_EQ(sounds.pauses, std::vector<bool>{true});
    for (const char* second : {test::VideoClips::kFrame, ""}) {
        SCOPED_TRACE(second);
        g_callbacks = 0;
        test::LogCapture secondLog;
        EXPECT_EQ(game.PlayVideo(CStr(second), &Called), CTessark3d::kVideoAlreadyPlaying);
        EXPECT_EQ(g_callbacks, 1);
        EXPECT_TRUE(test::Logged(secondLog, "Warning: video is already playing"));
        EXPECT_TRUE(game.GetVideoPlayer()->Poll()) << "the running video goes on";
    }
}

TEST_F(PlayVideo, AVideoThatDoesNotLoadCallsBackAtOnce)
{
    test::VideoClips clips;
    EXPECT_EQ(game.PlayVideo(CStr("data/video/missing.wmv"), &Called), CTessark3d::kVideoNotLoaded);
    EXPECT_EQ(g_callbacks, 1);
    EXPECT_FALSE(game.IsVideoPlaying());
    EXPECT_TRUE(test::Logged(log, "Error: couldn't load video 'data/video/missing.wmv'"));
    EXPECT_EQ(sounds.pauses, std::vector<bool>{true}) << "the callback resumes the sound";
}

TEST_F(PlayVideo, TheScriptsCallbackResumesTheSoundAndLeavesTheMainMenuAsItWas)
{
    ASSERT_TRUE(StartMedia());
    ref_ptr<Wnd> menu(new Wnd);
    ui->windows[42] = menu;
    const int references = menu->GetRefCount();
    CTessark3d::OnScriptVideoEnd();
    EXPECT_EQ(sounds.pauses, std::vector<bool>{false});
    EXPECT_EQ(menu->GetRefCount(), references);
    ui->windows.clear();
    game.DoneMedia();
}

}  // namespace playvideotest
