/*
 * Drives line-of-sight queries through the trace manager against a world that records each segment
 * and returns a preset answer. Posting queues a query and returns the last known result;
 * processing the queue performs the traces, so a new answer is seen by a later post. The tests
 * move a clock by hand to cross the query interval. The fixture creates the shared ray before each
 * test and removes it afterwards.
 */
#include "Engine/TraceLineManager.h"

#include "Engine/GameInterface.h"
#include "Engine/ITraceWorld.h"
#include "Engine/scene/SceneDoubles.h"
#include "support/AssertRecorder.h"
#include "support/SceneWorldDouble.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tracelinemanagertest {
namespace {

using tkx::TraceLine;
namespace manager = tkx::TraceLineManager;

// Records the segments traced through it and answers from its fields.
class RecordingTraceWorld final : public tkx::ITraceWorld {
public:
    // Registers itself as the game's trace world for its lifetime, so one instance at a time may
    // exist.
    RecordingTraceWorld() { tkx::GetGameInterface().traceWorld = this; }
    ~RecordingTraceWorld() override { tkx::GetGameInterface().traceWorld = nullptr; }
    int GetRelationToPlayer(int32_t) override { return 0; }
    int32_t GetBodyOwner(int32_t bodyWord) override
    {
        const auto found = owners.find(bodyWord);
        // A body without an entry has no owner, given as -1.
        return found == owners.end() ? -1 : found->second;
    }
    void CreateRay() override
    {
        ++raysMade;
        hasRay = true;
    }
    void DestroyRay() override { hasRay = false; }
    bool HasRay() const override { return hasRay; }
    bool IsSegmentBlocked(const CVector& start, const CVector& end, int32_t excludedId) override
    {
        traces.push_back({start, end, excludedId});
        return blocked;
    }

    struct Traced {
        CVector start, end;
        int32_t excludedId;
    };
    std::map<int32_t, int32_t> owners;
    std::vector<Traced> traces;
    bool hasRay = false;
    // Blocked by default, so a traced answer differs from the false a query returns before its
    // first trace.
    bool blocked = true;
    int raysMade = 0;
};

class TraceLineQueries : public ::testing::Test {
protected:
    TraceLineQueries()
    {
        // The members are already built here, so the recording world is registered when the ray is
        // requested from it.
        manager::SetupRayGeom(true);
        // Past the first interval after the timer's start.
        m_clock.Advance(600);
    }
    ~TraceLineQueries() override
    {
        // Empties the queue while the ray and the world still exist; the members are destroyed
        // after this body.
        manager::ProcessQueries();
        manager::SetupRayGeom(false);
    }

