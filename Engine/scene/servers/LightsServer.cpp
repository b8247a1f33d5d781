/*
 * Loads point-light descriptors as items and adds each light to the scene as a sphere of colour.
 * LoadItem turns a descriptor into a LightItemData, which the item list carries as an untyped
 * payload and Deactivate deletes. For each node the base class calls DrawSource, which sets the
 * light's values on the effects, draws the cells in reach, and then the roads and models found
 * through those cells. Flare textures are loaded and released along with the server's activation.
 */
#include "Engine/scene/servers/LightsServer.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/LensFlare.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/servers/ItemDescriptorFile.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <limits>

using namespace tkx;
using namespace tkx::cmn;

namespace lightsserver {

constexpr ItemDescriptorTexts kLightTexts = {"Light", "LightServer:: cannot load ",
                                             "LightsServer:: light descriptor missing in "};
constexpr int kLightRoadMode = 4;
constexpr int kModelLightMode = 3;
// Half the diagonal of a landscape cell.
constexpr float kCellReach = 128.0f * 0.707f;

// Within a light's sphere.
class SphereVolume final : public LightVolume {
public:
    SphereVolume(const CVector& position, float radius) : m_position(position), m_radius(radius) {}
    // The sphere radius passed in is ignored in favour of the fixed kCellReach of about 90.5. A
    // light of radius 50 therefore takes in cells whose centres are less than about 140.5 away,
    // however steep the ground.
    bool ReachesCell(int, int, const CVector& centre, float) override
    {
        return (m_position - centre).Length() < kCellReach + m_radius;
    }
    bool ReachesNode(const CVector& centre, float radius) override
    {
        // The comparison is strict, so spheres that merely touch do not count.
        return (m_position - centre).Length() < radius + m_radius;
    }

private:
    CVector m_position;
    float m_radius;
};

// "Radius" as a 32-bit integer; anything else keeps the default, logged.
int32_t ReadRadius(const XmlNode* element, const CStr& path)
{
    int64_t radius = LightItemData::kDefaultRadius;
    // The constant is returned rather than the variable, so it does not matter what a failed read
    // left there.
    if (!ReadInt64FromXml(radius, element, "Radius"))
        return LightItemData::kDefaultRadius;
    // Checked while still 64 bits wide, because narrowing first would hide the overflow:
    // 3000000000 exceeds 2147483647 and gives the default.
    if (radius < std::numeric_limits<int32_t>::min() || radius > std::numeric_limits<int32_t>::max()) {
        LogLine(LOG_INFO, CStr("LightsServer:: radius out of range in ") + path);
        return LightItemData::kDefaultRadius;
    }
    return int32_t(radius);
}

}  // namespace lightsserver

DataServer* CreateLightsServer(IDevice* device)
{
    return new LightsServer(device);
}

LightPassStatistics& LightsServer::Statistics()
{
    // A function-local static is built on first use and lasts for the process, so the constructor
    // can hand it to the base class by reference. The names stand in the order lights, cells,
    // models that ShowOncePerFrame prints, 12 units apart.
    static LightPassStatistics statistics{{{"numLights", 320.0f}, {"numLightCells", 332.0f}, {"numLightModels", 344.0f}}};
    return statistics;
}

LightsServer::LightsServer(IDevice* device, platform::MillisecondClock clock)
    : LightSourceServer(device, clock, "point lights", Statistics(), "LightServer: cannot read ")
{
}

LightsServer::~LightsServer()
{
    // Inside a destructor this call runs this class's own version. It uses the device, which must
    // therefore still exist when the server is deleted.
    Deactivate();
}

bool LightsServer::Activate()
{
    DataServer::Activate();
    if (!m_device)
        return true;
    // Releasing first keeps a repeated activation from loading a second set on top of the first.
    ReleaseFlareTextures(*m_device);
    LoadFlareTextures(*m_device);
    return true;
}

bool LightsServer::Deactivate()
{
    DataServer::Deactivate();
    for (Item& item : Items()) {
        // The payload is untyped, so the cast is needed for delete to run on the right type.
        // LoadItem stores nothing but LightItemData here.
        delete static_cast<LightItemData*>(item.payload);
        item.payload = nullptr;
    }
    Items().clear();
    // The index is rebuilt from the emptied list so that no name still leads to a removed item.
    RebuildNameIndex();
    if (m_device)
        ReleaseFlareTextures(*m_device);
    return true;
}

// Null both for a number without an item and for an item without a payload.
const LightItemData* LightsServer::GetLight(int item) const
{
    const Item* entry = GetItem(item);
    return entry ? static_cast<const LightItemData*>(entry->payload) : nullptr;
}

