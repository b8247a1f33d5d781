/*
 * Loads the weathers from XML, keeps one of them current and answers colour, wind, water and
 * shadow queries from it. Load fills m_allWeathers, which owns the objects, and m_levelWeathers,
 * which borrows those the level may use; m_current and m_previous point to such objects too.
 * MakeCurrent does the switching, while ChangeToWeather also keeps the old weather so that Update
 * can advance a blend. Colours depend on m_timeOfDay, so it must be set before ComputeColors, and
 * the colours before ApplyTimeOfDay.
 */
#include "Engine/Weather/WeatherManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/file/ReplacingFile.h"
#include "Core/ref_ptr.h"
#include "Core/rtClass.h"
#include "Core/scoped_ptr.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace weathermanager {
namespace {

constexpr const char* kCriticalError = "!\"Critical error, see log\"";
// Entry i names the attribute for m_phaseTimes[i], in reading and in saving, so the order must
// match the time of day values of Weather.
constexpr const char* kPhaseAttributes[Weather::kTimeOfDayCount] = {"sunriseTime", "dayTime", "sunsetTime",
                                                                     "nightTime"};
constexpr float kSecondsPerHour = 3600.0f;
constexpr float kHoursPerSecond = 0.00027777778f;

tkx::IDevice* Device()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

// The document of the file, or null after the manager's log line.
ref_ptr<XmlFile> ReadWeatherFile(const CStr& path)
{
    scoped_ptr<tkx::IFile> in(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!in->Open(path.c_str(), tkx::FILE_READ)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Error:WeatherManager can't read file: ") + path);
        return nullptr;
    }
    ref_ptr<XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    const bool parsed = file->Load(in.get());
    // Closed before the parse result is looked at, so both outcomes leave the file closed.
    in->Close();
    if (parsed)
        return file;
    // The error text may be null, which is logged as empty brackets.
    const char* message = file->GetErrorText();
    tkx::LogLine(tkx::LOG_INFO, CStr("WeatherManager: error in parsing: ") + path + " (" + (message ? message : "") + ") ");
    return nullptr;
}

// The root element "Weather", or false after the manager's log line.
bool FindRoot(XmlFile& file, XmlNode* root, const CStr& path)
{
    if (file.FirstChild(root, "Weather"))
        return true;
    tkx::LogLine(tkx::LOG_INFO, CStr("Error: WeatherManager can't find Root node in ") + path);
    return false;
}

}  // namespace
}  // namespace weathermanager

WeatherManager::WeatherManager(World& world) : m_world(world) {}

WeatherManager::~WeatherManager()
{
    // Textures and sky buffers are not given back here; that is the work of Unload.
    ReleaseWeathers();
}

bool WeatherManager::Load(const CStr& path)
{
    // The old weathers go before the new file is opened, so a failed load leaves no current
    // weather and the getters return their defaults.
    ReleaseWeathers();
    m_skyDividerLogged = false;
    ref_ptr<XmlFile> file = weathermanager::ReadWeatherFile(path);
    if (!file)
        return false;
    ref_ptr<XmlNode> root(file->CreateNode(0));
    if (!weathermanager::FindRoot(*file, root.get(), path))
        return false;
    // The result is not checked: without the common sets the phase times stay 0, TimeOfDayAtNoon
    // then gives night, and loading goes on.
    ReadCommonSets(file.get(), path);

    const CStr levelPath = m_world.GetLevel().MakePath(m_world.GetLevel().m_weatherDetail);
    ref_ptr<XmlFile> level = weathermanager::ReadWeatherFile(levelPath);
    if (level) {
        ref_ptr<XmlNode> levelRoot(level->CreateNode(0));
        // A level file without its root is treated like one that can't be read: no weather counts
        // as enabled and no overrides apply.
        if (!weathermanager::FindRoot(*level, levelRoot.get(), levelPath))
            level = nullptr;
    }
    CreateWeathers(file.get(), level.get());

    if (m_allWeathers.empty()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: There are no active weather!!!! Check WeatherDetail.xml!!!");
        tkx::Assert(false, weathermanager::kCriticalError);
    }
    // With no weather enabled by the level, all loaded ones become selectable. If none was loaded
    // either, both lists stay empty, the current weather becomes null and Load still returns true.
    if (m_levelWeathers.empty()) {
        m_levelWeathers = m_allWeathers;
        tkx::LogLine(tkx::LOG_ERROR, "Error: no valid weathers in WeatherDetail.xml");
        tkx::Assert(false, weathermanager::kCriticalError);
    }
    SelectRandomWeather();
    return true;
}

