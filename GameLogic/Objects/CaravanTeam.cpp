// CaravanTeam: its record, the spawn, the guards' split and return, arrival and the empty caravan.
#include "GameLogic/Objects/CaravanTeam.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/WanderersGenerator.h"

#include <algorithm>

namespace ai {

tkx::Class CaravanTeam::s_class = {"CaravanTeam", sizeof(CaravanTeam), &CannotCreateDirectly, &Team::StaticClass};

namespace {

// Name of the prototype from which SplitGuards makes the guard team.
constexpr const char* kCaravanGuardTeamPrototype = "guardTeam";
// SaveRuntimeToXml puts a space between the ids; the reader also accepts brackets, commas,
// semicolons and tabs, so "(12, 15)" reads as 12 and 15.
constexpr const char* kGuardIdSeparators = "(), ;\t";

Obj* CaravanObject(ObjId id)
{
    // Null without an object container or for INVALID_ID, so callers can pass a stored id
    // unchecked but must test the result.
    return theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

bool IsGuardId(const tkx::Vector<ObjId>& ids, ObjId id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The vehicles of the generator at the point, count -1: its own desired count.
void GenerateCaravanVehicles(int generatorId, const CVector& point, tkx::Vector<ObjId>& out)
{
    // Cleared first, so the caller gets an empty list when the generator can't be found.
    out.clear();
    tkx::Assert(generatorId != INVALID_ID, "protoId != INVALID_ID");
    const PrototypeManager* prototypes = GetPrototypeManager();
    const auto* generator = dynamic_cast<const WanderersGeneratorPrototypeInfo*>(
        prototypes ? prototypes->GetPrototypeInfo(generatorId) : nullptr);
    tkx::Assert(generator != nullptr, "proto");
    if (generator)
        generator->GenerateAndPlace(point, -1, out);
}

}  // namespace

bool CaravanTeamPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!TeamPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_tradersGeneratorName, node, "TradersVehiclesGeneratorName");
    tkx::cmn::ReadXmlString(m_guardsGeneratorName, node, "GuardVehiclesGeneratorName");
    return true;
}

int CaravanTeamPrototypeInfo::ResolveParent()
{
    const int parent = TeamPrototypeInfo::ResolveParent();
    // LoadFromXml keeps just the names; the ids are looked up in this later step because the
    // generators are prototypes themselves and must already be known to the manager. A failed
    // lookup doesn't change the returned parent.
    m_tradersGeneratorId = ResolveGenerator(m_tradersGeneratorName, "traders");
    m_guardsGeneratorId = ResolveGenerator(m_guardsGeneratorName, "guards");
    return parent;
}

// A name of no prototype, or of one of another class, is a critical error and gives -1.
int CaravanTeamPrototypeInfo::ResolveGenerator(const CStr& name, const char* role) const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    // An empty name is allowed and gives -1 without an error: Spawn then leaves that group out,
    // which is how a caravan without guards is described.
    if (name.IsEmpty() || !prototypes)
        return -1;
    const int id = prototypes->FindPrototypeId(name);
    if (id == -1) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Unknown WanderersGenerator for ") + role + ": '" + name +
                                         "' for caravan team '" + GetName() + "'");
        tkx::Assert(false, kCriticalError);
        return -1;
    }
    if (!dynamic_cast<const WanderersGeneratorPrototypeInfo*>(prototypes->GetPrototypeInfo(id))) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: WanderersGenerator for ") + role + " for " + GetDescription() +
                                         " is not WanderersGenerator");
        tkx::Assert(false, kCriticalError);
        return -1;
    }
    return id;
}

Obj* CaravanTeamPrototypeInfo::CreateObject() const
{
    return new CaravanTeam(this);
}

CaravanTeam::CaravanTeam(const CaravanTeamPrototypeInfo* prototype) : Team(prototype)
{
    // A caravan without vehicles may still have guards fighting in the guard team, so it must
    // neither vanish nor stop thinking. CheckEmpty, called from Think, decides when it goes.
    SetRemoveWhenChildrenDead(false);
    SetPauseWhenEmpty(false);
}

const CaravanTeamPrototypeInfo& CaravanTeam::Prototype() const
{
    return *static_cast<const CaravanTeamPrototypeInfo*>(GetPrototypeInfo());
}

Team* CaravanTeam::GuardTeam() const
{
    // Looked up by id at each call instead of keeping a pointer, so a guard team that has been
    // destroyed or is no longer alive reads as null while m_guardTeamId still holds its old id.
    Obj* obj = CaravanObject(m_guardTeamId);
    return obj && obj->IsAlive() ? dynamic_cast<Team*>(obj) : nullptr;
}

