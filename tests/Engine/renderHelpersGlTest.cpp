// The debug primitives on the OpenGL backend: a box and a cross seen through a camera and a
// rectangle of the interface screen drawn in pixels, over a cleared target. The frame is kept as
// build/test-out/helpers.tga.
#include "Core/math/CVector2.h"
#include "Engine/tkxapp.h"
#include "support/HeadlessApplication.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace renderhelpersgltest {

constexpr uint32_t kSize = 256;
constexpr uint32_t kBackground = 0xFF000000, kBoxColour = 0xFFFF0000, kCrossColour = 0xFF00FF00,
                   kRectColour = 0xFF0000FF;

class RenderHelpersGlTest : public testsupport::GlDeviceTest {
protected:
    RenderHelpersGlTest() : GlDeviceTest(int(kSize)) {}
    void TearDown() override
    {
        m_app.reset();
        GlDeviceTest::TearDown();
    }
    // Left-handed, 60 degrees, from above and in front of the origin, which is the centre pixel.
    void SetCamera()
    {
        const CMatrix view = CMatrix::LookAt(CVector(0, 12, -20), CVector(0, 0, 0), CVector(0, 1, 0));
        const float nearPlane = 1.0f, farPlane = 100.0f, scale = 1.0f / std::tan(0.5235988f);
        CMatrix projection;
        projection.Zero();
        projection.m11 = projection.m22 = scale;
        projection.m33 = farPlane / (farPlane - nearPlane);
        projection.m34 = 1.0f;
        projection.m43 = -nearPlane * farPlane / (farPlane - nearPlane);
        m_device->SetViewMatrix(&view);
        m_device->SetProjectionMatrix(&projection);
    }
    std::unique_ptr<testsupport::DeviceApplication> m_app;
};

TEST_F(RenderHelpersGlTest, BoxCrossAndInterfaceRectangleOverAClearedTarget)
{
    m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
    ASSERT_TRUE(m_device->BeginScene());
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground);
    m_device->SetLighting(false, false);
    m_device->SetTextureOp(0, 1, 2);
    m_device->SetTextureOp(0, 2, 2);
    SetCamera();
    m_app->DrawBox(CVector(-6, -3, -6), CVector(6, 3, 6), kBoxColour);
    m_app->DrawCross(CVector(0, 0, 0), 3.0f, kCrossColour);
    // (64, 48)..(960, 720) of the 1024 x 768 interface screen: pixels 16..240 both ways.
    m_app->DrawScreenRectVirtual(CVector2{64, 48}, CVector2{960, 720}, kRectColour);
    ASSERT_TRUE(m_device->EndScene());

    const std::vector<uint32_t> pixels = ReadBack();
    const auto at = [&](uint32_t x, uint32_t y) { return pixels[y * kSize + x] | 0xFF000000u; };
    // The rectangle's edges lie on rows and columns 16 and 240 counted from the top left.
    for (uint32_t i = 24; i < 232; i += 16) {
        EXPECT_EQ(kRectColour, at(i, 16)) << i;
        EXPECT_EQ(kRectColour, at(i, 240)) << i;
        EXPECT_EQ(kRectColour, at(16, i)) << i;
        EXPECT_EQ(kRectColour, at(240, i)) << i;
    }
    EXPECT_EQ(kBackground, at(8, 8));
    EXPECT_EQ(kBackground, at(128, 20));
    // The cross meets at the centre; the box's edges are red around it.
    bool crossAtCentre = false;
    for (uint32_t y = 126; y <= 130; ++y)
        for (uint32_t x = 126; x <= 130; ++x)
            crossAtCentre |= at(x, y) == kCrossColour;
    EXPECT_TRUE(crossAtCentre);
    size_t red = 0, green = 0;
    for (uint32_t pixel : pixels) {
        red += (pixel | 0xFF000000u) == kBoxColour;
        green += (pixel | 0xFF000000u) == kCrossColour;
    }
    EXPECT_GT(red, 300u);
    EXPECT_GT(green, 40u);

    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    const std::filesystem::path out = std::filesystem::absolute("../test-out");
    std::filesystem::create_directories(out);
    EXPECT_TRUE(m_device->Screenshot((out / "helpers.tga").string().c_str(), int(kSize), int(kSize)));
}

}  // namespace renderhelpersgltest
