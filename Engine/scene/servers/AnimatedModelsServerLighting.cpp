// The frame-wide effect values of the model renderer (ModelLightingCache.h) and the per-node
// fog plane, which is set in the mesh's own space.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelDevice.h"
#include "Engine/skelModel/ModelMesh.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <cmath>

using namespace tkx;

namespace {

// The plane that keeps every point out of the fog band.
constexpr float kNeutralFogPlane[4] = {1.0f, 0.0f, 0.0f, 10000.0f};
// One 255th, which maps a colour byte of 0..255 to 0..1.
constexpr float kByteToUnit = 0.003921569f;

// Null without a scene graph as well as without a world; both callers then fall back to neutral
// values.
World* LightingWorld()
{
    SceneGraph* graph = GetSceneGraph();
    return graph ? graph->GetWorld() : nullptr;
}

float TimeSeconds()
{
    return float(g_Kernel->GetTimer()->GetTimeSeconds());
}

void SetVector3(IEffect& effect, int param, const CVector& value)
{
    effect.SetVector3(param, value.x, value.y, value.z);
}

}  // namespace

// Takes red from bits 16 to 23, green from 8 to 15 and blue from the lowest byte; the top byte is
// ignored. 0xFF8000 gives about (1, 0.502, 0).
CVector ColorToVector(uint32_t color)
{
    return CVector(float((color >> 16) & 0xFF) * kByteToUnit, float((color >> 8) & 0xFF) * kByteToUnit,
                   float(color & 0xFF) * kByteToUnit);
}

// Gathers the values once and marks all of them as unsent; UploadEffectParams and SetFogPlaneParam
// then hand them out effect by effect. It has to run before those calls, or they work with the
// values and flags of the previous update.
void AnimatedModelsServer::UpdateRenderParams(bool useWorldLighting)
{
    ModelLightingCache& cache = m_lighting;
    World* world = useWorldLighting ? LightingWorld() : nullptr;
    // A default-constructed cache supplies the values used without a world. They are copied field
    // by field, because assigning the whole cache would also overwrite the view values that are
    // kept when there is no device.
    const ModelLightingCache neutral;
    if (world) {
        cache.ambient = ColorToVector(world->GetModelAmbientColor());
        cache.diffuse = ColorToVector(world->GetModelDiffuseColor());
        cache.plant = ColorToVector(world->GetPlantColor());
        cache.plantDiffuse = ColorToVector(world->GetPlantDiffuseColor());
        cache.specular = ColorToVector(world->GetSpecularColor());
        const Landscape& landscape = world->GetLandscape();
        landscape.GetFogParams(cache.fogTerm);
        cache.lightmapParams = landscape.GetLightmapTexParams(0, 0, true);
        cache.lightmap = landscape.GetLightmapTexture(0, 0);
    } else {
        cache.ambient = neutral.ambient;
        cache.diffuse = neutral.diffuse;
        cache.plant = neutral.plant;
        cache.plantDiffuse = neutral.plantDiffuse;
        cache.specular = neutral.specular;
        cache.fogTerm = neutral.fogTerm;
        cache.lightmapParams = neutral.lightmapParams;
        cache.lightmap = neutral.lightmap;
    }
    const float t = TimeSeconds();
    // The bend vector runs round a circle of radius 0.01 in the xy plane, one turn in pi seconds,
    // so its length is constant and only its direction changes.
    cache.treeBend = CVector(0.01f * std::sin(2.0f * t), 0.01f * std::cos(2.0f * t), 0.0f);
    const float fadeLength = CVAR(g_shadowMapFadeLength).GetF();
    // The second component is where a fade that ends at the far distance has to begin. With a fade
    // length of 10 and a g_shadowMapDist1 of 100 the vector starts (10, 90).
    cache.shadowMapParams =
        CVector(fadeLength, CVAR(g_shadowMapDist1).GetF() - fadeLength, CVAR(g_shadowMapDist0).GetF());
    const float strength = CVAR(g_shadowMapStrength).GetF();
    // Strength and its complement travel together: 0.7 gives 0.7 and 0.3. The smoothing setting is
    // in thousandths, so 2 becomes 0.002.
    cache.shadowMapParams2 = CVector(strength, 1.0f - strength, CVAR(g_shadowMapSmoothScale).GetF() * 0.001f);
    // Without a device the eye position and the view plane keep the values of the last update.
    if (IDevice* device = ModelDevice()) {
        cache.shadowMapViewPosition = *device->GetEyePosition();
        CVector right, up, forward;
        device->GetViewAxes(&right, &up, &forward);
        const CVector n = forward.Normalized();
        // The plane passes through the eye and faces along the view, so n.p + d is the depth of a
        // point in front of the eye. For an eye at z = 5 looking along +z it is (0, 0, 1, -5), and
        // a point at z = 8 gives 3.
        cache.viewPlane = {n.x, n.y, n.z, -n.Dot(cache.shadowMapViewPosition)};
    }
    // This includes the fog plane flag, so the first node without a border band after an update
    // sends the neutral plane again.
    cache.dirty.fill(true);
}

