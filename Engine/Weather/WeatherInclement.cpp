/*
 * Rain and thunderstorm weathers that place scene nodes from the camera's view and, for the storm,
 * brighten the weather colours. Init sets defaults, ReadFromXmlNode replaces them, and Activate
 * builds the nodes that m_effectNodes holds until Deactivate. PlaceEffects only computes positions
 * from a camera ray; Update then moves the nodes there, so a camera move shows once both have run.
 * The storm adds a timer in StepThunder, whose flash state ComputeColor reads when colours are
 * next computed.
 */
#include "Engine/Weather/WeatherInclement.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/Quaternion.h"
#include "Core/xml/XmlNode.h"
#include "Engine/KernelTime.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/VerticalRays.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cstdlib>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace weatherinclement {
namespace {

constexpr const char* kWeatherNode = "weatherNode";
constexpr const char* kDefaultLightEffect = "ET_PS_LIGHT_WEATHER1";
constexpr float kLightningAboveGround = 300.0f;
constexpr float kCellSize = 128.0f;
constexpr float kLightningRange = 0.95f;
// A thunderstorm names at most this many light effects.
constexpr int kMaxLightEffects = 100;
// Used as a modulus in SpawnLightning, so a flash gets 0 to 3 effects and never 4.
constexpr int kMaxLightningPerFlash = 4;

tkx::IDevice* Device()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

// A missing attribute leaves value as it was, so the defaults set by Init survive a sparse node.
// Text that is not a number gives 0, as atoi does.
void ReadInt(int& value, const XmlNode* node, const char* name)
{
    if (const char* text = node->GetAttribute(name))
        value = std::atoi(text);
}

// The camera position and the unit direction through the screen pixel; false without a device.
bool CameraRay(float x, float y, CVector& position, CVector& direction)
{
    tkx::IDevice* device = Device();
    if (!device)
        return false;
    position = *device->GetEyePosition();
    device->ScreenToRay(&direction, x, y);
    return true;
}

}  // namespace
}  // namespace weatherinclement

tkx::Class WeatherInclement::s_class = {"WeatherInclement", sizeof(WeatherInclement),
                                        tkx::CreateInstanceOf<WeatherInclement>, &Weather::StaticClass};
tkx::Class WeatherThunderstorm::s_class = {"WeatherThunderstorm", sizeof(WeatherThunderstorm),
                                           tkx::CreateInstanceOf<WeatherThunderstorm>, &WeatherInclement::StaticClass};

WeatherInclement::~WeatherInclement() = default;

// The numbers set here last when the XML node lacks their attribute. The two names do not:
// ReadFromXmlNode empties an absent one, and FindItem then refuses it, so that effect is left out.
void WeatherInclement::Init()
{
    Weather::Init();
    m_particleName = "ET_PS_RAIN_WEATHER";
    m_soundName = "ET_S_RAIN";
    m_density = 5;
    m_distance = 20.0f;
    m_effectPosition = CVector(0.0f, 0.0f, 0.0f);
    m_distanceFactor = 0.8f;
}

bool WeatherInclement::ReadFromXmlNode(XmlFile* file, XmlNode* node)
{
    Weather::ReadFromXmlNode(file, node);
    ReadFloatAttribute(m_distanceFactor, node, "reduceDistFactor");
    const char* particle = node->GetAttribute("inclementWeatherPS");
    m_particleName = particle ? particle : "";
    const char* sound = node->GetAttribute("soundName");
    m_soundName = sound ? sound : "";
    weatherinclement::ReadInt(m_density, node, "density");
    ReadFloatAttribute(m_distance, node, "distance");
    // A density of 0 becomes 1 and 25 becomes 10. The distance is not limited here but in
    // PlaceEffects, so WriteToXmlNode writes it unlimited.
    m_density = std::clamp(m_density, kMinDensity, kMaxDensity);
    return true;
}

bool WeatherInclement::WriteToXmlNode(XmlFile* file, XmlNode* node)
{
    Weather::WriteToXmlNode(file, node);
    WriteFloatAttribute(node, "reduceDistFactor", m_distanceFactor);
    node->SetAttribute("inclementWeatherPS", m_particleName.c_str());
    node->SetAttribute("soundName", m_soundName.c_str());
    WriteIntAttribute(node, "density", m_density);
    WriteFloatAttribute(node, "distance", m_distance);
    return true;
}

