/*
 * Runs a weather manager inside a real World whose services are test doubles, feeding it small XML
 * files and looking at the colours, factors, log lines and draw calls that come out. The fixture
 * writes the level's WeatherDetail.xml and the weather file to the environment's folder, and the
 * manager brings the two together on Load. Tests then pick and apply a weather, move the clock and
 * call Update, since a blend advances to the clock's time at that call. Saved states enter through
 * LoadState, which is also how a test sets the time of day.
 */
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Weather/WeatherInclement.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/CDevice.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/FixedStepClock.h"
#include "support/LogCapture.h"
#include "support/ReplacedWhole.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"
#include "support/world/WorldDoubles.h"
#include "support/world/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace weathermanagertest {

// The text of the asserted expression, so the leading ! and the inner quotes belong to it; the
// recorded asserts are compared with it whole.
constexpr const char* kCriticalError = "!\"Critical error, see log\"";

// Two weathers with known fog colours and distance factors.
constexpr const char* kTwoWeathers = R"(<Weather>
  <WeatherCommonSets sunriseTime="5" dayTime="8" sunsetTime="18" nightTime="21" starsTexture="stars.tga"/>
  <WeatherItem name="a" class="WeatherClear"><Fog dayColor="10 20 30" nightColor="1 2 3"/></WeatherItem>
  <WeatherItem name="b" class="WeatherFoggy" reduceDistFactor="0.2"><Fog dayColor="21 41 61"/></WeatherItem>
</Weather>)";

// The level file names the weathers that the level may use. This one lets in both a and b, and
// Load writes it unless told otherwise.
constexpr const char* kBothEnabled = R"(<Weather><WeatherItem name="a"/><WeatherItem name="b"/></Weather>)";

// Members are built in the order of declaration and destroyed in reverse, so the log is open
// before the environment exists, and the world goes before the doubles it was built over.
class WeatherManagerTest : public ::testing::Test {
protected:
    struct LogOpened {
        LogOpened() { testlog::Open(); }
    };

    WeatherManagerTest() { MakeWorld(doubles.Services()); }
    // Unload runs while the doubles and the environment still stand, before any member is
    // destroyed.
    ~WeatherManagerTest() override { world->Unload(); }

    // A world over the services with a weather manager of its own.
    void MakeWorld(WorldServices services)
    {
        // A test may call this again with other services, so the earlier world is unloaded before
        // its pointer is replaced.
        if (world)
            world->Unload();
        services.weather = nullptr;
        world = std::make_unique<World>(services);
        // The level's path and file name have to be set before a Load, which looks for
        // WeatherDetail.xml there.
        world->GetLevel().m_path = environment.Files().path().string().c_str();
        world->GetLevel().m_weatherDetail = "WeatherDetail.xml";
        world->GetLevel().m_levelSize = 4;
        world->GetLevel().m_skyDomeDivider = 8.0f;
    }

