// Location as data: the properties, the kind found at load and the runtime element of saved games.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/PassageAddress.h"
#include "GameLogic/Objects/SpawnData.h"

#include <cmath>

namespace ai {
namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// SetPropertyById and the getters try these ids first and leave the rest to SimplePhysicObj, so a
// new id must not collide with one of the base's.
enum LocationPropertyId : int32_t {
    PROP_RADIUS = 50,
    PROP_LOOKING_TIME_OUT = 53,
    PROP_ACTIVE = 54,
    PROP_PASSAGE_ADDRESS = 55,
    PROP_EXIT_LOCATION = 56,
    PROP_PASSAGE_ACTIVE = 57,
    // The four directions must keep consecutive ids, since the id minus 58 is the index into
    // m_outDirections: 60 is element 2.
    PROP_OUT_DIRECTION_1 = 58,
    PROP_OUT_DIRECTION_4 = 61,
    PROP_SPAWN_PROTOTYPES = 62,
    PROP_SPAWN_TIMEOUTS = 63,
    PROP_SPAWN_EFFECT = 64,
    PROP_SPAWN_EFFECT_STATIC = 65,
    PROP_SPAWNEE_LIFE_TIME = 66,
    PROP_SPAWNEE_HOVER = 67,
    PROP_SITTING_ON_GROUND = 68,
};

struct PropertyName {
    const char* name;
    int id;
};
// Every id handled by the getters and setters needs a row here: RegisterProperties reads this
// table alone, and without a row the property cannot be found by name.
const PropertyName kPropertyNames[] = {
    {"Radius", PROP_RADIUS},
    {"LookingTimeOut", PROP_LOOKING_TIME_OUT},
    {"Active", PROP_ACTIVE},
    {"PassageAddress", PROP_PASSAGE_ADDRESS},
    {"ExitLocation", PROP_EXIT_LOCATION},
    {"PassageActive", PROP_PASSAGE_ACTIVE},
    {"OutObjectDirection1", PROP_OUT_DIRECTION_1},
    {"OutObjectDirection2", PROP_OUT_DIRECTION_1 + 1},
    {"OutObjectDirection3", PROP_OUT_DIRECTION_1 + 2},
    {"OutObjectDirection4", PROP_OUT_DIRECTION_4},
    {"SpawnObjectsPrototypes", PROP_SPAWN_PROTOTYPES},
    {"SpawnTimeouts", PROP_SPAWN_TIMEOUTS},
    {"SpawnEffect", PROP_SPAWN_EFFECT},
    {"SpawnEffectStatic", PROP_SPAWN_EFFECT_STATIC},
    {"SpawneeLifeTime", PROP_SPAWNEE_LIFE_TIME},
    {"SpawneeHover", PROP_SPAWNEE_HOVER},
    {"SittingOnGround", PROP_SITTING_ON_GROUND},
};

PropertyRegistry& LocationPropertyRegistry()
{
    static PropertyRegistry registry(&SimplePhysicObj::GetSimplePhysicObjPropertyRegistry());
    return registry;
}

// The properties that take a finite number.
bool IsNumber(int id)
{
    return id == PROP_RADIUS || id == PROP_LOOKING_TIME_OUT || id == PROP_SPAWNEE_LIFE_TIME || id == PROP_SPAWNEE_HOVER;
}

bool IsOutDirection(int id)
{
    return id >= PROP_OUT_DIRECTION_1 && id <= PROP_OUT_DIRECTION_4;
}

// Flags are ids 0 and 1.
tkx::AIParam Flag(bool value)
{
    return tkx::AIParam(value ? 1 : 0);
}

// Effects are scene server items, -1 when none.
int EffectHandle(const CStr& name)
{
    if (name.IsEmpty() || !tkx::APP0)
        return -1;
    return static_cast<int>(tkx::APP0->GetServerItemHandle(name));
}

// Reverses EffectHandle, so an effect is kept as a handle but read by name; -1 reads back as no
// name.
CStr EffectName(int handle)
{
    if (handle == -1 || !tkx::APP0)
        return CStr();
    return tkx::APP0->GetServerItemName(static_cast<ServerItemHandle>(handle));
}

}  // namespace

void Location::RegisterProperties(IAIFunctionRegistry*)
{
    // No kind entries: every property is saved when it differs from its default.
    for (const PropertyName& entry : kPropertyNames)
        LocationPropertyRegistry().Register(entry.name, entry.id, PK_SAVED_WHEN_CHANGED);
}

