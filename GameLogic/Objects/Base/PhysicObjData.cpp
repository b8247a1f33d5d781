// PhysicObj as data: its properties, the physical state of a saved game, the physics dump record
// and the registration of its names.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/PhysicsRange.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Utils.h"
#include "Physics/Body.h"
#include "Physics/Geom.h"

#include <cmath>
#include <cstdint>
#include <ode/ode.h>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// These ids link kPhysicObjProperties to the switches in SetPropertyById, GetPropertyByIndex and
// GetDefaultPropertyByIndex. An id without a case there goes to Obj.
enum PhysicObjPropertyId : int32_t {
    PROP_POS = 5,
    PROP_ROT = 6,
    PROP_SKIN = 46,
};

// Pairs the name a property is looked up by with the id the switches use.
struct PropertyName {
    const char* name;
    int id;
};
// RegisterProperties walks this table, so a new property needs a row here as well as a case in
// each of the three switches.
constexpr PropertyName kPhysicObjProperties[] = {{"Pos", PROP_POS}, {"Rot", PROP_ROT}, {"Skin", PROP_SKIN}};

// Defaults of the auto-disable attributes of a saved body.
constexpr float kDefaultAutoDisableThreshold = 0.1f;
// Stands in when a saved body is auto-disabling but has no AutoDisableSteps attribute.
constexpr int kDefaultAutoDisableSteps = 5;

// Velocities at or below this speed are not saved.
constexpr float kSavedSpeed = 0.1f;

// Three decimals are kept, so a component of 0.0004 is written as 0.000.
void WriteVector(XmlNode* node, const char* name, const CVector& v)
{
    node->SetAttribute(name, FormatStr("%.3f %.3f %.3f", double(v.x), double(v.y), double(v.z)).c_str());
}

// Components go out in the order x, y, z, w, with the scalar last; the identity rotation reads
// 0.0000 0.0000 0.0000 1.0000.
void WriteRotation(XmlNode* node, const char* name, const Quaternion& q)
{
    node->SetAttribute(name, FormatStr("%.4f %.4f %.4f %.4f", double(q.x), double(q.y), double(q.z), double(q.w)).c_str());
}

// The default is put in first, so it is what the caller gets when the read leaves the value
// untouched.
bool ReadFlag(const XmlNode* node, const char* name, bool defaultValue)
{
    bool value = defaultValue;
    tkx::cmn::ReadXmlBool(value, node, name);
    return value;
}

// A null object or one of another class gives an empty AIParam instead of a position. The class
// test must come before the static_cast, which checks nothing itself.
tkx::AIParam AIGetCurPos(Obj* obj)
{
    tkx::AIParam value;
    if (obj && obj->GetClass()->IsKindOf(PhysicObj::StaticClass()))
        value.SetVector(static_cast<PhysicObj*>(obj)->GetPosition());
    return value;
}

}  // namespace

// One registry serves all objects of the class. As a function-local static it is built on the
// first call, so it exists whenever registration happens to run.
PropertyRegistry& PhysicObj::GetPhysicObjPropertyRegistry()
{
    static PropertyRegistry registry;
    return registry;
}

// A null registry skips only the script function; the look sphere class, the properties and the
// counter are registered all the same.
void PhysicObj::RegisterProperties(IAIFunctionRegistry* registry)
{
    GetLookSphereClasses().insert(StaticClass());
    if (registry)
        registry->RegisterFunction("AIGetCurPos", AIGetCurPos);
    for (const PropertyName& entry : kPhysicObjProperties)
        GetPhysicObjPropertyRegistry().Register(entry.name, entry.id, PK_SAVED_WHEN_CHANGED);
    RegisterCellRelinksCounter();
}

// The physical registry is asked first and Obj only on a miss, so an id known to both takes its
// kind from here. The lookups by name and id below follow the same order.
int PhysicObj::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    return GetPhysicObjPropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

// Both levels add to the same set, so a name present in both appears once.
void PhysicObj::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetPhysicObjPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void PhysicObj::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetPhysicObjPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int PhysicObj::GetPropertyId(const char* name) const
{
    // -1 is the registry's mark for a miss, so no property may be registered under that id.
    const int id = GetPhysicObjPropertyRegistry().FindId(name);
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr PhysicObj::GetPropertyName(int id) const
{
    CStr name;
    return GetPhysicObjPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

// True means that the id belongs to a known property, not that the value was taken: a refused
// position or rotation is logged, the object keeps its old one, and the result is still true.
bool PhysicObj::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_POS: {
        const CVector position = value.AsVector();
        // An x of 150000 exceeds the 1e5 limit, for example, and ends in the log line below
        // instead of in the body.
        if (IsPlaceablePosition(position))
            _SetPosition(position);
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid position '") + value.ToString() + "' for " + Describe());
        return true;
    }
    case PROP_ROT: {
        const Quaternion rotation = value.AsQuaternion();
        if (IsUsableRotation(rotation))
            _SetRotation(rotation);
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid rotation '") + value.ToString() + "' for " + Describe());
        return true;
    }
    case PROP_SKIN: SetSkin(value.AsInt()); return true;
    default: return Obj::SetPropertyById(id, value);
    }
}

