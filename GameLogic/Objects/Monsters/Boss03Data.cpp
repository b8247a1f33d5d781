// Boss03 as data: its and its parts' records, the second pass on the models,
// the object and runtime elements and the script methods StartMoving,
// StartPlacingDrone and NoticePlayer.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/math/CMatrix.h"
#include "Core/math/MathUtil.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Boss03.h"
#include "GameLogic/Objects/Monsters/Boss03Part.h"
#include "GameLogic/Objects/Monsters/Boss03PrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Placement.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Brackets, commas, semicolons, spaces and tabs all part the names, so a list may be written with
// or without brackets.
constexpr const char* kBoss03ListSeparators = "(), ;\t";
// Actions of the "MAIN" model that RefreshFromXml makes follow themselves, so they repeat until
// another is set. Action 4 is the one PostBuild starts.
constexpr int kMainLoops[] = {1, 4};
// Actions of the cab model that get -1 as their successor, so nothing is chained after them.
constexpr int kCabEnds[] = {2, 3};

Boss03* Self(ScriptContext& context)
{
    // Index 0 is the object the script called the method on; the script's own arguments count from
    // 1, as in StartMoving.
    return static_cast<Boss03*>(context.GetObject(0, "Boss03"));
}

int StartMoving(ScriptContext& context)
{
    const CVector* destination = context.GetVector(1);
    const CVector* direction = context.GetVector(2);
    // Both vectors are needed. With either one missing the call leaves the present move target
    // alone.
    if (destination && direction)
        Self(context)->SetMoveTarget(*destination, *direction);
    return 1;
}

int StartPlacingDrone(ScriptContext& context)
{
    // The script receives the boss's own answer as the method's bool result.
    context.PushBool(Self(context)->StartPlacingDrone());
    return 1;
}

int NoticePlayer(ScriptContext& context)
{
    Self(context)->NoticePlayer();
    return 1;
}

