// The decals server's parameters and calls: a placement takes the item's box size, the base's
// parameters still answer, and every drawing call returns its time.
#include "Engine/scene/servers/DecalsServer.h"

#include "DescriptorServerDoubles.h"
#include "Engine/scene/ShaderFolder.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/DecalGrid.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace decalsservertest {

int MeshKey;

using servertest::DecalSetNode;

// Each reading is 7 ms after the one before.
uint32_t SteppingClock()
{
    // The count is static and runs on through all the tests, so only differences between readings
    // mean anything.
    static uint32_t now = 0;
    return now += 7;
}

// Sets up a server with one decal item of 2 by 4 by 0.5 on a recording device. The stepping clock
// goes in through the constructor, which makes the times returned by drawing calls predictable.
class DecalsServerTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_shaders = std::make_unique<scenetest::ShaderFolder>();
        m_server = std::make_unique<DecalsServer>(m_device, SteppingClock);
        const std::string spec =
            "file:" + m_folder.Write("hole.xml", "<Decal width=\"2\" height=\"4\" depth=\"0.5\"/>");
        ASSERT_EQ(0, m_server->LoadItem(spec.c_str(), CStr("hole")));
    }
    void TearDown() override
    {
        // The server is destroyed while the shader folder still exists, the reverse of the order
        // in SetUp.
        m_server.reset();
        m_shaders.reset();
    }

    test::TempFolder m_folder;
    std::unique_ptr<scenetest::ShaderFolder> m_shaders;
    std::unique_ptr<DecalsServer> m_server;
};

TEST_F(DecalsServerTest, APlacementIsTheFrameAtTheHitWithTheItemsSize)
{
    tkx::Decals decals(m_device);
    DecalSetNode node(&decals);
    const testsupport::DecalGrid grid = testsupport::FlatDecalGrid(10);
    const DecalPlacement placement{{5.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, grid.Mesh(&MeshKey)};
    const NodeValueRecord record{&placement, &node};
    // The base keeps nothing for the decal ids.
    EXPECT_FALSE(m_server->SetItemParam(0, DecalsServer::kAddDecalParam, &record));
    ASSERT_EQ(1u, decals.GetEntries().size());
    const tkx::DecalRecord& decal = decals.GetEntries().front().decal;
    // The first nine numbers are the placement's centre, axis and tangent, unchanged; the last
    // three are the item's width, height and depth from its descriptor.
    const float expected[12] = {5.0f, 0.0f, 5.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 2.0f, 4.0f, 0.5f};
    const float built[12] = {decal.center.x,  decal.center.y,  decal.center.z, decal.axis.x, decal.axis.y,
                             decal.axis.z,    decal.tangent.x, decal.tangent.y, decal.tangent.z, decal.width,
                             decal.height,    decal.depth};
    EXPECT_EQ(std::vector<float>(expected, expected + 12), std::vector<float>(built, built + 12));
    EXPECT_EQ(&MeshKey, decals.GetEntries().front().meshKey);

    const int32_t word = 42;
    // An ordinary parameter id still reaches the base, which stores the word and gives it back.
    EXPECT_TRUE(m_server->SetItemParam(0, 3, &word));
    int32_t read = 0;
    EXPECT_TRUE(m_server->GetItemParam(0, 3, &read));
    EXPECT_EQ(42, read);
}

TEST_F(DecalsServerTest, EveryDrawingCallReturnsItsMilliseconds)
{
    // The set stays empty, so the times below do not depend on there being a decal to draw.
    tkx::Decals decals(m_device);
    DecalSetNode node(&decals);
    const CMatrix matrix = CMatrix::Identity();
    const NodeMatrixRecord record{&matrix, &node};
    ASSERT_TRUE(m_device->BeginScene());
    // A result of 7 means that the start and end readings are neighbours. One more reading between
    // them would make it 14.
    EXPECT_EQ(7, m_server->RenderItem(DataServer::kBeginBatch, nullptr));
    EXPECT_EQ(7, m_server->RenderItem(0, &record));
    EXPECT_EQ(7, m_server->RenderItem(DataServer::kEndBatch, nullptr));
    // Precaching is timed the same way, and here it is called after the batch has ended.
    EXPECT_EQ(7, m_server->RenderItem(DataServer::kPrecache, nullptr));
    m_device->EndScene();
}

}  // namespace decalsservertest