    // Asked of the world at every use, since MakeWorld replaces the world and a kept reference
    // would be left dangling.
    WeatherManager& Manager() { return *world->GetWeatherManager(); }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = environment.Files().path() / name;
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // its path is handed on. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Loads the weather file of the text with the level file (none when empty).
    bool Load(const std::string& weathers, const std::string& level = kBothEnabled)
    {
        // An empty text leaves a level file from an earlier call in place, so a test that needs it
        // missing must remove it. The file is written before the manager loads, because that load
        // reads it.
        if (!level.empty())
            Write("WeatherDetail.xml", level);
        return Manager().Load(Write("Weather.xml", weathers).c_str());
    }
    // Goes in by way of a saved state: the number reaches LoadState unchecked, which lets a test
    // pass one out of range, and the name picks the weather to make current.
    void SetDayTime(int dayTime, const char* name)
    {
        auto document = test::NewDocument();
        auto state = test::NewHandle(*document, 2, "WeatherState");
        document->AppendChild(state.get());
        state->SetAttribute("WeatherName", name);
        state->SetAttribute("DayTime", std::to_string(dayTime).c_str());
        Manager().LoadState(document.get(), state.get());
    }
    // Compares whole lines, so an expected text must match to the last character.
    static bool Contains(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    LogOpened logOpened;
    test::WorldEnvironment environment;
    test::WorldDoubles doubles;
    std::unique_ptr<World> world;
};

TEST_F(WeatherManagerTest, TimeOfDayIsThePhaseNoonFallsIn)
{
    // The hours are the starts of sunrise, day, sunset and night, and noon belongs to the last
    // phase begun by then. With 10, 13, 18, 21 the sunrise has begun and the day has not; with a
    // sunrise at 13 it is still night. When all four are 0, the last one, night, wins.
    const struct {
        float hours[4];
        int timeOfDay;
    } cases[] = {
        {{6, 9, 18, 21}, Weather::kDay},      {{13, 14, 18, 21}, Weather::kNight}, {{10, 13, 18, 21}, Weather::kSunrise},
        {{5, 8, 11, 21}, Weather::kSunset},   {{5, 8, 18, 21}, Weather::kDay},     {{0, 0, 0, 0}, Weather::kNight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeOfDay);
        float seconds[4];
        for (int i = 0; i < 4; ++i)
            seconds[i] = c.hours[i] * 3600.0f;
        EXPECT_EQ(c.timeOfDay, WeatherManager::TimeOfDayAtNoon(seconds));
    }
    // Read from the file in hours, applied at noon.
    ASSERT_TRUE(Load(R"(<Weather><WeatherCommonSets sunriseTime="10" dayTime="13" sunsetTime="18.5" nightTime="21"/>
        <WeatherItem name="a" class="Weather"/></Weather>)",
                     R"(<Weather><WeatherItem name="a"/></Weather>)"));
    // Phase times are kept in seconds: 18.5 x 3600 = 66600.
    EXPECT_FLOAT_EQ(66600.0f, Manager().GetPhaseTime(Weather::kSunset));
    EXPECT_TRUE(Manager().ApplyCurrentWeather());
    EXPECT_EQ(Weather::kSunrise, Manager().GetTimeOfDay());
}

TEST_F(WeatherManagerTest, SavedDayTimeRestoresWhateverThePhases)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    ASSERT_TRUE(Manager().ApplyCurrentWeather());
    ASSERT_EQ(Weather::kDay, Manager().GetTimeOfDay());
    // The phases of the file make noon a day, and the saved 3 must still win and bring the night
    // colours.
    SetDayTime(3, "a");
    EXPECT_EQ(Weather::kNight, Manager().GetTimeOfDay());
    EXPECT_EQ(CStr("a"), Manager().GetCurrent()->GetName());
    EXPECT_EQ(0xFF010203u, Manager().GetColor(Weather::kFog));
    EXPECT_EQ(0.0f, world->GetTimeOfDayLightFactor());

    test::LogCapture log;
    // -1 and 4 lie just outside the phases 0 to 3. A refused number leaves the night set above.
    for (int refused : {-1, 4, 77}) {
        SetDayTime(refused, "a");
        EXPECT_EQ(Weather::kNight, Manager().GetTimeOfDay()) << refused;
    }
    EXPECT_TRUE(Contains(log.texts(), "WeatherManager: saved DayTime 4 refused"));

    auto document = test::NewDocument();
    auto state = test::NewHandle(*document, 2, "WeatherState");
    document->AppendChild(state.get());
    EXPECT_EQ(1, Manager().SaveState(document.get(), state.get()));
    EXPECT_STREQ("a", state->GetAttribute("WeatherName"));
    EXPECT_STREQ("3", state->GetAttribute("DayTime"));
}

