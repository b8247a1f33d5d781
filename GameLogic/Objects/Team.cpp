/*
 * Runs a group of vehicles as one unit, keeping its membership, formation, route and attack orders
 * under an AI state machine. Members and the formation are held as ids and looked up at each use,
 * while the route is owned here and lent to the formation as a raw pointer, so it has to be
 * detached there before it is freed. Events and outside calls place AI commands or raise
 * m_attackOrderPending. Update leads to Think, which settles the pending order, removes an empty
 * team if so set, and then steps the state machine. Build fills the formation, and PostBuild then
 * gives the AI its first command.
 */
#include "GameLogic/Objects/Team.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/Formations/Formation.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"
#include "GameLogic/Objects/TeamScriptMethods.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/PathRequest.h"

#include <algorithm>
#include <cmath>

namespace ai {

// The creator entry is CannotCreateDirectly because a team cannot be constructed without its
// prototype; TeamPrototypeInfo::CreateObject makes teams instead.
tkx::Class Team::s_class = {"Team", sizeof(Team), &CannotCreateDirectly, &Obj::StaticClass, -1, g_teamScriptMethods};

namespace {

// Serves both as the speed of a formation without vehicles and as the upper limit in
// SetFormationSpeed.
constexpr float kFastestFormation = 100.0f;
constexpr float kNoDistance = 1e10f;
constexpr float kLeastThinkStep = 0.001f;

// The decision matrix knows commands by these numbers, so changing one here means changing the
// matrices as well.
enum TeamCommand : int { COMMAND_MOVE = 1, COMMAND_ATTACK = 2, COMMAND_STOP = 3 };

tkx::AIParam VectorParam(const CVector& v)
{
    tkx::AIParam param;
    param.SetVector(v);
    return param;
}

// Gives null for INVALID_ID and before the object container exists. Callers test the result each
// time, since a stored id may no longer lead to an object.
Obj* ObjectOfId(ObjId id)
{
    return theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

}  // namespace

Team::Team(const TeamPrototypeInfo* prototype)
    : Obj(prototype), m_removeWhenChildrenDead(prototype->GetRemoveWhenChildrenDead())
{
    m_ai.SetDecisionMatrix(prototype->GetDecisionMatrix());
}

// The formation is an object of its own in the container and still holds the pointer to m_path,
// which is freed together with the members of this class.
Team::~Team()
{
    if (Formation* formation = GetFormationObject())
        formation->SetPath(nullptr, false);
}

Object* Team::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

const TeamPrototypeInfo& Team::Prototype() const
{
    return *static_cast<const TeamPrototypeInfo*>(GetPrototypeInfo());
}

Formation* Team::GetFormationObject() const
{
    Obj* obj = ObjectOfId(m_formation);
    return obj && obj->IsKindOf(Formation::StaticClass()) ? static_cast<Formation*>(obj) : nullptr;
}

const IFormation* Team::GetFormation() const
{
    return GetFormationObject();
}

// Builds a fresh list, skipping ids that no longer lead to a vehicle. Because it is a copy,
// callers can loop over it while vehicles leave through RemoveChild and change m_vehicles. Its
// length can therefore be smaller than GetNumVehicles.
tkx::Vector<Vehicle*> Team::Vehicles() const
{
    tkx::Vector<Vehicle*> vehicles;
    for (const ObjId id : m_vehicles) {
        Obj* obj = ObjectOfId(id);
        if (obj && obj->IsKindOf(Vehicle::StaticClass()))
            vehicles.push_back(static_cast<Vehicle*>(obj));
    }
    return vehicles;
}

// Also null for a valid index whose id no longer leads to a vehicle, so callers need the null
// check even after testing the count.
Vehicle* Team::GetVehicle(int index) const
{
    if (index < 0 || index >= GetNumVehicles())
        return nullptr;
    Obj* obj = ObjectOfId(m_vehicles[size_t(index)]);
    return obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(obj) : nullptr;
}

// On failure it logs and leaves m_formation as it was, and the team goes on without a formation;
// the other methods test for that. The prototype id used here is the one
// TeamPrototypeInfo::ResolveParent looked up by name.
void Team::CreateFormation()
{
    if (!theObjects)
        return;
    const ObjId id = theObjects->CreateNewObject(Prototype().GetFormationPrototypeId(), "", INVALID_ID, -1);
    Formation* formation = dynamic_cast<Formation*>(ObjectOfId(id));
    if (!formation) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no formation '") + Prototype().GetFormationPrototypeName() +
                                         "' for " + Describe());
        return;
    }
    m_formation = id;
    formation->SetParent(GetId(), false);
    // Without a given distance the formation keeps its own spacing.
    if (Prototype().IsDistanceGiven())
        formation->SetDistBetweenVehicles(Prototype().GetDistBetweenVehicles());
    formation->SetAngularVelocity(0.5f);
    formation->SetLinearVelocity(kFastestFormation);
}

