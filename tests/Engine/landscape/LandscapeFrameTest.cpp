#include "Core/Kernel.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/CellLayerGroups.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/world/WorldTest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace landscapeframetest {

constexpr uint64_t kD3DTriangleFan = 6;

class LandscapeFrameTest : public test::WorldTest {
protected:
    void SetUp() override
    {
        if (!environment.HasShaders())
            GTEST_SKIP() << "SKIDRAIL_SOURCE_DIR names no repository with the landscape's shaders";
        environment.Calls()->SetKeeping(true);
    }

    // A level of L cells at height 10; with water, the water cells of landscape cell (0, 0) hold
    // water at height 5 (the level's water level).
    bool LoadLevel(int levelSize, bool water)
    {
        test::LevelFixtureSpec spec;
        spec.levelSize = levelSize;
        spec.heightForm = test::LevelFixtureSpec::HeightForm::Float;
        spec.height = [](int, int) { return 10.0f; };
        if (water) {
            spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
            spec.water = [](int col, int row) { return col < 4 && row < 4 ? 42 : 0; };
            spec.waterLevel = 5.04f;
        }
        if (!LoadFixture(spec))
            return false;
        // The old double, while it dies, unsets the current scene world.
        sceneWorld.reset();
        sceneWorld = std::make_unique<testsupport::SceneWorldDouble>();
        sceneWorld->levelSize = levelSize;
        levelCells = levelSize;
        // One land type everywhere (the fixture has no tiles file, whose default is random).
        tkx::Vector<TileEdit> edits;
        for (int x = 0; x <= Terrain().GetSize(); ++x)
            for (int z = 0; z <= Terrain().GetSize(); ++z)
                edits.push_back({x, z, 0});
        Terrain().PaintTiles(edits);
        return true;
    }
    void View(const CVector& eye, const CVector& target, const CVector& up)
    {
        const CMatrix view = CMatrix::LookAt(eye, target, up);
        environment.Device()->SetViewMatrix(&view);
        environment.Device()->SetCameraMatrix(&view);
    }
    // 600 units above the middle of the map, looking straight down.
    void LookDown()
    {
        const float middle = float(Terrain().GetSize()) * 4.0f;
        View(CVector(middle, 600.0f, middle), CVector(middle, 0.0f, middle), CVector(0.0f, 0.0f, 1.0f));
    }
    // From the south edge, 100 units up, looking north along the ground.
    void LookAlong()
    {
        const float middle = float(Terrain().GetSize()) * 4.0f;
        View(CVector(middle, 100.0f, 1.0f), CVector(middle, 90.0f, 400.0f), CVector(0.0f, 1.0f, 0.0f));
    }
    void Frame()
    {
        Terrain().UpdateVisibleCells(true);
        Terrain().Render();
    }
    size_t Count(const char* name) { return environment.Calls()->Count(name); }
    // Per landscape cell (its first vertex) the number of cell draws.
    std::map<uint64_t, int> DrawsPerCell()
    {
        std::map<uint64_t, int> draws;
        testsupport::CallLog& log = *environment.Calls();
        for (size_t i = 0; i < log.Size(); ++i)
            if (std::string(log.At(i).name) == "DrawIndexedPrimitive")
                ++draws[log.At(i).arguments[1]];
        return draws;
    }
    // The number of the last statistics line that starts with prefix, -1 when there is none.
    int StatValue(const std::string& prefix)
    {
        const tkx::FrameTextLines& lines = tkx::APP0->GetFrameTextLines();
        int value = -1;
        for (int i = 0; i < lines.GetCount(); ++i) {
            const std::string line = lines.GetLine(i).c_str();
            if (line.rfind(prefix, 0) == 0)
                value = std::stoi(line.substr(prefix.size()));
        }
        return value;
    }
    void StartRecording()
    {
        environment.Calls()->Clear();
        environment.Application().ClearFrameTextLines();
    }
    // The land types of cell (cx, cz) become the level's type 0 on its edge and `extra` types of
    // their own inside.
    void PaintCell(int cx, int cz, int extra)
    {
        tkx::Vector<TileEdit> edits;
        int type = 0;
        for (int i = 0; i < extra; ++i)
            type = Terrain().AddDetailTexture(CStr("layer") + CStr(cx) + "_" + CStr(cz) + "_" + CStr(i) + ".dds");
        const int first = type - extra + 1;
        int interior = 0;
        for (int dx = 0; dx <= 16; ++dx)
            for (int dz = 0; dz <= 16; ++dz) {
                const bool edge = dx == 0 || dz == 0 || dx == 16 || dz == 16;
                const int painted = edge || extra == 0 ? 0 : first + interior++ % extra;
                edits.push_back({16 * cx + dx, 16 * cz + dz, uint8_t(painted)});
            }
        Terrain().PaintTiles(edits);
    }
    uint64_t CellBase(int cx, int cz) const { return uint64_t((cx * levelCells + cz) * 289); }
    // 64 x 64 water targets of the landscape while it lives.
    struct WaterTargets {
        WaterTargets(tkx::CDevice& device, Landscape& terrain) : device(device), terrain(terrain)
        {
            reflection = device.CreateRenderTargetTexture("$RtReflection", 64, 64);
            refraction = device.CreateRenderTargetTexture("$RtRefraction", 64, 64);
            terrain.SetWaterRenderTargets(reflection, refraction);
        }
        ~WaterTargets()
        {
            terrain.SetWaterRenderTargets(-1, -1);
            device.ReleaseTexture(reflection);
            device.ReleaseTexture(refraction);
        }
        tkx::CDevice& device;
        Landscape& terrain;
        tkx::TexHandle reflection = -1, refraction = -1;
    };

