/*
 * Steers one vehicle around the player's by giving it a new destination at each update. Update
 * resolves the vehicle from its id, advances the style's clock, takes the player's position and
 * ground heading, turns the style into a side and forward offset, and converts that offset into a
 * world point. BeginStyle draws a new style with its duration, distance and period whenever the
 * clock passes the duration. Outside the update, death events tie the controller's life to the
 * vehicle, and the style and its clock are saved and loaded.
 */
#include "GameLogic/Objects/NPCMotionController.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/NPCMotionControllerPrototypeInfo.h"
#include "GameLogic/Objects/NPCMotionControllerScriptMethods.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class NPCMotionController::s_class = {"NPCMotionController", sizeof(NPCMotionController), &CannotCreateDirectly,
                                           &Obj::StaticClass, -1, g_npcMotionControllerScriptMethods};

namespace {

// A player this fast is oriented by where it goes, a slower one by where it faces.
constexpr float kMovingSpeed = 5.0f;
// Compared with a squared length, so vectors shorter than about 0.0032 count as zero.
constexpr float kLeastHeadingSq = 1e-5f;
constexpr float kLeastHeading = 0.01f;
constexpr float kLeastCircleOffset = 0.00001f;
// The circling style turns the escort's present offset by 30 degrees about the player.
constexpr float kCircleTurnCos = 0.8660254f, kCircleTurnSin = 0.5f;
constexpr uint32_t kGoalColour = 0xFFFFFF00u;
constexpr float kGoalMarkerSize = 1.0f;

// The values are drawn as numbers by BeginStyle and written as numbers to the saved state, so
// reordering them changes the meaning of existing saves. They must fill 0 to kStyleCount - 1.
enum Style : int {
    kFollow,
    kCircle,
    kFlankNegative,
    kFlankPositive,
    kLeadWeaving,
    kTrailWeaving,
    kLeadStraight,
    kLeadWeavingLittle,
};

// The 2-vector normalized; zero when its squared length is at most kLeastHeadingSq.
void Normalize2(float& x, float& z)
{
    const float lengthSq = x * x + z * z;
    if (lengthSq <= kLeastHeadingSq) {
        x = z = 0.0f;
        return;
    }
    const float length = std::sqrt(lengthSq);
    x /= length;
    z /= length;
}

}  // namespace

Obj* NPCMotionControllerPrototypeInfo::CreateObject() const
{
    return new NPCMotionController(this);
}

NPCMotionController::NPCMotionController(const PrototypeInfo* prototype) : Obj(prototype) {}

Object* NPCMotionController::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

// Looks the vehicle up by id at each call instead of keeping a pointer, so a vehicle that has
// gone, is no longer alive or is of another class gives null.
Vehicle* NPCMotionController::ControlledVehicle() const
{
    Obj* obj = theObjects && m_vehicleUnderControl != INVALID_ID ? theObjects->GetEntityByObjId(m_vehicleUnderControl)
                                                                 : nullptr;
    if (!obj || !obj->IsAlive() || !obj->IsKindOf(Vehicle::StaticClass()))
        return nullptr;
    return static_cast<Vehicle*>(obj);
}

Obj* NPCMotionController::GetVehicleUnderControl()
{
    return ControlledVehicle();
}

// Posts a request to the vehicle as recipient, with this controller as sender; the first parameter
// names the event wanted, here the death. Without an event queue nothing is posted.
void NPCMotionController::PostSubscription(int subscription, ObjId vehicle) const
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = subscription;
    event.m_recipient = vehicle;
    event.m_sender = GetId();
    event.m_param1 = tkx::AIParam(int(GE_OBJECT_DIE));
    queue->AddEvent(event);
}

void NPCMotionController::SetVehicleUnderControl(Vehicle* vehicle)
{
    tkx::Assert(vehicle != nullptr, "vehicle");
    if (!vehicle)
        return;
    // Must come before the assignment, since it addresses the previous vehicle through the old id.
    PostSubscription(GE_UNSUBSCRIBE, m_vehicleUnderControl);
    m_vehicleUnderControl = vehicle->GetId();
    PostSubscription(GE_SUBSCRIBE, m_vehicleUnderControl);
    vehicle->SetNpcMotionControllerId(GetId());
}

