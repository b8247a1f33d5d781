// Settlement: its children by kind, its part teams, its role places, its placement and the
// vehicles it makes.
#include "GameLogic/Objects/Settlement.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Placement.h"

#include <algorithm>

namespace ai {

namespace {

// A team counts as a caravan team when its name contains this text anywhere; AddChild does the
// test.
constexpr const char* kCaravanMark = "_Caravan";
constexpr int PROP_ACTIVE = 54;
constexpr float kNewLocationRadius = 50.0f;
constexpr float kSpawnSphereRadius = 5.0f;
constexpr float kSpawnHeightAboveLandscape = 2.0f;

// Takes the plain Obj pointer, so RemoveChild needs no cast per list. Later entries move up and
// keep their order, which GetLocation relies on for its first match. One erase is enough, since
// AddOnce keeps out duplicates.
template <typename T>
bool Erase(tkx::Vector<T*>& list, Obj* obj)
{
    const auto found = std::find(list.begin(), list.end(), obj);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// Adding the same child twice leaves one entry at its first place, so a single Erase takes it out
// completely.
template <typename T>
void AddOnce(tkx::Vector<T*>& list, T* obj)
{
    if (std::find(list.begin(), list.end(), obj) == list.end())
        list.push_back(obj);
}

// Kinds whose new locations keep their default "Active".
bool StartsActive(int kind)
{
    // Kinds not listed fall to the default and are switched off by AddLocation: kind 8 stays
    // active, kind 9 does not.
    switch (kind) {
    case 0: case LK_ENTER: case LK_DEPLOY: case LK_CARAVAN: case 6: case 7: case 8:
        return true;
    default:
        return false;
    }
}

}  // namespace

tkx::Class Settlement::s_class = {"Settlement", sizeof(Settlement), &CannotCreateDirectly,
                                  &SimplePhysicObj::StaticClass};

Settlement::Settlement(const SettlementPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    Deactivate();
}

Object* Settlement::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

// Children go before the settlement, while their parent still exists. Each loop walks a copy,
// because a child being removed may leave through RemoveChild or RemovePart, and erasing from the
// collection under the loop would invalidate its iterators.
void Settlement::Remove()
{
    for (Location* location : tkx::Vector<Location*>(m_locations))
        location->Remove();
    for (StaticAutoGun* gun : tkx::Vector<StaticAutoGun*>(m_staticGuns))
        gun->Remove();
    // The temporary map lives until the loop ends, so the bound names and teams stay valid even
    // when m_parts shrinks meanwhile.
    for (const auto& [name, team] : tkx::Map<CStr, Team*>(m_parts))
        team->Remove();
    for (Team* team : tkx::Vector<Team*>(m_caravanTeams))
        team->Remove();
    SimplePhysicObj::Remove();
}

// The result is the base class's answer alone; joining one of the lists does not change it.
// IsKindOf is asked before each static_cast, so the casts match the real class.
bool Settlement::AddChild(Obj* child)
{
    const bool added = SimplePhysicObj::AddChild(child);
    if (!child)
        return added;
    if (child->IsKindOf(StaticAutoGun::StaticClass())) {
        AddOnce(m_staticGuns, static_cast<StaticAutoGun*>(child));
    } else if (child->IsKindOf(Location::StaticClass())) {
        AddOnce(m_locations, static_cast<Location*>(child));
    } else if (child->IsKindOf(Team::StaticClass())) {
        // The name is read only at this moment, so a caravan team must have its name before it is
        // added. Index 0 counts as found: the mark may open the name.
        if (child->GetName().FindStr(kCaravanMark) >= 0)
            AddOnce(m_caravanTeams, static_cast<Team*>(child));
        else
            tkx::Assert(false, "0");
    } else {
        // Other kinds leave here, without the parent step below.
        return added;
    }
    // A parent set again would first drop the child it has just gained.
    if (child->GetParent() != this)
        child->SetParent(GetId(), false);
    return added;
}

// Decides by class alone and needs a non-null class. Every team class passes here, while AddChild
// also looks at the name.
bool Settlement::CanAddChild(const tkx::Class* cl) const
{
    return cl->IsKindOf(StaticAutoGun::StaticClass()) || cl->IsKindOf(Location::StaticClass()) ||
           cl->IsKindOf(Team::StaticClass());
}

// The base class's result is dropped: true means that the child stood in one of the settlement's
// own lists.
bool Settlement::RemoveChild(Obj* child)
{
    SimplePhysicObj::RemoveChild(child);
    if (!child)
        return false;
    bool removed = false;
    if (child->IsKindOf(Location::StaticClass()))
        removed = Erase(m_locations, child);
    else if (child->IsKindOf(StaticAutoGun::StaticClass()))
        removed = Erase(m_staticGuns, child);
    else if (child->IsKindOf(Team::StaticClass()))
        removed = Erase(m_caravanTeams, child);
    // The parent is cleared only for a child that was listed, so a part team keeps its parent
    // here. The list entry is already gone, so a call that came back here through SetParent would
    // find nothing and end.
    if (removed)
        child->SetParent(INVALID_ID, false);
    return removed;
}

void Settlement::RemovePart(Obj* part)
{
    // The map is keyed by name, so a team has to be searched by value. erase returns the next
    // entry; stepping on from an erased iterator would be undefined.
    for (auto entry = m_parts.begin(); entry != m_parts.end();) {
        if (entry->second == part)
            entry = m_parts.erase(entry);
        else
            ++entry;
    }
}

int Settlement::GetPartsVehicleCount() const
{
    int count = 0;
    // Teams are used without a null check: SetPart stores no null, and an empty part has no entry.
    for (const auto& [name, team] : m_parts)
        count += team->GetNumVehicles();
    return count;
}

Team* Settlement::GetPart(const CStr& name) const
{
    // find is used because operator[] would insert a null team for an unknown name, breaking the
    // rule that entries are non-null.
    const auto found = m_parts.find(name);
    return found != m_parts.end() ? found->second : nullptr;
}

// Giving null only empties the part. Giving the team already held detaches it and attaches it
// again.
void Settlement::SetPart(const CStr& name, Team* team)
{
    const auto found = m_parts.find(name);
    if (found != m_parts.end()) {
        // The pointer is taken before the erase, which invalidates the iterator. The entry goes
        // before the parent is cleared, so a RemovePart call arising from SetParent finds nothing
        // left to erase.
        Team* old = found->second;
        m_parts.erase(found);
        old->SetParent(INVALID_ID, false);
    }
    if (!team)
        return;
    // The entry exists before the team learns its parent, so anything SetParent triggers already
    // finds the part in place.
    m_parts[name] = team;
    team->SetParent(GetId(), true);
}

Location* Settlement::GetLocation(int kind) const
{
    for (Location* location : m_locations) {
        if (location->GetKind() == kind)
            return location;
    }
    return nullptr;
}

void Settlement::AddLocation(int kind, const char* suffix, const CVector& position)
{
    // An existing location of the kind is left as it is, even if its position differs from the one
    // given.
    if (GetLocation(kind) || !theObjects)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototypeId = prototypes ? prototypes->GetPrototypeIdByName("location") : -1;
    // The new name is the two texts joined: "TownA" and "_Enter" give "TownA_Enter". The object is
    // made without a parent; AddChild below attaches it.
    const ObjId id = theObjects->CreateNewObject(prototypeId, (GetName() + suffix).c_str(), INVALID_ID, -1);
    // Gives null both when no object was made and when the object is not a Location, so one check
    // covers both.
    auto* location = dynamic_cast<Location*>(theObjects->GetEntityByObjId(id));
    if (!location)
        return;
    AddChild(location);
    location->SetKind(kind);
    location->SetPosition(position);
    location->SetRadius(kNewLocationRadius);
    if (!StartsActive(kind))
        location->SetPropertyById(PROP_ACTIVE, tkx::AIParam(0));
}

CVector Settlement::GetPositionOfKind(int kind, float distanceAhead) const
{
    if (const Location* location = GetLocation(kind))
        return location->GetPosition();
    // With the settlement at (10, 0, 20) facing (0, 0, 1), a distance of 100 gives (10, 0, 120).
    // The height is not fitted to the landscape here.
    return GetPosition() + GetDirection() * distanceAhead;
}

CVector Settlement::GetEnterPosition() const
{
    return GetPositionOfKind(LK_ENTER, 0.0f);
}

CVector Settlement::GetDeployPosition() const
{
    return GetPositionOfKind(LK_DEPLOY, 0.0f);
}

CVector Settlement::GetAttackPosition() const
{
    return GetPositionOfKind(LK_ATTACK, 100.0f);
}

CVector Settlement::GetDefendPosition() const
{
    return GetPositionOfKind(LK_DEFEND, 50.0f);
}

CVector Settlement::GetCaravanPosition() const
{
    return GetPositionOfKind(LK_CARAVAN, 70.0f);
}

Vehicle* Settlement::SpawnVehicle(bool withGuns)
{
    const LiveWorldServices& services = GetLiveWorldServices();
    const Obj* player = services.localPlayer ? services.localPlayer() : nullptr;
    const int schwarz = player ? player->GetSchwarz() : 0;
    // A negative schwarz is raised to 0 first; cast directly, -5 would become 4294967291. Without
    // a local player the value is 0 as well.
    const int prototypeId = g_GlobalProperties.GetConvoyTruckPrototype(uint32_t(std::max(schwarz, 0)));
    const PrototypeManager* prototypes = GetPrototypeManager();
    // One null check below covers a missing manager, an unknown prototype and a prototype that is
    // not a vehicle's.
    const auto* prototype = dynamic_cast<const VehiclePrototypeInfo*>(
        prototypes && prototypeId != -1 ? prototypes->GetPrototypeInfo(prototypeId) : nullptr);
    if (!prototype) {
        tkx::LogLine(tkx::LOG_ERROR,
                     "Error: settlement '" + GetName() + "' could not spawn vehicle: wrong prototype");
        return nullptr;
    }
    CVector place;
    if (!FindFreePosition(GetDeployPosition(), prototype->GetKeys().priority, kSpawnSphereRadius, place, true))
        return nullptr;
    // The search settles x and z first; only then is the height replaced. Ground at 12.5 puts the
    // vehicle at 14.5.
    place.y = GetGroundPosition(place, false, 0, false).y + kSpawnHeightAboveLandscape;
    auto* vehicle = dynamic_cast<Vehicle*>(prototype->CreateRandomObject(withGuns));
    if (!vehicle)
        return nullptr;
    vehicle->SetBelong(GetBelong());
    vehicle->SetPosition(place);
    return vehicle;
}

void Settlement::_SetPosition(const CVector& position)
{
    // The body stays hidden from contact joints (Deactivate): vehicles meet the walls as a fixed
    // obstacle and never push the settlement.
    SimplePhysicObj::_SetPosition(GetGroundPosition(position, true, 0, false));
}

void Settlement::SetPosition(const CVector& position)
{
    // Read before the move, since the locations' offsets are measured from the old place.
    const CVector old = GetPosition();
    _SetPosition(position);
    for (Location* location : m_locations)
        location->SetPosition(position + (location->GetPosition() - old));
}

void Settlement::SetRotation(const Quaternion& rotation)
{
    // Must be taken before _SetRotation overwrites the old rotation.
    const Quaternion oldInverse = GetRotation().GetInverse();
    _SetRotation(rotation);
    const CVector center = GetPosition();
    // The difference between the old and new rotation: from 30 to 90 degrees about one axis it is
    // 60, and each location swings by those 60 about the centre. Its own rotation is then set to
    // the full 90, not turned by 60.
    const Quaternion turn = rotation * oldInverse;
    for (Location* location : m_locations) {
        location->SetPosition(center + turn.Rotate(location->GetPosition() - center));
        location->SetRotation(rotation);
    }
}

}  // namespace ai
