// Vehicle: the state that the wheel and part contacts read and keep, and its share of the update.
#include "GameLogic/Objects/Vehicle.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

namespace ai {

namespace {

// Contacts with geometry objects taken between two updates.
constexpr int kMostGeomObjContacts = 6;

}  // namespace

void Vehicle::AddWheelContact()
{
    if (!m_driving.contactSumsStarted) {
        m_driving.contactCount = 0;
        m_driving.contactVelocitySum = CVector(0.0f, 0.0f, 0.0f);
        m_driving.contactSumsStarted = true;
    }
    ++m_driving.contactCount;
}

void Vehicle::AddSupportVelocity(const CVector& velocity)
{
    m_driving.contactVelocitySum += velocity;
}

bool Vehicle::CollidesWithNpcVehicles() const
{
    return IsAlive() || m_damage.timeAfterDeath < g_GlobalProperties.m_timeToCollideWithNpcVehicles;
}

bool Vehicle::TakeGeomObjContact()
{
    if (m_geomObjContacts >= kMostGeomObjContacts)
        return false;
    ++m_geomObjContacts;
    return true;
}

void Vehicle::UpdateContactState()
{
    m_geomObjContacts = 0;
    for (const auto& [slot, part] : GetParts())
        if (part)
            part->ReleaseIdleWaterEffect();
}

}  // namespace ai