bool WeatherManager::ReadCommonSets(XmlFile* file, const CStr& path)
{
    ref_ptr<XmlNode> root(file->CreateNode(0));
    ref_ptr<XmlNode> sets(file->CreateNode(0));
    // Cleared before the search for the node, so a file without common sets doesn't keep the times
    // and the texture name of the previous one.
    for (float& time : m_phaseTimes)
        time = 0.0f;
    m_starsTextureName = CStr();
    if (!file->FirstChild(root.get(), "Weather") || !root->FirstChild(sets.get(), "WeatherCommonSets")) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Error: WeatherManager can't find WeatherCommonSets node in ") + path);
        return false;
    }
    for (int phase = 0; phase < Weather::kTimeOfDayCount; ++phase)
        if (const char* hours = sets->GetAttribute(weathermanager::kPhaseAttributes[phase])) {
            // Whole seconds; a value outside the day's range is read as it is, as a time no noon falls in.
            const double seconds = std::atof(hours) * weathermanager::kSecondsPerHour;
            // The text "5.5" gives 19800 seconds. atof also accepts "inf" and "nan", and these
            // become 0.
            m_phaseTimes[phase] = std::isfinite(seconds) ? float(std::trunc(seconds)) : 0.0f;
        }
    const char* stars = sets->GetAttribute("starsTexture");
    m_starsTextureName = stars ? stars : "";
    if (tkx::IDevice* device = weathermanager::Device()) {
        device->ReleaseTexture(m_starsTexture);
        if (!m_starsTextureName.IsEmpty())
            device->LoadTexture(&m_starsTexture, CStr(CVAR(weather_PathToTextures).GetS()) + m_starsTextureName, 0);
    }
    return true;
}

// Works in two passes: the level file first yields the set of enabled names, then each item of the
// main file becomes a weather and is checked against that set.
void WeatherManager::CreateWeathers(XmlFile* file, XmlFile* level)
{
    std::set<std::string> enabled;
    ref_ptr<XmlNode> levelRoot(level ? level->CreateNode(0) : nullptr);
    ref_ptr<XmlNode> levelItem(level ? level->CreateNode(0) : nullptr);
    if (level && level->FirstChild(levelRoot.get(), "Weather"))
        for (bool found = levelRoot->FirstChild(levelItem.get(), "WeatherItem"); found;
             found = levelItem->NextSibling(levelItem.get(), "WeatherItem"))
            if (const char* name = levelItem->GetAttribute("name"))
                enabled.insert(name);

    ref_ptr<XmlNode> root(file->CreateNode(0));
    ref_ptr<XmlNode> item(file->CreateNode(0));
    file->FirstChild(root.get(), "Weather");
    for (bool found = root->FirstChild(item.get(), "WeatherItem"); found; found = item->NextSibling(item.get(), "WeatherItem")) {
        Weather* weather = CreateWeather(file, item.get());
        if (!weather)
            continue;
        // Each weather made is stored here, enabled or not, because this list is the one that
        // deletes them and the one SaveConfig writes.
        m_allWeathers.push_back(weather);
        if (!enabled.count(weather->GetName().c_str()))
            continue;
        m_levelWeathers.push_back(weather);
        // Only reached with a level file, since the set of names is empty without one. The first
        // level item with the weather's name supplies the overrides, and later duplicates are
        // ignored.
        for (bool match = levelRoot->FirstChild(levelItem.get(), "WeatherItem"); match;
             match = levelItem->NextSibling(levelItem.get(), "WeatherItem")) {
            const char* name = levelItem->GetAttribute("name");
            if (name && weather->GetName() == name) {
                weather->ReadLevelOverrides(level, levelItem.get());
                break;
            }
        }
    }
}

