// The sky dome on the OpenGL backend, seen from below: the clouds texture tinted by the day's
// sky colour fills the middle of the view, and at night the stars replace it. A failed test
// keeps its picture (ReadBackPng.h).
#include "Core/cvar/EngineConfig.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "support/CVarOverride.h"
#include "support/ReadBackPng.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"
#include "support/d3d9gl/GlDeviceTest.h"
#include "support/world/WorldDoubles.h"
#include "support/world/WorldEnvironment.h"
#include "tools/texgen/WeatherTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace weatherskygltest {

// Width and height of the view; the pixel index y * kSize + x relies on rows of this length.
constexpr uint32_t kSize = 128;

// Draws the sky through a real manager and world on the device of GlDeviceTest. The environment
// and the world are held by pointer because they need m_device, which the base SetUp has to make
// ready first.
class WeatherSkyGlTest : public testsupport::GlDeviceTest {
protected:
    WeatherSkyGlTest() : GlDeviceTest(int(kSize)) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        // A failed or skipped base SetUp still returns here normally, so it has to be asked about;
        // going on would build the environment over a device that may not be there.
        if (HasFatalFailure() || IsSkipped())
            return;
        testlog::Open();
        environment = std::make_unique<test::WorldEnvironment>(m_device);
        const std::filesystem::path folder = environment->Files().path();
        // Binary mode matters: the bytes are images, and a text stream may change those that look
        // like line ends.
        const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
            std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 std::streamsize(bytes.size()));
        };
        write("clouds.tga", texgen::MakeCloudsTga(1));
        write("stars.tga", texgen::MakeStarsTga());
        // Day and night have the same sky colour, so a darker night picture cannot come from the
        // tint.
        std::ofstream(folder / "Weather.xml") << R"(<Weather>
            <WeatherCommonSets sunriseTime="5" dayTime="8" sunsetTime="18" nightTime="21" starsTexture="stars.tga"/>
            <WeatherItem name="clear" class="WeatherClear"><Sky dayColor="60 90 120" nightColor="60 90 120"/></WeatherItem>
            </Weather>)";
        // Night has a clouds texture as well, so a dark night shows the stars covering the clouds,
        // not the clouds missing.
        std::ofstream(folder / "WeatherDetail.xml") << R"(<Weather><WeatherItem name="clear">
            <ColorType name="day" CloudsTexture="clouds.tga"/><ColorType name="night" CloudsTexture="clouds.tga"/>
            </WeatherItem></Weather>)";
        // Points the textures at the test's folder before the weather is loaded; the slash at the
        // end lets a file name follow directly.
        texturePath = std::make_unique<test::CVarOverride>(CVAR(weather_PathToTextures), (folder.string() + "/").c_str());

        WorldServices services = doubles.Services();
        // Left null so that the world makes its own manager, the one Manager() returns.
        services.weather = nullptr;
        world = std::make_unique<World>(services);
        Level& level = world->GetLevel();
        level.m_path = folder.string().c_str();
        level.m_weatherDetail = "WeatherDetail.xml";
        level.m_levelSize = 4;
        level.m_skyDomeDivider = 8.0f;
        Manager().CreateSkyBuffers();
        ASSERT_TRUE(Manager().Load((folder / "Weather.xml").string().c_str()));
        ASSERT_TRUE(Manager().ApplyCurrentWeather());
    }
    void TearDown() override
    {
        // TearDown runs after a failed or skipped SetUp too, so the world may be null. The world
        // goes before its environment, and both go before the base TearDown, since they work on
        // its device.
        if (world)
            world->Unload();
        world.reset();
        environment.reset();
        GlDeviceTest::TearDown();
    }
    WeatherManager& Manager() { return *world->GetWeatherManager(); }

    // The camera looks straight up with a 90 degree field of view.
    std::vector<uint32_t> DrawLookingUp(bool reflection)
    {
        // The view runs along the y axis, which therefore cannot serve as the up vector; z takes
        // its place.
        const CMatrix view = CMatrix::LookAt(CVector(100, 20, 100), CVector(100, 120, 100), CVector(0, 0, 1));
        const float nearPlane = 1.0f, farPlane = 1000.0f;
        const CMatrix projection = CMatrix::Perspective(1.0f, 1.0f, nearPlane, farPlane);
        EXPECT_TRUE(m_device->BeginScene());
        // Opaque black, so a spot that the dome does not cover pulls the means down.
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u);
        m_device->SetViewMatrix(&view);
        m_device->SetProjectionMatrix(&projection);
        m_device->SetDepthMode(0, true);
        Manager().UpdateSkyDome();
        Manager().RenderSky(reflection);
        EXPECT_TRUE(m_device->EndScene());
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        EXPECT_EQ(D3D_OK, m_device->GetD3DDevice()->ReadBackBuffer(pixels, width, height));
        // A failed read-back could leave too few pixels. The resize fills up with zeros, so
        // MiddleMean stays within the vector.
        pixels.resize(size_t(kSize) * kSize);
        return pixels;
    }
    // The state has to name a weather of the loaded file, here the single one, clear.
    void SetDayTime(int dayTime)
    {
        auto document = test::NewDocument();
        auto state = test::NewHandle(*document, 2, "WeatherState");
        document->AppendChild(state.get());
        state->SetAttribute("WeatherName", "clear");
        state->SetAttribute("DayTime", std::to_string(dayTime).c_str());
        Manager().LoadState(document.get(), state.get());
    }
    // The mean of the red, green and blue bytes over the middle quarter of the view.
    static CVector MiddleMean(const std::vector<uint32_t>& pixels)
    {
        // Red is summed in x, green in y and blue in z; the top byte is left out. The loops run
        // from 32 to 95 both ways, 64 x 64 = 4096 pixels.
        CVector sum(0, 0, 0);
        int count = 0;
        for (uint32_t y = kSize / 4; y < 3 * kSize / 4; ++y)
            for (uint32_t x = kSize / 4; x < 3 * kSize / 4; ++x, ++count) {
                const uint32_t p = pixels[y * kSize + x];
                sum += CVector(float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF));
            }
        return sum / float(count);
    }

    test::WorldDoubles doubles;
    std::unique_ptr<test::WorldEnvironment> environment;
    std::unique_ptr<test::CVarOverride> texturePath;
    std::unique_ptr<World> world;
};

