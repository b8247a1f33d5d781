// The list of target spheres: the newest first, each unlinked when it goes; probes never listed.
#include "LiveWorldFixture.h"

#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"

namespace livetest {
namespace {

using ai::g_IntersectionSphereList;
using ai::IntersectionSphere;

using SphereList = LiveWorld;

// Covers the three places a sphere can be unlinked from: the middle, where both neighbours must be
// joined, the head, where the global pointer moves on, and the last one left, where it returns to
// null.
TEST_F(SphereList, TargetsAreLinkedNewestFirstAndUnlinkedWhenDeleted)
{
    // The list is global, so a sphere left behind by another test would break the checks below;
    // both tests here delete all they create.
    ASSERT_EQ(g_IntersectionSphereList, nullptr);
    IntersectionSphere* first = IntersectionSphere::Create(0, nullptr, 1.0f);
    EXPECT_EQ(g_IntersectionSphereList, first);
    EXPECT_EQ(first->GetPrevious(), nullptr);
    EXPECT_EQ(first->GetNext(), nullptr);

    IntersectionSphere* middle = IntersectionSphere::Create(0, nullptr, 1.0f);
    IntersectionSphere* last = IntersectionSphere::Create(0, nullptr, 1.0f);
    EXPECT_EQ(g_IntersectionSphereList, last);
    EXPECT_EQ(last->GetNext(), middle);
    EXPECT_EQ(middle->GetPrevious(), last);
    EXPECT_EQ(middle->GetNext(), first);
    EXPECT_EQ(first->GetPrevious(), middle);

    delete middle;
    EXPECT_EQ(last->GetNext(), first);
    EXPECT_EQ(first->GetPrevious(), last);
    delete last;
    EXPECT_EQ(g_IntersectionSphereList, first);
    EXPECT_EQ(first->GetPrevious(), nullptr);
    delete first;
    EXPECT_EQ(g_IntersectionSphereList, nullptr);
}

// The first argument of Create decides: 0 lists the sphere, 1 does not. The probe is made second,
// so it would become the head if it were linked.
TEST_F(SphereList, ProbesStayOutOfTheList)
{
    IntersectionSphere* target = IntersectionSphere::Create(0, nullptr, 1.0f);
    IntersectionSphere* probe = IntersectionSphere::Create(1, nullptr, 1.0f);
    EXPECT_EQ(g_IntersectionSphereList, target);
    EXPECT_EQ(target->GetPrevious(), nullptr);
    EXPECT_EQ(probe->GetPrevious(), nullptr);
    EXPECT_EQ(probe->GetNext(), nullptr);
    delete probe;
    EXPECT_EQ(g_IntersectionSphereList, target);
    EXPECT_EQ(target->GetNext(), nullptr);
    delete target;
    EXPECT_EQ(g_IntersectionSphereList, nullptr);
}

}  // namespace
}  // namespace livetest
