// The "LandSprite" class lays each particle's texture onto the ground: the landscape cells under
// the particle's square, where they are visible, and the roads of those cells are drawn again
// with the scene's landscape-sprite effect, which projects the texture from above. Nothing is
// drawn without a loaded world or without that effect.
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/level/Level.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleDrawing.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/ProjectedRenderStates.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

#include "Core/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {

// Effect parameters: LIGHT_AMBIENT, LIGHT_DIFFUSE, FOG_TERM, DIFFUSE_MAP_0, USER_FLOAT4_PARAM
// (the colour) and USER_FLOAT4x4_PARAM (the texture projection).
constexpr int kAmbientParam = 20, kDiffuseParam = 21, kFogParam = 25, kTextureParam = 7;
constexpr int kColourParam = 45, kProjectionParam = 47;
constexpr float kByteToFloat = 0.003921569f;
// The splat's side and half side per unit of particle size.
constexpr float kSideScale = 0.8f, kHalfSideScale = 0.4f;
constexpr int kRoadSpritePass = 5;
constexpr int32_t kCellRowKey = 65536;

float SplatColourByte(uint32_t colour, int shift)
{
    return float((colour >> shift) & 0xFFu) * kByteToFloat;
}

void SetColour3(IEffect& effect, int param, uint32_t colour)
{
    effect.SetVector3(param, SplatColourByte(colour, 16), SplatColourByte(colour, 8), SplatColourByte(colour, 0));
}

// World point to texture coordinates in x (u) and y (v): the centre moved to the origin, turned
// about y by the angle, divided by the side and biased by 0.5.
CMatrix SplatProjection(const CVector& centre, float angle, float side)
{
    const float c = std::cos(angle) / side, s = std::sin(angle) / side;
    CMatrix m{};
    m.m11 = c;
    m.m31 = s;
    m.m41 = -centre.x * c - centre.z * s + 0.5f;
    m.m12 = -s;
    m.m32 = c;
    m.m42 = centre.x * s - centre.z * c + 0.5f;
    m.m44 = 1.0f;
    return m;
}

int CellIndex(float coordinate, int cells)
{
    return std::clamp(TruncateToInt(coordinate / Landscape::kCellSize), 0, cells - 1);
}

// The visible landscape cells under the square, then their roads, with the depth test on.
void DrawCoveredCells(IDevice& device, World& world, IEffect& effect, const CVector& centre, float half)
{
    const int cells = world.GetLevel().m_levelSize;
    const int x0 = CellIndex(centre.x - half, cells), x1 = CellIndex(centre.x + half, cells);
    const int z0 = CellIndex(centre.z - half, cells), z1 = CellIndex(centre.z + half, cells);
    SceneGraph& scene = world.GetSceneGraph();
    Vector<int32_t> keys;
    device.PushAndSetDepthMode(kParticleDepthReadWrite);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            if (!(scene.GetCellVisibility(x, z) & landscapestates::kViewBit))
                continue;
            world.GetLandscape().RenderCell(x, z, &effect);
            keys.push_back(x + z * kCellRowKey);
        }
    if (IWorldRoads* roads = world.GetRoads(); roads && !keys.empty())
        roads->Render(keys, kRoadSpritePass, nullptr);
    device.PopDepthMode();
}

}  // namespace

int LandSpriteParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    World* level = device ? LoadedParticleWorld() : nullptr;
    IEffect* effect = level ? level->GetSceneGraph().GetShadowResources().landscapeSpriteShader : nullptr;
    if (!effect)
        return 1;
    ApplyParticleBlend(*device, blendMode);
    device->SetTexture(0, texture, -1.0);
    effect->SetTexture(kTextureParam, texture);
    device->PushAndSetCullMode(kParticleCullCounterClockwise);
    PushProjectedRenderStates(*device);
    SetColour3(*effect, kAmbientParam, level->GetAmbientColor());
    SetColour3(*effect, kDiffuseParam, level->GetDiffuseColor());
    CVector fog;
    level->GetLandscape().GetFogParams(fog);
    effect->SetVector3(kFogParam, fog.x, fog.y, fog.z);
    const CVector node{world.m41, world.m42, world.m43};
    const uint32_t drawn = DrawnParticleCount(instance);
    const Particle* particle = instance.head;
    for (uint32_t p = 0; p < drawn && particle; ++p, particle = particle->next) {
        const CVector centre = particle->position + node;
        const CMatrix projection = SplatProjection(centre, instance.spriteRotation, kSideScale * particle->size);
        effect->SetMatrix(kProjectionParam, reinterpret_cast<const D3DMATRIX*>(projection.Data()));
        const uint32_t colour = particle->color;
        effect->SetVector(kColourParam, SplatColourByte(colour, 16), SplatColourByte(colour, 8), SplatColourByte(colour, 0),
                          SplatColourByte(colour, 24));
        DrawCoveredCells(*device, *level, *effect, centre, kHalfSideScale * particle->size);
    }
    PopProjectedRenderStates(*device);
    device->PopCullMode();
    return 1;
}

}  // namespace tkx
