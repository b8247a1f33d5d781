/*
 * Fills a vehicle prototype's keys from its XML element and later turns the names among them into
 * ids. LoadFromXml runs the base's reading first and then the Read helpers, each of which writes
 * into the shared m_keys and leaves absent keys alone. That is how a derived prototype keeps what
 * CopyFrom took from its parent, so the copy has to come before the reading. ResolveParent belongs
 * after loading, since its lookups go by name through the prototype manager. CreateObject then
 * builds vehicles that are given this record.
 */
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cstring>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr const char* kDefaultRole = "roleMeat";
// The position is the damage type and the index into destroyEffects, which has four entries; a
// fifth key here would need a larger array.
constexpr const char* kDestroyEffectKeys[] = {"DestroyEffectPiercing", "DestroyEffectBlast", "DestroyEffectEnergy",
                                              "DestroyEffectWater"};

struct EnemyTypeName {
    const char* name;
    int32_t type;
};
constexpr EnemyTypeName kEnemyTypes[] = {{"EASY", ENEMY_EASY}, {"HARD", ENEMY_HARD}, {"MINIBOSS", ENEMY_MINIBOSS}};

// The exact words of the steering attribute.
int8_t SteeringKind(const CStr& word)
{
    if (word == "correct")
        return 1;
    if (word == "inverse")
        return -1;
    // Any other word, or a missing attribute, means a wheel that doesn't steer.
    return 0;
}

// A missing manager and an unknown name both come back as -1, so callers treat them alike.
int FindPrototype(const CStr& name)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->FindPrototypeId(name) : -1;
}

}  // namespace

int GetEnemyTypeByName(const CStr& name)
{
    for (const EnemyTypeName& entry : kEnemyTypes)
        if (name == entry.name)
            return entry.type;
    return ENEMY_EASY;
}

VehiclePrototypeInfo::VehiclePrototypeInfo()
{
    m_visibleInEncyclopedia = false;
}

bool VehiclePrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    using tkx::cmn::ReadXmlBool;
    using tkx::cmn::ReadXmlString;
    // When the base refuses, the vehicle's keys are left untouched.
    if (!ComplexPhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadSuspension(node);
    ReadEngine(node);
    ReadDecisionMatrix(node);
    ReadFloatAttribute(m_keys.takingRadius, node, "TakingRadius");
    // Read through an int because the key itself is a uint8_t, and stored only when the attribute
    // was read.
    int priority = m_keys.priority;
    if (ReadIntAttribute(priority, node, "Priority"))
        m_keys.priority = uint8_t(priority);
    ReadXmlString(m_keys.hornSound, node, "HornSound");
    ReadFloatAttribute(m_keys.cameraHeight, node, "CameraHeight");
    ReadFloatAttribute(m_keys.cameraMaxDist, node, "CameraMaxDist");
    for (size_t type = 0; type < std::size(kDestroyEffectKeys); ++type)
        ReadXmlString(m_keys.destroyEffects[type], node, kDestroyEffectKeys[type]);
    ReadXmlString(m_keys.criticalHitDeathEffect, node, "CriticalHitDeathEffect");
    ReadWheels(file, node);
    ReadXmlString(m_keys.blastWave, node, "BlastWave");
    ReadFloatAttribute(m_keys.additionalWheelsHover, node, "AdditionalWheelsHover");
    ReadFloatAttribute(m_keys.driftCoeff, node, "DriftCoeff");
    ReadFloatAttribute(m_keys.pressingForce, node, "PressingForce");
    ReadFloatAttribute(m_keys.healthRegeneration, node, "HealthRegeneration");
    ReadFloatAttribute(m_keys.durabilityRegeneration, node, "DurabilityRegeneration");
    ReadFloatAttribute(m_keys.maxShootDist, node, "MaxShootDist");
    ReadXmlBool(m_keys.forMultiplayer, node, "ForMultiplayer");
    ReadRoles(node);
    ReadXmlString(m_keys.gadgetWeaponForDrop, node, "GadgetWeaponForDrop");
    ReadXmlString(m_keys.gadgetVehicleForDrop, node, "GadgetVehicleForDrop");
    ReadXmlBool(m_keys.canDropChests, node, "CanDropChests");
    CStr enemyType;
    // Read into a local first, so an absent or empty attribute keeps the inherited type instead of
    // resetting it to EASY.
    if (ReadXmlString(enemyType, node, "EnemyType") && !enemyType.IsEmpty())
        m_keys.enemyType = GetEnemyTypeByName(enemyType);
    return true;
}

