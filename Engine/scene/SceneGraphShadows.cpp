// The shadow technique and the shadow, projector, light, sprite and contour resources of the
// scene graph (ShadowResources.h): made with the world, the shadow textures made again when
// their size settings change, released with the world.
#include "Engine/scene/SceneGraph.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <iterator>

namespace {

using EffectMember = tkx::IEffect* ShadowResources::*;

// The field is held as a member pointer, so one table row says both what to load and where to
// store it. InitShadowResources and ReleaseShadowResources walk the same kSceneEffects rows this
// way.
struct EffectFile {
    EffectMember member;
    const char* file;
    const char* name;  // the assertion's text when the file does not load
};

// Loaded only when shadow maps are unavailable. ReleaseShadowResources names these fields itself
// instead of walking this table, so a row added here needs an entry in that list too.
constexpr EffectFile kProjectedShadowEffects[] = {
    {&ShadowResources::lsShadowShader, "data/shaders/lsShadows.fx", "m_lsShadowShader"},
    {&ShadowResources::roadShadowShader, "data/shaders/roadShadows.fx", "m_roadShadowShader"},
    {&ShadowResources::lsDetailShadowShader, "data/shaders/lsDetailedShadows.fx", "m_lsDetailShadowShader"},
    {&ShadowResources::roadDetailShadowShader, "data/shaders/roadDetailedShadows.fx", "m_roadDetailShadowShader"},
    {&ShadowResources::shadowShader, "data/shaders/shadow.fx", "m_shadowShader"},
};

// Loaded after the shadow resources of either technique, in this order.
constexpr EffectFile kSceneEffects[] = {
    {&ShadowResources::roadProjectorShader, "data/shaders/roadProjector.fx", "m_roadProjectorShader"},
    {&ShadowResources::lsProjectorShader, "data/shaders/lsProjector.fx", "m_lsProjectorShader"},
    {&ShadowResources::objProjectorShader, "data/shaders/objectProjector.fx", "m_objProjectorShader"},
    {&ShadowResources::treeProjectorShader, "data/shaders/treeProjector.fx", "m_treeProjectorShader"},
    {&ShadowResources::lsLightShader, "data/shaders/lsLight.fx", "m_lsLightShader"},
    {&ShadowResources::roadLightShader, "data/shaders/roadLight.fx", "m_roadLightShader"},
    {&ShadowResources::objectLightShader, "data/shaders/objectlight.fx", "m_objectLightShader"},
    {&ShadowResources::treeLightShader, "data/shaders/treeLight.fx", "m_treeLightShader"},
    {&ShadowResources::roadSpriteShader, "data/shaders/roadSprite.fx", "m_roadSpriteShader"},
    {&ShadowResources::landscapeSpriteShader, "data/shaders/lsSprite.fx", "m_landscapeSpriteShader"},
    {&ShadowResources::contourShader, "data/shaders/contour.fx", "m_contourShader"},
};

// Both techniques load this file: shadow maps then select its "Tech2", projected shadows its
// "Tech1".
constexpr const char* kBlurShadowFile = "data/shaders/blurShadow.fx";
constexpr const char* kShadowMapFile = "data/shaders/shadowMap.fx";

// Texture kinds of CreateTexture and the parameters of SetTextureParam set here.
constexpr int kRenderTarget = 0, kSecondRenderTarget = 6, kDepthTexture = 9;
constexpr int kLinearFilter = 2, kLinearMipFilter = 5;
constexpr int kVertexShader11 = 0, kPixelShader11 = 3;

// Returns null when the file does not load, after an assertion with the field's name; the callers
// here store that null. Pass false for defaultTechnique when the caller selects a technique by
// name afterwards, as both loads of the blur effect do.
tkx::IEffect* LoadEffect(tkx::IDevice* device, const char* file, const char* name, bool defaultTechnique)
{
    tkx::IEffect* effect = device->LoadEffect(file, true, {});
    if (!tkx::Assert(effect != nullptr, name))
        return nullptr;
    if (defaultTechnique)
        effect->SelectTechnique(true);
    return effect;
}

// A failed load asserts, but the null pointer is still returned and stored; ReleaseObject later
// passes over it.
tkx::IHlslShader* LoadShader(tkx::IDevice* device, const char* file, const char* entry, int profile, const char* name)
{
    tkx::IHlslShader* shader = device->LoadHlslShader(file, entry, profile, {});
    tkx::Assert(shader != nullptr, name);
    return shader;
}

// Makes a square texture. A negative filter sets no filter parameter, as for "$TexShadow". The
// handle starts at -1, the value ReleaseTexture and the shadow map getters read as no texture.
tkx::TexHandle MakeTexture(tkx::IDevice* device, const char* name, int size, int kind, int filter)
{
    tkx::TexHandle handle = -1;
    device->CreateTexture(&handle, name, size, size, kind);
    if (filter >= 0)
        device->SetTextureParam(handle, tkx::kFilterParam, filter);
    return handle;
}

// The width alone can be compared with a size setting, since MakeTexture gives both sides the same
// size.
int TextureWidth(tkx::IDevice* device, tkx::TexHandle handle)
{
    int width = 0, height = 0;
    device->GetTextureSize(handle, &width, &height);
    return width;
}

// Handle 0 counts as a texture; only negative handles are passed over. Writing -1 back through the
// reference makes a second release do nothing.
void ReleaseTexture(tkx::IDevice* device, tkx::TexHandle& handle)
{
    if (handle >= 0)
        device->ReleaseTexture(handle);
    handle = -1;
}

// Serves effects and shaders alike. The field is set to null through the reference, so it does not
// keep pointing at the object given up here.
template <class Resource> void ReleaseObject(Resource*& resource)
{
    if (resource)
        resource->Release();
    resource = nullptr;
}

// Asked anew on each call, so a change of the setting or the weather takes effect without any
// resource being made again. Without a world there are no shadows.
bool WeatherCastsShadows()
{
    ISceneWorld* world = GetSceneWorld();
    return CVAR(dsShadows).GetB() && world && world->GetShadowVisibility();
}

}  // namespace

