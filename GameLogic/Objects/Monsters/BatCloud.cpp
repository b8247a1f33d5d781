// BatCloud: its prototype record, the location and the effect, the waves and the saved state.
#include "GameLogic/Objects/Monsters/BatCloud.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Bat.h"
#include "GameLogic/Objects/Monsters/BatCloudPrototypeInfo.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Placement.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class BatCloud::s_class = {"BatCloud", sizeof(BatCloud), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

namespace {

constexpr float kCloudShortestFrame = 0.0001f;
// The highest relation that still counts as hostile: 0 and 1 launch bats, 2 does not. This agrees
// with the bat's own test for opening fire, relation below 2.
constexpr int kCloudEnemyRelation = 1;
// New bats appear within a quarter turn either side of the line to the target and up to 10
// units from the location.
constexpr float kSpawnHalfAngle = 0.7853982f;
constexpr float kSpawnRadius = 10.0f;

}  // namespace

bool BatCloudPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_effectPrototype, node, "EffectPrototype");
    tkx::cmn::ReadXmlString(m_batPrototype, node, "BatPrototype");
    ReadFiniteFloat(m_settings.heightToAppear, node, "HeightToAppear");
    ReadFiniteFloat(m_settings.heightOverPlayer, node, "HeightOverPlayer");
    ReadFiniteFloat(m_settings.distanceToHideBat, node, "DistanceToHideBat");
    ReadIntAttribute(m_settings.attackDistance, node, "AttackDistance");
    ReadIntAttribute(m_settings.maxBatsNum, node, "MaxBatsNum");
    ReadFiniteFloat(m_settings.maxTimeToSpawnBat, node, "MaxTimeToSpawnBat");
    ReadFiniteFloat(m_settings.minTimeToSpawnBat, node, "MinTimeToSpawnBat");
    return true;
}

// Turns the two names into ids once, so that Build and TakeBat can create objects by id. The
// parent's result is passed on unchanged, and an unresolved effect or bat name does not affect it.
int BatCloudPrototypeInfo::ResolveParent()
{
    const int parentId = SimplePhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_effectPrototypeId = prototypes ? prototypes->GetPrototypeId(m_effectPrototype) : -1;
    m_batPrototypeId = prototypes ? prototypes->GetPrototypeId(m_batPrototype) : -1;
    return parentId;
}

Obj* BatCloudPrototypeInfo::CreateObject() const
{
    return new BatCloud(this);
}

// The first pause is drawn from 0 up to the maximum, not from the minimum, so the first bat may
// come sooner than later ones.
BatCloud::BatCloud(const BatCloudPrototypeInfo* prototype)
    : SimplePhysicObj(prototype), m_timeToNextSpawn(tkx::RandomInRange(0.0f, prototype->GetSettings().maxTimeToSpawnBat))
{
    Deactivate();
    SuspendCollision(true);
}

const BatCloudPrototypeInfo* BatCloud::GetCloudPrototype() const
{
    return static_cast<const BatCloudPrototypeInfo*>(GetPrototypeInfo());
}

const BatCloudSettings& BatCloud::Settings() const
{
    return GetCloudPrototype()->GetSettings();
}

// The id is looked up anew on each call and no pointer is kept; an id that finds no PhysicObj
// gives null, which makes Update do nothing.
const PhysicObj* BatCloud::GetLocation() const
{
    const Obj* obj = m_locationId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_locationId) : nullptr;
    return obj && obj->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(obj) : nullptr;
}

Bat* BatCloud::BatOf(ObjId id) const
{
    Obj* obj = id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    return obj && obj->IsKindOf(Bat::StaticClass()) ? static_cast<Bat*>(obj) : nullptr;
}

void BatCloud::Build()
{
    m_locationId = theObjects ? theObjects->GetObjIdByName(m_locationName.c_str()) : INVALID_ID;
    const PhysicObj* location = GetLocation();
    if (!location) {
        m_locationId = INVALID_ID;
        tkx::LogLine(tkx::LOG_INFO, "Error: wrong location set for BatCloud");
        tkx::Assert(false, kCriticalError);
        return;
    }
    // A non-null location implies that theObjects exists, so it is used unchecked from here on. An
    // effect already known by its id is kept, and only when none is found is a new one created, so
    // building again does not add a second effect.
    Obj* effect = m_effectObjId != INVALID_ID ? theObjects->GetEntityByObjId(m_effectObjId) : nullptr;
    if (!effect) {
        m_effectObjId = theObjects->CreateNewObject(GetCloudPrototype()->GetEffectPrototypeId(), "", INVALID_ID, -1);
        effect = m_effectObjId != INVALID_ID ? theObjects->GetEntityByObjId(m_effectObjId) : nullptr;
    }
    if (effect && effect->IsKindOf(SgNodeObj::StaticClass()))
        static_cast<SgNodeObj*>(effect)->SetPosition(location->GetPosition() +
                                                     CVector(0.0f, Settings().heightToAppear, 0.0f));
}

void BatCloud::Update(float dt, int)
{
    if (dt < kCloudShortestFrame)
        return;
    const PhysicObj* location = GetLocation();
    const Obj* vehicleObj = GetLivePlayerVehicle();
    if (!location || !vehicleObj || !vehicleObj->IsKindOf(PhysicObj::StaticClass()))
        return;
    const auto* vehicle = static_cast<const PhysicObj*>(vehicleObj);
    IRelationTable* relations = GetObjServices().relations;
    if (!relations || relations->GetRelation(GetBelong(), vehicle->GetBelong()) > kCloudEnemyRelation)
        return;
    const float attackDistance = float(Settings().attackDistance);
    // Squared lengths are compared, which saves a root: at the default 50 the vehicle must be
    // nearer than 2500 squared units, and exactly 50 away is still outside. The distance includes
    // height and runs from the location, not from the cloud object.
    if (attackDistance * attackDistance > (location->GetPosition() - vehicle->GetPosition()).LengthSq())
        SpawnStep(dt, vehicle->GetPosition());
}

