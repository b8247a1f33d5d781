// Boss05: the phases of the basket, the counted cabin hits, the drive along the loop and its
// speed against the player's lead.
#include "GameLogic/Objects/Monsters/Boss05.h"

#include "Core/Assert.h"
#include "Core/math/CMatrix.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/ExternalPaths.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Monsters/Boss05PrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/RadioManager.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/Placement.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr float kHalfTurn = 3.1415927f;
constexpr float kFullTurn = 6.2831853f;
constexpr float kBasketFrontTolerance = 0.01f;
constexpr float kLeastPathStepLength = 0.01f;
// Paired with the factor 0.5 in MoveAlongPath: 2.0 * 0.5 gives the old direction a starting weight
// of exactly 1. Changing one without the other makes the turn into a new path jump or overshoot.
constexpr float kPathSpringTime = 2.0f;
constexpr float kBoss05AttackTolerance = 0.02f;
constexpr int kPathPointsBeforeEnd = 3;
constexpr const char* kBoss05BasketSlot = "BASKET";
constexpr const char* kBoss05CabinSlot = "CABIN";

// Node actions of the basket and the MOLOTILO.
constexpr int kMolotiloIdleAction = 0;
constexpr int kBoss05WorkAction = 2;
constexpr int kBasketTakeOutFront = 14;
constexpr int kBasketTakeOutBack = 12;
constexpr int kBasketTakeAwayFront = 15;
constexpr int kBasketTakeAwayBack = 13;

const PhysicObj* Boss05Target()
{
    const Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(vehicle) : nullptr;
}

// Into (0, 2 pi].
float WrapBasketTurn(float angle)
{
    // fmod keeps the sign of its first argument, so one added turn is enough for negative results:
    // -1 becomes about 5.283, 7 becomes about 0.717, and 0 becomes a full turn.
    angle = std::fmod(angle, kFullTurn);
    return angle <= 0.0f ? angle + kFullTurn : angle;
}

Quaternion BasketYawRotation(float yaw)
{
    Quaternion rotation;
    rotation.FromEuler(yaw, 0.0f, 0.0f);
    return rotation;
}

float BasketRelativeYaw(const PhysicBody& body)
{
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    body.GetRelativeRotation().ToMatrix().ToEuler(yaw, pitch, roll);
    return yaw;
}

// The slot hangs below the basket's slot in the part tree.
bool HangsFromBoss05Basket(const ComplexPhysicObjPartDescription* description)
{
    // The walk starts at the parent, so the basket's own slot does not count as hanging from
    // itself. A slot without a description gives false.
    for (const auto* above = description ? description->GetParentDescription() : nullptr; above;
         above = above->GetParentDescription())
        if (above->GetName() == kBoss05BasketSlot)
            return true;
    return false;
}

}  // namespace

// The prototype is read in the initializer list, so it must not be null.
Boss05::Boss05(const Boss05PrototypeInfo* prototype)
    : Vehicle(prototype), m_hitPointsLeft(prototype->GetSettings().numHitsToDie)
{
    TakeOutOfPhysics();
}

Object* Boss05::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const Boss05PrototypeInfo* Boss05::GetBossPrototype() const
{
    return static_cast<const Boss05PrototypeInfo*>(GetPrototypeInfo());
}

const Boss05Settings& Boss05::Settings() const
{
    return GetBossPrototype()->GetSettings();
}

// Both callbacks are optional. Without isNetworkGame the answer is false; in a network game
// without isNetworkServer the machine counts as a client.
bool Boss05::IsNetworkClient() const
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.isNetworkGame && services.isNetworkGame() &&
           !(services.isNetworkServer && services.isNetworkServer());
}

void Boss05::TakeOutOfPhysics()
{
    Deactivate();
    MarkBodyAwake();
    DisableGeoms();
}

void Boss05::SetBasketAction(int action) const
{
    if (VehiclePart* basket = FindPart(kBoss05BasketSlot))
        basket->SetNodeAction(action, true);
}

