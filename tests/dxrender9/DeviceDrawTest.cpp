// The device's draw calls and scene bracket on the recording backend: what reaches the layer
// and what the frame statistics count.
#include "RecordingDeviceFixture.h"
#include "dxrender9/effects/EffectImpl.h"
#include "support/TempFolder.h"

namespace {

class DeviceDrawTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        // Starting the device makes calls of its own; counts and recording begin again here so
        // that a test sees just its own draws.
        m_device->ResetFrameStatistics();
        Calls().Clear();
    }
    tkx::FrameStatistics Statistics()
    {
        tkx::FrameStatistics statistics;
        m_device->GetFrameStatistics(&statistics);
        return statistics;
    }
};

TEST_F(DeviceDrawTest, FixedFunctionDrawsSendTheLayerTypeAndCount)
{
    // Kind 3 with 2 primitives from index 0: one quad as a triangle list.
    EXPECT_TRUE(m_device->DrawIndexedPrimitive(3, 0, 4, 0, 2));
    // Kind 5 becomes the layer's type 6, a triangle fan, as kind 3 becomes type 4, a triangle
    // list. The start vertex 6 and the count 4 pass unchanged.
    EXPECT_TRUE(m_device->DrawPrimitive(5, 6, 4));
    EXPECT_EQ(1u, Calls().Count("DrawIndexedPrimitive"));
    const std::vector<std::string> texts = Calls().Texts();
    // The second number is the base vertex index, which the caller does not pass; it is 0 here.
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "DrawIndexedPrimitive(4,0,0,4,0,2)"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "DrawPrimitive(6,6,4)"));
    const tkx::FrameStatistics statistics = Statistics();
    // Indexed and plain draws add to one primitive total, 2 + 4 = 6, but to separate call counts.
    EXPECT_EQ(6u, statistics.primitives);
    EXPECT_EQ(1u, statistics.indexedDrawCalls);
    EXPECT_EQ(1u, statistics.drawCalls);
}

TEST_F(DeviceDrawTest, LayerFailuresAreReturnedAndKeptAsTheLastResult)
{
    // Makes the layer's next DrawPrimitive return this error.
    Calls().Script("DrawPrimitive", D3DERR_INVALIDCALL);
    EXPECT_FALSE(m_device->DrawPrimitive(3, 0, 1));
    EXPECT_STREQ("D3DERR_INVALIDCALL", m_device->GetLastErrorName());
    // The draw is counted although the layer refused it.
    EXPECT_EQ(1u, Statistics().drawCalls);
}

TEST_F(DeviceDrawTest, InPassDrawsLeaveTheShadersAlone)
{
    EXPECT_TRUE(m_device->DrawIndexedPrimitiveInPass(4, 0, 4, 0, 2));
    // The plain in-pass draw returns false here, and the checks below show that it neither reaches
    // the layer nor sends a shader.
    EXPECT_FALSE(m_device->DrawPrimitiveInPass(3, 0, 2));
    EXPECT_EQ(0u, Calls().Count("SetVertexShader") + Calls().Count("SetPixelShader"));
    EXPECT_EQ(0u, Calls().Count("DrawPrimitive"));
    EXPECT_EQ(1u, Calls().Count("DrawIndexedPrimitive"));
    EXPECT_EQ(1u, Statistics().indexedDrawCalls);
}

TEST_F(DeviceDrawTest, AFailedEndSceneLeavesTheDeviceInTheScene)
{
    ASSERT_TRUE(m_device->BeginScene());
    // The scripted error serves one call, so the second EndScene below succeeds.
    Calls().Script("EndScene", D3DERR_INVALIDCALL);
    EXPECT_FALSE(m_device->EndScene());
    // The scene flag follows the layer's result: after a failure the scene still counts as open
    // and can be ended again.
    EXPECT_TRUE(m_device->IsInScene());
    EXPECT_TRUE(m_device->EndScene());
    EXPECT_FALSE(m_device->IsInScene());
}

