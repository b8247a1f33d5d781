/*
 * Runs the scene's debug drawing against fakes and checks what each console switch brings in, then
 * tests the ring count, the pass map crosses and the cell colours as plain functions. The overlay
 * fixture puts a fake view and a fake canvas into global slots; a test places objects, sets
 * switches for its scope, calls RenderDebugInfo and reads what the fakes recorded. Recordings pile
 * up from pass to pass, so the tests that render in a loop clear them before each pass. Both
 * fixtures reset the global slots when they end, because the fakes are their own members.
 */
#include "LiveWorldFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/world/WorldServices.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/DebugOverlay.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "support/CVarOverride.h"
#include "support/DebugCanvasFake.h"
#include "support/RecordingPrimitives.h"
#include "support/TestLauncher.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace livetest {
namespace {

struct OverlayViewFake : ai::IDebugOverlayView {
    struct Cell {
        int x, z;
        bool visible;
    };
    void SetDebugLineStates() override { calls.push_back("set states"); }
    void RestoreDebugLineStates() override { calls.push_back("restore states"); }
    IDebugPrimitives& GetPrimitives() override
    {
        // Samples the scene's flag at the moment the primitives are asked for. After the pass the
        // flag is down again, so a test could not see it then.
        flagWhileDrawing = ai::gDynamicScene->bIsRenderingDebugInfo();
        return primitives;
    }
    void StartRingWalk(int rings) override
    {
        calls.push_back("walk " + std::to_string(rings));
        next = 0;
    }
    bool NextRingCell(int& x, int& z, bool& visible) override
    {
        // Past the end the three outputs stay as they were, so the caller has to look at the
        // result before using them.
        if (next >= walk.size())
            return false;
        const Cell& cell = walk[next++];
        x = cell.x;
        z = cell.z;
        visible = cell.visible;
        return true;
    }
    bool TracePickRay(CVector& hit) override
    {
        calls.push_back("pick");
        // A miss is logged too, but hit is written just when pickHit holds a point.
        if (pickHit)
            hit = *pickHit;
        return pickHit.has_value();
    }
    bool IsCinematicDebugMode() override { return cinematic; }
    void DrawCinematicDebug() override { calls.push_back("cinematic"); }

    std::vector<std::string> calls;
    test::RecordingPrimitives primitives;
    std::vector<Cell> walk;
    size_t next = 0;
    std::optional<CVector> pickHit;
    bool cinematic = false;
    bool flagWhileDrawing = false;
};

// A crate that counts its own debug drawings, of a class the test gives it.
class DrawnCrate : public Crate {
public:
    DrawnCrate(const CratePrototypeInfo* prototype, tkx::Class* cl) : Crate(prototype), m_class(cl) {}
    // Counts instead of drawing, so the boxes recorded by the primitives cannot come from this
    // method. The counter is mutable because the method is const.
    void DrawDebugGeoms(IDebugPrimitives&) const override { ++drawings; }
    tkx::Class* GetClass() const override { return m_class; }
    mutable int drawings = 0;

private:
    tkx::Class* m_class;
};

// A game class that is not built, as the overlay finds it once registered.
tkx::Class g_teamClass = {"Team", sizeof(DrawnCrate), nullptr, &Crate::StaticClass};

class DebugOverlay : public LiveWorld {
protected:
    DebugOverlay()
    {
        ai::InstalledDebugOverlayView() = &view;
        ai::GetDebugDrawServices().canvas = &canvas;
    }
    // The destructor body runs before the members are destroyed, so the globals let go of view and
    // canvas while both still exist.
    ~DebugOverlay() override
    {
        ai::GetDebugDrawServices() = ai::DebugDrawServices();
        ai::InstalledDebugOverlayView() = nullptr;
    }
    // Puts the object into the container and at its position before the two build calls. The
    // prototype is the fixture's crate whatever class is passed, so objects made here differ in
    // GetClass and position alone.
    DrawnCrate* NewDrawnCrate(tkx::Class* cl, const CVector& position)
    {
        auto* object = new DrawnCrate(crate, cl);
        container->AddObject(object);
        object->SetPosition(position);
        object->BuildIfNeeded();
        object->PostBuildIfNeeded();
        return object;
    }

