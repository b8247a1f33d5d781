/*
 * Draws sprites through the tkx functions on a recording device and checks the vertices that reach
 * the streaming buffer. Each test gets a fresh device and application from SetUp; a draw call
 * leaves a DrawPrimitive entry in the device's log, LastSprite uses that entry to find and read
 * back the four vertices, and ExpectCorners compares them with a flat list. The draw functions
 * take no device, so the application must exist before any of them is called. The last tests cover
 * a draw from a second thread and a lock that fails.
 */
#include "Core/cvar/EngineConfig.h"
#include "Engine/sprite/Sprite.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/HeadlessApplication.h"
#include "support/TestLog.h"
#include "support/d3d9gl/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace spritetest {

constexpr uint64_t kTriangleStrip = 5;

// A recording device of the given back buffer behind the application.
class SpriteTest : public ::testing::Test {
protected:
    // The log is switched to keeping and cleared after the application is built, so its start-up
    // calls are not mistaken for sprite draws. To change the size within a test, call TearDown
    // first.
    void Open(int width, int height)
    {
        testlog::Open();
        recording = std::make_unique<testsupport::RecordingDevice>(width, height);
        ASSERT_NE(nullptr, recording->Get());
        application = std::make_unique<testsupport::DeviceApplication>(recording->Get(), "sprite_test.log");
        recording->Log().SetKeeping(true);
        recording->Log().Clear();
    }
    void SetUp() override { Open(1024, 768); }
    // The application was built on the device, so it goes first.
    void TearDown() override
    {
        application.reset();
        recording.reset();
    }

    // The four vertices the last draw read from the streaming buffer.
    std::vector<tkx::SpriteVertex> LastSprite()
    {
        testsupport::CallLog& log = recording->Log();
        // Walks back from the newest entry. The test i-- > 0 compares before it decrements, so the
        // unsigned index ends cleanly at 0 and an empty log skips the loop.
        for (size_t i = log.Size(); i-- > 0;) {
            const testsupport::RecordedCall& call = log.At(i);
            if (std::string(call.name) != "DrawPrimitive")
                continue;
            EXPECT_EQ(kTriangleStrip, call.arguments[0]);
            // Two primitives of a strip take 2 + 2 = 4 vertices, the number locked below.
            EXPECT_EQ(2u, call.arguments[2]);
            tkx::CDevice* device = recording->Get();
            const int buffer = device->GetVbStreaming(tkx::VERTEX_XYZWCT1);
            // The second argument of the draw is its start vertex, which is where this sprite lies
            // in the shared streaming buffer.
            auto* vertices = static_cast<const tkx::SpriteVertex*>(
                device->LockVertexBuffer(buffer, 4, int(call.arguments[1]), 0));
            // Copied before the unlock, since the locked pointer must not be used after it.
            std::vector<tkx::SpriteVertex> sprite(vertices, vertices + 4);
            device->UnlockVertexBuffer(buffer);
            return sprite;
        }
        ADD_FAILURE() << "no sprite drawn";
        return {};
    }
    // The expected list holds x, y, u, v for each vertex in strip order, 16 numbers in all; the
    // third vertex is at indices 8 to 11. The size check stops here if LastSprite found nothing.
    static void ExpectCorners(const std::vector<tkx::SpriteVertex>& sprite, const std::vector<float>& expected)
    {
        ASSERT_EQ(4u, sprite.size());
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(expected[i * 4 + 0], sprite[i].x, 1e-3f);
            EXPECT_NEAR(expected[i * 4 + 1], sprite[i].y, 1e-3f);
            EXPECT_NEAR(expected[i * 4 + 2], sprite[i].u, 1e-5f);
            EXPECT_NEAR(expected[i * 4 + 3], sprite[i].v, 1e-5f);
        }
    }

    std::unique_ptr<testsupport::RecordingDevice> recording;
    std::unique_ptr<testsupport::DeviceApplication> application;
};

TEST_F(SpriteTest, RectangleCornersRunBottomLeftTopLeftBottomRightTopRight)
{
    tkx::DrawSpriteRect(10, 20, 110, 70, 0x80FF0000u);
    const std::vector<tkx::SpriteVertex> sprite = LastSprite();
    ExpectCorners(sprite, {10, 70, 0, 1, 10, 20, 0, 0, 110, 70, 1, 1, 110, 20, 1, 0});
    for (const tkx::SpriteVertex& v : sprite) {
        EXPECT_EQ(0.0f, v.z);
        EXPECT_FLOAT_EQ(0.1f, v.rhw);
        EXPECT_EQ(0x80FF0000u, v.colour);
    }
}

