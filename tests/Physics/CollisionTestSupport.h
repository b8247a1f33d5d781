// Helpers of the collision tests: the library started for the test, and a contact buffer.
#pragma once
#include "Physics/Collide.h"
#include "Physics/PhysicsLibrary.h"

#include <ode/ode.h>

#include <gtest/gtest.h>

#include <vector>

namespace physicstest {

class CollisionTest : public testing::Test {
protected:
    CollisionTest() { phys::StartLibrary(); }

    // Contacts of a and b, up to the given number.
    std::vector<dContactGeom> Contacts(dGeomID a, dGeomID b, int maximum = 16) const
    {
        std::vector<dContactGeom> contacts(static_cast<size_t>(maximum > 0 ? maximum : 1));
        const int count = phys::Collide(a, b, maximum, contacts.data(), sizeof(dContactGeom));
        contacts.resize(static_cast<size_t>(count));
        return contacts;
    }
};

// Expects the three components of a library vector within the tolerance.
inline void ExpectVectorNear(const dReal* actual, dReal x, dReal y, dReal z, double tolerance)
{
    EXPECT_NEAR(actual[0], x, tolerance);
    EXPECT_NEAR(actual[1], y, tolerance);
    EXPECT_NEAR(actual[2], z, tolerance);
}

}  // namespace physicstest