void CaravanTeam::Spawn(const CVector& point)
{
    tkx::Vector<ObjId> vehicles;
    if (Prototype().GetTradersGeneratorId() != -1)
        GenerateCaravanVehicles(Prototype().GetTradersGeneratorId(), point, vehicles);
    if (Prototype().GetGuardsGeneratorId() != -1) {
        // The guards' ids are kept apart as well as joined to the common list, since this list is
        // the one mark that tells a guard from a trader later. Traders 101 and 102 with guard 103
        // give vehicles 101, 102, 103 and m_guardVehicles 103.
        GenerateCaravanVehicles(Prototype().GetGuardsGeneratorId(), point, m_guardVehicles);
        vehicles.insert(vehicles.end(), m_guardVehicles.begin(), m_guardVehicles.end());
    }
    for (const ObjId id : vehicles)
        if (auto* vehicle = dynamic_cast<Vehicle*>(CaravanObject(id))) {
            vehicle->SetGamePositionOnGround(vehicle->GetPosition());
            vehicle->SetRandomSkin();
            vehicle->SetBelong(GetBelong());
            AddChild(vehicle);
        }
    // A flag left from an earlier arrival would let the next Think remove the new vehicles as soon
    // as the player is far away.
    m_waitingForPlayerToMoveout = false;
}

bool CaravanTeam::HasGuardsInTeam() const
{
    // Goes by who is in the caravan now, not by whether m_guardVehicles has entries: the ids stay
    // listed while the guards are away in their own team.
    for (int i = 0; i < GetNumVehicles(); ++i)
        if (const Vehicle* vehicle = GetVehicle(i); vehicle && IsGuardId(m_guardVehicles, vehicle->GetId()))
            return true;
    return false;
}

void CaravanTeam::AttackObject(ObjId target)
{
    // Stored before the guard check, so the traders fire back through FireAtAttacker even without
    // guards. While the guards are split off, a further call changes this target and gives the
    // guard team no new order.
    m_curAttackerId = target;
    if (!HasGuardsInTeam())
        return;
    SplitGuards();
    if (Team* guards = GuardTeam())
        guards->AttackObject(target);
}

// A guard team that is gone is made again.
void CaravanTeam::SplitGuards()
{
    Team* guards = GuardTeam();
    if (!guards && theObjects) {
        const PrototypeManager* prototypes = GetPrototypeManager();
        const int prototype = prototypes ? prototypes->GetPrototypeIdByName(kCaravanGuardTeamPrototype) : -1;
        m_guardTeamId = theObjects->CreateNewObject(prototype, "", INVALID_ID, -1);
        guards = GuardTeam();
        // When no team could be made the id is reset and the guards stay in the caravan;
        // AttackObject then finds no guard team to send.
        if (!guards) {
            m_guardTeamId = INVALID_ID;
            return;
        }
        // Without this subscription the caravan would not hear that the enemy is destroyed, and
        // the guards would not be called back. It is queued once for a newly made team; a team
        // still alive is reused as it is.
        QueueSubscription(GE_SUBSCRIBE, GetId(), m_guardTeamId, GE_ENEMY_DESTROYED);
        guards->SetBelong(GetBelong());
        // The team is empty whenever the guards have rejoined, and it has to last until the next
        // attack.
        guards->SetRemoveWhenChildrenDead(false);
    }
    // Collected first and moved afterwards, because RemoveChild changes the list the index runs
    // over: taking out vehicle 1 would move vehicle 2 into its place and the loop would pass over
    // it.
    tkx::Vector<Vehicle*> leaving;
    for (int i = 0; i < GetNumVehicles(); ++i)
        if (Vehicle* vehicle = GetVehicle(i); vehicle && IsGuardId(m_guardVehicles, vehicle->GetId()))
            leaving.push_back(vehicle);
    for (Vehicle* vehicle : leaving) {
        RemoveChild(vehicle);
        guards->AddChild(vehicle);
    }
}

bool CaravanTeam::ProcessEvent(const GameEvent& event)
{
    // The team sees every event first; for GE_ENEMY_DESTROYED its answer is replaced by true.
    const bool handled = Team::ProcessEvent(event);
    if (event.m_eventId != GE_ENEMY_DESTROYED)
        return handled;
    OnEnemyDestroyed(event);
    return true;
}

