// Boss05 as data: the prototype record, the property PathName, the script methods and the
// runtime element.
#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Boss05.h"
#include "GameLogic/Objects/Monsters/Boss05PrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Utils.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// SetPropertyById and the two by-index getters test for this id before they turn to Vehicle, so a
// vehicle property with the same number would be hidden behind PathName.
constexpr int PROP_BOSS05_PATH_NAME = 89;
// Metres per second in one km/h, 1 / 3.6: 36 km/h becomes 10 m/s.
constexpr float kBoss05KmhToMs = 0.2777778f;
constexpr const char* kSampleIdSeparators = "(), ;\t";
// The basket's gun actions, each stopping at its last frame.
constexpr int kBoss05BasketGunActions[] = {14, 15, 12, 13};

// A local static, built at the first call. The vehicle's registry is fetched while this one is
// constructed, so the parent is there first, whatever the order in which static objects are
// initialised.
PropertyRegistry& Boss05PropertyRegistry()
{
    static PropertyRegistry registry(&Vehicle::GetVehiclePropertyRegistry());
    return registry;
}

// The cast is a static_cast, so the class name passed to GetObject has to stay the one in
// Boss05::s_class.
Boss05* Boss05Of(ScriptContext& context)
{
    return static_cast<Boss05*>(context.GetObject(0, "Boss05"));
}

int Boss05Activate(ScriptContext& context)
{
    Boss05Of(context)->ActivateBoss();
    return 1;
}

int Boss05RotateBasket(ScriptContext& context)
{
    Boss05Of(context)->RotateBasket();
    return 1;
}

int Boss05StartMoving(ScriptContext& context)
{
    Boss05Of(context)->StartMoving();
    return 1;
}

int Boss05TakeOutGuns(ScriptContext& context)
{
    Boss05Of(context)->TakeOutGuns();
    return 1;
}

int Boss05TakeAwayGuns(ScriptContext& context)
{
    Boss05Of(context)->TakeAwayGuns();
    return 1;
}

// The row with the null name ends the table, because s_class gets only its address and no length.
// New methods go above that row.
const ScriptMethod kBoss05ScriptMethods[] = {
    {"Activate", SCRIPT_METHOD_CONTEXT, {Boss05Activate}, 0, "void", "", "Activates the boss"},
    {"RotateBasket", SCRIPT_METHOD_CONTEXT, {Boss05RotateBasket}, 0, "void", "",
     "Begins rotation of basket of the boss"},
    {"StartMoving", SCRIPT_METHOD_CONTEXT, {Boss05StartMoving}, 0, "void", "",
     "Causes the boss to start moving along his path"},
    {"TakeOutGuns", SCRIPT_METHOD_CONTEXT, {Boss05TakeOutGuns}, 0, "void", "",
     "Causes the boss to start taking out guns"},
    {"TakeAwayGuns", SCRIPT_METHOD_CONTEXT, {Boss05TakeAwayGuns}, 0, "void", "",
     "Causes the boss to start taking away guns"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// The flag is changed only when the attribute was read, so a missing one leaves the present value.
// A number other than 0 counts as true, 2 as well as 1.
void ReadBoss05Flag(bool& value, const XmlNode* node, const char* name)
{
    int number = value ? 1 : 0;
    if (ReadIntAttribute(number, node, name))
        value = number != 0;
}

void WriteBoss05Int(XmlNode* node, const char* name, int value)
{
    node->SetAttribute(name, FormatStr("%d", value).c_str());
}

}  // namespace

// The parent is given as the address of Vehicle::StaticClass, a function and not an object, so
// this definition does not depend on the vehicle's class being initialised earlier.
tkx::Class Boss05::s_class = {"Boss05", sizeof(Boss05), &CannotCreateDirectly, &Vehicle::StaticClass, -1,
                              kBoss05ScriptMethods};

// The vehicle's keys come first, and a failure there ends the load before a setting of the boss is
// touched.
bool Boss05PrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehiclePrototypeInfo::LoadFromXml(file, node))
        return false;
    Boss05Settings& settings = m_settings;
    ReadFiniteFloat(settings.basketRotatingTime, node, "BasketRotatingTime");
    ReadIntAttribute(settings.numHitsToDie, node, "NumHitsToDie");
    // Read in km/h into a local that starts at 1, since the setting itself holds m/s. Read
    // straight into the setting, a missing key would have its default scaled a second time, from
    // 0.2777778 to about 0.077. MinSpeed is handled the same way below.
    float acceleration = 1.0f;
    ReadFiniteFloat(acceleration, node, "Acceleration");
    // The key is in km/h gained per second: 3.6 becomes 1 m/s for each second.
    settings.acceleration = acceleration * kBoss05KmhToMs;
    ReadFiniteFloat(settings.distFromPlayerToSlowDown, node, "DistFromPlayerToSlowDown");
    ReadFiniteFloat(settings.distFromPlayerToAccelerate, node, "DistFromPlayerToAccelerate");
    ReadFiniteFloat(settings.shootTime, node, "ShootTime");
    float minSpeed = 1.0f;
    ReadFiniteFloat(minSpeed, node, "MinSpeed");
    settings.minSpeed = minSpeed * kBoss05KmhToMs;
    tkx::Assert(settings.distFromPlayerToAccelerate > 0.0f, "m_distFromPlayerToAccelerate > 0.0f");
    // The strict order keeps a band between the two leads, from 10 to 100 by default. The keys are
    // checked together with the defaults: DistFromPlayerToSlowDown of 5 given alone trips this,
    // because the other distance is still 10.
    tkx::Assert(settings.distFromPlayerToSlowDown > settings.distFromPlayerToAccelerate,
                "m_distFromPlayerToSlowDown > m_distFromPlayerToAccelerate");
    // Emptied first, so that loading the record again replaces the ids instead of adding to them.
    m_hitRadioSampleIds.clear();
    tkx::Vector<CStr> ids;
    if (const char* text = node->GetAttribute("HitRadioSampleIds"))
        tkx::SplitString(text, ids, kSampleIdSeparators);
    for (const CStr& id : ids)
        m_hitRadioSampleIds.push_back(ParseDecimalInt(id.c_str()));
    // A missing HitRadioSampleIds leaves the list empty, and 0 does not match the default of one
    // hit, so a prototype that gives neither key ends up here too. With NumHitsToDie of 3 exactly
    // three ids are needed.
    if (int(m_hitRadioSampleIds.size()) != settings.numHitsToDie) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid number of HitRadioSampleIds for ") + GetDescription() +
                                         FormatStr(": should be %d", settings.numHitsToDie));
        tkx::Assert(false, kCriticalError);
    }
    return true;
}

