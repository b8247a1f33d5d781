/*
 * Tests which space a geom belongs to when it is disabled, added, removed or destroyed. A disabled
 * geom leaves the library's list, so passes and boxes ignore it, but the layer still counts it as
 * a member of its space. A recording callback collects the pairs of a pass, and the tests compare
 * them with the enabled state. Changes asked for inside a callback are covered too: the lists may
 * move only once the pass has ended. Allocation counts then show that destroying a space also
 * frees its disabled members.
 */
#include "CollisionTestSupport.h"
#include "PhysicsTestSupport.h"
#include "Physics/Geom.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <utility>
#include <vector>

// Transforms are deprecated in the library but are one of the engine's geom classes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using physicstest::CollisionTest;

// The library treats a space as a geom, but its two handle types are unrelated in C++, so the
// conversion has to be spelled out.
dGeomID AsGeom(dSpaceID space) { return reinterpret_cast<dGeomID>(space); }

// The radius is 1, so two spheres overlap when their centres are less than 2 apart. The pairs
// expected in the tests follow from that.
dGeomID Sphere(dSpaceID space, dReal x, dReal y = 0, dReal z = 0)
{
    const dGeomID sphere = dCreateSphere(space, 1);
    phys::GeomSetPosition(sphere, x, y, z);
    return sphere;
}

// The library makes some blocks once, on first use of a kind; counts start after that.
void WarmUp()
{
    const dSpaceID space = dHashSpaceCreate(nullptr);
    dSimpleSpaceCreate(space);
    const dGeomID transform = dCreateGeomTransform(space);
    phys::GeomTransformSetGeom(transform, Sphere(nullptr, 0));
    phys::GeomDisable(Sphere(space, 0));
    phys::SpaceDestroy(space);
}

// Pairs seen by a pass; a space met in a pair is collided with the other geom.
struct PassRecord {
    std::vector<std::pair<dGeomID, dGeomID>> pairs;
    // Works once: the callback clears it after disabling the geom.
    dGeomID disableOnFirstPair = nullptr;

    bool Saw(dGeomID geom) const
    {
        return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == geom || p.second == geom; });
    }
};

void RecordPair(void* data, dGeomID o1, dGeomID o2)
{
    PassRecord& record = *static_cast<PassRecord*>(data);
    // A pass reports a sub-space as a single geom. Colliding it with the other one calls back here
    // with the same record, until both sides are plain geoms.
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2)) {
        phys::SpaceCollide2(o1, o2, data, RecordPair);
        return;
    }
    // Recorded before the disable below, so the first pair may still contain the geom that is
    // about to be disabled.
    record.pairs.emplace_back(o1, o2);
    if (record.disableOnFirstPair) {
        phys::GeomDisable(record.disableOnFirstPair);
        record.disableOnFirstPair = nullptr;
    }
}

TEST_F(CollisionTest, DisablingTwiceOrEnablingTwiceChangesNothing)
{
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    const dGeomID first = Sphere(space, 0);
    const dGeomID second = Sphere(space, 5);
    // The second round repeats the call on a geom that is already in that state and must find
    // everything unchanged.
    for (int round = 0; round < 2; ++round) {
        phys::GeomDisable(first);
        EXPECT_FALSE(phys::GeomIsEnabled(first));
        // The library now lists only the enabled sphere, while the layer still counts both and
        // still names the space of the disabled one.
        EXPECT_EQ(dSpaceGetNumGeoms(space), 1);
        EXPECT_EQ(dSpaceGetGeom(space, 0), second);
        EXPECT_EQ(phys::SpaceGetGeomCount(space), 2);
        EXPECT_EQ(phys::GeomGetSpace(first), space);
    }
    for (int round = 0; round < 2; ++round) {
        phys::GeomEnable(first);
        EXPECT_TRUE(phys::GeomIsEnabled(first));
        EXPECT_EQ(dSpaceGetNumGeoms(space), 2);
        EXPECT_EQ(phys::SpaceGetGeomCount(space), 2);
        EXPECT_EQ(phys::GeomGetSpace(first), space);
    }
    phys::SpaceDestroy(space);
}