Weather* WeatherManager::CreateWeather(XmlFile* file, XmlNode* item)
{
    // Only kinds of Weather are made: the file names classes, and any other registered class
    // would be created by its name.
    const char* className = item->GetAttribute("class");
    tkx::Class* cl = className ? tkx::g_Kernel->FindClass(className) : nullptr;
    // Three refusals share one log line: an unknown or absent name, a class outside the Weather
    // family, and a class with no creation function.
    if (!cl || !cl->IsKindOf(Weather::StaticClass()) || !cl->m_fnCreateObject) {
        tkx::LogLine(tkx::LOG_INFO, CStr("WeatherManager: class '") + (className ? className : "") +
                                        "' is not a weather, WeatherItem skipped");
        return nullptr;
    }
    // The static_cast relies on the IsKindOf test above.
    auto* weather = static_cast<Weather*>(tkx::g_Kernel->New(className));
    if (!weather)
        return nullptr;
    // Init must come first: it sets the defaults that attributes absent from the item leave in
    // place.
    weather->Init();
    if (weather->ReadFromXmlNode(file, item))
        return weather;
    // The object is in no list yet, so a refused one has to be deleted here.
    delete weather;
    return nullptr;
}

// The old weather removes its effects before the new one creates its own. Passing the current
// weather restarts it, and null leaves none. m_previous is not touched, so a blend is the business
// of ChangeToWeather.
void WeatherManager::MakeCurrent(Weather* weather)
{
    if (m_current)
        m_current->Deactivate();
    m_current = weather;
    if (m_current)
        m_current->Activate();
}

void WeatherManager::SelectRandomWeather()
{
    // Handled apart because there is no valid index to draw from an empty list.
    if (m_levelWeathers.empty()) {
        MakeCurrent(nullptr);
        return;
    }
    MakeCurrent(m_levelWeathers[size_t(tkx::RandomBelow(int(m_levelWeathers.size())))]);
}

// The index counts the level's weathers, not all loaded ones. A bad index is logged and the
// current weather goes on.
void WeatherManager::SetWeather(int index)
{
    if (index < 0 || index >= GetWeatherCount()) {
        tkx::LogF(tkx::LOG_INFO, "WeatherManager: bad weather index %d", index);
        return;
    }
    MakeCurrent(m_levelWeathers[size_t(index)]);
}

// The period is in seconds. Effects switch at once; only the colours and the distance factor
// blend. A call during a running blend starts a new one from the weather current at that moment,
// dropping the older one.
void WeatherManager::ChangeToWeather(int index, int period)
{
    if (index < 0 || index >= GetWeatherCount()) {
        tkx::LogF(tkx::LOG_INFO, "WeatherManager: bad weather index %d", index);
        return;
    }
    // Must be taken before MakeCurrent overwrites m_current.
    Weather* previous = m_current;
    MakeCurrent(m_levelWeathers[size_t(index)]);
    // With nothing to blend from, or no time to do it in, clearing m_previous makes the change
    // immediate.
    if (!previous || period <= 0) {
        m_previous = nullptr;
        return;
    }
    m_previous = previous;
    m_transitionStart = TransitionClock();
    m_transitionPeriod = period;
    m_transitionFactor = 0.0f;
}

// Searches the level's weathers only, so one that is loaded but not enabled counts as missing.
// With duplicate names the first wins.
Weather* WeatherManager::FindWeather(const CStr& name)
{
    for (Weather* weather : m_levelWeathers)
        if (weather->GetName() == name.c_str())
            return weather;
    tkx::LogLine(tkx::LOG_INFO, CStr("Weather with name '") + name + "' doesn't exists!!!");
    return nullptr;
}

