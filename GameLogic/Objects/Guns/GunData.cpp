// Gun as data: the properties, the runtime state of saved games, the value with the ammunition
// and the barrel's skin.
#include "Core/AIParam.h"
#include "Core/math/MathUtil.h"
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

#include <algorithm>
#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// These ids share one number space with the parents' ids. The switches below test the gun's ids
// first, so a number that a parent also uses would hide the parent's property.
enum GunPropertyId : int32_t {
    PROP_DAMAGE = 29,
    PROP_FIRING_RATE = 30,
    PROP_FIRING_RANGE = 31,
    PROP_CHARGE_SIZE = 35,
    PROP_RECHARGING_TIME = 36,
    PROP_SHELLS_IN_POOL = 37,
};

// Angles nearer 0 are not saved.
constexpr float kSavedAngle = 0.01f;

// The text is formed from the unsigned value, so a count above 2147483647 does not turn negative.
void WriteCount(XmlNode* runtime, const char* name, uint32_t count)
{
    runtime->SetAttribute(name, CStr(unsigned(count)).c_str());
}

}  // namespace

PropertyRegistry& Gun::GetGunPropertyRegistry()
{
    // Built on the first call, which makes it independent of the order in which static objects of
    // different sources are initialised. It is tied to the vehicle part's registry.
    static PropertyRegistry registry(&VehiclePart::GetVehiclePartPropertyRegistry());
    return registry;
}

void Gun::RegisterProperties()
{
    // No kind entries: the kinds are the parents'.
    PropertyRegistry& registry = GetGunPropertyRegistry();
    registry.Register("Damage", PROP_DAMAGE, PK_SAVED_WHEN_CHANGED);
    registry.Register("FiringRate", PROP_FIRING_RATE, PK_SAVED_WHEN_CHANGED);
    registry.Register("FiringRange", PROP_FIRING_RANGE, PK_SAVED_WHEN_CHANGED);
    registry.Register("ChargeSize", PROP_CHARGE_SIZE, PK_SAVED_WHEN_CHANGED);
    registry.Register("ReChargingTime", PROP_RECHARGING_TIME, PK_SAVED_WHEN_CHANGED);
    registry.Register("ShellsInPool", PROP_SHELLS_IN_POOL, PK_SAVED_WHEN_CHANGED);
}

void Gun::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetGunPropertyRegistry().AddNames(names);
    VehiclePart::GetPropertyNames(names);
}

void Gun::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetGunPropertyRegistry().AddIds(ids);
    VehiclePart::GetPropertyIds(ids);
}

// An id of -1 means that the gun's own registry does not know the name, and the search goes on in
// the parent.
int Gun::GetPropertyId(const char* name) const
{
    const int id = GetGunPropertyRegistry().FindId(name);
    return id != -1 ? id : VehiclePart::GetPropertyId(name);
}

CStr Gun::GetPropertyName(int id) const
{
    CStr name;
    return GetGunPropertyRegistry().FindName(id, name) ? name : VehiclePart::GetPropertyName(id);
}

// True means that the id was handled here. The values are stored as they come and nothing else is
// adjusted: lowering the charge size leaves the loaded shells alone, a case that GetShellsToLoad
// allows for.
bool Gun::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_DAMAGE: m_damage = value.AsFloat(); return true;
    case PROP_FIRING_RATE: m_firingRate = value.AsFloat(); return true;
    case PROP_FIRING_RANGE: m_firingRange = value.AsFloat(); return true;
    case PROP_CHARGE_SIZE: m_chargeSize = uint32_t(value.AsInt()); return true;
    case PROP_RECHARGING_TIME: m_rechargingTime = value.AsFloat(); return true;
    case PROP_SHELLS_IN_POOL: m_shellsInPool = uint32_t(value.AsInt()); return true;
    default: return VehiclePart::SetPropertyById(id, value);
    }
}

// Must cover the same ids and fields as SetPropertyById, so that a value read here can be set
// again. The unsigned counts travel as int.
bool Gun::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_DAMAGE: value.SetFloat(m_damage); return true;
    case PROP_FIRING_RATE: value.SetFloat(m_firingRate); return true;
    case PROP_FIRING_RANGE: value.SetFloat(m_firingRange); return true;
    case PROP_CHARGE_SIZE: value.SetId(int(m_chargeSize)); return true;
    case PROP_RECHARGING_TIME: value.SetFloat(m_rechargingTime); return true;
    case PROP_SHELLS_IN_POOL: value.SetId(int(m_shellsInPool)); return true;
    default: return VehiclePart::GetPropertyByIndex(id, value);
    }
}

