// Boss04: its stations, the drone timer and launches, the states and the stations' reports.
#include "GameLogic/Objects/Monsters/Boss04.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/math/CMatrix.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Boss04Drone.h"
#include "GameLogic/Objects/Monsters/Boss04PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss04Station.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include <algorithm>

namespace ai {

namespace {

// Runs the fight from m_bossState, with the children mirrored in two typed lists, m_stations and
// m_drones, which AddChild and RemoveChild maintain. While fighting, Update launches drones
// whenever the timer runs out. A station's report arrives through ProcessEvent, breaks parts off
// and may end the fight in SetState, which empties both lists before the boss is killed. A
// station's place in m_stations also selects its part bindings, so the order of that list matters.
constexpr float kStationAngleStep = 2.0943952f;
constexpr int kStationCount = 3;
constexpr float kKillingDamage = 1e9f;
constexpr const char* kBoss04MainSlot = "MAIN";
const CVector kStationOffset{0.0f, 0.0f, 1.0f};

// An index below the count, drawn as the game's generator does.
size_t RandomIndex(size_t count)
{
    // With a count of 4 and a draw of 20000, 80000 / 32768 gives 2. The 64-bit product cannot
    // overflow for large counts. An empty list would still give 0, so callers test for that first.
    return size_t(int64_t(count) * tkx::Rand() / 32768);
}

}  // namespace

Boss04::Boss04(const Boss04PrototypeInfo* prototype) : ComplexPhysicObj(prototype)
{
    Deactivate();
}

void Boss04::Activate()
{
    Deactivate();
}

Object* Boss04::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const Boss04PrototypeInfo* Boss04::GetBossPrototype() const
{
    return static_cast<const Boss04PrototypeInfo*>(GetPrototypeInfo());
}

// The base class sees every event first, but its answer is dropped for a station's report.
bool Boss04::ProcessEvent(const GameEvent& event)
{
    const bool handled = ComplexPhysicObj::ProcessEvent(event);
    if (event.m_eventId != GE_BOSS04_STATION_DESTROYED)
        return handled;
    OnStationDestroyed(event);
    return true;
}

bool Boss04::CanAddChild(const tkx::Class* cl) const
{
    return cl->IsKindOf(Boss04Station::StaticClass()) || cl->IsKindOf(Boss04Drone::StaticClass()) ||
           ComplexPhysicObj::CanAddChild(cl);
}

// The base class adds the child first; stations and drones are then listed by type and given this
// boss as parent. The result is the base's own, whichever list was used.
bool Boss04::AddChild(Obj* child)
{
    const bool added = ComplexPhysicObj::AddChild(child);
    if (!child)
        return added;
    if (child->IsKindOf(Boss04Station::StaticClass()))
        m_stations.push_back(static_cast<Boss04Station*>(child));
    else if (child->IsKindOf(Boss04Drone::StaticClass()))
        m_drones.push_back(static_cast<Boss04Drone*>(child));
    else
        return added;
    child->SetParent(GetId(), false);
    return added;
}

// True means that the child was one of the listed stations or drones. For other children the base
// still does its work, but the result is false.
bool Boss04::RemoveChild(Obj* child)
{
    ComplexPhysicObj::RemoveChild(child);
    const auto forget = [&](auto& list) {
        const auto found = std::find(list.begin(), list.end(), child);
        if (found == list.end())
            return false;
        // Must come before SetParent, which leads back into this method; otherwise the nested call
        // would find the child again.
        list.erase(found);
        // Leaving the boss calls this again; the child is no longer listed then.
        child->SetParent(INVALID_ID, false);
        return true;
    };
    return forget(m_stations) || forget(m_drones);
}

void Boss04::OnCreate()
{
    ComplexPhysicObj::OnCreate();
    CreateStations(false);
}

// Expects an empty list. A station that cannot be made is skipped, so fewer than three may be
// listed and later ones move up an index.
void Boss04::CreateStations(bool forLoading)
{
    tkx::Assert(m_stations.empty(), "m_stations.empty()");
    const Boss04PrototypeInfo* prototype = GetBossPrototype();
    if (!theObjects || !prototype)
        return;
    for (int k = 0; k < kStationCount; ++k) {
        const int id = prototype->GetStationPrototypeId();
        const ObjId stationId = forLoading ? theObjects->CreateObjectWithBelong(id, "", INVALID_ID, -1)
                                           : theObjects->CreateNewObject(id, "", INVALID_ID, -1);
        Obj* station = theObjects->GetEntityByObjId(stationId);
        if (!station || !station->IsKindOf(Boss04Station::StaticClass()))
            continue;
        Quaternion q;
        // The angles give offsets of about (0, 0, 1), (0.87, 0, -0.5) and (-0.87, 0, -0.5). They
        // are in world axes: the boss's own rotation is not applied here.
        q.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), float(k) * kStationAngleStep);
        auto* placed = static_cast<Boss04Station*>(station);
        placed->SetPosition(GetPosition() + q.Rotate(kStationOffset));
        placed->SetRotation(q);
        AddChild(placed);
    }
}

// Does not check the drone limit; Update does that before calling, and any other caller launches
// regardless.
void Boss04::SpawnDrone()
{
    const Boss04PrototypeInfo* prototype = GetBossPrototype();
    if (!theObjects || !prototype)
        return;
    Obj* created = theObjects->GetEntityByObjId(
        theObjects->CreateNewObject(prototype->GetDronePrototypeId(), "", INVALID_ID, -1));
    if (!created || !created->IsKindOf(Boss04Drone::StaticClass()))
        return;
    auto* drone = static_cast<Boss04Drone*>(created);
    AddChild(drone);
    PlaceDrone(*drone);
}