// Despite the name, the argument is a property id such as 5 or 46, not a position in
// kPhysicObjProperties.
bool PhysicObj::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_POS: value.SetVector(GetPosition()); return true;
    case PROP_ROT: value.SetQuaternion(GetRotation()); return true;
    case PROP_SKIN: value.SetId(GetSkin()); return true;
    default: return Obj::GetPropertyByIndex(id, value);
    }
}

bool PhysicObj::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_POS: value.SetVector(CVector(0, 0, 0)); return true;
    // The identity rotation; four zeros would not describe a rotation at all.
    case PROP_ROT: value.SetQuaternion(Quaternion(0, 0, 0, 1)); return true;
    case PROP_SKIN: value.SetId(0); return true;
    default: return Obj::GetDefaultPropertyByIndex(id, value);
    }
}

// Flags are written only where they differ from what LoadRuntimeFromXml assumes for a missing
// attribute: auto-disable off, gravity on, not cinematic. A change to a default on one side needs
// the same change on the other.
void PhysicObj::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    if (const dBodyID body = GetBody()) {
        // The speed, not its square, is compared: a body at 0.1 stays unsaved through rounding.
        const CVector linear = GetLinearVelocity();
        // A velocity of (0.3, 0.4, 0) has length 0.5 and is saved as 0.300 0.400 0.000; one of
        // (0.05, 0, 0) is left out.
        if (linear.Length() > kSavedSpeed)
            WriteVector(runtime, "LinearVelocity", linear);
        const CVector angular = GetAngularVelocity();
        if (angular.Length() > kSavedSpeed)
            WriteVector(runtime, "AngularVelocity", angular);
        // The thresholds and the step count go with the flag, because loading reads them only when
        // IsAutoDisabling is set.
        if (phys::BodyGetAutoDisableFlag(body)) {
            const phys::BodyAutoDisableState state = phys::BodyGetAutoDisableState(body);
            runtime->SetAttribute("IsAutoDisabling", "1");
            tkx::cmn::WriteXmlAttrFloat(runtime, "AutoDisableLinearThreshold", state.linearThreshold);
            tkx::cmn::WriteXmlAttrFloat(runtime, "AutoDisableAngularThreshold", state.angularThreshold);
            tkx::cmn::WriteXmlAttrInt(runtime, "AutoDisableSteps", state.idleSteps);
        }
        if (!IsGravityEnabled())
            runtime->SetAttribute("GravityEnabled", "0");
        if (IsCinematic())
            runtime->SetAttribute("IsCinematic", "1");
    }
    // Stands outside the body test, so the mover's id is saved for an object without a body too.
    if (m_cinematicMoverId != INVALID_ID)
        tkx::cmn::WriteXmlAttrInt(runtime, "CinematicMoverId", m_cinematicMoverId);
}

// Reads back what SaveRuntimeToXml wrote, base state first. A missing velocity or mover id leaves
// the present one, while the auto-disable, gravity and cinematic settings are always set anew.
void PhysicObj::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    // Reading starts from the current velocity, so a save that left out a slow one does not force
    // it to zero.
    CVector linear = GetLinearVelocity();
    ReadFiniteVector(linear, runtime, "LinearVelocity");
    SetLinearVelocity(linear);
    CVector angular = GetAngularVelocity();
    ReadFiniteVector(angular, runtime, "AngularVelocity");
    SetAngularVelocity(angular);
    float linearThreshold = kDefaultAutoDisableThreshold;
    float angularThreshold = kDefaultAutoDisableThreshold;
    int steps = kDefaultAutoDisableSteps;
    const bool autoDisabling = ReadFlag(runtime, "IsAutoDisabling", false);
    // Without the flag the defaults of 0.1, 0.1 and 5 are still handed to SetAutoDisable, along
    // with false.
    if (autoDisabling) {
        ReadFiniteFloat(linearThreshold, runtime, "AutoDisableLinearThreshold");
        ReadFiniteFloat(angularThreshold, runtime, "AutoDisableAngularThreshold");
        if (const char* text = runtime->GetAttribute("AutoDisableSteps"))
            steps = ParseDecimalInt(text);
    }
    SetAutoDisable(autoDisabling, linearThreshold, angularThreshold, steps);
    // Called even when the attribute is missing: a save without GravityEnabled turns gravity on
    // for an object that had it off.
    SetGravity(ReadFlag(runtime, "GravityEnabled", true));
    SetCinematic(ReadFlag(runtime, "IsCinematic", false));
    if (const char* text = runtime->GetAttribute("CinematicMoverId"))
        m_cinematicMoverId = ParseDecimalInt(text);
}

