// The full-screen quad on the recording backend: its vertices for the viewport, the strip draw
// and the buffers' lifetime.
#include "RecordingDeviceFixture.h"

#include <cstring>

namespace {

// Draws the device's full-screen quad on the recording backend and checks its four vertices, the
// recorded strip draw and the release of both buffers. The setup asks for a 1024 by 768 screen
// before the device comes up and then empties the call log, so a test sees just its own calls.
// Vertices are read back through a read-only lock as five packed floats of 20 bytes in all, which
// is why four of them lock 80 bytes.
struct QuadVertex {
    float x, y, z, u, v;
};

class FullScreenQuadTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        // Set before Bring() because the expected half-texel offsets are worked out from these two
        // sizes.
        m_wide = Set(CVAR(r_width), "1024");
        m_tall = Set(CVAR(r_height), "768");
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    std::vector<QuadVertex> QuadVertices()
    {
        // The vertices are copied out because the locked pointer is no longer valid after the
        // unlock. A null lock gives an empty vector, which the callers' size assertion then
        // reports.
        const int handle = m_device->GetQuadVertexBuffer();
        const auto* data = static_cast<const QuadVertex*>(m_device->LockVertexBuffer(handle, 0, 0, D3DLOCK_READONLY));
        std::vector<QuadVertex> vertices(data, data ? data + 4 : data);
        m_device->UnlockVertexBuffer(handle);
        return vertices;
    }
    std::unique_ptr<test::CVarOverride> m_wide, m_tall;
};

TEST_F(FullScreenQuadTest, VerticesMapTexelCentresOntoPixelCentresOfTheViewport)
{
    ASSERT_TRUE(m_device->DrawFullScreenQuad(false));
    const std::vector<QuadVertex> first = QuadVertices();
    ASSERT_EQ(4u, first.size());
    // The texture coordinates are shifted by half a texel: 0.5 / 1024 = 0.00048828125 across and
    // 0.5 / 768 = 0.00065104 down. v runs against y, so the bottom vertices at y = -1 carry the v
    // just above 1.
    const float expected[4][5] = {{1, -1, 0, 1.00048828125f, 1.00065100f},
                                  {1, 1, 0, 1.00048828125f, 0.00065104169f},
                                  {-1, -1, 0, 0.00048828125f, 1.00065100f},
                                  {-1, 1, 0, 0.00048828125f, 0.00065104169f}};
    for (int i = 0; i < 4; ++i) {
        const float got[5] = {first[i].x, first[i].y, first[i].z, first[i].u, first[i].v};
        for (int c = 0; c < 5; ++c)
            EXPECT_FLOAT_EQ(expected[i][c], got[c]) << "vertex " << i << " component " << c;
    }
    const std::vector<std::string> texts = Calls().Texts();
    // Primitive type 5 is a triangle strip: four vertices from base vertex 0 give two triangles.
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "DrawIndexedPrimitive(5,0,0,4,0,2)"));

    // The second draw wraps the four-vertex buffer again: the same vertices at vertex 0.
    Calls().Clear();
    ASSERT_TRUE(m_device->DrawFullScreenQuad(true));
    const std::vector<std::string> again = Calls().Texts();
    // From vertex 0, discarding (with the no-system-lock bit of default-pool locks).
    EXPECT_NE(again.end(), std::find(again.begin(), again.end(), "VertexBuffer::Lock(0,80,10240)"));
    const std::vector<QuadVertex> second = QuadVertices();
    ASSERT_EQ(4u, second.size());
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), sizeof(QuadVertex) * 4));
}

TEST_F(FullScreenQuadTest, AQuadBufferWithoutMemoryDrawsNothing)
{
    // The scripted error goes to the lock inside the draw, so there is nothing to unlock
    // afterwards.
    Calls().Script("VertexBuffer::Lock", D3DERR_INVALIDCALL);
    EXPECT_FALSE(m_device->DrawFullScreenQuad(false));
    EXPECT_EQ(0u, Calls().Count("DrawIndexedPrimitive"));
    EXPECT_EQ(0u, Calls().Count("VertexBuffer::Unlock"));
}

TEST_F(FullScreenQuadTest, ReleaseGivesUpBothBuffersOnce)
{
    ASSERT_GE(m_device->GetQuadVertexBuffer(), 0);
    ASSERT_GE(m_device->GetQuadIndexBuffer(), 0);
    m_device->ReleaseFullScreenQuad();
    EXPECT_EQ(-1, m_device->GetQuadVertexBuffer());
    EXPECT_EQ(-1, m_device->GetQuadIndexBuffer());
    EXPECT_EQ(1u, Calls().Count("VertexBuffer::Destroy"));
    EXPECT_EQ(1u, Calls().Count("IndexBuffer::Destroy"));
    Calls().Clear();
    // With both handles already at -1 a second release reaches no backend call, and a later draw
    // fails instead of creating the buffers again.
    m_device->ReleaseFullScreenQuad();
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_FALSE(m_device->DrawFullScreenQuad(false));
}

}  // namespace
