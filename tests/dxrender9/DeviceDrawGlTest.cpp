// The render device's draws on the OpenGL backend, checked by their pixels: pool fields drawn
// through their base vertex index, occlusion counts and shaders kept by a failed reload.
#include "dxrender9/CDevice.h"
#include "dxrender9/Query.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Width and height of the square target, and the row stride of a read-back frame: pixel (x, y)
// sits at y * kDrawSize + x, so (16, 32) is entry 2064.
constexpr uint32_t kDrawSize = 64;

using testsupport::ScreenVertex;

// Written straight through the pointer of a locked VERTEX_XYZC buffer, so member order and size
// must stay those of that format.
struct ClipVertex {  // VERTEX_XYZC
    float x, y, z;
    uint32_t color;
};

// Screen rectangle corners clockwise from the top left.
void WriteRectangle(ScreenVertex* v, float left, float top, float right, float bottom, uint32_t color)
{
    // This corner order serves both users: as a fan it gives two triangles, and QuadIndices splits
    // it along the corner 0 to corner 2 diagonal.
    v[0] = {left, top, 0.5f, 1, color, 0, 0};
    v[1] = {right, top, 0.5f, 1, color, 1, 0};
    v[2] = {right, bottom, 0.5f, 1, color, 1, 1};
    v[3] = {left, bottom, 0.5f, 1, color, 0, 1};
}

class DeviceDrawGlTest : public testsupport::GlDeviceTest {
protected:
    DeviceDrawGlTest() : GlDeviceTest(int(kDrawSize)) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before m_device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Opaque black background: a pixel that no draw touched reads back as 0x000000.
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
        m_device->SetTextureOp(0, 1, 2);
        m_device->SetTextureOp(0, 2, 2);
        m_device->ResetTexture(0);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, when there may be no device to
        // release buffers on.
        if (m_device) {
            // Handles start at -1 and 0 is a valid one, hence the test for >= 0.
            if (m_indices >= 0)
                m_device->ReleaseIndexBuffer(m_indices);
            if (m_vertices >= 0)
                m_device->ReleaseVertexBuffer(m_vertices);
        }
        GlDeviceTest::TearDown();
    }
    // A static index buffer of two triangles over the four corners, bound with the base vertex.
    void QuadIndices(int baseVertexIndex)
    {
        // The buffer is made on the first call only; later calls just bind it again with another
        // base vertex.
        if (m_indices < 0) {
            ASSERT_GE(m_device->CreateIndexBuffer(&m_indices, 6, false), 0);
            uint16_t* indices = m_device->LockIndexBuffer(m_indices, 6, 0, 0);
            ASSERT_NE(nullptr, indices);
            // The indices count from the mesh's own first vertex. The base vertex is added at draw
            // time, so base 4 makes them read vertices 4 to 7.
            const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
            std::memcpy(indices, quad, sizeof quad);
            m_device->UnlockIndexBuffer(m_indices);
        }
        m_device->SetIndices(m_indices, baseVertexIndex);
    }

    int m_indices = -1;
    int m_vertices = -1;
};

TEST_F(DeviceDrawGlTest, APoolFieldDrawnFromItsOffsetDrawsItsOwnMesh)
{
    // Two meshes in one pool buffer: red over the left half, green over the right half.
    tkx::VbPoolField left = m_device->AddVbPoolField(tkx::VERTEX_XYZWCT1, 4);
    tkx::VbPoolField right = m_device->AddVbPoolField(tkx::VERTEX_XYZWCT1, 4);
    // Sharing a buffer is the precondition of this test: with separate buffers the offset would be
    // 0 and prove nothing.
    ASSERT_EQ(left.handle, right.handle);
    // Offsets count vertices, not bytes: the first field takes 0 to 3, so the second starts at 4.
    ASSERT_EQ(4, right.offset);
    for (const auto& [field, x, color] : {std::tuple{left, 0.0f, 0xFFFF0000u}, std::tuple{right, 32.0f, 0xFF00FF00u}}) {
        auto* v = static_cast<ScreenVertex*>(m_device->LockVbPoolField(field));
        ASSERT_NE(nullptr, v);
        WriteRectangle(v, x, 0, x + 32, 64, color);
        m_device->UnlockVbPoolField(field);
    }
    m_device->SetVbPoolField(right);
    QuadIndices(right.offset);
    // The draw's own arguments start at 0, so only the base vertex from QuadIndices leads to the
    // green mesh.
    ASSERT_TRUE(m_device->DrawIndexedPrimitive(tkx::PRIMITIVE_TRIANGLE_LIST, 0, 4, 0, 2));
    std::vector<uint32_t> frame = ReadBackRgb();
    // If the base vertex were lost, the red mesh would be drawn and this left-half pixel would be
    // red.
    EXPECT_EQ(0x000000u, frame[32 * kDrawSize + 16]);
    EXPECT_EQ(0x00FF00u, frame[32 * kDrawSize + 48]);
    m_device->ReleaseVbPoolField(right);
    m_device->ReleaseVbPoolField(left);
}