void Team::OnCreate()
{
    CreateFormation();
}

// Can run with a formation already filled by AddChild, hence the HasVehicle test, which keeps a
// vehicle from being added twice. A route that was loaded earlier is handed over here.
void Team::Build()
{
    if (!GetFormationObject())
        CreateFormation();
    Formation* formation = GetFormationObject();
    if (!formation)
        return;
    // An empty team's formation is not put on the updating list; AddChild does that when the first
    // vehicle joins.
    if (!m_vehicles.empty())
        formation->AddToUpdateList();
    if (m_path)
        formation->SetPath(m_path.get(), false);
    for (const Vehicle* vehicle : Vehicles())
        if (!formation->HasVehicle(vehicle->GetId()))
            formation->AddVehicle(vehicle);
    SetFormationSpeed();
}

// The stop command is followed by one AIAction at once, so the state machine has taken a step
// before the first Think. The raised flag makes that Think give out or clear the roles.
void Team::PostBuild()
{
    Obj::PostBuild();
    m_ai.SetCommand(COMMAND_STOP, tkx::AIParam(), tkx::AIParam(), tkx::AIParam());
    m_ai.AIAction(this);
    m_attackOrderPending = true;
}

// The formation must not outrun its slowest member: cruising speeds 13.9, 10 and 20 give 10, and
// no vehicles give 100. Call it after each change of membership.
void Team::SetFormationSpeed()
{
    Formation* formation = GetFormationObject();
    if (!formation)
        return;
    float slowest = kFastestFormation;
    for (const Vehicle* vehicle : Vehicles())
        slowest = std::min(slowest, vehicle->GetCruisingSpeed());
    formation->SetLinearVelocity(slowest);
}

bool Team::CanAddChild(const tkx::Class* cl) const
{
    return cl && cl->IsKindOf(Vehicle::StaticClass());
}

// A vehicle that is already a member returns true with nothing changed, so a repeated call cannot
// list it twice. Children that are not vehicles are left to Obj.
bool Team::AddChild(Obj* child)
{
    if (!child || !child->IsKindOf(Vehicle::StaticClass()))
        return Obj::AddChild(child);
    auto* vehicle = static_cast<Vehicle*>(child);
    if (std::count(m_vehicles.begin(), m_vehicles.end(), vehicle->GetId()))
        return true;
    // In the saved-game mode, joining does not by itself raise the flag, so the roles are not
    // dealt out again on its account.
    if (!theObjects || theObjects->GetSaveMode() != SAVE_MODE_SAVED_GAME)
        m_attackOrderPending = true;
    vehicle->SetCruisingSpeed(m_cruisingSpeed);
    // Taken before push_back, so the count is the new vehicle's own index: the third to join gets
    // 2.
    vehicle->SetFormationIndex(GetNumVehicles());
    m_vehicles.push_back(vehicle->GetId());
    if (Formation* formation = GetFormationObject()) {
        formation->AddVehicle(vehicle);
        SetFormationSpeed();
        formation->AddToUpdateList();
    }
    AddToUpdateList();
    // The id is already in m_vehicles at this point, so if SetParent leads back into AddChild,
    // that call ends at the duplicate test.
    if (vehicle->GetParentId() != GetId())
        vehicle->SetParent(GetId(), false);
    return Obj::AddChild(vehicle);
}