void Location::GetPropertyNames(tkx::Set<CStr>& names) const
{
    LocationPropertyRegistry().AddNames(names);
    SimplePhysicObj::GetPropertyNames(names);
}

void Location::GetPropertyIds(tkx::Set<int>& ids) const
{
    LocationPropertyRegistry().AddIds(ids);
    SimplePhysicObj::GetPropertyIds(ids);
}

int Location::GetPropertyId(const char* name) const
{
    const int id = LocationPropertyRegistry().FindId(name);
    return id != -1 ? id : SimplePhysicObj::GetPropertyId(name);
}

CStr Location::GetPropertyName(int id) const
{
    CStr name;
    return LocationPropertyRegistry().FindName(id, name) ? name : SimplePhysicObj::GetPropertyName(id);
}

// A true result means the id is known, not that the value was stored: a refused number or
// direction leaves the old value, writes an error line and still returns true. The two checked
// groups come first, so their ids never reach the switch.
bool Location::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (IsNumber(id)) {
        const float number = value.AsFloat();
        if (std::isfinite(number))
            SetNumber(id, number);
        else
            LogRefused(id, value);
        return true;
    }
    if (IsOutDirection(id)) {
        const CVector direction = value.AsVector();
        // One NaN or infinite component makes the squared length non-finite, so one test covers
        // all three. Squaring also refuses huge finite values: a component of 2e19 gives 4e38,
        // above the float maximum of about 3.4e38.
        if (std::isfinite(direction.LengthSq()))
            m_outDirections[id - PROP_OUT_DIRECTION_1] = direction;
        else
            LogRefused(id, value);
        return true;
    }
    switch (id) {
    case PROP_ACTIVE: SetActiveProperty(value.AsInt() != 0); return true;
    case PROP_PASSAGE_ADDRESS: m_passageAddress = CheckPassageAddress(value.AsString(), GetName()); return true;
    case PROP_EXIT_LOCATION: m_exitLocation = value.AsString(); return true;
    case PROP_PASSAGE_ACTIVE: m_passageActive = value.AsInt() != 0; return true;
    case PROP_SPAWN_PROTOTYPES: ParseSpawnPrototypes(value.AsString().c_str(), m_spawnPrototypes); return true;
    case PROP_SPAWN_TIMEOUTS: ParseSpawnTimeouts(value.AsString().c_str(), m_spawnTimeouts); return true;
    case PROP_SPAWN_EFFECT: m_spawnEffect = EffectHandle(value.AsString()); return true;
    case PROP_SPAWN_EFFECT_STATIC: m_spawnEffectStatic = EffectHandle(value.AsString()); return true;
    // Goes through the setter because clearing the flag also lifts the location to its remembered
    // height.
    case PROP_SITTING_ON_GROUND: SetSittingOnGround(value.AsInt() != 0); return true;
    default: return SimplePhysicObj::SetPropertyById(id, value);
    }
}

void Location::SetNumber(int id, float number)
{
    switch (id) {
    // The radius lives in the zone and not in a member of Location, so without a zone the value
    // goes nowhere.
    case PROP_RADIUS: SetRadius(number); break;
    case PROP_LOOKING_TIME_OUT: m_lookingTimeOut = number; break;
    case PROP_SPAWNEE_LIFE_TIME: m_spawneeLifeTime = number; break;
    case PROP_SPAWNEE_HOVER: m_spawneeHover = number; break;
    default: break;
    }
}

void Location::LogRefused(int id, const tkx::AIParam& value) const
{
    tkx::LogLine(tkx::LOG_ERROR,
                 CStr("Error: invalid ") + GetPropertyName(id) + " '" + value.ToString() + "' for " + Describe());
}

bool Location::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_RADIUS: value = tkx::AIParam(GetRadius()); return true;
    case PROP_LOOKING_TIME_OUT: value = tkx::AIParam(m_lookingTimeOut); return true;
    case PROP_ACTIVE: value = Flag(m_active); return true;
    case PROP_PASSAGE_ADDRESS: value = tkx::AIParam(m_passageAddress); return true;
    case PROP_EXIT_LOCATION: value = tkx::AIParam(m_exitLocation); return true;
    case PROP_PASSAGE_ACTIVE: value = Flag(m_passageActive); return true;
    case PROP_SPAWN_PROTOTYPES: value = tkx::AIParam(SpawnPrototypesToStr(m_spawnPrototypes)); return true;
    case PROP_SPAWN_TIMEOUTS: value = tkx::AIParam(SpawnTimeoutsToStr(m_spawnTimeouts)); return true;
    case PROP_SPAWN_EFFECT: value = tkx::AIParam(EffectName(m_spawnEffect)); return true;
    case PROP_SPAWN_EFFECT_STATIC: value = tkx::AIParam(EffectName(m_spawnEffectStatic)); return true;
    case PROP_SPAWNEE_LIFE_TIME: value = tkx::AIParam(m_spawneeLifeTime); return true;
    case PROP_SPAWNEE_HOVER: value = tkx::AIParam(m_spawneeHover); return true;
    case PROP_SITTING_ON_GROUND: value = Flag(m_sittingOnGround); return true;
    default:
        if (IsOutDirection(id)) {
            value.SetVector(m_outDirections[id - PROP_OUT_DIRECTION_1]);
            return true;
        }
        return SimplePhysicObj::GetPropertyByIndex(id, value);
    }
}