TEST_F(WeatherManagerTest, ChangeToWeatherBlendsColoursAndDistance)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    Manager().SetWeather(0);
    ASSERT_TRUE(Manager().ApplyCurrentWeather());
    doubles.game.gameTimeMs = 1000;
    // The period is in seconds and the game clock in milliseconds: begun at 1000 with a period of
    // 10, the blend stands at (6000 - 1000) / 10000 = 0.5 when the clock shows 6000.
    Manager().ChangeToWeather(1, 10);
    EXPECT_FLOAT_EQ(0.0f, Manager().GetTransitionFactor());
    doubles.game.gameTimeMs = 6000;
    Manager().Update();
    EXPECT_FLOAT_EQ(0.5f, Manager().GetTransitionFactor());
    // (10, 20, 30) to (21, 41, 61) halfway: 15.5, 30.5, 45.5 truncated.
    EXPECT_EQ(0xFF0F1E2Du, Manager().GetColor(Weather::kFog));
    EXPECT_EQ(0xFF0F1E2Du, world->GetFogColor());
    // Weather a gives no factor and counts as 1, so halfway to 0.2 is 0.6.
    EXPECT_FLOAT_EQ(0.6f, Manager().GetDistanceFactor());

    doubles.game.gameTimeMs = 11000;
    Manager().Update();
    EXPECT_EQ(0xFF15293Du, Manager().GetColor(Weather::kFog));
    EXPECT_FLOAT_EQ(0.2f, Manager().GetDistanceFactor());
    // The transition is over: a later clock changes nothing.
    doubles.game.gameTimeMs = 0;
    Manager().Update();
    EXPECT_EQ(0xFF15293Du, Manager().GetColor(Weather::kFog));
}

TEST_F(WeatherManagerTest, WithoutAGameABlendRunsOnTheFrameClock)
{
    WorldServices services = doubles.Services();
    services.game = nullptr;
    MakeWorld(services);
    ASSERT_TRUE(Load(kTwoWeathers));
    Manager().SetWeather(0);
    ASSERT_TRUE(Manager().ApplyCurrentWeather());
    test::FixedStepClock clock;
    // The clock is moved before the change, so the factor must be counted from the change itself:
    // 500 of 2000 ms is 0.25, whatever went before.
    clock.Advance(40);
    Manager().ChangeToWeather(1, 2);
    for (const float factor : {0.25f, 0.5f, 0.75f, 1.0f}) {
        clock.Advance(500);
        Manager().Update();
        EXPECT_FLOAT_EQ(factor, Manager().GetTransitionFactor());
    }
    EXPECT_EQ(0xFF15293Du, Manager().GetColor(Weather::kFog));
}

TEST_F(WeatherManagerTest, SwitchingWeathersLetsARunningBlendGoOn)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    Manager().SetWeather(0);
    ASSERT_TRUE(Manager().ApplyCurrentWeather());
    doubles.game.gameTimeMs = 1000;
    Manager().ChangeToWeather(1, 10);
    doubles.game.gameTimeMs = 6000;
    // Both calls name the weather that the blend is heading for. Were they to restart or end it,
    // the factor would be 0 or 1 in place of 0.5.
    Manager().SetWeather(1);
    Manager().SetWeatherByName("b");
    Manager().Update();
    EXPECT_FLOAT_EQ(0.5f, Manager().GetTransitionFactor());
    EXPECT_EQ(0xFF0F1E2Du, Manager().GetColor(Weather::kFog));
}

TEST_F(WeatherManagerTest, AppliedWeatherClearsTheNextFrameToItsFog)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    Manager().SetWeather(1);
    // Set to 0 first, so that the fog colour found afterwards must have been put there by
    // ApplyCurrentWeather.
    environment.Application().SetClearColor(0);
    ASSERT_TRUE(Manager().ApplyCurrentWeather());
    EXPECT_EQ(0xFF15293Du, environment.Application().GetClearColor());
    // Loading a state sets the clear colour as well, with no call to ApplyCurrentWeather.
    SetDayTime(3, "a");
    EXPECT_EQ(0xFF010203u, environment.Application().GetClearColor());
}