int LightsServer::LoadItem(const char* fileSpec, const CStr& id)
{
    // An id that is already loaded returns its item at once; the file named by the second request
    // is not opened.
    if (const int existing = GetItemByName(id, false); existing != -1)
        return existing;
    ItemDescriptor descriptor;
    // Nothing has been allocated yet, so a failure needs no clean-up.
    if (!OpenItemDescriptor(*this, fileSpec, lightsserver::kLightTexts, descriptor))
        return -1;
    auto* light = new LightItemData;
    // A borrowed pointer, valid while the local descriptor keeps its node.
    const XmlNode* element = descriptor.element.get();
    light->radius = lightsserver::ReadRadius(element, descriptor.path);
    // The results of these two reads are not checked, so a descriptor without a colour or a
    // lifetime still becomes an item.
    ReadXmlVector(light->colour, element, "Color");
    ReadXmlFloat(light->timeToLive, element, "Ttl");
    // The list takes over the light here, and Deactivate frees it.
    return AppendItem(light, descriptor.path, descriptor.path, id);
}

bool LightsServer::GetItemParam(int item, int id, void* out)
{
    const LightItemData* light = GetLight(item);
    // For this id out must point to a float, although the radius is stored as an integer. Any
    // other case, including an unknown item, goes to the base class.
    if (id == kRadiusParam && light && out) {
        *static_cast<float*>(out) = float(light->radius);
        return true;
    }
    return DataServer::GetItemParam(item, id, out);
}

void LightsServer::SetBeginStages()
{
    m_device->ResetTexCoords(0);
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kStageOff);
    m_device->SetTextureOp(1, kColourChannel, kStageOff);
    m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
}

void LightsServer::DrawSource(int item, const NodeLightRecord& record)
{
    World* world = LightPassWorld();
    if (!world)
        return;
    // Dereferenced without a test because RenderItem lets only items with a payload through.
    const LightItemData& light = *GetLight(item);
    // The fourth row of the node's matrix holds its translation, so this is the light's place in
    // the world.
    const CVector position(record.matrix.m41, record.matrix.m42, record.matrix.m43);
    const float radius = float(light.radius);
    // Begun only after the early return above, so that every begin reaches its EndStencilMask
    // below.
    m_device->BeginStencilMask();

    const ShadowResources& effects = world->GetSceneGraph().GetShadowResources();
    // The tree effect is absent from this loop: it receives the radius, colour and fade distance
    // below, but no position here.
    for (IEffect* effect : {effects.lsLightShader, effects.roadLightShader, effects.objectLightShader})
        if (effect)
            effect->SetVector(USER_FLOAT4_PARAM, position.x, position.y, position.z, 1.0f);
    for (IEffect* effect : {effects.lsLightShader, effects.roadLightShader, effects.objectLightShader,
                            effects.treeLightShader}) {
        if (!effect)
            continue;
        effect->SetFloat(USER_FLOAT_PARAM, radius);
        effect->SetVector3(USER_FLOAT3_PARAM, light.colour.x, light.colour.y, light.colour.z);
        effect->SetFloat(USER_FLOAT_PARAM2, LightFadeDistance());
    }

    IEffect* cellEffect = effects.lsLightShader;
    lightsserver::SphereVolume volume(position, radius);
    LitCells lit;
    // Must run before the roads and models, since it fills lit, which is empty for each new light.
    // A null cellEffect is allowed.
    DrawLitCells(*world, volume, cellEffect, 0, lit);

    // A second push inside the pass, popped at the end of this function so that EndPass finds its
    // own entry.
    m_device->PushAndSetCullMode(kCullCounterClockwise);
    DrawLitRoads(*world, lit, lightsserver::kLightRoadMode, volume);
    DataServer* models = SceneModelsServer();
    if (models && !lit.models.empty()) {
        m_device->SetTextureOp(0, kColourChannel, kModulate);
        m_device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
        m_device->SetAlphaTest(CVAR(alphaTestWorld).GetI(), false);
        // Render takes a plain array of node pointers, so the collected set is copied into
        // contiguous storage.
        tkx::Vector<SgNode*> nodes(lit.models.begin(), lit.models.end());
        ModelRenderParams params;
        params.mode = lightsserver::kModelLightMode;
        params.matrix = CMatrix{};
        params.position = position;
        params.value = radius;
        params.reflectedPass = false;
        params.impostors = true;
        models->Render(nodes.data(), int(nodes.size()), params);
        // The alpha test has no stack, so it is switched off by hand before the next source is
        // drawn.
        m_device->SetAlphaTest(0, false);
    }
    m_device->EndStencilMask();
    m_device->PopCullMode();
    // Models are counted per light, and also when there is no models server to draw them.
    m_statistics.models += int32_t(lit.models.size());
    ++m_statistics.lights;
}