// Relies on SpawnDrone having checked the prototype, which is used here without a test. Every
// early return leaves the drone in the world and in the list, without a path.
void Boss04::PlaceDrone(Boss04Drone& drone) const
{
    const VehiclePart* main = FindPart(kBoss04MainSlot);
    const tkx::AnimatedModel* model = main ? main->GetModelData() : nullptr;
    if (!model)
        return;
    const tkx::Vector<int32_t>& loadPoints = GetBossPrototype()->GetDroneSpawningLps();
    if (loadPoints.empty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no drone spawning loadpoints for boss04"));
        return;
    }
    CMatrix node;
    model->GetNodeMatrix(node, loadPoints[RandomIndex(loadPoints.size())]);
    Quaternion nodeRotation;
    nodeRotation.FromMatrix(node);
    const Quaternion rotation = GetRotation();
    // The fourth row of the node matrix is its translation in the model. Turning it by the boss's
    // rotation and adding the boss's position gives the world place.
    drone.SetPosition(GetPosition() + rotation.Rotate(CVector(node.m41, node.m42, node.m43)));
    drone.SetRotation(rotation * nodeRotation);
    if (m_pathNamesForDrones.empty())
        return;
    drone.SetFlyPath(m_pathNamesForDrones[RandomIndex(m_pathNamesForDrones.size())]);
}

void Boss04::Update(float dt, int updateKind)
{
    ComplexPhysicObj::Update(dt, updateKind);
    // The state is tested first, so the timer advances only during the fight.
    if (m_bossState != BOSS04_FIGHTING || !UpdateTimeout())
        return;
    const Boss04PrototypeInfo* prototype = GetBossPrototype();
    if (prototype && int64_t(m_drones.size()) < prototype->GetMaxDrones())
        SpawnDrone();
    // Restarted even when the limit held the launch back, so a freed place is filled at the next
    // timeout and not at once.
    RestartDroneTimer();
}

void Boss04::RestartDroneTimer()
{
    const Boss04PrototypeInfo* prototype = GetBossPrototype();
    SetTimeout(prototype ? prototype->GetTimeBetweenDrones().GetRandom() : 0.0f);
}

// Only moves forward. A call on a dead boss logs and changes nothing.
void Boss04::NextState()
{
    switch (m_bossState) {
    case BOSS04_DORMANT: SetState(BOSS04_FIGHTING); break;
    case BOSS04_FIGHTING: SetState(BOSS04_DEAD); break;
    case BOSS04_DEAD: tkx::LogLine(tkx::LOG_INFO, CStr("Warning: setting DEAD state for Boss04 twice")); break;
    default: tkx::Assert(false, "0"); break;
    }
}

void Boss04::SetState(int state)
{
    // Stored before the clean-up, so anything that asks for the state meanwhile already sees the
    // new one.
    m_bossState = state;
    if (state == BOSS04_FIGHTING) {
        RestartDroneTimer();
        return;
    }
    if (state != BOSS04_DEAD)
        return;
    // RemoveChild erases from this list, so the loop takes the last entry anew each time and holds
    // no iterator.
    while (!m_stations.empty())
        RemoveChild(m_stations.back());
    DamageInfo damage;
    damage.damage = kKillingDamage;
    damage.partName = CStr(kBoss04MainSlot);
    while (!m_drones.empty()) {
        Boss04Drone* drone = m_drones.back();
        drone->TakeDamage(damage);
        RemoveChild(drone);
    }
    Kill();
}

// Finds the sender's index and breaks off the parts bound under the same index: the second station
// uses bindings[1]. Destroyed stations are not taken out here, so the indices of the others hold
// for later reports.
void Boss04::OnStationDestroyed(const GameEvent& event)
{
    const auto station = std::find_if(m_stations.begin(), m_stations.end(),
                                      [&](const Boss04Station* s) { return s->GetId() == event.m_sender; });
    const Boss04PrototypeInfo* prototype = GetBossPrototype();
    if (station != m_stations.end() && prototype) {
        const size_t index = size_t(station - m_stations.begin());
        const auto& bindings = prototype->GetStationToPartBindings();
        if (index < bindings.size())
            for (const CStr& slot : bindings[index])
                if (VehiclePart* part = GetPartByName(slot))
                    BreakOffPart(part, 0.0f, true);
    }
    // The reporting station must already count as destroyed when its event arrives, or the last
    // report would not end the fight. This sets the dead state directly, so it works on a dormant
    // boss too.
    if (std::all_of(m_stations.begin(), m_stations.end(), [](const Boss04Station* s) { return s->IsDestroyed(); }))
        SetState(BOSS04_DEAD);
}

void Boss04::SetPosition(const CVector& position)
{
    // Read before the base class moves the boss; afterwards the stations' offsets would be lost.
    // Moving from (0, 0, 0) to (5, 0, 0) takes a station at (0, 0, 1) to (5, 0, 1). Drones are not
    // carried along.
    const CVector old = GetPosition();
    ComplexPhysicObj::SetPosition(position);
    for (Boss04Station* station : m_stations)
        station->SetPosition(position + (station->GetPosition() - old));
}

void Boss04::SetRotation(const Quaternion& rotation)
{
    // The turn from the old rotation to the new, in world axes: going from 90 to 120 degrees of
    // yaw gives 30. It has to be taken before the base class overwrites the old rotation.
    const Quaternion turn = rotation * GetRotation().GetInverse();
    ComplexPhysicObj::SetRotation(rotation);
    const CVector centre = GetPosition();
    for (Boss04Station* station : m_stations) {
        station->SetPosition(centre + turn.Rotate(station->GetPosition() - centre));
        station->SetRotation(turn * station->GetRotation());
    }
}

}  // namespace ai
