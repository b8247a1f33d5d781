/*
 * Holds the settings of one weather, reads them from XML, writes them back and moves the wind.
 * Init has to come before reading, because the readers mostly leave a field alone when its element
 * or attribute is missing, and old values would otherwise show through. Each Update advances the
 * wind by the kernel timer's frame time, while ComputeColor copies one table entry into the
 * current colour of its type. Reader and writer share the name tables for colour types and times
 * of day, which are indexed by the enums and also supply the XML names.
 */
#include "Engine/Weather/Weather.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "platform/Truncate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace weatherbase {
namespace {

// Indexed by TimeOfDay, like the other default arrays: sunrise, day, sunset, night.
constexpr WeatherColor kDefaultColors[Weather::kTimeOfDayCount] = {
    {128.0f, 128.0f, 128.0f}, {255.0f, 255.0f, 255.0f}, {128.0f, 128.0f, 128.0f}, {64.0f, 64.0f, 64.0f}};
// The same colours as kDefaultColors in text form, for a colour element that lacks one of its
// attributes. Change both together, or a missing attribute and a missing element will give
// different colours.
constexpr const char* kDefaultColorTexts[Weather::kTimeOfDayCount] = {"128 128 128", "255 255 255", "128 128 128",
                                                                        "64 64 64"};
constexpr bool kDefaultShadowVisibility[Weather::kTimeOfDayCount] = {true, true, true, false};
constexpr float kDefaultShadowTransparency = 0.5f;
constexpr float kDefaultCloudsSpeed = 0.1f;
constexpr const char* kNoEffect = "NoEffect";
constexpr const char* kUnsetCloudsTexture = "LoadMe.txt";
// The random draws of the wind: a fraction in steps of 1/10000 and a turn of up to 90 degrees.
constexpr int kRandomSteps = 10000;
constexpr float kStepFraction = 0.0001f;
// Pi divided by 10000, so the full range of steps spans half a turn; StepWind subtracts a quarter
// turn to centre it on zero.
constexpr float kStepAngle = 0.00031415926f;
constexpr float kQuarterTurn = 1.5707964f;

// Parsing stops at the first thing that is not a number, and the remaining components stay 0: "255
// 128" gives (255, 128, 0), and "255,128,0" gives (255, 0, 0).
WeatherColor ParseColor(const char* text)
{
    WeatherColor color{0.0f, 0.0f, 0.0f};
    std::sscanf(text, "%f %f %f", &color.r, &color.g, &color.b);
    return color;
}

// A random step 0..9999 of the 15-bit generator.
int RandomStep()
{
    // Multiplying before dividing keeps the integer result from collapsing to 0. The largest
    // 15-bit draw gives 327670000, which fits an int, and then 9999; a draw of 16384 gives 5000.
    return tkx::Rand() * kRandomSteps / (tkx::kRandMax + 1);
}

XmlNode* AppendElement(XmlFile* file, XmlNode* parent, const char* name)
{
    XmlNode* child = file->CreateNode(2, name);
    parent->AppendChild(child);
    return child;
}

}  // namespace
}  // namespace weatherbase

uint32_t PackWeatherColor(const WeatherColor& color, uint32_t alpha)
{
    // Truncation comes before the clamp: 127.9 becomes 127, 300 becomes 255 and -3 becomes 0. The
    // colour (255, 128, 0) with the default alpha packs to 0xFFFF8000.
    const auto component = [](float value) { return uint32_t(std::clamp(platform::TruncateToInt(double(value)), 0, 255)); };
    return alpha << 24 | component(color.r) << 16 | component(color.g) << 8 | component(color.b);
}

// The order must follow ColorType, since the index selects both the table row and the element
// name. Renaming an entry makes existing files lose that colour set.
const char* const Weather::kColorTypeNames[kColorTypeCount] = {
    "Sky", "Fog", "Ambient", "Diffuse", "Sun", "Plant", "PlantDiffuse", "Specular", "ModelAmbient", "ModelDiffuse"};