    ScopedClass physicObjClass{ai::PhysicObj::StaticClass()};
    OverlayViewFake view;
    test::DebugCanvasFake canvas;
};

TEST_F(DebugOverlay, AllSwitchesOffTouchNothingUntilTheCinematicCameraDebugs)
{
    // With an object in the world, the empty call list shows that the switches hold the drawing
    // back, not that there was nothing to draw.
    NewCrate({200, 0, 200});
    EXPECT_FALSE(scene->IsAnyDebugInfoEnabled());
    scene->RenderDebugInfo();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(scene->bIsRenderingDebugInfo());

    // The cinematic mode comes from the view and not from a console variable, yet it is enough to
    // enable the pass. The first pass logged nothing, so the list below is the second pass alone.
    view.cinematic = true;
    EXPECT_TRUE(scene->IsAnyDebugInfoEnabled());
    scene->RenderDebugInfo();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"set states", "cinematic", "restore states"}));
    EXPECT_FALSE(scene->bIsRenderingDebugInfo());
}

TEST_F(DebugOverlay, WaypointSwitchAloneSetsTheStatesAndTheFlagButDrawsNothing)
{
    test::CVarOverride waypoint(CVAR(ai_waypoint_debug), "1");
    NewCrate({200, 0, 200});
    EXPECT_TRUE(scene->IsAnyDebugInfoEnabled());
    scene->RenderDebugInfo();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"set states", "restore states"}));
    // True although nothing is drawn: the scene asks for the primitives in this pass too, and does
    // so with its flag raised.
    EXPECT_TRUE(view.flagWhileDrawing);
    EXPECT_FALSE(scene->bIsRenderingDebugInfo());
    EXPECT_EQ(view.primitives.placements, 0);
    EXPECT_TRUE(view.primitives.lines.empty());
    EXPECT_TRUE(view.primitives.boxes.empty());
    EXPECT_TRUE(canvas.lines.empty());
}

// Each row sets three switches and gives the expected results. In the first row both the object
// switch and the team switch select the team object, which must still be drawn once, not twice.
// The location is drawn in no row, but the mass switch gives it a box like the other two, hence 3.
// The last row shows that "2" works like "1" here.
TEST_F(DebugOverlay, ObjectSwitchesDrawEachObjectOnce)
{
    // The team and location classes have to be registered for the scene to tell such objects
    // apart; UnregisteredClassesMatchNothing shows the result without the team class.
    const ScopedClass team(&g_teamClass), location(ai::Location::StaticClass());
    const struct {
        const char* physicObject;
        const char* teamSwitch;
        const char* mass;
        int teamDrawings, locationDrawings, crateDrawings, massBoxes;
    } cases[] = {
        {"1", "1", "0", 1, 0, 1, 0},
        {"1", "0", "0", 1, 0, 1, 0},
        {"0", "1", "0", 1, 0, 0, 0},
        {"0", "0", "1", 0, 0, 0, 3},
        {"2", "2", "2", 1, 0, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.physicObject) + c.teamSwitch + c.mass);
        test::CVarOverride physicObject(CVAR(ai_physicobject_debug), c.physicObject);
        test::CVarOverride teamSwitch(CVAR(ai_team_debug), c.teamSwitch);
        test::CVarOverride mass(CVAR(ai_mass_debug), c.mass);
        DrawnCrate* teamObject = NewDrawnCrate(&g_teamClass, {100, 0, 100});
        DrawnCrate* location = NewDrawnCrate(ai::Location::StaticClass(), {150, 0, 100});
        DrawnCrate* plain = NewDrawnCrate(&Crate::s_class, {200, 0, 100});
        // Starts the row with an empty recording, or the 3 boxes of the fourth row would be
        // counted again in the fifth.
        view.primitives = test::RecordingPrimitives();
        scene->RenderDebugInfo();
        EXPECT_EQ(teamObject->drawings, c.teamDrawings);
        EXPECT_EQ(location->drawings, c.locationDrawings);
        EXPECT_EQ(plain->drawings, c.crateDrawings);
        EXPECT_EQ(view.primitives.boxes.size(), size_t(c.massBoxes));
        // The row's objects must be gone before the next row. Left in place, they would add mass
        // boxes: the fifth row would find 15 objects and not 3.
        for (DrawnCrate* object : {teamObject, location, plain})
            object->Remove();
        container->DeleteMarkedObjects();
    }
}