// Follows the BASKET slot from its prototype name to the id, the record, the model file and at
// last the model. This needs the basket's own record to be loaded, hence the second pass. Where a
// link is absent the method leaves quietly and the model's actions stay as they were.
void Boss05PrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    VehiclePrototypeInfo::RefreshFromXml(file, node);
    const auto slot = GetPartPrototypeNames().find(CStr("BASKET"));
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (slot == GetPartPrototypeNames().end() || !prototypes)
        return;
    const int basketId = prototypes->GetPrototypeId(slot->second);
    // The dynamic_cast gives null both for a missing record and for one that is no physic body, so
    // the single test on basket covers the two cases.
    const auto* basket = dynamic_cast<const PhysicBodyPrototypeInfo*>(prototypes->GetPrototypeInfo(basketId));
    tkx::AnimatedModel* model = basket ? GetItemModel(GetModelItem(basket->GetModelFile())) : nullptr;
    if (!model)
        return;
    for (int action : kBoss05BasketGunActions)
        model->SetNextAction(action, -1);
}

Obj* Boss05PrototypeInfo::CreateObject() const
{
    return new Boss05(this);
}

// The registry serves the lookups of names, ids and kinds. Reading and writing values goes by the
// constant instead, so a new property needs an entry here and a branch in each of the three value
// accessors.
void Boss05::RegisterProperties()
{
    Boss05PropertyRegistry().Register("PathName", PROP_BOSS05_PATH_NAME, PK_SAVED_WHEN_CHANGED);
}

// The boss's own registry is asked first and the vehicle only when the id is not found; kind is
// used only after FindKind has succeeded.
int Boss05::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    return Boss05PropertyRegistry().FindKind(id, kind) ? kind : Vehicle::GetPropertyType(id);
}

void Boss05::GetPropertyNames(tkx::Set<CStr>& names) const
{
    Boss05PropertyRegistry().AddNames(names);
    Vehicle::GetPropertyNames(names);
}

void Boss05::GetPropertyIds(tkx::Set<int>& ids) const
{
    Boss05PropertyRegistry().AddIds(ids);
    Vehicle::GetPropertyIds(ids);
}

// An id of -1 means that the name is not known here, and the vehicle is asked next.
int Boss05::GetPropertyId(const char* name) const
{
    const int id = Boss05PropertyRegistry().FindId(name);
    return id != -1 ? id : Vehicle::GetPropertyId(name);
}

CStr Boss05::GetPropertyName(int id) const
{
    CStr name;
    return Boss05PropertyRegistry().FindName(id, name) ? name : Vehicle::GetPropertyName(id);
}

// Stores the new name and, except on a network client, puts the path time back to 0, since the old
// time belongs to the old path. The base points and the current move path are not rebuilt here;
// they keep their content until they are built again.
bool Boss05::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != PROP_BOSS05_PATH_NAME)
        return Vehicle::SetPropertyById(id, value);
    m_pathName = value.AsString();
    if (!IsNetworkClient())
        m_moveAlongPathTime = 0.0f;
    return true;
}

bool Boss05::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_BOSS05_PATH_NAME)
        return Vehicle::GetPropertyByIndex(id, value);
    value.SetString(m_pathName);
    return true;
}

