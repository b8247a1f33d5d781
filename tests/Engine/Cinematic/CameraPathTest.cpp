/*
 * Builds camera paths from a few points and checks their timing, interpolation, measured length,
 * editing and XML form. A built path stores its authored points between a copy of the first and a
 * copy of the last, so authored point i sits at m_points[i + 1] and the stored count is two
 * higher. Most tests go through PathThrough, which adds the points, sets the duration and builds
 * the spline, and then sample the result with At. The duration has to be set before the build,
 * because the build turns it into each point's flyTime.
 */
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Cinematic/CameraPath.h"
#include "support/AssertRecorder.h"
#include "support/ConsolePrints.h"
#include "support/HeadlessApplication.h"
#include "support/KernelBlocksOnCHeap.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

Quaternion TurnAroundY(float angle)
{
    Quaternion q;
    q.FromAxisAngle(CVector(0, 1, 0), angle);
    return q;
}

// The defaults give an unrotated point with zoom 1 and speed 1, so a test spells out just what it
// is about.
CinematicPoint Point(const CVector& coord, const Quaternion& rotation = {}, float zoom = 1.0f, float speed = 1.0f)
{
    CinematicPoint point;
    point.coord = coord;
    point.rotation = rotation;
    point.zoom = zoom;
    point.speed = speed;
    return point;
}

// The 1 passed to BuildSpline is the first authored point's stored index, as index 0 holds the end
// copy.
CameraPath PathThrough(const std::vector<CinematicPoint>& points, float seconds)
{
    CameraPath path;
    for (const CinematicPoint& point : points)
        path.AddPoint(point);
    path.m_fullTime = seconds;
    path.BuildSpline(1, true);
    return path;
}

struct Sample {
    CVector position;
    Quaternion rotation;
    float zoom = 0.0f;
};

// A failed evaluation is reported with its time, but the sample is still returned, so the caller's
// own checks run as well.
Sample At(const CameraPath& path, float t)
{
    Sample sample;
    EXPECT_TRUE(path.Evaluate(t, sample.position, sample.rotation, sample.zoom)) << t;
    return sample;
}

void ExpectVectorNear(const CVector& expected, const CVector& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The same rotation, whichever sign the quaternion has.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual, float tolerance)
{
    // For unit quaternions the dot is the cosine of half the angle between the rotations, so 1 and
    // -1 both mean no difference.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(expected, actual)), 1.0f, tolerance);
}

TEST(CameraPath, OnePointIsStoredFourTimesAndHoldsAtEveryTime)
{
    const CinematicPoint point = Point({3, 4, 5}, TurnAroundY(0.5f), 2.0f);
    CameraPath path = PathThrough({point}, 5.0f);
    // A lone point is doubled to make a segment, and the two end copies bring the count to 4.
    ASSERT_EQ(4, path.GetStoredCount());
    for (const CinematicPoint& stored : path.m_points)
        EXPECT_TRUE(stored.IsNear(point));
    // Times before 0 and past the 5 seconds must hold the point as well.
    for (float t : {-1.0f, 0.0f, 2.5f, 5.0f, 9.0f}) {
        const Sample sample = At(path, t);
        ExpectVectorNear(point.coord, sample.position, 1e-5f);
        ExpectSameRotation(point.rotation, sample.rotation, 1e-5f);
        EXPECT_NEAR(2.0f, sample.zoom, 1e-5f) << t;
    }
    // Removing the ends also undoes the doubling, which leaves the one authored point.
    path.RemoveSplineEnds();
    EXPECT_EQ(1, path.GetStoredCount());
}

