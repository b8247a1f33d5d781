// ZombieSpawn: its prototype record, the binding to the location, the population and its data.
#include "GameLogic/Objects/ZombieSpawn.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/ZombieSpawnPrototypeInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace ai {

namespace {

// Shorter frames are skipped whole, without being taken off the wake-up delay.
constexpr float kSpawnShortestFrame = 0.0001f;
// A relation of this value or lower counts as hostile.
constexpr int kSpawnEnemyRelation = 1;

// The ids of the list "1,2,3"; a part that is no id is logged and left out.
tkx::Vector<ObjId> ParseIds(const char* text, const CStr& owner)
{
    tkx::Vector<ObjId> ids;
    const char* at = text;
    while (*at) {
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it. ERANGE is tested besides the int
        // limits because where long has 32 bits an overflowing number is clamped to exactly
        // INT_MIN or INT_MAX and would pass them.
        errno = 0;
        const long id = std::strtol(at, &end, 10);
        if (end == at || errno == ERANGE || id < INT_MIN || id > INT_MAX || (*end && *end != ','))
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid zombie id list '") + text + "' for " + owner);
        else
            ids.push_back(ObjId(id));
        // Skips the rest of a bad part, so that one error costs one id: "5a,6" logs once and gives
        // 6. A comma at the very end adds no part and logs nothing.
        while (*end && *end != ',')
            ++end;
        at = *end ? end + 1 : end;
    }
    return ids;
}

}  // namespace

tkx::Class ZombieSpawn::s_class = {"ZombieSpawn", sizeof(ZombieSpawn), &CannotCreateDirectly, &Obj::StaticClass};

bool ZombieSpawnPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_zombiePrototype, node, "ZombiePrototype");
    ReadFloatAttribute(m_updateDistance, node, "UpdateDistance");
    ReadFloatAttribute(m_wakeUpDelay, node, "WakeUpDelay");
    int count = m_zombieCount;
    if (ReadIntAttribute(count, node, "ZombieCount") && count >= 0)
        m_zombieCount = count;
    return true;
}

// The returned parent id tells nothing about the zombie prototype, whose id is -1 when there is no
// prototype manager.
int ZombieSpawnPrototypeInfo::ResolveParent()
{
    const int parentId = PrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_zombiePrototypeId = prototypes ? prototypes->GetPrototypeId(m_zombiePrototype) : -1;
    return parentId;
}

Obj* ZombieSpawnPrototypeInfo::CreateObject() const
{
    return new ZombieSpawn(this);
}

ZombieSpawn::ZombieSpawn(const ZombieSpawnPrototypeInfo* prototype) : Obj(prototype) {}

Object* ZombieSpawn::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const ZombieSpawnPrototypeInfo* ZombieSpawn::GetSpawnPrototype() const
{
    return static_cast<const ZombieSpawnPrototypeInfo*>(GetPrototypeInfo());
}

// Looked up by id on every call instead of keeping a pointer, so a location that has left the
// container gives null. The class test must come before the static cast.
Location* ZombieSpawn::GetLocation() const
{
    Obj* obj = m_locationId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_locationId) : nullptr;
    return obj && obj->IsKindOf(Location::StaticClass()) ? static_cast<Location*>(obj) : nullptr;
}

Zombie* ZombieSpawn::ZombieOf(ObjId id)
{
    Obj* obj = id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    return obj && obj->IsKindOf(Zombie::StaticClass()) ? static_cast<Zombie*>(obj) : nullptr;
}

void ZombieSpawn::GiveHomeArea(Zombie& zombie, const Location& location) const
{
    zombie.SetSpawnArea(location.GetPosition(), location.GetRadius());
}

void ZombieSpawn::Build()
{
    m_locationId = theObjects ? theObjects->GetObjIdByName(m_locationName.c_str()) : INVALID_ID;
    const Location* location = GetLocation();
    if (!location) {
        m_locationId = INVALID_ID;
        tkx::LogLine(tkx::LOG_INFO, CStr("Error: wrong location set for ZombieSpawn") + GetName());
        Remove();
        return;
    }
    // These ids come from a saved game through LoadRuntimeFromXml. An id that leads to no zombie
    // is passed over but stays in the list.
    for (ObjId id : m_zombieIds)
        if (Zombie* zombie = ZombieOf(id))
            GiveHomeArea(*zombie, *location);
}

