/*
 * Checks what a World does in one frame and what it reports about sun, light and colours, then how
 * a WorldHolder creates and exposes its world. The services are doubles: doubles.calls records the
 * calls in order, and doubles.weather supplies the values the world reads back. Two pieces of
 * state reach beyond a single world, the kernel's CurrentLevel entry and the scene graph returned
 * by GetSceneGraph. The holder tests therefore drop the fixture's world before they make their
 * own.
 */
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/level/Level.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/world/WorldHolder.h"
#include "support/CVarOverride.h"
#include "support/world/WorldTest.h"

#include <cmath>

namespace {

class WorldFrameTest : public test::WorldTest {};

TEST_F(WorldFrameTest, UpdateStepsTheGameUnlessAiUpdatesAreOff)
{
    // The value is that of the switch which turns the updates off, so "no" is the round in which
    // the game is stepped. The weather updates in both.
    for (const char* off : {"no", "yes"}) {
        SCOPED_TRACE(off);
        test::CVarOverride noAi(CVAR(dbg_doNotUpdateAI), off);
        auto* node = new SgNode();
        world->GetSceneGraph().GetRoot()->AddChild(node);
        // Queues the node for removal; world->Update has to work off that queue even when the game
        // is not stepped.
        world->GetSceneGraph().RemoveIfFree(node);
        doubles.calls.clear();
        world->Update();
        if (std::string(off) == "yes")
            EXPECT_EQ(test::CallList{"WeatherUpdate"}, doubles.calls);
        else
            EXPECT_EQ((test::CallList{"WeatherUpdate", "GameUpdate 0.000000 1", "ProcessQueuedIds"}), doubles.calls);
        // The purge took the free node for deletion.
        EXPECT_TRUE(world->GetSceneGraph().GetRemoveIfFreeNodes().empty());
        // Emptying the queue only hands the node over. The child is checked for after the graph's
        // own update.
        world->GetSceneGraph().Update(true);
        EXPECT_EQ(nullptr, world->GetSceneGraph().GetRoot()->GetFirstChild());
    }
}

TEST_F(WorldFrameTest, RenderPreparationAndDrawingReachTheGame)
{
    // The calls are compared as one list, which fixes their order across both steps: the servers
    // are synchronised before the game prepares its data, and the debug drawing comes last.
    world->PrepareDataForRender();
    world->Draw();
    // The landscape's visibility update stamps the visible road pieces.
    EXPECT_EQ((test::CallList{"SyncServersForRender", "GamePrepareDataForRender", "RoadsMarkVisibleNodes",
                              "RenderDebugInfo"}),
              doubles.calls);
}

TEST_F(WorldFrameTest, SunStandsByTheTimeOfDay)
{
    // Pi / 180, from degrees to radians.
    const float degrees = 0.017453292f;
    // Turns two angles into a unit vector with y up. An elevation of 90 gives (0, 1, 0); past 90
    // the cosine is negative, so at 127 and azimuth 45 x is -0.602 * 0.707 = -0.426.
    const auto expected = [&](float elevation, float azimuth) {
        const float e = elevation * degrees, a = azimuth * degrees;
        return CVector(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
    };
    // Night shares the sunset's elevation, and an unknown time of day such as 7 puts the sun on
    // the horizon at 0.
    const struct {
        int timeOfDay;
        float elevation;
    } cases[] = {{IWorldWeather::kSunrise, 53.0f}, {IWorldWeather::kDay, 90.0f}, {IWorldWeather::kSunset, 127.0f},
                 {IWorldWeather::kNight, 127.0f}, {7, 0.0f}};
    Level& level = world->GetLevel();
    level.m_sunAzimuth = 45.0f;
    level.m_sunRiseAscention = 53.0f;
    level.m_sunDayAscention = 90.0f;
    level.m_sunSetAscention = 127.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeOfDay);
        doubles.weather.timeOfDay = c.timeOfDay;
        // The direction is stored, so it has to be updated after each change of the weather or the
        // level.
        world->UpdateSunDirection();
        const CVector sun = world->GetSunDirection(), want = expected(c.elevation, 45.0f);
        EXPECT_NEAR(want.x, sun.x, 1e-5f);
        EXPECT_NEAR(want.y, sun.y, 1e-5f);
        EXPECT_NEAR(want.z, sun.z, 1e-5f);
        // The elevation is kept as given: 127 degrees stays 127 and is not folded back to 53.
        EXPECT_NEAR(c.elevation * degrees, world->GetSunElevationRadians(), 1e-6f);
    }
    doubles.weather.timeOfDay = IWorldWeather::kDay;
    world->UpdateSunDirection();
    EXPECT_NEAR(0.0f, world->GetSunDirection().x, 1e-6f);
    EXPECT_NEAR(1.0f, world->GetSunDirection().y, 1e-6f);
    // At night the sun stands at the sunset's elevation, past the zenith: away from its azimuth.
    doubles.weather.timeOfDay = IWorldWeather::kNight;
    world->UpdateSunDirection();
    EXPECT_LT(world->GetSunDirection().x, 0.0f);
    EXPECT_LT(world->GetSunDirection().z, 0.0f);
}