// Sends each value at most once per update. The flags belong to the server and not to an effect:
// once one effect has taken a value, the next effect is not given it again until
// UpdateRenderParams sets the flags anew. A value the effect does not declare stays pending for a
// later effect that does.
void AnimatedModelsServer::UploadEffectParams(IEffect* effect)
{
    if (!effect)
        return;
    ModelLightingCache& cache = m_lighting;
    // Runs the step when its flag is set and the effect declares the parameter, then clears it.
    const auto upload = [&](int flag, int param, auto&& set) {
        if (cache.dirty[size_t(flag)] && effect->HasParam(param)) {
            set();
            cache.dirty[size_t(flag)] = false;
        }
    };
    upload(kAmbientFlag, LIGHT_AMBIENT, [&] { SetVector3(*effect, LIGHT_AMBIENT, cache.ambient); });
    upload(kDiffuseFlag, LIGHT_DIFFUSE, [&] { SetVector3(*effect, LIGHT_DIFFUSE, cache.diffuse); });
    upload(kSpecularFlag, LIGHT_SPECULAR, [&] { SetVector3(*effect, LIGHT_SPECULAR, cache.specular); });
    upload(kPlantFlag, LIGHT_PLANT, [&] { SetVector3(*effect, LIGHT_PLANT, cache.plant); });
    upload(kPlantDiffuseFlag, LIGHT_PLANT_DIFFUSE, [&] { SetVector3(*effect, LIGHT_PLANT_DIFFUSE, cache.plantDiffuse); });
    upload(kFogTermFlag, FOG_TERM, [&] { SetVector3(*effect, FOG_TERM, cache.fogTerm); });
    // Reads the timer at the moment of upload instead of a cached value, so it can be slightly
    // later than the time behind the tree bend.
    upload(kTimeFlag, TIME_LINEAR, [&] { effect->SetFloat(TIME_LINEAR, TimeSeconds()); });
    upload(kTreeBendFlag, TREE_BEND_TERM, [&] { SetVector3(*effect, TREE_BEND_TERM, cache.treeBend); });
    upload(kLightmapParamsFlag, GLOBAL_LIGHTMAP_PARAMS, [&] {
        const std::array<float, 4>& p = cache.lightmapParams;
        effect->SetVector(GLOBAL_LIGHTMAP_PARAMS, p[0], p[1], p[2], p[3]);
    });
    upload(kLightmapFlag, GLOBAL_LIGHTMAP, [&] { effect->SetTexture(GLOBAL_LIGHTMAP, cache.lightmap); });
    // One flag covers the whole shadow group and SHADOWMAP0 stands for it: an effect that declares
    // other shadow parameters but not this one receives none of them here.
    upload(kShadowMapFlag, SHADOWMAP0, [&] { UploadShadowMapParams(*effect); });
}

// Relies on the caller having checked SHADOWMAP0, which is therefore set without a test, while
// every other parameter is tested on its own. Without a scene graph the matrices and textures are
// left as they are, but the view plane and the distances are still sent.
void AnimatedModelsServer::UploadShadowMapParams(IEffect& effect)
{
    const ModelLightingCache& cache = m_lighting;
    if (SceneGraph* graph = GetSceneGraph()) {
        const CMatrix* matrices = graph->GetShadowMatrices();
        for (const auto& [param, index] : {std::pair{SHADOWMAP_MATRIX0, 0}, std::pair{SHADOWMAP_MATRIX1, 1}})
            if (effect.HasParam(param))
                effect.SetMatrix(param, reinterpret_cast<const D3DMATRIX*>(&matrices[index]));
        effect.SetTexture(SHADOWMAP0, graph->GetShadowMap0(false));
        if (effect.HasParam(SHADOWMAP1))
            effect.SetTexture(SHADOWMAP1, graph->GetShadowMap1(false));
    }
    if (effect.HasParam(VIEW_PLANE)) {
        const std::array<float, 4>& p = cache.viewPlane;
        effect.SetVector(VIEW_PLANE, p[0], p[1], p[2], p[3]);
    }
    for (const auto& [param, value] : {std::pair{SHADOWMAP_PARAMS, &cache.shadowMapParams},
                                      std::pair{SHADOWMAP_PARAMS2, &cache.shadowMapParams2},
                                      std::pair{SHADOWMAP_VIEW_POS, &cache.shadowMapViewPosition}})
        if (effect.HasParam(param))
            SetVector3(effect, param, *value);
}

