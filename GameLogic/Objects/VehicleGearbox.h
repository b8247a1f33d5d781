// A vehicle's gearbox and ground mover. The gearbox: five ratios (the global properties'
// GearRatios, lowest first), the engine speed of a gear from the wheels' angular speed
// (ratio x DiffRatio x 1.8 x omega x 30 / pi) and the automatic choice, the first gear whose
// engine speed is below the vehicle's HighGearShiftLimit. The ground mover: while the physics
// does not simulate the vehicle, it moves the vehicle as a point mass on the ground (engine force
// through the gearbox, gravity along the slope, soil friction and rolling resistance) and turns
// it by the steered wheels. Its velocity never exceeds what the vehicle really made over the
// ground. The vehicle owns it from its first Build on; a vehicle without a CHASSIS has none.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"

namespace ai {

class Vehicle;

class VehicleGearbox : public tkx::KernelHeap {
public:
    // The first wheel's radius (1 without a wheel), at rest.
    explicit VehicleGearbox(Vehicle* vehicle);

    // The forward speed over the first wheel's radius, signed; 0 without a wheel.
    float GetWheelAngularSpeed() const;
    void SelectGear(float& omega, float& rpm, int& gear) const;
    // One translation step on the ground; the point the vehicle was put at. A step of no time
    // changes nothing and gives the vehicle's position.
    CVector Move(float dt);
    // Move, then the turn by the steering angle (none with the brake at 0.5 or more, or a
    // wheelbase of 0).
    void Update(float dt);

    // The engine speed of the gear at that wheel speed.
    float GetRpm(int gear, float omega) const;
    // The ground mover's acceleration with the vehicle's up axis on a soil of that friction and
    // rolling resistance: engine force, weight along the slope, friction and rolling over the mass.
    CVector GetAcceleration(const CVector& up, float friction, float resistance) const;
    const CVector& GetVelocity() const { return m_velocity; }
    void SetVelocity(const CVector& velocity) { m_velocity = velocity; }
    float GetWheelRadius() const { return m_wheelRadius; }

private:
    // The forces but the weight's tangential part: engine, contact friction, rolling.
    CVector ComputeForces(const CVector& up, const CVector& tangential, float normal, float friction,
                          float resistance) const;
    void Turn(float dt);

    Vehicle* m_vehicle;
    float m_wheelRadius = 1.0f;
    CVector m_velocity{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
