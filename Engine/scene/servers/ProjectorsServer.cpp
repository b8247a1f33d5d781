/*
 * Keeps projector items, each a radius and a texture read from a descriptor, and draws one such
 * light over the scene. LoadItem appends an item and Deactivate frees the payloads. SetBeginStages
 * sets the texture stages, while DrawSource takes a node's matrix, derives the view, the texture
 * matrix and the culling frustum from it, and draws the cells, then the roads, then the models.
 * That order matters, because the cell pass fills the lit set that the later passes read.
 */
#include "Engine/scene/servers/ProjectorsServer.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/Frustum.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/servers/ItemDescriptorFile.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <cmath>
#include <limits>

using namespace tkx;
using namespace tkx::cmn;

namespace projectorsserver {

constexpr ItemDescriptorTexts kProjectorTexts = {"Projector", "ProjectorsServer:: cannot load ",
                                                 "ProjectorsServer:: projector descriptor missing in "};
// Shared by TextureProjection and by the culling frustum in DrawSource. The two must agree: a
// frustum narrower than the projected picture would drop cells that the picture still covers.
constexpr float kFieldOfView = 1.0471976f;  // 60 degrees
constexpr float kNear = 0.1f, kFar = 100.0f;
constexpr int kProjectorRoadMode = 2;
constexpr int kModelProjectorMode = 2;

// Within a projector frustum.
class FrustumVolume final : public LightVolume {
public:
    // Keeps only a reference, so the frustum must outlive the volume; DrawSource holds both on its
    // stack.
    explicit FrustumVolume(Frustum& frustum) : m_frustum(frustum) {}
    bool ReachesCell(int, int, const CVector& centre, float radius) override
    {
        // The cell indices play no part: a cell counts as reached when its bounding sphere is
        // visible in the frustum.
        return m_frustum.IsSphereVisible(centre, radius);
    }
    bool ReachesNode(const CVector& centre, float radius) override { return m_frustum.IsSphereVisible(centre, radius); }

private:
    Frustum& m_frustum;
};

// Clamping repeats the edge texels for coordinates outside 0 to 1; with wrapping the picture would
// tile across the ground beside the beam.
void SetClamped(IDevice& device, TexHandle texture)
{
    device.SetTextureParam(texture, kAddressU, kClamp);
    device.SetTextureParam(texture, kAddressV, kClamp);
}

// "Radius" as a 32-bit integer; anything else keeps 0, logged.
int32_t ReadRadius(const XmlNode* element, const CStr& path)
{
    // Read as 64 bits so that the range can be tested before narrowing. 3000000000 is above
    // 2147483647, so it is logged and gives 0, while -5 is in range and is returned as it stands.
    // An absent value gives 0 without a log line.
    int64_t radius = 0;
    if (!ReadInt64FromXml(radius, element, "Radius"))
        return 0;
    if (radius < std::numeric_limits<int32_t>::min() || radius > std::numeric_limits<int32_t>::max()) {
        LogLine(LOG_INFO, CStr("ProjectorsServer:: radius out of range in ") + path);
        return 0;
    }
    return int32_t(radius);
}

}  // namespace projectorsserver

DataServer* CreateProjectorsServer(IDevice* device)
{
    return new ProjectorsServer(device);
}

LightPassStatistics& ProjectorsServer::Statistics()
{
    // One function-local object serves every instance. It is built on first use, so the
    // constructor can hand it to the base before this object's own members exist.
    static LightPassStatistics statistics{{{"numProjectors", 284.0f}, {"numProjCells", 296.0f}, {"numProjModels", 308.0f}}};
    return statistics;
}

CMatrix ProjectorsServer::TextureProjection()
{
    // The scale is 1 / tan(30 degrees), about 1.732. A point 30 degrees off the axis has x / z of
    // 0.577, which scales to 1, the edge of clip space.
    const float scale = 1.0f / std::tan(projectorsserver::kFieldOfView * 0.5f);
    const CMatrix perspective = CMatrix::Perspective(scale, scale, projectorsserver::kNear, projectorsserver::kFar);
    // Vectors are rows here, so the fourth row adds 0.5 w after the scaling. After the divide,
    // clip x of -1 and 1 become u 0 and 1, and clip y of 1 and -1 become v 0 and 1, since v grows
    // downward.
    CMatrix toTexture{};
    toTexture.m11 = 0.5f;
    toTexture.m22 = -0.5f;
    toTexture.m33 = 0.5f;
    toTexture.m41 = toTexture.m42 = toTexture.m43 = 0.5f;
    toTexture.m44 = 1.0f;
    return CMatrix::Multiply(perspective, toTexture);
}

