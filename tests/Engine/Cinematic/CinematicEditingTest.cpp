/*
 * Checks editing a camera path point by point, the debug overlay built from it, the dump to XML
 * and sampling at a chosen time. SelectLine writes a path along x to a file, loads it, makes it
 * current and turns debug mode on; the tests then edit at the current point and read the result
 * from GetItem().m_path or BuildDebugOverlay. A path of two or more authored points is stored with
 * one extra point at each end, so the authored ones begin at index 1. Point numbers given to
 * SetCurrentPoint count from one, while GetCurrentPoint counts from zero.
 */
#include "CinematicDoubles.h"

#include "Core/math/CMatrix.h"
#include "support/ConsolePrints.h"

#include <cmath>
#include <numbers>

namespace cinematictest {
namespace {

class CinematicEditing : public CinematicTest {
protected:
    // The path "edit" made current with its points at x = 0, 10, 20 ... (one per given x).
    void SelectLine(const std::vector<float>& xs)
    {
        std::vector<PointText> points;
        for (float x : xs)
            points.push_back({std::to_string(x) + " 0 0"});
        const std::string path = folder.Write("paths.xml", PathsFile({PathElement("edit", "4", points)}));
        // ASSERT_ macros return without a value, so the helper has to be void; a failure here
        // leaves the helper, not the test that called it.
        ASSERT_TRUE(cinematic.LoadFromFile(path.c_str()));
        ASSERT_TRUE(cinematic.SelectPath("edit"));
        // With debug mode on the path counts as playing although the line is never started.
        cinematic.SetDebugMode(true);
    }

    // Skips the first and last stored points: {0, 10, 20} is stored as five, and the loop reads
    // indices 1, 2 and 3. With two or fewer stored points the result is empty.
    std::vector<float> AuthoredXs() const
    {
        std::vector<float> xs;
        const CameraPath& path = cinematic.GetItem().m_path;
        for (int i = 1; i + 1 < path.GetStoredCount(); ++i)
            xs.push_back(path.m_points[size_t(i)].coord.x);
        return xs;
    }