TEST_F(WeatherManagerTest, ZeroPeriodOrBackwardsClockEndsWithoutNan)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    Manager().SetWeather(0);
    Manager().ApplyCurrentWeather();
    for (int period : {0, -4}) {
        SCOPED_TRACE(period);
        // Period 0 goes to b and -4 back to a, so both passes have a new colour to reach. With no
        // time to divide by, the blend is at its end by the next Update.
        Manager().ChangeToWeather(period == 0 ? 1 : 0, period);
        Manager().Update();
        EXPECT_FALSE(std::isnan(Manager().GetTransitionFactor()));
        EXPECT_EQ(period == 0 ? 0xFF15293Du : 0xFF0A141Eu, Manager().GetColor(Weather::kFog));
    }
    doubles.game.gameTimeMs = 5000;
    Manager().ChangeToWeather(1, 3);
    // The clock now stands before the start of the blend, 1000 against 5000. The factor stops at 0
    // instead of going to -4000 / 3000.
    doubles.game.gameTimeMs = 1000;
    Manager().Update();
    EXPECT_FLOAT_EQ(0.0f, Manager().GetTransitionFactor());
}

TEST_F(WeatherManagerTest, BadIndicesAndNamesKeepTheCurrentWeather)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    Manager().SetWeather(1);
    test::LogCapture log;
    // With two weathers loaded, 2 is the first index past the end.
    for (int index : {-1, 2, 1000}) {
        Manager().SetWeather(index);
        Manager().ChangeToWeather(index, 5);
    }
    // Names are matched by case, so A does not find a.
    Manager().SetWeatherByName("A");
    EXPECT_EQ(CStr("b"), Manager().GetCurrent()->GetName());
    const auto lines = log.texts();
    // The one failed lookup is expected to log this line twice.
    EXPECT_EQ(2, std::count(lines.begin(), lines.end(), "Weather with name 'A' doesn't exists!!!"));
    EXPECT_TRUE(Contains(lines, "WeatherManager: bad weather index -1"));
    Manager().SetWeatherByName("a");
    EXPECT_EQ(CStr("a"), Manager().GetCurrent()->GetName());
}

TEST_F(WeatherManagerTest, OnlyWeatherClassesAreMade)
{
    test::LogCapture log;
    // The level file names x and y, so it is their class that keeps them out: Level exists in the
    // engine but is no weather. z has neither a class nor a place in the level file.
    ASSERT_TRUE(Load(R"(<Weather><WeatherItem name="x" class="Level"/><WeatherItem name="y" class="NoSuchClass"/>
        <WeatherItem name="z"/><WeatherItem name="a" class="WeatherThunderstorm"/></Weather>)",
                     R"(<Weather><WeatherItem name="x"/><WeatherItem name="y"/><WeatherItem name="a"/></Weather>)"));
    ASSERT_EQ(1, Manager().GetWeatherCount());
    EXPECT_STREQ("WeatherThunderstorm", Manager().GetWeather(0)->GetClassName());
    EXPECT_TRUE(Contains(log.texts(), "WeatherManager: class 'Level' is not a weather, WeatherItem skipped"));
    EXPECT_TRUE(Contains(log.texts(), "WeatherManager: class 'NoSuchClass' is not a weather, WeatherItem skipped"));
}

TEST_F(WeatherManagerTest, MissingLevelFileEnablesEveryWeatherWithTheCriticalError)
{
    test::AssertRecorder asserts;
    test::LogCapture log;
    // The empty level text writes nothing, and the removal makes sure that no file is there from
    // before. Removing a file that does not exist is no error.
    std::filesystem::remove(environment.Files().path() / "WeatherDetail.xml");
    ASSERT_TRUE(Load(kTwoWeathers, ""));
    EXPECT_EQ(2, Manager().GetWeatherCount());
    EXPECT_NE(nullptr, Manager().GetCurrent());
    const auto lines = log.texts();
    EXPECT_TRUE(Contains(lines, "Error:WeatherManager can't read file: " +
                                    std::string(world->GetLevel().MakePath("WeatherDetail.xml").c_str())));
    EXPECT_TRUE(Contains(lines, "Error: no valid weathers in WeatherDetail.xml"));
    // The unreadable file and the lack of valid weathers give two log lines but a single assert.
    EXPECT_EQ(std::vector<std::string>{kCriticalError}, asserts.texts());
}