// The gun's defaults come from its prototype, and the default of the pool is the prototype's pool
// size. Without a prototype even the gun's own ids are passed to the parent.
bool Gun::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    if (!prototype)
        return VehiclePart::GetDefaultPropertyByIndex(id, value);
    switch (id) {
    case PROP_DAMAGE: value.SetFloat(prototype->GetDamage()); return true;
    case PROP_FIRING_RATE: value.SetFloat(prototype->GetFiringRate()); return true;
    case PROP_FIRING_RANGE: value.SetFloat(prototype->GetFiringRange()); return true;
    case PROP_CHARGE_SIZE: value.SetId(int(prototype->GetChargeSize())); return true;
    case PROP_RECHARGING_TIME: value.SetFloat(prototype->GetRechargingTime()); return true;
    case PROP_SHELLS_IN_POOL: value.SetId(int(prototype->GetShellsPoolSize())); return true;
    default: return VehiclePart::GetDefaultPropertyByIndex(id, value);
    }
}

void Gun::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    using tkx::cmn::WriteXmlAttrFloat;
    using tkx::cmn::WriteXmlAttrInt;
    VehiclePart::SaveRuntimeToXml(file, runtime);
    float yaw, pitch;
    // The pitch is the barrel node's turn about X as it stands, not the upward pitch that
    // ComputeAimAngles returns, so it can go back into SetAngles without a change of sign.
    GetAngles(yaw, pitch);
    if (std::fabs(yaw) > kSavedAngle)
        WriteXmlAttrFloat(runtime, "GunAlpha", yaw);
    if (std::fabs(pitch) > kSavedAngle)
        WriteXmlAttrFloat(runtime, "GunBeta", pitch);
    WriteXmlAttrInt(runtime, "TargetId", m_targetId);
    WriteXmlAttrInt(runtime, "CurBarrelNum", m_currentBarrel);
    // The node's full rotation is stored beside the two angles, as x, y, z, w with four decimals.
    // A gun without a barrel node writes no such attribute.
    if (m_barrelNode) {
        const Quaternion& q = m_barrelNode->GetRotation();
        runtime->SetAttribute("BarrelNodeRotation", FormatStr("%.4f %.4f %.4f %.4f", double(q.x), double(q.y),
                                                              double(q.z), double(q.w))
                                                        .c_str());
    }
    WriteXmlAttrInt(runtime, "ChargeState", m_chargeState);
    WriteXmlAttrFloat(runtime, "CurrentReChargingTime", m_currentRechargingTime);
    WriteCount(runtime, "ShellsInCurrentCharge", m_shellsInCurrentCharge);
    WriteCount(runtime, "ShellsInPool", m_shellsInPool);
    WriteXmlAttrInt(runtime, "IsFiring", m_isFiring);
    WriteXmlAttrInt(runtime, "WasShot", m_wasShot);
    WriteXmlAttrInt(runtime, "JustShot", m_justShot);
    if (m_barrelSkin != 0)
        WriteXmlAttrInt(runtime, "BarrelSkinNumber", m_barrelSkin);
}