bool WeatherInclement::FindItem(const CStr& name, ServerItemHandle& handle)
{
    if (!tkx::APP0 || name.IsEmpty())
        return false;
    // The handle is overwritten even when the result is false, so a caller may use it only after
    // true.
    handle = tkx::APP0->GetServerItemHandle(name);
    return handle != item_handle::kFallback;
}

SgNode* WeatherInclement::CreateRootNode(ServerItemHandle handle)
{
    SceneGraph* scene = GetSceneGraph();
    // A node is made only when the scene exists, so the scene needs no second test before the node
    // is attached.
    SgNode* node = scene && tkx::APP0 ? tkx::APP0->CreateNodeFromHandle(handle) : nullptr;
    if (node)
        scene->GetRoot()->AddChild(node);
    return node;
}

void WeatherInclement::CreateEffects()
{
    // Removing the old nodes first keeps a repeated activation from doubling the rain.
    Deactivate();
    SceneGraph* scene = GetSceneGraph();
    if (!scene)
        return;
    ServerItemHandle handle = 0;
    if (FindItem(m_particleName, handle)) {
        // One node per unit of density, all from the same handle. A node that can't be made is
        // skipped, so the list may be shorter than the density but gets no null entry.
        for (int i = 0; i < m_density; ++i) {
            SgNode* node = CreateRootNode(handle);
            if (!node)
                continue;
            node->SetScale(CVector(1.0f, 1.0f, 1.0f));
            node->SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
            node->SetSaveWithParent(false);
            node->Update(false, true);
            scene->LinkToGrid(node);
            m_effectNodes.push_back(node);
        }
    }
    // Leaving here skips only the sound; the emitters already made stay in place.
    if (!FindItem(m_soundName, handle))
        return;
    if (SgNode* node = CreateRootNode(handle)) {
        node->SetSaveWithParent(false);
        scene->LinkToGrid(node);
        // The sound shares the emitters' list, so Update moves it and Deactivate removes it along
        // with them.
        m_effectNodes.push_back(node);
    }
}

int WeatherInclement::Deactivate()
{
    SceneGraph* scene = GetSceneGraph();
    for (SgNode* node : m_effectNodes) {
        if (!tkx::Assert(node != nullptr, weatherinclement::kWeatherNode) || !scene)
            continue;
        scene->UnlinkFromGrid(node);
        // RemoveNode gets the address of the loop's own copy, so the entries in m_effectNodes keep
        // their old pointers until the clear below.
        scene->RemoveNode(&node);
    }
    m_effectNodes.clear();
    return 1;
}

int WeatherInclement::PlaceEffects()
{
    // A distance of 250 is used as 100, and a negative one as 0, which puts the effects at the
    // camera itself.
    const float d = std::clamp(m_distance, 0.0f, kMaxDistance);
    CVector position, direction;
    // Half the width and row 0 give the top centre pixel. Without a device the previous effect
    // position stays in force.
    if (weatherinclement::CameraRay(float(CVAR(r_width).GetI()) * 0.5f, 0.0f, position, direction))
        m_effectPosition = position + direction * d;
    return 1;
}

int WeatherInclement::Update(float intensity, float timeOfDaySeconds)
{
    Weather::Update(intensity, timeOfDaySeconds);
    SceneGraph* scene = GetSceneGraph();
    for (SgNode* node : m_effectNodes) {
        if (!tkx::Assert(node != nullptr, weatherinclement::kWeatherNode))
            continue;
        // All nodes share one origin, the one PlaceEffects stored last. The relink comes after the
        // move so that the grid is updated with the new origin.
        node->SetOrigin(m_effectPosition);
        if (scene)
            scene->RelinkToGrid(node, false);
    }
    return 1;
}

// With 300 and 600 a remainder of 120 is raised to 300 and one of 450 is kept; 600 itself is not
// reached. The test on max also guards the modulo against a zero divisor.
int WeatherThunderstorm::RandomBetween(int min, int max)
{
    if (max <= 0)
        return min;
    const int value = tkx::Rand() % max;
    return value < min ? min : value;
}