// The id is erased before the base call and SetParent, so a nested call for the same vehicle no
// longer finds a member and goes to Obj alone. The cast is sound because AddChild lists nothing
// but vehicles.
bool Team::RemoveChild(Obj* child)
{
    const auto member = child ? std::find(m_vehicles.begin(), m_vehicles.end(), child->GetId()) : m_vehicles.end();
    if (member == m_vehicles.end())
        return Obj::RemoveChild(child);
    auto* vehicle = static_cast<Vehicle*>(child);
    m_attackOrderPending = true;
    m_vehicles.erase(member);
    Obj::RemoveChild(child);
    if (vehicle->GetParentId() == GetId())
        vehicle->SetParent(INVALID_ID, false);
    vehicle->SetFormationIndex(-1);
    if (Formation* formation = GetFormationObject())
        formation->RemoveVehicle(vehicle);
    // Later members have moved up one place, and the one that left may have been the slowest, so
    // both indices and speed are worked out again.
    RenumberVehicles();
    SetFormationSpeed();
    PauseIfEmpty();
    return true;
}

// An id that leads to no vehicle still uses up a number, which keeps each index equal to the
// position in m_vehicles.
void Team::RenumberVehicles()
{
    int index = 0;
    for (const ObjId id : m_vehicles)
        if (Obj* obj = ObjectOfId(id); obj && obj->IsKindOf(Vehicle::StaticClass()))
            static_cast<Vehicle*>(obj)->SetFormationIndex(index++);
        else
            ++index;
}

// A team that removes itself when empty has to stay on the updating list, because the removal
// happens in Think.
void Team::PauseIfEmpty()
{
    if (!m_vehicles.empty() || m_removeWhenChildrenDead || !m_pauseWhenEmpty)
        return;
    RemoveFromUpdateList();
    if (Formation* formation = GetFormationObject())
        formation->RemoveFromUpdateList();
}

void Team::Update(float dt, int updateKind)
{
    if (m_frozen)
        return;
    Obj::Update(dt, updateKind);
    if (dt >= kLeastThinkStep)
        Think(dt);
}

// The pending attack order and the removal of an empty team are handled at each call; the state
// machine waits for the timeout of kThinkInterval.
void Team::Think(float)
{
    if (m_attackOrderPending) {
        ReissueAttackOrder();
        m_attackOrderPending = false;
    }
    if (m_vehicles.empty() && m_removeWhenChildrenDead)
        Remove();
    // IsAlive is tested after the possible Remove above, so that a removed team does not go on to
    // run its AI.
    if (!IsAlive() || !UpdateTimeout())
        return;
    m_ai.AIAction(this);
    SetTimeout(kThinkInterval);
    // TeamAIOnAttackOrder raises this flag during AIAction when the targets are far off. The move
    // towards their centre is inserted once AIAction has returned.
    if (!m_gatherPending)
        return;
    m_gatherPending = false;
    CVector center;
    if (GetTargetsCenter(center))
        m_ai.InsertCommand(COMMAND_MOVE, VectorParam(center), tkx::AIParam(), tkx::AIParam());
}

// A dead member is taken out at once, and the remaining roles are dealt out again at the next
// Think. An attacker is answered only if it is an enemy, whereas a noticed enemy is passed on
// without that test.
bool Team::ProcessEvent(const GameEvent& event)
{
    const bool handled = Obj::ProcessEvent(event);
    switch (event.m_eventId) {
    case GE_OBJECT_DIE:
        if (Obj* sender = ObjectOfId(event.m_sender))
            RemoveChild(sender);
        m_attackOrderPending = true;
        break;
    case GE_UNDER_ATTACK:
        if (IsEnemy(ObjectOfId(event.m_param1.AsInt())))
            AttackObject(event.m_param1.AsInt());
        break;
    case GE_NOTICE_ENEMY: OnNoticeEnemy(event.m_param1.AsInt()); break;
    default: break;
    }
    return handled;
}

// Compares the state's name, so the decision matrix must call its attacking state exactly
// "Attack".
bool Team::IsAttacking() const
{
    return m_ai.GetCurState().m_name == "Attack";
}