// The order must follow TimeOfDay. The names are used alone as attribute names, and with "Color"
// appended for the colours, as in "dayColor".
const char* const Weather::kTimeOfDayNames[kTimeOfDayCount] = {"sunrise", "day", "sunset", "night"};

// Each record gives the class name, the object size, the factory and the parent's StaticClass
// function, which links the kinds of weather to Weather and Weather to Object.
tkx::Class Weather::s_class = {"Weather", sizeof(Weather), tkx::CreateInstanceOf<Weather>, &Object::StaticClass};
tkx::Class WeatherClear::s_class = {"WeatherClear", sizeof(WeatherClear), tkx::CreateInstanceOf<WeatherClear>,
                                    &Weather::StaticClass};
tkx::Class WeatherFoggy::s_class = {"WeatherFoggy", sizeof(WeatherFoggy), tkx::CreateInstanceOf<WeatherFoggy>,
                                    &Weather::StaticClass};

Weather::Weather()
{
    // A virtual call in a constructor reaches this class's own Init, never an override in a
    // derived class. It gives values to the arrays that have no initialisers in the class.
    Init();
}

Weather::~Weather() = default;

Object* Weather::Clone() const
{
    tkx::Assert(false, "!\"this class must not be copied\"");
    return nullptr;
}

// Resets a used object as well as a new one, including the wind's vectors and timers.
void Weather::Init()
{
    m_name = CStr();
    for (int type = 0; type < kColorTypeCount; ++type) {
        for (int time = 0; time < kTimeOfDayCount; ++time)
            m_colorTable[type][time] = weatherbase::kDefaultColors[time];
        // The current colours are white until ComputeColor is first called for their type.
        m_currentColors[type] = {255.0f, 255.0f, 255.0f};
    }
    for (int time = 0; time < kTimeOfDayCount; ++time) {
        m_shadowVisibility[time] = weatherbase::kDefaultShadowVisibility[time];
        m_shadowTransparency[time] = weatherbase::kDefaultShadowTransparency;
        m_cloudsSpeed[time] = weatherbase::kDefaultCloudsSpeed;
        m_postEffectNames[time] = weatherbase::kNoEffect;
        m_cloudsTexture[time] = weatherbase::kUnsetCloudsTexture;
    }
    m_distanceFactor = 1.0f;
    m_intensity = 1.0f;
    m_waterSpeed = 0.52f;
    m_waterWaveHBig = m_waterWaveHSmall = 0.0f;
    m_waterWaveSizeBig = m_waterWaveSizeSmall = 1.0f;
    m_waterCourseAngle = 0.0f;
    m_waterSpecularM = 200.0f;
    m_waterSpecularS = 0.005f;
    m_skyDomeFactor = 1.0f;
    // The default wind is a tiny diagonal vector, not zero, so that StepWind has a direction to
    // scale and turn.
    m_wind = WeatherWind();
}

void Weather::ReadFloatAttribute(float& value, const XmlNode* node, const char* name)
{
    // A missing attribute keeps the value, but one that is present and not numeric sets it to 0,
    // as atof does.
    if (const char* text = node->GetAttribute(name))
        value = float(std::atof(text));
}

void Weather::WriteFloatAttribute(XmlNode* node, const char* name, float value)
{
    // Three decimals are kept, so 0.005 survives a round trip while 0.0004 comes back as 0.
    node->SetAttribute(name, FormatStr("%.3f", value).c_str());
}

void Weather::WriteIntAttribute(XmlNode* node, const char* name, int value)
{
    node->SetAttribute(name, FormatStr("%d", value).c_str());
}