// Has to run before InitShadowResources, which picks one technique's resources by
// s_shadowMapsAvailable. That flag must then keep its value while the resources exist: if it
// turned true after a projected setup, InitShadowTextures would take the shadow map branch and
// leave texShadow at its old size.
void SceneGraph::DetectShadowSupport(tkx::IDevice* device)
{
    s_shadowMapsAvailable = CVAR(g_shadowMap).GetB() && device->GetFeature(tkx::FEATURE_PS20);
    s_depthShadowMapsAvailable = CVAR(g_shadowMapDepthTextures).GetB() && device->GetFeature(tkx::FEATURE_DEPTH_TEXTURES);
}

bool SceneGraph::UseShadowMaps() const
{
    return s_shadowMapsAvailable && WeatherCastsShadows();
}

// The negated flag means that this and UseShadowMaps are not both true; both are false while the
// weather casts no shadows.
bool SceneGraph::UseProjectedShadows() const
{
    return !s_shadowMapsAvailable && WeatherCastsShadows();
}

// A negative depth handle means that there is no depth map, so the colour map is the answer even
// when colour is false.
tkx::TexHandle SceneGraph::GetShadowMap0(bool colour) const
{
    return colour || m_shadow.shadowMapDepth0 < 0 ? m_shadow.shadowMapColor0 : m_shadow.shadowMapDepth0;
}

tkx::TexHandle SceneGraph::GetShadowMap1(bool colour) const
{
    return colour || m_shadow.shadowMapDepth1 < 0 ? m_shadow.shadowMapColor1 : m_shadow.shadowMapDepth1;
}

// Fills the fields without releasing what they hold, so ReleaseShadowResources has to come first
// if resources already exist. A failed load leaves its field null and the rest are still loaded.
void SceneGraph::InitShadowResources(tkx::IDevice* device)
{
    // Without a render device (tools, tests of the scene alone) the scene has no resources.
    if (!device)
        return;
    if (s_shadowMapsAvailable) {
        InitShadowMapTextures(device, true);
        m_shadow.blurShadowShader = LoadEffect(device, kBlurShadowFile, "m_blurShadowShader", false);
        if (m_shadow.blurShadowShader)
            m_shadow.blurShadowShader->SetTechniqueByName("Tech2");
        m_shadow.shadowmapShader = LoadEffect(device, kShadowMapFile, "m_shadowmapShader", true);
        m_shadow.shadowMapProfiler = tkx::APP0 ? tkx::APP0->GetProfiler().FindSection("shadowmap") : nullptr;
    } else {
        // The blur texture shares the detail texture's size, which is why InitShadowTextures makes
        // the two again together.
        const int detailSize = CVAR(detShadowTexSz).GetI();
        m_shadow.texShadow = MakeTexture(device, "$TexShadow", CVAR(lgtShadowTexSz).GetI(), kSecondRenderTarget, -1);
        m_shadow.detTexShadow = MakeTexture(device, "$DetTexShadow", detailSize, kSecondRenderTarget, -1);
        m_shadow.texBlurShadow = MakeTexture(device, "$TexBlurShadow", detailSize, kSecondRenderTarget, kLinearMipFilter);
        for (const EffectFile& effect : kProjectedShadowEffects)
            m_shadow.*effect.member = LoadEffect(device, effect.file, effect.name, true);
        m_shadow.grassShadowVs =
            LoadShader(device, "data/shaders/grassShadows.vs", "GrassVS", kVertexShader11, "m_grassShadowVs");
        m_shadow.grassShadowPs =
            LoadShader(device, "data/shaders/grassShadows.ps", "GrassPS", kPixelShader11, "m_grassShadowPs");
        m_shadow.blurShadowShader = LoadEffect(device, kBlurShadowFile, "m_blurShadowShader", false);
        if (m_shadow.blurShadowShader)
            m_shadow.blurShadowShader->SetTechniqueByName("Tech1");
    }
    for (const EffectFile& effect : kSceneEffects)
        m_shadow.*effect.member = LoadEffect(device, effect.file, effect.name, true);
}

