// Cinematic paths: the vehicle points thinned to 0.1 apart, every camera point kept, unreadable
// points logged and skipped, the XML written back, the camera path shifted and the debug drawing.
#include "GameLogic/CinematicPath.h"

#include "support/DebugCanvasFake.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace gltest {
namespace {

using ai::CinematicPath;

// Wraps the children in a root element, moves the handle onto it and loads from there. The path is
// returned after the document is gone, so it must hold its points itself. "Town1" is the name that
// the error messages quote.
CinematicPath Read(const std::string& children)
{
    auto document = test::ParseDocument("<EntryPath>" + children + "</EntryPath>");
    auto node = test::NewHandle(*document);
    document->FirstChild(node.get(), "EntryPath");
    CinematicPath path;
    path.LoadFromXml(CStr("Town1"), document.get(), node.get());
    return path;
}

TEST(CinematicPath, VehiclePointsCloseToTheLastKeptOneAreDroppedCameraPointsAllKept)
{
    testlog::Open();
    const CinematicPath path = Read("<Point Pos='0 0'/><Point Pos='0.05 0.05'/><Point Pos='0.1 0'/>"
                                    "<Point Pos='0.1 0.15'/><Point Pos='0.05 0.2'/><Point Pos='10 -5'/>"
                                    "<CameraPoint Pos='1 2 3'/><CameraPoint Pos='1 2 3'/>"
                                    "<CameraPoint Pos='1 2 3.01'/>");
    // A point is measured against the last one kept. (0.1, 0) is exactly 0.1 from the start and is
    // still dropped, (0.1, 0.15) is kept, and (0.05, 0.2) goes because it is close to that one,
    // though not to the start.
    const auto& vehicle = path.GetVehiclePath();
    ASSERT_EQ(vehicle.size(), 3u) << "0.05 and 0.1 from the first are dropped, 0.15 from it is kept";
    EXPECT_FLOAT_EQ(vehicle[1].x, 0.1f);
    EXPECT_FLOAT_EQ(vehicle[1].y, 0.15f);
    EXPECT_FLOAT_EQ(vehicle[2].x, 10.0f);
    EXPECT_FLOAT_EQ(vehicle[2].y, -5.0f);
    // Two of the camera points are identical and the third is 0.01 away, yet none is dropped.
    EXPECT_EQ(path.GetCameraPath().size(), 3u);
}

TEST(CinematicPath, UnreadablePointsAreLoggedAndReadingGoesOn)
{
    testlog::Open();
    const size_t mark = testlog::Mark();
    const CinematicPath path = Read("<Point/><Point Pos='nan 1'/><Point Pos='4 5'/>"
                                    "<CameraPoint Pos='1 inf 2'/><CameraPoint Pos='7 8 9'/>");
    const std::string log = testlog::Since(mark);
    size_t vehicleErrors = 0;
    // Counts every occurrence by searching on from one past the last hit. Two are expected, one
    // for the point without a Pos and one for "nan 1", so the first error did not stop the
    // reading.
    for (size_t at = log.find("Error reading vehicle path for Town1"); at != std::string::npos;
         at = log.find("Error reading vehicle path for Town1", at + 1))
        ++vehicleErrors;
    EXPECT_EQ(vehicleErrors, 2u) << log;
    EXPECT_NE(log.find("Error reading camera path for Town1"), std::string::npos) << log;
    ASSERT_EQ(path.GetVehiclePath().size(), 1u);
    EXPECT_FLOAT_EQ(path.GetVehiclePath()[0].x, 4.0f);
    ASSERT_EQ(path.GetCameraPath().size(), 1u);
    EXPECT_FLOAT_EQ(path.GetCameraPath()[0].z, 9.0f);
}

TEST(CinematicPath, WrittenPathsReadBackAndTheCopyShiftsItsCameraPointsAlone)
{
    testlog::Open();
    const CinematicPath path = Read("<Point Pos='1.25 2'/><Point Pos='3 4'/><CameraPoint Pos='5 6 7'/>");
    auto document = test::NewDocument();
    auto node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "ExitPath");
    // The values have at most three decimals, which is what gets written, so they read back
    // unchanged. The paths go under an ExitPath element and the same LoadFromXml reads them,
    // whatever the element is called.
    path.SaveToXml(document.get(), node.get());
    auto child = test::NewHandle(*document);
    ASSERT_TRUE(node->FirstChild(child.get(), "Point"));
    EXPECT_STREQ(child->GetAttribute("Pos"), "1.250 2.000");
    ASSERT_TRUE(node->FirstChild(child.get(), "CameraPoint"));
    EXPECT_STREQ(child->GetAttribute("Pos"), "5.000 6.000 7.000");