void ZombieSpawn::Update(float dt, int)
{
    if (dt < kSpawnShortestFrame)
        return;
    // Runs down before the vehicle and distance tests, so it also falls while the player is away
    // and may go below zero; a dead zombie can then rise in the first frame the player is near.
    m_wakeUpDelay -= dt;
    const Obj* vehicleObj = GetLivePlayerVehicle();
    const Location* location = GetLocation();
    const ZombieSpawnPrototypeInfo* prototype = GetSpawnPrototype();
    if (!vehicleObj || !vehicleObj->IsKindOf(PhysicObj::StaticClass()) || !location || !prototype)
        return;
    const auto* vehicle = static_cast<const PhysicObj*>(vehicleObj);
    const CVector vehiclePosition = vehicle->GetPosition();
    const float distance = prototype->GetUpdateDistance();
    IRelationTable* relations = GetObjServices().relations;
    const bool hostile = relations && relations->GetRelation(GetBelong(), vehicle->GetBelong()) <= kSpawnEnemyRelation;
    if (hostile && (vehiclePosition - location->GetPosition()).Length() < distance) {
        // The list never shrinks, so dead zombies still count and are revived rather than
        // replaced. The loop counts attempts, not successes: with 7 of 10 made it tries three
        // times and ends even when creation fails.
        for (int i = int(m_zombieIds.size()); i < prototype->GetZombieCount(); ++i)
            SpawnZombie();
        // At most one zombie rises per update, even with a WakeUpDelay of 0.
        if (m_wakeUpDelay <= 0.0f)
            WakeUpOne();
    }
    // Reached even when the side is not hostile or the location is too far. The distance here runs
    // from the vehicle to each zombie's body, not to the location.
    for (ObjId id : m_zombieIds)
        if (Zombie* zombie = ZombieOf(id))
            if ((zombie->GetBodyPosition() - vehiclePosition).LengthSq() > 2.0f * distance * distance)
                zombie->SetState(ZS_DEAD);
}

// Does nothing once the population is full, so a direct call cannot exceed ZombieCount either.
void ZombieSpawn::SpawnZombie()
{
    const ZombieSpawnPrototypeInfo* prototype = GetSpawnPrototype();
    const Location* location = GetLocation();
    if (!prototype || !location || !theObjects || int(m_zombieIds.size()) >= prototype->GetZombieCount())
        return;
    const ObjId id = theObjects->CreateNewObject(prototype->GetZombiePrototypeId(), "", INVALID_ID, -1);
    if (id == INVALID_ID)
        return;
    // Stored before the class test: a created object that is no Zombie still takes up a place,
    // which keeps Update from making another one in every frame.
    m_zombieIds.push_back(id);
    Zombie* zombie = ZombieOf(id);
    if (!zombie)
        return;
    CVector offset;
    offset.SetRandom(location->GetRadius());
    zombie->SetPosition(location->GetPosition() + offset);
    CVector direction;
    direction.SetRandom(1.0f);
    zombie->SetDirection(direction);
    zombie->AddToUpdateList();
    zombie->SetState(ZS_IDLE);
    zombie->SetBelong(GetBelong());
    GiveHomeArea(*zombie, *location);
}

// Revives the first dead zombie in order of creation. The delay starts again only when one is
// found; otherwise it stays run down, and the next zombie to die can rise at the following update
// that allows it.
void ZombieSpawn::WakeUpOne()
{
    for (ObjId id : m_zombieIds) {
        Zombie* zombie = ZombieOf(id);
        if (!zombie || !zombie->IsDeadState())
            continue;
        zombie->SetState(ZS_RISE);
        const ZombieSpawnPrototypeInfo* prototype = GetSpawnPrototype();
        m_wakeUpDelay = prototype ? prototype->GetWakeUpDelay() : 0.0f;
        return;
    }
}

void ZombieSpawn::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::SaveToXml(file, element);
    element->SetAttribute("Location", m_locationName.c_str());
}

void ZombieSpawn::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    tkx::cmn::ReadXmlString(m_locationName, element, "Location");
}

void ZombieSpawn::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("WakeUpDelay", FormatStr("%.3f", double(m_wakeUpDelay)).c_str());
    // Without zombies the attribute is left out, which LoadRuntimeFromXml takes as an empty list.
    if (m_zombieIds.empty())
        return;
    CStr ids;
    // Ids 4, 9 and 12 become "4,9,12", the form that ParseIds reads.
    for (ObjId id : m_zombieIds)
        ids += (ids.IsEmpty() ? FormatStr("%d", id) : FormatStr(",%d", id));
    runtime->SetAttribute("ZombiIds", ids.c_str());
}

// Keeps only the numbers; the zombies are looked up when Build and Update need them. The ids are
// added to the list, not put in place of what it holds.
void ZombieSpawn::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    ReadFloatAttribute(m_wakeUpDelay, runtime, "WakeUpDelay");
    // The spelling must stay the same as in SaveRuntimeToXml, or the zombies of existing saved
    // games would be lost to their spawn.
    if (const char* ids = runtime->GetAttribute("ZombiIds"))
        for (ObjId id : ParseIds(ids, Describe()))
            m_zombieIds.push_back(id);
}

}  // namespace ai
