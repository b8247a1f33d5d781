// CinematicMover: the start of a flight, the control of the body and the placement along the path.
#include "GameLogic/Objects/CinematicMover.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/CinematicMoverPrototypeInfo.h"
#include "GameLogic/Objects/CinematicMoverScriptMethods.h"
#include "Physics/Body.h"

#include <cmath>

namespace ai {

tkx::Class CinematicMover::s_class = {"CinematicMover", sizeof(CinematicMover), &CannotCreateDirectly,
                                      &Obj::StaticClass, -1, g_cinematicMoverScriptMethods};

namespace {

constexpr const char* kCinematicPathsFile = "camera_paths.xml";
// The look-back of the velocities: they are the motion over the last hundredth of a second.
constexpr float kVelocityLookBack = 0.01f;
constexpr CVector kForward{0.0f, 0.0f, 1.0f};

// Null for INVALID_ID, for an id without an object and while there is no object container.
Obj* ObjectOfId(ObjId id)
{
    return theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

// Movers are found by id and checked for their class, so a record naming a mover that no longer
// exists gives null instead of a stale pointer.
CinematicMover* MoverOfId(ObjId id)
{
    Obj* object = ObjectOfId(id);
    return object && object->IsKindOf(CinematicMover::StaticClass()) ? static_cast<CinematicMover*>(object) : nullptr;
}

Cinematic* ApplicationCinematic()
{
    return tkx::APP0 ? tkx::APP0->GetCinematic() : nullptr;
}

}  // namespace

Obj* CinematicMoverPrototypeInfo::CreateObject() const
{
    return new CinematicMover(this);
}

CinematicMover::CinematicMover(const PrototypeInfo* prototype) : Obj(prototype) {}

Object* CinematicMover::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

// Looked up anew at each call, as the object may be removed during the flight. Callers must expect
// null.
PhysicObj* CinematicMover::ControlledObject() const
{
    Obj* object = ObjectOfId(m_controlledObjId);
    return object && object->IsKindOf(PhysicObj::StaticClass()) ? static_cast<PhysicObj*>(object) : nullptr;
}

// A path without points counts as unknown. The result points into the application's cinematic,
// which is why CopyFlyPath takes a copy for the flight.
const CameraPath* CinematicMover::FindFlyPath() const
{
    Cinematic* cinematic = ApplicationCinematic();
    if (!cinematic)
        return nullptr;
    cinematic->LoadFromFile(CStr(kCinematicPathsFile));
    const CameraPath& path = cinematic->FindPath(m_flyPathName);
    return path.m_points.empty() ? nullptr : &path;
}

// The old path is dropped first, so each early return leaves the mover without a path, and Update
// then removes it. Release must run before m_controlledObjId is overwritten, because it finds the
// old object through that id.
void CinematicMover::SetObjAndPath(ObjId controlledObjId, const CStr& pathName, float totalTime)
{
    m_flyPath.reset();
    Release();
    m_flyTime = 0.0f;
    m_controlledObjId = controlledObjId;
    m_flyPathName = pathName;
    Obj* target = ObjectOfId(controlledObjId);
    if (!target)
        return;
    if (!tkx::Assert(target->IsKindOf(PhysicObj::StaticClass()), "IS_KIND_OF( controlledObj, PhysicObj )")) {
        m_controlledObjId = INVALID_ID;
        return;
    }
    // The path is looked up before the body is touched: a flight that can't start leaves the
    // object as it is.
    const CameraPath* path = FindFlyPath();
    if (!path || !std::isfinite(totalTime)) {
        const CStr reason = path ? CStr(" in a time that is no number") : CStr(" along the unknown path ") + pathName;
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: mover ") + GetName() + " can't fly " + target->GetName() + reason);
        m_controlledObjId = INVALID_ID;
        return;
    }
    auto& object = static_cast<PhysicObj&>(*target);
    // The other mover must let go before Capture: its Release puts back the body's own flags and
    // callback, which this mover then notes. Otherwise the other flight's cinematic mode would be
    // restored at the end. Release also clears the object's mover record, so the new record is
    // written after it.
    if (CinematicMover* other = MoverOfId(object.GetCinematicMoverId()); other && other != this)
        other->Release();
    // The mode is chosen once, at the start: an enabled body is moved in the physics step, a
    // disabled one by Update.
    m_movingMode = object.IsEnabled() ? 1 : 0;
    if (m_movingMode == 1)
        Capture(object);
    object.SetCinematicMoverId(GetId());
    CopyFlyPath(*path, object, totalTime);
}

// The object's present pose becomes point 0, so a path of three points is flown as four and begins
// without a jump. The spline is built last, when the points and the time are complete. The shared
// path stays unchanged.
void CinematicMover::CopyFlyPath(const CameraPath& path, const PhysicObj& object, float totalTime)
{
    m_flyPath = path;
    CinematicPoint start;
    start.coord = object.GetPosition();
    start.rotation = object.GetRotation();
    m_flyPath->InsertPoint(0, start);
    m_flyPath->m_fullTime = totalTime;
    m_flyPath->BuildSpline(1, true);
}

// The flags must be read before TakeBody overwrites them. A resumed flight skips this method, as
// its flags come from the saved game.
void CinematicMover::Capture(PhysicObj& object)
{
    m_oldObjectCinematicMode = object.IsCinematic();
    m_oldObjectGravityMode = object.IsGravityEnabled();
    TakeBody(object);
}

void CinematicMover::TakeBody(PhysicObj& object)
{
    const dBodyID body = object.GetBody();
    if (!body)
        return;
    object.SetCinematic(true);
    object.SetGravity(false);
    const phys::BodyCallback earlier = phys::BodyGetPreStepCallback(body);
    // The mover's own callback is never saved as the earlier one: PreStepCallback calls the saved
    // callback at its end and would call itself without end.
    m_savedPreStep = earlier == &PreStepCallback ? nullptr : earlier;
    phys::BodySetPreStepCallback(body, &PreStepCallback);
}

// A flight in mode 0 needs nothing here, since Update places the object itself. The object's mover
// record is not written here; it must already name this mover, or Update ends the flight.
void CinematicMover::ResumeControl()
{
    PhysicObj* object = ControlledObject();
    if (object && m_movingMode == 1)
        TakeBody(*object);
}

void CinematicMover::Release()
{
    PhysicObj* object = ControlledObject();
    if (!object)
        return;
    object->SetCinematicMoverId(INVALID_ID);
    if (m_movingMode == 1) {
        if (m_savedPreStep) {
            if (const dBodyID body = object->GetBody())
                phys::BodySetPreStepCallback(body, m_savedPreStep);
            m_savedPreStep = nullptr;
        }
        // An object released in mid-flight is stopped. One that reached the end in the physics
        // step is no longer cinematic by now, so it keeps the last velocities of its path.
        if (object->IsCinematic()) {
            object->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
            object->SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
        }
        object->SetCinematic(m_oldObjectCinematicMode);
        object->SetGravity(m_oldObjectGravityMode);
    }
    // A mover that gave its object back, to its end or to another mover, flies nothing more.
    m_controlledObjId = INVALID_ID;
}

void CinematicMover::Remove()
{
    Release();
    Obj::Remove();
}

// Both callers check that m_flyPath is held before they call this. The time is not advanced here;
// each caller adds its own step afterwards.
void CinematicMover::Step(PhysicObj& object) const
{
    const float t = m_flyTime;
    CVector position = object.GetPosition();
    Quaternion rotation = object.GetRotation();
    float zoom = 1.0f;
    m_flyPath->Evaluate(t, position, rotation, zoom);
    object.SetPosition(position);
    object.SetRotation(rotation);
    CVector linear(0.0f, 0.0f, 0.0f);
    CVector angular(0.0f, 0.0f, 0.0f);
    // In the first hundredth of a second there is no earlier pose to compare with, so the
    // velocities stay zero. Later, at t = 2, the pose at 1.99 is taken: a move of 0.05 between the
    // two gives a speed of 5.
    if (t > kVelocityLookBack) {
        CVector before = position;
        Quaternion turnBefore = rotation;
        m_flyPath->Evaluate(t - kVelocityLookBack, before, turnBefore, zoom);
        linear = (position - before) / kVelocityLookBack;
        // The cross product of the earlier and the present forward direction points along the axis
        // of the turn, and its length is the sine of the angle, nearly the angle itself for small
        // turns. A turn of 0.01 radians thus gives about 1 radian per second.
        angular = turnBefore.Rotate(kForward).Cross(rotation.Rotate(kForward)) / kVelocityLookBack;
    }
    object.SetLinearVelocity(linear);
    object.SetAngularVelocity(angular);
}

void CinematicMover::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    // The base update may have removed the mover; nothing may be flown or removed again then.
    if (GetFlags() & OF_REMOVED)
        return;
    if (m_resumePending) {
        m_resumePending = false;
        ResumeControl();
    }
    PhysicObj* object = ControlledObject();
    // Placement comes before the time is advanced, so the first one is at time 0. With a full time
    // of 2 and updates of 0.5, the object is placed at 0, 0.5, 1 and 1.5; the time then reaches 2
    // and the mover goes. In mode 1 the clock belongs to PreStepCallback.
    if (m_movingMode == 0 && object && m_flyPath) {
        Step(*object);
        m_flyTime += dt;
    }
    // The object gone or flown to the end in the physics step (which cleared its record): the
    // flight is over.
    const bool flying = object && object->GetCinematicMoverId() == GetId();
    if (!m_flyPath || m_flyTime >= m_flyPath->m_fullTime || !flying)
        Remove();
}

// The way from the body to its flight leads through the body's owner and the owner's mover record.
// When the record names no mover, the body is left alone.
void CinematicMover::PreStepCallback(dBodyID body)
{
    auto* owner = static_cast<Obj*>(phys::BodyGetData(body));
    if (!owner || !owner->IsKindOf(PhysicObj::StaticClass()))
        return;
    auto& object = static_cast<PhysicObj&>(*owner);
    CinematicMover* mover = MoverOfId(object.GetCinematicMoverId());
    if (!mover || !mover->m_flyPath)
        return;
    mover->Step(object);
    // Advanced by the fixed physics step, not by the frame's time, as this runs once for each step
    // of the body.
    mover->m_flyTime += g_GlobalProperties.m_physicStepTime;
    if (mover->m_flyTime >= mover->m_flyPath->m_fullTime) {
        // Clearing the record tells Update that the flight is over; the mover is removed there,
        // not inside the physics step. Gravity is restored by the Release which that removal
        // brings.
        object.SetCinematicMoverId(INVALID_ID);
        object.SetCinematic(false);
        phys::BodySetPreStepCallback(body, mover->m_savedPreStep);
        // Forgotten once it is back on the body, so that Release does not set it a second time.
        mover->m_savedPreStep = nullptr;
    }
    if (mover->m_savedPreStep)
        mover->m_savedPreStep(body);
}

}  // namespace ai
