// The lines server's items and its pass on a render device over the recording backend.
#include "Engine/scene/servers/LinesServer.h"

#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "dxrender9/RecordingDeviceFixture.h"

#include <gtest/gtest.h>

namespace linesservertest {

class LinesServerTest : public RecordingDeviceTest {
protected:
    void SetUp() override { ASSERT_TRUE(Bring()); }
};

// Activation appends its four shapes without looking for earlier ones, and Deactivate keeps them,
// so a second activation makes eight. LoadItem returns 0 here and adds nothing that the test
// relies on.
TEST_F(LinesServerTest, FourShapesOnEveryActivation)
{
    LinesServer server(m_device);
    server.Activate();
    EXPECT_TRUE(server.IsActive());
    ASSERT_EQ(4, server.GetItemCount());
    EXPECT_EQ(3, server.GetItemByName("lsi_arrow", true));
    server.Deactivate();
    EXPECT_EQ(4, server.GetItemCount());
    server.Activate();
    EXPECT_EQ(8, server.GetItemCount());
    EXPECT_EQ(0, server.LoadItem("file:any.xml", "any"));
}

TEST_F(LinesServerTest, AShapeRestoresTheWorldMatrixAndAnUnknownItemLeavesIt)
{
    LinesServer server(m_device);
    server.Activate();
    CMatrix before = CMatrix::Identity();
    // The 7 marks the caller's matrix and the 5 in m42 below marks the record's. After each call
    // the 7 must be back and the 5 gone.
    before.m41 = 7.0f;
    m_device->SetWorldMatrix(&before);
    LinesRenderRecord record{3, 0xFFFF0000u, CMatrix::Identity()};
    record.matrix.m42 = 5.0f;
    // After one activation the shapes are 0 to 3, so 5, -1 and -4 name none.
    for (int item : {0, 3, 5, -1, -4}) {
        server.RenderItem(item, &record);
        EXPECT_FLOAT_EQ(7.0f, m_device->GetWorldMatrix()->m41) << item;
        EXPECT_FLOAT_EQ(0.0f, m_device->GetWorldMatrix()->m42) << item;
    }
}

}  // namespace linesservertest