// PathName is registered as saved when changed, so this default should equal what a new boss
// starts with: a default-constructed CStr in both places.
bool Boss05::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_BOSS05_PATH_NAME)
        return Vehicle::GetDefaultPropertyByIndex(id, value);
    value.SetString(CStr());
    return true;
}

// Each name written here is read back under the same spelling in LoadRuntimeFromXml, so a new
// field has to be added to both. PathName is left out because it is saved as a property.
void Boss05::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Vehicle::SaveRuntimeToXml(file, runtime);
    WriteBoss05Int(runtime, "LiveStatus", m_liveStatus);
    WriteFloatAttribute(runtime, "DesiredBasketAngle", m_desiredBasketAngle);
    WriteFloatAttribute(runtime, "RotateBasketTimeout", m_rotateBasketTimeout);
    WriteBoss05Int(runtime, "WasHitWhileRotating", m_wasHitWhileRotating ? 1 : 0);
    WriteBoss05Int(runtime, "HitPointsLeft", m_hitPointsLeft);
    ref_ptr<XmlNode> points = NewElement(file, "BasePoints");
    // The points are written in list order and read back in that order, which keeps the loop's
    // direction.
    for (const CVector& point : m_basePoints) {
        ref_ptr<XmlNode> child = NewElement(file, "Point");
        WriteVectorAttribute(child.get(), "Pos", point);
        points->AppendChild(child.get());
    }
    // Appended even when there are no points: on loading, an empty BasePoints clears the list,
    // while a missing one leaves it alone.
    runtime->AppendChild(points.get());
    ref_ptr<XmlNode> path = NewElement(file, "CurrentMovePath");
    m_currentMovePath.WriteToXmlNode(file, path.get());
    runtime->AppendChild(path.get());
    WriteBoss05Int(runtime, "IsMovingAlongPath", m_isMovingAlongPath ? 1 : 0);
    WriteFloatAttribute(runtime, "MoveAlongPathTime", m_moveAlongPathTime);
    WriteFloatAttribute(runtime, "SpringTimeForRotation", m_springTimeForRotation);
    WriteFloatAttribute(runtime, "CurSpeed", m_curSpeed);
    WriteBoss05Int(runtime, "AcceleratingFirstTime", m_acceleratingFirstTime ? 1 : 0);
    WriteFloatAttribute(runtime, "CurBasketAngle", m_curBasketAngle);
    WriteFloatAttribute(runtime, "ShootTimeout", m_shootTimeout);
}

// What the boss already holds serves as the default, so an attribute absent from the element
// leaves its field as it was.
void Boss05::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Vehicle::LoadRuntimeFromXml(file, runtime);
    int status = m_liveStatus;
    ReadIntAttribute(status, runtime, "LiveStatus");
    // The status passes through a local so that a number outside the enum, such as 7, is dropped
    // and the present phase stays. A status added after BOSS05_TAKING_AWAY_GUNS must move the
    // upper bound.
    if (status >= BOSS05_INACTIVE && status <= BOSS05_TAKING_AWAY_GUNS)
        m_liveStatus = status;
    ReadFiniteFloat(m_desiredBasketAngle, runtime, "DesiredBasketAngle");
    ReadFiniteFloat(m_rotateBasketTimeout, runtime, "RotateBasketTimeout");
    ReadBoss05Flag(m_wasHitWhileRotating, runtime, "WasHitWhileRotating");
    ReadIntAttribute(m_hitPointsLeft, runtime, "HitPointsLeft");
    ref_ptr<XmlNode> points = FirstChildElement(file, runtime, "BasePoints");
    if (!points->IsNull()) {
        // Points the boss already has are replaced, not doubled.
        m_basePoints.clear();
        ForEachChildElement(file, points.get(), "Point", [this](const XmlNode* child) {
            CVector point(0.0f, 0.0f, 0.0f);
            // A point whose Pos cannot be read is skipped, and the rest keep their order.
            if (ReadFiniteVector(point, child, "Pos"))
                m_basePoints.push_back(point);
        });
    }
    ref_ptr<XmlNode> path = FirstChildElement(file, runtime, "CurrentMovePath");
    // A missing path is no error. A broken one is logged, and the remaining fields are still read.
    if (!path->IsNull() && !m_currentMovePath.ReadFromXmlNode(file, path.get()))
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: broken CurrentMovePath of ") + Describe());
    ReadBoss05Flag(m_isMovingAlongPath, runtime, "IsMovingAlongPath");
    ReadFiniteFloat(m_moveAlongPathTime, runtime, "MoveAlongPathTime");
    ReadFiniteFloat(m_springTimeForRotation, runtime, "SpringTimeForRotation");
    ReadFiniteFloat(m_curSpeed, runtime, "CurSpeed");
    ReadBoss05Flag(m_acceleratingFirstTime, runtime, "AcceleratingFirstTime");
    ReadFiniteFloat(m_curBasketAngle, runtime, "CurBasketAngle");
    ReadFiniteFloat(m_shootTimeout, runtime, "ShootTimeout");
}

}  // namespace ai
