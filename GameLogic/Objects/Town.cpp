// Town: construction, its buildings, its creation with its defenders' team and role locations,
// the update and the ruined state.
#include "GameLogic/Objects/Town.h"

#include "Core/Assert.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Building.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/TownPrototypeInfo.h"
#include "GameLogic/Objects/TownScriptMethods.h"

#include <algorithm>

namespace ai {

// Keeps a town's building list in step with its children, gives a new town its defenders' team and
// four role locations, and advances quests, stocking and the gate on update. The building list
// holds plain pointers beside the settlement's own bookkeeping, so AddChild and RemoveChild must
// both maintain it. The gate is a state plus a countdown: UpdateGate turns a moving state into a
// resting one when the time runs out.
tkx::Class Town::s_class = {"Town", sizeof(Town), &CannotCreateDirectly, &Settlement::StaticClass, -1,
                            g_townScriptMethods};

Obj* TownPrototypeInfo::CreateObject() const
{
    return new Town(this);
}

Town::Town(const TownPrototypeInfo* prototype)
    : Settlement(prototype),
      m_maxDefenders(prototype->GetMaxDefenders()),
      m_isSellingDrugs(prototype->IsSellingDrugs()),
      m_isBuyingDrugs(prototype->IsBuyingDrugs())
{
}

const TownPrototypeInfo* Town::GetTownPrototype() const
{
    return dynamic_cast<const TownPrototypeInfo*>(GetPrototypeInfo());
}

int Town::GetCollisionLayers(const Obj* obj)
{
    const auto* town = dynamic_cast<const Town*>(obj);
    const TownPrototypeInfo* prototype = town ? town->GetTownPrototype() : nullptr;
    return prototype ? prototype->GetCollisionLayersBelowVehicle() : 0;
}

bool Town::AddChild(Obj* child)
{
    // The caller gets the settlement's answer, but a building goes through the steps below
    // whatever that answer is.
    const bool added = Settlement::AddChild(child);
    if (!child || !child->IsKindOf(Building::StaticClass()))
        return added;
    // A parent set again would first drop the child it has just gained.
    if (child->GetParent() != this)
        child->SetParent(GetId(), false);
    auto* building = static_cast<Building*>(child);
    // A building added twice is listed once, so the single erase in RemoveChild is enough.
    if (std::find(m_buildings.begin(), m_buildings.end(), building) == m_buildings.end())
        m_buildings.push_back(building);
    return added;
}

bool Town::RemoveChild(Obj* child)
{
    const bool removed = Settlement::RemoveChild(child);
    const auto found = std::find(m_buildings.begin(), m_buildings.end(), child);
    if (found == m_buildings.end())
        return removed;
    // The entry goes before the parent is cleared, so a removal arriving again from SetParent
    // would no longer find the building here.
    m_buildings.erase(found);
    child->SetParent(INVALID_ID, false);
    return true;
}

bool Town::CanAddChild(const tkx::Class* cl) const
{
    return Settlement::CanAddChild(cl) || cl->IsKindOf(Building::StaticClass());
}

void Town::OnCreate()
{
    Settlement::OnCreate();
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (theObjects && prototypes) {
        // The team's name is built from the town's, so the town must be named by now: "Foo" gets
        // "Foo_DefendTeam".
        const int teamPrototype = prototypes->GetPrototypeIdByName("settlementTeam");
        const ObjId id =
            theObjects->CreateNewObject(teamPrototype, (GetName() + "_DefendTeam").c_str(), INVALID_ID, -1);
        // A failed creation or an object that is no team leaves the part unset.
        if (auto* team = dynamic_cast<Team*>(theObjects->GetEntityByObjId(id)))
            SetPart(CStr(kDefendTeam), team);
    }
    AddLocation(LK_DEFEND, "_defend", GetDefendPosition());
    AddLocation(LK_DEPLOY, "_deploy", GetDeployPosition());
    AddLocation(LK_ENTER, "_enter", GetEnterPosition());
    AddLocation(LK_CARAVAN, "_caravan", GetCaravanPosition());
}

void Town::Update(float dt, int updateKind)
{
    Settlement::Update(dt, updateKind);
    // A step of zero length neither offers quests nor stocks the shops; the gate call below then
    // changes nothing either.
    if (dt != 0.0f) {
        TryGenerateDynamicQuest();
        InitializeWorkshops();
    }
    UpdateGate(dt);
}

void Town::UpdateGate(float dt)
{
    // A countdown already at zero stops here, so the end of a movement is handled once.
    if (!m_gateNode || m_gateTime <= 0.0f)
        return;
    SetGateTime(m_gateTime - dt);
    // The exact comparison works because SetGateTime holds negative times at 0: with 0.03 s left
    // and a step of 0.05 s the result is 0, not -0.02, and the state changes in this same call.
    if (m_gateTime != 0.0f)
        return;
    if (m_gateState == GS_CLOSING) {
        m_gateState = GS_CLOSED;
    } else if (m_gateState == GS_OPENING) {
        m_gateState = GS_OPEN;
        // Must follow the state change, because the collision is chosen by the state and goes off
        // only for an open gate. The closing branch needs no such call, as closing already has it
        // on.
        SetGateCollision();
    }
}

void Town::SetRuined(bool ruined)
{
    // Set before the event is posted, so a listener asking the town sees the new value. The event
    // goes out on every call, even when the value stays the same.
    m_isRuined = ruined;
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_TOWN_RUINED, GetId(), ruined ? 1 : 0);
}

bool Town::IsObjectInEnterLocation(ObjId id) const
{
    const Location* location = GetLocation(LK_ENTER);
    return location && location->IsInside(id);
}

Team* Town::GetDefendTeam() const
{
    return GetPart(CStr(kDefendTeam));
}

void Town::SetMaxDefenders(int count)
{
    tkx::Assert(count <= TownPrototypeInfo::kMaxDefenders, "m_maxDefenders <= MAX_VEHICLES_IN_TEAM");
    // The team's formation has no more slots.
    m_maxDefenders = std::min(count, TownPrototypeInfo::kMaxDefenders);
}

}  // namespace ai
