// Where a passage puts the player's vehicle and its escort at the arrival location.
#include "Core/Log.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/PassageData.h"

#include <cmath>
#include <numbers>

namespace ai {

namespace {

// An object without a shape counts as a point of radius 0.
float SphereRadiusOf(const PhysicObj& obj)
{
    const IntersectionShape* shape = obj.GetIntersectionShape();
    return shape ? shape->GetRadius() : 0.0f;
}

// A free place near the point for a sphere of the radius; false when the search finds none or
// the AI that searches is absent.
bool FindFreePlace(const CVector& point, int passMapFlag, float radius, CVector& out, bool passMapTest)
{
    const auto find = GetLevelServices().findFreePosition;
    return find && find(point, passMapFlag, radius, out, passMapTest);
}

PhysicObj* PassedPlayerVehicle()
{
    return g_GameLogic ? dynamic_cast<PhysicObj*>(g_GameLogic->GetPlayerVehicle()) : nullptr;
}

}  // namespace

// Needs the restored player and the level's own objects, since the location is found by name.
// Without a player vehicle or a valid location nothing is moved.
void PassageData::PlacePassedVehicle()
{
    PhysicObj* vehicle = PassedPlayerVehicle();
    if (!vehicle || !theObjects)
        return;
    Obj* found = theObjects->GetEntityByObjName(m_locationName.c_str());
    auto* location = dynamic_cast<PhysicObj*>(found);
    // Both tests are needed: the cast gives access to the position, and AsLocation ensures that
    // ArrivalDirection can ask for the exit.
    if (!location || !AsLocation(found)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid location name '") + m_locationName + "' in passage data");
        return;
    }
    // Out of the way of the search for a free place.
    vehicle->SetPosition(CVector(0.0f, 0.0f, 0.0f));
    IPassingVehicle* passing = AsPassingVehicle(vehicle);
    const CVector arrival = location->GetPosition();
    CVector target = arrival;
    // Reset on failure because the search may have written to target before giving up; the vehicle
    // then goes to the location's own position.
    if (!FindFreePlace(arrival, passing ? passing->GetPassMapFlag() : 0, SphereRadiusOf(*vehicle), target, true))
        target = arrival;
    tkx::LogLine(tkx::LOG_INFO, CStr("New position is set to passed vehicle: ") +
                                    FormatStr("%.3f %.3f %.3f", target.x, target.y, target.z));

    const CVector direction = ArrivalDirection(vehicle, location);
    vehicle->SetDirection(direction);
    if (passing) {
        // The velocity is cleared after the move so that the vehicle does not arrive still
        // driving.
        passing->SetGamePositionOnGround(target);
        passing->SetCustomLinearVelocity(0.0f);
    }
    // The escort is placed around the spot the vehicle really got, which may differ from the
    // location's centre.
    PlaceEscort(target, direction);
}

// The caller must have checked that location is a PhysicObj and a location. With angle -1 and no
// separate exit the vehicle keeps the direction it had.
CVector PassageData::ArrivalDirection(Obj* vehicle, Obj* location) const
{
    CVector direction = static_cast<PhysicObj*>(vehicle)->GetDirection();
    if (m_angle == -1) {
        auto* exit = dynamic_cast<PhysicObj*>(AsLocation(location)->GetPassageLocation());
        // Points from the exit to the arrival: an arrival at x 10 and an exit at x 4, otherwise
        // alike, give (1, 0, 0).
        if (exit && exit != location)
            direction = (static_cast<PhysicObj*>(location)->GetPosition() - exit->GetPosition()).Normalized();
        return direction;
    }
    // Degrees in the ground plane with z negated: 0 gives (1, 0, 0) and 90 gives about (0, 0, -1).
    const double radians = m_angle * std::numbers::pi / 180.0;
    return CVector(static_cast<float>(std::cos(radians)), 0.0f, static_cast<float>(-std::sin(radians)));
}

// Deals with the first motion controller among the carried objects and then stops, even when that
// one has no vehicle that can pass; later controllers are not tried.
void PassageData::PlaceEscort(const CVector& target, const CVector& direction) const
{
    for (Obj* obj : m_passedObjects) {
        IMotionController* controller = AsMotionController(obj);
        if (!controller)
            continue;
        auto* escort = dynamic_cast<PhysicObj*>(controller->GetVehicleUnderControl());
        IPassingVehicle* passing = escort ? AsPassingVehicle(escort) : nullptr;
        if (!passing)
            return;
        CVector place;
        // Fallback straight behind the player: target (100, 0, 50) and direction (1, 0, 0) give
        // (90, 0, 50).
        if (!FindFreePlace(target, passing->GetPassMapFlag(), SphereRadiusOf(*escort), place, false))
            place = target - direction * kEscortDistanceBehind;
        passing->SetGamePositionOnGround(place);
        return;
    }
}

}  // namespace ai
