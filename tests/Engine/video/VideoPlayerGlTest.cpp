// The video's picture on the OpenGL backend: the texture's size and the corner of it shown, and
// the picture the right way up and round.
#include "Engine/video/VideoPlayer.h"

#include "support/HeadlessApplication.h"
#include "support/ReadBackPng.h"
#include "support/VideoClips.h"
#include "support/d3d9gl/GlDeviceTest.h"
#include "tools/mkvideo/DemoVideos.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace videoplayergltest {

constexpr uint32_t kSize = 128;

class VideoPlayerGlTest : public testsupport::GlDeviceTest {
protected:
    VideoPlayerGlTest() : GlDeviceTest(int(kSize)) {}
    void TearDown() override
    {
        // The player was built on the application and the application on the device, so they go in
        // that order, before the base class tears down. Left to the destructors, both would
        // outlive the base TearDown.
        player.reset();
        application.reset();
        GlDeviceTest::TearDown();
    }

    test::VideoClips clips;
    std::unique_ptr<testsupport::DeviceApplication> application;
    std::unique_ptr<tkx::VideoPlayer> player;
};

// Compares the three low bytes one by one and ignores the top byte. Each may be off by up to 24:
// 0xE8 passes for 0xFF (23 apart), 0xE0 does not (31 apart).
bool Near(uint32_t argb, uint32_t rgb)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((argb >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

TEST_F(VideoPlayerGlTest, A640By480PictureFillsTheScreenUprightFromA1024By512Texture)
{
    ASSERT_TRUE(clips.Found());
    application = std::make_unique<testsupport::DeviceApplication>(m_device, "video_gl_tests.log");
    player = std::make_unique<tkx::VideoPlayer>(*application);
    ASSERT_TRUE(player->Play(test::VideoClips::kFrame));
    bool drawn = false;
    // RenderFrame can return false before a picture has been drawn, so it gets up to 30 tries and
    // the loop stops at the first success.
    for (int attempt = 0; attempt < 30 && !drawn; ++attempt)
        drawn = player->RenderFrame();
    ASSERT_TRUE(drawn);
    int width = 0, height = 0;
    m_device->GetTextureSize(player->GetTexture(), &width, &height);
    // Both sides go up to a power of two, so the picture covers 640/1024 = 0.625 of the width and
    // 480/512 = 0.9375 of the height.
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 512);

    const std::vector<uint32_t> pixels = ReadBack();
    // Stops if the read-back recorded a failure, because the probes index the pixels without a
    // bounds check.
    ASSERT_FALSE(HasFailure());
    const auto at = [&](uint32_t x, uint32_t y) { return pixels[y * kSize + x]; };
    // Quadrant centres, and the far corners: a picture shown past its corner of the texture
    // would leave them dark.
    const struct {
        uint32_t x, y, rgb;
    } probes[] = {
        {kSize / 4, kSize / 4, mkvideo::kTopLeft},          {kSize * 3 / 4, kSize / 4, mkvideo::kTopRight},
        {kSize / 4, kSize * 3 / 4, mkvideo::kBottomLeft},   {kSize * 3 / 4, kSize * 3 / 4, mkvideo::kBottomRight},
        {kSize - 2, 1, mkvideo::kTopRight},                 {kSize - 2, kSize - 2, mkvideo::kBottomRight},
    };
    for (const auto& probe : probes)
        EXPECT_TRUE(Near(at(probe.x, probe.y), probe.rgb))
            << probe.x << " " << probe.y << std::hex << " " << at(probe.x, probe.y);
    // Has to come after the probes, whose failures decide whether the picture is saved.
    testsupport::SaveReadBackOnFailure(pixels, kSize, kSize);
    player->Stop();
    EXPECT_EQ(player->GetTexture(), -1);
}

}  // namespace videoplayergltest
