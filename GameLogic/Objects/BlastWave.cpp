// BlastWave: its prototype record, the two-frame life, the effect and camera shake, the per-object
// intensities.
#include "GameLogic/Objects/BlastWave.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/BlastWavePrototypeInfo.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

#include <cmath>
#include <ode/ode.h>

namespace ai {

namespace {

// The three property methods below share these ids and pass others on to SimplePhysicObj.
enum BlastWaveProperty : int {
    PROP_WAVE_FORCE_INTENSITY = 79,
    PROP_WAVE_DAMAGE_INTENSITY = 80,
};

// At the edge of the sphere, where the distance equals the radius, exp(-2.3) leaves about a tenth.
constexpr float kFalloff = -2.3f;
// Since exp(-0.69) is about 0.5, the force at the very centre is half the intensity.
constexpr float kForceOffset = 0.69f;

// Without a kernel or timer the frame reads as 0.
int CurrentFrame()
{
    return tkx::g_Kernel && tkx::g_Kernel->GetTimer() ? tkx::g_Kernel->GetTimer()->GetFrameCount() : 0;
}

}  // namespace

tkx::Class BlastWave::s_class = {"BlastWave", sizeof(BlastWave), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

bool BlastWavePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Sets the type in code, as it is no attribute. The radius may still change after this, and
    // RefreshFromXml then rebuilds the sphere from the final one.
    SetBodyType(BODY_SPHERE);
    ReadFloatAttribute(m_forceIntensity, node, "WaveForceIntensity");
    ReadFloatAttribute(m_damageIntensity, node, "WaveDamageIntensity");
    tkx::cmn::ReadXmlString(m_effect, node, "Effect");
    tkx::cmn::ReadXmlBool(m_stopTargetVehicle, node, "StopTargetVehicle");
    return true;
}

// Assigns the whole record at once, unlike BasketPrototypeInfo::CopyFrom, which goes field by
// field. The parent has to be a blast wave prototype, as the cast is unchecked.
void BlastWavePrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    *this = static_cast<const BlastWavePrototypeInfo&>(parent);
}

Obj* BlastWavePrototypeInfo::CreateObject() const
{
    return new BlastWave(this);
}

// The intensities are copied so that one wave can be changed by itself, while radius and effect
// are still read from the prototype.
BlastWave::BlastWave(const BlastWavePrototypeInfo* prototype)
    : SimplePhysicObj(prototype),
      m_forceIntensity(prototype->GetForceIntensity()),
      m_damageIntensity(prototype->GetDamageIntensity()),
      m_creationFrame(CurrentFrame())
{
    // With gravity off and both velocities zero, the sphere stays where it is placed.
    if (const dBodyID body = GetBody()) {
        dBodySetGravityMode(body, 0);
        dBodySetLinearVel(body, 0, 0, 0);
        dBodySetAngularVel(body, 0, 0, 0);
    }
    if (g_SecondSpace)
        RelinkToSpace(g_SecondSpace);
}

const BlastWavePrototypeInfo* BlastWave::GetWavePrototype() const
{
    return static_cast<const BlastWavePrototypeInfo*>(GetPrototypeInfo());
}

// The kind is copied right away, so the wave does not need the shell afterwards. A failed lookup
// at any step leaves the earlier kind.
void BlastWave::SetShellId(ObjId shellId)
{
    Obj* object = shellId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(shellId) : nullptr;
    const auto* shell = dynamic_cast<const IShell*>(object);
    const IGunPrototype* gun = shell ? shell->GetGunPrototype() : nullptr;
    if (gun)
        m_explosionKind = int16_t(gun->GetExplosionKind());
}

// The source is held by id and looked up on each call, so a gun that has since gone yields
// INVALID_ID and not a stale pointer.
ObjId BlastWave::GetShooterId() const
{
    Obj* source = m_sourceId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_sourceId) : nullptr;
    const auto* gun = source && source->IsKindOf(Gun::StaticClass()) ? static_cast<const Gun*>(source) : nullptr;
    return gun && gun->GetOwner() ? gun->GetOwner()->GetId() : INVALID_ID;
}

// The falloff methods divide by this value, so they need a prototype with a radius above zero.
float BlastWave::GetRadius() const
{
    const BlastWavePrototypeInfo* prototype = GetWavePrototype();
    return prototype ? prototype->GetRadius() : 0.0f;
}

// With radius 10 and distance 5 the exponent is -1.15 and the factor about 0.32.
float BlastWave::GetFalloff(float distance) const
{
    return std::exp(kFalloff * distance / GetRadius());
}

float BlastWave::GetDamageAt(float distance) const
{
    return m_damageIntensity * GetFalloff(distance);
}

// With intensity 200, radius 10 and distance 5 the exponent is (-11.5 - 6.9) / 10 = -1.84, which
// gives about 31.8.
float BlastWave::GetForceAt(float distance) const
{
    const float radius = GetRadius();
    return m_forceIntensity * std::exp((kFalloff * distance - kForceOffset * radius) / radius);
}

// The effect node doubles as the mark that the start is done; while it is null, the next update
// tries again. A prototype without an effect returns early and so gets no camera shake either.
void BlastWave::StartEffect()
{
    const BlastWavePrototypeInfo* prototype = GetWavePrototype();
    if (!prototype || prototype->GetEffect().IsEmpty() || m_effectNode)
        return;
    m_effectNode = CreateOrientedEffect(prototype->GetEffect(), GetPosition(), GetRotation(), true, 1.0f);
    if (tkx::APP0)
        tkx::APP0->GetCameraShake().Start(
            GetPosition(), g_GlobalProperties.m_blastWaveCameraShakeRadiusCoeff * GetRadius(), m_damageIntensity);
}

void BlastWave::Update(float, int)
{
    StartEffect();
    // Age counts frames, not dt, so further updates within the creation frame do not shorten the
    // wave's life.
    const int age = CurrentFrame() - m_creationFrame;
    if (age == 0)
        return;
    // With no main space the wave is removed at age 1 already.
    if (age == 1 && g_MainCollisionSpace) {
        RelinkToSpace(g_MainCollisionSpace);
        return;
    }
    Remove();
}

void BlastWave::LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*)
{
    Remove();
}

// A new damage intensity has to be set before the effect starts if the camera shake is to reflect
// it. The sphere's radius is not affected.
bool BlastWave::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_WAVE_FORCE_INTENSITY:
        m_forceIntensity = value.AsFloat();
        return true;
    case PROP_WAVE_DAMAGE_INTENSITY:
        m_damageIntensity = value.AsFloat();
        return true;
    default:
        return SimplePhysicObj::SetPropertyById(id, value);
    }
}

bool BlastWave::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_WAVE_FORCE_INTENSITY:
        value.SetFloat(m_forceIntensity);
        return true;
    case PROP_WAVE_DAMAGE_INTENSITY:
        value.SetFloat(m_damageIntensity);
        return true;
    default:
        return SimplePhysicObj::GetPropertyByIndex(id, value);
    }
}

// Answers from the prototype, so it can differ from GetPropertyByIndex once a wave's intensity has
// been changed.
bool BlastWave::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const BlastWavePrototypeInfo* prototype = GetWavePrototype();
    switch (id) {
    case PROP_WAVE_FORCE_INTENSITY:
        value.SetFloat(prototype ? prototype->GetForceIntensity() : 0.0f);
        return true;
    case PROP_WAVE_DAMAGE_INTENSITY:
        value.SetFloat(prototype ? prototype->GetDamageIntensity() : 0.0f);
        return true;
    default:
        return SimplePhysicObj::GetDefaultPropertyByIndex(id, value);
    }
}

}  // namespace ai