    test::CVarOverride m_mainThread {CVAR(mt_render_in_separate_thread), "no"};
    scenetest::TestClock m_clock;
    testsupport::SceneWorldDouble m_scene;
    RecordingTraceWorld m_world;
    const CVector m_from {1.0f, 2.0f, 3.0f};
    const CVector m_to {4.0f, 5.0f, 6.0f};
};

TEST_F(TraceLineQueries, PostAnswersTheTraceOfAnEarlierFrame)
{
    TraceLine query(500);
    EXPECT_FALSE(query.Post(m_from, m_to));
    EXPECT_TRUE(m_world.traces.empty());
    manager::ProcessQueries();
    ASSERT_EQ(1u, m_world.traces.size());
    EXPECT_EQ(m_to.x, m_world.traces[0].end.x);
    EXPECT_EQ(-1, m_world.traces[0].excludedId);
    // The clock has not moved: the stored answer is returned without waiting for another interval.
    EXPECT_TRUE(query.Post(m_from, m_to));
}

TEST_F(TraceLineQueries, TracesAtMostOncePerInterval)
{
    TraceLine query(500);
    query.Post(m_from, m_to);
    // A second post in the same interval adds no second trace.
    query.Post(m_from, m_to);
    manager::ProcessQueries();
    EXPECT_EQ(1u, m_world.traces.size());
    EXPECT_EQ(0u, manager::GetQueuedCount());
    // Exactly 500 after the trace is still too early; at 501 the query runs. The post turned away
    // at 500 does not restart the interval.
    m_clock.Advance(500);
    query.Post(m_from, m_to);
    manager::ProcessQueries();
    EXPECT_EQ(1u, m_world.traces.size());
    m_clock.Advance(1);
    query.Post(m_from, m_to);
    manager::ProcessQueries();
    EXPECT_EQ(2u, m_world.traces.size());
}

TEST_F(TraceLineQueries, FirstTraceFixesTheOwnerExclusionFromTheNearestBody)
{
    // grandparent (body 9, owner 42) > parent (body 5, no owner) > node; a query whose node has
    // no ancestor with an owned body keeps excluding nothing.
    SgNode grandparent, parent, node, lone;
    const int32_t ownedBody = 9, unownedBody = 5;
    grandparent.SetParam(4356, &ownedBody);
    parent.SetParam(4356, &unownedBody);
    m_world.owners[ownedBody] = 42;
    grandparent.AddChild(&parent);
    parent.AddChild(&node);
    TraceLine query(500), loneQuery(500);
    query.SetOwnerNode(&node);
    loneQuery.SetOwnerNode(&lone);
    query.Post(m_from, m_to);
    loneQuery.Post(m_from, m_to);
    manager::ProcessQueries();
    EXPECT_EQ(nullptr, query.GetOwnerNode());
    EXPECT_EQ(nullptr, loneQuery.GetOwnerNode());
    ASSERT_EQ(2u, m_world.traces.size());
    // The search climbs from the node, passes body 5 because its owner is -1, and stops at body 9
    // with owner 42.
    EXPECT_EQ(42, m_world.traces[0].excludedId);
    EXPECT_EQ(-1, m_world.traces[1].excludedId);

    // The exclusion was settled by the first trace and the node pointer dropped, so a changed
    // owner no longer matters.
    m_world.owners[ownedBody] = 77;
    m_clock.Advance(600);
    query.Post(m_from, m_to);
    manager::ProcessQueries();
    EXPECT_EQ(42, m_world.traces.back().excludedId);
    // The nodes are locals, so the links are undone before their destructors run.
    parent.RemoveChild(&node);
    grandparent.RemoveChild(&parent);
}

TEST_F(TraceLineQueries, DestroyedQueryLeavesNoEntryBehind)
{
    TraceLine kept(500);
    kept.Post(m_from, m_to);
    {
        TraceLine gone(500);
        gone.Post(m_to, m_from);
        gone.Post(m_to, m_from);
    }
    // Two posts of the destroyed query leave nothing; the one entry belongs to the query that is
    // still alive.
    EXPECT_EQ(1u, manager::GetQueuedCount());
    manager::ProcessQueries();
    ASSERT_EQ(1u, m_world.traces.size());
    EXPECT_EQ(m_from.x, m_world.traces[0].start.x);
}

TEST_F(TraceLineQueries, WithoutTheRayGeometryTracesAssertOnceAndKeepTheResult)
{
    manager::SetupRayGeom(false);
    TraceLine first(500), second(500);
    test::AssertRecorder asserts;
    first.Post(m_from, m_to);
    second.Post(m_from, m_to);
    manager::ProcessQueries();
    EXPECT_TRUE(m_world.traces.empty());
    EXPECT_EQ(std::vector<std::string> {"trace ray geometry exists"}, asserts.texts());
    // The world would have answered true, so false shows that the skipped trace left the result
    // alone.
    EXPECT_FALSE(first.Post(m_from, m_to));
    manager::SetupRayGeom(true);
    manager::SetupRayGeom(true);
    // One ray from the fixture and one from the first call above; the repeated call finds a ray
    // and makes none.
    EXPECT_EQ(2, m_world.raysMade);
}

}  // namespace
}  // namespace tracelinemanagertest