    std::unique_ptr<testsupport::SceneWorldDouble> sceneWorld;
    int levelCells = 2;
};

TEST_F(LandscapeFrameTest, FogBandFollowsTheViewDistanceTheModeAndTheWeather)
{
    ASSERT_TRUE(LoadLevel(2, false));
    const struct {
        const char* divider;
        int mode;
        float start, end;
    } cases[] = {
        {"1.0", 0, 256.0f, 1433.6f},
        {"2.0", 0, 256.0f, 1433.6f},
        {"0", 0, 4.0f / 6.0f * 128.0f, 3.2f * 128.0f},
        {"1.0", 2, 11.7f * 128.0f, 11.95f * 128.0f},
        {"1.0", 1, 256.0f, 1433.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.divider << " mode " << c.mode);
        test::CVarOverride divider(CVAR(lsViewDistanceDivider), c.divider);
        Terrain().SetFogMode(c.mode);
        float start = 0.0f, end = 0.0f;
        Terrain().GetFogRange(start, end);
        EXPECT_NEAR(c.start, start, 1e-3f);
        EXPECT_NEAR(c.end, end, 1e-3f);
    }
    Terrain().SetFogMode(0);

    // The weather's factor stretches the band: the fog term is 1 at f x start and 0 at f x end.
    for (const float factor : {1.0f, 1.75f}) {
        SCOPED_TRACE(factor);
        doubles.weather.distanceFactor = factor;
        CVector fog;
        Terrain().GetFogParams(fog);
        EXPECT_NEAR(1.0f, fog.x - factor * 256.0f * fog.y, 1e-5f);
        EXPECT_NEAR(0.0f, fog.x - factor * 1433.6f * fog.y, 1e-5f);
        EXPECT_FLOAT_EQ(Terrain().GetBorderFogScale()[0], fog.z);
    }
}

