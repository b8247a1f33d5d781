// The post-effect passes on the OpenGL backend at 1280 x 1024 over a known frame (the left half
// white, the right half dark grey), with the demo shaders and the generated film and noise
// textures: which passes run together, the bloom targets, the film bars, the mask's blending,
// the clamped sepia intensity, the motion-blur capture and a manager whose file is missing.
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/sprite/Sprite.h"
#include "support/CVarOverride.h"
#include "support/ReadBackPng.h"
#include "support/RepositoryShaders.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"
#include "tools/texgen/PostEffectTextures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace posteffectpassesgltest {

constexpr int kWidth = 1280, kHeight = 1024;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kGrey = 0xFF303030u;

class PostEffectPassesGlTest : public testsupport::GlDeviceTest {
protected:
    PostEffectPassesGlTest() : GlDeviceTest(kWidth, kHeight) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_FALSE(
            test::CopyRepositoryShaders(m_folder, [](const std::string& name) { return name.rfind("post", 0) == 0; })
                .empty());
        ASSERT_TRUE(texgen::WritePostEffectTextures((m_folder.path() / "data").string()));
        m_working = std::make_unique<test::WorkingFolder>(m_folder.path());
    }
    void TearDown() override
    {
        manager.reset();
        m_working.reset();
        testsupport::SaveReadBackOnFailure(m_pixels, kWidth, kHeight);
        GlDeviceTest::TearDown();
    }

    // A manager over an empty effects file, or over none.
    void MakeManager(bool withFile = true)
    {
        if (withFile)
            m_folder.Write("data/PostEffects.xml", "<Effects />");
        for (const auto& entry : std::filesystem::recursive_directory_iterator("data"))
            if (entry.is_regular_file())
                m_working->Register(entry.path().generic_string());
        manager = std::make_unique<tkx::PostEffectManager>(m_device);
        EXPECT_EQ(withFile, manager->Initialize());
    }
    void Set(const char* name, float value) { ASSERT_TRUE(manager->SetParam(CStr(name), value)) << name; }

    // One frame: the known picture (or a clear of the colour), the post effects, the pixels read.
    const std::vector<uint32_t>& Frame(uint32_t clear = 0)
    {
        EXPECT_TRUE(m_device->BeginScene());
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clear ? clear : kGrey);
        if (!clear) {
            m_device->ResetTexture(0);
            m_device->SetTextureOp(0, 1, 2);
            m_device->SetTextureOp(0, 2, 2);
            m_device->SetBlendMode(0, false);
            const float w = kWidth / 2.0f;
            tkx::DrawSprite(*m_device, {{0, 0, w, w}, {kHeight, 0, kHeight, 0}, {0, 0, 1, 1}, {1, 0, 1, 0}}, 0.0f,
                            kWhite);
        }
        if (manager)
            manager->Render(false);
        m_device->EndScene();
        uint32_t width = 0, height = 0;
        EXPECT_EQ(D3D_OK, m_device->GetD3DDevice()->ReadBackBuffer(m_pixels, width, height));
        EXPECT_EQ(width * height, uint32_t(kWidth * kHeight));
        return m_pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * kWidth + x]; }
    static bool Dark(uint32_t argb)
    {
        return ((argb >> 16) & 0xFF) < 16 && ((argb >> 8) & 0xFF) < 16 && (argb & 0xFF) < 16;
    }
    // The share of a row's pixels that are black.
    static double DarkShare(const std::vector<uint32_t>& pixels, int y)
    {
        int dark = 0;
        for (int x = 0; x < kWidth; ++x)
            dark += Dark(At(pixels, x, y)) ? 1 : 0;
        return double(dark) / kWidth;
    }
    static size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        size_t count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) ? 1 : 0;
        return count;
    }
    // Film with a steady picture: no flicker, no frame texture, no scroll.
    void SteadyFilm()
    {
        Set("Film", 1.0f);
        Set("FilmIntensity", 0.0f);
        Set("FilmFrameVis", -1.0f);
        Set("FilmSpeed", 0.0f);
    }

    std::unique_ptr<tkx::PostEffectManager> manager;
    std::vector<uint32_t> m_pixels;

private:
    test::CVarOverride m_bloom{CVAR(g_postEffectBloom), "1"};
    test::TempFolder m_folder;
    std::unique_ptr<test::WorkingFolder> m_working;
};

TEST_F(PostEffectPassesGlTest, FilmAndSepiaTogetherDrawTheFilmOnly)
{
    MakeManager();
    const std::vector<uint32_t> plain = Frame();
    Set("SepiaIntensity", 1.0f);
    Set("SepiaColorR", 1.0f);
    Set("SepiaColorG", 0.5f);
    Set("SepiaColorB", 0.2f);
    Set("Sepia", 1.0f);
    const std::vector<uint32_t> sepia = Frame();
    EXPECT_GT(Differences(plain, sepia), size_t(kWidth * kHeight / 2));
    // Toned white: the sepia colour.
    const uint32_t toned = At(sepia, kWidth / 4, kHeight / 2);
    EXPECT_NEAR(int((toned >> 16) & 0xFF), 255, 4);
    EXPECT_NEAR(int((toned >> 8) & 0xFF), 128, 4);
    EXPECT_NEAR(int(toned & 0xFF), 51, 4);

    SteadyFilm();
    const std::vector<uint32_t> both = Frame();
    Set("Sepia", 0.0f);
    const std::vector<uint32_t> filmOnly = Frame();
    EXPECT_EQ(Differences(both, filmOnly), 0u);
    EXPECT_GT(Differences(both, plain), 0u);
}

