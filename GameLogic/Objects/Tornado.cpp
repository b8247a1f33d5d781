// Tornado: its prototype record, its binding to the location, the funnel, the wandering and the
// cycle of the caught objects.
#include "GameLogic/Objects/Tornado.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/TornadoPrototypeInfo.h"
#include "GameLogic/Placement.h"

#include <cmath>

namespace ai {

namespace {

constexpr float kShortestFrame = 0.0001f;
// The float 2^-23, under every square root of a normalisation.
constexpr float kEpsilon = 1.1920929e-7f;
// Below this squared distance the object sits in the centre, where the spin has no direction.
constexpr float kCentreDistanceSquared = 1e-6f;
constexpr float kSpinSpeed = 30.0f;
// The upward share of DropVelocity: a drop velocity of 20 throws the object up at 6.
constexpr float kThrowLift = 0.3f;
constexpr float kWalkingTurnTime = 3.0f;
constexpr float kFloatHeight = 5.0f;
constexpr int kTornadoLocationKind = 5;

float HorizontalLengthSquared(const CVector& v)
{
    return v.x * v.x + v.z * v.z;
}

// Asks a location to report one kind of event to the subscriber. The request travels as an event
// itself, with the subscriber as sender and the wanted event's id in the first parameter; without
// an event queue nothing is subscribed.
void PostSubscription(ObjId subscriber, ObjId location, int eventId)
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = GE_SUBSCRIBE;
    event.m_recipient = location;
    event.m_sender = subscriber;
    event.m_timeOut = 0.0f;
    event.m_frameDelay = 1;
    event.m_param1 = tkx::AIParam(eventId);
    queue->AddEvent(event);
}

}  // namespace

tkx::Class Tornado::s_class = {"Tornado", sizeof(Tornado), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

bool TornadoPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_effectPrototype, node, "EffectPrototype");
    ReadFloatAttribute(m_settings.attackDistance, node, "AttackDistance");
    ReadFloatAttribute(m_settings.internalRadius, node, "InternalRadius");
    ReadFloatAttribute(m_settings.catchForce, node, "CatchForce");
    ReadFloatAttribute(m_settings.rotationForce, node, "RotationForce");
    ReadFloatAttribute(m_settings.dropVelocity, node, "DropVelocity");
    ReadFloatAttribute(m_settings.rotationTime, node, "RotationTime");
    ReadFloatAttribute(m_settings.droppedTime, node, "DroppedTime");
    ReadFloatAttribute(m_settings.walkingRadius, node, "WalkingRadius");
    ReadFloatAttribute(m_settings.walkingSpeed, node, "WalkingSpeed");
    SetBodyType(BODY_BOX);
    return true;
}

int TornadoPrototypeInfo::ResolveParent()
{
    const int parentId = SimplePhysicObjPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Looked up here rather than in LoadFromXml, because the effect's prototype may be read after
    // this one. An empty name or a missing manager gives -1.
    m_effectPrototypeId = prototypes && !m_effectPrototype.IsEmpty() ? prototypes->GetPrototypeId(m_effectPrototype) : -1;
    return parentId;
}

Obj* TornadoPrototypeInfo::CreateObject() const
{
    return new Tornado(this);
}

Tornado::Tornado(const TornadoPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    // The tornado is moved by SetPosition in Build and Wander, not pushed about by forces or
    // contacts.
    Deactivate();
    SuspendCollision(true);
}

const TornadoSettings& Tornado::Settings() const
{
    // Static, so the returned reference stays valid when there is no prototype.
    static const TornadoSettings defaults;
    const auto* prototype = static_cast<const TornadoPrototypeInfo*>(GetPrototypeInfo());
    return prototype ? prototype->GetSettings() : defaults;
}

// The location is found by id at each call instead of being held by pointer, so once it is gone
// from the container this gives null and Update does nothing.
Location* Tornado::GetLocation() const
{
    Obj* obj = m_locationId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_locationId) : nullptr;
    return obj && obj->IsKindOf(Location::StaticClass()) ? static_cast<Location*>(obj) : nullptr;
}

// Takes over the named location as the catching zone: its radius becomes AttackDistance, its kind
// changes, and its enter and leave events are requested. Its position becomes both the start and
// the fixed centre of the wandering.
void Tornado::Build()
{
    // The id must be stored before GetLocation is called, since that reads it.
    m_locationId = theObjects ? theObjects->GetObjIdByName(m_location.c_str()) : INVALID_ID;
    Location* location = GetLocation();
    if (!location) {
        m_locationId = INVALID_ID;
        tkx::LogLine(tkx::LOG_INFO, "Error: wrong location set for Tornado");
        tkx::Assert(false, kCriticalError);
        return;
    }
    location->SetRadius(Settings().attackDistance);
    location->SetKind(kTornadoLocationKind);
    PostSubscription(GetId(), m_locationId, GE_OBJECT_ENTERS_LOCATION);
    PostSubscription(GetId(), m_locationId, GE_OBJECT_LEAVES_LOCATION);
    m_initialPosition = m_currentPosition = location->GetPosition();
    SetPosition(m_currentPosition + CVector(0.0f, kFloatHeight, 0.0f));
}