// Runs in two steps: the old state is cleaned up, then the new one is entered. Timers belong to
// their state, so a new state with a duration must set its timer in the second switch and clear it
// in the first.
void Boss05::SetLiveStatus(int status)
{
    // Asking for the present state changes nothing, so it neither restarts a timer nor flips the
    // basket's target a second time.
    if (status == m_liveStatus)
        return;
    switch (m_liveStatus) {
    case BOSS05_INACTIVE:
        m_curSpeed = 0.0f;
        if (VehiclePart* molotilo = FindPart(BOSS05_MOLOTILO))
            molotilo->SetNodeAction(kBoss05WorkAction, true);
        break;
    case BOSS05_SHOOTING: m_shootTimeout = 0.0f; break;
    // A timer of 0 makes StepBasket put the basket exactly on its target angle, even if the turn
    // was cut short. Clearing the hit flag lets the next turn count one hit again.
    case BOSS05_ROTATING_BASKET:
        m_rotateBasketTimeout = 0.0f;
        m_wasHitWhileRotating = false;
        break;
    default: break;
    }
    m_liveStatus = status;
    // Taken from the target angle, not the momentary one, to choose between the two sets of gun
    // animations. An angle of 0 selects the front set and half a turn the back set.
    const bool front = std::fabs(m_desiredBasketAngle) < kBasketFrontTolerance;
    switch (status) {
    case BOSS05_INACTIVE:
        if (VehiclePart* molotilo = FindPart(BOSS05_MOLOTILO))
            molotilo->SetNodeAction(kMolotiloIdleAction, true);
        break;
    case BOSS05_SHOOTING: m_shootTimeout = Settings().shootTime; break;
    case BOSS05_ROTATING_BASKET:
        // Flips between two opposite targets: 0 becomes 3.1416 and then 0 again. This has to
        // happen once per turn, since a second flip would cancel the first.
        m_desiredBasketAngle = kHalfTurn - m_desiredBasketAngle;
        m_rotateBasketTimeout = Settings().basketRotatingTime;
        SetBasketAction(kBoss05WorkAction);
        break;
    case BOSS05_TAKING_OUT_GUNS: SetBasketAction(front ? kBasketTakeOutFront : kBasketTakeOutBack); break;
    case BOSS05_TAKING_AWAY_GUNS: SetBasketAction(front ? kBasketTakeAwayFront : kBasketTakeAwayBack); break;
    default: break;
    }
}

void Boss05::ActivateBoss()
{
    if (m_liveStatus == BOSS05_INACTIVE)
        SetLiveStatus(BOSS05_TAKING_OUT_GUNS);
}

// Ignored while inactive or already turning. From the other states it cuts shooting or the gun
// animation short.
void Boss05::RotateBasket()
{
    if (m_liveStatus == BOSS05_SHOOTING || m_liveStatus == BOSS05_TAKING_OUT_GUNS ||
        m_liveStatus == BOSS05_TAKING_AWAY_GUNS)
        SetLiveStatus(BOSS05_ROTATING_BASKET);
}

void Boss05::StartMoving()
{
    if (m_liveStatus == BOSS05_INACTIVE || m_isMovingAlongPath)
        return;
    // Set before the path is built because BuildMovePath clears it again when there are too few
    // base points or no top speed.
    m_isMovingAlongPath = true;
    m_acceleratingFirstTime = true;
    BuildMovePath(true);
}

// During a turn this skips the rest of it: leaving that state zeroes the timer, and the next
// StepBasket places the basket at its target.
void Boss05::TakeOutGuns()
{
    if (m_liveStatus != BOSS05_INACTIVE)
        SetLiveStatus(BOSS05_TAKING_OUT_GUNS);
}

void Boss05::TakeAwayGuns()
{
    if (m_liveStatus != BOSS05_INACTIVE)
        SetLiveStatus(BOSS05_TAKING_AWAY_GUNS);
}