void Team::AttackObject(ObjId target)
{
    if (IsAttacking())
        return;
    AttackTarget(target);
    m_ai.InsertCommand(COMMAND_ATTACK, tkx::AIParam(int(target)), tkx::AIParam(), tkx::AIParam());
}

// Gives no roles itself, unlike AttackObject. Raising the flag also turns away further notices
// until the next Think, so several sightings in one step insert one command.
void Team::OnNoticeEnemy(ObjId enemy)
{
    if (IsAttacking() || m_attackOrderPending)
        return;
    m_ai.InsertCommand(COMMAND_ATTACK, tkx::AIParam(int(enemy)), tkx::AIParam(), tkx::AIParam());
    m_attackOrderPending = true;
}

void Team::DropRoles()
{
    for (Vehicle* vehicle : Vehicles())
        vehicle->RemoveRole();
}

// Against a team the targets are dealt out in turn: five vehicles against two enemies take 0, 1,
// 0, 1, 0. A single vehicle or gun is attacked by every member, and a vehicle's own team is passed
// along with it. A target that is gone or of another kind, or a team without vehicles, ends the
// roles.
void Team::AttackTarget(ObjId targetId)
{
    Obj* target = ObjectOfId(targetId);
    const tkx::Vector<Vehicle*> vehicles = Vehicles();
    if (auto* team = dynamic_cast<Team*>(target)) {
        const tkx::Vector<Vehicle*> enemies = team->Vehicles();
        if (enemies.empty()) {
            DropRoles();
            return;
        }
        for (size_t k = 0; k < vehicles.size(); ++k)
            vehicles[k]->StartAttack(enemies[k % enemies.size()], team);
        return;
    }
    if (target && (target->IsKindOf(Vehicle::StaticClass()) || target->IsKindOf(StaticAutoGun::StaticClass()))) {
        Obj* parent = target->IsKindOf(Vehicle::StaticClass()) ? target->GetParent() : nullptr;
        Obj* targetTeam = dynamic_cast<Team*>(parent);
        for (Vehicle* vehicle : vehicles)
            vehicle->StartAttack(target, targetTeam);
        return;
    }
    DropRoles();
}

void Team::ReissueAttackOrder()
{
    if (IsAttacking())
        AttackTarget(m_ai.GetCommandParam(0).AsInt());
    else
        DropRoles();
}

// A target shared by two vehicles counts twice: targets at x 0, 0 and 30 give 10. When the result
// is false, center is left untouched.
bool Team::GetTargetsCenter(CVector& center) const
{
    CVector sum(0.0f, 0.0f, 0.0f);
    int count = 0;
    for (const Vehicle* vehicle : Vehicles())
        if (const Obj* target = vehicle->GetRoleTarget(); target && target->IsKindOf(PhysicObj::StaticClass())) {
            sum += static_cast<const PhysicObj*>(target)->GetPosition();
            ++count;
        }
    if (count == 0)
        return false;
    center = sum * (1.0f / float(count));
    return true;
}

CVector Team::GetCenter() const
{
    const tkx::Vector<Vehicle*> vehicles = Vehicles();
    CVector sum(0.0f, 0.0f, 0.0f);
    for (const Vehicle* vehicle : vehicles)
        sum += vehicle->GetPosition();
    return vehicles.empty() ? sum : sum * (1.0f / float(vehicles.size()));
}

float Team::GetDistToPhysicObj(const PhysicObj* object) const
{
    if (!object) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: NULL object passed to GetDistToPhysicObj of ") + Describe());
        return kNoDistance;
    }
    float nearest = kNoDistance;
    for (const Vehicle* vehicle : Vehicles())
        nearest = std::min(nearest, (vehicle->GetPosition() - object->GetPosition()).Length());
    return nearest;
}

// The formation lets go of the pointer first; resetting m_path before that would leave it pointing
// at freed memory.
void Team::DropPath()
{
    if (Formation* formation = GetFormationObject())
        formation->SetPath(nullptr, false);
    m_path.reset();
}

void Team::PlaceFormationAtMiddleVehicle()
{
    Formation* formation = GetFormationObject();
    // Four vehicles give index 1 and five give 2. With none, -1 / 2 is 0, which GetVehicle answers
    // with null.
    Vehicle* middle = GetVehicle((GetNumVehicles() - 1) / 2);
    if (formation && middle)
        formation->SetPosition(middle->GetPosition());
}