bool Tornado::ProcessEvent(const GameEvent& event)
{
    const bool handled = SimplePhysicObj::ProcessEvent(event);
    switch (event.m_eventId) {
    case GE_OBJECT_ENTERS_LOCATION: {
        const ObjId id = event.m_param1.AsInt();
        Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        // A repeated enter event must not replace the record, or an object in the middle of its
        // spin or just thrown would lose its phase and timer.
        if (obj && obj->IsKindOf(PhysicObj::StaticClass()) && !m_caught.count(id))
            m_caught[id] = CatchRecord();
        return true;
    }
    // Leaving forgets the object in whatever phase it is. If it comes back it gets a new record,
    // and any rest of DroppedTime no longer counts.
    case GE_OBJECT_LEAVES_LOCATION: m_caught.erase(event.m_param1.AsInt()); return true;
    default: return handled;
    }
}

// The order matters: the centre moves first, so that the caught objects are then pulled towards
// its new place. Without a location or an effect neither step runs.
void Tornado::Update(float dt, int)
{
    if (dt < kShortestFrame)
        return;
    Location* location = GetLocation();
    if (!location || !EnsureEffect(*location))
        return;
    // A walking radius below 1 leaves the tornado standing where Build put it.
    if (Settings().walkingRadius >= 1.0f)
        Wander(dt, *location);
    UpdateCaught(dt);
}

// Creates the funnel at the first update that needs it and afterwards returns at once. After a
// failure the id stays invalid, so the next update tries again.
bool Tornado::EnsureEffect(const Location& location)
{
    if (m_effectObjId != INVALID_ID)
        return true;
    const auto* prototype = static_cast<const TornadoPrototypeInfo*>(GetPrototypeInfo());
    if (theObjects && prototype)
        m_effectObjId = theObjects->CreateNewObject(prototype->GetEffectPrototypeId(), "", INVALID_ID, -1);
    if (m_effectObjId == INVALID_ID) {
        tkx::LogLine(tkx::LOG_INFO, "Error: could not create prototype for tornado");
        tkx::Assert(false, kCriticalError);
        return false;
    }
    Obj* effect = theObjects->GetEntityByObjId(m_effectObjId);
    if (effect && effect->IsKindOf(SgNodeObj::StaticClass()))
        static_cast<SgNodeObj*>(effect)->SetPosition(location.GetPosition());
    return true;
}

// Keeps a heading for kWalkingTurnTime seconds, then draws another. The tornado, its funnel and
// its location are moved together.
void Tornado::Wander(float dt, Location& location)
{
    const TornadoSettings& settings = Settings();
    m_walkingTime -= dt;
    if (m_walkingTime <= 0.0f) {
        m_dVector.SetRandom(settings.walkingSpeed);
        m_dVector.y = 0.0f;
        m_walkingTime = kWalkingTurnTime;
    }
    m_currentPosition = m_currentPosition + m_dVector * dt;
    // The distance includes height, so climbing a hill also uses up part of the walking radius.
    if ((m_currentPosition - m_initialPosition).Length() > settings.walkingRadius) {
        m_dVector = m_dVector * -1.0f;
        // Two steps back undo the step that crossed the border and add one inwards. With radius
        // 100, a step of 2 from 99 reaches 101 and is turned into 97.
        m_currentPosition = m_currentPosition + m_dVector * (2.0f * dt);
    }
    m_currentPosition = GetGroundPosition(m_currentPosition, false, 0, false);
    SetPosition(m_currentPosition + CVector(0.0f, kFloatHeight, 0.0f));
    Obj* effect = theObjects ? theObjects->GetEntityByObjId(m_effectObjId) : nullptr;
    if (effect && effect->IsKindOf(SgNodeObj::StaticClass()))
        static_cast<SgNodeObj*>(effect)->SetPosition(m_currentPosition);
    // Carries the catching zone along; otherwise objects would still be caught around the old
    // place.
    location.SetPosition(m_currentPosition);
}

