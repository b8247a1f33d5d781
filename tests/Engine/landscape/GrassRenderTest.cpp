#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/Grass.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/AdapterProfile.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/world/GrassModelFiles.h"
#include "support/world/WorldTest.h"
#include "tools/texgen/DdsWriter.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace grassrendertest {

// 130 vertex-shader registers: batches of P = 50 instances.
struct FiftyInstanceBatches {
    FiftyInstanceBatches()
    {
        profile.caps.MaxVertexShaderConst = 130;
        SetAdapterProfileOverride(&profile);
    }
    ~FiftyInstanceBatches() { SetAdapterProfileOverride(nullptr); }
    AdapterProfile profile = DefaultAdapterProfile();
};

// The camera at (64, 10, 20) looks along +z over a flat level at height 0.
constexpr float kEyeX = 64.0f, kEyeY = 10.0f, kEyeZ = 20.0f;

class GrassRenderTest : public FiftyInstanceBatches, public test::WorldTest {
protected:
    void SetUp() override
    {
        if (!environment.HasShaders())
            GTEST_SKIP() << "SKIDRAIL_SOURCE_DIR names no repository with the grass shaders";
        test::LevelFixtureSpec spec;
        spec.levelSize = 2;
        ASSERT_TRUE(LoadFixture(spec));
        for (const char* name : {"data/tiles/diff.dds", "data/tiles/atten.dds"})
            AddWorkingFile(name);
        Terrain().LoadTileTextures("day");
        ASSERT_TRUE(Grass().RegisterModel(models.Path("tuft.sam").c_str()));
        // The level size the scene graph's grid reads (a WorldHolder publishes it in the game).
        sceneWorld = std::make_unique<testsupport::SceneWorldDouble>();
        sceneWorld->levelSize = 2;
        const CMatrix view = CMatrix::LookAt(CVector(kEyeX, kEyeY, kEyeZ), CVector(kEyeX, kEyeY, kEyeZ + 100.0f),
                                             CVector(0.0f, 1.0f, 0.0f));
        environment.Device()->SetViewMatrix(&view);
        Terrain().UpdateVisibleCells(false);
        world->GetSceneGraph().SetViewMask(1);
        environment.Calls()->SetKeeping(true);
        environment.Calls()->Clear();
        environment.Application().ClearFrameTextLines();
    }
    void TearDown() override
    {
        for (const std::string& name : registered)
            tkx::g_Kernel->GetFileServer()->RemoveFile(name.c_str());
    }
    void AddWorkingFile(const std::string& name)
    {
        texgen::DdsLayout layout;
        layout.width = layout.height = 4;
        const std::vector<uint8_t> bytes = texgen::MakeDds(layout, std::vector<uint8_t>(64, 0x80));
        const std::filesystem::path path = std::filesystem::current_path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        tkx::g_Kernel->GetFileServer()->AddFile(name.c_str());
        registered.push_back(name);
    }
    ::Grass& Grass() { return Terrain().GetGrass(); }
    // An instance ahead of the camera at the distance (along z, on the camera's height).
    void AddAhead(float distance, float scale = 1.0f)
    {
        Grass().AddInstance(0, CVector(kEyeX, kEyeY, kEyeZ + distance), 0.0f, scale, false);
    }
    std::vector<std::string> FrameLines()
    {
        std::vector<std::string> lines;
        const tkx::FrameTextLines& frame = environment.Application().GetFrameTextLines();
        for (int i = 0; i < frame.GetCount(); ++i)
            lines.emplace_back(frame.GetLine(i).c_str());
        return lines;
    }
    // Primitive counts of the indexed draws, in order.
    std::vector<uint64_t> DrawnPrimitives()
    {
        std::vector<uint64_t> primitives;
        testsupport::CallLog& log = *environment.Calls();
        for (size_t i = 0; i < log.Size(); ++i)
            if (std::string(log.At(i).name) == "DrawIndexedPrimitive")
                primitives.push_back(log.At(i).arguments[5]);
        return primitives;
    }

    std::unique_ptr<testsupport::SceneWorldDouble> sceneWorld;
    test::GrassModelFiles models;
    std::vector<std::string> registered;
};

TEST_F(GrassRenderTest, BelowTenUnitsNothingIsDrawnAndNoStateChanges)
{
    AddAhead(5.0f);
    AddAhead(20.0f);
    const int triangles = Grass().GetModel(0).triangleCount;
    {
        test::CVarOverride distance(CVAR(g_grassDrawDist), "9.9");
        Terrain().RenderGrass({});
        EXPECT_EQ(0u, environment.Calls()->Size());
        EXPECT_TRUE(FrameLines().empty());
    }
    test::CVarOverride distance(CVAR(g_grassDrawDist), "10");
    Terrain().RenderGrass({});
    EXPECT_EQ(std::vector<uint64_t>{uint64_t(triangles)}, DrawnPrimitives()) << "the tuft at 5 units only";
    EXPECT_TRUE(Contains(FrameLines(), "grass instances = 1"));
    EXPECT_TRUE(Contains(FrameLines(), "grass instances far away = 1"));
}