bool NPCMotionController::ProcessEvent(const GameEvent& event)
{
    const bool handled = Obj::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_DIE)
        return handled;
    // The sender is compared because a death event from any object but the present vehicle must
    // not remove the controller.
    if (m_vehicleUnderControl != INVALID_ID && event.m_sender == m_vehicleUnderControl)
        Remove();
    return true;
}

void NPCMotionController::PassToAnotherMap()
{
    Obj::PassToAnotherMap();
    Vehicle* vehicle = ControlledVehicle();
    if (!vehicle)
        return;
    Obj* parent = vehicle->GetParent();
    // A team is passed as a whole in place of the single vehicle, so the vehicle is not sent
    // separately from it.
    if (parent && parent->IsKindOf(Team::StaticClass()))
        parent->PassToAnotherMap();
    else
        vehicle->PassToAnotherMap();
}

// A new controller has both times at zero, so its first working update with a positive dt already
// comes here and replaces the initial style.
void NPCMotionController::BeginStyle()
{
    m_timeForState = tkx::RandomInRange(1.0f, 100.0f);
    m_elapsedStateTime = 0.0f;
    // The mask needs kStyleCount to be a power of two: 8 - 1 = 7 keeps the low three bits, giving
    // 0 to 7. With a count of 6 the mask 5 would never yield 2 or 3.
    m_style = tkx::Rand() & (kStyleCount - 1);
    m_characteristicDist = tkx::RandomInRange(10.0f, 50.0f);
    m_period = tkx::RandomInRange(2.0f, 10.0f);
}

bool NPCMotionController::FindPlayerFrame(PlayerFrame& frame)
{
    Obj* obj = GetLivePlayerVehicle();
    if (!obj || !obj->IsKindOf(PhysicObj::StaticClass()))
        return false;
    const auto& player = *static_cast<const PhysicObj*>(obj);
    const CVector velocity = player.GetLinearVelocity();
    const CVector heading = velocity.Length() >= kMovingSpeed ? velocity : player.GetDirection();
    float x = heading.x, z = heading.z;
    Normalize2(x, z);
    // After Normalize2 the length is about 1 or exactly 0. Zero comes from a heading with no
    // ground part, such as a velocity of (0, 6, 0); the x axis then stands in, because the offset
    // arithmetic relies on a unit heading.
    if (std::sqrt(x * x + z * z) < kLeastHeading) {
        x = 1.0f;
        z = 0.0f;
    }
    player.GetPositionOut(frame.position);
    frame.headingX = x;
    frame.headingZ = z;
    return true;
}

void NPCMotionController::StyleOffset(const PlayerFrame& player, const PhysicObj& vehicle, float& side,
                                      float& forward) const
{
    const float distance = m_characteristicDist;
    // The period divides the angle directly, so a full swing takes 2 pi periods: about 31 s for a
    // period of 5. The value runs between -distance and +distance.
    const float weave = std::sin(m_elapsedStateTime / m_period) * distance;
    side = forward = 0.0f;
    switch (m_style) {
    case kCircle: {
        const CVector d = vehicle.GetPosition() - player.position;
        // Expresses the vehicle's present offset in the player's frame, x to the side and y
        // forward; this is the inverse of the conversion in MoveRelativeToPlayer.
        const float x = d.x * player.headingZ - d.z * player.headingX;
        const float y = d.x * player.headingX + d.z * player.headingZ;
        // Turns the offset by 30 degrees and later scales it to the style's distance. A vehicle 20
        // straight ahead (0, 20) becomes (-10, 17.3), and with a distance of 40 the goal is (-20,
        // 34.6). As the vehicle nears it the goal turns further, which makes the circle.
        side = x * kCircleTurnCos - y * kCircleTurnSin;
        forward = x * kCircleTurnSin + y * kCircleTurnCos;
        float length = std::sqrt(side * side + forward * forward);
        // A vehicle right at the player's position has no direction to turn and would lead to a
        // division by zero, so a side direction is chosen.
        if (length < kLeastCircleOffset) {
            side = 1.0f;
            forward = 0.0f;
            length = 1.0f;
        }
        side *= distance / length;
        forward *= distance / length;
        break;
    }
    case kFlankNegative:
        side = -distance;
        forward = weave;
        break;
    case kFlankPositive:
        side = distance;
        forward = weave;
        break;
    case kLeadWeaving:
        side = weave;
        forward = distance;
        break;
    case kTrailWeaving:
        side = weave;
        forward = -distance;
        break;
    case kLeadStraight: forward = distance; break;
    case kLeadWeavingLittle:
        side = weave / 3.0f;
        forward = distance;
        break;
    // kFollow ends here with a zero offset, which makes the player's own position the goal.
    default: break;
    }
}