TEST_F(DebugOverlay, TheLocationSwitchDrawsEveryLocationWithItsValueAsDetail)
{
    ai::LocationPrototypeInfo record;
    record.SetBodyType(ai::BODY_BOX);
    ai::Obj* location = record.CreateObject();
    container->AddObject(location);
    container->SetObjName(location->GetId(), "gate");
    NewCrate({200, 0, 200});
    // The value is a level of detail and not just on or off: "2" gives 96 lines, three times the
    // 32 of "1". The crate beside the location adds none.
    for (const auto& [value, lines] : {std::pair{"0", 0u}, std::pair{"1", 32u}, std::pair{"2", 96u}}) {
        test::CVarOverride locations(CVAR(ai_location_debug), value);
        canvas.lines.clear();
        canvas.calls.clear();
        scene->RenderDebugInfo();
        EXPECT_EQ(canvas.lines.size(), lines) << value;
        EXPECT_EQ(canvas.calls.empty(), lines == 0u) << value;
    }
}

TEST_F(DebugOverlay, TheGunsSwitchDrawsEveryGunsFireDirection)
{
    test::TestLauncherRecord record;
    container->AddObject(record.CreateObject());
    NewCrate({200, 0, 200});
    for (const auto& [value, lines] : {std::pair{"0", 0u}, std::pair{"1", 1u}}) {
        test::CVarOverride guns(CVAR(ai_guns_debug), value);
        canvas.lines.clear();
        scene->RenderDebugInfo();
        // An assertion that ends the test, because the colour check after the loop indexes the
        // first line. The list is cleared before a pass and not after it, so the line of the last
        // pass, with "1", is still there.
        ASSERT_EQ(canvas.lines.size(), lines) << value;
    }
    EXPECT_EQ(canvas.lines[0].colour, 0xff00ff00u);
}

// The team switch is on, but g_teamClass is not registered in this test, so its object is passed
// over.
TEST_F(DebugOverlay, UnregisteredClassesMatchNothing)
{
    test::CVarOverride team(CVAR(ai_team_debug), "1");
    DrawnCrate* teamObject = NewDrawnCrate(&g_teamClass, {100, 0, 100});
    scene->RenderDebugInfo();
    EXPECT_EQ(teamObject->drawings, 0);
}

TEST_F(DebugOverlay, ObstaclesOfVisibleCellsThenTheObjectsShapes)
{
    // The divider of 0.5 gives the "walk 8" expected below, in line with the 8 rings that
    // DebugRingCount returns for 0.5.
    test::CVarOverride obstacles(CVAR(ai_obstacles_debug), "1");
    test::CVarOverride divider(CVAR(lsViewDistanceDivider), "0.5");
    NewCrate({200, 0, 200});
    NewCrate({300, 0, 300});
    NewCrate({400, 0, 300})->EnableIntersectionShape(false);
    ai::ShapeDescription box;
    box.boundsMin = {-1, -1, -1};
    box.boundsMax = {1, 1, 1};
    ref_ptr<ai::IntersectionShape> seen((new ai::IntersectionShape)->InitFromDesc(box, nullptr));
    ref_ptr<ai::IntersectionShape> hidden((new ai::IntersectionShape)->InitFromDesc(box, nullptr));
    Cell(1, 1).AddShape(seen.get());
    Cell(2, 2).AddShape(hidden.get());
    // Three cases in one walk: a visible cell with a shape, a hidden cell with a shape, and a
    // visible cell without one. Just the first may add an obstacle box.
    view.walk = {{1, 1, true}, {2, 2, false}, {3, 3, true}};
    scene->RenderDebugInfo();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"set states", "walk 8", "restore states"}));
    // The visible obstacle's box, then the sphere of each crate whose shape is on.
    EXPECT_EQ(view.primitives.placements, 1 + 2);
    EXPECT_EQ(view.primitives.boxes.size(), 1u);
    // The shapes leave their cells while the local references still hold them.
    Cell(1, 1).RemoveShape(seen.get());
    Cell(2, 2).RemoveShape(hidden.get());
}

