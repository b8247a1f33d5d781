/*
 * Builds particle templates of a render class picked by name, gives them defaults and edits their
 * settings. Creation searches a table of factory functions for an exact name match. Colour and
 * size edits share one mapping from age fraction to key slot. The texture and effect setters
 * release what they held before loading anew, and the destructor releases what is left. Without a
 * scene device, names and types are still stored but nothing is loaded.
 */
#include "Engine/particles/ParticleSystem.h"

#include "Core/Log.h"
#include "Engine/DeviceValues.h"
#include "Engine/particles/Attractor.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/scene/SceneServices.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

constexpr float kMaxKeySize = 10.0f;

bool g_colorKeyBaking = true;

struct ParticleClass {
    const char* name;
    ParticleSystem* (*create)();
};

template <class T> ParticleSystem* Create()
{
    return new T;
}

// In the order the names are compared.
constexpr ParticleClass kParticleClasses[] = {
    {"Quad", Create<QuadParticleSystem>},
    {"GlowQuad", Create<GlowQuadParticleSystem>},
    {"Sprite", Create<SpriteParticleSystem>},
    {"Poly", Create<PolyParticleSystem>},
    {"StripAll", Create<StripAllParticleSystem>},
    {"Poly1", Create<Poly1ParticleSystem>},
    {"StripOne", Create<StripOneParticleSystem>},
    {"LandSprite", Create<LandSpriteParticleSystem>},
    {"Rain", Create<RainParticleSystem>},
    {"Model", Create<ModelParticleSystem>},
    {"PhysicModel", Create<PhysicModelParticleSystem>},
};

// Maps an age fraction to one of 20 equal slots: 0.37 gives 7. A t of 1 would give 20, one past
// the end, so it is held at 19.
int KeyIndex(float t)
{
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return std::min(static_cast<int>(clamped * ParticleSystem::kKeyCount), ParticleSystem::kKeyCount - 1);
}

}  // namespace

ParticleSystem::ParticleSystem()
{
    std::fill(std::begin(colorKeys), std::end(colorKeys), kUnsetColor);
    std::fill(std::begin(sizeKeys), std::end(sizeKeys), 0.3f);
    // The same value SetEmitRange stores for a period of 2.
    for (RandomRange& range : emitRanges)
        range.frequency = kParticlePi / 2.0f;
    attractors.reserve(3);
}

ParticleSystem::~ParticleSystem()
{
    // The texture is a handle released through the device, so this step needs one; the effect is
    // released through its own pointer.
    if (IDevice* device = SceneDevice(); device && texture >= 0)
        device->ReleaseTexture(texture);
    DeleteAttractors();
    if (m_shader)
        m_shader->Release();
}

int ParticleSystem::Render(const CMatrix&, ParticleSystemInstance&)
{
    return 1;
}

ParticleSystem* ParticleSystem::New(const char* className)
{
    // Null matches no entry and ends in the base class, like an unknown name.
    for (const ParticleClass& entry : kParticleClasses)
        if (className && std::strcmp(entry.name, className) == 0)
            return entry.create();
    LogLine(LOG_INFO, "New: wrong class name");
    return new ParticleSystem;
}

float ParticleSystem::GetClassWeight() const
{
    return 40.0f;
}

bool ParticleSystem::IsLocalSpace() const
{
    return updateXForm != 0;
}

// Follows the longer of the two age limits: 4 gives 40, the base weight.
float QuadParticleSystem::GetClassWeight() const
{
    return std::max(emitter.particleAgeMin, emitter.particleAgeMax) * 10.0f;
}

// Opaque white equals kUnsetColor, so such a key can't be told from an unset one.
void ParticleSystem::SetColorKey(float t, uint32_t color)
{
    colorKeys[KeyIndex(t)] = color;
}

void ParticleSystem::SetSizeKey(float t, float size)
{
    sizeKeys[KeyIndex(t)] = std::clamp(size, 0.0f, kMaxKeySize);
}

void ParticleSystem::SetEmitRange(int axis, float min, float max, int32_t mode, float period)
{
    if (axis < 0 || axis > 2)
        return;
    emitRanges[axis] = {min, max, kParticlePi / period, mode};
}

// Limits only the upper end: 20 becomes 14. A length of 10 makes StripAllParticleSystem draw
// straight streaks.
void ParticleSystem::SetTrailLength(int32_t length)
{
    trailLen = std::min(length, kMaxTrailLen);
}

void ParticleSystem::SetPath(float radius, int32_t points)
{
    pathRadius = radius;
    pathPoints = points;
}

void ParticleSystem::SetColorKeyBaking(bool on)
{
    g_colorKeyBaking = on;
}

bool ParticleSystem::IsColorKeyBakingOn()
{
    return g_colorKeyBaking;
}

void ParticleSystem::DeleteAttractors()
{
    for (Attractor* attractor : attractors)
        delete attractor;
    attractors.clear();
}

void ParticleSystem::SetTexture(const CStr& fileName)
{
    IDevice* device = SceneDevice();
    if (device && texture >= 0)
        device->ReleaseTexture(texture);
    // Reset before the early return, so a released handle is not kept and released again.
    texture = -1;
    textureName = fileName;
    if (!device || fileName.IsEmpty())
        return;
    device->LoadTexture(&texture, fileName, kUncompressedTexture);
    // Bilinear without mip filtering, clamped in U and V.
    device->SetTextureParam(texture, kAddressU, kClamp);
    device->SetTextureParam(texture, kAddressV, kClamp);
    device->SetTextureParam(texture, kFilterParam, kLinearFilter);
}

void ParticleSystem::SetShaderType(int32_t type)
{
    // Corrected before the type is stored or used as an index into the four shader files.
    if (type < 0 || type > 3) {
        LogF(LOG_WARNING, "Warning: PS: ShaderType %d of %s is not 0..3, type 0 is used", type, name.c_str());
        type = 0;
    }
    shaderType = type;
    if (m_shader)
        m_shader->Release();
    // Stays null without a device, so the destructor does not release the old effect twice.
    m_shader = nullptr;
    if (IDevice* device = SceneDevice()) {
        m_shader = device->LoadEffect(kShaderFiles[type], true, {});
        if (m_shader)
            m_shader->SelectTechnique(true);
    }
}

}  // namespace tkx
