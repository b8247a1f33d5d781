// The application's quad batch and debug primitives on a render device over the recording
// backend: the draws that reach the layer and the vertices left in the streaming buffers.
#include "Engine/renderHelpers.h"

#include "Core/math/CVector2.h"
#include "Engine/tkxapp.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/effects/IEffect.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstring>

namespace {

// The least application that can run the inherited drawing helpers: each lifecycle and loop
// override is an empty stub, and the device is handed in by the fixture rather than made here.
class HelperApplication final : public tkx::tkxApplication {
public:
    explicit HelperApplication(tkx::IDevice* device) : tkxApplication("Skidrail.log") { m_device = device; }
    ~HelperApplication() override
    {
        // The batch is released while m_device is still set. The pointer is cleared before the
        // base destructor runs, so that one finds no device.
        ReleaseQuadBatch();
        m_device = nullptr;
    }
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}
};

class RenderHelpersTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        app = std::make_unique<HelperApplication>(m_device);
        // Drops the calls made while the device and application came up, so that the counts and
        // draw lists below start at zero for each test.
        Calls().Clear();
    }
    void TearDown() override { app.reset(); }

    // The recorded calls whose text starts with "Draw", in order and with their arguments, so
    // DrawPrimitive and DrawIndexedPrimitive both count. Calls() is reached through a const_cast
    // to let this method be const.
    std::vector<std::string> Draws() const
    {
        std::vector<std::string> draws;
        for (const std::string& call : const_cast<RenderHelpersTest*>(this)->Calls().Texts())
            if (call.rfind("Draw", 0) == 0)
                draws.push_back(call);
        return draws;
    }
    // The first count vertices of the kind's streaming buffer.
    template <typename Vertex>
    std::vector<Vertex> Streamed(tkx::VertexType kind, int count, int start = 0)
    {
        const int handle = m_device->GetVbStreaming(kind);
        // The cast is unchecked: Vertex must be the layout that belongs to kind. The vertices are
        // copied out before the unlock because the pointer is good only while the buffer is
        // locked.
        const auto* data = static_cast<const Vertex*>(m_device->LockVertexBuffer(handle, count, start, 0));
        std::vector<Vertex> vertices(data, data + count);
        m_device->UnlockVertexBuffer(handle);
        return vertices;
    }

    std::unique_ptr<HelperApplication> app;
};

// The position as text, for comparing whole corners at once; the colour is left out. %g prints
// 12.0 as "12" and rounds to six significant digits, but a negative zero would come out as "-0".
std::string Text(const tkx::ColourVertex& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g %g %g", double(v.x), double(v.y), double(v.z));
    return text;
}

TEST_F(RenderHelpersTest, TheIndexBufferHoldsAThousandQuadsAndIsMadeOnce)
{
    // Three batches of different kinds must share one index buffer, which the single
    // CreateIndexBuffer at the end proves.
    app->BeginQuadBatch(6);
    app->BeginQuadBatch(4);
    app->BeginQuadBatch(9);
    const int handle = app->GetQuadBatch().indexBuffer;
    ASSERT_GE(handle, 0);
    const uint16_t* indices = m_device->LockIndexBuffer(handle, 6000, 0, 0);
    ASSERT_NE(nullptr, indices);
    const uint16_t first[6] = {0, 1, 2, 0, 2, 3};
    // Each quad is two triangles sharing the diagonal from corner 0 to corner 2. Quad 999 starts
    // at vertex 999 * 4 = 3996 and at index 999 * 6 = 5994.
    const uint16_t last[6] = {3996, 3997, 3998, 3996, 3998, 3999};
    EXPECT_EQ(0, std::memcmp(first, indices, sizeof first));
    EXPECT_EQ(0, std::memcmp(last, indices + 5994, sizeof last));
    m_device->UnlockIndexBuffer(handle);
    EXPECT_EQ(1u, Calls().Count("CreateIndexBuffer"));
}

TEST_F(RenderHelpersTest, ReservingTheThousandthQuadFlushesTheNineHundredNinetyNineBefore)
{
    app->BeginQuadBatch(4);
    for (int quad = 0; quad < 999; ++quad)
        app->AddScreenQuad(10.0f, 10.0f, 2.0f, 0xFF00FF00u);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(3996, app->GetQuadBatch().count);

    app->AddScreenQuad(10.0f, 10.0f, 2.0f, 0xFF00FF00u);
    // 999 quads are 3996 vertices and 1998 triangles; 4 is Direct3D's triangle list. The flush
    // comes before the new quad is stored, so that quad's 4 vertices stay pending.
    EXPECT_EQ((std::vector<std::string>{"DrawIndexedPrimitive(4,0,0,3996,0,1998)"}), Draws());
    EXPECT_EQ(4, app->GetQuadBatch().count);

    // The next flush draws the one quad from where the streaming buffer went on.
    Calls().Clear();
    app->FlushQuadBatchIfAny();
    // The indices are read from 0 again and the base vertex moves to 3996 instead, which is why
    // one index buffer serves any place in the streaming buffer.
    EXPECT_EQ((std::vector<std::string>{"DrawIndexedPrimitive(4,3996,0,4,0,2)"}), Draws());
    EXPECT_EQ(0, app->GetQuadBatch().count);
}