// For a boss that is not the player's vehicle, the cycle runs from taking out the guns to
// shooting, taking them away, turning the basket and taking them out again, with at most one
// change per update. The basket is stepped after the switch so that it uses the timer and target
// just set. The move comes before the speed control and so uses the speed left by the previous
// update.
void Boss05::Update(float dt, int updateKind)
{
    if (IsPlayerVehicle()) {
        Vehicle::Update(dt, updateKind);
        return;
    }
    // Calls PhysicObj directly and so skips Vehicle's own update, because this boss is placed
    // along its path and not driven by the vehicle code.
    PhysicObj::Update(dt, updateKind);
    if (dt <= 0.0f || (GetFlags() & (OF_DEAD | OF_REMOVED)) || GetParentRepository())
        return;
    if (m_hitPointsLeft <= 0) {
        // The constructor took the body out of the physics, so it is activated again before the
        // death is started.
        PhysicObj::Activate();
        SoftDeath(true);
        return;
    }
    const VehiclePart* basket = FindPart(kBoss05BasketSlot);
    // A missing basket counts as stopped; otherwise the gun states would wait for it without end.
    const bool basketStopped = !basket || basket->GetCurrentAction() == -1;
    switch (m_liveStatus) {
    case BOSS05_SHOOTING:
        if (IGunHelpers* guns = GetObjServices().gunHelpers)
            guns->AttackTarget(this, true, dt, GetLivePlayerVehicle(), kBoss05AttackTolerance);
        m_shootTimeout -= dt;
        if (m_shootTimeout <= 0.0f)
            SetLiveStatus(BOSS05_TAKING_AWAY_GUNS);
        break;
    case BOSS05_ROTATING_BASKET:
        m_rotateBasketTimeout -= dt;
        if (m_rotateBasketTimeout <= 0.0f)
            SetLiveStatus(BOSS05_TAKING_OUT_GUNS);
        break;
    case BOSS05_TAKING_OUT_GUNS:
        if (basketStopped)
            SetLiveStatus(BOSS05_SHOOTING);
        break;
    case BOSS05_TAKING_AWAY_GUNS:
        if (basketStopped)
            SetLiveStatus(BOSS05_ROTATING_BASKET);
        break;
    default: break;
    }
    StepBasket();
    MoveAlongPath(dt);
    ControlSpeed(dt);
}

void Boss05::StepBasket()
{
    VehiclePart* basket = FindPart(kBoss05BasketSlot);
    if (!basket)
        return;
    const float time = Settings().basketRotatingTime;
    // The share of the turn still to go, 1 at its start and 0 outside a turn. With a turning time
    // of 4 seconds and 1 left, the share is 0.25 and a target of 3.1416 gives an angle of 2.3562.
    // A turning time of 0 gives 0, which avoids the division and puts the basket at its target at
    // once.
    const float share = time > 0.0f ? m_rotateBasketTimeout / time : 0.0f;
    const float previous = m_curBasketAngle;
    m_curBasketAngle = m_desiredBasketAngle - share * kHalfTurn;
    basket->SetRelativeRotation(BasketYawRotation(m_curBasketAngle));
    TurnBasketGuns(m_curBasketAngle - previous);
}

// The guns below the basket in the part tree do not follow its rotation by themselves, so each
// gets the same change of angle here: in its yaw offset, its aim and its position.
void Boss05::TurnBasketGuns(float turn)
{
    const VehiclePart* basket = FindPart(kBoss05BasketSlot);
    const ComplexPhysicObjPartDescription* tree = GetVehiclePrototype()->GetMainPartDescription();
    if (!basket || !tree || turn == 0.0f)
        return;
    const Quaternion rotation = BasketYawRotation(turn);
    const CVector centre = basket->GetRelativePosition();
    const bool client = IsNetworkClient();
    for (const auto& [slot, part] : GetParts()) {
        auto* gun = dynamic_cast<Gun*>(part);
        if (!gun || !HangsFromBoss05Basket(tree->FindByName(slot)))
            continue;
        gun->SetYawOffset(WrapBasketTurn(gun->GetYawOffset() + turn));
        // A network client leaves the aim angles alone and updates just the offset and the
        // position.
        if (!client) {
            float yaw = 0.0f;
            float pitch = 0.0f;
            gun->GetAngles(yaw, pitch);
            gun->SetAngles(yaw + turn, pitch);
        }
        // Rotates the gun's place about the basket's centre; without this the guns would turn on
        // the spot while the basket moved away beneath them.
        gun->SetRelativePosition(centre + rotation.Rotate(gun->GetRelativePosition() - centre));
    }
}

