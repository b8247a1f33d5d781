/*
 * Fills a gun's record from its XML node and its models, then uses it to spawn blast waves. Each
 * pass builds on the one before: LoadFromXml keeps names of prototypes and models, ResolveParent
 * turns the prototype names into ids, and RefreshFromXml opens the models by name to get pitch
 * stops and barrel matrices. An id of -1 means "none" throughout, and CreateBlastWave relies on
 * that to do nothing for guns without a wave.
 */
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// A pitch stop beyond a half turn stands for the widest pitch.
constexpr float kPitchStopLimit = 3.1415927f;
constexpr float kWidestPitch = 1.0461504f;
constexpr uint32_t kUnlimitedPoolSize = 12;
constexpr int kLastSingleDigit = 9;

int PrototypeIdOf(const CStr& name)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->GetPrototypeId(name) : -1;
}

}  // namespace

CStr MakeFireLoadPointName(int number)
{
    return FormatStr(number <= kLastSingleDigit ? "LP_FIRE0%d" : "LP_FIRE%d", number);
}

bool GunPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    using tkx::cmn::ReadXmlBool;
    using tkx::cmn::ReadXmlString;
    if (!VehiclePartPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadXmlString(m_shellPrototypeName, node, "BulletPrototype");
    ReadXmlString(m_blastWavePrototypeName, node, "BlastWavePrototype");
    ReadFloatAttribute(m_damage, node, "Damage");
    ReadFloatAttribute(m_firingRate, node, "FiringRate");
    ReadFloatAttribute(m_firingRange, node, "FiringRange");
    ReadXmlString(m_explosionTypeName, node, "ExplosionType");
    ReadFloatAttribute(m_recoilForce, node, "RecoilForce");
    CStr decal;
    ReadXmlString(decal, node, "Decal");
    // Without a live world the decal index keeps its earlier value, -1 by default.
    if (gDynamicScene)
        m_decal = gDynamicScene->RegisterDecal(decal);
    ReadTypes(node);
    ReadCharge(node);
    ReadFloatAttribute(m_turningSpeed, node, "TurningSpeed");
    // The conversion is applied to the field whether or not the attribute was there, so the
    // default of 180 degrees also becomes about 3.14 radians.
    m_turningSpeed *= kDegree;
    // Built from the part's model name, which this method doesn't read itself, so the base load
    // has to come first.
    m_barrelModelName = m_modelFile + "gun";
    ReadXmlBool(m_ignoreStopAnglesWhenFire, node, "IgnoreStopAnglesWhenFire");
    return true;
}

void GunPrototypeInfo::ReadTypes(XmlNode* node)
{
    CStr firingType;
    tkx::cmn::ReadXmlString(firingType, node, "FiringType");
    // The result is stored even when the attribute is absent, so the field's own default does not
    // outlive a load. The damage type below works the other way round.
    m_firingType = GetFiringTypeByName(firingType);
    if (m_firingType == FT_UNKNOWN)
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: Unknown firing type: '") + firingType + "' for " + GetDescription());
    CStr damageType;
    // An absent or empty name leaves the default that the constructor or SetDefaultDamageType
    // chose for the launcher.
    if (!tkx::cmn::ReadXmlString(damageType, node, "DamageType") || damageType.IsEmpty())
        return;
    m_damageType = GetDamageTypeByName(damageType);
    if (m_damageType == DT_UNKNOWN)
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: Unknown damage type: '") + damageType + "' for " + GetDescription());
}

void GunPrototypeInfo::ReadCharge(XmlNode* node)
{
    tkx::cmn::ReadXmlBool(m_withCharging, node, "WithCharging");
    ReadCountAttribute(m_chargeSize, node, "ChargeSize");
    ReadFloatAttribute(m_rechargingTime, node, "RechargingTime");
    ReadFloatAttribute(m_rechargingTimePerShell, node, "ReChargingTimePerShell");
    // Cleared before the read so that an absent attribute looks the same as an explicit 0;
    // otherwise the default of 12 would pass for a real limit.
    m_shellsPoolSize = 0;
    ReadCountAttribute(m_shellsPoolSize, node, "ShellsPoolSize");
    if (m_shellsPoolSize == 0) {
        m_withShellsPoolLimit = false;
        m_shellsPoolSize = kUnlimitedPoolSize;
    }
    // Read after the pool size on purpose: an explicit attribute overrides the false set just
    // above, while an absent one leaves it standing.
    tkx::cmn::ReadXmlBool(m_withShellsPoolLimit, node, "WithShellsPoolLimit");
}