ProjectorsServer::ProjectorsServer(IDevice* device, platform::MillisecondClock clock)
    : LightSourceServer(device, clock, "projectors", Statistics(), "DataServer: cannot read "),
      m_projection(TextureProjection())
{
    // A null device is allowed: the attenuation handle then stays -1, and LoadItem and Deactivate
    // skip their texture work.
    if (!m_device)
        return;
    m_device->LoadTexture(&m_attenuation, CStr(kAttenuationTexture), 0);
    m_device->SetTextureParam(m_attenuation, kFilterParam, kPointFilter);
    projectorsserver::SetClamped(*m_device, m_attenuation);
}

ProjectorsServer::~ProjectorsServer()
{
    // Must run here, because once this destructor ends the base can no longer reach this override,
    // and the payloads and their textures would leak.
    Deactivate();
    if (m_device)
        m_device->ReleaseTexture(m_attenuation);
}

bool ProjectorsServer::Deactivate()
{
    DataServer::Deactivate();
    for (Item& item : Items()) {
        // The payload goes back to the type LoadItem allocated, so that delete matches the new.
        // The texture is released first, while its handle can still be read.
        auto* projector = static_cast<ProjectorItemData*>(item.payload);
        if (projector && m_device)
            m_device->ReleaseTexture(projector->texture);
        delete projector;
        item.payload = nullptr;
    }
    Items().clear();
    // The name index is rebuilt after the list is emptied; otherwise GetItemByName could still
    // find indices of removed items.
    RebuildNameIndex();
    return true;
}

const ProjectorItemData* ProjectorsServer::GetProjector(int item) const
{
    const Item* entry = GetItem(item);
    return entry ? static_cast<const ProjectorItemData*>(entry->payload) : nullptr;
}

int ProjectorsServer::LoadItem(const char* fileSpec, const CStr& id)
{
    // A name that is already loaded returns its existing index and fileSpec is ignored, so one id
    // does not get a second payload or texture.
    if (const int existing = GetItemByName(id, false); existing != -1)
        return existing;
    ItemDescriptor descriptor;
    if (!OpenItemDescriptor(*this, fileSpec, projectorsserver::kProjectorTexts, descriptor))
        return -1;
    auto* projector = new ProjectorItemData;
    projector->radius = projectorsserver::ReadRadius(descriptor.element.get(), descriptor.path);
    CStr texture;
    // Without a "Texture" value or a device the handle stays -1, and the item is still appended
    // with its radius.
    if (ReadXmlString(texture, descriptor.element.get(), "Texture") && m_device) {
        m_device->LoadTexture(&projector->texture, texture, kUncompressedTexture);
        projectorsserver::SetClamped(*m_device, projector->texture);
    }
    return AppendItem(projector, descriptor.path, descriptor.path, id);
}

bool ProjectorsServer::GetItemParam(int item, int id, void* out)
{
    const ProjectorItemData* projector = GetProjector(item);
    // The caller's buffer must hold a float, although the radius is stored as an integer. An
    // unknown item or a null buffer falls through to the base with the same arguments.
    if (id == kRadiusParam && projector && out) {
        *static_cast<float*>(out) = float(projector->radius);
        return true;
    }
    return DataServer::GetItemParam(item, id, out);
}

void ProjectorsServer::SetBeginStages()
{
    m_device->ResetTexCoords(1);
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
    m_device->SetTextureOp(1, kColourChannel, kModulateCurrent);
    m_device->SetTextureOp(1, kAlphaChannel, kSelectCurrent);
    // Turning stage 2 off ends the texture cascade, so stages left on by earlier drawing cannot
    // add to the result.
    m_device->SetTextureOp(2, kColourChannel, kStageOff);
    m_device->SetTextureOp(2, kAlphaChannel, kStageOff);
}