TEST_F(GrassRenderTest, CullingSortsEveryInstanceIntoOneCount)
{
    test::CVarOverride distance(CVAR(g_grassDrawDist), "100");
    const struct {
        const char* what;
        CVector position;
        float scale;
        int drawn, far, behind, outside;
    } cases[] = {
        {"at the draw distance", {kEyeX, kEyeY, kEyeZ + 100.0f}, 1.0f, 1, 0, 0, 0},
        {"just beyond it", {kEyeX, kEyeY, kEyeZ + 100.01f}, 1.0f, 0, 1, 0, 0},
        {"behind the camera, its sphere reaching into the frustum", {kEyeX, kEyeY, kEyeZ - 0.5f}, 20.0f, 0, 0, 1, 0},
        {"beside the view", {kEyeX + 60.0f, kEyeY, kEyeZ + 10.0f}, 1.0f, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grass().ClearTile(int(c.position.x / 32.0f), int(c.position.z / 32.0f));
        ASSERT_GE(Grass().AddInstance(0, c.position, 0.0f, c.scale, false), 0);
        Grass().Statistics() = {};
        const GrassInstance* instances[Grass::kMaxCollected];
        int modelIndexes[Grass::kMaxCollected];
        int count = 0;
        Grass().CollectVisible(int(c.position.x / 128.0f), int(c.position.z / 128.0f), count, instances, modelIndexes);
        const GrassStatistics& s = Grass().Statistics();
        EXPECT_EQ(c.drawn, count);
        EXPECT_EQ(c.far, s.farAway);
        EXPECT_EQ(c.behind, s.behindCamera);
        EXPECT_EQ(c.outside, s.outsideFrustum);
        Grass().ClearTile(int(c.position.x / 32.0f), int(c.position.z / 32.0f));
    }
}

TEST_F(GrassRenderTest, BatchesHoldAtMostPInstancesOfOneModel)
{
    for (int i = 0; i < 120; ++i)
        AddAhead(10.0f + 0.25f * float(i));
    const GrassInstance* instances[Grass::kMaxCollected];
    int modelIndexes[Grass::kMaxCollected];
    int count = 0;
    Grass().CollectVisible(0, 0, count, instances, modelIndexes);
    ASSERT_EQ(120, count);
    Grass().DrawInstances(count, instances, modelIndexes, false);
    const GrassModel& tuft = Grass().GetModel(0);
    const std::vector<uint64_t> expected = {50u * tuft.triangleCount, 50u * tuft.triangleCount, 20u * tuft.triangleCount};
    EXPECT_EQ(expected, DrawnPrimitives());
    EXPECT_TRUE(Contains(FrameLines(), "grass dips = 3"));
    EXPECT_TRUE(Contains(FrameLines(), "grass polys = " + std::to_string(120 * tuft.triangleCount)));
}

TEST_F(GrassRenderTest, ConstantsGoUpFarToNear)
{
    for (float distance : {10.0f, 30.0f, 20.0f})
        AddAhead(distance, distance / 10.0f);
    const GrassInstance* instances[Grass::kMaxCollected];
    int modelIndexes[Grass::kMaxCollected];
    int count = 0;
    Grass().CollectVisible(0, 0, count, instances, modelIndexes);
    ASSERT_EQ(3, count);
    Grass().DrawInstances(count, instances, modelIndexes, true);
    EXPECT_TRUE(FrameLines().empty()) << "quiet";
    float registers[6 * 4];
    environment.Device()->GetD3DDevice()->GetVertexShaderConstantF(30, registers, 6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(kEyeZ + 30.0f - 10.0f * float(k), registers[8 * k + 2]) << k;
        EXPECT_FLOAT_EQ(3.0f - float(k), registers[8 * k + 3]) << "the scale goes with its instance";
        EXPECT_FLOAT_EQ(0.0f, registers[8 * k + 4]) << "sin of yaw 0";
        EXPECT_FLOAT_EQ(1.0f, registers[8 * k + 5]) << "cos of yaw 0";
    }
}

TEST_F(GrassRenderTest, SkippedCellsAreLeftToTheShadowPass)
{
    test::CVarOverride distance(CVAR(g_grassDrawDist), "150");
    AddAhead(20.0f);
    AddAhead(120.0f);
    Terrain().RenderGrass({{0, 1}});
    EXPECT_TRUE(Contains(FrameLines(), "grass instances = 1")) << "cell (0, 0) only";
    environment.Application().ClearFrameTextLines();
    Terrain().RenderGrass({});
    EXPECT_TRUE(Contains(FrameLines(), "grass instances = 2"));
}

}  // namespace grassrendertest