TEST_F(CollisionTest, DisabledSubSpaceIsLeftOutOfPassesAndOfTheBoxUntilEnabled)
{
    const dSpaceID main = dHashSpaceCreate(nullptr);
    const dGeomID outside = Sphere(main, 0);
    const dSpaceID sub = dSimpleSpaceCreate(main);
    const dGeomID touching = Sphere(sub, 0.5);
    // Far out on purpose. It touches nothing but stretches the box to x = 101, which shows whether
    // the sub-space is part of the box.
    Sphere(sub, 100);
    phys::GeomDisable(AsGeom(sub));

    PassRecord off;
    phys::SpaceCollide(main, &off, RecordPair);
    // The spheres at 0 and 0.5 overlap, so a pair would show up here if the sub-space were still
    // visited.
    EXPECT_TRUE(off.pairs.empty());
    dReal box[6];
    dGeomGetAABB(AsGeom(main), box);
    EXPECT_LT(box[1], 50);
    EXPECT_EQ(phys::GeomGetSpace(AsGeom(sub)), main);

    phys::GeomEnable(AsGeom(sub));
    PassRecord on;
    phys::SpaceCollide(main, &on, RecordPair);
    EXPECT_TRUE(on.Saw(outside) && on.Saw(touching));
    dGeomGetAABB(AsGeom(main), box);
    EXPECT_GT(box[1], 100);
    phys::SpaceDestroy(main);
}

// A geom moved between passes keeps a fresh box when a geom from elsewhere joins the space
// after the move (an object relinked to another collision cell beside a moving one).
TEST_F(CollisionTest, AGeomAddedAfterAnotherMovedLeavesTheMovedOnesBoxFresh)
{
    const dSpaceID space = dHashSpaceCreate(nullptr);
    const dSpaceID other = dSimpleSpaceCreate(nullptr);
    const dGeomID moved = Sphere(space, 0);
    const dGeomID partner = Sphere(space, 10);
    const dGeomID joining = Sphere(other, 20);
    // These passes bring the boxes up to date, so the later move is what makes one stale.
    PassRecord first;
    phys::SpaceCollide(space, &first, RecordPair);
    phys::SpaceCollide(other, &first, RecordPair);
    EXPECT_TRUE(first.pairs.empty());

    // Puts the sphere 1 away from its partner at 10, while the joining one at 20 touches neither.
    // The second pass must therefore find one pair; with the old box around 0 it would find none.
    // The move has to come before the add, as that order is what is being tested.
    phys::GeomSetPosition(moved, 9, 0, 0);
    phys::SpaceRemove(other, joining);
    phys::SpaceAdd(space, joining);
    PassRecord second;
    phys::SpaceCollide(space, &second, RecordPair);
    ASSERT_EQ(second.pairs.size(), 1u);
    EXPECT_TRUE(second.Saw(moved) && second.Saw(partner));
    phys::SpaceDestroy(space);
    phys::SpaceDestroy(other);
}

TEST_F(CollisionTest, SpaceWithAllMembersDisabledHasAnAllZeroBox)
{
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    // Both spheres are away from the origin, so zeros cannot come from a member's box.
    const dGeomID first = Sphere(space, 3, 4, 5);
    const dGeomID second = Sphere(space, -3, 1, 2);
    phys::GeomDisable(first);
    phys::GeomDisable(second);
    dReal box[6];
    dGeomGetAABB(AsGeom(space), box);
    for (dReal value : box)
        EXPECT_EQ(value, 0);
    phys::SpaceDestroy(space);
}

TEST_F(CollisionTest, DisableInsideANearCallbackFiltersAtOnceAndMovesTheListsAfterThePass)
{
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    const dGeomID a = Sphere(space, 0);
    const dGeomID b = Sphere(space, 0.5);
    const dGeomID c = Sphere(space, 1);
    PassRecord pass;
    // The callback disables this geom while the space is still being walked, when the library's
    // list must not be changed.
    pass.disableOnFirstPair = c;
    phys::SpaceCollide(space, &pass, RecordPair);
    // Three overlapping spheres make three pairs; the disabled one is in no pair after the first.
    ASSERT_FALSE(pass.pairs.empty());
    // Starts at 1 because the first pair was recorded before the disable took effect.
    for (size_t i = 1; i < pass.pairs.size(); ++i)
        EXPECT_TRUE(pass.pairs[i].first != c && pass.pairs[i].second != c);
    // With the pass over, the sphere has left the library's list, yet it remains a member of the
    // space.
    EXPECT_EQ(dSpaceGetNumGeoms(space), 2);
    EXPECT_EQ(phys::GeomGetSpace(c), space);

    PassRecord next;
    phys::SpaceCollide(space, &next, RecordPair);
    // Just the two enabled spheres are left, and the one added later comes first in the pair.
    EXPECT_EQ(next.pairs, (std::vector<std::pair<dGeomID, dGeomID>> {{b, a}}));
    phys::SpaceDestroy(space);
}