void ProjectorsServer::DrawSource(int item, const NodeLightRecord& record)
{
    World* world = LightPassWorld();
    if (!world)
        return;
    // The item must exist by now, as its data is dereferenced directly.
    const ProjectorItemData& projector = *GetProjector(item);
    const CVector position(record.matrix.m41, record.matrix.m42, record.matrix.m43);
    const CVector direction(record.matrix.m21, record.matrix.m22, record.matrix.m23);
    const CMatrix view = CMatrix::LookAt(position, position + direction, CVector(0.0f, 1.0f, 0.0f));
    // With row vectors the view comes first: world space goes to projector space, then to texture
    // space. The projection does not depend on the item, so the constructor computes it once.
    const CMatrix toProjector = CMatrix::Multiply(view, m_projection);
    const auto* matrix = reinterpret_cast<const D3DMATRIX*>(&toProjector);
    // Points from the lit surface back to the projector, the opposite of the beam, and has unit
    // length whatever scale the node's matrix carries.
    const CVector toward = -direction.Normalized();
    const float radius = float(projector.radius);
    m_device->SetTexture(0, projector.texture, -1.0);
    // The far plane is the item's own radius, not kFar, so this frustum limits the reach while the
    // texture matrix keeps its fixed depth range.
    Frustum frustum;
    frustum.Build(position, view, projectorsserver::kFieldOfView, projectorsserver::kFieldOfView, projectorsserver::kNear,
                  radius);
    // Opened only after the world check, so the early return cannot leave the mask open.
    // Everything drawn up to EndStencilMask shares this scope.
    m_device->BeginStencilMask();

    const ShadowResources& effects = world->GetSceneGraph().GetShadowResources();
    // The tree effect is left out of this list and gets only the fade distance and the radius
    // below. Effects may be null, hence the checks.
    IEffect* const positioned[] = {effects.lsProjectorShader, effects.roadProjectorShader, effects.objProjectorShader};
    for (IEffect* effect : positioned) {
        if (!effect)
            continue;
        effect->SetMatrix(USER_FLOAT4x4_PARAM, matrix);
        effect->SetVector(USER_FLOAT4_PARAM, position.x, position.y, position.z, 1.0f);
        effect->SetVector3(USER_FLOAT3_PARAM, toward.x, toward.y, toward.z);
        effect->SetTexture(DIFFUSE_MAP_0, projector.texture);
    }
    for (IEffect* effect : {effects.lsProjectorShader, effects.roadProjectorShader})
        if (effect)
            effect->SetFloat(USER_FLOAT_PARAM, radius);
    for (IEffect* effect : {effects.lsProjectorShader, effects.roadProjectorShader, effects.objProjectorShader,
                            effects.treeProjectorShader})
        if (effect)
            effect->SetFloat(USER_FLOAT_PARAM2, LightFadeDistance());

    IEffect* cellEffect = effects.lsProjectorShader;
    projectorsserver::FrustumVolume volume(frustum);
    LitCells lit;
    DrawLitCells(*world, volume, cellEffect, 1, lit);

    m_device->PushAndSetCullMode(kCullCounterClockwise);
    DrawLitRoads(*world, lit, projectorsserver::kProjectorRoadMode, volume);
    DataServer* models = SceneModelsServer();
    // With no lit models the alpha test and stage 1 stay untouched.
    if (models && !lit.models.empty()) {
        for (IEffect* effect : {effects.objProjectorShader, effects.treeProjectorShader})
            if (effect)
                effect->SetFloat(USER_FLOAT_PARAM, radius);
        m_device->SetTextureOp(1, kAlphaChannel, kSelectTexture);
        m_device->SetAlphaTest(CVAR(alphaTestWorld).GetI(), false);
        // Copied into a vector because Render takes a pointer and a count.
        tkx::Vector<SgNode*> nodes(lit.models.begin(), lit.models.end());
        ModelRenderParams params;
        params.mode = projectorsserver::kModelProjectorMode;
        params.matrix = toProjector;
        params.position = position;
        params.direction = toward;
        params.value = radius;
        params.reflectedPass = false;
        params.impostors = true;
        models->Render(nodes.data(), int(nodes.size()), params);
        m_device->SetAlphaTest(0, false);
        m_device->SetTextureOp(1, kColourChannel, kStageOff);
        m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
    }
    m_device->EndStencilMask();
    m_device->PopCullMode();
    // Counts the models found within reach, even when there is no models server to draw them.
    m_statistics.models += int32_t(lit.models.size());
    ++m_statistics.lights;
}
