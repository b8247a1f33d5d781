/*
 * Drives a zone's drop-out cycle and keeps the link to its one team. Update calls Think, which
 * weighs the player against the hostile vehicles near him and passes the surplus to Generate; that
 * makes the team on first need, asks RadarScan for places and orders the attack. Think sets the
 * clock back to zero only when the team has vehicles, so a failed attempt is repeated at the next
 * think. The team is held by id and looked up at every use.
 */
#include "GameLogic/Objects/InfectionZone.h"

#include "Core/Assert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Engine/level/Level.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/InfectionTeam.h"
#include "GameLogic/Objects/InfectionZonePrototypeInfo.h"
#include "GameLogic/Objects/InfectionZoneScriptMethods.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"

#include <algorithm>
#include <cmath>

namespace ai {

tkx::Class InfectionZone::s_class = {"InfectionZone", sizeof(InfectionZone), &CannotCreateDirectly,
                                     &Obj::StaticClass, -1, g_infectionZoneScriptMethods};

namespace {

constexpr float kLeastThinkStep = 0.001f;
constexpr int kHostile = 1;
constexpr float kCriticalRangeFactor = 1.6f;
constexpr float kBlindRangeFactor = 1.3f;
constexpr float kOutlineHeight = 2.0f;
constexpr float kCrossHeight = 50.0f;
constexpr float kCrossHalfLength = 5.0f;
constexpr uint32_t kOutlineColour = 0xFFFFFFFF;
constexpr uint32_t kCrossColour = 0xFFFFFF00;

bool g_generationAllowed = true;

const PhysicObj* PlayerVehicle()
{
    return dynamic_cast<const PhysicObj*>(GetLivePlayerVehicle());
}

float LevelDropOutTimeOut()
{
    const Level* level = g_GameLogic ? g_GameLogic->GetLevelInfo() : nullptr;
    return level ? level->m_infectionZoneDropoutTimeout : 120.0f;
}

// The vehicles touching the player vehicle's look sphere that are hostile to it.
int HostileSchwarz(const PhysicObj& playerVehicle)
{
    const auto* vehicle = dynamic_cast<const Vehicle*>(&playerVehicle);
    IRelationTable* relations = GetObjServices().relations;
    if (!vehicle || !relations)
        return 0;
    IntersectionResult shapes;
    vehicle->GetIntersectingShapes(shapes);
    // One vehicle can touch the sphere with several shapes; remembering the owners keeps its
    // schwarz from being added once for each shape.
    tkx::Vector<const Obj*> counted;
    int hostile = 0;
    for (const auto& shape : shapes) {
        const Obj* owner = shape->GetOwnerObj();
        if (!owner || owner == vehicle || !owner->IsKindOf(Vehicle::StaticClass()) ||
            std::find(counted.begin(), counted.end(), owner) != counted.end())
            continue;
        counted.push_back(owner);
        if (relations->GetRelation(vehicle->GetBelong(), owner->GetBelong()) <= kHostile)
            hostile += owner->GetSchwarz();
    }
    return hostile;
}

}  // namespace

// Clock and time-out start equal, so a new zone may drop out at its first think. The clock is
// initialised from m_currentDropOutTimeOut, which works because that member is declared before it.
InfectionZone::InfectionZone(const InfectionZonePrototypeInfo* prototype)
    : Obj(prototype), m_criticalTeamTime(prototype->GetCriticalTeamTime()),
      m_blindTeamTime(prototype->GetBlindTeamTime()), m_currentDropOutTimeOut(LevelDropOutTimeOut()),
      m_dropOutTime(m_currentDropOutTimeOut)
{
}

Object* InfectionZone::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

const InfectionZonePrototypeInfo& InfectionZone::Prototype() const
{
    return *static_cast<const InfectionZonePrototypeInfo*>(GetPrototypeInfo());
}

void InfectionZone::SetGenerationAllowed(bool allowed)
{
    g_generationAllowed = allowed;
}

bool InfectionZone::IsGenerationAllowed()
{
    return g_generationAllowed;
}

// Null without an object container or when the id does not lead to an infection team, so callers
// test the result each time.
InfectionTeam* InfectionZone::GetTeam() const
{
    return theObjects ? dynamic_cast<InfectionTeam*>(theObjects->GetEntityByObjId(m_teamId)) : nullptr;
}

void InfectionZone::Remove()
{
    Obj::Remove();
    if (InfectionTeam* team = GetTeam())
        team->Remove();
}

bool InfectionZone::CanAddChild(const tkx::Class* cl) const
{
    return cl && cl->IsKindOf(InfectionTeam::StaticClass());
}

bool InfectionZone::AddChild(Obj* child)
{
    auto* team = dynamic_cast<InfectionTeam*>(child);
    if (!team)
        return false;
    tkx::Assert(m_teamId == INVALID_ID, "m_infectionTeamId == INVALID_ID");
    m_teamId = team->GetId();
    team->SetParent(GetId(), false);
    return true;
}

bool InfectionZone::RemoveChild(Obj* child)
{
    if (!child || child->GetId() != m_teamId)
        return false;
    // Only the id is forgotten; the team itself is left alone. Generate makes a new one when
    // GetTeam finds none.
    m_teamId = INVALID_ID;
    return true;
}

void InfectionZone::SetBelong(int belong)
{
    Obj::SetBelong(belong);
    if (InfectionTeam* team = GetTeam())
        team->SetBelong(belong);
}

bool InfectionZone::IsPlayerInside() const
{
    const PhysicObj* vehicle = PlayerVehicle();
    if (!vehicle)
        return false;
    // The test is flat: the height is dropped, and the world's z becomes the y of a GroundPoint.
    const CVector at = vehicle->GetPosition();
    return IsInsidePolygon(m_polygon, {at.x, at.z});
}

void InfectionZone::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    // A shorter step skips the whole think, so it does not advance the drop-out clock either.
    if (dt >= kLeastThinkStep)
        Think(dt);
}

