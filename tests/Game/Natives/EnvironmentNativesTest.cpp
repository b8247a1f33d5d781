// The weather of the game's world switched, blended and applied by scripts, the player's headlights
// at night, and the sphere test.
#include "NativesFixture.h"

#include "Engine/Weather/WeatherManager.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "Game/Natives/EnvironmentNatives.h"
#include "support/ConsolePrints.h"

#include <string>

namespace nativestest {
namespace {

// Three weathers told apart by their fog colour by day.
constexpr const char* kWeathers = R"(<Weather>
  <WeatherCommonSets sunriseTime="5" dayTime="8" sunsetTime="18" nightTime="21"/>
  <WeatherItem name="clear" class="WeatherClear"><Fog dayColor="10 20 30" nightColor="1 2 3"/></WeatherItem>
  <WeatherItem name="fog" class="WeatherFoggy"><Fog dayColor="110 120 130"/></WeatherItem>
  <WeatherItem name="grey" class="WeatherClear"><Fog dayColor="200 200 200"/></WeatherItem>
</Weather>)";
// The level lists the same names in the same order as the common file, so clear, fog and grey have
// the ids 0, 1 and 2 that the tests pass.
constexpr const char* kLevelWeathers =
    R"(<Weather><WeatherItem name="clear"/><WeatherItem name="fog"/><WeatherItem name="grey"/></Weather>)";

class EnvironmentNatives : public PlayerNativesTest {
protected:
    // The level's path and its weather detail file are in place before the common weathers are
    // loaded, and clear is chosen last, so each test of this class starts from id 0. The load is
    // checked with EXPECT because the ASSERT macros cannot be used in a constructor.
    EnvironmentNatives()
    {
        game.UseWorld(true);
        World& world = *game.GetWorldHolder()->GetWorld();
        world.GetLevel().m_path = folder.path().string().c_str();
        world.GetLevel().m_weatherDetail = "WeatherDetail.xml";
        folder.Write("WeatherDetail.xml", kLevelWeathers);
        EXPECT_TRUE(Weather().Load(CStr(folder.Write("Weather.xml", kWeathers).c_str())));
        Weather().SetWeather(0);
    }