    static int GreenCrosses(const CinematicOverlay& overlay)
    {
        int green = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const OverlayMark& mark : overlay.marks)
            green += mark.colour == CinematicOverlay::kCurrentPointColour;
        return green;
    }
};

TEST_F(CinematicEditing, CurrentPointCountsFromOneWithinTheStoredPoints)
{
    // Without a path there is no point to choose, and the index stays at -1.
    cinematic.SetCurrentPoint(1);
    EXPECT_EQ(-1, cinematic.GetCurrentPoint());
    SelectLine({0, 10, 20});
    // Three authored points are five stored ones, so numbers are held to 1..5 and then lowered by
    // one: -5 gives 0, 3 gives 2, 99 gives 4.
    const struct {
        int number, current;
    } cases[] = {{0, 0}, {1, 0}, {-5, 0}, {3, 2}, {5, 4}, {99, 4}};
    for (const auto& point : cases) {
        cinematic.SetCurrentPoint(point.number);
        EXPECT_EQ(point.current, cinematic.GetCurrentPoint()) << point.number;
    }
}

TEST_F(CinematicEditing, EditsAtTheCurrentPointRebuildThePath)
{
    SelectLine({0, 10, 20});
    const Quaternion identity;
    // Number 2 is the point at x = 10, stored at m_points[2].
    cinematic.SetCurrentPoint(2);
    cinematic.MoveCurrentPointToCamera(CVector(15, 0, 0), identity, 1.0f);
    EXPECT_EQ((std::vector<float>{0, 15, 20}), AuthoredXs());
    // The new point goes behind the current one and becomes current itself: 17 follows 15, and the
    // index moves from 1 to 2.
    cinematic.InsertCurrentPoint(CVector(17, 0, 0), identity, 2.0f);
    EXPECT_EQ((std::vector<float>{0, 15, 17, 20}), AuthoredXs());
    EXPECT_EQ(2, cinematic.GetCurrentPoint());
    // This takes out the 17 just inserted, since the insertion made it current.
    cinematic.RemoveCurrentPoint();
    cinematic.AddCurrentPoint(CVector(30, 0, 0), identity, 1.0f);
    EXPECT_EQ((std::vector<float>{0, 15, 20, 30}), AuthoredXs());
    const CameraPath& path = cinematic.GetItem().m_path;
    // The length is measured anew along the edited points: 15 + 5 + 10 = 30. The last authored
    // point, now m_points[4], is still reached at the file's 4 s, so edits keep the total time.
    EXPECT_NEAR(30.0f, path.m_fullLength, 1e-2f);
    EXPECT_FLOAT_EQ(4.0f, path.m_points[4].flyTime);
    EXPECT_FLOAT_EQ(1.0f, path.m_points[4].speed);
}

TEST_F(CinematicEditing, APointBeyondTheAuthoredOnesIsRefusedAndNotGreen)
{
    SelectLine({0, 10, 20});
    // 99 is held to index 4, but only indices 0 to 2 are authored points; both edits below
    // therefore print an error and leave the path alone.
    cinematic.SetCurrentPoint(99);
    test::ConsolePrints prints;
    cinematic.MoveCurrentPointToCamera(CVector(5, 5, 5), Quaternion(), 1.0f);
    cinematic.RemoveCurrentPoint();
    EXPECT_EQ((std::vector<std::string>{"Error: invalid point number", "Error: invalid point number"}), prints.Lines());
    EXPECT_EQ((std::vector<float>{0, 10, 20}), AuthoredXs());
    EXPECT_EQ(0, GreenCrosses(cinematic.BuildDebugOverlay()));
    cinematic.SetCurrentPoint(2);
    const CinematicOverlay overlay = cinematic.BuildDebugOverlay();
    EXPECT_EQ(1, GreenCrosses(overlay));
    // Marks follow the order of the authored points, so number 2 is marks[1].
    EXPECT_EQ(CinematicOverlay::kCurrentPointColour, overlay.marks[1].colour);
}

TEST_F(CinematicEditing, InsertBeforeAnySelectionGoesToTheFront)
{
    SelectLine({0, 10});
    // No point has been chosen, so the index is -1 and the place behind it is index 0, the front.
    cinematic.InsertCurrentPoint(CVector(-10, 0, 0), Quaternion(), 1.0f);
    EXPECT_EQ((std::vector<float>{-10, 0, 10}), AuthoredXs());
    EXPECT_EQ(0, cinematic.GetCurrentPoint());
}

TEST_F(CinematicEditing, FirstPointOfAnEmptyPathShowsTwoCrossesAndOneSample)
{
    cinematic.SetDebugMode(true);
    Quaternion quarterTurn;
    quarterTurn.FromAxisAngle(CVector(0, 1, 0), std::numbers::pi_v<float> / 2);
    // No path is selected here: adding works on an empty path. A lone point ends up as four stored
    // points, not three, which is why two marks appear.
    cinematic.AddCurrentPoint(CVector(1, 2, 3), quarterTurn, 2.0f);
    EXPECT_EQ(4, cinematic.GetItem().m_path.GetStoredCount());
    const CinematicOverlay overlay = cinematic.BuildDebugOverlay();
    ASSERT_EQ(2u, overlay.marks.size());
    EXPECT_EQ(1, overlay.marks[0].number);
    EXPECT_EQ(2, overlay.marks[1].number);
    EXPECT_FLOAT_EQ(6.0f, overlay.marks[0].halfLength);
    // A quarter turn about y looks along +x.
    const OverlayLine& direction = overlay.marks[0].direction;
    EXPECT_NEAR(5.0f, direction.to.x - direction.from.x, 1e-4f);
    EXPECT_EQ(CinematicOverlay::kPointDirectionColour, direction.colour);
    // Both marks belong to a path without length, which leaves one sample.
    EXPECT_EQ(1u, overlay.curve.size());
}

TEST_F(CinematicEditing, CurveTakesASampleEveryTwoUnits)
{
    SelectLine({0, 20});
    const CinematicOverlay overlay = cinematic.BuildDebugOverlay();
    // A length of 20 at one sample per 2 units gives 20 / 2 + 1 = 11.
    ASSERT_EQ(11u, overlay.curve.size());
    ASSERT_EQ(11u, overlay.sampleDirections.size());
    EXPECT_EQ(CinematicOverlay::kCurveColour, overlay.curve[5].colour);
    // The last sample is one step short of the end.
    EXPECT_GT(overlay.curve.back().to.x, 17.0f);
    EXPECT_LT(overlay.curve.back().to.x, 19.5f);
    // The identity rotation looks along +z.
    const OverlayLine& direction = overlay.sampleDirections[3];
    EXPECT_NEAR(5.0f, direction.to.z - direction.from.z, 1e-5f);

    // Selecting an unknown name empties the current path, so nothing is left to mark even in debug
    // mode.
    cinematic.SelectPath("absent");
    EXPECT_TRUE(cinematic.BuildDebugOverlay().marks.empty());
}

TEST_F(CinematicEditing, DumpedPathLoadsBackUnderAPathsRoot)
{
    SelectLine({0, 10, 25});
    cinematic.SetCurrentPoint(2);
    // The rotation is of unit length: 0.36 + 0.64 = 1.
    cinematic.MoveCurrentPointToCamera(CVector(12, 3, 4), Quaternion(0, 0.6f, 0, 0.8f), 1.5f);
    const std::string dump = folder / "dump.xml";
    cinematic.DumpCurrentPath(dump.c_str());
    std::string text = test::ReadWholeFile(dump);
    // Whatever stands before the path element is cut off, because the element is put under a new
    // Paths root, which LoadFromFile requires.
    const size_t body = text.find("<Path");
    ASSERT_NE(std::string::npos, body) << text;
    const std::string wrapped = folder.Write("wrapped.xml", "<Paths>" + text.substr(body) + "</Paths>");

    // A fresh object has no paths of its own, so what it finds can only come from the dump.
    Cinematic other;
    ASSERT_TRUE(other.LoadFromFile(wrapped.c_str()));
    const CameraPath& edited = cinematic.GetItem().m_path;
    const CameraPath& loaded = other.FindPath("edit");
    ASSERT_EQ(edited.GetStoredCount(), loaded.GetStoredCount());
    // The extra points at both ends are compared too. IsNear allows for the rounding of numbers
    // written as text.
    for (int i = 0; i < edited.GetStoredCount(); ++i)
        EXPECT_TRUE(loaded.m_points[size_t(i)].IsNear(edited.m_points[size_t(i)])) << i;
    EXPECT_FLOAT_EQ(edited.m_fullTime, loaded.m_fullTime);

    cinematic.SelectPath("absent");
    cinematic.DumpCurrentPath(dump.c_str());
    text = test::ReadWholeFile(dump);
    EXPECT_NE(std::string::npos, text.find("<Path />")) << text;
}

TEST_F(CinematicEditing, DebugModeKeepsThePathPlayingAfterStopsAndItsEnd)
{
    SelectLine({0, 10});
    EXPECT_TRUE(cinematic.IsPlaying());
    cinematic.Stop();
    EXPECT_TRUE(cinematic.IsPlaying());
    // Five seconds outlast the path's 4 s.
    Run(5.0f, 0.5f);
    EXPECT_TRUE(cinematic.IsPlaying());
    // Once debug mode is off, Stop takes effect again.
    cinematic.SetDebugMode(false);
    cinematic.Stop();
    EXPECT_FALSE(cinematic.IsPlaying());
}

TEST_F(CinematicEditing, SamplesFollowTheItemWithoutSmoothingOrClamp)
{
    SlopeLandscape slope;
    testsupport::SceneWorldDouble world(&slope);
    const CVector aim(0, 10, 0);
    cinematic.SetAim(aim);
    cinematic.FlyAround(std::numbers::pi_v<float>, 0.0f, -1.0f, 2.0f, CVector(20, 10, 0), "orbit");
    ASSERT_TRUE(cinematic.Start());
    // The camera starts raised above the slope, the sample at the flight's own height.
    cinematic.Update(camera, 0.0f);
    EXPECT_NEAR(18.0f, camera.WorldOrigin.y, 1e-4f);
    EXPECT_NEAR(10.0f, cinematic.SamplePoint(0.0f).coord.y, 1e-4f);
    // Taken before the camera gets there, so sampling ahead must not depend on the frames played.
    const CinematicPoint half = cinematic.SamplePoint(1.0f);
    // Update plays at the time reached so far and then adds its step: this call still plays at 0,
    // and the next one, with a step of 0, plays at 1 s.
    cinematic.Update(camera, 1.0f);
    cinematic.Update(camera, 0.0f);
    EXPECT_NEAR(camera.WorldOrigin.x, half.coord.x, 1e-4f);
    EXPECT_NEAR(camera.WorldOrigin.z, half.coord.z, 1e-4f);
    EXPECT_NEAR(10.0f, half.coord.y, 1e-4f);
    EXPECT_FLOAT_EQ(1.0f, half.flyTime);

    // Looking at an aim point far below: the rotation faces it, a number.
    cinematic.LoadDefaults();
    SelectLine({0, 10});
    cinematic.SetLookTo(true);
    cinematic.SetAim(CVector(5, -100, 3));
    const CinematicPoint sample = cinematic.SamplePoint(0.0f);
    // The point's rotation is the camera's view rotation: its third column is the view axis.
    const CMatrix view = sample.rotation.ToMatrix();
    const CVector toAim = (CVector(5, -100, 3) - sample.coord).Normalized();
    // Both vectors have unit length, so a dot product near 1 means the same direction; a rotation
    // that is not a number would fail here as well.
    EXPECT_NEAR(1.0f, CVector(view.m13, view.m23, view.m33).Dot(toAim), 1e-4f);

    // With no item left, a sample falls back to the origin and zoom 1.
    cinematic.LoadDefaults();
    const CinematicPoint idle = cinematic.SamplePoint(1.0f);
    EXPECT_FLOAT_EQ(0.0f, idle.coord.Length());
    EXPECT_FLOAT_EQ(1.0f, idle.zoom);
}

}  // namespace
}  // namespace cinematictest
