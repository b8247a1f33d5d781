/*
 * Builds rain and thunderstorm weathers from short XML items and checks what they make of missing,
 * reversed and oversized attributes. ReadItem turns an attribute string into an initialised
 * weather, and the tests then read its getters or drive it by hand. No world is built, so effects
 * and light handles are expected to be absent, while the thunder is moved by passing times to
 * StepThunder.
 */
#include "Core/Random.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/KernelTime.h"
#include "Engine/Weather/WeatherInclement.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace weatherinclementtest {

// Init comes before the read. FirstChild moves the handle to the WeatherItem element that
// ReadFromXmlNode starts from. The fixed day fog of 100, 120, 140 is the colour the flash test
// fades back to.
template <class T> std::unique_ptr<T> ReadItem(const std::string& attributes)
{
    testlog::Open();
    auto document = test::ParseDocument("<WeatherItem name=\"w\" " + attributes + "><Fog dayColor=\"100 120 140\"/></WeatherItem>");
    auto element = test::NewHandle(*document);
    EXPECT_TRUE(document->FirstChild(element.get(), "WeatherItem"));
    auto weather = std::make_unique<T>();
    weather->Init();
    EXPECT_TRUE(weather->ReadFromXmlNode(document.get(), element.get()));
    return weather;
}

TEST(WeatherInclement, DensityIsKeptWithinOneToTen)
{
    // A missing density gives 5; values outside the range go to the nearer end, so -3 becomes 1
    // and 25 becomes 10.
    const struct {
        const char* attribute;
        int density;
    } cases[] = {{"", 5}, {R"(density="0")", 1}, {R"(density="-3")", 1}, {R"(density="7")", 7}, {R"(density="25")", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(c.density, ReadItem<WeatherInclement>(c.attribute)->GetDensity());
    }
}

TEST(WeatherInclement, NamesAndFactorFromTheItem)
{
    auto rain = ReadItem<WeatherInclement>(R"(reduceDistFactor="0.4" distance="150")");
    EXPECT_FLOAT_EQ(0.4f, rain->GetDistanceFactor());
    EXPECT_FLOAT_EQ(150.0f, rain->GetDistance());
    // Without a device and a scene the effects are left out, and the weather still works.
    rain->Activate();
    EXPECT_EQ(0, rain->GetEffectNodeCount());
    EXPECT_EQ(1, rain->PlaceEffects());
    EXPECT_EQ(1, rain->Deactivate());
}

TEST(WeatherThunderstorm, DutyAndPeriodStayWithinTheirBounds)
{
    // A fixed seed makes the random duties and periods repeatable.
    tkx::SRand(3);
    // When a maximum lies below its minimum, the minimum wins: 300 with 200 gives a duty of
    // exactly 300, and a period maximum of -5 with a minimum of 100 gives 100.
    const struct {
        const char* attributes;
        int minDuty, maxDuty, minPeriod, maxPeriod;
    } cases[] = {
        {"", 300, 599, 30000, 59999},
        {R"(minThunderDuty="300" maxThunderDuty="200")", 300, 300, 30000, 59999},
        {R"(maxThunderDuty="0" maxThunderPeriod="-5" minThunderPeriod="100")", 300, 300, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto storm = ReadItem<WeatherThunderstorm>(c.attributes);
        for (int i = 0; i < 50; ++i) {
            // Steps of 1000000 are far longer than the longest period, 59999, so a new flash is
            // due between one step and the next.
            storm->StepThunder(1000000 * (i + 1));
            EXPECT_GE(storm->GetDuty(), c.minDuty);
            EXPECT_LE(storm->GetDuty(), c.maxDuty);
            EXPECT_GE(storm->GetPeriod(), c.minPeriod);
            EXPECT_LE(storm->GetPeriod(), c.maxPeriod);
        }
    }
}

TEST(WeatherThunderstorm, FlashWhitensAndFadesBack)
{
    auto storm = ReadItem<WeatherThunderstorm>(R"(minThunderDuty="400" maxThunderDuty="400")");
    storm->Activate();
    // Init took the kernel timer's time as the last flash.
    const int start = int(tkx::KernelTime()) + 5000;
    // The fog fades in a straight line from white over the duty of 400: at 100, red is 255 - 155 x
    // 0.25 = 216.25.
    const struct {
        int at;
        float r, g, b;
    } steps[] = {
        {start, 255.0f, 255.0f, 255.0f},
        {start + 100, 216.25f, 221.25f, 226.25f},  // a quarter of the way back
        {start + 200, 177.5f, 187.5f, 197.5f},
        {start + 400, 100.0f, 120.0f, 140.0f},
        {start + 401, 100.0f, 120.0f, 140.0f},  // the duty is over
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        // The thunder is stepped first, so that the colour is computed for this moment of the
        // flash.
        storm->StepThunder(step.at);
        storm->ComputeColor(Weather::kFog, Weather::kDay);
        const WeatherColor& fog = storm->GetCurrentColor(Weather::kFog);
        EXPECT_NEAR(step.r, fog.r, 1e-3f);
        EXPECT_NEAR(step.g, fog.g, 1e-3f);
        EXPECT_NEAR(step.b, fog.b, 1e-3f);
    }
    EXPECT_FALSE(storm->IsThundering());
}

TEST(WeatherThunderstorm, LightEffectNamesWithoutServersGiveNoHandles)
{
    auto none = ReadItem<WeatherThunderstorm>(R"(lightEffectCount="0")");
    EXPECT_EQ(0, none->GetLightEffectHandleCount());
    // A huge count is cut to 100, and it stands even though a single name is given.
    auto many = ReadItem<WeatherThunderstorm>(R"(lightEffectCount="1000000000" lightEffectName1="a")");
    EXPECT_EQ(100, many->GetLightEffectCount());
}

}  // namespace weatherinclementtest