void VehiclePrototypeInfo::ReadSuspension(XmlNode* node)
{
    VehicleKeys& k = m_keys;
    ReadFloatAttribute(k.wheelSpringCoeffSmall, node, "WheelSpringCoeffSmall");
    ReadFloatAttribute(k.wheelSpringCoeffBig, node, "WheelSpringCoeffBig");
    ReadFloatAttribute(k.wheelUpDampingCoeff, node, "WheelUpDampingCoeff");
    ReadFloatAttribute(k.wheelDownDampingCoeff, node, "WheelDownDampingCoeff");
    ReadFloatAttribute(k.wheelSuspensionRange, node, "WheelSuspensionRange");
    ReadFloatAttribute(k.wheelCriticalSuspensionDelta, node, "WheelCriticalSuspensionDelta");
    tkx::cmn::ReadXmlBool(k.physicsDisabled, node, "PhysicsDisabled");
    // The checks run on the merged figures, not just on those in this element. A prototype that
    // sets only WheelSpringCoeffSmall to 2500 fails against the default Big of 2000.
    tkx::Assert(k.wheelSpringCoeffSmall > 0.0f, "m_wheelSpringCoeffSmall > 0.0f");
    tkx::Assert(k.wheelSpringCoeffBig > 0.0f, "m_wheelSpringCoeffBig > 0.0f");
    tkx::Assert(k.wheelUpDampingCoeff > 0.0f, "m_wheelUpDampingCoeff > 0.0f");
    tkx::Assert(k.wheelDownDampingCoeff > 0.0f, "m_wheelDownDampingCoeff > 0.0f");
    tkx::Assert(k.wheelSuspensionRange > 0.0f, "m_wheelSuspensionRange > 0.0f");
    tkx::Assert(k.wheelCriticalSuspensionDelta > 0.0f, "m_wheelCriticalSuspensionDelta > 0.0f");
    tkx::Assert(k.wheelSpringCoeffSmall <= k.wheelSpringCoeffBig, "m_wheelSpringCoeffSmall <= m_wheelSpringCoeffBig");
    tkx::Assert(k.wheelCriticalSuspensionDelta <= k.wheelSuspensionRange,
                "m_wheelCriticalSuspensionDelta <= m_wheelSuspensionRange");
}

// The sound slope is that of a line rising from idleEngineSoundSpeed at minNotIdleRpm to 1 at
// engineRpmForNormalSound. With the defaults it is (1 - 0.5) / (3000 - 500) = 0.0002. It is worked
// out anew on each load, after its three inputs are read, because a derived prototype may change
// just one of them.
void VehiclePrototypeInfo::ReadEngine(XmlNode* node)
{
    VehicleKeys& k = m_keys;
    ReadFloatAttribute(k.diffRatio, node, "DiffRatio");
    ReadFloatAttribute(k.maxEngineRpm, node, "MaxEngineRpm");
    ReadFloatAttribute(k.lowGearShiftLimit, node, "LowGearShiftLimit");
    ReadFloatAttribute(k.highGearShiftLimit, node, "HighGearShiftLimit");
    ReadFloatAttribute(k.minNotIdleRpm, node, "MinNotIdleRpm");
    ReadFloatAttribute(k.idleEngineSoundSpeed, node, "IdleEngineSoundSpeed");
    ReadFloatAttribute(k.engineRpmForNormalSound, node, "EngineRpmForNormalSound");
    // Equal speeds would divide by zero: the slope stays as it was.
    if (k.engineRpmForNormalSound != k.minNotIdleRpm)
        k.engineSoundSlope = (1.0f - k.idleEngineSoundSpeed) / (k.engineRpmForNormalSound - k.minNotIdleRpm);
    else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: EngineRpmForNormalSound equals MinNotIdleRpm for '") + m_name +
                                         "': the engine sound slope stays");
    ReadFloatAttribute(k.selfBrakingCoeff, node, "SelfBrakingCoeff");
    ReadFloatAttribute(k.steeringN, node, "SteeringN");
    ReadFloatAttribute(k.steeringTime, node, "SteeringTime");
    // The bound lies slightly under 1 so that a steeringN of 1, the default, passes in spite of
    // float rounding.
    tkx::Assert(k.steeringN > 0.999f, "m_steeringN > 0.999f");
    tkx::Assert(k.steeringTime > 1e-2f, "m_steeringTime > 1e-2f");
}