// Runs again at the start of each flash, so that flash's length and the wait until the next one
// are drawn together.
void WeatherThunderstorm::DrawDutyAndPeriod()
{
    m_duty = RandomBetween(m_minThunderDuty, m_maxThunderDuty);
    m_period = RandomBetween(m_minThunderPeriod, m_maxThunderPeriod);
}

void WeatherThunderstorm::Init()
{
    WeatherInclement::Init();
    m_lastThunder = int(tkx::KernelTime());
    m_thundering = false;
    m_flashFactor = 0.0f;
    m_lightEffectCount = 1;
    m_maxThunderDuty = 600;
    m_minThunderDuty = 300;
    m_minThunderPeriod = 30000;
    m_maxThunderPeriod = 60000;
    m_lightningPosition = CVector(0.0f, 0.0f, 0.0f);
    // Must follow the four limits above, which the draw reads.
    DrawDutyAndPeriod();
    m_lightEffectNames.assign(1, CStr(weatherinclement::kDefaultLightEffect));
    m_lightEffectHandles.clear();
    ServerItemHandle handle = 0;
    if (FindItem(m_lightEffectNames.front(), handle))
        m_lightEffectHandles.push_back(handle);
}

bool WeatherThunderstorm::ReadFromXmlNode(XmlFile* file, XmlNode* node)
{
    WeatherInclement::ReadFromXmlNode(file, node);
    weatherinclement::ReadInt(m_minThunderDuty, node, "minThunderDuty");
    weatherinclement::ReadInt(m_maxThunderDuty, node, "maxThunderDuty");
    weatherinclement::ReadInt(m_minThunderPeriod, node, "minThunderPeriod");
    weatherinclement::ReadInt(m_maxThunderPeriod, node, "maxThunderPeriod");
    weatherinclement::ReadInt(m_lightEffectCount, node, "lightEffectCount");
    // A count of 250 is cut to 100 before the loop below uses it. A zero or negative count passes
    // and simply yields no names.
    if (m_lightEffectCount > weatherinclement::kMaxLightEffects) {
        tkx::LogF(tkx::LOG_INFO, "Weather %s: lightEffectCount %d cut to %d", GetName().c_str(), m_lightEffectCount,
                  weatherinclement::kMaxLightEffects);
        m_lightEffectCount = weatherinclement::kMaxLightEffects;
    }
    // The draw made in Init used the default limits, so it is repeated with those just read.
    DrawDutyAndPeriod();
    m_lightEffectNames.clear();
    // Attribute numbers start at 1. An absent name is kept as an empty entry, so later names hold
    // their numbers when WriteToXmlNode writes them back.
    for (int i = 1; i <= m_lightEffectCount; ++i) {
        const char* name = node->GetAttribute(FormatStr("lightEffectName%d", i).c_str());
        m_lightEffectNames.push_back(CStr(name ? name : ""));
    }
    for (const CStr& name : m_lightEffectNames) {
        ServerItemHandle handle = 0;
        if (FindItem(name, handle))
            m_lightEffectHandles.push_back(handle);
    }
    return true;
}

bool WeatherThunderstorm::WriteToXmlNode(XmlFile* file, XmlNode* node)
{
    WeatherInclement::WriteToXmlNode(file, node);
    WriteIntAttribute(node, "minThunderDuty", m_minThunderDuty);
    WriteIntAttribute(node, "maxThunderDuty", m_maxThunderDuty);
    WriteIntAttribute(node, "minThunderPeriod", m_minThunderPeriod);
    WriteIntAttribute(node, "maxThunderPeriod", m_maxThunderPeriod);
    WriteIntAttribute(node, "lightEffectCount", m_lightEffectCount);
    for (size_t i = 0; i < m_lightEffectNames.size(); ++i)
        node->SetAttribute(FormatStr("lightEffectName%d", int(i + 1)).c_str(), m_lightEffectNames[i].c_str());
    if (m_lightEffectNames.empty())
        node->SetAttribute("lightEffectName", "");
    return true;
}