void Team::SetDestination(const CVector& destination)
{
    m_ai.SetCommand(COMMAND_MOVE, VectorParam(destination), tkx::AIParam(), tkx::AIParam());
}

void Team::HoldFire(int milliseconds)
{
    for (Vehicle* vehicle : Vehicles())
        vehicle->HoldFire(milliseconds);
}

void Team::Stop()
{
    for (Vehicle* vehicle : Vehicles())
        vehicle->SetDestination(vehicle->GetPosition());
    DropPath();
    m_movingAlongExternalPath = false;
    m_ai.SetCommand(COMMAND_STOP, tkx::AIParam(), tkx::AIParam(), tkx::AIParam());
}

void Team::SetExternalPathByName(const CStr& name)
{
    tkx::Assert(!m_movingAlongExternalPath, "!m_bMovingAlongExternalPath");
    const IExternalPaths* paths = g_GameLogic ? ManagerAs<IExternalPaths>(g_GameLogic->GetExternalPaths()) : nullptr;
    const tkx::Vector<PathPoint> points = paths ? paths->GetPath(name) : tkx::Vector<PathPoint>();
    // Tested before Stop, so an unknown name leaves the present route and command in place.
    if (points.empty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("external path doesn'e exist!") + name);
        return;
    }
    Stop();
    // Set after Stop, which clears it. TeamAIOnStartSearch reads the flag to skip the search, so
    // the move command below needs no destination.
    m_movingAlongExternalPath = true;
    m_path = std::make_unique<PathRequest>(points);
    if (const Vehicle* first = GetVehicle(0)) {
        const CVector at = first->GetPosition();
        // Drops the part of the route before the point nearest the first vehicle, and does so
        // before the formation is given the path.
        m_path->TrimToNearest(at.x, at.z);
    }
    PlaceFormationAtMiddleVehicle();
    if (Formation* formation = GetFormationObject())
        formation->SetPath(m_path.get(), true);
    DropRoles();
    m_ai.SetCommand(COMMAND_MOVE, tkx::AIParam(), tkx::AIParam(), tkx::AIParam());
}

void Team::SetFrozen(bool frozen)
{
    // Makes repeated calls harmless, which ShowHostileTeams relies on: it lists a team once for
    // each hostile vehicle.
    if (frozen == m_frozen)
        return;
    for (Vehicle* vehicle : Vehicles())
        if (frozen)
            vehicle->RemoveFromUpdateList();
        else
            vehicle->AddToUpdateList();
    m_frozen = frozen;
}

// Teams are gathered first and switched afterwards, so the updating lists do not change during the
// walk over the objects. A relation of 1 or less counts as hostile. Without a local player or
// relation table only infection teams are affected.
void Team::ShowHostileTeams(bool show)
{
    if (!theObjects)
        return;
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    const Obj* player = localPlayer ? localPlayer() : nullptr;
    IRelationTable* relations = GetObjServices().relations;
    tkx::Vector<Team*> teams;
    for (Obj* obj : ObjectsOf<Obj>()) {
        if (obj->IsKindOf("InfectionTeam"))
            teams.push_back(static_cast<Team*>(obj));
        else if (obj->IsKindOf(Vehicle::StaticClass()) && player && relations &&
                 relations->GetRelation(obj->GetBelong(), player->GetBelong()) <= 1)
            if (auto* team = dynamic_cast<Team*>(obj->GetParent()))
                teams.push_back(team);
    }
    for (Team* team : teams)
        team->SetFrozen(!show);
}

void Team::Remove()
{
    Obj::Remove();
    for (Vehicle* vehicle : Vehicles())
        vehicle->Remove();
    if (Formation* formation = GetFormationObject())
        formation->Remove();
}

void Team::RemoveAllVehicles()
{
    for (Vehicle* vehicle : Vehicles())
        vehicle->Remove();
}

void Team::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    if (const Formation* formation = GetFormationObject())
        formation->DrawDebugGeoms(draw);
}

}  // namespace ai