// Three passes with the same shaders, so a per-pass count differs from a per-draw count by a
// factor of 3.
constexpr const char* kThreePasses = R"(
vertex PlainVS { in vec4 in_POSITION0; void PlainVS() { gl_Position = in_POSITION0; } }
pixel PlainPS { out vec4 color; void PlainPS() { color = vec4(1.0); } }
technique T <string VertexFormat = "VERTEX_XYZ";> {
    pass { VertexShader = PlainVS; PixelShader = PlainPS; }
    pass { VertexShader = PlainVS; PixelShader = PlainPS; }
    pass { VertexShader = PlainVS; PixelShader = PlainPS; }
}
)";

TEST_F(DeviceDrawTest, EffectDrawsOncePerPassAndCountsEachPass)
{
    test::TempFolder folder;
    auto* effect = static_cast<tkx::EffectImpl*>(
        m_device->LoadEffect(folder.Write("three.fx", kThreePasses).c_str(), true, {}));
    ASSERT_NE(nullptr, effect);
    effect->SetTechnique(0);
    // Loading and choosing the technique may have left calls and counts, so both are cleared
    // before the draws.
    m_device->ResetFrameStatistics();
    Calls().Clear();
    EXPECT_TRUE(m_device->DrawIndexedPrimitiveEffect(3, effect, 0, 4, 0, 2));
    EXPECT_TRUE(m_device->DrawPrimitiveEffect(3, effect, 0, 1));
    // Each draw is repeated for the 3 passes, so one request gives 3 layer calls.
    EXPECT_EQ(3u, Calls().Count("DrawIndexedPrimitive"));
    EXPECT_EQ(3u, Calls().Count("DrawPrimitive"));
    tkx::FrameStatistics statistics = Statistics();
    // Primitives count once per pass: (2 + 1) * 3 = 9.
    EXPECT_EQ(9u, statistics.primitives);
    // Both kinds of effect draw are counted as indexed calls here, 3 + 3 = 6, although the layer
    // saw 3 of each.
    EXPECT_EQ(6u, statistics.indexedDrawCalls);
    EXPECT_EQ(9, effect->m_primitiveCount);
    EXPECT_EQ(6, effect->m_drawCallCount);

    // Rendering to null: effect draws succeed uncounted, fixed-function draws still go out.
    {
        // Held by a local, so the setting applies to this block alone.
        test::CVarOverride toNull(CVAR(r_renderToNull), "yes");
        m_device->ResetFrameStatistics();
        Calls().Clear();
        EXPECT_TRUE(m_device->DrawIndexedPrimitiveEffect(3, effect, 0, 4, 0, 2));
        EXPECT_EQ(0u, Calls().Count("DrawIndexedPrimitive"));
        EXPECT_EQ(0u, Statistics().primitives);
        // The frame's reset zeroed the effect's own counts too.
        EXPECT_EQ(0, effect->m_primitiveCount);
        EXPECT_EQ(0, effect->m_drawCallCount);
        // This draw has no effect, so the setting does not hold it back.
        EXPECT_TRUE(m_device->DrawPrimitive(3, 0, 1));
        EXPECT_EQ(1u, Calls().Count("DrawPrimitive"));
    }
    effect->Release();
}

TEST_F(DeviceDrawTest, EffectDrawWithoutAnEffectIsTheFixedFunctionDraw)
{
    // With a null effect there is no pass loop: the layer gets one call, and the 2 primitives
    // count once.
    EXPECT_TRUE(m_device->DrawIndexedPrimitiveEffect(3, nullptr, 0, 4, 0, 2));
    const std::vector<std::string> texts = Calls().Texts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "DrawIndexedPrimitive(4,0,0,4,0,2)"));
    const tkx::FrameStatistics statistics = Statistics();
    EXPECT_EQ(2u, statistics.primitives);
    EXPECT_EQ(1u, statistics.indexedDrawCalls);
}

}  // namespace
