/*
 * Checks what a trace world says about bodies in a shell world: whether a segment runs into one,
 * who owns it and how it stands to the player. Segment queries need a ray, made by CreateRay and
 * given up by DestroyRay. Owner and relation queries go by object id and work without one.
 */
#include "GameLogic/TraceWorld.h"

#include "ShellWorldFixture.h"

namespace traceworldtest {
namespace {

using namespace shellworld;

class TraceWorldRays : public ShellWorld {
protected:
    ai::TraceWorld world;
};

TEST_F(TraceWorldRays, ASegmentIsBlockedByWhatLiesOnItUnlessThatIsExcluded)
{
    Crate* crate = NewCrate({200, 5, 64});
    const CVector start(10, 5, 64), end(300, 5, 64);
    // The crate already lies on the segment, but without a ray nothing counts as blocking.
    EXPECT_FALSE(world.IsSegmentBlocked(start, end, -1));
    world.CreateRay();
    ASSERT_TRUE(world.HasRay());
    EXPECT_TRUE(world.IsSegmentBlocked(start, end, -1));
    EXPECT_FALSE(world.IsSegmentBlocked(start, {150, 5, 64}, -1));
    EXPECT_FALSE(world.IsSegmentBlocked(start, end, crate->GetId()));
    EXPECT_TRUE(world.IsSegmentBlocked(start, end, crate->GetId() + 1));
    world.DestroyRay();
    EXPECT_FALSE(world.HasRay());
}

TEST_F(TraceWorldRays, BodiesAnswerTheirOwnersAndTheirRelationToThePlayer)
{
    auto* part = Add<PhysicBody>({100, 5, 64});
    auto* loosePart = Add<PhysicBody>({100, 5, 90});
    Crate* owner = NewCrate({300, 5, 64});
    part->owner = owner;
    EXPECT_EQ(owner->GetId(), world.GetBodyOwner(part->GetId()));
    EXPECT_EQ(-1, world.GetBodyOwner(loosePart->GetId()));
    EXPECT_EQ(-1, world.GetBodyOwner(ai::MakeObjId(999, 3)));

    // With no player set the relation is 0, the same answer as for an unknown id.
    EXPECT_EQ(0, world.GetRelationToPlayer(part->GetId()));
    Crate* player = NewCrate({500, 5, 64});
    services.player = player;
    player->SetBelong(7);
    part->SetBelong(7);
    EXPECT_EQ(4, world.GetRelationToPlayer(part->GetId()));
    EXPECT_EQ(0, world.GetRelationToPlayer(ai::MakeObjId(999, 3)));
}

}  // namespace
}  // namespace traceworldtest
