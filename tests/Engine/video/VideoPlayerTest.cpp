// The player without a render device: starting, the end of a video, stopping and the failures
// of a start. No sound library runs, so the pictures keep to the wall clock.
#include "Engine/video/VideoPlayer.h"

#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/VideoClips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace videoplayertest {

using Clock = std::chrono::steady_clock;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(clips.Found()); }

    // Polls until the video has ended; the seconds it took, or -1 past the limit.
    double PollUntilEnded(double limitSeconds)
    {
        const Clock::time_point start = Clock::now();
        while (player.Poll()) {
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (seconds > limitSeconds)
                return -1.0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    test::VideoClips clips;
    testsupport::HeadlessApplication application{"video_tests.log"};
    tkx::VideoPlayer player{application};
};

TEST_F(VideoPlayerTest, TheTextureHasPowerOfTwoSides)
{
    const int cases[][2] = {{1, 2}, {2, 2}, {3, 4}, {240, 256}, {320, 512}, {480, 512}, {640, 1024}, {1024, 1024}};
    for (const auto& [pixels, side] : cases)
        EXPECT_EQ(tkx::VideoPlayer::TextureSide(pixels), side) << pixels;
}

// The reason of a failed start is FFmpeg's; the player stays closed and starts the next video
// cleanly.
TEST_F(VideoPlayerTest, AFailedStartLogsWhyAndLeavesThePlayerIdle)
{
    ASSERT_TRUE(clips.Add("data/video/broken.wmv", std::string(4096, 'x')));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"data/video/missing.wmv", "No such file or directory"},
        {"data/video/broken.wmv", "Invalid data found when processing input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        EXPECT_FALSE(player.Play(c.name));
        EXPECT_TRUE(test::Logged(log, std::string("Could not load specified video file: ") + c.name + " (" + c.reason +
                                          ")"));
        EXPECT_FALSE(player.Poll());
        EXPECT_EQ(player.GetTexture(), -1);
    }
    ASSERT_TRUE(player.Play(test::VideoClips::kFrame));
    EXPECT_TRUE(player.Poll());
}

// Nobody takes the pictures: each is dropped after the hand-over's wait and the decoder goes on,
// so the two-second clip ends on time and the next poll closes the player.
TEST_F(VideoPlayerTest, PicturesNobodyTakesAreDroppedAndTheClipEndsOnTime)
{
    ASSERT_TRUE(player.Play(test::VideoClips::kDemo));
    const double seconds = PollUntilEnded(6.0);
    EXPECT_GT(seconds, 1.8);
    EXPECT_LT(seconds, 3.5);
    EXPECT_FALSE(player.Poll());
}

TEST_F(VideoPlayerTest, StopEndsAPlayingVideoAtOnce)
{
    ASSERT_TRUE(player.Play(test::VideoClips::kDemo));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(player.Poll());
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(player.Stop());
    // Well under the two seconds the clip has left, with room for a loaded sanitizer run.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
    EXPECT_FALSE(player.Poll());
    ASSERT_TRUE(player.Play(test::VideoClips::kFrame));
    EXPECT_GE(PollUntilEnded(1.0), 0.0);
}

}  // namespace videoplayertest
