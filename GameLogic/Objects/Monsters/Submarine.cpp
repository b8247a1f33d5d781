// Submarine: its prototype record, the build, the states, the sailing and the passage.
#include "GameLogic/Objects/Monsters/Submarine.h"

#include "Core/Log.h"
#include "Core/math/CMatrix.h"
#include "Core/xml/XmlRead.h"
#include "Engine/CameraParams.h"
#include "Engine/Cinematic/CameraPath.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Monsters/SubmarinePrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/PathRequest.h"

#include <cmath>

namespace ai {

namespace {

// Takes the submarine through its states: SetMotionState runs a state's entry actions, and Update
// then moves the sailing or watches the platform until the next state is due. Build fixes the
// direction, the place and the berth that the sailing aims for. The passage to the next map hangs
// on events, not on Update: StartSailing and StartBoarding subscribe to them, and ProcessEvent
// hands them to PassOn. The prototype supplies the speeds and the platform's offset, and its
// refresh prepares the model so that the platform's action comes to an end.
constexpr float kKmhToMs = 0.2777778f;
constexpr int kSailAction = 0;
constexpr int kPlatformAction = 1;
// The cinematic's two items: the submarine from the entry path's camera points, then the
// vehicle from above.
constexpr float kCinematicItemSeconds = 10.0f;
constexpr float kVehicleViewHeight = 25.0f;
constexpr int kFadeAtStart = 1;
constexpr int kFadeAtEnd = 2;
// The application's mode request that starts the cinematic.
constexpr int kCinematicModeRequest = 2;
// Without entry path points the vehicle first drives this far beyond the port.
constexpr float kPortRunUp = 30.0f;

// Null when there is no live player vehicle or the object is not a Vehicle. Callers ask again each
// time instead of keeping the pointer.
Vehicle* BoardingPlayerVehicle()
{
    Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(vehicle) : nullptr;
}

Cinematic* LevelCinematic()
{
    return tkx::APP0 ? tkx::APP0->GetCinematic() : nullptr;
}

// A path of a single point gives the camera one fixed place to look from.
CameraPath OnePointPath(const CVector& at)
{
    CameraPath path;
    CinematicPoint point;
    point.coord = at;
    path.AddPoint(point);
    return path;
}

}  // namespace

bool SubmarinePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!DummyObjectPrototypeInfo::LoadFromXml(file, node))
        return false;
    float maxVelocity = 0.0f;
    ReadFiniteFloat(maxVelocity, node, "MaxLinearVelocity");
    // The record is in km/h and the motion in metres a second: 72 km/h become 20.
    m_maxLinearVelocity = maxVelocity * kKmhToMs;
    ReadFiniteFloat(m_linearAcceleration, node, "LinearAcceleration");
    int fps = m_platformOpenFps;
    // The range keeps the frame time in RefreshFromXml whole and above zero: 25 gives 1000 / 25 =
    // 40 ms, while 1001 would give 0. A value outside it leaves the previous rate.
    if (ReadIntAttribute(fps, node, "PlatformOpenFps") && fps > 0 && fps <= 1000)
        m_platformOpenFps = fps;
    float vehicleSpeed = 72.0f;
    ReadFiniteFloat(vehicleSpeed, node, "VehicleMaxSpeed");
    m_vehicleMaxSpeed = vehicleSpeed * kKmhToMs;
    return true;
}

void SubmarinePrototypeInfo::RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    DummyObjectPrototypeInfo::RefreshFromXml(file, node);
    // Reset first, so a model that is missing or lacks the load point leaves no old offset; the
    // berth is then the port position itself.
    m_platformOffset = CVector(0.0f, 0.0f, 0.0f);
    tkx::AnimatedModel* model = GetItemModel(GetModelItem(GetModelFile()));
    if (!model)
        return;
    model->SetNextAction(kSailAction, -1);
    // With no follow-up the action runs out and the body reports -1, which is what WaitForPlatform
    // waits for.
    model->SetNextAction(kPlatformAction, -1);
    const int animation = model->m_ActionAnimations[kPlatformAction];
    if (animation >= 0 && animation < int(model->m_Animations.size()))
        model->m_Animations[animation].frameTime = int16_t(1000 / m_platformOpenFps);
    CMatrix matrix;
    if (model->GetNodeMatrixByName(SUBMARINE_LOAD_POINT.c_str(), matrix, false))
        m_platformOffset = CVector(matrix.m41, matrix.m42, matrix.m43);
    else
        tkx::LogLine(tkx::LOG_ERROR,
                     CStr("Error: LoadPoint not found: ") + SUBMARINE_LOAD_POINT + " for " + GetModelFile());
}