TEST_F(RenderHelpersTest, AScreenQuadIsCopiedToTheStreamingBufferWithItsCorners)
{
    app->BeginQuadBatch(4);
    app->AddScreenQuad(100.0f, 50.0f, 8.0f, 0x80112233u);
    app->FlushQuadBatch();
    const std::vector<tkx::ScreenVertex> quad = Streamed<tkx::ScreenVertex>(tkx::VERTEX_XYZWCT1, 4);
    // x, y, u, v of each corner. The size is half an edge: centre (100, 50) with size 8 spans
    // 92..108 and 42..58, starting at the top left and going clockwise on the screen.
    const float expected[4][4] = {{92, 42, 0, 0}, {108, 42, 1, 0}, {108, 58, 1, 1}, {92, 58, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], quad[size_t(i)].x);
        EXPECT_EQ(expected[i][1], quad[size_t(i)].y);
        EXPECT_EQ(0.0f, quad[size_t(i)].z);
        EXPECT_EQ(0.5f, quad[size_t(i)].rhw);
        EXPECT_EQ(0x80112233u, quad[size_t(i)].colour);
        EXPECT_EQ(expected[i][2], quad[size_t(i)].u);
        EXPECT_EQ(expected[i][3], quad[size_t(i)].v);
    }
    // Bound with the screen layout's stride.
    const std::vector<std::string> calls = Calls().Texts();
    // The buffer argument in the middle of the text is not compared. The stride 28 is four floats
    // of position, a 4-byte colour and two floats of texture coordinates.
    EXPECT_NE(calls.end(), std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
                  return call.rfind("SetStreamSource(0,", 0) == 0 && call.find(",0,28)") != std::string::npos;
              }));
}

TEST_F(RenderHelpersTest, EmptyFlushesAndOtherKindsDrawNothing)
{
    // No quad was reserved, so both flush calls must return without a draw.
    app->BeginQuadBatch(6);
    app->FlushQuadBatch();
    app->FlushQuadBatchIfAny();
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(0, app->GetQuadBatch().count);

    // Another kind empties the batch and keeps the world array, stride and streaming buffer.
    tkx::WorldVertex* quad = app->ReserveWorldQuad();
    for (int i = 0; i < 4; ++i)
        quad[i] = {float(i), 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
    // The quad reserved above is dropped here, not drawn: the count falls to 0 and the flush below
    // finds nothing.
    app->BeginQuadBatch(5);
    const tkx::QuadBatch& batch = app->GetQuadBatch();
    EXPECT_EQ(0, batch.count);
    // Three floats of position, a 4-byte colour and two texture coordinates: 12 + 4 + 8 bytes.
    EXPECT_EQ(24, batch.stride);
    EXPECT_EQ(static_cast<const void*>(batch.worldVertices.get()), batch.currentVertices);
    EXPECT_EQ(m_device->GetVbStreaming(tkx::VERTEX_XYZCT1), batch.streamingBuffer);
    app->FlushQuadBatch();
    EXPECT_TRUE(Draws().empty());
}

// Two identical passes, since the test counts draws and ignores what they would show.
constexpr const char* kTwoPasses = R"(
vertex PlainVS { in vec4 in_POSITION0; void PlainVS() { gl_Position = in_POSITION0; } }
pixel PlainPS { out vec4 color; void PlainPS() { color = vec4(1.0); } }
technique T <string VertexFormat = "VERTEX_XYZCT1";> {
    pass { VertexShader = PlainVS; PixelShader = PlainPS; }
    pass { VertexShader = PlainVS; PixelShader = PlainPS; }
}
)";

TEST_F(RenderHelpersTest, ABatchEffectDrawsTheBatchOncePerPass)
{
    test::TempFolder folder;
    tkx::IEffect* effect = m_device->LoadEffect(folder.Write("two.fx", kTwoPasses).c_str(), true, {});
    ASSERT_NE(nullptr, effect);
    effect->SetTechnique(0);
    app->SetQuadBatchEffect(effect);
    app->BeginQuadBatch(6);
    // The vertices are left unfilled because the draw calls alone are checked: two quads give 8
    // vertices and 4 triangles.
    app->ReserveWorldQuad();
    app->ReserveWorldQuad();
    Calls().Clear();
    app->FlushQuadBatch();
    // Both passes draw from base vertex 0, so the second reuses the vertices of the first instead
    // of streaming them again.
    EXPECT_EQ((std::vector<std::string>(2, "DrawIndexedPrimitive(4,0,0,8,0,4)")), Draws());
    // The batch lets go of the effect before the reference is released, so it does not keep a
    // pointer to a dead object.
    app->SetQuadBatchEffect(nullptr);
    effect->Release();
}