// A node with a border band gets its own plane on each call, while nodes without one share the
// neutral plane, which is sent only when needed. For nodes with bands 2, -1, -1 in a row, the
// first sends its plane and raises the flag, the second sends the neutral plane and clears it, and
// the third sends nothing. The node must not be null.
void AnimatedModelsServer::SetFogPlaneParam(IEffect* effect, SgNode* node, const ModelMesh* mesh)
{
    if (!effect)
        return;
    if (node->GetBorderBand() < 0) {
        bool& reset = m_lighting.dirty[kFogPlaneResetFlag];
        if (reset && effect->HasParam(FOG_PLANE)) {
            effect->SetVector(FOG_PLANE, kNeutralFogPlane[0], kNeutralFogPlane[1], kNeutralFogPlane[2],
                              kNeutralFogPlane[3]);
            reset = false;
        }
        return;
    }
    if (!effect->HasParam(FOG_PLANE))
        return;
    const std::array<float, 4> plane = ComputeObjectFogPlane(node, mesh);
    effect->SetVector(FOG_PLANE, plane[0], plane[1], plane[2], plane[3]);
    // The effect now holds a plane meant for this node alone; the flag makes the next node without
    // a band replace it.
    m_lighting.dirty[kFogPlaneResetFlag] = true;
}

std::array<float, 4> AnimatedModelsServer::WorldFogPlane(int index) const
{
    // The landscape's four border planes are the columns of its fog matrix (value n.p + d).
    if (World* owner = LightingWorld(); owner && index >= 0 && index < 4) {
        const float* columns = owner->GetLandscape().GetBorderFogMatrix();
        // With 16 floats stored row by row, column 2 is made of elements 2, 6, 10 and 14: the
        // normal from the first three rows and the distance from the last. Any other index, or no
        // world, gives the neutral plane.
        return {columns[index], columns[4 + index], columns[8 + index], columns[12 + index]};
    }
    return {kNeutralFogPlane[0], kNeutralFogPlane[1], kNeutralFogPlane[2], kNeutralFogPlane[3]};
}

// Moves the plane into mesh space so that it can be evaluated on untransformed vertices. With
// world = R.p + T, n.world + d equals (R^-1 n).p + (d + n.T). For the plane (1, 0, 0, -50) and a
// mesh at x = 20 without rotation the result is (1, 0, 0, -30): local x = 30 gives 0, just as
// world x = 50 does.
std::array<float, 4> AnimatedModelsServer::ComputeObjectFogPlane(SgNode* node, const ModelMesh* mesh)
{
    const std::array<float, 4> world = WorldFogPlane(node->GetBorderBand());
    CVector translation = node->GetRenderWorldCenter();
    Quaternion rotation = node->GetRenderWorldRotation();
    auto* instance = ModelNodeInstance(node);
    // A rigid mesh follows a single model node, so its space is that node's transform followed by
    // the scene node's matrix. Other meshes, and nodes without an instance, use the scene node's
    // own position and rotation.
    if (mesh && mesh->kind == ModelMesh::RIGID && instance) {
        const CMatrix frame = CMatrix::Multiply(instance->GetNodeTransform(mesh->node), node->GetRenderMatrix());
        // The translation sits in the fourth row, in keeping with the multiplication order above,
        // where the inner transform comes first.
        translation = CVector(frame.m41, frame.m42, frame.m43);
        rotation.FromMatrix(frame);
    }
    const CVector normal(world[0], world[1], world[2]);
    const CVector local = rotation.GetInverse().Rotate(normal);
    return {local.x, local.y, local.z, world[3] + normal.Dot(translation)};
}