// These values must agree with the initialisers in Location.h, because a property is saved only
// when it differs from its default. If LookingTimeOut began at 2 while 1 was reported here, a
// location set to 1 would not have it saved and would come back with 2.
bool Location::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const auto* prototype = static_cast<const LocationPrototypeInfo*>(GetPrototypeInfo());
    switch (id) {
    // The radius is compared with the prototype's, so only a location with a radius of its own has
    // it saved; 1 serves when there is no prototype.
    case PROP_RADIUS: value = tkx::AIParam(prototype ? prototype->GetRadius() : 1.0f); return true;
    case PROP_LOOKING_TIME_OUT: value = tkx::AIParam(1.0f); return true;
    case PROP_ACTIVE:
    case PROP_PASSAGE_ACTIVE:
    case PROP_SITTING_ON_GROUND: value = Flag(true); return true;
    case PROP_PASSAGE_ADDRESS:
    case PROP_EXIT_LOCATION:
    case PROP_SPAWN_PROTOTYPES:
    case PROP_SPAWN_TIMEOUTS:
    case PROP_SPAWN_EFFECT:
    // An effect handle of -1 reads as an empty name and so equals this default.
    case PROP_SPAWN_EFFECT_STATIC: value = tkx::AIParam(CStr()); return true;
    case PROP_SPAWNEE_LIFE_TIME:
    case PROP_SPAWNEE_HOVER: value = tkx::AIParam(0.0f); return true;
    default:
        if (IsOutDirection(id)) {
            value.SetVector(CVector(0.0f, 0.0f, 0.0f));
            return true;
        }
        return SimplePhysicObj::GetDefaultPropertyByIndex(id, value);
    }
}

void Location::LoadFromXml(XmlFile* file, XmlNode* element)
{
    SimplePhysicObj::LoadFromXml(file, element);
    // The base load must come first: it supplies the name and the passage address that decide the
    // kind. A marker in the name wins over the address, so a name with "_enter" gives LK_ENTER
    // even when an address is set, and only an unmarked one becomes a passage.
    SetKind(FindLocationKind(GetName().c_str(), !m_passageAddress.IsEmpty()));
    if (m_kind != LK_MP_RESPAWN)
        return;
    // Taken once, from the list as loaded. The flag stays false for other kinds, for which
    // HasSpawnList is false by its kind test.
    m_spawnListEmpty = m_spawnPrototypes.empty();
    // Replaces the radius set by the base load: with a smallest model size of 6 the zone gets
    // radius 3, so its diameter equals that size.
    if (!m_spawnListEmpty)
        SetRadius(0.5f * g_GlobalProperties.m_spawneeModelsMinSize);
}

void Location::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    // Keeps a loaded location from repeating its two unconditional first checks.
    runtime->SetAttribute("FramesPassed", FormatStr("%d", m_framesPassed).c_str());
    // The ids are saved so that the first check after loading finds these objects known and does
    // not announce them as entering again.
    for (ObjId id : m_insideIds) {
        ref_ptr<XmlNode> inside = NewElement(file, "InsideId");
        inside->SetAttribute("Id", FormatStr("%d", id).c_str());
        runtime->AppendChild(inside.get());
    }
}

void Location::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    int frames = m_framesPassed;
    if (ReadIntAttribute(frames, runtime, "FramesPassed"))
        m_framesPassed = frames;
    // Ids are only collected, not resolved; one whose object does not exist is dropped without an
    // event by the next UpdateIntersections.
    ForEachChildElement(file, runtime, "InsideId", [this](XmlNode* inside) {
        int id = INVALID_ID;
        if (ReadIntAttribute(id, inside, "Id"))
            m_insideIds.insert(id);
    });
}

}  // namespace ai