void WeatherManager::SetWeatherByName(const CStr& name)
{
    if (Weather* weather = FindWeather(name)) {
        MakeCurrent(weather);
        return;
    }
    tkx::LogLine(tkx::LOG_INFO, CStr("Weather with name '") + name + "' doesn't exists!!!");
}

// A phase includes its start and excludes its end: with day at 8 h and sunset at 18 h, a noon of
// 12 h gives day. The loop stops before night, which keeps phase + 1 inside the array, and night
// is also the answer when no interval fits.
int WeatherManager::TimeOfDayAtNoon(const float phaseTimes[Weather::kTimeOfDayCount])
{
    for (int phase = Weather::kSunrise; phase < Weather::kNight; ++phase)
        if (phaseTimes[phase] <= kNoon && kNoon < phaseTimes[phase + 1])
            return phase;
    return Weather::kNight;
}

bool WeatherManager::ApplyCurrentWeather()
{
    if (m_allWeathers.empty() || !m_current)
        return false;
    // The order matters: the weather is updated, the time of day chosen, the colours computed for
    // it, and only then are the fog colour and textures that depend on them applied.
    m_current->Update(1.0f, kNoon);
    m_timeOfDay = TimeOfDayAtNoon(m_phaseTimes);
    ComputeColors();
    ApplyTimeOfDay();
    StartPostEffect();
    return true;
}

void WeatherManager::ComputeColors()
{
    if (!m_current)
        return;
    for (int type = 0; type < Weather::kColorTypeCount; ++type)
        m_current->ComputeColor(type, m_timeOfDay);
}

// Milliseconds, from the game's time if there is a game and from the kernel timer otherwise.
// ChangeToWeather and Update both read it, so start and current time are taken the same way.
int64_t WeatherManager::TransitionClock()
{
    IWorldGame* game = m_world.GetGame();
    return game ? game->GetGameTimeMs() : int64_t(tkx::g_Kernel->GetTimer()->GetCurrentTime());
}

void WeatherManager::ApplyTimeOfDay()
{
    // The frame drawn next is cleared to the weather's fog already; the sky dome keeps the colour
    // up to date from then on.
    if (tkx::APP0)
        tkx::APP0->SetClearColor(GetColor(Weather::kFog));
    m_world.UpdateSunDirection();
    if (IWorldGame* game = m_world.GetGame())
        game->ApplyShadowVisibility(GetShadowVisibility());
    // m_timeOfDay indexes the name table directly, which is why LoadState checks a saved value
    // before storing it.
    if (m_current)
        m_world.GetLandscape().LoadTileTextures(Weather::kTimeOfDayNames[m_timeOfDay]);
    LoadCloudsTexture();
}

void WeatherManager::StartPostEffect()
{
    if (tkx::APP0 && m_current)
        tkx::APP0->StartPostEffect(m_current->GetPostEffectName(m_timeOfDay), 0.0f);
}

void WeatherManager::LoadCloudsTexture()
{
    tkx::IDevice* device = weathermanager::Device();
    if (!device || !m_current)
        return;
    // Starts as -1, which marks no texture; wrapping is set only for an index of 0 or more.
    int texture = -1;
    device->LoadTexture(&texture, CStr(CVAR(weather_PathToTextures).GetS()) + m_current->GetCloudsTexture(m_timeOfDay), 0);
    if (texture >= 0) {
        device->SetTextureParam(texture, tkx::kAddressU, tkx::kWrap);
        device->SetTextureParam(texture, tkx::kAddressV, tkx::kWrap);
    }
    // The old texture is given back after the new one has been requested, and also when no new one
    // was obtained, so m_cloudsTexture then no longer names it.
    device->ReleaseTexture(m_cloudsTexture);
    m_cloudsTexture = texture;
}