void VehiclePrototypeInfo::ReadDecisionMatrix(XmlNode* node)
{
    CStr name;
    // Without a name the index stays as it was, either -1 or the parent's.
    if (!tkx::cmn::ReadXmlString(name, node, "DecisionMatrix") || name.IsEmpty())
        return;
    AIManager* manager = AIManager::Instance();
    // The result is dropped: the matrix is asked for by name first so that FindMatrix can then
    // give its index.
    if (manager)
        manager->GetMatrix(name.c_str());
    m_keys.decisionMatrix = manager ? manager->FindMatrix(name.c_str()) : AI_NONE;
}

void VehiclePrototypeInfo::ReadWheels(XmlFile* file, XmlNode* node)
{
    ref_ptr<XmlNode> wheels = FirstChildElement(file, node, "Wheels");
    // An absent element is recognised by IsNull on the returned node, not by a null pointer. The
    // wheel list, inherited or empty, then stays.
    if (wheels->IsNull())
        return;
    if (!m_parentName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: wheels info is present for inherited vehicle '") + m_name + "'");
        tkx::Assert(false, "!\"Error occured, see log\"");
    }
    // The element's list replaces the old one as a whole; without the clear, inherited wheels or
    // those of an earlier load would stay in front of the new ones.
    m_keys.wheels.clear();
    ForEachChildElement(file, wheels.get(), "Wheel", [&](XmlNode* wheel) {
        WheelDescription description;
        tkx::cmn::ReadXmlString(description.prototypeName, wheel, "Prototype");
        CStr steering;
        tkx::cmn::ReadXmlString(steering, wheel, "steering");
        description.steering = SteeringKind(steering);
        // The id is still -1 at this point; ResolveParent fills it in from the prototype name.
        m_keys.wheels.push_back(description);
    });
}

void VehiclePrototypeInfo::ReadRoles(XmlNode* node)
{
    const char* roles = node->GetAttribute("AllowedRoles");
    if (roles && *roles)
        tkx::SplitParamList(roles, m_keys.allowedRoles);
    // Tested after the attribute is read, so the default role goes in only when neither this
    // element nor the parent gave one. The list is never empty after a load.
    if (m_keys.allowedRoles.empty())
        m_keys.allowedRoles.push_back(CStr(kDefaultRole));
}

// The base goes first and its parent id is the result. Wheel and blast wave ids come from
// GetPrototypeId, while roles and gadgets go through FindPrototype, whose -1 is checked and
// reported by their own helpers.
int VehiclePrototypeInfo::ResolveParent()
{
    const int parentId = ComplexPhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    for (WheelDescription& wheel : m_keys.wheels)
        wheel.prototypeId = prototypes ? prototypes->GetPrototypeId(wheel.prototypeName) : -1;
    m_keys.blastWaveId = prototypes ? prototypes->GetPrototypeId(m_keys.blastWave) : -1;
    ResolveRoles();
    ResolveDropGadgets();
    TakeWheelPenetration();
    return parentId;
}

