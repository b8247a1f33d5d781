// A projector on the OpenGL backend over a loaded level: its light adds onto the terrain, and
// where a road covers the terrain the pixel is still lit only once.
#include "Engine/scene/servers/ProjectorsServer.h"

#include "DescriptorServerDoubles.h"
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Engine/CameraParams.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/nodes/SgProjectorNode.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"
#include "support/world/LevelFixture.h"
#include "support/world/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace projectorsservergltest {

// Side in pixels of the square render target. The aspect of 1 in Middle() and its pixel index both
// rely on it being square.
constexpr int kSize = 64;
constexpr const char* kTerrainTexture = "data/tiles/diff.dds";

// Roads that lie exactly on the terrain: in the projectors' pass each listed cell is drawn again
// with the projector's landscape effect.
class CoveringRoads final : public IWorldRoads {
public:
    void Init() override {}
    bool LoadRoadSets(const CStr&) override { return true; }
    bool LoadRoads(const CStr&) override { return true; }
    void Clear() override {}
    void UnlinkGeomsFromCells() override {}
    void ReleaseGeoms() override {}
    void MarkVisibleNodes() override {}
    // Each key packs a cell as x in the low 16 bits and the second index above them: 0x00030005
    // draws cell (5, 3). False means that nothing was drawn.
    bool Render(const tkx::Vector<int32_t>& cells, int kind, const IRoadNodeFilter*) override
    {
        constexpr int kProjectorPass = 2;
        if (!world || !covering || kind != kProjectorPass)
            return false;
        for (const int32_t key : cells)
            world->GetLandscape().RenderCell(key & 0xFFFF, key >> 16,
                                             world->GetSceneGraph().GetShadowResources().lsProjectorShader);
        return true;
    }

    // Not owned. It is null until SetUp has created the world, and Render draws nothing until
    // then.
    World* world = nullptr;
    bool covering = false;
};

using servertest::WhiteTga;

class ProjectorsServerGlTest : public testsupport::GlDeviceTest {
protected:
    ProjectorsServerGlTest() : GlDeviceTest(kSize) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it is
        // asked for here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_environment = std::make_unique<test::WorldEnvironment>(m_device, "projectors_gl_test.log");
        // The terrain's texture: the fallback of a level without its own.
        std::error_code error;
        // With an error_code these calls do not throw, so a folder or texture left by an earlier
        // test does not end the run.
        std::filesystem::create_directories("data/tiles", error);
        std::filesystem::copy_file(std::filesystem::path(std::getenv("SKIDRAIL_SOURCE_DIR")) / kTerrainTexture,
                                   kTerrainTexture, error);
        tkx::g_Kernel->GetFileServer()->AddFile(kTerrainTexture);
        WorldServices services;
        services.roads = &m_roads;
        m_holder = std::make_unique<WorldHolder>(services);
        m_holder->CreateWorld();
        m_roads.world = m_holder->GetWorld();
        CameraParams camera;
        test::LevelFixtureSpec spec;
        ASSERT_TRUE(m_holder->GetWorld()->Load(
            test::WriteLevelFixture(m_environment->Files().path().string(), spec).c_str(), camera, true));
        // Without a weather no time of day loads the terrain's textures.
        m_holder->GetWorld()->GetLandscape().LoadTileTextures(CStr("day"));
        m_server = std::make_unique<ProjectorsServer>(m_device);
        const std::string texture = m_environment->Files().Write("white.tga", WhiteTga());
        const std::string spec0 = "file:" + m_environment->Files().Write(
                                                "spot.xml", "<Projector Radius=\"40\" Texture=\"" + texture + "\"/>");
        ASSERT_EQ(0, m_server->LoadItem(spec0.c_str(), CStr("spot")));
        // The application gets a plain pointer while m_server stays the owner, which is why
        // TearDown empties this slot before it destroys the server.
        m_environment->Application().SetServer(tkx::tkxApplication::kProjectorsServer, m_server.get());
    }
    // A projector node 20 units above the middle of the level, pointing down and a little
    // forward.
    void AddProjector()
    {
        SceneGraph& scene = m_holder->GetWorld()->GetSceneGraph();
        auto* node = new SgProjectorNode;
        scene.GetRoot()->AddChild(node);
        // Index 0 is the "spot" item that SetUp loaded into the projectors server.
        const int32_t item = 0;
        node->SetParam(SgNode::kServerItemParam, &item);
        node->SetOrigin({64.0f, 20.0f, 58.0f});
        Quaternion rotation;
        // 2.85 radians is about 0.29 short of a half turn. Over the 20 units of height that tilt
        // moves the beam by 20 * tan(0.29), about 6, from z 58 to the z 64 the camera looks at.
        rotation.FromAxisAngle({1.0f, 0.0f, 0.0f}, 2.85f);
        node->SetRotation(rotation);
        scene.LinkToGrid(node);
        scene.Purge();
        m_holder->GetWorld()->PrepareDataForRender();
    }
    // Also runs after a skipped SetUp, when m_environment is still null. The world goes before the
    // server whose item its node uses, and the environment goes after both.
    void TearDown() override
    {
        if (m_environment)
            m_environment->Application().SetServer(tkx::tkxApplication::kProjectorsServer, nullptr);
        m_holder.reset();
        m_server.reset();
        tkx::g_Kernel->GetFileServer()->RemoveFile(kTerrainTexture);
        m_environment.reset();
        GlDeviceTest::TearDown();
    }

    // The red channel at the middle of a frame of the level seen from above.
    uint32_t Middle()
    {
        // The eye stands 4 units off the target in z, because a view straight down would be
        // parallel to the up vector and give no valid matrix.
        const CMatrix view = CMatrix::LookAt({64.0f, 30.0f, 60.0f}, {64.0f, 0.0f, 64.0f}, {0.0f, 1.0f, 0.0f});
        const CMatrix projection = CMatrix::Perspective(1.0f, 1.0f, 0.5f, 500.0f);
        m_device->SetCameraMatrix(&view);
        m_device->SetViewMatrix(&view);
        m_device->SetProjectionMatrix(&projection);
        EXPECT_TRUE(m_device->BeginScene());
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000u);
        m_holder->GetWorld()->Draw();
        EXPECT_TRUE(m_device->EndScene());
        const std::vector<uint32_t> pixels = ReadBack();
        // The index is row 32, column 32, so 32 * 64 + 32 = 2080. Shifting by 16 leaves red in the
        // low byte: 0xFF804020 gives 0x80.
        return pixels[size_t(kSize / 2 * kSize + kSize / 2)] >> 16 & 0xFF;
    }

    std::unique_ptr<test::WorldEnvironment> m_environment;
    CoveringRoads m_roads;
    std::unique_ptr<WorldHolder> m_holder;
    std::unique_ptr<ProjectorsServer> m_server;
};

// The three frames differ by one change each: no projector, projector, projector with roads. If
// the road pass added the light again, values of 40 and 60 would be followed by about 80, far
// outside the tolerance of 1. The margin of 8 keeps rounding from passing as light.
TEST_F(ProjectorsServerGlTest, APixelUnderTerrainAndRoadIsLitOnce)
{
    const uint32_t unlit = Middle();
    AddProjector();
    const uint32_t terrain = Middle();
    m_roads.covering = true;
    const uint32_t covered = Middle();
    EXPECT_GT(terrain, unlit + 8) << unlit;
    EXPECT_NEAR(double(terrain), double(covered), 1.0) << unlit;
}

}  // namespace projectorsservergltest