TEST_F(WeatherSkyGlTest, DayCloudsTakeTheSkyColourAndNightShowsStars)
{
    const std::vector<uint32_t> day = DrawLookingUp(false);
    const CVector dayMean = MiddleMean(day);
    testsupport::SaveReadBackOnFailure(day, kSize, kSize);
    // Clouds of the middle grey and brighter, doubled: at least the sky colour, in its proportions.
    EXPECT_GE(dayMean.x, 55.0f);
    // The sky colour is 60, 90, 120, so green must lie above red and blue above green.
    EXPECT_GT(dayMean.y, dayMean.x);
    EXPECT_GT(dayMean.z, dayMean.y);
    EXPECT_GE(dayMean.z, 115.0f);

    SetDayTime(3);
    const std::vector<uint32_t> night = DrawLookingUp(false);
    testsupport::SaveReadBackOnFailure(night, kSize, kSize);
    const CVector nightMean = MiddleMean(night);
    EXPECT_LT(nightMean.z, dayMean.z / 3.0f) << "the black of the stars texture covers the clouds";
    size_t bright = 0;
    // A pixel counts as bright when its blue byte is above 120, far from the black around the
    // stars.
    for (uint32_t p : night)
        bright += (p & 0xFF) > 120;
    // The stars are single texels of a fine texture: a few pixels each.
    EXPECT_GT(bright, 4u) << "no star is seen";

    // The reflection leaves the stars out: the clouds again.
    const CVector reflected = MiddleMean(DrawLookingUp(true));
    // The saved night is still set, and its sky colour equals the day's, so the blue mean must
    // return to the day's value.
    EXPECT_NEAR(dayMean.z, reflected.z, 3.0f);
}

}  // namespace weatherskygltest