    CinematicPath copy;
    copy.LoadFromXml(CStr("copy"), document.get(), node.get());
    ASSERT_EQ(copy.GetVehiclePath().size(), 2u);
    EXPECT_FLOAT_EQ(copy.GetVehiclePath()[0].x, 1.25f);
    // The offset takes (5, 6, 7) to zero in the copy. The source must keep its 5, so the two may
    // not share their camera points.
    CinematicPath shifted = copy;
    shifted.OffsetCameraPath(CVector(-5, -6, -7));
    EXPECT_FLOAT_EQ(shifted.GetCameraPath()[0].Length(), 0.0f);
    EXPECT_FLOAT_EQ(copy.GetCameraPath()[0].x, 5.0f);
    EXPECT_FLOAT_EQ(shifted.GetVehiclePath()[1].y, 4.0f);
}

// The height equals x, so a drawn height tells at which x the terrain was asked: 12 means 2 from
// the slope and 10 added.
struct Slope final : ai::ITerrainHeights {
    float GetHeight(float x, float) override { return x; }
};

TEST(CinematicPath, DebugDrawingCrossesThePointsAndJoinsThem)
{
    testlog::Open();
    const CinematicPath path =
        Read("<Point Pos='2 0'/><Point Pos='4 0'/><CameraPoint Pos='0 50 0'/><CameraPoint Pos='0 60 0'/>");
    test::DebugCanvasFake canvas;
    Slope slope;
    // The services are global and point at two locals, so they have to be cleared before this test
    // returns.
    ai::GetDebugDrawServices() = {&canvas, &slope};
    path.DrawDebug();
    ai::GetDebugDrawServices() = {};
    // Per point a cross of three lines and the line from the point before.
    ASSERT_EQ(canvas.lines.size(), 16u);
    EXPECT_EQ(canvas.lines[0].colour, 0xFFFF0000u);
    EXPECT_NEAR((canvas.lines[0].a - CVector(0, 12, 0)).Length(), 0.0f, 1e-5f) << "2 to the side, 10 above x = 2";
    EXPECT_EQ(canvas.lines[3].colour, 0xFF00FFFFu);
    EXPECT_NEAR((canvas.lines[3].a - CVector(2, 0, 0)).Length(), 0.0f, 1e-5f) << "the first line rises from the ground";
    EXPECT_NEAR((canvas.lines[3].b - CVector(2, 12, 0)).Length(), 0.0f, 1e-5f);
    // The second cross has the first one's colour, 0xFFFF0000, plus 0x505.
    EXPECT_EQ(canvas.lines[4].colour, 0xFFFF0505u);
    EXPECT_NEAR((canvas.lines[7].b - CVector(4, 14, 0)).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(canvas.lines[8].colour, 0xFFFFFF00u);
    // Unlike the vehicle path, whose first joining line starts at height 0, the camera path has a
    // first line of no length.
    EXPECT_NEAR((canvas.lines[11].a - canvas.lines[11].b).Length(), 0.0f, 1e-5f)
        << "the camera path starts at its point";
    // The sum passes 32 bits and wraps to 0x00000405. Unsigned arithmetic defines that, and the
    // expected value is formed in the same way.
    EXPECT_EQ(canvas.lines[12].colour, 0xFFFFFF00u + 0x505u);
    // Camera points are drawn at their own height, without the 10 that is added for vehicle
    // points.
    EXPECT_NEAR((canvas.lines[15].b - CVector(0, 60, 0)).Length(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace gltest