Obj* SubmarinePrototypeInfo::CreateObject() const
{
    return new Submarine(this);
}

Submarine::Submarine(const SubmarinePrototypeInfo* prototype) : DummyObject(prototype)
{
    RelinkToCollisionCells();
    SuspendCollision(false);
}

const SubmarinePrototypeInfo* Submarine::GetSubmarinePrototype() const
{
    return static_cast<const SubmarinePrototypeInfo*>(GetPrototypeInfo());
}

void Submarine::Build()
{
    DummyObject::Build();
    // The order of these steps matters: InitPosition turns the submarine by this direction, and
    // the berth below needs the finished rotation.
    m_sailDirection = (m_portPosition - m_placePosition).Normalized();
    InitPosition();
    // Steps back from the port by the turned offset: with a port at (100, 0, 0) and a turned
    // offset of (10, 2, 0) the berth is (90, -2, 0), and the load point there lies on the port.
    m_berthPosition = m_portPosition - GetRotation().Rotate(GetSubmarinePrototype()->GetPlatformOffset());
}

void Submarine::InitPosition()
{
    SetPosition(m_placePosition);
    const CVector level(m_sailDirection.x, 0.0f, m_sailDirection.z);
    // Facing ignores height, so the submarine stays level. If the place and the port differ only
    // in height, or not at all, there is nothing to face and the rotation is kept.
    if (level.LengthSq() > 0.0f)
        SetDirection(level.Normalized());
    SetNodeAction(kSailAction, true);
    m_motionState = SUBMARINE_IDLE;
}

CVector Submarine::PlatformLoadPoint() const
{
    return GetPosition() + GetRotation().Rotate(GetSubmarinePrototype()->GetPlatformOffset());
}

void Submarine::SetMotionState(int state)
{
    // Tested before anything else, so a refused change leaves both the state and the running
    // action as they were.
    Vehicle* vehicle = BoardingPlayerVehicle();
    if (!vehicle)
        return;
    switch (state) {
    case SUBMARINE_SAILING: StartSailing(*vehicle); break;
    case SUBMARINE_OPENING_PLATFORM: SetNodeAction(kPlatformAction, true); break;
    case SUBMARINE_BOARDING: StartBoarding(*vehicle); break;
    default: break;
    }
    m_motionState = state;
}

void Submarine::StartSailing(Vehicle& vehicle)
{
    SetNodeAction(kSailAction, true);
    if (Cinematic* cinematic = LevelCinematic()) {
        CameraPath approach;
        // The camera points are stored relative to the place and are moved there one by one.
        for (const CVector& point : m_entryPath.GetCameraPath()) {
            CinematicPoint moved;
            moved.coord = point + m_placePosition;
            approach.AddPoint(moved);
        }
        // Without points the camera stays where it is now. APP0 is not null here, since the
        // cinematic was obtained through it.
        if (m_entryPath.GetCameraPath().empty())
            approach = OnePointPath(tkx::APP0->GetCamera().WorldOrigin);
        cinematic->LoadDefaults();
        cinematic->SetFlags(kFadeAtStart);
        tkx::APP0->ChangeMode(tkx::ImpulseRecord(kCinematicModeRequest, true, -1, 0, 0, 0, 0));
        cinematic->SetLookTo(true);
        cinematic->SetAimToId(GetId());
        cinematic->SetWaitWhenStop(true);
        cinematic->SetPath(approach);
        cinematic->Play(kCinematicItemSeconds);
        // The settings from here on belong to the second item; the first was already handed over
        // by Play above.
        cinematic->SetFlags(kFadeAtEnd);
        cinematic->SetLookTo(true);
        cinematic->SetAimToId(vehicle.GetId());
        cinematic->SetWaitWhenStop(true);
        cinematic->SetPath(OnePointPath(vehicle.GetPosition() + CVector(0.0f, kVehicleViewHeight, 0.0f)));
        cinematic->Play(kCinematicItemSeconds);
        cinematic->Start();
    }
    vehicle.EngageHandBrake();
    if (g_GameLogic) {
        // ProcessEvent answers both of these by passing to the next map at once, whichever object
        // sent them.
        g_GameLogic->SubscribeToPlayerEvent(GetId(), GE_SKIP_CINEMATIC);
        g_GameLogic->SubscribeToPlayerEvent(GetId(), GE_END_CINEMATIC);
    }
}