TEST_F(WeatherManagerTest, NoWeatherAtAllLeavesNoCurrentWeather)
{
    test::AssertRecorder asserts;
    ASSERT_TRUE(Load(R"(<Weather><WeatherItem name="x" class="Level"/></Weather>)"));
    // The level file names a and b, but no weather could be made; in this case the error is raised
    // twice.
    EXPECT_EQ((std::vector<std::string>{kCriticalError, kCriticalError}), asserts.texts());
    EXPECT_EQ(nullptr, Manager().GetCurrent());
    EXPECT_FALSE(Manager().ApplyCurrentWeather());
    // With no current weather these calls must return without reaching through the null pointer.
    // The getters below fall back to white and to a factor of 1.
    Manager().Update();
    Manager().UpdateSkyDome();
    Manager().RenderSky(false);
    EXPECT_EQ(0xFFFFFFFFu, Manager().GetColor(Weather::kFog));
    EXPECT_FLOAT_EQ(1.0f, Manager().GetDistanceFactor());
}

TEST_F(WeatherManagerTest, BrokenWeatherFilesAreRefused)
{
    test::LogCapture log;
    const std::string missing = (environment.Files().path() / "none.xml").string();
    EXPECT_FALSE(Manager().Load(missing.c_str()));
    // The oops element is not closed, so the XML does not parse. The file after it parses but has
    // the wrong root.
    EXPECT_FALSE(Manager().Load(Write("bad.xml", "<Weather><oops></Weather>").c_str()));
    const std::string noRoot = Write("root.xml", "<Climate/>");
    EXPECT_FALSE(Manager().Load(noRoot.c_str()));
    EXPECT_TRUE(Contains(log.texts(), "Error:WeatherManager can't read file: " + missing));
    EXPECT_TRUE(Contains(log.texts(), "Error: WeatherManager can't find Root node in " + noRoot));
    EXPECT_EQ(0, Manager().GetWeatherCount());
}

TEST_F(WeatherManagerTest, SaveConfigThenLoadGivesTheSameWeathers)
{
    ASSERT_TRUE(Load(R"(<Weather><WeatherCommonSets sunriseTime="5.5" dayTime="8" sunsetTime="18.25" nightTime="21"
        starsTexture="stars.tga"/>
        <WeatherItem name="a" class="WeatherClear"><Fog dayColor="10.125 20 30"/></WeatherItem>
        <WeatherItem name="b" class="WeatherThunderstorm" density="3" minThunderDuty="100" lightEffectCount="2"
          lightEffectName1="L1" lightEffectName2="L2" reduceDistFactor="0.25"/></Weather>)"));
    const std::string saved = (environment.Files().path() / "saved.xml").string();
    EXPECT_EQ(1, Manager().SaveConfig(saved.c_str()));
    const std::string first = test::ReadWholeFile(saved);

    // The saved file stands in for Weather.xml alone. The level file written by the first Load is
    // still there and lets in both weathers.
    ASSERT_TRUE(Manager().Load(saved.c_str()));
    ASSERT_EQ(2, Manager().GetWeatherCount());
    EXPECT_FLOAT_EQ(19800.0f, Manager().GetPhaseTime(Weather::kSunrise));
    EXPECT_NEAR(65700.0f, Manager().GetPhaseTime(Weather::kSunset), 1.0f);
    const WeatherColor& fog = Manager().GetWeather(0)->GetTableColor(Weather::kFog, Weather::kDay);
    // Colours are saved with three decimals, so 10.125 has to come back within half a thousandth.
    EXPECT_NEAR(10.125f, fog.r, 5e-4f);
    // The cast relies on the class of the second item having been saved with it; the count checked
    // above makes index 1 valid.
    auto* storm = static_cast<WeatherThunderstorm*>(Manager().GetWeather(1));
    EXPECT_EQ(3, storm->GetDensity());
    EXPECT_EQ(2, storm->GetLightEffectCount());
    EXPECT_FLOAT_EQ(0.25f, storm->GetDistanceFactor());
    // Written again, the file is the same at three decimals.
    EXPECT_EQ(1, Manager().SaveConfig(saved.c_str()));
    EXPECT_EQ(first, test::ReadWholeFile(saved));
}

TEST_F(WeatherManagerTest, SaveConfigReplacesTheFileWholeOrNotAtAll)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    test::TempFolder folder;
    const std::string path = folder / "Weather.xml";
    // SaveConfig reports success with 1, which is turned into the bool that the helper works with.
    test::ExpectReplacedWholeOrNotAtAll(path, [&] { return Manager().SaveConfig(path.c_str()) == 1; });
}

