/*
 * Checks how camera shots are loaded, queued, started and played, from XML files, direct calls and
 * a script. Paths loaded by LoadFromFile form a library; SelectPath makes one current, Play,
 * PlayFromPoint or FlyAround queue a shot, Start takes the next one from the queue, and Update
 * moves the camera frame by frame. A frame is played at the time reached before its own step is
 * added, so the last frame of a run plays one step before the run's total. Settings such as the
 * aim, the base or waiting are made before the shot is queued.
 */
#include "CinematicDoubles.h"

#include "Core/Kernel.h"
#include "Core/math/CMatrix.h"
#include "Core/script/ScriptServer.h"
#include "support/LogCapture.h"

#include <cmath>
#include <numbers>

namespace cinematictest {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The third row of the placement matrix is the direction the camera faces.
CVector Forward(const CameraParams& camera)
{
    const CMatrix placement = camera.GetPlacement();
    return CVector(placement.m31, placement.m32, placement.m33);
}

// Compares each component by itself, so a failure names the axis. A tolerance of 0 asks for exact
// equality.
void ExpectVectorNear(const CVector& expected, const CVector& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class CinematicPaths : public CinematicTest {
protected:
    // Loads a file of the path "line": from (0, 0, 0) to (10, 0, 0) in 3 s, zoom 1 to 2.
    void LoadLine()
    {
        const std::string path = folder.Write(
            "paths.xml", PathsFile({PathElement("line", "3", {{"0 0 0", "0 0 0 1", "1"}, {"10 0 0", "0 0 0 1", "2"}})}));
        ASSERT_TRUE(cinematic.LoadFromFile(path.c_str()));
        ASSERT_TRUE(cinematic.SelectPath("line"));
    }
};

TEST_F(CinematicPaths, LoadDefaultsEmptiesTheQueueAndKeepsTheSettings)
{
    // The item is queued but not started, so the reset has both a queue and settings to deal with.
    LoadLine();
    cinematic.SetSkippable(false);
    cinematic.SetFolder("Data\\Maps\\Test");
    cinematic.Play(2.0f);
    ASSERT_TRUE(cinematic.HasQueuedItems());

    cinematic.LoadDefaults();
    EXPECT_FALSE(cinematic.HasQueuedItems());
    EXPECT_EQ(Cinematic::CINE_IDLE, cinematic.GetState());
    EXPECT_EQ(0, cinematic.GetItemsStarted());
    EXPECT_FALSE(cinematic.IsPlaying());
    // Without an item the time left is reported as -1, not 0.
    EXPECT_FLOAT_EQ(-1.0f, cinematic.GetTimeLeft());
    EXPECT_FALSE(cinematic.IsSkippable());
    EXPECT_STREQ("data/maps/test/", cinematic.GetFolder().c_str());
    // The library outlives the reset: two authored points and one extra at each end make 4.
    EXPECT_EQ(4, cinematic.FindPath("line").GetStoredCount());
    // Nothing is queued any more, so there is nothing to start.
    EXPECT_FALSE(cinematic.Start());

    // A second reset in a row does no harm, and the kept path can be selected and started again.
    // The count of started items begins at 1.
    cinematic.LoadDefaults();
    ASSERT_TRUE(cinematic.SelectPath("line"));
    cinematic.Play(2.0f);
    ASSERT_TRUE(cinematic.Start());
    EXPECT_EQ(1, cinematic.GetItemsStarted());
    EXPECT_EQ(Cinematic::CINE_STARTING, cinematic.GetState());
}

TEST_F(CinematicPaths, PlayTimeReplacesTheFilesTime)
{
    LoadLine();
    EXPECT_FLOAT_EQ(3.0f, cinematic.FindPath("line").m_fullTime);
    cinematic.Play(7.0f);
    ASSERT_TRUE(cinematic.Start());
    EXPECT_STREQ("line", cinematic.GetItemName().c_str());
    EXPECT_FLOAT_EQ(7.0f, cinematic.GetItem().m_path.m_fullTime);
    // m_points[2] is the last authored point, so its time is the whole time of the shot and has to
    // change with it.
    EXPECT_FLOAT_EQ(7.0f, cinematic.GetItem().m_path.m_points[2].flyTime);
    EXPECT_FLOAT_EQ(7.0f, cinematic.GetTimeLeft());
    // The last of the frames plays at 3.5 s, half the time.
    Run(3.75f, 0.25f);
    ExpectVectorNear({5, 0, 0}, camera.WorldOrigin, 1e-3f);
    // The game speed follows the zoom of the points: halfway from 1 to 2 is 1.5.
    EXPECT_NEAR(1.5f, application.gameSpeed, 1e-3f);
}

TEST_F(CinematicPaths, FilesAreLookedUpInTheFolderFirstAndLaterFilesWin)
{
    // The times tell which file was read: 4 comes from the level folder, 9 from the file of the
    // same name above it.
    folder.Write("level/camera_paths.xml", PathsFile({PathElement("intro", "4", {{"1 1 1"}}),
                                                      PathElement("outro", "5", {{"2 2 2"}})}));
    folder.Write("camera_paths.xml", PathsFile({PathElement("intro", "9", {{"3 3 3"}})}));
    const std::string other =
        folder.Write("other.xml", PathsFile({PathElement("intro", "6", {{"4 4 4"}}), PathElement("", "1", {{"5 5 5"}})}));
    // Given in upper case although the file was written under lower case, since SetFolder lowers
    // the case.
    cinematic.SetFolder((folder.path() / "LEVEL").string().c_str());
    ASSERT_TRUE(cinematic.LoadFromFile("camera_paths.xml"));
    EXPECT_FLOAT_EQ(4.0f, cinematic.FindPath("intro").m_fullTime);

    // A later file replaces paths of the same name as a whole, time and points alike: intro goes
    // from 4 s to 6 s and its x from 1 to 4. outro, which this file lacks, stays as it was.
    ASSERT_TRUE(cinematic.LoadFromFile(other.c_str()));
    EXPECT_FLOAT_EQ(6.0f, cinematic.FindPath("intro").m_fullTime);
    EXPECT_FLOAT_EQ(4.0f, cinematic.FindPath("intro").m_points[1].coord.x);
    EXPECT_FLOAT_EQ(5.0f, cinematic.FindPath("outro").m_fullTime);
    EXPECT_EQ(0, cinematic.FindPath("").GetStoredCount());
    // An unknown name yields a path without points, so callers can read the result without a
    // check.
    EXPECT_EQ(0, cinematic.FindPath("absent").GetStoredCount());
}

TEST_F(CinematicPaths, UnreadableFilesAreLoggedAndKeepTheLibrary)
{
    LoadLine();
    // Neither element is closed, so the parser fails; the next file is well formed but has the
    // wrong root.
    const std::string broken = folder.Write("broken.xml", "<Paths><Path Name=\"x\">");
    const std::string rootless = folder.Write("rootless.xml", "<Other/>");
    const std::string missing = folder / "missing.xml";
    // Only the start of the parser's message is compared, up to the bracket; the details behind it
    // are left open.
    const struct {
        std::string file, message;
    } cases[] = {
        {missing, "Error:Cinematic can't read file " + missing},
        {broken, "Error:Cinematic can't " + broken + " ("},
        {rootless, "Error:Cinematic can't find root node Paths in file " + rootless},
    };
    for (const auto& bad : cases) {
        // Created anew for each file, so a message from an earlier case can't satisfy a later one.
        test::LogCapture log;
        EXPECT_FALSE(cinematic.LoadFromFile(bad.file.c_str())) << bad.file;
        std::string text;
        for (const std::string& line : log.texts())
            text += line + "\n";
        EXPECT_NE(std::string::npos, text.find(bad.message)) << text;
        // A failed load must not cost the paths loaded before it.
        EXPECT_EQ(4, cinematic.FindPath("line").GetStoredCount());
    }
}

TEST_F(CinematicPaths, PathsWithPointsThatAreNotFiniteAreLoggedAndLeftOut)
{
    // Each bad path has its one bad number in another place: first position, last position,
    // rotation and zoom. One such number drops the whole path, while the load still succeeds and
    // the good path is kept.
    const std::string file = folder.Write(
        "paths.xml", PathsFile({PathElement("first", "1", {{"nan 0 0"}, {"10 0 0"}}),
                                PathElement("last", "1", {{"0 0 0"}, {"10 0 inf"}}),
                                PathElement("turn", "1", {{"0 0 0", "0 nan 0 1"}}), PathElement("zoom", "1", {{"0 0 0", "0 0 0 1", "-inf"}}),
                                PathElement("good", "1", {{"0 0 0"}, {"10 0 0"}})}));
    test::LogCapture log;
    ASSERT_TRUE(cinematic.LoadFromFile(file.c_str()));
    for (const char* name : {"first", "last", "turn", "zoom"}) {
        EXPECT_TRUE(test::Logged(log, std::string("Error:Cinematic path ") + name + " in file " + file +
                                              " has a point that is not a finite number"))
            << name;
        EXPECT_FALSE(cinematic.SelectPath(name)) << name;
    }
    EXPECT_TRUE(cinematic.SelectPath("good"));
    EXPECT_EQ(4, cinematic.FindPath("good").GetStoredCount());
}

TEST_F(CinematicPaths, FolderUsesForwardSlashesInLowerCase)
{
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {{"Data\\Maps\\Test", "data/maps/test/"}, {"", ""}, {"data/maps/", "data/maps/"}};
    // Backslashes turn into slashes, letters into lower case, and a closing slash is added only
    // where it is missing, so file names can simply be appended.
    for (const auto& folderCase : cases) {
        cinematic.SetFolder(folderCase.given);
        EXPECT_STREQ(folderCase.stored, cinematic.GetFolder().c_str()) << folderCase.given;
    }
}

TEST_F(CinematicPaths, SelectingAnUnknownPathClearsThePoints)
{
    LoadLine();
    EXPECT_FALSE(cinematic.SelectPath("absent"));
    EXPECT_EQ(0, cinematic.GetItem().m_path.GetStoredCount());
    EXPECT_STREQ("", cinematic.GetItemName().c_str());
    // Played anyway, the empty path leaves the camera where it is and ends in time.
    cinematic.Play(1.0f);
    ASSERT_TRUE(cinematic.Start());
    // Set after Start, so any write by the empty path would show; the comparison below has no
    // tolerance.
    camera.WorldOrigin = CVector(1, 2, 3);
    Run(1.5f, 0.25f);
    ExpectVectorNear({1, 2, 3}, camera.WorldOrigin, 0.0f);
    EXPECT_FALSE(cinematic.IsPlaying());
}

TEST_F(CinematicPaths, WaitingItemHoldsItsLastPointAndTheSpeed)
{
    LoadLine();
    // Has to come before Play for the queued item to wait.
    cinematic.SetWaitWhenStop(true);
    cinematic.Play(1.0f);
    ASSERT_TRUE(cinematic.Start());
    // Twice the item's length: elapsed time goes on counting to 2 s while the camera stays at the
    // last point. The game speed stays at that point's zoom of 2.
    Run(2.0f, 0.25f);
    EXPECT_TRUE(cinematic.IsPlaying());
    EXPECT_FLOAT_EQ(2.0f, cinematic.GetElapsed());
    EXPECT_FLOAT_EQ(-1.0f, cinematic.GetTimeLeft());
    ExpectVectorNear({10, 0, 0}, camera.WorldOrigin, 1e-5f);
    EXPECT_FLOAT_EQ(2.0f, application.gameSpeed);

    // Starting a new item replaces the waiting one. This one ends by itself, and the game speed
    // returns to 1.
    cinematic.SetWaitWhenStop(false);
    ASSERT_TRUE(cinematic.SelectPath("line"));
    cinematic.Play(1.0f);
    ASSERT_TRUE(cinematic.Start());
    Run(1.5f, 0.25f);
    EXPECT_FALSE(cinematic.IsPlaying());
    EXPECT_FLOAT_EQ(1.0f, application.gameSpeed);
}

TEST_F(CinematicPaths, StartsThatCannotPlayQueueNothingAndZeroTimeEndsAtOnce)
{
    LoadLine();
    // The path has four stored points; 0 lies below the valid numbers and 6 above them, so both
    // calls are ignored.
    cinematic.PlayFromPoint(2.0f, 0);
    EXPECT_FALSE(cinematic.HasQueuedItems());
    cinematic.PlayFromPoint(2.0f, 6);
    EXPECT_FALSE(cinematic.HasQueuedItems());
    EXPECT_FALSE(cinematic.IsPlaying());

    cinematic.Play(0.0f);
    ASSERT_TRUE(cinematic.Start());
    cinematic.Update(camera, 0.1f);
    EXPECT_FALSE(cinematic.IsPlaying());
    // A time of zero must not be divided by: 0 / 0 would give a position that is not a number.
    EXPECT_FALSE(std::isnan(camera.WorldOrigin.x));
}

TEST_F(CinematicPaths, RelativePointsFollowTheBaseUnsmoothedForATenthOfASecond)
{
    folder.Write("paths.xml", PathsFile({PathElement("ride", "10", {{"0 0 10"}})}));
    ASSERT_TRUE(cinematic.LoadFromFile((folder / "paths.xml").c_str()));
    Quaternion quarterTurn;
    quarterTurn.FromAxisAngle(CVector(0, 1, 0), std::numbers::pi_v<float> / 2);
    // The base is turned a quarter about y, so the path's (0, 0, 10) becomes (10, 0, 0) in the
    // world, 10 units along x from the base.
    objects.placements[7] = {CVector(100, 0, 0), quarterTurn};
    ASSERT_TRUE(cinematic.SelectPath("ride"));
    cinematic.SetBaseToId(7);
    cinematic.SetRelativePoints(true);
    cinematic.SetRelativeRotations(true);
    cinematic.Play(10.0f);
    ASSERT_TRUE(cinematic.Start());

    // The three frames play at 0, 0.04 and 0.08 s, all within the first 0.1 s, so the camera must
    // match the moving base exactly.
    for (int frame = 0; frame < 3; ++frame) {
        objects.placements[7].first.x += 1.0f;
        cinematic.Update(camera, 0.04f);
        ExpectVectorNear({objects.placements[7].first.x + 10.0f, 0, 0}, camera.WorldOrigin, 1e-4f);
        // The path's identity rotation taken out of the base's frame.
        Quaternion rotation;
        rotation.FromMatrix(CMatrix::FromEuler(camera.RotYaw, camera.RotPitch, camera.RotRoll));
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(1.0f, std::fabs(Quaternion::Dot(quarterTurn.GetInverse(), rotation)), 1e-5f);
    }
    // From then on the camera springs after the base.
    objects.placements[7].first.x += 10.0f;
    cinematic.Update(camera, 0.04f);
    EXPECT_LT(camera.WorldOrigin.x, objects.placements[7].first.x + 9.0f);
    EXPECT_GT(camera.WorldOrigin.x, 113.0f);

    // A base that went away is forgotten.
    objects.placements.clear();
    cinematic.Update(camera, 0.05f);
    EXPECT_EQ(-1, cinematic.GetItem().m_baseId);
}

TEST_F(CinematicTest, FlyAroundCirclesOnceAtItsDistanceAboveTheTerrain)
{
    SlopeLandscape slope;
    testsupport::SceneWorldDouble world(&slope);
    const CVector aim(0, 10, 0), start(20, 10, 0);
    cinematic.SetAim(aim);
    // The distance of -1 keeps that of the start point, 20 units from the aim.
    cinematic.FlyAround(kTwoPi, 0.0f, -1.0f, 4.0f, start, "orbit");
    ASSERT_TRUE(cinematic.Start());
    EXPECT_STREQ("orbit", cinematic.GetItemName().c_str());

    // Frame 40 plays at the end time; frame 41 is past it.
    float turned = 0.0f, previousAngle = 0.0f;
    for (int frame = 0; frame <= 41; ++frame) {
        if (frame == 40) {
            EXPECT_TRUE(cinematic.IsPlaying());
            // The flight leaves the game speed alone.
            EXPECT_EQ(0, application.speedChanges);
        }
        cinematic.Update(camera, 0.1f);
        const CVector& at = camera.WorldOrigin;
        // Only the height is corrected for the terrain, so the horizontal distance stays 20 even
        // where the camera is raised.
        EXPECT_NEAR(20.0f, std::hypot(at.x - aim.x, at.z - aim.z), 1e-3f) << frame;
        // The camera keeps at least 3 units above the ground; where the flight's own height of 10
        // is greater, that one counts.
        EXPECT_NEAR(std::max(10.0f, SlopeLandscape::Height(at.x) + 3.0f), at.y, 1e-3f) << frame;
        const CVector toAim = (aim - at).Normalized();
        EXPECT_NEAR(1.0f, Forward(camera).Dot(toAim), 1e-4f) << frame;
        const float angle = std::atan2(at.z, at.x);
        // atan2 jumps from pi to -pi once per turn. The remainder brings each difference back to
        // the short way round, so 40 steps of a fortieth turn add up to one whole turn. Frame 41
        // lies past the end and is left out.
        if (frame <= 40)
            turned += std::remainder(angle - previousAngle, kTwoPi);
        previousAngle = angle;
    }
    EXPECT_NEAR(kTwoPi, turned, 1e-3f);
    EXPECT_FALSE(cinematic.IsPlaying());
    EXPECT_FLOAT_EQ(1.0f, application.gameSpeed);
}

TEST_F(CinematicTest, FlyAroundFromTheAimPointStartsAtAzimuthAndElevationZero)
{
    const CVector aim(5, 5, 5);
    cinematic.SetAim(aim);
    cinematic.FlyAround(0.0f, 0.0f, 8.0f, 2.0f, aim, "close");
    ASSERT_TRUE(cinematic.Start());
    // Starting at the aim itself gives no direction, so azimuth zero, along +x, is used. The
    // distance grows from 0 to 8 in 2 s; the last of the four frames plays at 1.5 s, at 8 * 0.75 =
    // 6, which puts x at 5 + 6 = 11.
    Run(2.0f, 0.5f);
    ExpectVectorNear({11, 5, 5}, camera.WorldOrigin, 1e-4f);
}

TEST_F(CinematicTest, StateDurationsFollowTheFadeBitsAndTheSkip)
{
    // The start bit gives one second each to states 0 and 1, the end bit to states 3 and 4. A
    // requested skip does both without either bit; states 2 and 5 have no set length.
    const struct {
        int flags;
        bool skip;
        float durations[6];
    } cases[] = {
        {0, false, {0, 0, 0, 0, 0, 0}},
        {CinematicItem::kFadeAtStart, false, {1, 1, 0, 0, 0, 0}},
        {CinematicItem::kFadeAtEnd, false, {0, 0, 0, 1, 1, 0}},
        {CinematicItem::kFadeAtStart | CinematicItem::kFadeAtEnd, false, {1, 1, 0, 1, 1, 0}},
        {0, true, {1, 1, 0, 1, 1, 0}},
    };
    for (const auto& durations : cases) {
        // Flags are replaced, not added: the third case no longer has the start bit of the second.
        cinematic.SetFlags(durations.flags);
        cinematic.SetSkipRequested(durations.skip);
        for (int state = 0; state < 6; ++state)
            EXPECT_FLOAT_EQ(durations.durations[state], cinematic.GetStateDuration(state))
                << durations.flags << " " << durations.skip << " " << state;
        // A state outside the range has no duration.
        EXPECT_FLOAT_EQ(0.0f, cinematic.GetStateDuration(-1));
    }
}

TEST_F(CinematicPaths, ScriptsSetUpAndStartTheShots)
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    ASSERT_TRUE(scripts && scripts->IsInitialized());
    folder.Write("shots/camera_paths.xml", PathsFile({PathElement("intro", "3", {{"0 0 0"}, {"6 0 0"}, {"9 0 0"}})}));
    tkx::g_Kernel->RegisterGlobalObject(&cinematic, "TestCinematic");
    // A failed assert in the script makes Execute return something other than 0. The script queues
    // two shots but starts one, and Stop ends just that one.
    const std::string script = "local c = GET_GLOBAL_OBJECT('TestCinematic')\n"
                               "c:SetFolder('" +
                               (folder.path() / "Shots").string() +
                               "')\n"
                               "assert(c:Load('camera_paths.xml'))\n"
                               "c:SetSkippable(false)\n"
                               "c:SetPath('intro')\n"
                               "c:SetAim(CVector(1, 2, 3))\n"
                               "c:PlayFromPoint(5, 2)\n"
                               "c:FlyAround(1, 0, 4, 2, CVector(0, 0, 0), 'orbit')\n"
                               "c:StartCinematic()\n"
                               "assert(c:InPlay())\n"
                               "c:Stop()\n"
                               "assert(not c:InPlay())\n";
    EXPECT_EQ(0, scripts->Execute(script.c_str(), "cinematic_test"));
    // The registered object belongs to the fixture and must not stay known to the kernel after the
    // test. The check above is an EXPECT, so this line is reached even when the script fails.
    tkx::g_Kernel->UnregisterGlobalObject("TestCinematic");
    EXPECT_FALSE(cinematic.IsSkippable());
    // A stopped item can still be read, so the values the script set are checked on it.
    EXPECT_STREQ("intro", cinematic.GetItemName().c_str());
    EXPECT_FLOAT_EQ(5.0f, cinematic.GetItem().m_path.m_fullTime);
    // Played from the second point: the first two get time 0.
    EXPECT_FLOAT_EQ(0.0f, cinematic.GetItem().m_path.m_points[2].flyTime);
    EXPECT_FLOAT_EQ(5.0f, cinematic.GetItem().m_path.m_points[3].flyTime);
    ExpectVectorNear({1, 2, 3}, cinematic.GetItem().m_aimPoint, 0.0f);
    ASSERT_TRUE(cinematic.HasQueuedItems());
    // The flight was still waiting behind the stopped path and is next in the queue.
    ASSERT_TRUE(cinematic.Start());
    EXPECT_STREQ("orbit", cinematic.GetItemName().c_str());
}

}  // namespace
}  // namespace cinematictest