// Overwrites the handles, so old textures have to be released before the call. Without depth
// texture support the depth handles are not touched and must already be -1 for the getters to fall
// back to colour. Clamping applies to the two colour maps, not to the blur texture.
void SceneGraph::InitShadowMapTextures(tkx::IDevice* device, bool addressClamp)
{
    const int size = CVAR(g_shadowMapSize).GetI();
    if (s_depthShadowMapsAvailable) {
        m_shadow.shadowMapDepth0 = MakeTexture(device, "$ShadowMapDepth0", size, kDepthTexture, tkx::kPointFilter);
        m_shadow.shadowMapDepth1 = MakeTexture(device, "$ShadowMapDepth1", size, kDepthTexture, tkx::kPointFilter);
    }
    m_shadow.shadowMapColor0 = MakeTexture(device, "$ShadowMapColor0", size, kRenderTarget, kLinearFilter);
    m_shadow.shadowMapColor1 = MakeTexture(device, "$ShadowMapColor1", size, kRenderTarget, kLinearFilter);
    if (addressClamp)
        for (const tkx::TexHandle handle : {m_shadow.shadowMapColor0, m_shadow.shadowMapColor1}) {
            device->SetTextureParam(handle, tkx::kAddressU, tkx::kClamp);
            device->SetTextureParam(handle, tkx::kAddressV, tkx::kClamp);
        }
    m_shadow.texBlurShadow = MakeTexture(device, "$TexBlurShadow", size, kRenderTarget, kLinearFilter);
}

// Brings the textures in line with the size settings and leaves the effects loaded. If
// lgtShadowTexSz goes from 256 to 512 in the projected technique, only texShadow is made again; a
// new detShadowTexSz replaces detTexShadow and texBlurShadow.
void SceneGraph::InitShadowTextures()
{
    tkx::IDevice* device = SceneDevice();
    if (!device)
        return;
    if (s_shadowMapsAvailable) {
        // One width stands for the whole set, because InitShadowMapTextures makes its textures
        // from the same setting.
        if (TextureWidth(device, m_shadow.shadowMapColor0) == CVAR(g_shadowMapSize).GetI())
            return;
        // The old textures go first, since making new ones overwrites the handles needed to
        // release them. Depth handles at -1 are passed over.
        for (tkx::TexHandle* handle : {&m_shadow.shadowMapDepth0, &m_shadow.shadowMapDepth1, &m_shadow.shadowMapColor0,
                                       &m_shadow.shadowMapColor1, &m_shadow.texBlurShadow})
            ReleaseTexture(device, *handle);
        // Made again, the colour maps keep a new texture's wrap addressing.
        InitShadowMapTextures(device, false);
        return;
    }
    const int shadowSize = CVAR(lgtShadowTexSz).GetI();
    if (TextureWidth(device, m_shadow.texShadow) != shadowSize) {
        ReleaseTexture(device, m_shadow.texShadow);
        m_shadow.texShadow = MakeTexture(device, "$TexShadow", shadowSize, kSecondRenderTarget, -1);
    }
    const int detailSize = CVAR(detShadowTexSz).GetI();
    if (TextureWidth(device, m_shadow.detTexShadow) != detailSize) {
        ReleaseTexture(device, m_shadow.detTexShadow);
        ReleaseTexture(device, m_shadow.texBlurShadow);
        m_shadow.detTexShadow = MakeTexture(device, "$DetTexShadow", detailSize, kSecondRenderTarget, -1);
        m_shadow.texBlurShadow = MakeTexture(device, "$TexBlurShadow", detailSize, kSecondRenderTarget, -1);
    }
}

// Covers the resources of both techniques without asking which is in use, because null pointers
// and negative handles are passed over.
void SceneGraph::ReleaseShadowResources()
{
    tkx::IDevice* device = SceneDevice();
    // The contour effect is a row of this table but is left for the last line, so the loop steps
    // over it.
    for (const EffectFile& effect : kSceneEffects)
        if (effect.member != &ShadowResources::contourShader)
            ReleaseObject(m_shadow.*effect.member);
    // Textures can be released only through the device, while effects and shaders have a Release
    // of their own, so those below go even when the device is gone.
    if (device)
        for (tkx::TexHandle* handle : {&m_shadow.shadowMapDepth0, &m_shadow.shadowMapColor0, &m_shadow.shadowMapDepth1,
                                       &m_shadow.shadowMapColor1, &m_shadow.texShadow, &m_shadow.detTexShadow,
                                       &m_shadow.texBlurShadow})
            ReleaseTexture(device, *handle);
    for (tkx::IEffect** effect : {&m_shadow.lsShadowShader, &m_shadow.blurShadowShader, &m_shadow.roadShadowShader,
                                  &m_shadow.lsDetailShadowShader, &m_shadow.roadDetailShadowShader,
                                  &m_shadow.shadowShader})
        ReleaseObject(*effect);
    ReleaseObject(m_shadow.grassShadowVs);
    ReleaseObject(m_shadow.grassShadowPs);
    ReleaseObject(m_shadow.shadowmapShader);
    ReleaseObject(m_shadow.contourShader);
}
