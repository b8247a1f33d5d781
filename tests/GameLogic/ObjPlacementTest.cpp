/*
 * Checks the position, velocity and direction getters for a crate, for an object without a body
 * and for a null pointer, then the ordering of object ids by distance from a point.
 */
#include "GameLogic/Objects/Base/ObjPlacement.h"

#include "LiveWorldFixture.h"
#include "support/Crate.h"

#include <cmath>

namespace livetest {
namespace {

using ai::GetObjDirection;
using ai::GetObjPosition;
using ai::GetObjVelocity;
using ai::SortObjectsByDistance;

TEST_F(LiveWorld, APhysicalObjectGivesItsBodysPlacementAnyOtherTheDefaults)
{
    Crate* crate = NewCrate({30, 5, 40});
    crate->SetLinearVelocity({1, 2, 3});
    crate->SetDirection(CVector(1, 0, 1).Normalized());
    ai::Obj plain;
    // The last two rows share the same answers: zero position and velocity, and a direction of (0,
    // 0, 1), which still has length 1.
    const struct {
        const char* name;
        const ai::Obj* obj;
        CVector position, velocity, direction;
    } cases[] = {
        {"crate", crate, {30, 5, 40}, {1, 2, 3}, CVector(1, 0, 1).Normalized()},
        {"an object without a body", &plain, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {"no object", nullptr, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVector position, velocity, direction;
        GetObjPosition(position, c.obj);
        GetObjVelocity(velocity, c.obj);
        GetObjDirection(direction, c.obj);
        // Comparing the length of the difference leaves room for rounding, which the normalised
        // direction needs.
        EXPECT_LT((position - c.position).Length(), 1e-4f);
        EXPECT_LT((velocity - c.velocity).Length(), 1e-4f);
        EXPECT_LT((direction - c.direction).Length(), 1e-4f);
    }
}

TEST_F(LiveWorld, ObjectsSortNearestFirstAndIdsWithoutAnObjectLast)
{
    const ai::ObjId far = NewCrate({100, 0, 0})->GetId();
    const ai::ObjId nearest = NewCrate({1, 0, 0})->GetId();
    const ai::ObjId middle = NewCrate({0, 0, -20})->GetId();
    // The invalid id starts in front, so a sort that left it there would fail. From the origin the
    // crates are 100, 1 and 20 away; the one at z -20 counts by distance, not by sign.
    tkx::Vector<ai::ObjId> ids = {ai::INVALID_ID, far, nearest, middle};
    SortObjectsByDistance(ids, {0, 0, 0});
    EXPECT_EQ(ids, (tkx::Vector<ai::ObjId>{nearest, middle, far, ai::INVALID_ID}));
}

}  // namespace
}  // namespace livetest