void Boss05::MoveAlongPath(float dt)
{
    const float maxSpeed = GetMaxSpeed();
    if (!m_isMovingAlongPath || maxSpeed <= 0.0f)
        return;
    // Path times are laid out for top speed, so the time step is scaled by the present share of
    // it: at half the top speed a dt of 0.04 advances the path by 0.02.
    const float step = dt * m_curSpeed / maxSpeed;
    CVector at;
    CVector next;
    Quaternion rotation;
    float zoom = 1.0f;
    // Both points are evaluated before anything is changed, so a failure leaves the position and
    // the path time as they were.
    if (!m_currentMovePath.Evaluate(m_moveAlongPathTime, at, rotation, zoom) ||
        !m_currentMovePath.Evaluate(m_moveAlongPathTime + step, next, rotation, zoom))
        return;
    const CVector before = GetPosition();
    SetPosition(at);
    const CVector ahead = next - at;
    // Two points this close give no dependable direction, and at speed 0 they coincide, so the
    // facing is kept.
    if (ahead.Length() > kLeastPathStepLength) {
        const CVector along = ahead.Normalized();
        // Blends from the old facing to the path's. With 2 seconds of spring time left the old
        // direction has weight 1, with 0.5 left it has 0.25, and at 0 the boss faces straight
        // along the path.
        SetDirection((along + (GetDirection() - along) * (m_springTimeForRotation * 0.5f)).Normalized());
    }
    m_springTimeForRotation = std::max(0.0f, m_springTimeForRotation - dt);
    const float travelled = (at - before).Length();
    for (const WheelInfo& info : GetWheels()) {
        const float radius = info.present && info.wheel ? info.wheel->GetRadius() : 0.0f;
        if (radius <= 0.0f)
            continue;
        Quaternion roll;
        // Distance over radius is the roll in radians: 0.5 units on a wheel of radius 0.5 turn it
        // by 1. The distance is measured from the position before this placement.
        roll.FromAxisAngle(CVector(1.0f, 0.0f, 0.0f), travelled / radius);
        info.wheel->SetRotation(info.wheel->GetRotation() * roll);
    }
    m_moveAlongPathTime += step;
    const int count = m_currentMovePath.GetStoredCount();
    if (count < kPathPointsBeforeEnd)
        return;
    // The path is replaced before its last stored points are reached, and the boss goes on along a
    // new one built from where it stands.
    const float end = m_currentMovePath.m_points[size_t(count - kPathPointsBeforeEnd)].flyTime;
    if (m_moveAlongPathTime >= end) {
        // Saved first because BuildMovePath resets the path time. Adding it afterwards keeps the
        // motion even across the change of path.
        const float overshoot = m_moveAlongPathTime - end;
        BuildMovePath(false);
        m_moveAlongPathTime += overshoot;
    }
}

void Boss05::ControlSpeed(float dt)
{
    const PhysicObj* player = Boss05Target();
    if (!m_isMovingAlongPath || !player)
        return;
    const Boss05Settings& settings = Settings();
    const CVector forward = GetDirection();
    // The signed distance along the boss's facing, less both radii: 50 units ahead with radii 6
    // and 4 is a lead of 40. It is negative when the boss is behind, which leads to acceleration
    // for any positive threshold.
    const float lead =
        forward.Dot(GetPosition() - player->GetPosition()) - GetIntersectionRadius() - player->GetIntersectionRadius();
    // Between the two distances the sign stays 0 and the speed is held. Slowing down is also ruled
    // out until the first run-up has reached the minimum speed.
    float sign = 0.0f;
    if (lead > settings.distFromPlayerToSlowDown && !m_acceleratingFirstTime)
        sign = -1.0f;
    else if (lead < settings.distFromPlayerToAccelerate)
        sign = 1.0f;
    m_curSpeed += settings.acceleration * sign * dt;
    // During the first run-up the speed may lie below the minimum, so the boss starts smoothly
    // from 0. Once it has reached the minimum, that value becomes the floor for the rest of the
    // drive.
    if (m_curSpeed < settings.minSpeed) {
        if (!m_acceleratingFirstTime)
            m_curSpeed = settings.minSpeed;
        m_curSpeed = std::max(m_curSpeed, 0.0f);
    } else {
        m_acceleratingFirstTime = false;
    }
    // Applied last, so the top speed wins if the minimum is set higher.
    m_curSpeed = std::min(m_curSpeed, GetMaxSpeed());
    SetLinearVelocity(forward * m_curSpeed);
}

// Builds one lap from the boss's present position through the base points and back to the first of
// them. The time and the turning spring are reset even when no path can be built.
void Boss05::BuildMovePath(bool fromEnd)
{
    m_currentMovePath = CameraPath();
    m_moveAlongPathTime = 0.0f;
    m_springTimeForRotation = kPathSpringTime;
    const float maxSpeed = GetMaxSpeed();
    // Two points are needed because the lead-in below may index the second to last one; the speed
    // is a divisor further down.
    if (m_basePoints.size() < 2 || maxSpeed <= 0.0f) {
        m_isMovingAlongPath = false;
        return;
    }
    auto add = [this](const CVector& at) {
        CinematicPoint point;
        point.coord = at;
        point.rotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
        point.zoom = 1.0f;
        point.speed = 1.0f;
        m_currentMovePath.AddPoint(point);
    };
    // The lead-in point ahead of the boss's own position. With four base points it is index 3 for
    // a first start and index 2 when the path is renewed near its end.
    add(m_basePoints[m_basePoints.size() - (fromEnd ? 1 : 2)]);
    add(GetPosition());
    for (const CVector& point : m_basePoints)
        add(point);
    add(m_basePoints.front());
    m_currentMovePath.ComputeLength(1);
    // Length over top speed, so 300 units at 30 take 10 seconds. MoveAlongPath relies on this
    // scale when it converts its step.
    m_currentMovePath.m_fullTime = m_currentMovePath.m_fullLength / maxSpeed;
    m_currentMovePath.BuildSpline(1, false);
    // Starts at the third stored point, past the lead-in. The fly time is read after the spline is
    // built.
    if (m_currentMovePath.GetStoredCount() >= 3)
        m_moveAlongPathTime = m_currentMovePath.m_points[2].flyTime;
}

