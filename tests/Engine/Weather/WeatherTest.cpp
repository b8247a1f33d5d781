/*
 * Checks how weather objects are filled from a WeatherItem element, written back to XML and
 * advanced afterwards. ReadWeather parses a piece of XML text and hands the document to
 * ReadElement, which initialises a weather of the wanted kind and reads the element into it; the
 * assertions then compare its getters with the text or with the defaults. The round trip saves
 * such a weather and sends the saved text through ReadElement again. The wind and colour tests
 * start from a weather read the same way and call StepWind or ComputeColor on it.
 */
#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Weather/Weather.h"
#include "Engine/Weather/WeatherInclement.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace weathertest {

// The weather of kind T read from the document's WeatherItem element.
template <class T> std::unique_ptr<T> ReadElement(tkx::cmn::XmlFile& document)
{
    // The handle starts on the document and FirstChild moves it to the element. The checks here
    // are EXPECT, since the ASSERT macros return without a value and do not compile in a function
    // that returns one.
    auto element = test::NewHandle(document);
    EXPECT_TRUE(document.FirstChild(element.get(), "WeatherItem"));
    auto weather = std::make_unique<T>();
    // Init comes before the read, so that what the element leaves out has a value to fall back on.
    weather->Init();
    EXPECT_TRUE(weather->ReadFromXmlNode(&document, element.get()));
    return weather;
}

template <class T> std::unique_ptr<T> ReadWeather(const std::string& item)
{
    // The parsed document is a temporary that lasts until the end of this statement, so the
    // weather is examined after its source is gone.
    return ReadElement<T>(*test::ParseDocument(item));
}

void ExpectColor(const WeatherColor& color, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(r, color.r);
    EXPECT_FLOAT_EQ(g, color.g);
    EXPECT_FLOAT_EQ(b, color.b);
}

class WeatherReadTest : public ::testing::Test {
protected:
    WeatherReadTest() { testlog::Open(); }
};

TEST_F(WeatherReadTest, MissingColourSetKeepsDefaultsAndIsLogged)
{
    // The capture has to exist before the read, because the messages are logged while the element
    // is being read.
    test::LogCapture log;
    auto weather = ReadWeather<Weather>(R"(<WeatherItem name="w"><Sky dayColor="1 2 3"/></WeatherItem>)");
    // Indexed by time of day: sunrise 128, day 255, sunset 128, night 64.
    const float greys[] = {128.0f, 255.0f, 128.0f, 64.0f};
    for (int time = 0; time < Weather::kTimeOfDayCount; ++time)
        ExpectColor(weather->GetTableColor(Weather::kFog, time), greys[time], greys[time], greys[time]);
    ExpectColor(weather->GetTableColor(Weather::kSky, Weather::kDay), 1.0f, 2.0f, 3.0f);
    const auto lines = log.texts();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Colorset for Fog not found"));
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), "Colorset for Sky not found"));
}