TEST_F(DebugOverlay, MousePickRayMarksItsHitInYellow)
{
    test::CVarOverride mouse(CVAR(ai_mouse_debug), "1");
    scene->RenderDebugInfo();
    EXPECT_TRUE(canvas.lines.empty());
    // The first pass had no pick hit and left the canvas empty. Now the 40 lines must each start
    // on a circle of radius 1 around x 50, z 60; the height is not checked.
    view.pickHit = CVector(50, 3, 60);
    scene->RenderDebugInfo();
    ASSERT_EQ(canvas.lines.size(), 40u);
    for (const test::DebugLine& line : canvas.lines) {
        EXPECT_EQ(line.colour, 0xFFFFFF00u);
        EXPECT_NEAR(std::hypot(line.a.x - 50.0f, line.a.z - 60.0f), 1.0f, 1e-4f);
    }
}

TEST(DebugRingCount, ClampsTheTruncatedViewDistance)
{
    // The expected counts fit 4 + 8 * divider, truncated and then held within 4 to 12. So 0.99
    // gives 11.92 and thus 11, 3.0 gives 28 and thus 12, and -2.0 gives -12 and thus 4. NaN has a
    // row of its own because it compares false with both limits; it must end at the lower one.
    const std::pair<float, int> cases[] = {{0.0f, 4},  {0.1f, 4},   {0.25f, 6},  {0.5f, 8},
                                           {0.99f, 11}, {1.0f, 12}, {3.0f, 12},  {-2.0f, 4},
                                           {std::numeric_limits<float>::quiet_NaN(), 4}};
    for (const auto& [divider, rings] : cases)
        EXPECT_EQ(ai::DebugRingCount(divider), rings) << divider;
}

// A 16 x 12 navigation map of 32 x 64 cells whose value is a function of the cell.
struct NavigationFake : ai::INavigationCells {
    float GetCellSizeX() const override { return 32.0f; }
    float GetCellSizeY() const override { return 64.0f; }
    int GetColumns() const override { return 16; }
    int GetRows() const override { return 12; }
    int GetCell(int i, int j) const override
    {
        // The last value, 7, has no colour of its own and stands for the grey default.
        const int values[] = {128, 160, 255, 7};
        return values[(i + j) % 4];
    }
};

struct PlayerPassMapFake : IPlayerPassMap {
    uint32_t GetSideSize() const override { return 4; }
    // Weighs x and y differently so that swapped axes show: cell (1, 0) holds 1, but cell (0, 1)
    // holds 2.
    uint32_t GetCell(uint32_t x, uint32_t y) const override { return (x + 2 * y) % 4; }
};

class PassMapCrosses : public ::testing::Test {
protected:
    PassMapCrosses() { ai::GetDebugDrawServices().canvas = &canvas; }
    ~PassMapCrosses() override { ai::GetDebugDrawServices() = ai::DebugDrawServices(); }

    // Cell (i, j) of the cross whose first diagonal is the line.
    static std::pair<int, int> CellOf(const test::DebugLine& line)
    {
        // The middle of a diagonal is the centre of its cell, so dividing by the cell size and
        // rounding down gives the indices. A middle at x 112, z 32 gives 3.5 and 0.5, thus cell
        // (3, 0).
        const float x = (line.a.x + line.b.x) * 0.5f, z = (line.a.z + line.b.z) * 0.5f;
        return {int(std::floor(x / 32.0f)), int(std::floor(z / 64.0f))};
    }

    NavigationFake navigation;
    PlayerPassMapFake playerPassMap;
    test::DebugCanvasFake canvas;
};