TEST_F(DeviceDrawGlTest, OcclusionQueryCountsTheSamplesOfA10x10Quad)
{
    ASSERT_GE(m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZWCT1, 4, "quad", 0), 0);
    auto* v = static_cast<ScreenVertex*>(m_device->LockVertexBuffer(m_vertices, 4, 0, 0));
    ASSERT_NE(nullptr, v);
    // Edges at 10 and 20 cover pixels 10 to 19 in both directions, which gives 10 * 10 = 100
    // samples.
    WriteRectangle(v, 10, 10, 20, 20, 0xFFFFFFFF);
    m_device->UnlockVertexBuffer(m_vertices);
    m_device->SetVertexBuffer(m_vertices);

    tkx::Query* occlusion = m_device->CreateQuery(D3DQUERYTYPE_OCCLUSION);
    ASSERT_TRUE(occlusion->IsValid());
    // Only samples drawn between Begin and End are counted, so the draw has to sit between them.
    occlusion->Begin();
    // A fan of 2 triangles uses the 4 corners in order and needs no index buffer.
    EXPECT_TRUE(m_device->DrawPrimitive(tkx::PRIMITIVE_TRIANGLE_FAN, 0, 2));
    occlusion->End();
    const tkx::QueryResult* result = occlusion->GetResult();
    uint32_t samples = 0;
    // The result is raw bytes; an occlusion query delivers its count as one 32-bit value.
    std::memcpy(&samples, result->data, sizeof samples);
    EXPECT_EQ(100u, samples);
    occlusion->Release();
}

// The position passes through untouched and the vertex colour is not read, so the vertices are
// given in clip space.
constexpr const char* kClipVertexSource = R"(
in vec4 in_POSITION0;
void ClipVS() { gl_Position = in_POSITION0; }
)";
constexpr const char* kGreenPixelSource = R"(
out vec4 color;
void FlatPS() { color = vec4(0.0, 1.0, 0.0, 1.0); }
)";

TEST_F(DeviceDrawGlTest, AShaderKeptByAFailedReloadStillDraws)
{
    test::TempFolder folder;
    const std::string vertexPath = folder.Write("clip.vs", kClipVertexSource);
    const std::string pixelPath = folder.Write("flat.ps", kGreenPixelSource);
    tkx::IHlslShader* vertex = m_device->LoadHlslShader(vertexPath.c_str(), "ClipVS", tkx::HLSL_VS_1_1, {});
    tkx::IHlslShader* pixel = m_device->LoadHlslShader(pixelPath.c_str(), "FlatPS", tkx::HLSL_PS_2_0, {});
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, pixel);
    ASSERT_GE(m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZC, 4, "quad", 0), 0);
    auto* v = static_cast<ClipVertex*>(m_device->LockVertexBuffer(m_vertices, 4, 0, 0));
    ASSERT_NE(nullptr, v);
    // Red vertices over the whole target: the pixel shader paints them green.
    v[0] = {-1, 1, 0.5f, 0xFFFF0000};
    v[1] = {1, 1, 0.5f, 0xFFFF0000};
    v[2] = {1, -1, 0.5f, 0xFFFF0000};
    v[3] = {-1, -1, 0.5f, 0xFFFF0000};
    m_device->UnlockVertexBuffer(m_vertices);
    m_device->SetVertexBuffer(m_vertices);
    QuadIndices(0);

    // The new text names an undeclared variable and cannot compile, while the shader objects
    // loaded above are still held.
    folder.Write("flat.ps", "out vec4 color;\nvoid FlatPS() { color = undefinedColour; }\n");
    EXPECT_FALSE(m_device->ReloadShaders());
    // Applied after the failed reload, so the draw uses what the objects hold now and not a
    // binding left from before.
    vertex->Apply();
    pixel->Apply();
    ASSERT_TRUE(m_device->DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_LIST, 0, 4, 0, 2));
    std::vector<uint32_t> frame = ReadBackRgb();
    // The centre and the first corner pixel are both green, so both triangles were shaded over the
    // full target.
    EXPECT_EQ(0x00FF00u, frame[32 * kDrawSize + 32]);
    EXPECT_EQ(0x00FF00u, frame[0]);
    // Unbound before the release, so the device is not left with shaders whose references are
    // being given back.
    m_device->SetVertexShader(nullptr);
    m_device->SetPixelShader(nullptr);
    vertex->Release();
    pixel->Release();
}

}  // namespace