TEST_F(SpriteTest, VariantsBuildTheirCorners)
{
    // The size is half the side: 50 - 8 = 42 and 50 + 8 = 58.
    tkx::DrawSpriteSquare(50, 50, 8, 0xFFFFFFFFu);
    ExpectCorners(LastSprite(), {42, 58, 0, 1, 42, 42, 0, 0, 58, 58, 1, 1, 58, 42, 1, 0});
    tkx::DrawSpriteRectUV(0, 0, 0.25f, 0.5f, 4, 8, 0.75f, 1.0f, 0xFFFFFFFFu);
    ExpectCorners(LastSprite(), {0, 8, 0.25f, 1, 0, 0, 0.25f, 0.5f, 4, 8, 0.75f, 1, 4, 0, 0.75f, 0.5f});
    tkx::DrawSpriteQuad(1, 2, 3, 4, 5, 6, 7, 8, 0xFFFFFFFFu);
    ExpectCorners(LastSprite(), {1, 2, 0, 1, 3, 4, 0, 0, 5, 6, 1, 1, 7, 8, 1, 0});
    tkx::SpriteCorners corners{{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    tkx::DrawSprite(corners, 0.5f, 7u);
    EXPECT_EQ(0.5f, LastSprite()[3].z);
}

TEST_F(SpriteTest, RotatedSpritesScaleFromTheVirtualScreen)
{
    tkx::DrawSpriteRotated(512, 384, 20, 10, 0xFFFFFFFFu, 0, 0, 0, 0, 0, 0);
    // Rotated sprites list the top left, top right, bottom left and bottom right, unlike the
    // rectangles. Half extents 20 and 10 about (512, 384) give x 492 to 532 and y 374 to 394, so
    // at 1024 x 768 the scale is 1.
    ExpectCorners(LastSprite(), {492, 374, 0, 0, 532, 374, 1, 0, 492, 394, 0, 1, 532, 394, 1, 1});
    // A quarter turn about the centre: corner (-hw, -hh) goes to (hh, -hw).
    tkx::DrawSpriteRotated(512, 384, 20, 10, 0xFFFFFFFFu, std::numbers::pi_v<float> / 2, 0, 0, 0, 0, 0);
    const std::vector<tkx::SpriteVertex> turned = LastSprite();
    EXPECT_NEAR(512 + 10, turned[0].x, 1e-3f);
    EXPECT_NEAR(384 - 20, turned[0].y, 1e-3f);
    // The texture turned half about its middle.
    tkx::DrawSpriteRotatedUnscaled(100, 100, 5, 5, 0xFFFFFFFFu, 0, 0, 0, std::numbers::pi_v<float>, 0.5f, 0.5f);
    // Half a turn about (0.5, 0.5) swaps opposite texture corners, so (0, 0) becomes (1, 1) while
    // the positions stay.
    ExpectCorners(LastSprite(), {95, 95, 1, 1, 105, 95, 0, 1, 95, 105, 1, 0, 105, 105, 0, 0});

    TearDown();
    Open(2048, 1536);
    tkx::DrawSpriteRotated(512, 384, 20, 10, 0xFFFFFFFFu, 0, 0, 0, 0, 0, 0);
    // Twice the back buffer doubles both the centre and the extents: 512 * 2 - 20 * 2 = 984 and
    // 384 * 2 - 10 * 2 = 748.
    ExpectCorners(LastSprite(), {984, 748, 0, 0, 1064, 748, 1, 0, 984, 788, 0, 1, 1064, 788, 1, 1});
}

TEST_F(SpriteTest, RotatePointAboutTurnsClockwiseOnScreen)
{
    // The offset from the centre (1, 1) is (1, 0). It turns to (0, 1), giving (1, 2), which is
    // downwards because y grows down the screen.
    float x = 2, y = 1;
    tkx::RotatePointAbout(x, y, std::numbers::pi_v<float> / 2, 1, 1);
    EXPECT_NEAR(1, x, 1e-6f);
    EXPECT_NEAR(2, y, 1e-6f);
}

TEST_F(SpriteTest, ACallFromAnotherThreadAssertsAndStillDraws)
{
    test::CVarOverride separate(CVAR(mt_render_in_separate_thread), "yes");
    test::AssertRecorder asserts;
    std::thread other([] { tkx::DrawSpriteRect(0, 0, 1, 1, 0xFFFFFFFFu); });
    // Joining first means the recorder and the log are read after the other thread has finished
    // with them.
    other.join();
    ASSERT_EQ(1u, asserts.texts().size());
    // This is the source text of the asserted condition, so rewording that condition means
    // changing this string as well.
    EXPECT_EQ("!CVAR( mt_render_in_separate_thread ).GetB() || APP0->GetSyncData()->IsRenderThreadSuspended() || "
              "GetCurrentThreadId() == APP0->GetSyncData()->GetRenderThreadId()",
              asserts.texts()[0]);
    EXPECT_EQ(1u, recording->Log().Count("DrawPrimitive"));
}

TEST_F(SpriteTest, AFailedStreamingLockSkipsTheDraw)
{
    recording->Log().Script("VertexBuffer::Lock", D3DERR_INVALIDCALL);
    tkx::DrawSpriteRect(0, 0, 1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(0u, recording->Log().Count("DrawPrimitive"));
}

}  // namespace spritetest