void WeatherThunderstorm::Activate()
{
    CreateEffects();
    // StepThunder tests for more than the period, so the flash starts at the first update later
    // than m_lastThunder, and that flash draws a normal period again.
    m_period = 0;
}

int WeatherThunderstorm::PlaceEffects()
{
    WeatherInclement::PlaceEffects();
    // At least 1, because the width is the divisor of the random column below.
    const int width = std::max(CVAR(r_width).GetI(), 1);
    CVector position, direction;
    if (!weatherinclement::CameraRay(float(tkx::Rand() % width), float(CVAR(r_height).GetI()) * 0.5f, position, direction))
        return 1;
    // A radius of 10 cells gives 10 * 128 * 0.95 = 1216 units along the ray. The height reached
    // this way is temporary: Update replaces y with one measured from the ground.
    const int cells = Landscape::GetViewCellRadius(CVAR(lsViewDistanceDivider).GetF());
    m_lightningPosition = position + direction * (float(cells) * weatherinclement::kCellSize * weatherinclement::kLightningRange);
    return 1;
}

int WeatherThunderstorm::Update(float intensity, float timeOfDaySeconds)
{
    WeatherInclement::Update(intensity, timeOfDaySeconds);
    // Must come before StepThunder, which may spawn lightning at this position in the same call.
    m_lightningPosition.y =
        TraceHeightAt(m_lightningPosition.x, m_lightningPosition.z, false) + weatherinclement::kLightningAboveGround;
    StepThunder(int(tkx::KernelTime()));
    return 1;
}

// Times are in ms, and the period runs from the start of one flash to the next. With a duty of 400
// and a start at 1000, the factor is 0 at 1000, 0.25 at 1100 and 1 at 1400; at 1401 the flash
// ends.
void WeatherThunderstorm::StepThunder(int now)
{
    if (now - m_lastThunder > m_period) {
        DrawDutyAndPeriod();
        m_thundering = true;
        m_thunderStart = m_lastThunder = now;
        m_flashFactor = 1.0f;
        SpawnLightning();
    }
    if (now - m_thunderStart > m_duty)
        m_thundering = false;
    // A duty of 0 or less ends the flash at once (no division by it).
    if (m_thundering)
        m_flashFactor = m_duty > 0 ? float(now - m_thunderStart) / float(m_duty) : 1.0f;
}

void WeatherThunderstorm::SpawnLightning()
{
    SceneGraph* scene = GetSceneGraph();
    // Without any resolved light effect the flash still whitens the colours; only the nodes are
    // left out.
    if (m_lightEffectHandles.empty() || !scene)
        return;
    const int count = tkx::Rand() % weatherinclement::kMaxLightningPerFlash;
    for (int i = 0; i < count; ++i) {
        const size_t n = m_lightEffectHandles.size();
        const ServerItemHandle handle = m_lightEffectHandles[n >= 2 ? size_t(tkx::Rand()) % n : 0];
        SgNode* node = tkx::APP0 ? tkx::APP0->CreateNodeFromHandle(handle) : nullptr;
        if (!node)
            continue;
        node->SetOrigin(m_lightningPosition);
        node->SetSaveWithParent(false);
        node->Update(false, true);
        scene->GetRoot()->AddChild(node);
        scene->LinkToGrid(node);
        // These nodes are not put in m_effectNodes, so Update doesn't move them and Deactivate
        // doesn't remove them.
        scene->RemoveIfFree(node);
    }
}

int WeatherThunderstorm::ComputeColor(int type, int timeOfDay)
{
    Weather::ComputeColor(type, timeOfDay);
    // The flash factor keeps its last value after a flash, so m_thundering decides. The range test
    // protects the index into m_currentColors.
    if (!m_thundering || type < 0 || type >= kColorTypeCount)
        return 1;
    WeatherColor& c = m_currentColors[type];
    // Blends from white to the weather's own colour: a component of 55 gives 255 at factor 0, 155
    // at 0.5 and 55 at 1.
    for (float* component : {&c.r, &c.g, &c.b})
        *component = (*component - 255.0f) * m_flashFactor + 255.0f;
    return 1;
}