int GunPrototypeInfo::ResolveParent()
{
    const int parent = VehiclePartPrototypeInfo::ResolveParent();
    if (gDynamicScene)
        m_explosionKind = uint16_t(gDynamicScene->RegisterExplosionKind(m_explosionTypeName));
    m_shellPrototypeId = PrototypeIdOf(m_shellPrototypeName);
    // An empty name is accepted silently with the id at -1; only a name that was given but matches
    // no prototype is reported.
    if (m_shellPrototypeId == -1 && !m_shellPrototypeName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR,
                     CStr("Error: shell prototype '") + m_shellPrototypeName + "' is invalid for '" + m_name + "'");
        tkx::Assert(false, kCriticalError);
    }
    if (!m_blastWavePrototypeName.IsEmpty()) {
        m_blastWavePrototypeId = PrototypeIdOf(m_blastWavePrototypeName);
        if (m_blastWavePrototypeId == -1)
            tkx::LogLine(tkx::LOG_INFO, CStr("Unknown blastwave prototype ") + m_blastWavePrototypeName);
    }
    return parent;
}

void GunPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    VehiclePartPrototypeInfo::RefreshFromXml(file, node);
    ReadPitchStops(node);
    ReadFireLoadPoints();
    tkx::AnimatedModel* model = GetItemModel(GetModelItem(m_modelFile));
    // A rate exactly at the threshold still counts as slow. This return also skips the barrel
    // model when the gun's own model is missing.
    if (m_firingRate > Gun::kFastFiringRate || !model)
        return;
    // Slow guns go back to idle after each shot; fast ones keep the fire action looping.
    model->SetNextAction(Gun::kFireAction, Gun::kIdleAction);
    if (tkx::AnimatedModel* barrel = GetItemModel(GetModelItem(m_barrelModelName)))
        barrel->SetNextAction(Gun::kFireAction, Gun::kIdleAction);
}

void GunPrototypeInfo::ReadPitchStops(XmlNode* node)
{
    m_pitchLowStop = m_pitchHighStop = 0.0f;
    if (const tkx::AnimatedModel* model = GetItemModel(GetModelItem(m_modelFile))) {
        tkx::NodeJointLimits limits;
        const auto entry = model->m_JointLimits.find(model->GetNodeIndexByName("LP_GUN"));
        if (entry != model->m_JointLimits.end())
            limits = entry->second;
        // A turn about X by a positive angle lowers the barrel.
        m_pitchLowStop = -limits.maximum.x;
        m_pitchHighStop = -limits.minimum.x;
    }
    float degrees = 0.0f;
    // Each attribute replaces only its own stop, so a file may override one and keep the model's
    // value for the other.
    if (ReadFloatAttribute(degrees, node, "LowStop"))
        m_pitchLowStop = degrees * kDegree;
    if (ReadFloatAttribute(degrees, node, "HighStop"))
        m_pitchHighStop = degrees * kDegree;
    // Each stop is checked on its outer side only. A "HighStop" of 200 degrees is about 3.49
    // radians, beyond the limit, and becomes 1.0461504.
    if (m_pitchLowStop < -kPitchStopLimit)
        m_pitchLowStop = -kWidestPitch;
    if (m_pitchHighStop > kPitchStopLimit)
        m_pitchHighStop = kWidestPitch;
}

void GunPrototypeInfo::ReadFireLoadPoints()
{
    // Emptied first, so a repeated refresh does not append the same barrels again.
    m_fireLoadPoints.clear();
    if (const tkx::AnimatedModel* barrel = GetItemModel(GetModelItem(m_barrelModelName))) {
        CMatrix matrix;
        // Numbering must have no gaps: with points 1, 2 and 4 in the model the loop stops at 3 and
        // the gun has two barrels.
        for (int number = 1; barrel->GetNodeMatrixByName(MakeFireLoadPointName(number).c_str(), matrix, false);
             ++number)
            m_fireLoadPoints.push_back(matrix);
    }
    // Guarantees at least one entry, so users of the list find a first barrel even without a
    // barrel model.
    if (m_fireLoadPoints.empty())
        m_fireLoadPoints.push_back(CMatrix::Identity());
}

Obj* GunPrototypeInfo::CreateObject() const
{
    return RefuseToCreate();
}

void GunPrototypeInfo::CreateBlastWave(const CVector& position, ObjId gunId) const
{
    if (m_blastWavePrototypeId == -1 || !theObjects)
        return;
    Obj* wave = theObjects->GetEntityByObjId(theObjects->CreateNewObject(m_blastWavePrototypeId, "", INVALID_ID, -1));
    if (!wave)
        return;
    if (wave->IsKindOf(PhysicObj::StaticClass()))
        static_cast<PhysicObj*>(wave)->SetPosition(position);
    // The source and explosion kind go in through the IBlastWave interface; an object that does
    // not implement it is still created and placed.
    if (auto* blastWave = dynamic_cast<IBlastWave*>(wave)) {
        blastWave->SetSourceId(gunId);
        blastWave->SetExplosionKind(m_explosionKind);
    }
    // The gun is looked up by id because it may be gone by the time its wave is made. The wave
    // then keeps the belong it was created with.
    if (const Obj* source = theObjects->GetEntityByObjId(gunId); source && source->IsAlive())
        wave->SetBelong(source->GetBelong());
}

}  // namespace ai