TEST_F(PostEffectPassesGlTest, BloomTargetsAndBloomFollowTheConsoleVariable)
{
    const struct {
        const char* setting;
        int divisor;
        bool glows;
    } cases[] = {{"0", 2, false}, {"1", 4, true}, {"2", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("g_postEffectBloom ") + c.setting);
        test::CVarOverride bloom(CVAR(g_postEffectBloom), c.setting);
        manager.reset();
        MakeManager();
        for (int target = 0; target < 2; ++target) {
            int width = 0, height = 0;
            m_device->GetTextureSize(manager->GetBloomTarget(target), &width, &height);
            EXPECT_EQ(width, kWidth / c.divisor);
            EXPECT_EQ(height, kHeight / c.divisor);
        }
        const std::vector<uint32_t> plain = Frame();
        Set("Bloom", 1.0f);
        Set("BloomBlurTerm", 1.0f);
        Set("BloomThreshold", 0.5f);
        const std::vector<uint32_t> bloomed = Frame();
        // The grey next to the white half glows when bloom runs, and nothing changes otherwise.
        const uint32_t beside = At(bloomed, kWidth / 2 + 4, kHeight / 2);
        EXPECT_EQ((beside & 0xFF) > 0x50, c.glows) << std::hex << beside;
        EXPECT_EQ(Differences(plain, bloomed) == 0, !c.glows);
    }
}

TEST_F(PostEffectPassesGlTest, ADeviceResetRemakesTheTargetsAndTheFrameCopy)
{
    const size_t listeners = m_device->GetResetCallbackCount();
    MakeManager();
    EXPECT_EQ(m_device->GetResetCallbackCount(), listeners + 1);
    test::CVarOverride half(CVAR(g_postEffectBloom), "2");
    ASSERT_TRUE(m_device->Reset());
    int width = 0, height = 0;
    m_device->GetTextureSize(manager->GetBloomTarget(0), &width, &height);
    EXPECT_EQ(width, kWidth / 2);
    EXPECT_EQ(height, kHeight / 2);
    // The sepia pass reads the frame texture the device made again.
    Set("Sepia", 1.0f);
    Set("SepiaIntensity", 1.0f);
    Set("SepiaColorR", 1.0f);
    const uint32_t toned = At(Frame(), kWidth / 4, kHeight / 2);
    EXPECT_EQ(toned & 0xFFFFFF, 0xFF0000u) << std::hex << toned;
    manager.reset();
    EXPECT_EQ(m_device->GetResetCallbackCount(), listeners);
}

TEST_F(PostEffectPassesGlTest, FilmBarsCoverTwentyFiveOf768LinesAndTheMaskHidesThem)
{
    MakeManager();
    SteadyFilm();
    const std::vector<uint32_t> film = Frame();
    // 25 x 1024 / 768 = 33.33 lines at the top and at the bottom.
    for (int y : {0, 16, 32, kHeight - 33, kHeight - 1})
        EXPECT_GT(DarkShare(film, y), 0.85) << y;
    for (int y : {34, kHeight / 2, kHeight - 35})
        EXPECT_LT(DarkShare(film, y), 0.15) << y;

    // The mask (fully clear) leaves blending on: the bars' alpha of 0 draws nothing.
    Set("Mask", 1.0f);
    Set("MaskIntensity", 0.0f);
    const std::vector<uint32_t> masked = Frame();
    for (int y : {0, 16, kHeight - 1})
        EXPECT_LT(DarkShare(masked, y), 0.15) << y;
}

TEST_F(PostEffectPassesGlTest, ASepiaIntensityAboveOneDrawsAndReadsBackAsOne)
{
    MakeManager();
    Set("Sepia", 1.0f);
    Set("SepiaColorR", 0.9f);
    Set("SepiaColorG", 0.6f);
    Set("SepiaColorB", 0.3f);
    Set("SepiaIntensity", 1.0f);
    const std::vector<uint32_t> one = Frame();
    Set("SepiaIntensity", 1.7f);
    const std::vector<uint32_t> above = Frame();
    EXPECT_EQ(Differences(one, above), 0u);
    float value = 0.0f;
    ASSERT_TRUE(manager->GetParam(CStr("SepiaIntensity"), value));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(PostEffectPassesGlTest, MotionBlurWithAlphaZeroStillCopiesEveryFrame)
{
    MakeManager();
    std::vector<uint32_t> target(size_t(kWidth / 4) * (kHeight / 4));
    for (const uint32_t colour : {0xFFC00000u, 0xFF0000C0u}) {
        SCOPED_TRACE(colour);
        const std::vector<uint32_t> drawn = Frame(colour);
        // The previous frame is laid over invisibly: the picture is the clear colour.
        EXPECT_EQ(At(drawn, kWidth / 2, kHeight / 2) & 0xFFFFFF, colour & 0xFFFFFF);
        ASSERT_TRUE(m_device->ReadTexturePixels(target.data(), manager->GetBloomTarget(0)));
        EXPECT_EQ(target[target.size() / 2] & 0xFFFFFF, colour & 0xFFFFFF);
    }
}

TEST_F(PostEffectPassesGlTest, AManagerWithoutItsFileDrawsNothing)
{
    const std::vector<uint32_t> plain = Frame();
    MakeManager(false);
    // Even a pass switched on by hand over a given screen size draws nothing.
    Set("ScreenWidth", float(kWidth));
    Set("ScreenHeight", float(kHeight));
    Set("Mask", 1.0f);
    Set("MaskIntensity", 1.0f);
    EXPECT_EQ(Differences(plain, Frame()), 0u);
}

}  // namespace posteffectpassesgltest