bool Weather::ReadFromXmlNode(XmlFile* file, XmlNode* node)
{
    const char* name = node->GetAttribute("name");
    m_name = name ? name : "";
    ReadColors(file, node);
    ReadPerTimeOfDay(file, node);
    // The entries hold references, so the loop below writes straight into the members.
    // WriteToXmlNode has a matching table; an attribute added to one belongs in the other too.
    const struct {
        float& member;
        const char* name;
    } attributes[] = {
        {m_skyDomeFactor, "skyDomeFactor"},       {m_waterSpeed, "waterSpeed"},
        {m_waterWaveHBig, "waterWaveHBig"},       {m_waterWaveHSmall, "waterWaveHSmall"},
        {m_waterWaveSizeBig, "waterWaveSizeBig"}, {m_waterWaveSizeSmall, "waterWaveSizeSmall"},
        {m_waterCourseAngle, "waterCourseAngle"}, {m_waterSpecularM, "waterSpecularM"},
        {m_waterSpecularS, "waterSpecularS"},
    };
    for (const auto& attribute : attributes)
        ReadFloatAttribute(attribute.member, node, attribute.name);
    // An empty node that FirstChild points at the child it finds; the other readers use the same
    // pattern.
    ref_ptr<XmlNode> wind(file->CreateNode(0));
    // Without a WindInfo child the wind keeps its defaults, whose change times of 100000 seconds
    // leave it practically constant.
    if (node->FirstChild(wind.get(), "WindInfo")) {
        ReadFloatAttribute(m_wind.maxVelocity, wind.get(), "windMaxVel");
        ReadFloatAttribute(m_wind.minVelocity, wind.get(), "windMinVel");
        ReadFloatAttribute(m_wind.changeVelocityTime, wind.get(), "windChangeVelTime");
        ReadFloatAttribute(m_wind.changeDirectionTime, wind.get(), "windChangeDirTime");
    }
    return true;
}

void Weather::ReadColors(XmlFile* file, XmlNode* node)
{
    ref_ptr<XmlNode> colors(file->CreateNode(0));
    for (int type = 0; type < kColorTypeCount; ++type) {
        // A missing element is only logged and its row keeps the colours it had. An element that
        // lacks an attribute is different: that time of day gets the default text.
        if (!node->FirstChild(colors.get(), kColorTypeNames[type])) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Colorset for ") + kColorTypeNames[type] + " not found");
            continue;
        }
        for (int time = 0; time < kTimeOfDayCount; ++time) {
            const char* text = colors->GetAttribute((CStr(kTimeOfDayNames[time]) + "Color").c_str());
            m_colorTable[type][time] = weatherbase::ParseColor(text ? text : weatherbase::kDefaultColorTexts[time]);
        }
    }
}

void Weather::ReadPerTimeOfDay(XmlFile* file, XmlNode* node)
{
    ref_ptr<XmlNode> child(file->CreateNode(0));
    if (node->FirstChild(child.get(), "PostEffect"))
        for (int time = 0; time < kTimeOfDayCount; ++time) {
            const char* text = child->GetAttribute(kTimeOfDayNames[time]);
            // With the element present, a missing attribute gives an empty name, not "NoEffect";
            // that default survives only when the whole element is absent.
            m_postEffectNames[time] = text ? text : "";
        }
    if (node->FirstChild(child.get(), "ShadowVisibility"))
        for (int time = 0; time < kTimeOfDayCount; ++time) {
            bool visible = true;
            // An attribute that cannot be read counts as visible, at night too, although Init
            // hides the night shadows. The second assignment discards whatever the failed read
            // left behind.
            if (!tkx::cmn::ReadXmlBool(visible, child.get(), kTimeOfDayNames[time]))
                visible = true;
            m_shadowVisibility[time] = visible;
        }
    if (node->FirstChild(child.get(), "ShadowTransparency"))
        for (int time = 0; time < kTimeOfDayCount; ++time) {
            // Set before the read so that a missing attribute yields 0.5 and not the value from an
            // earlier read; the cloud speed below works the same way.
            m_shadowTransparency[time] = weatherbase::kDefaultShadowTransparency;
            ReadFloatAttribute(m_shadowTransparency[time], child.get(), kTimeOfDayNames[time]);
        }
    if (node->FirstChild(child.get(), "cloudsSpeed"))
        for (int time = 0; time < kTimeOfDayCount; ++time) {
            m_cloudsSpeed[time] = weatherbase::kDefaultCloudsSpeed;
            ReadFloatAttribute(m_cloudsSpeed[time], child.get(), kTimeOfDayNames[time]);
        }
}