// The row of nulls marks the end of the table, so a new method goes above it. The table takes
// effect through Boss03::s_class below.
const ScriptMethod kBoss03ScriptMethods[] = {
    {"StartMoving", SCRIPT_METHOD_CONTEXT, {StartMoving}, 0, "void", "", ""},
    {"StartPlacingDrone", SCRIPT_METHOD_CONTEXT, {StartPlacingDrone}, 0, "bool", "", ""},
    {"NoticePlayer", SCRIPT_METHOD_CONTEXT, {NoticePlayer}, 0, "void", "", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

void WriteInt(XmlNode* node, const char* name, int value)
{
    node->SetAttribute(name, FormatStr("%d", value).c_str());
}

tkx::AnimatedModel* PartModel(const PrototypeManager& prototypes, const ComplexPhysicObjPrototypeInfo& boss,
                              const CStr& slot, CStr& modelName)
{
    // Goes from the slot to the part's prototype id, from there to its model file and then to the
    // loaded model. Null means that one of these steps found nothing.
    const auto entry = boss.GetPartPrototypeIds().find(slot);
    if (entry == boss.GetPartPrototypeIds().end())
        return nullptr;
    const auto* part = dynamic_cast<const PhysicBodyPrototypeInfo*>(prototypes.GetPrototypeInfo(entry->second));
    if (!part)
        return nullptr;
    // Filled in before the model is fetched, so the caller can name the file in an error line.
    modelName = part->GetModelFile();
    return GetItemModel(GetModelItem(modelName));
}

// The "Point" children's "Pos" of the element, each lifted to the hover above
// the ground.
tkx::Vector<CVector> ReadPlaces(XmlFile* file, XmlNode* element, const char* name, float hover)
{
    tkx::Vector<CVector> places;
    // A missing element comes back as an object whose IsNull is true, not as a null pointer, hence
    // the test on the next line.
    ref_ptr<XmlNode> list = FirstChildElement(file, element, name);
    if (list->IsNull())
        return places;
    ForEachChildElement(file, list.get(), "Point", [&](XmlNode* point) {
        CVector position(0.0f, 0.0f, 0.0f);
        // A point without a readable position is dropped, so the list can be shorter than the
        // element's children.
        if (!ReadFiniteVector(position, point, "Pos"))
            return;
        const CVector ground = GetGroundPosition(position, true, 0, false);
        // The height is built from the ground and replaces the one in the file: with ground at 12
        // and a hover of 20 the place lies at 32, whatever y was written. Places that SaveToXml
        // wrote already lifted are therefore not lifted a second time.
        places.push_back(CVector(position.x, ground.y + hover, position.z));
    });
    return places;
}

void WritePlaces(XmlFile* file, XmlNode* element, const char* name, const tkx::Vector<CVector>& places)
{
    // The element is written even for an empty list. LoadFromXml then finds it and empties its own
    // list, whereas a missing element would leave that list as it was.
    ref_ptr<XmlNode> list = NewElement(file, name);
    for (const CVector& place : places) {
        ref_ptr<XmlNode> point = NewElement(file, "Point");
        WriteVectorAttribute(point.get(), "Pos", place);
        list->AppendChild(point.get());
    }
    element->AppendChild(list.get());
}

}  // namespace

// The parent class is given as a function and not as an object, so this record does not depend on
// which file's statics are set up first. Direct creation is barred here; a boss is made by
// CreateObject of its prototype.
tkx::Class Boss03::s_class = {
    "Boss03", sizeof(Boss03), &CannotCreateDirectly, &AnimatedComplexPhysicObj::StaticClass, -1, kBoss03ScriptMethods};
tkx::Class Boss03Part::s_class = {"Boss03Part", sizeof(Boss03Part), &CannotCreateDirectly, &VehiclePart::StaticClass};

Obj* Boss03PartPrototypeInfo::CreateObject() const
{
    return new Boss03Part(this);
}

bool Boss03PrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    // If the common part of the record fails, nothing of the boss's own is read and the caller
    // gets the failure.
    if (!AnimatedComplexPhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Emptied first so that loading the record again does not pile up names.
    m_dronePrototypeNames.clear();
    if (const char* names = node->GetAttribute("DronePrototypes"))
        tkx::SplitString(names, m_dronePrototypeNames, kBoss03ListSeparators);
    ReadIntAttribute(m_settings.maxDrones, node, "MaxDrones");
    ReadFiniteFloat(m_settings.maxHealth, node, "MaxHealth");
    ReadFiniteFloat(m_settings.maxHorizAngularVelocity, node, "MaxHorizAngularVelocity");
    ReadFiniteFloat(m_settings.horizAngularAcceleration, node, "HorizAngularAcceleration");
    ReadFiniteFloat(m_settings.maxVertAngularVelocity, node, "MaxVertAngularVelocity");
    ReadFiniteFloat(m_settings.vertAngularAcceleration, node, "VertAngularAcceleration");
    ReadFiniteFloat(m_settings.maxLinearVelocity, node, "MaxLinearVelocity");
    ReadFiniteFloat(m_settings.linearAcceleration, node, "LinearAcceleration");
    // The file gives this angle in degrees while the setting is kept in radians: 15 in the file
    // becomes about 0.262. The setting is written back only after a successful read, so a default
    // does not pick up rounding from being converted both ways.
    float tilt = m_settings.pathTrackTiltAngle / kDegreesToRadians;
    if (ReadFiniteFloat(tilt, node, "PathTrackTiltAngle"))
        m_settings.pathTrackTiltAngle = tilt * kDegreesToRadians;
    ReadFiniteFloat(m_settings.maxShootingTime, node, "MaxShootingTime");
    ReadFiniteFloat(m_settings.defaultHover, node, "DefaultHover");
    ReadFiniteFloat(m_settings.hoverForPlacingDrones, node, "HoverForPlacingDrones");
    return true;
}

int Boss03PrototypeInfo::ResolveParent()
{
    const int parent = AnimatedComplexPhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Ids are rebuilt from the names on each call, so resolving twice does not double the list.
    m_dronePrototypeIds.clear();
    for (const CStr& name : m_dronePrototypeNames) {
        const int id = prototypes ? prototypes->GetPrototypeId(name) : -1;
        tkx::Assert(id != -1,
                    "droneProototypeId != INVALID_ID && \"Invalid drone "
                    "prototype for Boss03\"");
        // An unknown name is reported by the assert and still takes its place as -1. This keeps
        // the ids in step with the names: entry 2 of one list belongs to entry 2 of the other.
        // Code that picks a drone from the list has to expect -1.
        m_dronePrototypeIds.push_back(id);
    }
    return parent;
}

void Boss03PrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    AnimatedComplexPhysicObjPrototypeInfo::RefreshFromXml(file, node);
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes)
        return;
    CStr modelName;
    // The successor is set on the model, not on a single boss, so it is done here in the pass over
    // the prototypes and not whenever a boss is created.
    if (tkx::AnimatedModel* main = PartModel(*prototypes, *this, BOSS03_MAIN, modelName))
        for (const int action : kMainLoops)
            main->SetNextAction(action, action);
    tkx::AnimatedModel* cab = PartModel(*prototypes, *this, BOSS03_CAB04, modelName);
    // Without a cab model there is no load point to look for, and the drone offset and rotation
    // keep the values they had.
    if (!cab)
        return;
    for (const int action : kCabEnds)
        cab->SetNextAction(action, -1);
    CMatrix loadPoint;
    // The load point is where a dropped drone appears relative to the cab. If the model lacks it,
    // the error line names the model and the point, and the prototype stays usable with its
    // earlier offset and rotation.
    if (!cab->GetNodeMatrixByName(BOSS03_LOAD_POINT.c_str(), loadPoint, false)) {
        tkx::LogLine(tkx::LOG_ERROR,
                     CStr("Error: LoadPoint not found! Model = '") + modelName + "', lp = " + BOSS03_LOAD_POINT);
        return;
    }
    // The fourth row of the matrix holds the translation, so a load point at (1, -2, 5) gives just
    // that offset. The rotation comes from the same matrix, which keeps the two consistent.
    m_droneSpawningOffset = CVector(loadPoint.m41, loadPoint.m42, loadPoint.m43);
    m_droneSpawningRotation.FromMatrix(loadPoint);
}