// With time-out and clock both at 120, a player of strength 3000 among hostiles of 1200 asks for a
// band of 1800. If the hostiles outweigh him, the clock runs on past the limit and the band can
// come as soon as the balance turns.
void InfectionZone::Think(float dt)
{
    const PhysicObj* vehicle = PlayerVehicle();
    const int hostile = vehicle ? HostileSchwarz(*vehicle) : 0;
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    const Obj* player = localPlayer ? localPlayer() : nullptr;
    const int strength = player ? player->GetSchwarz() : 0;
    if (m_dropOutTime >= m_currentDropOutTimeOut && strength >= hostile) {
        Generate(strength - hostile);
        const InfectionTeam* team = GetTeam();
        // The count is also above zero when an earlier band still lives, since Generate then
        // leaves it as it is; the wait starts over in that case too. With no vehicles the clock
        // stays at or past its limit.
        if (team && team->GetNumVehicles() > 0)
            m_dropOutTime = 0.0f;
        return;
    }
    m_dropOutTime += dt;
}

bool InfectionZone::IsHostileTo(const PhysicObj& vehicle) const
{
    IRelationTable* relations = GetObjServices().relations;
    return relations && relations->GetRelation(GetBelong(), vehicle.GetBelong()) <= kHostile;
}

void InfectionZone::Generate(int budget)
{
    const PhysicObj* vehicle = PlayerVehicle();
    if (!vehicle || !IsHostileTo(*vehicle) || !g_generationAllowed || !theObjects)
        return;
    // std::clamp needs a lower bound that is not above the upper one, so a minimum larger than the
    // maximum wins. With 1000 and 2000 a budget of 300 becomes 1000 and one of 5000 becomes 2000.
    budget = std::clamp(budget, m_minTeamSchwartz, std::max(m_minTeamSchwartz, m_maxTeamSchwartz));
    InfectionTeam* team = GetTeam();
    if (!team) {
        const PrototypeManager* prototypes = GetPrototypeManager();
        const int prototypeId = prototypes ? prototypes->FindPrototypeId(m_teamPrototypeName) : -1;
        if (prototypeId < 0)
            return;
        team = dynamic_cast<InfectionTeam*>(
            theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, GetBelong())));
        if (!team)
            return;
        // Stores the id, so that GetTeam finds the team from now on. It stays the zone's child
        // even if no point is found below, and a later attempt fills it.
        AddChild(team);
    }
    if (team->GetNumVehicles() > 0)
        return;
    tkx::Vector<CVector> points;
    tkx::Vector<tkx::Vector<CStr>> paths;
    RadarScan(*vehicle, points, paths);
    if (points.empty())
        return;
    team->GenerateVehicles(points, paths, budget);
    const float range = g_GlobalProperties.m_zoneMaxInfectionRange;
    // With a range of 500 the critical distance is 800 and the blind one 650, so a player driving
    // off passes the blind distance first.
    team->SetCriticalLimit(range * kCriticalRangeFactor, m_criticalTeamTime);
    team->SetBlindLimit(range * kBlindRangeFactor, m_blindTeamTime);
    team->AttackObject(vehicle->GetId());
}