// Appends new children without looking for existing ones, so the node should start without them;
// writing twice to the same node would duplicate the elements.
bool Weather::WriteToXmlNode(XmlFile* file, XmlNode* node)
{
    node->SetAttribute("name", m_name.c_str());
    for (int type = 0; type < kColorTypeCount; ++type) {
        ref_ptr<XmlNode> colors(weatherbase::AppendElement(file, node, kColorTypeNames[type]));
        for (int time = 0; time < kTimeOfDayCount; ++time) {
            const WeatherColor& c = m_colorTable[type][time];
            colors->SetAttribute((CStr(kTimeOfDayNames[time]) + "Color").c_str(),
                                 FormatStr("%.3f %.3f %.3f", c.r, c.g, c.b).c_str());
        }
    }
    WritePerTimeOfDay(file, node);
    const struct {
        float value;
        const char* name;
    } attributes[] = {
        {m_skyDomeFactor, "skyDomeFactor"},       {m_waterSpeed, "waterSpeed"},
        {m_waterWaveHBig, "waterWaveHBig"},       {m_waterWaveHSmall, "waterWaveHSmall"},
        {m_waterWaveSizeBig, "waterWaveSizeBig"}, {m_waterWaveSizeSmall, "waterWaveSizeSmall"},
        {m_waterCourseAngle, "waterCourseAngle"}, {m_waterSpecularM, "waterSpecularM"},
        {m_waterSpecularS, "waterSpecularS"},
    };
    for (const auto& attribute : attributes)
        WriteFloatAttribute(node, attribute.name, attribute.value);
    ref_ptr<XmlNode> wind(weatherbase::AppendElement(file, node, "WindInfo"));
    WriteFloatAttribute(wind.get(), "windMaxVel", m_wind.maxVelocity);
    WriteFloatAttribute(wind.get(), "windMinVel", m_wind.minVelocity);
    WriteFloatAttribute(wind.get(), "windChangeVelTime", m_wind.changeVelocityTime);
    WriteFloatAttribute(wind.get(), "windChangeDirTime", m_wind.changeDirectionTime);
    return true;
}

void Weather::WritePerTimeOfDay(XmlFile* file, XmlNode* node)
{
    // The four elements are created first, so that one pass over the times of day can fill them
    // side by side.
    ref_ptr<XmlNode> effects(weatherbase::AppendElement(file, node, "PostEffect"));
    ref_ptr<XmlNode> shadows(weatherbase::AppendElement(file, node, "ShadowVisibility"));
    ref_ptr<XmlNode> transparency(weatherbase::AppendElement(file, node, "ShadowTransparency"));
    ref_ptr<XmlNode> clouds(weatherbase::AppendElement(file, node, "cloudsSpeed"));
    for (int time = 0; time < kTimeOfDayCount; ++time) {
        const char* name = kTimeOfDayNames[time];
        effects->SetAttribute(name, m_postEffectNames[time].c_str());
        // Written as a number, 1 or 0, which the boolean reader takes back.
        WriteIntAttribute(shadows.get(), name, m_shadowVisibility[time] ? 1 : 0);
        WriteFloatAttribute(transparency.get(), name, m_shadowTransparency[time]);
        WriteFloatAttribute(clouds.get(), name, m_cloudsSpeed[time]);
    }
}

int Weather::ReadLevelOverrides(XmlFile* file, XmlNode* node)
{
    ref_ptr<XmlNode> child(file->CreateNode(0));
    // The same node serves as cursor and as target: NextSibling starts from it and moves it on. If
    // two elements name the same time of day, the later one wins.
    for (bool found = node->FirstChild(child.get(), "ColorType"); found;
         found = child->NextSibling(child.get(), "ColorType")) {
        const char* name = child->GetAttribute("name");
        // The name test in the condition skips an element without a name; one with an unknown name
        // matches nothing and changes nothing.
        for (int time = 0; name && time < kTimeOfDayCount; ++time)
            if (CStr(name) == kTimeOfDayNames[time]) {
                const char* texture = child->GetAttribute("CloudsTexture");
                // A matching element without the attribute clears the texture name instead of
                // keeping the earlier one.
                m_cloudsTexture[time] = texture ? texture : "";
            }
    }
    return 1;
}