Obj* Boss03PrototypeInfo::CreateObject() const
{
    return new Boss03(this);
}

void Boss03::SetPlaces(const tkx::Vector<CVector>& dronePlaces, const tkx::Vector<CVector>& shootPlaces)
{
    // The places are taken as they are, without the lift above the ground that ReadPlaces applies,
    // so the caller passes finished heights.
    m_dronePlaces = dronePlaces;
    m_shootPlaces = shootPlaces;
}

void Boss03::LoadFromXml(XmlFile* file, XmlNode* element)
{
    AnimatedComplexPhysicObj::LoadFromXml(file, element);
    if (const char* name = element->GetAttribute("PathNameForFlyingWithWings"))
        m_pathNameForFlyingWithWings = CStr(name);
    // The hovers come from the prototype: drone places and firing places are lifted by different
    // settings, which is why the two lists are read separately.
    const Boss03Settings& settings = Settings();
    // The element is tested for before reading, as ReadPlaces returns an empty list for a missing
    // one too and would wipe places set earlier.
    if (!FirstChildElement(file, element, "DronePlaces")->IsNull())
        m_dronePlaces = ReadPlaces(file, element, "DronePlaces", settings.hoverForPlacingDrones);
    if (!FirstChildElement(file, element, "ShootPlaces")->IsNull())
        m_shootPlaces = ReadPlaces(file, element, "ShootPlaces", settings.defaultHover);
    // A level's boss makes its drone team here; a saved game's team comes back as its child.
    if (theObjects && theObjects->GetSaveMode() != SAVE_MODE_SAVED_GAME)
        CreateDroneTeam(true);
}

void Boss03::SaveToXml(XmlFile* file, XmlNode* element)
{
    AnimatedComplexPhysicObj::SaveToXml(file, element);
    element->SetAttribute("PathNameForFlyingWithWings", m_pathNameForFlyingWithWings.c_str());
    // The heights written are the lifted ones. LoadFromXml works them out afresh from the ground
    // and the prototype's hover, so a changed hover also reaches places saved before.
    WritePlaces(file, element, "DronePlaces", m_dronePlaces);
    WritePlaces(file, element, "ShootPlaces", m_shootPlaces);
}