TEST_F(RenderHelpersTest, ABoxIsTwelveLinesBottomLoopTopLoopThenUprights)
{
    m_device->SetTexture(0, -1, 0.0);
    app->DrawBox({0, 1, 2}, {10, 11, 12}, 0xFFFF0000u);
    EXPECT_EQ(12u, Calls().Count("DrawPrimitive"));
    // Each edge is a draw of its own: primitive type 2 is the line list, and line n starts at
    // vertex 2n, so the twelfth starts at 22.
    EXPECT_EQ("DrawPrimitive(2,0,1)", Draws().front());
    EXPECT_EQ("DrawPrimitive(2,22,1)", Draws().back());
    const std::vector<tkx::ColourVertex> lines = Streamed<tkx::ColourVertex>(tkx::VERTEX_XYZC, 24);
    // Two entries make one line. Both loops go along z first, then x, and return to their start;
    // the uprights follow the same order of corners.
    const char* expected[24] = {
        "0 1 2",   "0 1 12",  "0 1 12",  "10 1 12", "10 1 12", "10 1 2",  "10 1 2",  "0 1 2",
        "0 11 2",  "0 11 12", "0 11 12", "10 11 12", "10 11 12", "10 11 2", "10 11 2", "0 11 2",
        "0 1 2",   "0 11 2",  "0 1 12",  "0 11 12", "10 1 12", "10 11 12", "10 1 2",  "10 11 2",
    };
    for (size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(expected[i], Text(lines[i])) << i;
        EXPECT_EQ(0xFFFF0000u, lines[i].colour);
    }
}

TEST_F(RenderHelpersTest, AnOrientedBoxPlacesItsCornersThroughTheAxesAndEndsWithACross)
{
    // A quarter turn about y: local x goes to world -z, local z to world x.
    tkx::OrientedBox box{{100, 0, 0}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, {0, 0, 0}, {2, 3, 4}};
    app->DrawOrientedBox(box, 0xFFFFFFFFu);
    // Twelve edges and the three lines of the cross, which therefore starts at vertex 24. The
    // cross is centred on the box's position, not on the middle of its extents.
    EXPECT_EQ(15u, Calls().Count("DrawPrimitive"));
    const std::vector<tkx::ColourVertex> lines = Streamed<tkx::ColourVertex>(tkx::VERTEX_XYZC, 30);
    EXPECT_EQ("100 0 0", Text(lines[0]));     // (0, 0, 0)
    EXPECT_EQ("104 0 0", Text(lines[1]));     // (0, 0, 4)
    // Each world coordinate is the position plus the dot product of that row of axes with the
    // local corner: x = 100 + 4, y = 0, z = 0 - 2.
    EXPECT_EQ("104 0 -2", Text(lines[3]));    // (2, 0, 4)
    EXPECT_EQ("104 3 -2", Text(lines[11]));   // (2, 3, 4)
    EXPECT_EQ("90 0 0", Text(lines[24]));     // cross along x, radius 10
    EXPECT_EQ("110 0 0", Text(lines[25]));
    EXPECT_EQ("100 0 10", Text(lines[29]));
}