TEST_F(PassMapCrosses, NavigationColoursOverTheWidenedCells)
{
    // Landscape cell (1, 0) covers x 128..256 and z 0..128: columns 3..9, rows 0..3.
    ai::DrawPassMapCrosses(1, 0, navigation, true, nullptr);
    // In x, 128 / 32 to 256 / 32 is 4..8, widened by one on both sides to 3..9. In z, 0..2 widens
    // to -1..3 and is cut at the map's edge to 0..3. That makes 7 by 4 cells with two lines each.
    ASSERT_EQ(canvas.lines.size(), 2u * 7u * 4u);
    // The lines come in pairs, one pair to a cell. The even count asserted above keeps n + 1
    // within the list.
    for (size_t n = 0; n < canvas.lines.size(); n += 2) {
        const auto [i, j] = CellOf(canvas.lines[n]);
        EXPECT_GE(i, 3);
        EXPECT_LE(i, 9);
        EXPECT_GE(j, 0);
        EXPECT_LE(j, 3);
        // In the order of NavigationFake's values. Cell (3, 0) has index 3, holds 7 and must be
        // grey.
        const uint32_t colours[] = {0xFFFFFFFFu, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
        EXPECT_EQ(canvas.lines[n].colour, colours[(i + j) % 4]);
        EXPECT_EQ(canvas.lines[n + 1].colour, canvas.lines[n].colour);
        // Both diagonals of a 15 x 15 square around the cell centre, 5 above the ground.
        EXPECT_FLOAT_EQ(canvas.lines[n].a.x - canvas.lines[n].b.x, 15.0f);
        EXPECT_FLOAT_EQ(canvas.lines[n].a.z - canvas.lines[n].b.z, 15.0f);
        EXPECT_FLOAT_EQ(canvas.lines[n].a.y, 5.0f);
        EXPECT_FLOAT_EQ(canvas.lines[n].a.x - 7.5f, (float(i) + 0.5f) * 32.0f);
    }
}

TEST_F(PassMapCrosses, PlayerPassMapColoursWhereThatMapHasTheCell)
{
    // Landscape cell (0, 1) covers columns 0..5 and rows 1..5 of the navigation map; the 4 x 4
    // player pass map holds columns 0..3 and rows 1..3 of them.
    ai::DrawPassMapCrosses(0, 1, navigation, false, &playerPassMap);
    ASSERT_EQ(canvas.lines.size(), 2u * 4u * 3u);
    for (size_t n = 0; n < canvas.lines.size(); n += 2) {
        const auto [i, j] = CellOf(canvas.lines[n]);
        EXPECT_LT(i, 4);
        EXPECT_GE(j, 1);
        EXPECT_LT(j, 4);
        // Values 1 and 3 share a colour: cell (1, 1) holds (1 + 2) % 4 = 3 and must be 0xFFFF0000.
        const uint32_t colours[] = {0xFF00FF00u, 0xFFFF0000u, 0xFFFF8000u, 0xFFFF0000u};
        EXPECT_EQ(canvas.lines[n].colour, colours[(i + 2 * j) % 4]);
    }
}

TEST(DebugOverlayColours, ByCellValue)
{
    // The value 129 lies next to 128 and yet is grey, so 128 is matched exactly and does not open
    // a range.
    const std::pair<int, uint32_t> navigation[] = {
        {128, 0xFFFFFFFFu}, {160, 0xFF00FF00u}, {255, 0xFF0000FFu}, {0, 0xFF808080u}, {129, 0xFF808080u}};
    for (const auto& [value, colour] : navigation)
        EXPECT_EQ(ai::NavigationCellColour(value), colour) << value;
    const std::pair<uint32_t, uint32_t> player[] = {
        {0, 0xFF00FF00u}, {1, 0xFFFF0000u}, {2, 0xFFFF8000u}, {3, 0xFFFF0000u}};
    for (const auto& [value, colour] : player)
        EXPECT_EQ(ai::PlayerPassCellColour(value), colour) << value;
}

}  // namespace
}  // namespace livetest