    WeatherManager& Weather() { return *game.GetWorldHolder()->GetWorld()->GetWeatherManager(); }
    // One packed colour is enough to tell the weathers apart, and it also shows which one a blend
    // is drawing from.
    uint32_t Fog() { return Weather().GetColor(IWorldWeather::kFog); }
    // The phases of the day in hours: the weather's time of day is the one noon falls in.
    void SetPhases(float sunrise, float day, float sunset, float night)
    {
        // The order of this array is the phase index that SetPhaseTime takes. Hours are turned
        // into seconds, so 14 becomes 50400.
        const float hours[] = {sunrise, day, sunset, night};
        for (int phase = 0; phase < 4; ++phase)
            Weather().SetPhaseTime(phase, hours[phase] * 3600.0f);
    }
};

TEST_F(EnvironmentNatives, SetWeatherSwitchesAtOnceAndTellsABadIdOnTheConsole)
{
    test::ConsolePrints prints;
    // The id is cut to an integer: 2.7 selects weather 2.
    EXPECT_EQ(Call(n_SetWeather, 2.7f), 1);
    EXPECT_EQ(Weather().GetCurrent(), Weather().GetWeather(2));
    // Each channel of grey is 200, which is 0xC8, under a full alpha byte.
    EXPECT_EQ(Fog(), 0xFFC8C8C8u);
    EXPECT_TRUE(prints.Lines().empty());
    // One id below the first and one just past the last. The call still returns 1, because the
    // arguments had the right count and kind; the console line is the sign of the failure.
    for (float bad : {-1.0f, 3.0f}) {
        EXPECT_EQ(Call(n_SetWeather, bad), 1);
        EXPECT_EQ(Weather().GetCurrent(), Weather().GetWeather(2)) << bad;
    }
    EXPECT_EQ(prints.Lines(), (std::vector<std::string>{"error: bad weather id", "error: bad weather id"}));
    EXPECT_EQ(Call(n_SetWeather), -1);
    EXPECT_EQ(Call(n_SetWeather, "fog"), -1);
}

TEST_F(EnvironmentNatives, ChangeToWeatherStartsTheBlend)
{
    const uint32_t clear = Fog();
    EXPECT_EQ(Call(n_ChangeToWeather, 1.0f, 500.0f), 1);
    // The target becomes the current weather at once, although the factor is still 0 and the
    // colours are those of the old one.
    EXPECT_EQ(Weather().GetCurrent(), Weather().GetWeather(1));
    EXPECT_FLOAT_EQ(Weather().GetTransitionFactor(), 0.0f);
    EXPECT_EQ(Fog(), clear) << "the blend starts from the weather before";
    test::ConsolePrints prints;
    // A bad id is handled as in SetWeather: told on the console and not refused.
    EXPECT_EQ(Call(n_ChangeToWeather, 5.0f, 500.0f), 1);
    EXPECT_EQ(prints.Lines(), std::vector<std::string>{"error: bad weather id"});
    EXPECT_EQ(Call(n_ChangeToWeather, 1.0f), -1);
}

TEST_F(EnvironmentNatives, UpdateWeatherTurnsTheHeadlightsOnAtNight)
{
    // Noon comes before the sunrise at 13, so it still belongs to the night that began at 21.
    SetPhases(13, 14, 18, 21);
    // The native accepts arguments and makes no use of them here; the call without arguments below
    // returns the same.
    EXPECT_EQ(Call(n_UpdateWeather, "any", 1.0f), 1);
    EXPECT_EQ(Weather().GetTimeOfDay(), IWorldWeather::kNight);
    EXPECT_TRUE(vehicle->headlights);
    // Now noon lies between the sunset at 11 and the night at 21. The headlights turned on by the
    // first update have to go off again.
    SetPhases(5, 8, 11, 21);
    EXPECT_EQ(Call(n_UpdateWeather), 1);
    EXPECT_EQ(Weather().GetTimeOfDay(), IWorldWeather::kSunset);
    EXPECT_FALSE(vehicle->headlights);
    player->vehicle = nullptr;
    // Night is set again so that the update reaches the case in which it would turn headlights on.
    SetPhases(13, 14, 18, 21);
    EXPECT_EQ(Call(n_UpdateWeather), 1) << "no vehicle, no headlights";
}

// What the camera sees is shown by game_run on the demo level.
TEST_F(EnvironmentNatives, IsSphereVisibleAnswersAFlagForAFloatRadius)
{
    EXPECT_EQ(Call(n_IsSphereVisible, CVector(0.0f, 0.0f, 0.0f), 1.0f), 1);
    // The answer itself is left open; what is fixed is that there is exactly one result and that
    // it is a boolean.
    ASSERT_EQ(stack.GetNumOutArgs(), 1u);
    EXPECT_EQ(stack.m_out[0].m_type, ARGTYPE_BOOL);
    // The integer 1 is refused where 1.0f was accepted. Scripts are not affected, since their
    // numbers arrive as floats.
    EXPECT_EQ(Call(n_IsSphereVisible, CVector(), 1), -1) << "the radius is a float";
}

TEST_F(NativesTest, WithoutAWorldTheWeatherStaysAndNoSphereIsVisible)
{
    EXPECT_EQ(Call(n_SetWeather, 1.0f), -1);
    EXPECT_EQ(Call(n_UpdateWeather), -1);
    // Unlike the weather natives, this one does not refuse without a world: it succeeds and
    // answers false.
    EXPECT_EQ(Call(n_IsSphereVisible, CVector(), 1.0f), 1);
    EXPECT_FALSE(stack.m_out[0].m_b);
}

}  // namespace
}  // namespace nativestest