TEST_F(WorldFrameTest, ColoursAndLightComeFromTheWeatherOrAreWhiteDaylightWithout)
{
    // The three expected values differ, so a getter that reads another colour fails.
    EXPECT_EQ(0xFF000001u, world->GetFogColor());
    EXPECT_EQ(0xFF000005u, world->GetPlantColor());
    EXPECT_EQ(0xFF000009u, world->GetModelDiffuseColor());
    // A time of day of 9, beyond the four before it, gives no light, as 3 does.
    for (const auto& [timeOfDay, factor] : {std::pair{0, 0.25f}, {1, 1.0f}, {2, 0.75f}, {3, 0.0f}, {9, 0.0f}}) {
        doubles.weather.timeOfDay = timeOfDay;
        EXPECT_FLOAT_EQ(factor, world->GetTimeOfDayLightFactor()) << timeOfDay;
    }
    // Built without any services, so there is no weather to ask and no game to supply a physics
    // space.
    World bare{WorldServices()};
    EXPECT_EQ(0xFFFFFFFFu, bare.GetAmbientColor());
    EXPECT_EQ(0xFFFFFFFFu, bare.GetSunColor());
    EXPECT_FLOAT_EQ(1.0f, bare.GetTimeOfDayLightFactor());
    EXPECT_EQ(nullptr, bare.GetPhysicsSpace());
}

TEST_F(WorldFrameTest, CurrentLevelIsTheNewestWorldsDescriptor)
{
    EXPECT_EQ(&world->GetLevel(), tkx::g_Kernel->FindGlobalObject("CurrentLevel"));
    {
        // The constructor replaces the entry of the fixture's world, which is still alive.
        World newer(doubles.Services());
        EXPECT_EQ(&newer.GetLevel(), tkx::g_Kernel->FindGlobalObject("CurrentLevel"));
    }
    // The entry is cleared when the newer world goes; it does not fall back to the older one.
    EXPECT_EQ(nullptr, tkx::g_Kernel->FindGlobalObject("CurrentLevel"));
}

TEST_F(WorldFrameTest, HolderInstallsItsWorldAsTheScenesCurrentOne)
{
    world.reset();
    {
        WorldHolder holder(doubles.Services());
        // The holder has no world until CreateWorld is called, so no scene is current yet.
        EXPECT_EQ(nullptr, GetSceneGraph());
        EXPECT_EQ(1, holder.CreateWorld());
        ASSERT_NE(nullptr, holder.GetWorld());
        EXPECT_EQ(&holder, holder.GetWorld()->GetHolder());
        EXPECT_EQ(&holder.GetWorld()->GetSceneGraph(), GetSceneGraph());
        auto* node = new SgNode();
        holder.GetWorld()->GetSceneGraph().GetRoot()->AddChild(node);
        holder.GetWorld()->GetSceneGraph().RemoveIfFree(node);
        holder.PurgeSceneGraph();
        EXPECT_TRUE(holder.GetWorld()->GetSceneGraph().GetRemoveIfFreeNodes().empty());
        EXPECT_EQ(1, holder.Update(0.5f));
        EXPECT_EQ(1, std::count(doubles.calls.begin(), doubles.calls.end(), "WeatherUpdate"));
        // Left in the graph on purpose, so the holder is destroyed with a scene that is not empty.
        auto* survivor = new SgNode();
        holder.GetWorld()->GetSceneGraph().GetRoot()->AddChild(survivor);
    }
    EXPECT_EQ(nullptr, GetSceneGraph());
}

TEST_F(WorldFrameTest, TheHolderGivesTheSceneTheLevelsSizeAndBorderAndTheWeathersShadows)
{
    world.reset();
    WorldHolder holder(doubles.Services());
    // With no world yet, the size is 0.
    EXPECT_EQ(0, holder.GetLevelSize());
    holder.CreateWorld();
    Level& level = holder.GetWorld()->GetLevel();
    // Set after the world was created: the holder reads the level at the time of the question.
    level.m_levelSize = 32;
    level.m_borderFogLength = 2.5f;
    EXPECT_EQ(32, holder.GetLevelSize());
    EXPECT_FLOAT_EQ(2.5f, holder.GetBorderFogLength());
    for (const bool shadows : {true, false}) {
        doubles.weather.shadowVisibility = shadows;
        EXPECT_EQ(shadows, holder.GetShadowVisibility());
    }
    // Without a weather service the answer is no shadows.
    WorldHolder withoutWeather{WorldServices()};
    EXPECT_FALSE(withoutWeather.GetShadowVisibility());
}

}  // namespace