TEST(CameraPath, TwoPointsAreTimedAtTheirEndsAndMeetHalfWayAtHalfTime)
{
    const float turn = 1.2f;
    const CameraPath path = PathThrough({Point({0, 0, 0}, {}, 1.0f), Point({10, 0, 0}, TurnAroundY(turn), 3.0f)}, 4.0f);
    ASSERT_EQ(4, path.GetStoredCount());
    // Indices 1 and 2 are the authored points; 0 and 3 are the end copies.
    EXPECT_FLOAT_EQ(0.0f, path.m_points[1].flyTime);
    EXPECT_FLOAT_EQ(4.0f, path.m_points[2].flyTime);
    EXPECT_NEAR(10.0f, path.m_fullLength, 1e-3f);

    const Sample middle = At(path, 2.0f);
    ExpectVectorNear({5, 0, 0}, middle.position, 1e-4f);
    // One axis: the squad through the doubled ends turns by half the angle.
    ExpectSameRotation(TurnAroundY(turn / 2), middle.rotation, 1e-5f);
    EXPECT_NEAR(2.0f, middle.zoom, 1e-5f);

    ExpectVectorNear({0, 0, 0}, At(path, 0.0f).position, 1e-5f);
    // Half a second past the end, the path stays at its last point instead of extrapolating.
    const Sample beyond = At(path, 4.5f);
    ExpectVectorNear({10, 0, 0}, beyond.position, 1e-5f);
    ExpectSameRotation(TurnAroundY(turn), beyond.rotation, 1e-5f);
    EXPECT_FLOAT_EQ(3.0f, beyond.zoom);
}

TEST(CameraPath, SpeedsAtTheEndsShapeTheSegmentParameter)
{
    // Evenly spaced points on a line: the curve's position is linear in its parameter.
    const CameraPath path = PathThrough({Point({0, 0, 0}), Point({10, 0, 0}, {}, 1, 1), Point({20, 0, 0}, {}, 1, 3),
                                         Point({30, 0, 0}, {}, 1, 3)},
                                        6.0f);
    ASSERT_EQ(6, path.GetStoredCount());
    // Stored points 2 and 3 are those at x = 10 and x = 20, with speeds 1 and 3. A speed rising
    // evenly from 1 to 3 covers 0.5 + 0.25 = 0.75 of a total of 2 by half time, which is 3/8, so x
    // = 10 + 3.75 = 13.75.
    const float start = path.m_points[2].flyTime, end = path.m_points[3].flyTime;
    ASSERT_LT(start, end);
    // From speed 1 to speed 3, half the segment's time covers 3/8 of it.
    EXPECT_NEAR(13.75f, At(path, (start + end) / 2).position.x, 1e-4f);
    // The fast segment takes less time than the slow first one.
    EXPECT_LT(end - start, start - path.m_points[1].flyTime);
    EXPECT_FLOAT_EQ(6.0f, path.m_points[4].flyTime);
}

TEST(CameraPath, NegatedNeighbourRotationsTakeTheShortWay)
{
    // Multiplying by -1 keeps the rotation but makes the dot with its neighbour negative. Blending
    // such a pair as it stands would turn the long way round, so the build has to flip the sign.
    const Quaternion turned = TurnAroundY(0.2f);
    const CameraPath path = PathThrough({Point({0, 0, 0}), Point({10, 0, 0}, turned * -1.0f)}, 2.0f);
    for (int i = 1; i < path.GetStoredCount(); ++i)
        EXPECT_GE(Quaternion::Dot(path.m_points[i - 1].rotation, path.m_points[i].rotation), 0.0f) << i;
    ExpectSameRotation(TurnAroundY(0.1f), At(path, 1.0f).rotation, 1e-5f);
}

TEST(CameraPath, EmptyAndZeroTimePathsStayDefined)
{
    CameraPath empty;
    // The outputs start with recognisable values to show that a refused evaluation leaves them
    // alone.
    CVector position(1, 2, 3);
    Quaternion rotation = TurnAroundY(1.0f);
    float zoom = 7.0f;
    EXPECT_FALSE(empty.Evaluate(1.0f, position, rotation, zoom));
    ExpectVectorNear({1, 2, 3}, position, 0.0f);
    EXPECT_FLOAT_EQ(7.0f, zoom);

    // All times 0: the first authored point, no division by the zero duration.
    const CameraPath instant = PathThrough({Point({0, 0, 0}), Point({10, 0, 0})}, 0.0f);
    const Sample sample = At(instant, 0.0f);
    ExpectVectorNear({0, 0, 0}, sample.position, 1e-5f);
    EXPECT_FALSE(std::isnan(sample.rotation.w));
}