void Boss03::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    AnimatedComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    WriteFloatAttribute(runtime, "Health", m_health.GetValue());
    WriteVectorAttribute(runtime, "CurLinearVelocity", m_curLinearVelocity);
    WriteVectorAttribute(runtime, "CurRelAngularVelocity", m_curRelAngularVelocity);
    // The phases are saved as plain numbers, so the values of the three enums in Boss03.h are part
    // of the save format. Renumbering them would change the meaning of existing saves.
    WriteInt(runtime, "LiveStatus", m_liveStatus);
    WriteInt(runtime, "DroneSpawningStatus", m_droneSpawningStatus);
    WriteFloatAttribute(runtime, "DronePlacingTimeout", m_dronePlacingTimeout);
    WriteFloatAttribute(runtime, "ShootingTimeout", m_shootingTimeout);
    WriteInt(runtime, "PathTrackingStatus", m_pathTrackingStatus);
    WriteVectorAttribute(runtime, "DesiredDestination", m_desiredDestination);
    WriteVectorAttribute(runtime, "DesiredDirection", m_desiredDirection);
    WriteFloatAttribute(runtime, "CurrentFlyTime", m_currentFlyTime);
    WriteFloatAttribute(runtime, "KeyPartsMaxDurability", m_keyPartsMaxDurability);
    // The boss has a path of its own only once one has been set; without it no element is written,
    // and loading takes the absence as normal.
    if (!m_currentFlyPath)
        return;
    ref_ptr<XmlNode> path = NewElement(file, "CurrentFlyPath");
    m_currentFlyPath->WriteToXmlNode(file, path.get());
    runtime->AppendChild(path.get());
}

void Boss03::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    AnimatedComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    // Accepts a number from 0 to the last value of its enum and otherwise keeps the present one: a
    // LiveStatus of 7 is ignored because LIVE_DEAD is 4. A state added at the end of an enum has
    // to be passed here as the new last value.
    const auto readStatus = [&](int32_t& value, const char* name, int last) {
        int read = value;
        if (ReadIntAttribute(read, runtime, name) && read >= 0 && read <= last)
            value = read;
    };
    float health = m_health.GetValue();
    if (ReadFiniteFloat(health, runtime, "Health"))
        m_health.Value().Set(health);
    ReadFiniteVector(m_curLinearVelocity, runtime, "CurLinearVelocity");
    ReadFiniteVector(m_curRelAngularVelocity, runtime, "CurRelAngularVelocity");
    // Stored directly and not through SetLiveStatus, which would run the entry steps again: a boss
    // saved in its wings phase would start its path anew, and a dead one would be blown apart a
    // second time. The path and its time are read back below instead.
    readStatus(m_liveStatus, "LiveStatus", LIVE_DEAD);
    readStatus(m_droneSpawningStatus, "DroneSpawningStatus", DRONE_SHOOTING);
    ReadFiniteFloat(m_dronePlacingTimeout, runtime, "DronePlacingTimeout");
    ReadFiniteFloat(m_shootingTimeout, runtime, "ShootingTimeout");
    readStatus(m_pathTrackingStatus, "PathTrackingStatus", TRACK_FACE);
    ReadFiniteVector(m_desiredDestination, runtime, "DesiredDestination");
    ReadFiniteVector(m_desiredDirection, runtime, "DesiredDirection");
    ReadFiniteFloat(m_currentFlyTime, runtime, "CurrentFlyTime");
    ReadFiniteFloat(m_keyPartsMaxDurability, runtime, "KeyPartsMaxDurability");
    ref_ptr<XmlNode> path = FirstChildElement(file, runtime, "CurrentFlyPath");
    if (path->IsNull())
        return;
    // Read into a local first, so a broken element leaves the path the boss already had untouched
    // and is only reported.
    CameraPath loaded;
    if (loaded.ReadFromXmlNode(file, path.get()))
        m_currentFlyPath = loaded;
    else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: broken CurrentFlyPath of ") + Describe());
}

}  // namespace ai
