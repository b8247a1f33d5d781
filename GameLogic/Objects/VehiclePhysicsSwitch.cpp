// Vehicle: what is done to the vehicle body is done to its wheels and its trailer too (velocity,
// geoms, the switch between the physics and the ground mover); the switch by the distance to the
// player's vehicle; the placement on the ground; the custom velocity and the player's unstick.
#include "Core/Log.h"
#include "Engine/landscape/Landscape.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleGearbox.h"
#include "GameLogic/Objects/VehicleMath.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/Placement.h"

#include <cmath>

namespace ai {

namespace {

constexpr float kLift = 0.5f;
constexpr float kReferenceHeight = 0.4f;
constexpr float kWheelClearance = 0.1f;
// One height sample per 32 world units: the coordinate 100 gives 3.125 and so sample 3.
constexpr float kHeightSampleScale = 0.03125f;
constexpr float kFlatDot = 0.001f;
// Compared with a squared length, so it stands for a length of about 0.03.
constexpr float kLeastDirectionSq = 0.001f;
// Height of the vehicle's up axis in the world: 1 is level, 0 on its side. At -0.2 it is tipped by
// about 102 degrees, so a vehicle lying just on its side still counts as upright.
constexpr float kLeastUpright = -0.2f;
constexpr float kLeastMove = 1.0f;

Vehicle* VehicleOf(ObjId id)
{
    Obj* object = id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    return object && object->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(object) : nullptr;
}

// A body without a sphere counts as a point, with radius 0.
float OwnSphereRadius(const PhysicObj& obj)
{
    const IntersectionShape* shape = obj.GetIntersectionShape();
    return shape && shape->GetSphere() ? shape->GetRadius() : 0.0f;
}

// The vehicle's own bodies are no ground for its placement: the vehicle and its wheels leave
// the collision cells, which the ground query's ray walks, while it runs.
class OwnBodiesOutOfCells {
public:
    explicit OwnBodiesOutOfCells(const Vehicle& vehicle)
    {
        Take(const_cast<Vehicle&>(vehicle));
        for (const Vehicle::WheelInfo& info : vehicle.GetWheels())
            if (info.present && info.wheel)
                Take(*info.wheel);
    }
    // Links back exactly the bodies that were taken out, so one that was skipped does not enter
    // the cells here.
    ~OwnBodiesOutOfCells()
    {
        for (PhysicObj* body : m_bodies)
            body->LinkToCollisionCells();
    }
    // A copy would link the same bodies a second time.
    OwnBodiesOutOfCells(const OwnBodiesOutOfCells&) = delete;
    OwnBodiesOutOfCells& operator=(const OwnBodiesOutOfCells&) = delete;

private:
    // Only a built object in the world is linked.
    void Take(PhysicObj& body)
    {
        if (body.IsPostBuildPending() || (body.GetFlags() & OF_REMOVED))
            return;
        body.UnlinkFromCollisionCells();
        m_bodies.push_back(&body);
    }

    tkx::Vector<PhysicObj*> m_bodies;
};

}  // namespace

PhysicObj* Vehicle::FindPlayerVehicle()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    Obj* object = services.playerVehicle ? services.playerVehicle() : nullptr;
    return object && object->IsKindOf(PhysicObj::StaticClass()) ? static_cast<PhysicObj*>(object) : nullptr;
}

void Vehicle::GetPositionOut(CVector& out) const
{
    // The point lies along the vehicle's own up axis: for a height of 2.0 it is 0.8 above the
    // position while level, and leans with the vehicle.
    out = GetPosition() + GetRotation().Rotate(vehicle_math::WorldUp()) * (kReferenceHeight * m_size.y);
}

CVector Vehicle::GetLinearVelocity() const
{
    // While the ground mover drives the vehicle, the gearbox holds its speed and the body's own
    // velocity is not asked.
    if (!IsUpdatedByPhysics() && m_gearbox)
        return m_gearbox->GetVelocity();
    return ComplexPhysicObj::GetLinearVelocity();
}

void Vehicle::SetLinearVelocity(const CVector& velocity)
{
    ComplexPhysicObj::SetLinearVelocity(velocity);
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->SetLinearVelocity(velocity);
    // The trailer passes the velocity on to its own wheels and trailer in the same way.
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->SetLinearVelocity(velocity);
}

void Vehicle::DisableGeoms()
{
    ComplexPhysicObj::DisableGeoms();
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->DisableGeoms();
}

void Vehicle::EnableGeoms()
{
    ComplexPhysicObj::EnableGeoms();
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->EnableGeoms();
}

void Vehicle::SetUpdatingByODE(bool byPhysics)
{
    // Done only on the change to physics. UpdatePhysicsActivation repeats its call while the
    // player is near, and the vehicle must not be lifted and placed anew each time.
    if (byPhysics && !IsUpdatedByPhysics()) {
        SetPosition(GetPosition() + CVector(0.0f, kLift, 0.0f));
        // The vehicle's own shape is switched off during the search, so that it does not count as
        // an obstacle to itself. If no place is found the vehicle stays where it was lifted to.
        EnableIntersectionShape(false);
        CVector place;
        if (FindFreePosition(GetPosition(), m_motion.priority, OwnSphereRadius(*this), place, true))
            SetGamePositionOnGround(place, true, false, 0);
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: couldn't find valid position for ") + Describe() +
                                             " when enabling physics");
        EnableIntersectionShape(true);
    }
    for (const WheelInfo& info : m_wheels) {
        if (!info.present || !info.wheel)
            continue;
        // Has to be read before the switch, after which both values would be the same.
        const bool changes = info.wheel->IsUpdatedByPhysics() != byPhysics;
        info.wheel->SetUpdatingByODE(byPhysics);
        if (changes) {
            CVector loadPoint;
            // A wheel that changes over is put at its mounting point on the vehicle's present
            // pose, as the vehicle may just have been moved above.
            LocalToWorld(loadPoint, info.position.x, info.position.y, info.position.z);
            info.wheel->SetPosition(loadPoint);
        }
    }
    ComplexPhysicObj::SetUpdatingByODE(byPhysics);
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->SetUpdatingByODE(byPhysics);
}

