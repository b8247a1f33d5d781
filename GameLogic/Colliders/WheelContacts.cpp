/*
 * Gives wheel contacts their friction, softness and direction, and adds the traces, dust and clash
 * damage that go with them. WheelContact is the common base: the other handlers filter the pair
 * first or adjust its results afterwards, so their own friction and softness must be written after
 * that call. The vehicle owning the wheel supplies the oil, turbo and braking state, and collects
 * wheel contacts and support velocity in return. A result of 0 drops the contacts.
 */
#include "GameLogic/Colliders/WheelContacts.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Engine/world/World.h"
#include "GameLogic/Colliders/ClashDamage.h"
#include "GameLogic/Colliders/ContactEffects.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/VehicleContactValues.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "GameLogic/Objects/Wheel.h"
#include "Physics/Geom.h"

#include <algorithm>
#include <cmath>
#include <ode/ode.h>

namespace ai {
namespace {

// The softness of a wheel's contact per unit of its mass; far softer under a dead vehicle's
// wheel on its splinters.
constexpr float kWheelSoftness = 0.0001f;
// 5000 times the usual softness, so the wheel sinks into the splinters instead of being thrown off
// them.
constexpr float kDeadWheelOnSplinterSoftness = 0.5f;
constexpr float kWheelContactErp = 0.8f;
constexpr float kSideFrictionRatio = 1.5f;
constexpr float kLeastHitSpeed = 2.0f;
// Turbo time left at or below this counts as run out.
constexpr float kTurboActive = 0.00001f;
// The trace lies a little above the ground: a tenth of the radius, at most 0.1.
constexpr float kTraceLift = 0.1f;
constexpr const char* kWheelHitEffect = "ET_PS_WHEEL_HIT";

void SetFriction(dContact* contacts, int count, float mu)
{
    for (int i = 0; i < count; ++i) {
        contacts[i].surface.mu = mu;
        contacts[i].surface.mu2 = kSideFrictionRatio * mu;
    }
}

// Almost vertical normals that point the wrong way are turned, so that the ground pushes the
// wheel up; only for a wheel geom without a body.
void TweakNormals(dContact* contacts, int count, bool swapped)
{
    if (!CVAR(ai_tweak_wheel_normals).GetB() || count <= 0)
        return;
    const dContactGeom& first = contacts[0].geom;
    // The geoms of the first contact stand for all of them, so the array must belong to a single
    // pair.
    const dGeomID own = swapped ? first.g2 : first.g1;
    if (own && dGeomGetBody(own))
        return;
    // An ODE contact normal points into the first geom. It should therefore point up when the
    // wheel comes first and down when the pair is swapped.
    const dReal expected = swapped ? -1.0 : 1.0;
    for (int i = 0; i < count; ++i) {
        dReal* n = contacts[i].geom.normal;
        const dReal sign = n[1] < 0.0 ? -1.0 : 1.0;
        // Unswapped, (0.02, -0.99, 0.05) becomes (-0.02, 0.99, -0.05), while (0.3, -0.95, 0) is
        // too far from vertical and stays, as a slope or side would.
        if (sign != expected && std::fabs(n[0]) < kVerticalNormal && std::fabs(n[2]) < kVerticalNormal)
            for (int k = 0; k < 3; ++k)
                n[k] = -n[k];
    }
}

// Null without a game or a world; the skid then leaves no trace but still shows its effects.
WheelTraces* LevelWheelTraces()
{
    World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr;
    return world ? &world->GetWheelTraces() : nullptr;
}

struct Skid {
    int traceKind;
    uint16_t surface;
    CStr effect;
};

// A wheel whose rim turns faster or slower than it moves leaves its trace, its dust and, when it
// strikes the ground, its hit effect.
void ShowSkid(Wheel& wheel, const dContact& first, const Skid& skid)
{
    const float radius = wheel.GetRadius();
    const float rimSpeed = wheel.GetAngularVelocity().Length() * radius;
    const CVector velocity = wheel.GetLinearVelocity();
    // A wheel of radius 0.5 turning at 40 has a rim speed of 20; moving at 15 it slips by 5, which
    // must exceed the configured limit. Nothing below runs for a wheel that rolls cleanly, the hit
    // effect included.
    if (std::fabs(rimSpeed - velocity.Length()) <= CVAR(skidDeltaSpeed).GetF())
        return;
    const CVector position = ContactPosition(first);
    const CVector normal = ContactNormal(first);
    if (WheelTraces* traces = LevelWheelTraces()) {
        // The first skidding contact only acquires the trace; points are added from the next one
        // on.
        if (!traces->HasTrace(&wheel))
            traces->AcquireTrace(&wheel, skid.traceKind);
        else
            traces->AddPoint(position + normal * std::min(kTraceLift * radius, kTraceLift), wheel.GetRotation(),
                             wheel.GetWidth(), &wheel, skid.traceKind, true);
    }
    ShowSurfaceEffect(wheel, skid.surface, skid.effect, position, Quaternion(0.0f, 0.0f, 0.0f, 1.0f), false);
    // Only the speed along the normal counts, in either direction, so fast travel along flat
    // ground is no hit. The timer is reset with each effect to space them out.
    if (std::fabs(normal.Normalized().Dot(velocity)) > kLeastHitSpeed && wheel.CanPlayHitEffect()) {
        wheel.ResetHitEffectTimer();
        PlayEffect(kWheelHitEffect, position);
    }
}

// Gives -1 for anything that is not a road cell with a road node.
int RoadTraceKind(Object* road)
{
    const auto* cell = road && road->IsKindOf(GeomObjectRoad::StaticClass()) ? static_cast<GeomObjectRoad*>(road)
                                                                             : nullptr;
    return cell && cell->GetRoadNode() ? cell->GetRoadNode()->GetWheelTraceIndex() : -1;
}

// The turbo's grip on soil: its throttle value while it runs, squared above 1.
float TurboGrip(const Vehicle* vehicle)
{
    // A missing vehicle or idle turbo leaves the soil friction unchanged. Otherwise a throttle
    // value of 1.5 gives 2.25, while 0.8 stays 0.8 and lowers the grip.
    if (!vehicle || vehicle->GetTurboThrottleTime() <= kTurboActive)
        return 1.0f;
    const float value = vehicle->GetTurboThrottleValue();
    return value > 1.0f ? value * value : value;
}

// A loose wheel whose time is over, or a wheel of a wreck: it passes through NPC vehicles.
bool IsWreckSide(const Wheel& wheel)
{
    const Vehicle* vehicle = wheel.GetVehicle();
    return IsExpiredLooseObject(&wheel) || (vehicle && !vehicle->CollidesWithNpcVehicles());
}

// A loose wheel has no vehicle and counts as idle, like the wheel of a dead one.
bool IsIdle(const Vehicle* vehicle)
{
    return !vehicle || !vehicle->IsAlive();
}

}  // namespace

// Runs once per pair, so a vehicle counts one wheel contact here however many contact points there
// are. An object that is no wheel keeps its contacts with their surface untouched.
int WheelContact(Object* wheelObject, Object* other, dContact* contacts, int* count, bool swapped)
{
    Wheel* wheel = AsWheel(wheelObject);
    if (!wheel)
        return 1;
    const float softness = wheel->IsVehicleDead() && other && other->IsKindOf(VehicleSplinter::StaticClass())
                               ? kDeadWheelOnSplinterSoftness
                               : kWheelSoftness;
    TweakNormals(contacts, *count, swapped);
    const CVector axle = wheel->GetDirection();
    Vehicle* vehicle = wheel->GetVehicle();
    const bool onOil = vehicle && vehicle->IsOnOil();
    const float mu = onOil ? 0.0f : g_GlobalProperties.m_defaultFriction;
    const float mass = wheel->GetMass();
    for (int i = 0; i < *count; ++i) {
        dContact& contact = contacts[i];
        // Adds to the mode, so flags set earlier stay. Without these two ODE would ignore mu2 and
        // fdir1.
        contact.surface.mode |= dContactMu2 | dContactFDir1;
        // Perpendicular to both the normal and the axle, which is the rolling direction: normal
        // (0, 1, 0) and axle (1, 0, 0) give (0, 0, -1). ODE wants a unit vector here; a reversed
        // sign would make no difference to friction.
        const CVector across = ContactNormal(contact).Cross(axle).Normalized();
        contact.fdir1[0] = across.x;
        contact.fdir1[1] = across.y;
        contact.fdir1[2] = across.z;
        contact.fdir1[3] = 0.0;
        contact.surface.soft_erp = kWheelContactErp;
        // Heavier wheels get a stiffer contact: mass 50 gives 0.0001 / 50 = 0.000002. The test
        // avoids dividing by a zero mass.
        contact.surface.soft_cfm = mass > 0.0f ? softness / mass : softness;
    }
    SetFriction(contacts, *count, mu);
    if (vehicle) {
        vehicle->AddWheelContact();
        // Lets the vehicle take the motion of a moving object under its wheels into account.
        if (const PhysicObj* support = AsPhysicObj(other))
            vehicle->AddSupportVelocity(support->GetLinearVelocity());
    }
    return 1;
}

int WheelWheelContact(Object* first, Object* second, dContact* contacts, int* count, bool swapped)
{
    Wheel* a = AsWheel(first);
    Wheel* b = AsWheel(second);
    if (!a || !b)
        return WheelContact(first, second, contacts, count, swapped);
    Vehicle* vehicleA = a->GetVehicle();
    Vehicle* vehicleB = b->GetVehicle();
    // In a network game a live vehicle's wheel passes through a wreck's or a loose one, while two
    // live or two idle sides still meet. Otherwise only NPC vehicles are spared, tested both ways
    // round because either wheel may be the wreck's.
    if (IsLiveNetworkGame()) {
        if (IsIdle(vehicleA) != IsIdle(vehicleB))
            return 0;
    } else {
        if (IsWreckSide(*a) && IsNpcVehicle(vehicleB))
            return 0;
        if (vehicleA && IsWreckSide(*b) && IsNpcVehicle(vehicleA))
            return 0;
    }
    // Clash damage needs a vehicle on both sides and is worked out once, from the first contact.
    if (vehicleA && vehicleB && *count > 0)
        VehicleClash(vehicleA, vehicleB, contacts[0], nullptr, nullptr);
    return WheelContact(first, second, contacts, count, swapped);
}

// An expired loose dummy does not get in the way of NPC vehicles; other wheels still collide with
// it.
int WheelDummyContact(Object* wheel, Object* dummy, dContact* contacts, int* count, bool swapped)
{
    const Wheel* own = AsWheel(wheel);
    if (own && IsExpiredLooseObject(dummy) && IsNpcVehicle(own->GetVehicle()))
        return 0;
    return WheelContact(wheel, dummy, contacts, count, swapped);
}

int WheelGeomObjContact(Object* wheel, Object* geomObj, dContact* contacts, int* count, bool swapped)
{
    // Tested before the vehicle is asked, so settled members never reach TakeGeomObjContact.
    if (IsSettledJointedMember(geomObj)) {
        *count = 0;
        return 0;
    }
    const Wheel* own = AsWheel(wheel);
    Vehicle* vehicle = own ? own->GetVehicle() : nullptr;
    if (vehicle && !vehicle->TakeGeomObjContact()) {
        *count = 0;
        return 0;
    }
    if (IsExpiredDebrisMember(geomObj) && IsNpcVehicle(vehicle))
        return 0;
    // Must come before the loop, since it writes the wheel's own ERP and mass-dependent CFM, which
    // are then replaced by fixed values.
    WheelContact(wheel, geomObj, contacts, count, swapped);
    for (int i = 0; i < *count; ++i) {
        contacts[i].surface.soft_erp = kGeomObjContactErp;
        contacts[i].surface.soft_cfm = kGeomObjContactCfm;
    }
    return 1;
}

int WheelRoadContact(Object* wheelObject, Object* road, dContact* contacts, int* count, bool swapped)
{
    WheelContact(wheelObject, road, contacts, count, swapped);
    Wheel* wheel = AsWheel(wheelObject);
    Vehicle* vehicle = wheel ? wheel->GetVehicle() : nullptr;
    // A loose wheel leaves here with the default friction from WheelContact and no skid effects.
    if (!vehicle || *count <= 0 || !gDynamicScene)
        return 1;
    ShowSkid(*wheel, contacts[0],
             {RoadTraceKind(road), kRoadSurfaceEffect,
              gDynamicScene->GetRoadSmokeEffectName(wheel->GetEffectType(), vehicle->IsBraking())});
    // Overrides the default friction; oil has to be tested again or the road value would undo it.
    SetFriction(contacts, *count, vehicle->IsOnOil() ? 0.0f : g_GlobalProperties.m_roadFriction);
    return 1;
}

int WheelLandscapeContact(Object* wheelObject, Object* terrain, dContact* contacts, int* count, bool swapped)
{
    WheelContact(wheelObject, terrain, contacts, count, swapped);
    Wheel* wheel = AsWheel(wheelObject);
    // Unlike on the road, a wheel without a vehicle goes on and gets the soil's friction and
    // resistance.
    if (!wheel || *count <= 0 || !gDynamicScene)
        return 1;
    const SoilProps& soil = GetSoilAt(ContactPosition(contacts[0]));
    Vehicle* vehicle = wheel->GetVehicle();
    if (vehicle) {
        const uint16_t surface = uint16_t(soil.m_soilKind);
        ShowSkid(*wheel, contacts[0],
                 {soil.m_tileIndex, surface,
                  gDynamicScene->GetSplashEffectName(wheel->GetEffectType(), soil.m_soilKind, vehicle->IsBraking())});
    }
    const bool onOil = vehicle && vehicle->IsOnOil();
    // Soil friction 0.6 with a turbo grip of 2.25 gives 1.35; oil overrides both.
    SetFriction(contacts, *count, onOil ? 0.0f : soil.m_friction * TurboGrip(vehicle));
    const float radius = wheel->GetRadius();
    if (radius > 0.0f)
        wheel->AddForce(-wheel->GetLinearVelocity() * (soil.m_resistance * wheel->GetMass() / radius));
    return 1;
}

int WheelWaterContact(Object* wheelObject, Object* water, dContact* contacts, int* count, bool swapped)
{
    // The contacts prepared here are dropped by the result of 0, but the vehicle still counts the
    // wheel contact.
    WheelContact(wheelObject, water, contacts, count, swapped);
    Wheel* wheel = AsWheel(wheelObject);
    if (!wheel || *count <= 0)
        return 0;
    const CVector velocity = wheel->GetLinearVelocity();
    if (velocity.Length() < kLeastWaterSpeed)
        return 0;
    const float radius = wheel->GetRadius();
    wheel->AddForce(velocity * (radius * radius));
    ShowSurfaceEffect(*wheel, kWaterSurfaceEffect, kWaterSplashEffect, ContactPosition(contacts[0]),
                      wheel->GetRotation(), true);
    return 0;
}

}  // namespace ai