TEST_F(LandscapeFrameTest, ReflectionReachesFewerCellsThanTheClampedView)
{
    ASSERT_TRUE(LoadLevel(2, true));
    EXPECT_EQ(12, Landscape::GetViewCellRadius(2.0f));
    // The far plane of the mirrored camera (eye at 2 x 5.04 - 600, below the water) lies
    // int(divider / 3 x 8 + 4) cells away, not clamped: 9 for 2.0, 36 for 12.
    const struct {
        const char* divider;
        float cells;
    } cases[] = {{"2.0", 9.0f}, {"12", 36.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.divider);
        test::CVarOverride divider(CVAR(lsViewDistanceDivider), c.divider);
        LookDown();
        Terrain().UpdateVisibleCells(true);
        ASSERT_TRUE(Terrain().HasVisibleWater());
        const float middle = float(Terrain().GetSize()) * 4.0f;
        const CVector eye(middle, 2.0f * 5.04f - 600.0f, middle);
        const Frustum::Plane& far = Terrain().GetReflectionFrustum().GetPlane(4);
        EXPECT_NEAR(c.cells * 128.0f, far.d - (far.normal.x * eye.x + far.normal.y * eye.y + far.normal.z * eye.z), 0.05f);
        EXPECT_NEAR(1.0f, far.normal.y, 1e-4f) << "the mirrored camera looks up";
        EXPECT_NE(0, world->GetSceneGraph().GetCellVisibility(0, 0) & 2) << "the reflection marks its cells";
    }
}

TEST_F(LandscapeFrameTest, WaterGatesTheReflectionAndTheRefractionCopy)
{
    test::CVarOverride probe(CVAR(r_waterInQuery), "no");
    test::CVarOverride divider(CVAR(lsViewDistanceDivider), "0.7777");
    // The projected shadows' targets would count as the water's.
    test::CVarOverride shadows(CVAR(dsShadows), "no");
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water ? "water" : "dry");
        ASSERT_TRUE(LoadLevel(2, water));
        const WaterTargets targets(*environment.Device(), Terrain());
        ASSERT_GE(targets.reflection, 0);
        LookDown();
        // The first frame only learns that the water is visible.
        Frame();
        StartRecording();
        Frame();
        EXPECT_EQ(water, Terrain().HasVisibleWater());
        // Into the reflection and back, then into the deep-water refraction and back.
        EXPECT_EQ(water ? 4u : 0u, Count("SetRenderTarget"));
        // The starts of both targets and the frame copy under the refraction read the current
        // target.
        EXPECT_EQ(water ? 3u : 0u, Count("GetRenderTarget"));
        // The reflection's shorter distance never reaches the console variable.
        EXPECT_EQ("0.7777", std::string(CVAR(lsViewDistanceDivider).GetS().c_str()));
        // Only the reflection clears the request.
        EXPECT_EQ(!water, Terrain().IsReflectionRequested());
        EXPECT_EQ(0, Terrain().GetFogMode());
        world->Unload();
    }
}

// The water of landscape cell (0, 0) seen from above the middle of the level fills a corner of
// the screen: both targets are drawn within the same rectangle round it, and the scissor test
// ends with each pass.
TEST_F(LandscapeFrameTest, TheWaterTargetsAreDrawnOnlyWhereTheSurfaceSamplesThem)
{
    test::CVarOverride probe(CVAR(r_waterInQuery), "no");
    test::CVarOverride shadows(CVAR(dsShadows), "no");
    ASSERT_TRUE(LoadLevel(2, true));
    const WaterTargets targets(*environment.Device(), Terrain());
    LookDown();
    Frame();
    StartRecording();
    Frame();
    testsupport::CallLog& log = *environment.Calls();
    std::vector<std::vector<uint64_t>> rects;
    std::vector<uint64_t> scissorTests;
    for (size_t i = 0; i < log.Size(); ++i) {
        const testsupport::RecordedCall& call = log.At(i);
        if (std::string(call.name) == "SetScissorRect")
            rects.push_back({call.arguments[0], call.arguments[1], call.arguments[2], call.arguments[3]});
        if (std::string(call.name) == "SetRenderState" && call.arguments[0] == D3DRS_SCISSORTESTENABLE)
            scissorTests.push_back(call.arguments[1]);
    }
    ASSERT_EQ(2u, rects.size());
    EXPECT_EQ(rects[0], rects[1]);
    // One corner, not reaching the middle of the target.
    EXPECT_LT(rects[0][0], rects[0][2]);
    EXPECT_LT(rects[0][1], rects[0][3]);
    EXPECT_LT(rects[0][2] - rects[0][0], 40u);
    EXPECT_LT(rects[0][3] - rects[0][1], 40u);
    EXPECT_EQ((std::vector<uint64_t>{1, 0, 1, 0}), scissorTests);
}