void Gun::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    using tkx::cmn::ReadXmlBool;
    VehiclePart::LoadRuntimeFromXml(file, runtime);
    // Saving leaves out angles of up to 0.01, so a missing attribute has to mean 0 and not a value
    // from before. The angles are only kept in these fields here; this method does not turn the
    // turret.
    m_savedYaw = m_savedPitch = 0.0f;
    ReadFloatAttribute(m_savedYaw, runtime, "GunAlpha");
    ReadFloatAttribute(m_savedPitch, runtime, "GunBeta");
    ReadIntAttribute(m_targetId, runtime, "TargetId");
    // Read into a local first, so that a bad number never reaches m_currentBarrel. With two
    // barrels 0 and 1 are taken, 2 is logged, and a negative number is passed over silently.
    int barrel = m_currentBarrel;
    // A barrel the prototype does not have would index past its fire load points.
    if (ReadIntAttribute(barrel, runtime, "CurBarrelNum") && barrel >= 0) {
        if (barrel < GetNumBarrels())
            m_currentBarrel = barrel;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: barrel %d is not one of the %d barrels of ", barrel,
                                                   GetNumBarrels()) +
                                             Describe());
    }
    if (m_barrelNode) {
        // Starts from the node's present rotation, and the node is touched only if the attribute
        // could be read.
        Quaternion rotation = m_barrelNode->GetRotation();
        if (ReadRotationAttribute(rotation, runtime, "BarrelNodeRotation"))
            m_barrelNode->SetRotation(rotation);
    }
    ReadIntAttribute(m_chargeState, runtime, "ChargeState");
    ReadFloatAttribute(m_currentRechargingTime, runtime, "CurrentReChargingTime");
    // The clamp uses the charge size the gun has at this moment, so a changed ChargeSize must
    // already be set. A saved count of 30 with a charge size of 20 loads as 20.
    if (ReadCountAttribute(m_shellsInCurrentCharge, runtime, "ShellsInCurrentCharge"))
        m_shellsInCurrentCharge = std::min(m_shellsInCurrentCharge, m_chargeSize);
    ReadCountAttribute(m_shellsInPool, runtime, "ShellsInPool");
    ReadXmlBool(m_isFiring, runtime, "IsFiring");
    ReadXmlBool(m_wasShot, runtime, "WasShot");
    ReadXmlBool(m_justShot, runtime, "JustShot");
    // Only the number is read here. The node shows it once ApplyBarrelSkin runs.
    ReadIntAttribute(m_barrelSkin, runtime, "BarrelSkinNumber");
}

// The price coefficient is passed to the ammunition separately, so the shells are added on top of
// whatever value the part itself has.
int Gun::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    return VehiclePart::GetSchwarzScaled(provider) + GetAmmunitionValue(GetPriceCoeff(provider));
}

int Gun::GetAmmunitionValue(float priceCoeff) const
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* shell = prototypes && m_shellPrototypeId != -1
                                     ? prototypes->GetPrototypeInfo(m_shellPrototypeId)
                                     : nullptr;
    // Shells have a value only where they are a limited stock. A gun that loads without charging
    // or draws on an endless pool would otherwise be worth more for shells that cost it nothing.
    if (!prototype || !prototype->IsWithCharging() || !prototype->IsWithShellsPoolLimit() || !shell)
        return 0;
    // The shell's price is an unsigned number, multiplied by the count in integers.
    const uint32_t ammunition = uint32_t(shell->GetPrice()) * (m_shellsInCurrentCharge + m_shellsInPool);
    // The fraction is cut off, not rounded. A shell price of 3 with 7 shells loaded and 10 in the
    // pool gives 51, and a coefficient of 0.5 makes that 25.
    return tkx::TruncateToInt(double(priceCoeff) * double(ammunition));
}

void Gun::SetSkin(int skin, bool force)
{
    // The last skin is held back for SetLastSkin, hence the 2: a barrel with four skins takes 0 to
    // 2 here. The inner max keeps the range valid for a node with fewer than two skins. A forced
    // skin is not limited.
    if (!force)
        skin = std::clamp(skin, 0, std::max(0, GetNodeSkinCount(m_barrelNode) - 2));
    VehiclePart::SetSkin(skin, force);
    m_barrelSkin = skin;
    ApplyBarrelSkin();
}

void Gun::SetLastSkin()
{
    VehiclePart::SetLastSkin();
    // Without a barrel node the number becomes -1, and ApplyBarrelSkin then has nothing to set.
    m_barrelSkin = m_barrelNode ? GetNodeSkinCount(m_barrelNode) - 1 : -1;
    ApplyBarrelSkin();
}

// Changes the barrel alone. The number is not limited, and the part keeps its own skin.
void Gun::SetBarrelSkin(int skin)
{
    m_barrelSkin = skin;
    ApplyBarrelSkin();
}

// Sends the stored number to the node, so m_barrelSkin has to be set before the call.
void Gun::ApplyBarrelSkin()
{
    if (m_barrelNode)
        m_barrelNode->SetParam(model_node::kSkin, &m_barrelSkin);
}

}  // namespace ai
