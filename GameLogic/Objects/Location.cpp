// Location: construction, the checks of the zone and their events, the build-time subscription,
// removal, town characters and the placement on the ground.
#include "GameLogic/Objects/Location.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/LocationPassage.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/LocationScriptMethods.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Placement.h"

#include <cmath>

namespace ai {
namespace {

// The classes a location finds until told otherwise; one that is not registered is left out.
constexpr const char* kInitiallyAcceptedClasses[] = {"Vehicle", "Boss02"};
constexpr int kOwnRelation = 4;
constexpr int kEveryRelation[] = {1, 2, 3, 4};
// The frame count is raised before it is compared, so updates 1 and 2 check whatever the timer
// says and from update 3 the timer decides.
constexpr int kFramesCheckedAlways = 2;
// In seconds; a shorter update is neither counted nor added to the check timer.
constexpr float kShortestFrame = 0.001f;

Obj* ObjectById(ObjId id)
{
    return theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

}  // namespace

tkx::Class Location::s_class = {"Location", sizeof(Location), &CannotCreateDirectly, &SimplePhysicObj::StaticClass, -1,
                                g_locationScriptMethods};

bool LocationPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    SetBodyType(BODY_BOX);
    return true;
}

Obj* LocationPrototypeInfo::CreateObject() const
{
    return new Location(this);
}

Location::Location(const LocationPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    for (const char* name : kInitiallyAcceptedClasses)
        if (tkx::Class* cl = tkx::g_Kernel->FindClass(name))
            m_acceptedClasses.insert(cl);
    m_acceptedRelations.insert(kOwnRelation);
    if (IntersectionSphere* zone = GetLookSphere())
        zone->SetClassFilter(m_acceptedClasses);
    Deactivate();
    SuspendCollision(true);
}

float Location::GetRadius() const
{
    const IntersectionSphere* zone = GetLookSphere();
    return zone ? zone->GetRadius() : 0.0f;
}

void Location::SetRadius(float radius)
{
    if (IntersectionSphere* zone = GetLookSphere())
        zone->SetRadius(radius);
}

void Location::SetKind(int kind)
{
    m_kind = kind;
    // Plain and passage locations leave the set of relations as it stands; after construction that
    // is kOwnRelation alone.
    if (kind == LK_PLAIN || kind == LK_PASSAGE)
        return;
    m_acceptedRelations.clear();
    m_acceptedRelations.insert(std::begin(kEveryRelation), std::end(kEveryRelation));
}

Obj* Location::GetPassageLocation()
{
    return FindPassageLocation(*this, m_exitLocation);
}

void Location::Update(float dt, int updateKind)
{
    SimplePhysicObj::Update(dt, updateKind);
    if (dt < kShortestFrame || !m_active)
        return;
    ++m_framesPassed;
    m_checkTimer.Advance(dt);
    // The timer falls toward its minimum and a check is due once it gets there. With an interval
    // of 0.5 s and updates of 0.1 s that takes about five updates.
    if (m_checkTimer.GetValue() > m_checkTimer.GetMin() && m_framesPassed > kFramesCheckedAlways)
        return;
    m_checkTimer.Value().Set(NextCheckInterval(dt));
    UpdateIntersections();
}

// With 0.04 s updates a spawn list gives 0.02 s, which the next update of that length uses up.
float Location::NextCheckInterval(float dt) const
{
    // Within the next frame: half of this one, whatever the frame rate.
    if (HasSpawnList())
        return 0.5f * dt;
    return tkx::RandomInRange(0.3f, 0.7f);
}

bool Location::IsAccepted(const Obj& obj) const
{
    if (!m_acceptedClasses.count(obj.GetClass()))
        return false;
    // A side of -1 means the location has none: every relation passes and none is looked up.
    return GetBelong() == -1 || m_acceptedRelations.count(GetRelationBetween(obj.GetBelong(), GetBelong())) != 0;
}

// Works out arrivals and departures by difference with the ids of the last check. With 5 and 7
// inside before and 7 and 9 found now, 7 is struck off silently, 9 is reported as entering if
// accepted, and 5, the id left over, is treated as leaving; the new set is 7 and 9.
void Location::UpdateIntersections()
{
    IntersectionSphere* zone = GetLookSphere();
    if (!zone)
        return;
    IntersectionResult found;
    IntersectionManager::CollectObjectsInSphere(found, zone, m_acceptedClasses, false, false);
    tkx::Set<ObjId> inside;
    for (const ref_ptr<IntersectionShape>& shape : found) {
        Obj* owner = ObjectById(shape->GetOwnerId());
        // Only a PhysicObj may pass, because ReportEntered gets the owner through a static_cast.
        if (!owner || !owner->IsKindOf(PhysicObj::StaticClass()))
            continue;
        // Remembered before the acceptance test, so IsInside also answers for objects that are not
        // accepted, and one whose relation changes while it stays inside is not announced as
        // entering.
        inside.insert(owner->GetId());
        if (m_insideIds.erase(owner->GetId()) != 0 || !IsAccepted(*owner))
            continue;
        ReportEntered(static_cast<PhysicObj&>(*owner));
    }
    for (ObjId id : m_insideIds) {
        Obj* obj = ObjectById(id);
        if (!obj)
            continue;
        // Acceptance is asked anew and governs the event alone; OnObjectLeave runs for unaccepted
        // objects too, so an override cannot count on an earlier OnObjectEnter.
        if (IsAccepted(*obj))
            SendEvent(GE_OBJECT_LEAVES_LOCATION, 0.0f, tkx::AIParam(id), tkx::AIParam(m_kind));
        OnObjectLeave(obj);
    }
    m_insideIds = std::move(inside);
}

void Location::ReportEntered(PhysicObj& obj)
{
    // A NaN in one coordinate makes the length NaN, so one test covers all three. The id is
    // already noted as inside, so the error is not repeated at each check.
    if (std::isnan(obj.GetPosition().Length())) {
        tkx::LogLine(tkx::LOG_ERROR,
                     CStr("Error: ") + obj.Describe() + " is in hyperspace when intersecting with " + Describe());
        return;
    }
    SendEvent(GE_OBJECT_ENTERS_LOCATION, 0.0f, tkx::AIParam(obj.GetId()), tkx::AIParam(m_kind));
    OnObjectEnter(&obj);
    if (!m_townCharacters.empty() && IsFirstPlayerVehicle(obj) && tkx::APP0)
        tkx::APP0->PostEvent(AE_TOWN_LOCATION_ENTERED, GetId(), m_townCharacters.front());
    RunPassageRule(*this, {m_kind, m_passageAddress, m_passageActive}, obj);
}

bool Location::ProcessEvent(const GameEvent& event)
{
    const bool handled = SimplePhysicObj::ProcessEvent(event);
    if (event.m_eventId != GE_GAME_START)
        return handled;
    m_checkTimer.ResetToMin();
    return true;
}

void Location::Build()
{
    SimplePhysicObj::Build();
    CheckExitLocation(*this, m_exitLocation, m_kind);
    if (g_GameLogic)
        g_GameLogic->SubscribeToPlayerEvent(GetId(), GE_GAME_START);
}

void Location::Remove()
{
    SimplePhysicObj::Remove();
    for (ObjId id : m_townCharacters)
        if (Obj* character = ObjectById(id))
            character->Remove();
    // Each object inside is told once: a second removal tells nobody again.
    const tkx::Set<ObjId> inside = std::move(m_insideIds);
    // A moved-from set may still hold elements; clearing it makes sure IsInside is already false
    // when the callbacks run.
    m_insideIds.clear();
    for (ObjId id : inside)
        if (Obj* obj = ObjectById(id))
            OnObjectLeave(obj);
}

bool Location::CanAddChild(const tkx::Class* cl) const
{
    return SimplePhysicObj::CanAddChild(cl) || (cl && cl->IsKindOfName("Npc"));
}

bool Location::AddChild(Obj* child)
{
    const bool added = SimplePhysicObj::AddChild(child);
    if (child && child->GetClass()->IsKindOfName("Npc")) {
        child->SetParent(GetId(), false);
        m_townCharacters.push_back(child->GetId());
    }
    return added;
}

// Placed at height 12 over ground at 10, the location remembers 2 and, while sitting, stands at
// 10.
void Location::_SetPosition(const CVector& position)
{
    const CVector ground = GetGroundPosition(position, false, 0, false);
    m_heightAboveGround = position.y - ground.y;
    SimplePhysicObj::_SetPosition(m_sittingOnGround ? ground : position);
}

void Location::SetSittingOnGround(bool sitting)
{
    const bool wasSitting = m_sittingOnGround;
    // Stored before the move because _SetPosition reads it: lifting from 10 by the remembered 2
    // must end at 12, not back on the ground. Turning the flag on moves nothing until the next
    // _SetPosition.
    m_sittingOnGround = sitting;
    // Back to the height it was placed at; once only, the height being measured from the ground.
    if (wasSitting && !sitting)
        _SetPosition(GetPosition() + CVector(0.0f, m_heightAboveGround, 0.0f));
}

void Location::SetActiveProperty(bool active)
{
    // Compared before the store, so writing the same value again posts no event; the store
    // precedes the post, so a receiver reads the new state.
    const bool changed = active != m_active;
    m_active = active;
    if (changed && m_kind == LK_PASSAGE && tkx::APP0)
        tkx::APP0->PostEvent(AE_PASSAGE_ACTIVE_CHANGED, GetId());
}

}  // namespace ai