void Submarine::StartBoarding(Vehicle& vehicle)
{
    if (Cinematic* cinematic = LevelCinematic())
        cinematic->Start();
    tkx::Vector<PathPoint> points;
    if (!m_entryPath.GetVehiclePath().empty()) {
        // These points are flat: their y is the world's z.
        for (const CVector2& point : m_entryPath.GetVehiclePath())
            points.push_back(PathPoint{point.x, point.y});
    } else {
        const CVector position = vehicle.GetPosition();
        // With a port at x = 100 and sailing along +x, the vehicle drives to x = 130 and then back
        // to 100, the point added last.
        const CVector beyond = m_portPosition + m_sailDirection * kPortRunUp;
        points.push_back(PathPoint{position.x, position.z});
        points.push_back(PathPoint{beyond.x, beyond.z});
    }
    // Added to either path, so the drive ends on the port in both cases.
    points.push_back(PathPoint{m_portPosition.x, m_portPosition.z});
    vehicle.SetExternalPath(points);
    // Stays in force until PassOn lifts it just before the map changes.
    vehicle.LimitMaxSpeed(GetSubmarinePrototype()->GetVehicleMaxSpeed());
    // The vehicle's arrival at the end of its path comes back to ProcessEvent as
    // GE_TARGET_REACHED.
    QueueSubscription(GE_SUBSCRIBE, GetId(), vehicle.GetId(), GE_TARGET_REACHED);
}

void Submarine::Update(float dt, int updateKind)
{
    DummyObject::Update(dt, updateKind);
    // Without elapsed time neither the sailing nor the platform moves on.
    if (dt <= 0.0f)
        return;
    if (m_motionState == SUBMARINE_SAILING)
        SailToPort(dt);
    else if (m_motionState == SUBMARINE_OPENING_PLATFORM)
        WaitForPlatform();
}

void Submarine::SailToPort(float dt)
{
    const CVector d = m_berthPosition - GetPosition();
    const float distance = d.Length();
    const CVector u = d.Normalized();
    const SubmarinePrototypeInfo* prototype = GetSubmarinePrototype();
    float step = 0.0f;
    float speed = 0.0f;
    // Only the part of the velocity that points at the berth goes in, and the new velocity is
    // rebuilt along that line, so no sideways drift is carried from step to step.
    const bool reached = MoveTowardsWithAcceleration(step, speed, dt, distance, 0.0f, m_velocity.Dot(u),
                                                     prototype->GetLinearAcceleration(),
                                                     prototype->GetMaxLinearVelocity());
    m_velocity = u * speed;
    SetPosition(GetPosition() + u * step);
    if (!reached)
        return;
    m_velocity = CVector(0.0f, 0.0f, 0.0f);
    // If the player has no vehicle at this moment the state stays at sailing, and later updates
    // try again from the berth.
    if (BoardingPlayerVehicle())
        SetMotionState(SUBMARINE_OPENING_PLATFORM);
}

void Submarine::WaitForPlatform()
{
    // The opening action is still playing as long as the body reports one.
    if (GetPhysicBody()->GetCurrentAction() != -1)
        return;
    SetMotionState(SUBMARINE_BOARDING);
    SendEvent(GE_TARGET_REACHED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

bool Submarine::ProcessEvent(const GameEvent& event)
{
    DummyObject::ProcessEvent(event);
    switch (event.m_eventId) {
    // The submarine sends this event id itself in WaitForPlatform, so here the sender has to be
    // the player's vehicle.
    case GE_TARGET_REACHED: PassOn(event.m_sender, false, false); break;
    case GE_SKIP_CINEMATIC:
    case GE_END_CINEMATIC: PassOn(event.m_sender, true, true); break;
    default: break;
    }
    return true;
}

void Submarine::PassOn(ObjId sender, bool anySender, bool immediate)
{
    Vehicle* vehicle = BoardingPlayerVehicle();
    // The map and the location must both be set; the angle is passed on as it is, -1 unless it was
    // given.
    if (m_nextMap.IsEmpty() || m_nextMapLocation.IsEmpty() || !vehicle || !theObjects)
        return;
    if (!anySender && sender != vehicle->GetId())
        return;
    vehicle->UnlimitMaxSpeed();
    theObjects->PassToMap(m_nextMap, m_nextMapLocation, m_nextMapAngle, immediate);
}

}  // namespace ai