void WeatherManager::Update()
{
    if (m_previous) {
        const int64_t now = TransitionClock();
        // Elapsed ms become seconds: 2500 ms into a period of 10 gives 0.25. The clamp holds a
        // clock reading before the start at 0 and a late one at 1.
        const double factor =
            m_transitionPeriod > 0 ? double(now - m_transitionStart) * 0.001 / double(m_transitionPeriod) : 1.0;
        m_transitionFactor = float(std::clamp(factor, 0.0, 1.0));
        // Once the blend is complete, dropping m_previous lets the getters return the current
        // weather's values directly.
        if (m_transitionFactor >= 1.0f)
            m_previous = nullptr;
    }
    if (!m_current)
        return;
    // Only the current weather is updated. The previous one keeps the colours it last computed,
    // and the blend starts from those.
    m_current->Update(1.0f, 0.0f);
    ComputeColors();
    // The frame about to be drawn is cleared to this frame's fog, the colour the sky dome fades
    // into, a thunderstorm's flash included.
    if (tkx::APP0)
        tkx::APP0->SetClearColor(GetColor(Weather::kFog));
}

// Without a current weather, or for a type out of range, the answer is white.
uint32_t WeatherManager::GetColor(int type)
{
    if (!m_current || type < 0 || type >= Weather::kColorTypeCount)
        return tkx::kWhite;
    // A copy, so the blend below doesn't alter the weather's stored colour.
    WeatherColor c = m_current->GetCurrentColor(type);
    if (m_previous) {
        const WeatherColor& p = m_previous->GetCurrentColor(type);
        const float f = m_transitionFactor;
        // With a previous component of 100, a current one of 200 and a factor of 0.25 the result
        // is 125.
        c = {p.r + (c.r - p.r) * f, p.g + (c.g - p.g) * f, p.b + (c.b - p.b) * f};
    }
    return PackWeatherColor(c);
}

float WeatherManager::GetDistanceFactor()
{
    if (!m_current)
        return 1.0f;
    const float c = m_current->GetDistanceFactor();
    if (!m_previous)
        return c;
    const float p = m_previous->GetDistanceFactor();
    // Going from 1.0 to 0.8, a factor of 0.5 gives 0.9.
    return p + (c - p) * m_transitionFactor;
}

// Not blended: the wind changes at once with the current weather, even during a transition.
CVector WeatherManager::GetWind()
{
    return m_current ? m_current->GetWind().wind : CVector(0.0f, 0.0f, 0.0f);
}

bool WeatherManager::GetShadowVisibility()
{
    return m_current && m_current->GetShadowVisibility(m_timeOfDay);
}

float WeatherManager::GetShadowTransparency()
{
    return m_current ? m_current->GetShadowTransparency(m_timeOfDay) : 0.5f;
}

void WeatherManager::GetWaterWaveHeights(float& big, float& small)
{
    big = m_current ? m_current->GetWaterWaveHBig() : 0.0f;
    small = m_current ? m_current->GetWaterWaveHSmall() : 0.0f;
}

WaterWeather WeatherManager::GetWaterWeather()
{
    WaterWeather water;
    if (!m_current)
        return water;
    water.speed = m_current->GetWaterSpeed();
    water.waveHSmall = m_current->GetWaterWaveHSmall();
    water.waveHBig = m_current->GetWaterWaveHBig();
    water.waveSizeSmall = m_current->GetWaterWaveSizeSmall();
    water.waveSizeBig = m_current->GetWaterWaveSizeBig();
    water.courseAngle = m_current->GetWaterCourseAngle();
    water.specularS = m_current->GetWaterSpecularS();
    water.specularM = m_current->GetWaterSpecularM();
    // The current weather's own sun colour, unlike GetColor, which mixes in the previous weather
    // during a transition.
    const WeatherColor& sun = m_current->GetCurrentColor(IWorldWeather::kSun);
    water.sun[0] = sun.r;
    water.sun[1] = sun.g;
    water.sun[2] = sun.b;
    return water;
}

void WeatherManager::PlaceEffects()
{
    if (m_current)
        m_current->PlaceEffects();
}

// Stores the name and the time of day index, the two values LoadState needs. A running transition
// is not saved.
int WeatherManager::SaveState(XmlFile*, XmlNode* node)
{
    node->SetAttribute("WeatherName", m_current ? m_current->GetName().c_str() : "");
    node->SetAttribute("DayTime", FormatStr("%d", m_timeOfDay).c_str());
    return 1;
}