void Boss05::BuildBasePoints()
{
    m_basePoints.clear();
    // Without the game logic, the path manager or a path name the list stays empty, and
    // StartMoving then ends with the boss standing still.
    const IExternalPaths* paths = g_GameLogic ? ManagerAs<IExternalPaths>(g_GameLogic->GetExternalPaths()) : nullptr;
    if (!paths || m_pathName.IsEmpty())
        return;
    const float rideHeight = GetLowestPointOffset().y;
    for (const PathPoint& point : paths->GetPath(m_pathName))
        m_basePoints.push_back(PlaceOnGround(point.x, point.z, true) + CVector(0.0f, rideHeight, 0.0f));
}

void Boss05::Build()
{
    Vehicle::Build();
    // A client neither settles the boss on the ground nor collects base points here.
    if (IsNetworkClient())
        return;
    SetGamePositionOnGround(GetPosition(), true, false, 0);
    BuildBasePoints();
}

void Boss05::PostBuild()
{
    Vehicle::PostBuild();
    if (IsNetworkClient()) {
        StepBasket();
        return;
    }
    // Adopts the yaw the basket was built with as its target; with no turn under way, StepBasket
    // then leaves it in place.
    if (const VehiclePart* basket = FindPart(kBoss05BasketSlot))
        m_desiredBasketAngle = BasketRelativeYaw(*basket);
}

void Boss05::ReattachParts(bool keepGunAim)
{
    ComplexPhysicObj::ReattachParts(keepGunAim);
    // The constructor's state is restored after the parts are put back, except for a vehicle the
    // player drives.
    if (!IsPlayerVehicle())
        TakeOutOfPhysics();
}

void Boss05::TakeDamage(const DamageInfo& damage)
{
    Vehicle::TakeDamage(damage);
    // One cabin hit counts per turn of the basket; in other states, or after the first hit of a
    // turn, the cabin takes just the ordinary vehicle damage above.
    if (damage.partName != kBoss05CabinSlot || m_liveStatus != BOSS05_ROTATING_BASKET || m_wasHitWhileRotating)
        return;
    m_wasHitWhileRotating = true;
    // Posted before the decrement, because the sample is chosen from the hits left before this
    // one.
    PostHitSample();
    --m_hitPointsLeft;
}

void Boss05::PostHitSample() const
{
    const tkx::Vector<int>& samples = GetBossPrototype()->GetHitRadioSampleIds();
    const int count = int(samples.size());
    // Lines the samples up with the last hits: with three samples, 3, 2 and 1 hits left give index
    // 0, 1 and 2. With 5 hits to die the first three hits all use index 0. An empty list gives an
    // index equal to the count, and nothing is posted.
    const int index = std::min(count, std::max(0, count - m_hitPointsLeft));
    if (index < count && tkx::APP0)
        tkx::APP0->PostEvent(AE_RADIO_REQUEST, samples[size_t(index)], RADIO_SAMPLE, 0, 0, CStr());
}

// Outlines the cabin alone, the part whose hits are counted; without a scene graph or a cabin it
// does nothing.
void Boss05::ShowContour(uint32_t color, float width)
{
    const VehiclePart* cabin = FindPart(kBoss05CabinSlot);
    if (SceneGraph* graph = GetSceneGraph(); graph && cabin)
        graph->SetNodeHighlight(cabin->GetNode(), color, width);
}

void Boss05::HideContour()
{
    const VehiclePart* cabin = FindPart(kBoss05CabinSlot);
    if (SceneGraph* graph = GetSceneGraph(); graph && cabin)
        graph->ClearNodeHighlight(cabin->GetNode());
}

}  // namespace ai