TEST(CameraPath, ChordOfOneUnitIsMeasuredWithBoundedSamples)
{
    // The sampling step shrinks to 0 toward a chord of 1.
    for (float chord : {1.0f, 1.0000001f, 0.9999999f}) {
        // The two other chords lie within two float steps of 1, one on each side, where a step
        // derived from the distance to 1 would be almost 0.
        const CameraPath path = PathThrough({Point({0, 0, 0}), Point({chord, 0, 0})}, 1.0f);
        EXPECT_NEAR(chord, path.m_fullLength, 1e-4f);
    }
}

TEST(CameraPath, SegmentsReadOnlyStoredPointsWhateverTheEndsHold)
{
    // A point that is not a number fails the chord test that keeps the end segments short, for
    // every number of points. The paths' points lie in blocks of their own, where the sanitizer
    // tree sees a read past either end.
    testsupport::KernelBlocksOnCHeap heap;
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        for (const float end : {NAN, INFINITY}) {
            std::vector<CinematicPoint> points;
            for (int k = 0; k < count; ++k)
                points.push_back(Point({10.0f * float(k), 0, 0}));
            // With a single point both lines change the same one, so it is bad in x and z at once.
            points.front().coord.x = end;
            points.back().coord.z = end;
            const CameraPath path = PathThrough(points, 1.0f);
            // Segment i runs from stored point i to i + 1, so the last valid index is the count
            // minus 2. The lengths are ignored here; what matters is which memory the calls read.
            for (int i = 0; i + 1 < path.GetStoredCount(); ++i)
                path.SegmentLength(i);
        }
    }
    const CameraPath line = PathThrough({Point({0, 0, 0}), Point({10, 0, 0})}, 1.0f);
    // Segment 1 joins the two authored points. Segments 0 and 2 join a point to its own end copy
    // and have no length.
    EXPECT_NEAR(10.0f, line.SegmentLength(1), 1e-3f);
    EXPECT_FLOAT_EQ(0.0f, line.SegmentLength(0));
    EXPECT_FLOAT_EQ(0.0f, line.SegmentLength(2));
}

TEST(CameraPath, StartBeforeTheFirstPointIsRefused)
{
    test::AssertRecorder asserts;
    CameraPath path = PathThrough({Point({0, 0, 0}), Point({10, 0, 0})}, 4.0f);
    // Both values are set after a valid build to reveal a refused call that still does work: a
    // rebuild would move the last flyTime from 4 to 8, and a measurement would replace the -1.
    path.m_fullTime = 8.0f;
    path.m_fullLength = -1.0f;
    path.BuildSpline(0, true);
    path.ComputeLength(0);
    EXPECT_EQ((std::vector<std::string>{"pointNum >= 1", "pointNum >= 1"}), asserts.texts());
    EXPECT_FLOAT_EQ(4.0f, path.m_points[2].flyTime);
    EXPECT_FLOAT_EQ(-1.0f, path.m_fullLength);
}

TEST(CameraPath, PointEditsKeepTheEndCopiesAndRefuseBadIndices)
{
    testsupport::HeadlessApplication application{"Skidrail.log"};
    // The four points lie well apart, so IsNear can tell which one ended up at an index.
    const CinematicPoint a = Point({0, 0, 0}), b = Point({10, 0, 0}), c = Point({20, 0, 0}), n = Point({5, 5, 5});
    struct Case {
        const char* name;
        std::function<void(CameraPath&)> edit;
        std::vector<CinematicPoint> authored;  // empty: unchanged and the message printed
    };
    // With three authored points, an insert accepts 0 to 3, since 3 appends, while setting or
    // removing at 3 is already out of range.
    const Case cases[] = {
        {"insert at the front", [&](CameraPath& p) { p.InsertPoint(0, n); }, {n, a, b, c}},
        {"insert at the end", [&](CameraPath& p) { p.InsertPoint(3, n); }, {a, b, c, n}},
        {"insert past the end", [&](CameraPath& p) { p.InsertPoint(4, n); }, {}},
        {"insert before the front", [&](CameraPath& p) { p.InsertPoint(-1, n); }, {}},
        {"set the last", [&](CameraPath& p) { p.SetPoint(2, n); }, {a, b, n}},
        {"set past the end", [&](CameraPath& p) { p.SetPoint(3, n); }, {}},
        {"remove the first", [&](CameraPath& p) { p.RemovePoint(0); }, {b, c}},
        {"remove past the end", [&](CameraPath& p) { p.RemovePoint(3); }, {}},
        {"add", [&](CameraPath& p) { p.AddPoint(n); }, {a, b, c, n}},
    };
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.name);
        CameraPath path = PathThrough({a, b, c}, 3.0f);
        // Created after the path is built, so the lines compared below come from the edit.
        test::ConsolePrints prints;
        edit.edit(path);
        const std::vector<CinematicPoint> expected = edit.authored.empty() ? std::vector{a, b, c} : edit.authored;
        ASSERT_EQ(int(expected.size()) + 2, path.GetStoredCount());
        // The end copies must follow the edit: after an insert at the front, both m_points[0] and
        // m_points[1] hold the new point.
        EXPECT_TRUE(path.m_points.front().IsNear(expected.front()));
        EXPECT_TRUE(path.m_points.back().IsNear(expected.back()));
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(path.m_points[i + 1].IsNear(expected[i])) << i;
        const std::vector<std::string> message{"Error: invalid point number"};
        EXPECT_EQ(edit.authored.empty() ? message : std::vector<std::string>{}, prints.Lines());
    }
}