// A geom made during a pass waits for its space; asked again before the pass ends (an object
// moved to another space as soon as it is made), it goes where it was asked last.
struct WaitingAdds {
    dGeomID geom;
    dSpaceID first, second;
    bool done = false;
};

// Serves as a pass callback only to run code in the middle of a pass. It ignores the geoms it is
// given and acts on the first call alone.
void AddTwiceOnce(void* data, dGeomID, dGeomID)
{
    WaitingAdds& adds = *static_cast<WaitingAdds*>(data);
    if (adds.done)
        return;
    adds.done = true;
    phys::SpaceAdd(adds.first, adds.geom);
    // A geom whose add is still waiting reports no space. The second add is asked for only in that
    // state; had the first one taken effect at once, the test would fail for the other space.
    if (phys::GeomGetSpace(adds.geom) == nullptr)
        phys::SpaceAdd(adds.second, adds.geom);
}

TEST_F(CollisionTest, ASecondAddOfAGeomWhoseAddWaitsForThePassNamesItsSpace)
{
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    Sphere(space, 0);
    Sphere(space, 0.5);
    const dSpaceID other = dSimpleSpaceCreate(nullptr);
    for (const dSpaceID second : {space, other}) {
        SCOPED_TRACE(second == space ? "the same space" : "another space");
        test::LogCapture log;
        // A new sphere for each round, in no space and at 5, clear of the two that make the pass
        // call back.
        WaitingAdds adds {Sphere(nullptr, 5), space, second};
        phys::SpaceCollide(space, &adds, AddTwiceOnce);
        EXPECT_EQ(phys::GeomGetSpace(adds.geom), second);
        // Asking again while an add waits is allowed and logs nothing, unlike adding a geom that
        // is already a member.
        EXPECT_TRUE(log.texts().empty());
        // Leaves both spaces as they were, so the next round starts from the same state.
        phys::SpaceRemove(second, adds.geom);
        phys::GeomDestroy(adds.geom);
    }
    phys::SpaceDestroy(other);
    phys::SpaceDestroy(space);
}

TEST_F(CollisionTest, DestroyingACleanupSpaceDestroysItsDisabledMembers)
{
    // Must come before the counter is made, or blocks that the library keeps for good would look
    // like leaks.
    WarmUp();
    physicstest::AllocationCounter counter;
    const dSpaceID space = dHashSpaceCreate(nullptr);
    const dSpaceID sub = dSimpleSpaceCreate(space);
    const dGeomID sphere = Sphere(space, 0);
    Sphere(sub, 1);
    // Disabled members occur at both levels here, and the sub-space is disabled as well, so the
    // destroy has to reach geoms that the library's lists no longer hold.
    phys::GeomDisable(Sphere(sub, 2));
    phys::GeomDisable(AsGeom(sub));
    phys::GeomDisable(sphere);
    // The address itself does not matter; a geom that carries owner data must also leave nothing
    // behind.
    phys::GeomSetData(sphere, &counter);
    EXPECT_GT(counter.liveBlocks(), 0);
    phys::SpaceDestroy(space);
    EXPECT_EQ(counter.liveBlocks(), 0);
}

TEST_F(CollisionTest, SpaceWithoutCleanupLeavesItsMembersInNoSpace)
{
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    // Without cleanup the members outlive their space. Both kinds must lose their link to it,
    // since a disabled one is not in the list that the library clears, and the test then destroys
    // them itself.
    dSpaceSetCleanup(space, 0);
    const dGeomID enabled = Sphere(space, 0);
    const dGeomID disabled = Sphere(space, 1);
    phys::GeomDisable(disabled);
    phys::SpaceDestroy(space);
    EXPECT_EQ(phys::GeomGetSpace(enabled), nullptr);
    EXPECT_EQ(phys::GeomGetSpace(disabled), nullptr);
    phys::GeomDestroy(enabled);
    phys::GeomDestroy(disabled);
}