int BatCloud::CountActiveBats() const
{
    int active = 0;
    for (ObjId id : m_batIds)
        if (const Bat* bat = BatOf(id))
            active += bat->IsActive() ? 1 : 0;
    return active;
}

// Runs the wave as two states. While launching, each call does one thing: ends the wave, counts
// the pause down or launches a bat. Otherwise it waits until no bat is active, and launching
// resumes on the next call. The pause runs only in calls Update lets through, so it stands still
// while the vehicle is out of range.
void BatCloud::SpawnStep(float dt, const CVector& target)
{
    if (!m_launching) {
        m_launching = CountActiveBats() == 0;
        return;
    }
    // The limit is on bats active at the same time, not on the wave's total. With a limit of 2, if
    // the first bat dies during the pause the count is back at 0, and two more must be launched
    // before the wave ends.
    if (CountActiveBats() >= Settings().maxBatsNum)
        m_launching = false;
    else if (m_timeToNextSpawn > 0.0f)
        m_timeToNextSpawn -= dt;
    else
        LaunchBat(target);
}

// Hands out an inactive bat of the pool, or makes one and adds it. The pool therefore grows only
// when all its bats are in flight.
Bat* BatCloud::TakeBat()
{
    for (ObjId id : m_batIds)
        if (Bat* bat = BatOf(id); bat && !bat->IsActive())
            return bat;
    const ObjId id = theObjects ? theObjects->CreateNewObject(GetCloudPrototype()->GetBatPrototypeId(), "", INVALID_ID, -1)
                                : INVALID_ID;
    // Null also when the prototype made something other than a Bat; that object is removed again
    // and its id never enters the pool.
    Bat* bat = BatOf(id);
    if (bat)
        m_batIds.push_back(id);
    else if (id != INVALID_ID)
        theObjects->GetEntityByObjId(id)->Remove();
    return bat;
}

// Needs a valid location, which Update has checked before the call reaches here.
CVector BatCloud::SpawnPointToward(const CVector& target) const
{
    const CVector origin = GetLocation()->GetPosition();
    const float a = tkx::RandomInRange(-kSpawnHalfAngle, kSpawnHalfAngle);
    const float r = tkx::RandomInRange(0.0f, kSpawnRadius);
    const CVector u = (target - origin).Normalized();
    const float s = std::sin(a);
    const float c = std::cos(a);
    // Turns the direction to the target about the vertical axis and keeps its y. The angle limit
    // of 0.7853982 radians is 45 degrees: u = (0, 0, 1) turned by that much gives about (0.707, 0,
    // 0.707), and with r = 10 the point lies 7.07 units along both x and z from the location.
    const CVector turned(s * u.z + c * u.x, u.y, c * u.z - s * u.x);
    const CVector ground = GetGroundPosition(origin + turned * r, true, 0, false);
    return ground + CVector(0.0f, Settings().heightToAppear, 0.0f);
}

void BatCloud::LaunchBat(const CVector& target)
{
    // When no bat can be had, the pause is not drawn again, so the next launching call tries once
    // more.
    Bat* bat = TakeBat();
    if (!bat)
        return;
    m_spawnPoint = SpawnPointToward(target);
    // The position must be set before Reset, which starts the flight from where the bat stands.
    // Joining the update list makes the bat active, so it counts toward the limit and TakeBat will
    // not hand it out again.
    bat->SetPosition(m_spawnPoint);
    bat->AddToUpdateList();
    bat->Reset();
    bat->SetHeightOverPlayer(Settings().heightOverPlayer);
    bat->SetDistanceToHide(Settings().distanceToHideBat);
    m_timeToNextSpawn = tkx::RandomInRange(Settings().minTimeToSpawnBat, Settings().maxTimeToSpawnBat);
}

void BatCloud::SaveToXml(XmlFile* file, XmlNode* element)
{
    SimplePhysicObj::SaveToXml(file, element);
    // The location is saved by name, not by id; Build finds the id again from it.
    element->SetAttribute("Location", m_locationName.c_str());
}

void BatCloud::LoadFromXml(XmlFile* file, XmlNode* element)
{
    SimplePhysicObj::LoadFromXml(file, element);
    tkx::cmn::ReadXmlString(m_locationName, element, "Location");
}

// Neither the pause nor the spawn point is written here, so a loaded cloud starts with the random
// pause drawn in its constructor.
void BatCloud::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    if (theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME)
        runtime->SetAttribute("EffectObjId", FormatStr("%d", m_effectObjId).c_str());
    if (!m_batIds.empty())
        runtime->SetAttribute("BatIds", JoinIds(m_batIds).c_str());
    runtime->SetAttribute("Launching", m_launching ? "true" : "false");
}

void BatCloud::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    ReadIntAttribute(m_effectObjId, runtime, "EffectObjId");
    // Only ids are stored, and BatOf looks them up when they are needed, so the bats themselves
    // need not exist yet at this point.
    if (const char* ids = runtime->GetAttribute("BatIds"))
        for (ObjId id : SplitIds(ids))
            m_batIds.push_back(id);
    // Without the attribute the flag keeps its value, which is true for a new cloud; text other
    // than "true" reads as false.
    if (const char* launching = runtime->GetAttribute("Launching"))
        m_launching = CStr(launching) == "true";
}

}  // namespace ai