int Weather::WriteLevelOverrides(XmlFile* file, XmlNode* node)
{
    // Writes one element for each time of day, so textures still at their default name are written
    // as well.
    for (int time = 0; time < kTimeOfDayCount; ++time) {
        ref_ptr<XmlNode> child(weatherbase::AppendElement(file, node, "ColorType"));
        child->SetAttribute("name", kTimeOfDayNames[time]);
        child->SetAttribute("CloudsTexture", m_cloudsTexture[time].c_str());
    }
    return 1;
}

int Weather::Update(float intensity, float)
{
    // The frame time is in milliseconds and StepWind wants seconds: 16 becomes 0.016. The kernel
    // and its timer must exist by now.
    StepWind(float(tkx::g_Kernel->GetTimer()->GetFrameTime()) * 0.001f);
    m_intensity = intensity;
    return 1;
}

int Weather::ComputeColor(int type, int timeOfDay)
{
    // An index outside the table leaves the current colour unchanged, and the result is 1 all the
    // same.
    if (type >= 0 && type < kColorTypeCount && timeOfDay >= 0 && timeOfDay < kTimeOfDayCount)
        m_currentColors[type] = m_colorTable[type][timeOfDay];
    return 1;
}

// Two independent timers drive the wind, one for its speed and one for its direction. Both may
// fire in one step, in which case the newly scaled vector is then turned.
void Weather::StepWind(float dt)
{
    WeatherWind& w = m_wind;
    w.velocityTimer += dt;
    w.directionTimer += dt;
    w.previous = w.wind;
    if (w.velocityTimer > w.changeVelocityTime) {
        // Subtracting the period instead of zeroing the timer carries the excess over: with a
        // period of 5, a timer at 5.02 goes on from 0.02. At most one change is made per call, so
        // after a long frame the rest follows in later calls.
        w.velocityTimer -= w.changeVelocityTime;
        const float fraction = float(weatherbase::RandomStep()) * weatherbase::kStepFraction;
        // With velocities 2 and 10, step 5000 gives the fraction 0.5 and the speed 6. The maximum
        // itself is not reached, since the largest fraction is 0.9999.
        const float speed = (w.maxVelocity - w.minVelocity) * fraction + w.minVelocity;
        // Dividing by the length keeps the direction and sets the new speed; the epsilon prevents
        // a division by zero for a wind of no length.
        w.wind = w.wind / std::sqrt(w.wind.LengthSq() + CVector::kNormalizeEpsilon) * speed;
    }
    if (w.directionTimer > w.changeDirectionTime) {
        w.directionTimer -= w.changeDirectionTime;
        // Step 0 gives -90 degrees, step 5000 about 0 and step 9999 just under 90.
        const float angle = float(weatherbase::RandomStep()) * weatherbase::kStepAngle - weatherbase::kQuarterTurn;
        const float c = std::cos(angle), s = std::sin(angle);
        // A rotation about the vertical axis, which keeps y and the length. The new vector is
        // complete before it is assigned, so both components use the old x and z.
        w.wind = CVector(w.wind.x * c + w.wind.z * s, w.wind.y, -w.wind.x * s + w.wind.z * c);
    }
    // The difference from the start of this step, hence zero in a step where neither timer fired.
    w.lastChange = w.wind - w.previous;
}

bool WeatherFoggy::ReadFromXmlNode(XmlFile* file, XmlNode* node)
{
    Weather::ReadFromXmlNode(file, node);
    // The base reader does not touch this factor, and Init leaves it at 1. Fog therefore sets its
    // own default here before the optional attribute replaces it.
    m_distanceFactor = 0.5f;
    ReadFloatAttribute(m_distanceFactor, node, "reduceDistFactor");
    return true;
}

bool WeatherFoggy::WriteToXmlNode(XmlFile* file, XmlNode* node)
{
    Weather::WriteToXmlNode(file, node);
    // Goes on the same element as the base attributes, where the reader above looks for it.
    WriteFloatAttribute(node, "reduceDistFactor", m_distanceFactor);
    return true;
}