void Vehicle::UpdatePhysicsActivation()
{
    if (IsLiveNetworkGame() || m_isPlayerVehicle)
        return;
    PhysicObj* player = FindPlayerVehicle();
    if (!player || player == this)
        return;
    const auto* towing = player->IsKindOf(StaticClass()) ? static_cast<Vehicle*>(player) : nullptr;
    // The trailer of the player's vehicle is switched along with it by SetUpdatingByODE, so its
    // own distance must not decide.
    if (towing && towing->m_trailerId == GetId())
        return;
    const float distance = (player->GetPosition() - GetPosition()).Length();
    // Between the two distances nothing changes. If they were 100 and 120, a vehicle at 110 would
    // keep its present mode, which stops it from flipping back and forth at one border.
    if (distance < g_GlobalProperties.m_distToTurnOnPhysics)
        SetUpdatingByODE(true);
    else if (distance > g_GlobalProperties.m_distToTurnOffPhysics)
        SetUpdatingByODE(false);
}

void Vehicle::SetGamePositionOnGround(const CVector& point)
{
    SetGamePositionOnGround(point, true, false, 0);
}

void Vehicle::SetGamePositionOnGround(const CVector& point, bool withObjects, bool checkHeightSample, int mode)
{
    CVector ground;
    {
        // Lives for this block only, so the bodies are back in their cells before the vehicle is
        // moved.
        const OwnBodiesOutOfCells own(*this);
        ground = GetGroundPosition(point, withObjects, mode, true);
    }
    bool onTerrain = true;
    Landscape* landscape = CurrentLandscape();
    if (checkHeightSample && landscape) {
        const float sample = landscape->GetHeightSample(int(ground.x * kHeightSampleScale), int(ground.z * kHeightSampleScale));
        // A sample above the ground found wins, and the vehicle then stands level on it instead of
        // taking the terrain's slope.
        if (sample > ground.y) {
            ground.y = sample;
            onTerrain = false;
        }
    }
    CVector up = vehicle_math::WorldUp();
    if (onTerrain && landscape) {
        const CVector normal = landscape->GetNormal(ground.x, ground.z);
        // The landscape's normal has its height in z, the world in y, so the two are exchanged.
        up = CVector(normal.x, normal.z, normal.y);
    }
    const CVector direction = GetDirection();
    float along = up.Dot(direction);
    if (std::fabs(along) < kFlatDot)
        along = 0.0f;
    // Takes the part along the normal out of the direction, so the vehicle keeps its heading but
    // lies in the slope's plane. If it points almost straight along the normal, too little is left
    // for a heading and the old orientation stays.
    const CVector forward = direction - up * along;
    if (forward.LengthSq() > kLeastDirectionSq)
        SetOrientation(forward.Normalized(), up);
    SetPosition(ground + GetLowestPointOffset());
}

CVector Vehicle::GetLowestPointOffset() const
{
    // The first wheel present stands for all. A radius of 0.5 mounted at -0.3 gives 0.5 + 0.3 +
    // 0.1 = 0.9 above the ground. Without wheels half the height is used.
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            return CVector(0.0f, info.wheel->GetRadius() - info.position.y + kWheelClearance, 0.0f);
    return CVector(0.0f, m_size.y * 0.5f, 0.0f);
}

void Vehicle::SetCustomLinearVelocity(float speed)
{
    const CVector direction = GetDirection();
    // The direction is scaled to unit length first; the small guard under the root prevents a
    // division by zero.
    const CVector velocity = direction * (speed / std::sqrt(direction.LengthSq() + vehicle_math::kRootGuard));
    const CVector still(0.0f, 0.0f, 0.0f);
    // The base's method is called on purpose: this class's own would pass the vector on to the
    // trailer, which must move along its own direction instead.
    ComplexPhysicObj::SetLinearVelocity(velocity);
    SetAngularVelocity(still);
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel) {
            info.wheel->SetLinearVelocity(velocity);
            info.wheel->SetAngularVelocity(still);
        }
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->SetCustomLinearVelocity(speed);
}

void Vehicle::GetOutOfDifficultPlace()
{
    if (IsLiveNetworkGame())
        return;
    EnableIntersectionShape(false);
    const CVector position = GetPosition();
    CVector place;
    const bool found = FindFreePosition(position, m_motion.priority, OwnSphereRadius(*this), place, true);
    const bool upright = GetRotation().Rotate(vehicle_math::WorldUp()).y >= kLeastUpright;
    // An overturned vehicle is set down again even where no free place was found, and then at its
    // present position.
    if (!found)
        place = position;
    const CVector offset = place - position;
    // The height is left out, so a place straight above or below does not count as a move.
    const bool farEnough = std::sqrt(offset.x * offset.x + offset.z * offset.z) > kLeastMove;
    // An upright vehicle is moved only to a free place more than 1 unit away; an overturned one is
    // placed anew in any case. The placement also turns it to the ground's normal.
    if ((found || !upright) && (farEnough || !upright))
        SetGamePositionOnGround(place, true, false, 0);
    EnableIntersectionShape(true);
}

}  // namespace ai