TEST_F(LandscapeFrameTest, TheLevelsFirstFrameBuildsTheSkyDomeBeforeTheWaterMirrorsIt)
{
    test::CVarOverride probe(CVAR(r_waterInQuery), "no");
    test::CVarOverride shadows(CVAR(dsShadows), "no");
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(LoadLevel(2, true));
        const WaterTargets targets(*environment.Device(), Terrain());
        LookDown();
        // Three frames after each load: the dome of the first is there for its mirror.
        doubles.calls.clear();
        for (int frame = 0; frame < 3; ++frame)
            Frame();
        const test::CallList& calls = doubles.calls;
        const auto built = std::find(calls.begin(), calls.end(), "UpdateSkyDome");
        const auto mirrored = std::find(calls.begin(), calls.end(), "RenderSky reflection");
        ASSERT_NE(mirrored, calls.end());
        EXPECT_LT(built, mirrored) << "the first frame's mirror draws a dome not built yet";
        EXPECT_EQ(2, std::count(calls.begin(), calls.end(), "UpdateSkyDome")) << "every second frame";
        world->Unload();
    }
}

TEST_F(LandscapeFrameTest, LockedVisibilityKeepsTheFrustumAndTheRequest)
{
    ASSERT_TRUE(LoadLevel(2, true));
    LookDown();
    Terrain().UpdateVisibleCells(false);
    const float before = Terrain().GetFrustum().GetPlane(4).d;
    tkx::CVar* lock = tkx::g_Kernel->GetEngineCfg()->GetConsole()->FindVariable("lockVis");
    ASSERT_NE(nullptr, lock);
    lock->SetFromString("1", true);
    LookAlong();
    Terrain().UpdateVisibleCells(true);
    EXPECT_FALSE(Terrain().IsReflectionRequested());
    EXPECT_EQ(before, Terrain().GetFrustum().GetPlane(4).d);
    lock->SetFromString("0", true);
    Terrain().UpdateVisibleCells(true);
    EXPECT_TRUE(Terrain().IsReflectionRequested());
    EXPECT_NE(before, Terrain().GetFrustum().GetPlane(4).d);
}

TEST_F(LandscapeFrameTest, ZGuardDropsTheFarWallWhenTheCameraLooksUpOrDown)
{
    ASSERT_TRUE(LoadLevel(2, false));
    const struct {
        bool down;
        size_t quads;
    } cases[] = {{false, 6}, {true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.down ? "straight down" : "along the ground");
        if (c.down)
            LookDown();
        else
            LookAlong();
        StartRecording();
        Terrain().RenderZGuard();
        EXPECT_EQ(c.quads, Count("DrawPrimitive"));
        for (size_t i = 0; i < environment.Calls()->Size(); ++i) {
            if (std::string(environment.Calls()->At(i).name) == "DrawPrimitive") {
                EXPECT_EQ(kD3DTriangleFan, environment.Calls()->At(i).arguments[0]);
            }
        }
    }
}

TEST_F(LandscapeFrameTest, RenderLeavesEveryStateStackAsItFoundIt)
{
    test::CVarOverride probe(CVAR(r_waterInQuery), "no");
    test::CVarOverride wireframe(CVAR(lsWireframe), "yes");
    test::CVarOverride debugView(CVAR(g_showReflRefrMaps), "yes");
    ASSERT_TRUE(LoadLevel(2, true));
    LookAlong();
    tkx::CDevice* device = environment.Device();
    const tkx::StateGroups& groups = device->GetStateGroups();
    const auto depths = [&] {
        return std::vector<int>{groups.fillMode.Index(),  groups.depthMode.Index(), groups.depthFunc.Index(),
                                groups.blendMode.Index(), groups.cullMode.Index(),  groups.fogEnable.Index(),
                                groups.colorWriteEnable.Index(), device->GetViewStackDepth()};
    };
    const std::vector<int> before = depths();
    Frame();
    Frame();
    EXPECT_EQ(before, depths());
}