void CaravanTeam::OnEnemyDestroyed(const GameEvent& event)
{
    Team* guards = GuardTeam();
    if (!guards) {
        // Two cases are told apart in the log: a guard team was known but is gone, or none was
        // ever recorded and the event came from somewhere else. Neither moves a vehicle.
        if (m_guardTeamId != INVALID_ID) {
            tkx::LogLine(tkx::LOG_ERROR, "Error: guardTeamId != NULL but guardTeam == NULL");
            return;
        }
        tkx::LogLine(tkx::LOG_ERROR,
                     "Error: GE_ENEMY_DESTROYED passed from unknown object: objId = " + CStr(int(event.m_sender)));
        if (const Obj* sender = CaravanObject(event.m_sender))
            tkx::LogLine(tkx::LOG_ERROR, "Sender: " + sender->Describe());
        return;
    }
    tkx::Vector<Vehicle*> returning;
    for (int i = 0; i < guards->GetNumVehicles(); ++i)
        if (Vehicle* vehicle = guards->GetVehicle(i))
            returning.push_back(vehicle);
    // Has to be tested before the guards are added, as the caravan's count would no longer be 0.
    // Clearing the flag keeps CheckPlayerMovedOut from removing guards who are now waiting for a
    // new direction.
    if (GetNumVehicles() == 0 && !returning.empty()) {
        SendEvent(GE_LOST_GUARDS_NEED_DIRECTION, 0.0f, tkx::AIParam(), tkx::AIParam());
        m_waitingForPlayerToMoveout = false;
    }
    for (Vehicle* vehicle : returning) {
        // The role held in the guard team is dropped before the vehicle changes teams.
        vehicle->RemoveRole();
        guards->RemoveChild(vehicle);
        AddChild(vehicle);
    }
}

void CaravanTeam::Think(float dt)
{
    Team::Think(dt);
    if (!IsAlive())
        return;
    // The arrival check can take the vehicles away, so it comes before the check for an empty
    // caravan. That one may remove the caravan, hence the second IsAlive test before firing.
    CheckPlayerMovedOut();
    CheckEmpty();
    if (IsAlive())
        FireAtAttacker(dt);
}

void CaravanTeam::CheckPlayerMovedOut()
{
    if (!m_waitingForPlayerToMoveout)
        return;
    const Player* player = Player::GetLocal();
    const Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    // A missing player or player vehicle counts as far enough away. At exactly the set distance
    // the vehicles stay. Guards out in their own team are not touched here.
    if (!vehicle || GetDistToPhysicObj(vehicle) > g_GlobalProperties.m_distanceFromPlayerToMoveout)
        RemoveAllVehicles();
}

void CaravanTeam::CheckEmpty()
{
    if (GetNumVehicles() != 0)
        return;
    const Team* guards = GuardTeam();
    // Living guards keep an empty caravan going, so that they have something to report back to.
    if (!guards || guards->GetNumVehicles() == 0)
        Remove();
}

void CaravanTeam::FireAtAttacker(float dt)
{
    if (m_curAttackerId == INVALID_ID)
        return;
    Obj* attacker = CaravanObject(m_curAttackerId);
    const bool present = attacker && attacker->IsAlive();
    for (int i = 0; i < GetNumVehicles(); ++i)
        if (Vehicle* vehicle = GetVehicle(i))
            vehicle->FireInBursts(present, dt, present ? attacker : nullptr);
    if (!present)
        m_curAttackerId = INVALID_ID;
}

void CaravanTeam::Remove()
{
    Team::Remove();
    // The guard team doesn't remove itself when empty (see SplitGuards), so it would be left
    // behind without this call.
    if (Team* guards = GuardTeam())
        guards->Remove();
}

void CaravanTeam::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Team::LoadFromXml(file, element);
    tkx::cmn::ReadXmlBool(m_waitingForPlayerToMoveout, element, "WaitingForPlayerToMoveout");
}

void CaravanTeam::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Team::SaveToXml(file, element);
    element->SetAttribute("WaitingForPlayerToMoveout", m_waitingForPlayerToMoveout ? "1" : "0");
}

void CaravanTeam::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Team::LoadRuntimeFromXml(file, runtime);
    // Just the id is restored; GuardTeam looks the object up when needed, so the team need not
    // exist yet at this point.
    ReadIntAttribute(m_guardTeamId, runtime, "GuardTeamId");
    if (const char* guards = runtime->GetAttribute("GuardVehicles")) {
        tkx::Vector<CStr> pieces;
        tkx::SplitString(guards, pieces, kGuardIdSeparators);
        // The list is replaced if the attribute is there and left alone if it is not. Pieces that
        // don't start with a number are skipped.
        m_guardVehicles.clear();
        for (const CStr& piece : pieces) {
            int id = INVALID_ID;
            if (tkx::ReadLeadingInt(piece.c_str(), id) == tkx::NumberStatus::Read)
                m_guardVehicles.push_back(id);
        }
    }
    ReadIntAttribute(m_curAttackerId, runtime, "CurAttackerId");
}

void CaravanTeam::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Team::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("GuardTeamId", CStr(int(m_guardTeamId)).c_str());
    CStr guards;
    // The space goes before every id but the first: 12 and 15 become "12 15".
    for (const ObjId id : m_guardVehicles)
        guards += (guards.IsEmpty() ? "" : " ") + CStr(int(id));
    runtime->SetAttribute("GuardVehicles", guards.c_str());
    runtime->SetAttribute("CurAttackerId", CStr(int(m_curAttackerId)).c_str());
}

}  // namespace ai