TEST_F(CollisionTest, MembershipFollowsTheEnabledFlag)
{
    test::LogCapture log;
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    const dSpaceID other = dSimpleSpaceCreate(nullptr);
    const dGeomID geom = Sphere(nullptr, 0);
    phys::GeomDisable(geom);
    // A geom that is disabled when added joins for the layer only; the library's list stays empty.
    phys::SpaceAdd(space, geom);
    EXPECT_EQ(dSpaceGetNumGeoms(space), 0);
    EXPECT_EQ(phys::GeomGetSpace(geom), space);
    // A geom has one space at a time. This add is refused with a message and leaves the geom where
    // it is.
    phys::SpaceAdd(other, geom);
    EXPECT_EQ(phys::GeomGetSpace(geom), space);
    phys::SpaceRemove(other, geom);
    // One message for the refused add and one for the removal from a space that the geom is not
    // in.
    EXPECT_EQ(log.texts().size(), 2u);
    phys::SpaceRemove(space, geom);
    EXPECT_EQ(phys::GeomGetSpace(geom), nullptr);
    EXPECT_EQ(phys::SpaceGetGeomCount(space), 0);
    // Enabling after the removal must not bring the geom back into the space it was in while
    // disabled.
    phys::GeomEnable(geom);
    EXPECT_EQ(phys::GeomGetSpace(geom), nullptr);
    phys::SpaceDestroy(space);
    phys::SpaceDestroy(other);
    phys::GeomDestroy(geom);
}

TEST_F(CollisionTest, HiddenBodyIsLeftOutOfContactsOnly)
{
    physicstest::TestWorld world;
    const dBodyID body = world.Body();
    const dGeomID geom = Sphere(nullptr, 0);
    dGeomSetBody(geom, body);
    EXPECT_EQ(phys::GeomGetContactBody(geom), body);
    phys::GeomHideBody(geom);
    EXPECT_EQ(phys::GeomGetContactBody(geom), nullptr);
    // The attachment itself is untouched: the library still knows the body, and only the answer
    // meant for contacts is null.
    EXPECT_EQ(dGeomGetBody(geom), body);
    phys::GeomShowBody(geom);
    EXPECT_EQ(phys::GeomGetContactBody(geom), body);
    phys::GeomDestroy(geom);
}

TEST_F(CollisionTest, MovingTheInnerGeomOfATransformUpdatesTheTransformsBox)
{
    WarmUp();
    physicstest::AllocationCounter counter;
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    const dGeomID transform = dCreateGeomTransform(space);
    dGeomTransformSetCleanup(transform, 1);
    const dGeomID inner = Sphere(nullptr, 0);
    phys::GeomTransformSetGeom(transform, inner);
    // The link back from the inner geom is what lets a move of that geom reach the transform.
    EXPECT_EQ(phys::GeomGetTransform(inner), transform);
    dReal box[6];
    dGeomGetAABB(transform, box);
    EXPECT_EQ(box[1], 1);
    // The library does not tell a transform that its inner geom has moved, so the layer must mark
    // the outer box as stale. The right edge then goes from 1 to 10 + 1 = 11.
    phys::GeomSetPosition(inner, 10, 0, 0);
    dGeomGetAABB(transform, box);
    EXPECT_EQ(box[1], 11);

    // The next inner geom replaces it; the old one is destroyed with the cleanup flag.
    phys::GeomTransformSetGeom(transform, Sphere(nullptr, 0));
    phys::SpaceDestroy(space);
    // Zero shows that the replaced sphere was freed as well as the one still inside the transform.
    EXPECT_EQ(counter.liveBlocks(), 0);
}

TEST_F(CollisionTest, OwnerSlotsKeepWhatTheyAreGiven)
{
    const dGeomID geom = Sphere(nullptr, 0);
    int owner = 0;
    // Both slots of a new geom start out null.
    EXPECT_EQ(phys::GeomGetData(geom), nullptr);
    EXPECT_EQ(phys::GeomGetCallback(geom), nullptr);
    phys::GeomSetData(geom, &owner);
    // The callback does nothing, as the test only looks at whether the slot is filled.
    phys::GeomSetCallback(geom, [](dGeomID) {});
    EXPECT_EQ(phys::GeomGetData(geom), &owner);
    EXPECT_NE(phys::GeomGetCallback(geom), nullptr);
    phys::GeomDestroy(geom);
}

}  // namespace