class FullDetailPassTest : public LandscapeFrameTest {
protected:
    // Cells: (0, 0) with `a` land types, (1, 0) with `second`, the others with one.
    void Paint(int a, int second)
    {
        PaintCell(0, 0, a - 1);
        PaintCell(1, 0, second - 1);
        ASSERT_EQ(size_t(a), Terrain().GetCellTiles()[0][0].types.size());
        ASSERT_EQ(size_t(second), Terrain().GetCellTiles()[1][0].types.size());
    }
    // The third values of the vertex registers that hold a fadeData of this radius
    // ((6 - 1) x 128, 128, ...): the layer and the combined shaders keep it in registers of their own.
    std::set<float> FadeValues()
    {
        float registers[256 * 4] = {};
        environment.Device()->GetD3DDevice()->GetVertexShaderConstantF(0, registers, 256);
        std::set<float> values;
        for (int r = 0; r < 256; ++r)
            if (registers[r * 4] == 640.0f && registers[r * 4 + 1] == 128.0f)
                values.insert(registers[r * 4 + 2]);
        return values;
    }
    // The triangle groups of cell (cx, cz) from its land types as painted.
    int GroupsOfCell(int cx, int cz)
    {
        const CellTiles& tiles = Terrain().GetCellTiles()[size_t(cx)][size_t(cz)];
        std::vector<LandscapeVertex> cell(LandscapeVertex::kPerCell);
        WriteCellLandTypeSlots(cell.data(), Terrain().GetTileMap().data(), Terrain().GetSize(), tiles.remap.data(),
                               tiles.remap.size(), cx, cz);
        std::vector<uint16_t> indices(kCellListIndices);
        return int(MakeCellLayerGroups(cell.data(), indices.data()).size());
    }
    void RenderPass()
    {
        LookDown();
        Terrain().UpdateVisibleCells(false);
        StartRecording();
        Terrain().RenderFullDetail();
    }
};