TEST(CameraPath, WrittenPathsReadBackToTheSameAuthoredPoints)
{
    using tkx::cmn::XmlNode;
    const std::vector<CinematicPoint> authored = {
        Point({1.23456f, -2.5f, 300.0004f}, TurnAroundY(0.3f), 1.5f, 2.25f),
        Point({-4, 5.5f, 6}, TurnAroundY(-1.1f), 0.75f, 0.5f)};
    // The second round writes a path of one point, whose stored form is doubled.
    for (const std::vector<CinematicPoint>& points : {authored, std::vector{authored[0]}}) {
        const CameraPath written = PathThrough(points, 6.5f);
        auto document = test::NewDocument();
        ref_ptr<XmlNode> element(document->CreateNode(tkx::cmn::XML_ELEMENT, "Path"));
        ASSERT_TRUE(document->AppendChild(element.get()));
        ASSERT_TRUE(written.WriteToXmlNode(document.get(), element.get()));

        auto reread = test::ParseDocument(test::SaveToString(*document));
        // An empty node serves as a handle that FirstChild and NextSibling point at an element.
        ref_ptr<XmlNode> read(reread->CreateNode(tkx::cmn::XML_EMPTY));
        ASSERT_TRUE(reread->FirstChild(read.get(), "Path"));
        ref_ptr<XmlNode> child(reread->CreateNode(tkx::cmn::XML_EMPTY));
        int elements = 0;
        for (bool found = read->FirstChild(child.get(), "Point"); found; found = child->NextSibling(child.get(), "Point"))
            ++elements;
        // The doubled single point is written as two elements, so reading it back gives the same
        // four stored points.
        EXPECT_EQ(points.size() == 1 ? 2 : int(points.size()), elements);

        CameraPath path;
        // Reading must also rebuild the spline: no build is called here, yet the length, end
        // copies and fly times are compared below.
        path.ReadFromXmlNode(reread.get(), read.get());
        EXPECT_FLOAT_EQ(6.5f, path.m_fullTime);
        EXPECT_NEAR(written.m_fullLength, path.m_fullLength, 5e-4f);
        ASSERT_EQ(written.GetStoredCount(), path.GetStoredCount());
        for (int i = 0; i < path.GetStoredCount(); ++i) {
            const CinematicPoint& expected = written.m_points[size_t(i)];
            const CinematicPoint& actual = path.m_points[size_t(i)];
            ExpectVectorNear(expected.coord, actual.coord, 5e-4f);
            // Components are compared one by one, so unlike in ExpectSameRotation a flipped sign
            // fails.
            for (float component : {expected.rotation.x - actual.rotation.x, expected.rotation.y - actual.rotation.y,
                                    expected.rotation.z - actual.rotation.z, expected.rotation.w - actual.rotation.w})
                EXPECT_NEAR(0.0f, component, 5e-5f);
            EXPECT_NEAR(expected.zoom, actual.zoom, 5e-4f);
            EXPECT_NEAR(expected.speed, actual.speed, 5e-4f);
            EXPECT_NEAR(expected.flyTime, actual.flyTime, 5e-4f);
        }
    }
}

}  // namespace