TEST_F(WeatherReadTest, ColourAttributesMissingEmptyAndPartial)
{
    const struct {
        const char* attribute;
        float r, g, b;
    } cases[] = {
        {"", 255.0f, 255.0f, 255.0f},                // missing: the day's default text
        {R"(dayColor="")", 0.0f, 0.0f, 0.0f},         // empty: nothing parsed
        {R"(dayColor="10 20")", 10.0f, 20.0f, 0.0f},  // unparsed components are 0
        {R"(dayColor="300 -1 7.5")", 300.0f, -1.0f, 7.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        // The attribute is spliced into a Fog element that is present in every case, so these
        // cases test the fallback of a single attribute, not that of a whole missing colour set.
        auto weather = ReadWeather<Weather>(std::string(R"(<WeatherItem name="w"><Fog )") + c.attribute + "/></WeatherItem>");
        ExpectColor(weather->GetTableColor(Weather::kFog, Weather::kDay), c.r, c.g, c.b);
        // No case names nightColor, so night keeps its own default of 64 whatever happens to the
        // day's colour.
        ExpectColor(weather->GetTableColor(Weather::kFog, Weather::kNight), 64.0f, 64.0f, 64.0f);
    }
}

TEST_F(WeatherReadTest, PerTimeOfDayChildren)
{
    // Two kinds of absence are compared: this weather lacks the elements altogether, while the
    // next one has them with some attributes left out. The results differ, for example an effect
    // named NoEffect here against an empty name there.
    auto defaults = ReadWeather<Weather>(R"(<WeatherItem name="w"/>)");
    auto read = ReadWeather<Weather>(R"(<WeatherItem name="w">
        <PostEffect sunrise="Sepia" day="Bloom"/>
        <ShadowVisibility sunrise="no" day="maybe"/>
        <ShadowTransparency day="0.25"/>
        <cloudsSpeed sunset="2"/></WeatherItem>)");
    for (int time = 0; time < Weather::kTimeOfDayCount; ++time) {
        SCOPED_TRACE(time);
        EXPECT_EQ(CStr("NoEffect"), defaults->GetPostEffectName(time));
        EXPECT_EQ(time != Weather::kNight, defaults->GetShadowVisibility(time));
        // An element without an attribute gives an empty effect, a visible shadow, 0.5 and 0.1.
        EXPECT_EQ(CStr(time == 0 ? "Sepia" : time == 1 ? "Bloom" : ""), read->GetPostEffectName(time));
        // The word "maybe" for the day counts as visible, and "no" at sunrise hides the shadow.
        // Night is visible here although it is hidden by default, because the element is present
        // without a night attribute.
        EXPECT_EQ(time != Weather::kSunrise, read->GetShadowVisibility(time));
        EXPECT_FLOAT_EQ(time == Weather::kDay ? 0.25f : 0.5f, read->GetShadowTransparency(time));
        EXPECT_FLOAT_EQ(time == Weather::kSunset ? 2.0f : 0.1f, read->GetCloudsSpeed(time));
    }
}

TEST_F(WeatherReadTest, DistanceFactorByKind)
{
    // Clear weather ignores the attribute and stays at 1. Foggy weather takes 0.2 from it and has
    // 0.5 without it, and inclement weather starts from 0.8.
    EXPECT_FLOAT_EQ(1.0f, ReadWeather<WeatherClear>(R"(<WeatherItem reduceDistFactor="0.2"/>)")->GetDistanceFactor());
    EXPECT_FLOAT_EQ(0.5f, ReadWeather<WeatherFoggy>(R"(<WeatherItem/>)")->GetDistanceFactor());
    EXPECT_FLOAT_EQ(0.2f, ReadWeather<WeatherFoggy>(R"(<WeatherItem reduceDistFactor="0.2"/>)")->GetDistanceFactor());
    EXPECT_FLOAT_EQ(0.8f, ReadWeather<WeatherInclement>(R"(<WeatherItem/>)")->GetDistanceFactor());
}

TEST_F(WeatherReadTest, WriteThenReadGivesTheSameWeather)
{
    auto original = ReadWeather<WeatherFoggy>(R"(<WeatherItem name="mist" reduceDistFactor="0.3"
        skyDomeFactor="2" waterWaveHBig="0.75" waterSpecularS="0.0125">
        <Fog sunriseColor="1.5 2.25 3" dayColor="100 120 140"/>
        <PostEffect night="Film"/><ShadowVisibility night="yes"/><cloudsSpeed day="0.333"/>
        <WindInfo windMaxVel="12" windMinVel="3" windChangeVelTime="7" windChangeDirTime="9"/></WeatherItem>)");
    // The item is appended first and filled afterwards, so what WriteToXmlNode puts on it is part
    // of the document that gets saved.
    auto document = test::NewDocument();
    auto item = test::NewHandle(*document, 2, "WeatherItem");
    document->AppendChild(item.get());
    ASSERT_TRUE(original->WriteToXmlNode(document.get(), item.get()));
    // The copy is read from saved text, not from the nodes in memory, so number formatting and
    // parsing are covered too.
    auto copy = ReadElement<WeatherFoggy>(*test::ParseDocument(test::SaveToString(*document)));

    EXPECT_EQ(original->GetName(), copy->GetName());
    // All colour sets are compared, including those the source text does not mention, so defaults
    // must survive the round trip as well.
    for (int type = 0; type < Weather::kColorTypeCount; ++type)
        for (int time = 0; time < Weather::kTimeOfDayCount; ++time) {
            const WeatherColor &a = original->GetTableColor(type, time), &b = copy->GetTableColor(type, time);
            // The tolerance is half a unit of the third decimal, which leaves room for values
            // rounded to three decimals.
            EXPECT_NEAR(a.r, b.r, 5e-4f);
            EXPECT_NEAR(a.g, b.g, 5e-4f);
            EXPECT_NEAR(a.b, b.b, 5e-4f);
        }
    for (int time = 0; time < Weather::kTimeOfDayCount; ++time) {
        EXPECT_EQ(original->GetPostEffectName(time), copy->GetPostEffectName(time));
        EXPECT_EQ(original->GetShadowVisibility(time), copy->GetShadowVisibility(time));
        EXPECT_NEAR(original->GetCloudsSpeed(time), copy->GetCloudsSpeed(time), 5e-4f);
    }
    // From here on the copy is compared with numbers from the source text, not with the original's
    // getters, so a value lost in both reads would still be noticed. Rounding shows in
    // waterSpecularS, where 0.0125 is expected back as 0.013.
    EXPECT_NEAR(0.3f, copy->GetDistanceFactor(), 5e-4f);
    EXPECT_NEAR(2.0f, copy->GetSkyDomeFactor(), 5e-4f);
    EXPECT_NEAR(0.75f, copy->GetWaterWaveHBig(), 5e-4f);
    EXPECT_NEAR(0.013f, copy->GetWaterSpecularS(), 5e-4f);
    EXPECT_NEAR(12.0f, copy->GetWind().maxVelocity, 5e-4f);
    EXPECT_NEAR(9.0f, copy->GetWind().changeDirectionTime, 5e-4f);
}

TEST_F(WeatherReadTest, LevelOverridesNameTheCloudsByExactTimeOfDay)
{
    auto weather = ReadWeather<Weather>(R"(<WeatherItem name="w"/>)");
    auto level = test::ParseDocument(R"(<WeatherItem name="w"><ColorType name="day" CloudsTexture="d.tga"/>
        <ColorType name="Night" CloudsTexture="n.tga"/><ColorType name="sunset"/></WeatherItem>)");
    auto item = test::NewHandle(*level);
    ASSERT_TRUE(level->FirstChild(item.get(), "WeatherItem"));
    // Of the three entries, "day" sets its texture, "sunset" has no CloudsTexture and ends up
    // empty, and "Night" matches nothing because of its capital letter. Night therefore keeps
    // LoadMe.txt, just like sunrise, which has no entry.
    EXPECT_EQ(1, weather->ReadLevelOverrides(level.get(), item.get()));
    EXPECT_EQ(CStr("LoadMe.txt"), weather->GetCloudsTexture(Weather::kSunrise));
    EXPECT_EQ(CStr("d.tga"), weather->GetCloudsTexture(Weather::kDay));
    EXPECT_EQ(CStr(""), weather->GetCloudsTexture(Weather::kSunset));
    EXPECT_EQ(CStr("LoadMe.txt"), weather->GetCloudsTexture(Weather::kNight));
}

TEST_F(WeatherReadTest, CloneAsserts)
{
    // The recorder must be in place before Clone is called, so that the failed assertion is
    // collected and the test can go on to look at the returned null.
    test::AssertRecorder asserts;
    Weather weather;
    EXPECT_EQ(nullptr, weather.Clone());
    // A fatal check, because the next line reads the first entry.
    ASSERT_EQ(1u, asserts.texts().size());
    // The recorded text is the asserted expression itself: a negated string literal, which is
    // false because a literal's address is not null.
    EXPECT_EQ("!\"this class must not be copied\"", asserts.texts()[0]);
}

TEST(WeatherWind, FixedSpeedKeepsItsLengthAndTurnsAtMostAQuarter)
{
    // A fixed seed makes the random wind changes repeat from run to run.
    tkx::SRand(7);
    // Equal minimum and maximum leave 10 as the one possible speed, so length and direction can be
    // checked apart.
    auto weather = ReadWeather<Weather>(R"(<WeatherItem><WindInfo windMaxVel="10" windMinVel="10"
        windChangeVelTime="1" windChangeDirTime="2"/></WeatherItem>)");
    // 1.5 s is past windChangeVelTime, so the speed has been set to 10 before the loop starts.
    weather->StepWind(1.5f);
    CVector wind = weather->GetWind().wind;
    // The first rescale divides the start wind (length 0.0141) by its length with the epsilon.
    EXPECT_NEAR(10.0f, wind.Length(), 5e-3f);
    for (int step = 0; step < 40; ++step) {
        // A copy, since wind is overwritten below and both vectors are needed for the comparison.
        const CVector before = wind;
        weather->StepWind(1.01f);
        wind = weather->GetWind().wind;
        EXPECT_NEAR(10.0f, wind.Length(), 5e-3f);
        EXPECT_FLOAT_EQ(0.0f, wind.y);
        // Two direction changes never happen in one step of 1.01 s, so the turn is below 90 degrees.
        EXPECT_GE(before.Dot(wind) / 100.0f, -1e-4f);
        const CVector change = weather->GetWind().lastChange;
        // Lengths are compared, so the direction in which lastChange points is not checked.
        EXPECT_NEAR((wind - before).Length(), change.Length(), 1e-4f);
    }
}

TEST(WeatherWind, NoStepBeforeTheTimesRunOut)
{
    auto weather = ReadWeather<Weather>(R"(<WeatherItem/>)");
    // Without a WindInfo element the default change times apply, and 50 s does not reach them. The
    // wind keeps its start value, 0.01 along x and z.
    weather->StepWind(50.0f);
    const CVector wind = weather->GetWind().wind;
    EXPECT_FLOAT_EQ(0.01f, wind.x);
    EXPECT_FLOAT_EQ(0.01f, wind.z);
}

TEST(WeatherColors, ComputeColorTakesTheTableEntry)
{
    auto weather = ReadWeather<Weather>(R"(<WeatherItem><Sun nightColor="5 6 7"/></WeatherItem>)");
    // Reading fills the table and leaves the current colour alone: it is still white here although
    // the night entry already holds 5 6 7.
    ExpectColor(weather->GetCurrentColor(Weather::kSun), 255.0f, 255.0f, 255.0f);
    EXPECT_EQ(1, weather->ComputeColor(Weather::kSun, Weather::kNight));
    ExpectColor(weather->GetCurrentColor(Weather::kSun), 5.0f, 6.0f, 7.0f);
}

}  // namespace weathertest