void NPCMotionController::MoveRelativeToPlayer(const PlayerFrame& player, Vehicle& vehicle, float side, float forward)
{
    const CVector& p = player.position;
    const float hx = player.headingX, hz = player.headingZ;
    // The side axis is (hz, -hx) and the forward axis (hx, hz). For a player at x 100, z 50
    // heading along +x, side 10 and forward 20 give x 120, z 40. The height is the player's.
    m_goalPoint = CVector(p.x + side * hz + forward * hx, p.y, p.z - side * hx + forward * hz);
    vehicle.SetDestination(m_goalPoint);
}

void NPCMotionController::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    Vehicle* vehicle = ControlledVehicle();
    if (!vehicle || vehicle->GetRole())
        return;
    // Placed after the role test, so a style's time stands still in combat, but before the player
    // lookup, so it runs on while there is no player vehicle.
    m_elapsedStateTime += dt;
    if (m_timeForState < m_elapsedStateTime)
        BeginStyle();
    PlayerFrame player;
    if (!FindPlayerFrame(player))
        return;
    float side = 0.0f, forward = 0.0f;
    StyleOffset(player, *vehicle, side, forward);
    MoveRelativeToPlayer(player, *vehicle, side, forward);
}

void NPCMotionController::DrawDebugGeoms(IDebugPrimitives&) const
{
    AddDebugAxisCross(m_goalPoint, kGoalMarkerSize, kGoalColour);
}

void NPCMotionController::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("VehicleUnderControl", FormatStr("%d", int(m_vehicleUnderControl)).c_str());
    runtime->SetAttribute("Style", FormatStr("%d", m_style).c_str());
    runtime->SetAttribute("ElapsedStateTime", FormatStr("%.3f", double(m_elapsedStateTime)).c_str());
    runtime->SetAttribute("TimeForState", FormatStr("%.3f", double(m_timeForState)).c_str());
    runtime->SetAttribute("CharacteristicDist", FormatStr("%.3f", double(m_characteristicDist)).c_str());
}

void NPCMotionController::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    int vehicle = m_vehicleUnderControl;
    if (ReadIntAttribute(vehicle, runtime, "VehicleUnderControl"))
        m_vehicleUnderControl = vehicle;
    int style = m_style;
    if (ReadIntAttribute(style, runtime, "Style")) {
        // StyleOffset and the next save use the number as it is, so one outside 0 to 7 is logged
        // and the present style stays.
        if (style >= 0 && style < kStyleCount)
            m_style = style;
        else
            tkx::LogF(tkx::LOG_ERROR, "Error: motion style out of range: %d", style);
    }
    ReadFiniteFloat(m_elapsedStateTime, runtime, "ElapsedStateTime");
    ReadFiniteFloat(m_timeForState, runtime, "TimeForState");
    ReadFiniteFloat(m_characteristicDist, runtime, "CharacteristicDist");
}

}  // namespace ai