void VehiclePrototypeInfo::ResolveRoles()
{
    // CopyFrom brings the parent's resolved ids along, so they are cleared before this prototype's
    // own are added.
    m_keys.roleIds.clear();
    for (const CStr& role : m_keys.allowedRoles) {
        const int id = FindPrototype(role);
        if (id == -1) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Error: invalid role '") + role + "'for " + GetDescription());
            tkx::Assert(false, kCriticalError);
        }
        // An unknown role is stored as -1 rather than left out, which keeps roleIds in step with
        // allowedRoles, index for index.
        m_keys.roleIds.push_back(id);
    }
}

void VehiclePrototypeInfo::ResolveDropGadgets()
{
    // The members are references into m_keys, so writing id below sets the key itself.
    struct DropGadget {
        const CStr& name;
        int32_t& id;
        const char* error;
    };
    const DropGadget gadgets[] = {
        {m_keys.gadgetWeaponForDrop, m_keys.gadgetWeaponForDropId, "Error: invalid GadgetWeaponForDrop: '"},
        {m_keys.gadgetVehicleForDrop, m_keys.gadgetVehicleForDropId, "Error: invalid GadgetVehicleForDrop: '"},
    };
    for (const DropGadget& gadget : gadgets) {
        gadget.id = FindPrototype(gadget.name);
        // An empty name means that no gadget was set and is not an error; only a name that was
        // given and can't be found is reported.
        if (gadget.id == -1 && !gadget.name.IsEmpty()) {
            tkx::LogLine(tkx::LOG_ERROR, CStr(gadget.error) + gadget.name + "' for '" + GetDescription());
            tkx::Assert(false, kCriticalError);
        }
    }
}

void VehiclePrototypeInfo::TakeWheelPenetration()
{
    const GlobalProperties& g = g_GlobalProperties;
    const auto take = [this](float minProb, float maxProb, float dist, float time) {
        m_keys.wheelPenetrationMinProb = minProb;
        m_keys.wheelPenetrationMaxProb = maxProb;
        m_keys.wheelPenetrationDist = dist;
        m_keys.wheelPenetrationTime = time;
    };
    // Works from the final enemyType, which is why it waits until loading is over.
    // GetEnemyTypeByName returns only the three types listed here, so the default branch merely
    // leaves the figures as they are.
    switch (m_keys.enemyType) {
    case ENEMY_EASY:
        take(g.m_minProbEasy, g.m_maxProbEasy, g.m_distEasy, g.m_timeEasy);
        break;
    case ENEMY_HARD:
        take(g.m_minProbHard, g.m_maxProbHard, g.m_distHard, g.m_timeHard);
        break;
    case ENEMY_MINIBOSS:
        take(g.m_minProbMiniBoss, g.m_maxProbMiniBoss, g.m_distMiniBoss, g.m_timeMiniBoss);
        break;
    default:
        break;
    }
}

Obj* VehiclePrototypeInfo::CreateObject() const
{
    return new Vehicle(this);
}

void VehiclePrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    // The cast is unchecked: the parent must itself be a vehicle prototype.
    const auto& vehicle = static_cast<const VehiclePrototypeInfo&>(parent);
    CopyComplexFields(vehicle);
    // Copies everything, resolved ids included, and so overwrites any key already read. The
    // missing-matrix flag lies outside m_keys and is not copied, so a derived prototype still
    // gives its own warning.
    m_keys = vehicle.m_keys;
}

int VehiclePrototypeInfo::GetValidDecisionMatrix() const
{
    const AIManager* manager = AIManager::Instance();
    const int index = m_keys.decisionMatrix;
    // The sign test alone isn't enough: a name that did not load leaves 0xffff, which is positive,
    // and only the GetMatrixAt lookup turns it away.
    if (manager && index >= 0 && manager->GetMatrixAt(index))
        return index;
    if (!m_missingMatrixReported)
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: no decision matrix for the vehicles of ") + GetDescription());
    // The flag is mutable so that this const query can remember its warning; otherwise each call
    // would log the line again.
    m_missingMatrixReported = true;
    return -1;
}

}  // namespace ai