// Object data goes on the element itself and body data into a Body child, which is missing when
// there is no body. Unlike the saved state, the velocities are written at any speed, and the flags
// as both 0 and 1.
void PhysicObj::WritePhysicInfo(XmlFile* file, XmlNode* element) const
{
    element->SetAttribute("ClassName", GetClassName());
    tkx::cmn::WriteXmlAttrInt(element, "Id", GetId());
    if (const PrototypeInfo* prototype = GetPrototypeInfo())
        element->SetAttribute("Prototype", prototype->GetName().c_str());
    element->SetAttribute("Name", GetName().c_str());
    tkx::cmn::WriteXmlAttrInt(element, "IsSpaceOwner", m_ownsSpace ? 1 : 0);
    // The space's address identifies it, written whole.
    element->SetAttribute("Space", FormatStr("%zu", reinterpret_cast<uintptr_t>(m_ownSpace)).c_str());
    // The null test comes first so that the physics library is not asked about a missing space,
    // which is reported as disabled. The cast works because an ODE space is itself a geom.
    const bool spaceEnabled = m_ownSpace && phys::GeomIsEnabled(reinterpret_cast<dGeomID>(m_ownSpace));
    tkx::cmn::WriteXmlAttrInt(element, "SpaceEnabled", spaceEnabled ? 1 : 0);
    const dBodyID body = GetBody();
    if (!body)
        return;
    // The ref_ptr holds the record while it is filled; it joins the element only at the end.
    ref_ptr<XmlNode> record = NewElement(file, "Body");
    const CVector linear = GetLinearVelocity();
    const CVector angular = GetAngularVelocity();
    tkx::cmn::WriteXmlAttrFloat(record.get(), "Mass", GetMass());
    WriteVector(record.get(), "Pos", GetPosition());
    WriteRotation(record.get(), "Rot", GetRotation());
    WriteVector(record.get(), "LinearVelocity", linear);
    WriteVector(record.get(), "AngularVelocity", angular);
    // These are squared lengths: a velocity of (3, 4, 0) gives 25, not 5.
    tkx::cmn::WriteXmlAttrFloat(record.get(), "LinearVelocityLengthSq", linear.LengthSq());
    tkx::cmn::WriteXmlAttrFloat(record.get(), "AngularVelocityLengthSq", angular.LengthSq());
    record->SetAttribute("Flags", FormatStr("%d", static_cast<int>(phys::BodyGetFlags(body))).c_str());
    const bool autoDisabling = phys::BodyGetAutoDisableFlag(body);
    const bool enabled = phys::BodyIsEnabled(body);
    tkx::cmn::WriteXmlAttrInt(record.get(), "AutoDisabling", autoDisabling ? 1 : 0);
    tkx::cmn::WriteXmlAttrInt(record.get(), "BodyEnabled", enabled ? 1 : 0);
    // A body that is already disabled gets only the two flags above, without thresholds or
    // countdown.
    if (autoDisabling && enabled) {
        const phys::BodyAutoDisableState state = phys::BodyGetAutoDisableState(body);
        tkx::cmn::WriteXmlAttrFloat(record.get(), "AutoDisableLinearThreshold", state.linearThreshold);
        tkx::cmn::WriteXmlAttrFloat(record.get(), "AutoDisableAngularThreshold", state.angularThreshold);
        tkx::cmn::WriteXmlAttrFloat(record.get(), "AutoDisableIdleTime", state.idleTime);
        tkx::cmn::WriteXmlAttrInt(record.get(), "AutoDisableIdleSteps", state.idleSteps);
        tkx::cmn::WriteXmlAttrFloat(record.get(), "AutoDisableTimeLeft", state.idleTimeLeft);
        tkx::cmn::WriteXmlAttrInt(record.get(), "AutoDisableStepsLeft", state.idleStepsLeft);
    }
    element->AppendChild(record.get());
}

}  // namespace ai
