// The decal pass on the OpenGL backend: a white decal blended over black, at full strength, or
// at the node's transparency value when the node is drawn with one.
#include "Engine/scene/servers/DecalsServer.h"

#include "DescriptorServerDoubles.h"
#include "Engine/scene/ShaderFolder.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "support/DecalGrid.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace decalsservergltest {

constexpr int kSize = 64;
// Only the address is used, as the key that identifies the grid's mesh.
int MeshKey;

using servertest::DecalSetNode;
using servertest::WhiteTga;

// Loads one textured decal item, index 0, into a server on a real OpenGL device, and reads back
// the pixels it draws.
class DecalsServerGlTest : public testsupport::GlDeviceTest {
protected:
    DecalsServerGlTest() : GlDeviceTest(kSize) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        // A skip or fatal failure inside the base's SetUp only returns from that function, so
        // without this check the code below would run without a usable device.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_shaders = std::make_unique<scenetest::ShaderFolder>();
        m_server = std::make_unique<DecalsServer>(m_device);
        const std::string texture = m_folder.Write("white.tga", WhiteTga());
        const std::string spec = "file:" + m_folder.Write("hole.xml", "<Decal width=\"1\" height=\"1\" depth=\"0.5\" texture=\"" +
                                                                           texture + "\"/>");
        ASSERT_EQ(0, m_server->LoadItem(spec.c_str(), CStr("hole")));
        ASSERT_NE(-1, m_server->GetDecal(0)->texture);
    }
    void TearDown() override
    {
        // The server and the shader folder go before the base takes down the device they were set
        // up on. TearDown also runs after a skipped SetUp, when both pointers are still null and
        // reset does nothing.
        m_server.reset();
        m_shaders.reset();
        GlDeviceTest::TearDown();
    }

    // The red channel at the middle of the picture of one decal drawn on the node's set.
    uint32_t DrawnMiddle(SgNode& node)
    {
        // The camera looks straight down from 1.5 above (1, 0, 1), which is where the test puts
        // its decal, so the middle pixel falls on it. The up vector is z because the view runs
        // along y.
        const CMatrix view = CMatrix::LookAt({1.0f, 1.5f, 1.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
        const CMatrix projection = CMatrix::Perspective(1.0f, 1.0f, 0.1f, 10.0f);
        m_device->SetViewMatrix(&view);
        m_device->SetProjectionMatrix(&projection);
        const CMatrix matrix = CMatrix::Identity();
        const NodeMatrixRecord record{&matrix, &node};
        EXPECT_TRUE(m_device->BeginScene());
        // The target is cleared to black, so the red read back is the share that the white decal
        // adds.
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u);
        // The item is drawn between a begin and an end call, and all three have to lie inside the
        // scene.
        m_server->RenderItem(DataServer::kBeginBatch, nullptr);
        m_server->RenderItem(0, &record);
        m_server->RenderItem(DataServer::kEndBatch, nullptr);
        EXPECT_TRUE(m_device->EndScene());
        const std::vector<uint32_t> pixels = ReadBack();
        // Row 32, column 32 of the 64 by 64 picture, which is index 2080. The shift takes red out
        // of the ARGB word.
        return pixels[size_t(kSize / 2 * kSize + kSize / 2)] >> 16 & 0xFF;
    }

    test::TempFolder m_folder;
    std::unique_ptr<scenetest::ShaderFolder> m_shaders;
    std::unique_ptr<DecalsServer> m_server;
};

TEST_F(DecalsServerGlTest, TheDecalTakesTheNodesTransparencyValueOnlyInItsValueMode)
{
    const testsupport::DecalGrid grid = testsupport::FlatDecalGrid(2);
    // White over black at strength 0.5 gives 127.5, so about 128. In modes 0 and 1 the node's
    // value is ignored and the decal stays at 255.
    const struct {
        int mode;
        float value;
        uint32_t red;
    } cases[] = {{DecalsServer::kValueTransparency, 0.0f, 0}, {DecalsServer::kValueTransparency, 0.5f, 128}, {0, 0.5f, 255}, {1, 0.25f, 255}};
    for (const auto& c : cases) {
        // A new set for every case keeps earlier decals from adding to the picture.
        tkx::Decals decals(m_device);
        DecalSetNode node(&decals);
        const DecalPlacement placement{{1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, grid.Mesh(&MeshKey)};
        const NodeValueRecord value{&placement, &node};
        m_server->SetItemParam(0, DecalsServer::kAddDecalParam, &value);
        ASSERT_EQ(1u, decals.GetEntries().size());
        node.SetTransparencyMode(c.mode);
        node.SetTransparency(c.value);
        // The tolerance of 2 allows for rounding in the blending.
        EXPECT_NEAR(double(c.red), double(DrawnMiddle(node)), 2.0) << c.mode;
    }
}

}  // namespace decalsservergltest