// Runs each caught object through catching, spinning, thrown and back to catching. The record's
// one timer holds the rest of RotationTime while spinning and the rest of DroppedTime once thrown.
void Tornado::UpdateCaught(float dt)
{
    for (auto entry = m_caught.begin(); entry != m_caught.end();) {
        Obj* obj = theObjects ? theObjects->GetEntityByObjId(entry->first) : nullptr;
        const bool gone = !obj || (obj->GetFlags() & (OF_DEAD | OF_REMOVED)) || obj->GetParentRepository() ||
                          !obj->IsKindOf(PhysicObj::StaticClass());
        if (gone) {
            // erase gives the next entry, so the increment at the end of the loop must be skipped.
            entry = m_caught.erase(entry);
            continue;
        }
        auto& physical = *static_cast<PhysicObj*>(obj);
        CatchRecord& record = entry->second;
        switch (record.phase) {
        case CATCHING: Catch(physical, record, dt); break;
        case SPINNING: Spin(physical, record, dt); break;
        case THROWING: Throw(physical, record); break;
        // A thrown object is left alone until DroppedTime has run out; if it is still in the zone
        // by then, it is caught again.
        default:
            record.time -= dt;
            if (record.time < 0.0f)
                record.phase = CATCHING;
            break;
        }
        ++entry;
    }
}

CVector Tornado::TowardsCentre(const PhysicObj& obj) const
{
    // The tornado's own position lies kFloatHeight above its ground point, so the vector also
    // points upwards for an object on level ground, and the pull lifts it.
    return GetPosition() - obj.GetPosition();
}

// Farther than three radii the pull aims a radius beside the centre, which bends the path into a
// spiral; nearer the object is set spinning.
void Tornado::Catch(PhysicObj& obj, CatchRecord& record, float dt)
{
    const TornadoSettings& settings = Settings();
    const float radius = settings.internalRadius;
    const CVector d = TowardsCentre(obj);
    // The horizontal part of d turned by a right angle: d = (10, 0, 0) gives across = (0, 0, 10)
    // and side = (0, 0, 1). Straight below the centre side is zero, and kEpsilon prevents a
    // division by zero.
    const CVector across(-d.z, 0.0f, d.x);
    const CVector side = across * (1.0f / std::sqrt(across.LengthSq() + kEpsilon));
    if (HorizontalLengthSquared(d) > 9.0f * radius * radius) {
        const CVector aim = d + side * radius;
        // Dividing by the squared length leaves a force that weakens with distance, and the mass
        // factor gives light and heavy objects the same acceleration. With CatchForce 200 and an
        // aim 20 long, that acceleration is 10.
        obj.AddForce(aim * (obj.GetMass() * settings.catchForce / aim.LengthSq()));
        return;
    }
    // Replaces the whole velocity, including any fall or climb, with a purely sideways one.
    obj.SetLinearVelocity(side * kSpinSpeed);
    record.phase = SPINNING;
    record.time = settings.rotationTime;
    Spin(obj, record, dt);
}

void Tornado::Spin(PhysicObj& obj, CatchRecord& record, float dt)
{
    const TornadoSettings& settings = Settings();
    const float radius = settings.internalRadius;
    const CVector d = TowardsCentre(obj);
    record.time -= dt;
    // For the first fifth of RotationTime an object may stray without being thrown. After that,
    // more than five radii from the centre ends the spin early: with RotationTime 10 and radius 4,
    // beyond 20 once more than 2 seconds have passed.
    if (record.time < 0.8f * settings.rotationTime && HorizontalLengthSquared(d) > 25.0f * radius * radius)
        Throw(obj, record);
    if (record.time <= 0.0f) {
        Throw(obj, record);
        return;
    }
    const float distanceSquared = d.LengthSq();
    if (distanceSquared >= kCentreDistanceSquared)
        obj.AddForce(d * (obj.GetMass() * settings.rotationForce / distanceSquared));
}

// Outwards in the direction of motion and upwards; straight up without horizontal motion.
void Tornado::Throw(PhysicObj& obj, CatchRecord& record)
{
    const TornadoSettings& settings = Settings();
    const CVector v = obj.GetLinearVelocity();
    // Scales the horizontal velocity to length 1, so the speed gained in the spin does not affect
    // the throw. With DropVelocity 20, a horizontal motion of (3, 4) becomes (12, 16), with 6
    // upwards.
    const float norm = 1.0f / std::sqrt(v.x * v.x + v.z * v.z + kEpsilon);
    obj.SetLinearVelocity(CVector(v.x * norm * settings.dropVelocity, kThrowLift * settings.dropVelocity,
                                  v.z * norm * settings.dropVelocity));
    record.time = settings.droppedTime;
    record.phase = THROWN;
}

}  // namespace ai