int WeatherManager::LoadState(XmlFile*, XmlNode* node)
{
    const char* name = node ? node->GetAttribute("WeatherName") : nullptr;
    // An empty or unknown name leaves the current weather in place, and the rest of the state is
    // still restored.
    SetWeatherByName(CStr(name ? name : ""));
    const char* dayTime = node ? node->GetAttribute("DayTime") : nullptr;
    // An absent or non-numeric value counts as 0 and goes through the same range test.
    const int saved = dayTime ? std::atoi(dayTime) : 0;
    // The time of day indexes the colour tables.
    if (saved >= Weather::kSunrise && saved < Weather::kTimeOfDayCount)
        m_timeOfDay = saved;
    else
        tkx::LogF(tkx::LOG_INFO, "WeatherManager: saved DayTime %d refused", saved);
    // Both the weather and the time of day may have changed, so colours come first, then what is
    // derived from them.
    ComputeColors();
    ApplyTimeOfDay();
    if (tkx::APP0)
        tkx::APP0->ReloadPostEffects();
    StartPostEffect();
    return 1;
}

int WeatherManager::SaveConfig(const CStr& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(2, "Weather"));
    document->AppendChild(root.get());
    ref_ptr<XmlNode> sets(document->CreateNode(2, "WeatherCommonSets"));
    root->AppendChild(sets.get());
    // Seconds go back to hours with three decimals, so 19800 is written as 5.500. The rounding can
    // shift a time slightly: 20000 is written as 5.556 and read back as 20001.
    for (int phase = 0; phase < Weather::kTimeOfDayCount; ++phase)
        sets->SetAttribute(weathermanager::kPhaseAttributes[phase],
                           FormatStr("%.3f", m_phaseTimes[phase] * weathermanager::kHoursPerSecond).c_str());
    sets->SetAttribute("starsTexture", m_starsTextureName.c_str());
    for (Weather* weather : m_allWeathers) {
        ref_ptr<XmlNode> item(document->CreateNode(2, "WeatherItem"));
        root->AppendChild(item.get());
        // This is the class name CreateWeather looks up when the file is loaded again.
        item->SetAttribute("class", weather->GetClass()->m_name);
        weather->WriteToXmlNode(document.get(), item.get());
    }
    tkx::ReplacingFile out(path.c_str());
    // Success needs all three steps in this order; a failed open or save means Commit is not
    // called.
    if (out.IsOpen() && document->Save(&out.File()) && out.Commit() == tkx::ReplacingFile::Result::Replaced)
        return 1;
    tkx::LogLine(tkx::LOG_INFO, CStr("Could not save Weather.xml into file ") + path);
    return 0;
}

void WeatherManager::Unload()
{
    if (tkx::IDevice* device = weathermanager::Device()) {
        device->ReleaseVertexBuffer(m_skyVertexBuffer);
        device->ReleaseIndexBuffer(m_skyIndexBuffer);
    }
    // Reset even without a device, so the old indices are not used again.
    m_skyVertexBuffer = m_skyIndexBuffer = -1;
    ReleaseWeathers();
    ReleaseTextures();
}

// Each weather is deleted once, through the owning list. The level list and the two pointers refer
// to the same objects, so they must be cleared along with it.
void WeatherManager::ReleaseWeathers()
{
    for (Weather* weather : m_allWeathers) {
        weather->Release();
        delete weather;
    }
    m_allWeathers.clear();
    m_levelWeathers.clear();
    m_current = m_previous = nullptr;
}

void WeatherManager::ReleaseTextures()
{
    if (tkx::IDevice* device = weathermanager::Device()) {
        device->ReleaseTexture(m_cloudsTexture);
        device->ReleaseTexture(m_starsTexture);
    }
    // Both indices return to -1 whether or not a device was there to release them.
    m_cloudsTexture = m_starsTexture = -1;
}