TEST_F(FullDetailPassTest, PassesFollowThePathAndTheLandTypesOfTheCells)
{
    const struct {
        const char* ps20;
        int a, second;
        int perPass, layerPasses, lightingPasses, combinedPasses;
        // Cell draws of the 1.1 path; the 2.0 path draws each cell's triangle groups.
        int drawsOfA, drawsOfSecond, drawsOfOthers, statPasses;
        // fadeData.z of the last passes that set it: 0.5 for the combined pass, 0 for a later layer pass.
        std::set<float> fades;
    } cases[] = {
        // 2.0 path: one combined pass, however many land types a cell has.
        {"yes", 9, 3, 4, 0, 0, 1, 0, 0, 1, 1, {0.5f}},
        {"yes", 3, 2, 4, 0, 0, 1, 0, 0, 1, 1, {0.5f}},
        // 1.1 path: layers of four for every cell, then the lighting.
        {"no", 5, 2, 4, 2, 1, 0, 3, 2, 2, 3, {0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ps20 " << c.ps20 << " a " << c.a);
        test::CVarOverride ps20(CVAR(r_allowPS20), c.ps20);
        world = std::make_unique<World>(doubles.Services());
        ASSERT_TRUE(LoadLevel(2, false));
        Paint(c.a, c.second);
        int perPass = 0, layerPasses = 0, lightingPasses = 0, combinedPasses = 0;
        Terrain().CountDetailPasses(c.a, perPass, layerPasses, lightingPasses, combinedPasses);
        EXPECT_EQ(c.perPass, perPass);
        EXPECT_EQ(c.layerPasses, layerPasses);
        EXPECT_EQ(c.lightingPasses, lightingPasses);
        EXPECT_EQ(c.combinedPasses, combinedPasses);

        const std::vector<float> zeros(256 * 4, 0.0f);
        environment.Device()->GetD3DDevice()->SetVertexShaderConstantF(0, zeros.data(), 256);
        RenderPass();
        EXPECT_EQ(c.fades, FadeValues());
        std::map<uint64_t, int> draws = DrawsPerCell();
        const bool grouped = c.combinedPasses > 0;
        // The painted cells' groups from their slots as painting left them.
        const int drawsOfA = grouped ? GroupsOfCell(0, 0) : c.drawsOfA;
        const int drawsOfSecond = grouped ? GroupsOfCell(1, 0) : c.drawsOfSecond;
        if (grouped)
            EXPECT_LT(1, drawsOfA);
        EXPECT_EQ(drawsOfA, draws[CellBase(0, 0)]);
        EXPECT_EQ(drawsOfSecond, draws[CellBase(1, 0)]);
        EXPECT_EQ(c.drawsOfOthers, draws[CellBase(0, 1)]);
        EXPECT_EQ(c.drawsOfOthers, draws[CellBase(1, 1)]);
        const int dips = drawsOfA + drawsOfSecond + 2 * c.drawsOfOthers;
        EXPECT_EQ(dips, StatValue("lsFullDetailDips = "));
        // A cell's groups hold the 512 triangles of its strip without the 60 degenerate ones.
        EXPECT_EQ(grouped ? 4 * 512 : 572 * dips, StatValue("lsFullDetailTris = "));
        std::map<uint64_t, uint32_t> trianglesPerCell;
        testsupport::CallLog& log = *environment.Calls();
        for (size_t i = 0; i < log.Size(); ++i)
            if (std::string(log.At(i).name) == "DrawIndexedPrimitive")
                trianglesPerCell[log.At(i).arguments[1]] += log.At(i).arguments[5];
        for (const auto& [cell, triangles] : trianglesPerCell)
            EXPECT_EQ(grouped ? 512u : 572u * uint32_t(draws[cell]), triangles) << cell;
        EXPECT_EQ(c.statPasses, StatValue("lsFullDetailPasses = "));
        for (int cx = 0; cx < 2; ++cx)
            for (int cz = 0; cz < 2; ++cz)
                EXPECT_EQ(0, Terrain().GetCellTiles()[size_t(cx)][size_t(cz)].reserved) << cx << "," << cz;
    }
}

TEST_F(FullDetailPassTest, LayerTableIsOneHotForTheLandTypesOfEachPass)
{
    test::CVarOverride ps20(CVAR(r_allowPS20), "no");
    world = std::make_unique<World>(doubles.Services());
    ASSERT_TRUE(LoadLevel(2, false));
    Paint(9, 3);
    CellTiles tiles = Terrain().GetCellTiles()[0][0];
    for (const int done : {0, 4, 8}) {
        SCOPED_TRACE(done);
        StartRecording();
        Terrain().SetCellLayerTextures(0, 4, tiles, 0, 0);
        EXPECT_EQ(done + 4, tiles.reserved);
        float table[9 * 4] = {};
        ASSERT_EQ(D3D_OK, environment.Device()->GetD3DDevice()->GetVertexShaderConstantF(40, table, 9));
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(row >= done && row < done + 4 && column == row - done ? 1.0f : 0.0f, table[row * 4 + column])
                    << row << "," << column;
    }
}

TEST_F(FullDetailPassTest, AGroupsStagesHoldItsSlotsLandTypesAndTheTableSendsEachSlotToItsStage)
{
    test::CVarOverride ps20(CVAR(r_allowPS20), "yes");
    world = std::make_unique<World>(doubles.Services());
    ASSERT_TRUE(LoadLevel(2, false));
    Paint(9, 3);
    const CellTiles& tiles = Terrain().GetCellTiles()[0][0];
    const int slots[] = {2, 5, 8};
    StartRecording();
    Terrain().BindLayerStages(tiles, slots, 3, 4);
    float table[9 * 4] = {};
    ASSERT_EQ(D3D_OK, environment.Device()->GetD3DDevice()->GetVertexShaderConstantF(40, table, 9));
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 4; ++column) {
            const bool hot = column < 3 && row == slots[column];
            EXPECT_EQ(hot ? 1.0f : 0.0f, table[row * 4 + column]) << row << "," << column;
        }
}

TEST_F(FullDetailPassTest, NothingVisibleOrNoRadiusDrawsNothing)
{
    ASSERT_TRUE(LoadLevel(2, false));
    // Every cell in the rings, none visible under the mask of the dry level's reflection: one
    // combined pass that draws nothing.
    LookDown();
    Terrain().UpdateVisibleCells(false);
    world->GetSceneGraph().SetViewMask(2);
    StartRecording();
    Terrain().RenderFullDetail();
    EXPECT_EQ(0u, Count("DrawIndexedPrimitive"));
    EXPECT_EQ(0, StatValue("lsFullDetailDips = "));
    EXPECT_EQ(1, StatValue("lsFullDetailPasses = "));
    world->GetSceneGraph().SetViewMask(1);

    // No full-detail radius: the far pass draws every visible cell.
    test::CVarOverride transition(CVAR(lsTransitionDivider), "0");
    RenderPass();
    EXPECT_EQ(0u, Count("DrawIndexedPrimitive"));
    Terrain().RenderFar(0, 0);
    EXPECT_EQ(4u, Count("DrawIndexedPrimitive"));
}

TEST_F(FullDetailPassTest, CellsWithMoreLandTypesThanConstantsAreCappedAndLoggedOnce)
{
    const struct {
        const char* ps20;
        int passes;
    } cases[] = {
        // One combined pass; the 1.1 path: 54 layer passes of four reach 216 types, then the lighting.
        {"yes", 1},
        {"no", 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ps20);
        test::CVarOverride ps20(CVAR(r_allowPS20), c.ps20);
        world = std::make_unique<World>(doubles.Services());
        ASSERT_TRUE(LoadLevel(2, false));
        // 256 vertex registers: (256 - 40) x 4 / 4 = 216 land types fit four layers per pass.
        EXPECT_EQ(216, Terrain().GetDrawableLandTypes(4));
        Paint(220, 2);
        test::LogCapture log;
        for (int frame = 0; frame < 2; ++frame) {
            RenderPass();
            EXPECT_EQ(c.passes, StatValue("lsFullDetailPasses = "));
        }
        const std::vector<std::string> lines = log.texts();
        EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "Landscape: a cell with 220 land types, only 216 drawn"));
    }
}

TEST_F(FullDetailPassTest, CellsBeyondTheShadowDistanceAreFarFromTheShadows)
{
    ASSERT_TRUE(LoadLevel(8, false));
    test::CVarOverride distance(CVAR(g_shadowMapDist2), "300");
    float low = 0.0f, high = 0.0f;
    Terrain().GetCellHeightBounds(low, high, 2, 3);
    const float h = (high - low) / 2.0f;
    const float reach = 300.0f + std::sqrt(64.0f * 64.0f * 2.0f + h * h);
    const CVector centre(2.5f * 128.0f, (low + high) / 2.0f, 3.5f * 128.0f);
    const struct {
        float distance;
        bool beyond;
    } cases[] = {{0.0f, false}, {reach - 1.0f, false}, {reach + 1.0f, true}, {3.0f * reach, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.beyond, Terrain().IsCellBeyondShadows(2, 3, centre + CVector(0.6f, 0.0f, 0.8f) * c.distance))
            << c.distance;
        EXPECT_EQ(c.beyond, Terrain().IsCellBeyondShadows(2, 3, centre + CVector(0.0f, 1.0f, 0.0f) * c.distance))
            << c.distance << " above";
    }
}

}  // namespace landscapeframetest