void InfectionZone::RadarScan(const PhysicObj& vehicle, tkx::Vector<CVector>& points,
                              tkx::Vector<tkx::Vector<CStr>>& paths) const
{
    // The qualifier is needed because inside this method the plain name means the method itself,
    // not the struct.
    ai::RadarScan scan;
    const float radar = CVAR(currentRadarScanRadius).GetF();
    scan.radarRadius = std::isfinite(radar) ? radar : 500.0f;
    scan.range = g_GlobalProperties.m_zoneMaxInfectionRange;
    scan.position = vehicle.GetPosition();
    scan.direction = vehicle.GetDirection();
    const CVector velocity = vehicle.GetLinearVelocity();
    scan.speedSq = velocity.LengthSq();
    // The global angles span the whole sector in degrees; half of it is compared as a cosine. A
    // sector of 90 gives the cosine of 45, about 0.707.
    scan.frontCos = std::cos(g_GlobalProperties.m_zoneFrontSectorAngle * 0.5f * kDegreesToRadians);
    scan.backCos = std::cos(g_GlobalProperties.m_zoneBackSectorAngle * 0.5f * kDegreesToRadians);
    tkx::Vector<GroundPoint> grounds;
    for (const DropOutPoint& point : m_dropOuts)
        grounds.push_back(point.at);
    // The indices refer to grounds, which was filled in the order of m_dropOuts, so they fit both.
    // Entry i of points belongs to entry i of paths, so the two must grow together.
    for (int index : ChooseDropOutPoints(grounds, scan)) {
        const DropOutPoint& point = m_dropOuts[size_t(index)];
        points.push_back(PlaceOnGround(point.at.x, point.at.y, true));
        paths.push_back(point.paths);
    }
}

void InfectionZone::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    const size_t count = m_polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const GroundPoint a = m_polygon[i];
        const GroundPoint b = m_polygon[(i + 1) % count];
        const CVector lift(0.0f, kOutlineHeight, 0.0f);
        draw.Line(GetGroundPosition(CVector(a.x, 0.0f, a.y), false, 0, false) + lift,
                  GetGroundPosition(CVector(b.x, 0.0f, b.y), false, 0, false) + lift, kOutlineColour);
    }
    for (const DropOutPoint& point : m_dropOuts) {
        const CVector at = PlaceOnGround(point.at.x, point.at.y, true) + CVector(0.0f, kCrossHeight, 0.0f);
        for (const CVector& axis : {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)})
            draw.Line(at - axis * kCrossHalfLength, at + axis * kCrossHalfLength, kCrossColour);
    }
}

}  // namespace ai