TEST_F(WeatherManagerTest, StarsOnlyAtNightAndNotInTheReflection)
{
    // The draws are counted from the kept calls, so keeping is switched on before any drawing.
    environment.Calls()->SetKeeping(true);
    Manager().CreateSkyBuffers();
    ASSERT_TRUE(Load(kTwoWeathers));
    ASSERT_TRUE(Manager().ApplyCurrentWeather());
    const struct {
        int dayTime;
        bool reflection;
        size_t draws;
    } cases[] = {{1, false, 1}, {3, false, 2}, {3, true, 1}, {2, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dayTime << (c.reflection ? " reflection" : ""));
        SetDayTime(c.dayTime, "a");
        // Cleared after the state is loaded, so the count covers the sky alone: one draw for the
        // dome and a second when the stars are shown.
        environment.Calls()->Clear();
        Manager().UpdateSkyDome();
        Manager().RenderSky(c.reflection);
        EXPECT_EQ(c.draws, environment.Calls()->Count("DrawIndexedPrimitive"));
    }
    // The frame's update sets the clear colour, before the frame is cleared; the dome, drawn
    // after the clear, leaves it.
    environment.Application().SetClearColor(0);
    Manager().UpdateSkyDome();
    EXPECT_EQ(0u, environment.Application().GetClearColor());
    Manager().Update();
    EXPECT_EQ(Manager().GetColor(Weather::kFog), environment.Application().GetClearColor());
}

TEST_F(WeatherManagerTest, RainStandsAtMostAHundredUnitsAheadOfTheCamera)
{
    tkx::CDevice& device = *environment.Device();
    const CVector eye(10.0f, 20.0f, 30.0f);
    const CMatrix view = CMatrix::LookAt(eye, CVector(10.0f, 20.0f, 130.0f), CVector(0.0f, 1.0f, 0.0f));
    CMatrix projection = CMatrix::Identity();
    // PlaceEffects works from the device's matrices, so they are set before it. The camera looks
    // along +z, which makes ahead a greater z than the eye's.
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
    // The distance is held between 0 and 100: 150 gives 100, and -5 gives 0, which puts the rain
    // at the eye, where there is no direction to check.
    const struct {
        const char* distance;
        float expected;
    } cases[] = {{"150", 100.0f}, {"-5", 0.0f}, {"40", 40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        auto document = test::ParseDocument(std::string(R"(<WeatherItem name="rain" distance=")") + c.distance + "\"/>");
        auto item = test::NewHandle(*document);
        ASSERT_TRUE(document->FirstChild(item.get(), "WeatherItem"));
        WeatherInclement rain;
        rain.Init();
        rain.ReadFromXmlNode(document.get(), item.get());
        EXPECT_EQ(1, rain.PlaceEffects());
        EXPECT_NEAR(c.expected, (rain.GetEffectPosition() - eye).Length(), 1e-3f);
        // Toward the top of the screen: up and ahead.
        if (c.expected > 0.0f) {
            EXPECT_GT(rain.GetEffectPosition().y, eye.y);
            EXPECT_GT(rain.GetEffectPosition().z, eye.z);
        }
    }
}

TEST_F(WeatherManagerTest, ZeroSkyDomeDividerUsesOne)
{
    ASSERT_TRUE(Load(kTwoWeathers));
    world->GetLevel().m_skyDomeDivider = 0.0f;
    Manager().CreateSkyBuffers();
    // Captured from here on, so the lines counted come from the two updates, and the second must
    // not repeat the warning.
    test::LogCapture log;
    Manager().UpdateSkyDome();
    Manager().UpdateSkyDome();
    const auto lines = log.texts();
    ASSERT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("sky dome divider is 0, 1 used") != std::string::npos;
              }));
}

}  // namespace weathermanagertest