TEST(OrientedBox, SetTakesTheFrameOfTheTransformAndScalesTheExtentsOnlyWithoutUnitAxes)
{
    // Local x is stretched by 2 and laid along world z, local z along world -x; moved to (5, 6, 7).
    CMatrix transform = CMatrix::Identity();
    transform.m11 = 0, transform.m13 = 2;
    transform.m31 = -1, transform.m33 = 0;
    transform.m41 = 5, transform.m42 = 6, transform.m43 = 7;
    for (const bool unitAxes : {true, false}) {
        SCOPED_TRACE(unitAxes);
        tkx::OrientedBox box{};
        box.Set({-1, -2, -3}, {1, 2, 3}, transform, unitAxes);
        EXPECT_EQ("5 6 7", Text({box.position.x, box.position.y, box.position.z, 0}));
        // Each row is a column of the transform brought to unit length: m13, m23, m33 = (2, 0, 0)
        // becomes (1, 0, 0), whichever value unitAxes has.
        const float axes[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_FLOAT_EQ(axes[i][j], box.axes[i][j]) << i << " " << j;
        // Column 2 of the transform, whose length is 2, is axis 2: it scales the z extents.
        EXPECT_FLOAT_EQ(unitAxes ? 3.0f : 6.0f, box.max.z);
        EXPECT_FLOAT_EQ(unitAxes ? -3.0f : -6.0f, box.min.z);
        EXPECT_FLOAT_EQ(1.0f, box.max.x);
        EXPECT_FLOAT_EQ(2.0f, box.max.y);
    }
}

TEST(OrientedBox, AABBSpansTheTurnedCorners)
{
    // The box drawn above: local x along world -z, local z along world x.
    const tkx::OrientedBox box{{100, 0, 0}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, {0, 0, 0}, {2, 3, 4}};
    CVector minimum, maximum;
    box.GetAABB(minimum, maximum);
    // The turn swaps the ends along z: local x 0..2 becomes world z 0..-2, so the minimum comes
    // from the box's maximum. Local z 0..4 gives x 100..104.
    EXPECT_EQ("100 0 -2", Text({minimum.x, minimum.y, minimum.z, 0}));
    EXPECT_EQ("104 3 0", Text({maximum.x, maximum.y, maximum.z, 0}));
}

TEST_F(RenderHelpersTest, TrianglesAndQuadsCarryTheirCornerCoordinates)
{
    app->DrawTriangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, 0xFF000001u);
    app->DrawQuad({0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}, 0xFF000002u);
    // Neither shape is indexed: the quad follows at vertex 3 as two triangles of three vertices
    // each, corners 0, 1, 2 and 0, 2, 3.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,0,1)", "DrawPrimitive(4,3,2)"}), Draws());
    const std::vector<tkx::WorldVertex> v = Streamed<tkx::WorldVertex>(tkx::VERTEX_XYZCT1, 9);
    const float uv[3][2] = {{0, 0}, {1, 0}, {1, 1}};
    const float quadX[6] = {0, 1, 1, 0, 1, 0};
    const float quadY[6] = {0, 0, 1, 0, 1, 1};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // The coordinates go by a vertex's place in its triangle, so they repeat every three
        // vertices, in the quad's second triangle too.
        EXPECT_EQ(uv[i % 3][0], v[i].u);
        EXPECT_EQ(uv[i % 3][1], v[i].v);
        if (i >= 3) {
            EXPECT_EQ(quadX[i - 3], v[i].x);
            EXPECT_EQ(quadY[i - 3], v[i].y);
        }
    }
}

TEST_F(RenderHelpersTest, AVirtualScreenRectIsFourPixelLinesAroundTheScaledCorners)
{
    // The 256 x 256 back buffer is a quarter of the interface screen across and a third down.
    app->DrawScreenRectVirtual({0, 0}, {1024, 768}, 0xFF00FF00u);
    // Unlike the box, the rectangle goes out as one draw of four lines, eight vertices with the
    // shared corners repeated.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(2,0,4)"}), Draws());
    const std::vector<tkx::ScreenVertex> v = Streamed<tkx::ScreenVertex>(tkx::VERTEX_XYZWCT1, 8);
    const float expected[8][2] = {{0, 0}, {256, 0}, {256, 0}, {256, 256}, {256, 256}, {0, 256}, {0, 256}, {0, 0}};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i][0], v[i].x, 1e-3);
        EXPECT_NEAR(expected[i][1], v[i].y, 1e-3);
        EXPECT_EQ(0.5f, v[i].z);
        EXPECT_EQ(0.5f, v[i].rhw);
        // u runs from 0 to 1 along each line.
        EXPECT_EQ(float(i % 2), v[i].u);
    }
}

TEST_F(RenderHelpersTest, PackedNormalsTruncateEachChannelToItsByte)
{
    struct Case {
        CVector normal;
        float alpha;
        uint32_t packed;
    };
    // The expected bytes fit component * 127 + 128 with the fraction cut: 0.5 gives 191.5, so
    // 0xBF, and -1 gives 1, not 0. Alpha is scaled by 255 into the top byte, 0.5 giving 127, and
    // x, y and z follow downwards.
    const Case cases[] = {
        {{0, 0, 1}, 1.0f, 0xFF8080FFu},
        {{-1, -1, -1}, 0.0f, 0x00010101u},
        {{1, 0.5f, -0.5f}, 0.5f, 0x7FFFBF40u},
        {{0, 0, 0}, 1.5f, 0x7E808080u},  // 382 cut to its low byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.packed, tkx::PackNormalToColor(c.normal, c.alpha)) << c.normal.x << " " << c.alpha;
}

TEST_F(RenderHelpersTest, SofteningWithoutARenderTargetLogsAndDrawsNothing)
{
    // The capture has to exist before the call to catch its message.
    test::LogCapture log;
    EXPECT_FALSE(app->TexSoften(-1, -1, 3, 0.01f, 0xFFFFFFFFu));
    EXPECT_TRUE(Logged(log, "TexSoften: cannot set rt to tex"));
    EXPECT_TRUE(Draws().empty());
}

}  // namespace
