// The application's frame while a video plays: the video replaces the game update until it has
// ended, then the after-video callback runs, and releasing Escape stops it.
#include "ApplicationDoubles.h"

#include "Engine/video/VideoPlayer.h"
#include "platform/input/KeyCodes.h"
#include "support/VideoClips.h"

namespace tkxappvideotest {

using namespace tkx;

class ApplicationVideo : public apptest::ApplicationTest {
protected:
    void ReleaseKey(uint16_t keyWord)
    {
        ApplicationEvent event;
        event.m_type = AE_KEY_UP;
        event.m_payload.s[0] = static_cast<int16_t>(keyWord);
        app->OnEvent(event);
    }

    test::VideoClips clips;
};

int g_afterVideo = 0;
void AfterVideo() { ++g_afterVideo; }

// The after-video callback runs once, in the frame that notes the end.
TEST_F(ApplicationVideo, NoGameUpdateRunsWhileAVideoPlaysNorInTheFrameItEnds)
{
    ASSERT_TRUE(clips.Found());
    apptest::TestApplication& application = Started();
    ASSERT_NE(application.GetVideoPlayer(), nullptr);
    ASSERT_TRUE(application.GetVideoPlayer()->Play(test::VideoClips::kFrame));
    g_afterVideo = 0;
    application.SetVideoPlaying(&AfterVideo);
    const int updatesBefore = application.updates;
    int frames = 0;
    while (application.GetVideoPlayer()->Poll() && frames < 100) {
        application.Frame();
        ++frames;
    }
    ASSERT_GT(frames, 0);
    ASSERT_LT(frames, 100);
    EXPECT_EQ(application.updates, updatesBefore);
    EXPECT_TRUE(application.IsVideoPlaying());
    EXPECT_EQ(g_afterVideo, 0);
    application.Frame();  // only notes the end of the video
    EXPECT_EQ(application.updates, updatesBefore);
    EXPECT_FALSE(application.IsVideoPlaying());
    EXPECT_EQ(g_afterVideo, 1);
    application.Frame();
    EXPECT_EQ(application.updates, updatesBefore + 1);
    EXPECT_EQ(g_afterVideo, 1);
}

TEST_F(ApplicationVideo, ReleasingEscapeStopsThePlayingVideo)
{
    ASSERT_TRUE(clips.Found());
    apptest::TestApplication& application = Started();
    VideoPlayer& player = *application.GetVideoPlayer();
    ASSERT_TRUE(player.Play(test::VideoClips::kDemo));
    ReleaseKey(KEY_ESCAPE + 1);
    EXPECT_TRUE(player.Poll());
    ReleaseKey(KEY_ESCAPE);
    EXPECT_FALSE(player.Poll());
}

}  // namespace tkxappvideotest
