// Draws of the OpenGL device checked by their pixels: a shader pair fed from vertex buffers
// through a vertex format code, plain and indexed with a base vertex index, on a 32x32 back
// buffer read back with row 0 at the top.
#include "platform/d3d9gl/Effect.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/ShaderCompiler.h"
#include "support/d3d9gl/LayerDeviceTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// An even size puts clip-space y = 0 on the border between rows 15 and 16, and x = 0 between
// columns 15 and 16; the expected pixels below rely on it.
constexpr uint32_t kDrawSize = 32;

// Position through, vertex colour scaled by register c0 of the pixel stage.
const char* const kColourVertexSource = R"(
in vec4 in_POSITION0;
in vec4 in_COLOR0;
out vec4 COLOR0;
void vs() { gl_Position = in_POSITION0; COLOR0 = in_COLOR0; }
)";
// The input is named COLOR0 like the vertex stage's output, which is how the two stages link. The
// uniform at location 0 is the one SetPixelShaderConstantF fills from register 0.
const char* const kPixelSource = R"(
in vec4 COLOR0;
out vec4 color;
layout(location = 0) uniform vec4 scale;
void ps() { color = COLOR0 * scale; }
)";

// The layout has to match D3DFVF_XYZ | D3DFVF_DIFFUSE: the position in bytes 0-11, the D3DCOLOR in
// bytes 12-15, and a stride of 16.
struct ColourVertex {
    float x, y, z;
    uint32_t color;
};

// Compiles the shared shader pair but leaves it unbound, so that a test can draw with the pair,
// with one stage of it or with an effect. The usual order in a test is BindShaders, Vertices,
// perhaps Indices, a draw, then Pixel.
class GlDrawTest : public testsupport::LayerDeviceTest {
protected:
    GlDrawTest() : LayerDeviceTest(int(kDrawSize)) {}
    void SetUp() override
    {
        LayerDeviceTest::SetUp();
        // Nothing below may use the device once the base class reports the test as ended.
        if (Ended())
            return;
        CompileShader(kColourVertexSource, "vs", &m_vertex);
        CompileShader(kPixelSource, "ps", &m_pixel);
        // A scale of 1 hands the vertex colours through unchanged until a test sets register 0
        // itself.
        const float scale[4] = {1, 1, 1, 1};
        ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, scale, 1));
        ASSERT_EQ(D3D_OK, m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE));
        // Every test starts from opaque black, depth 1 and stencil 0, so 0xFF000000 later means
        // that nothing was drawn there.
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0));
    }
    void TearDown() override
    {
        // A test may have made neither buffer or only the vertices, hence the null check. The
        // buffers go before the base class takes down its part.
        for (IUnknownD3D* object : {static_cast<IUnknownD3D*>(m_vertices), static_cast<IUnknownD3D*>(m_indices)})
            if (object)
                object->Release();
        LayerDeviceTest::TearDown();
    }
    void BindShaders()
    {
        ASSERT_EQ(D3D_OK, m_device->SetVertexShader(m_vertex));
        ASSERT_EQ(D3D_OK, m_device->SetPixelShader(m_pixel));
    }
    // Makes a vertex buffer of just the right size, fills it under a lock and binds it to stream
    // 0. The pointer in m_vertices is overwritten without a release, so a test that calls this
    // twice must first release the old buffer.
    void Vertices(const std::vector<ColourVertex>& vertices)
    {
        // Four vertices of 16 bytes give a buffer of 64.
        const uint32_t bytes = uint32_t(vertices.size() * sizeof(ColourVertex));
        ASSERT_EQ(D3D_OK, m_device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &m_vertices));
        void* data = nullptr;
        ASSERT_EQ(D3D_OK, m_vertices->Lock(0, bytes, &data, 0));
        std::memcpy(data, vertices.data(), bytes);
        ASSERT_EQ(D3D_OK, m_vertices->Unlock());
        ASSERT_EQ(D3D_OK, m_device->SetStreamSource(0, m_vertices, 0, sizeof(ColourVertex)));
    }
    // Does the same for 16-bit indices and m_indices, with the same rule for a second call; six
    // indices take 12 bytes.
    void Indices(const std::vector<uint16_t>& indices)
    {
        const uint32_t bytes = uint32_t(indices.size() * sizeof(uint16_t));
        ASSERT_EQ(D3D_OK, m_device->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                                      &m_indices));
        void* data = nullptr;
        ASSERT_EQ(D3D_OK, m_indices->Lock(0, bytes, &data, 0));
        std::memcpy(data, indices.data(), bytes);
        ASSERT_EQ(D3D_OK, m_indices->Unlock());
        ASSERT_EQ(D3D_OK, m_device->SetIndices(m_indices));
    }
    // ARGB of the pixel at column x, row y (row 0 = top).
    uint32_t Pixel(uint32_t x, uint32_t y)
    {
        // Each call reads the whole back buffer again. If the size is not 32x32 the answer is 0,
        // whose alpha of 0 differs from the opaque colours that tests compare with directly.
        std::vector<uint32_t> argb;
        uint32_t width = 0, height = 0;
        EXPECT_EQ(D3D_OK, m_device->ReadBackBuffer(argb, width, height));
        return argb.size() == size_t(kDrawSize) * kDrawSize ? argb[y * kDrawSize + x] : 0;
    }

    IDirect3DVertexShader9* m_vertex = nullptr;
    IDirect3DPixelShader9* m_pixel = nullptr;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    IDirect3DIndexBuffer9* m_indices = nullptr;
};

// A quad over the upper half of clip space (y 0..1), corners clockwise from the top left.
std::vector<ColourVertex> UpperQuad(uint32_t color)
{
    // The corner order lets a fan cover the quad with triangles 0,1,2 and 0,2,3; index lists in
    // the tests spell out the same two.
    return {{-1, 1, 0.5f, color}, {1, 1, 0.5f, color}, {1, 0, 0.5f, color}, {-1, 0, 0.5f, color}};
}

TEST_F(GlDrawTest, UpperHalfQuadFillsTheTopRowsInTheVertexColour)
{
    BindShaders();
    std::vector<ColourVertex> triangles = UpperQuad(0xFFFF0000);
    // A triangle list shares no corners, so the four are expanded to six. The right-hand side
    // copies its elements before the assignment replaces the vector's contents.
    triangles = {triangles[0], triangles[1], triangles[2], triangles[0], triangles[2], triangles[3]};
    Vertices(triangles);
    ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2));
    // Red bytes of the D3DCOLOR stay red; rows 0-15 covered, 16-31 not.
    for (uint32_t y : {0u, 15u})
        for (uint32_t x : {0u, 31u})
            EXPECT_EQ(0xFFFF0000u, Pixel(x, y)) << x << "," << y;
    for (uint32_t y : {16u, 31u})
        EXPECT_EQ(0xFF000000u, Pixel(16, y)) << y;
}

TEST_F(GlDrawTest, PixelRegistersReachTheProgramAtTheDraw)
{
    BindShaders();
    Vertices(UpperQuad(0xFFFFFFFF));
    // Set after the shaders are bound and just before the draw, so the value must still reach the
    // program. White times (0, 1, 0, 1) gives 0xFF00FF00.
    const float green[4] = {0, 1, 0, 1};
    ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, green, 1));
    ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
    EXPECT_EQ(0xFF00FF00u, Pixel(8, 8));
}

TEST_F(GlDrawTest, APixelShaderReadsTheStagesBumpEnvironmentMatrices)
{
    // Stage 3's m00 and m10 in red and blue, stage 2's m00 (never set) in green.
    const char* const source = R"(
out vec4 color;
uniform vec4 ff_bumpEnvMatrix[8];
void ps() { color = vec4(ff_bumpEnvMatrix[3].x, ff_bumpEnvMatrix[2].x, ff_bumpEnvMatrix[3].z, 1.0); }
)";
    IDirect3DPixelShader9* bump = nullptr;
    CompileShader(source, "ps", &bump);
    // BindShaders would bind m_pixel, so the vertex stage is set by itself next to the test's own
    // pixel shader.
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(m_vertex));
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(bump));
    // In the order m00, m01, m10, m11: .x of stage 3 is 1 and gives red 255, while .z is 0.5 and
    // gives a blue of about 128.
    const float matrix[4] = {1.0f, 0.0f, 0.5f, 0.0f};
    // The four matrix states have consecutive numbers, so adding the element index reaches each of
    // them. Texture stage states are 32-bit integers, so the float travels as its bit pattern.
    for (int element = 0; element < 4; ++element)
        ASSERT_EQ(D3D_OK, m_device->SetTextureStageState(3, D3DTEXTURESTAGESTATETYPE(D3DTSS_BUMPENVMAT00 + element),
                                                         std::bit_cast<uint32_t>(matrix[element])));
    Vertices(UpperQuad(0xFFFFFFFF));
    // The matrices are no registers: pixel constants set between the draws leave them alone.
    for (int draw = 0; draw < 2; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
        const uint32_t drawn = Pixel(8, 8);
        // Red and green are exact, so they are compared under a mask. Blue is 127.5 before
        // rounding and gets a tolerance of one step below.
        EXPECT_EQ(drawn & 0x00FFFF00u, 0x00FF0000u) << std::hex << drawn;
        EXPECT_NEAR(int(drawn & 0xFF), 128, 1) << std::hex << drawn;
        // Fills registers 0-15 with 0.25. If the matrices shared that storage, red would fall from
        // 255 to about 64 in the second draw.
        const std::vector<float> quarters(16 * 4, 0.25f);
        ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, quarters.data(), 16));
    }
    m_device->SetPixelShader(nullptr);
}

TEST_F(GlDrawTest, IndexedDrawAddsTheBaseVertexIndex)
{
    BindShaders();
    // A lower-half green mesh first, the upper-half blue one from vertex 4.
    std::vector<ColourVertex> vertices = {{-1, 0, 0.5f, 0xFF00FF00}, {1, 0, 0.5f, 0xFF00FF00}, {1, -1, 0.5f, 0xFF00FF00},
                                    {-1, -1, 0.5f, 0xFF00FF00}};
    for (const ColourVertex& vertex : UpperQuad(0xFF0000FF))
        vertices.push_back(vertex);
    Vertices(vertices);
    // The two leading 9s lie outside the eight vertices and are skipped by a start index of 2.
    // With eight indices in all, a draw of two triangles starting at 4 would need entries 4-9,
    // which is why the last call is refused.
    Indices({9, 9, 0, 1, 2, 0, 2, 3});
    // Base vertex 4 turns 0,1,2,0,2,3 into 4,5,6,4,6,7, the blue quad. Were the base ignored, the
    // green quad would show at row 28 instead.
    ASSERT_EQ(D3D_OK, m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 2, 2));
    EXPECT_EQ(0xFF0000FFu, Pixel(4, 4));
    EXPECT_EQ(0xFF000000u, Pixel(4, 28));
    // Indices past the end of the buffer are refused.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 4, 2));
}

TEST_F(GlDrawTest, BuffersMadeAfterReleasedOnesAreTheOnesDrawnFrom)
{
    BindShaders();
    Vertices(UpperQuad(0xFFFF0000));
    Indices({0, 1, 2, 0, 2, 3});
    ASSERT_EQ(D3D_OK, m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2));
    // An ASSERT, because the rest means nothing unless the first buffers were really drawn from.
    ASSERT_EQ(0xFFFF0000u, Pixel(4, 4));
    // Released buffers free their GL names, which the next buffers may get again.
    ASSERT_EQ(D3D_OK, m_device->SetStreamSource(0, nullptr, 0, 0));
    // Both bindings are cleared before the release, so the device no longer refers to the old
    // buffers when their last use here ends.
    ASSERT_EQ(D3D_OK, m_device->SetIndices(nullptr));
    m_vertices->Release();
    m_indices->Release();
    // Vertices and Indices store new pointers here; nulling them in between keeps TearDown from
    // releasing the old buffers again if a step fails.
    m_vertices = nullptr;
    m_indices = nullptr;
    std::vector<ColourVertex> vertices = {{-1, 0, 0.5f, 0xFF00FF00}, {1, 0, 0.5f, 0xFF00FF00}, {1, -1, 0.5f, 0xFF00FF00},
                                          {-1, -1, 0.5f, 0xFF00FF00}};
    for (const ColourVertex& vertex : UpperQuad(0xFF0000FF))
        vertices.push_back(vertex);
    Vertices(vertices);
    // The first six entries pick the blue upper quad at vertices 4-7. The old indices 0-3 on the
    // new vertices would draw the green lower quad instead, so a stale index binding shows at row
    // 28.
    Indices({4, 5, 6, 4, 6, 7, 0, 1, 2, 0, 2, 3});
    // The red quad of the first draw has to go, otherwise it would remain wherever the second draw
    // missed.
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0));
    ASSERT_EQ(D3D_OK, m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 8, 0, 2));
    EXPECT_EQ(0xFF0000FFu, Pixel(4, 4));
    EXPECT_EQ(0xFF000000u, Pixel(4, 28));
}

TEST_F(GlDrawTest, DrawsWithBadInputAreRefused)
{
    Vertices(UpperQuad(0xFFFF0000));
    BindShaders();
    // Direct3D's primitive types run from 1 to 6, so 7 is out of range.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->DrawPrimitive(D3DPRIMITIVETYPE(7), 0, 2));
    // Indices was not called in this test, so no index buffer is bound for the indexed draw.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2));
    // Still the black of SetUp: a refused draw must leave no pixels behind.
    EXPECT_EQ(0xFF000000u, Pixel(8, 8));
}

TEST_F(GlDrawTest, VertexShaderAloneDrawsWithTheGeneratedPixelSide)
{
    Vertices(UpperQuad(0xFFFF0000));
    // No pixel shader is bound, so the colour comes from the texture stage states. Stage 0 is told
    // to pass the diffuse colour on, which needs no texture.
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(m_vertex));
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    EXPECT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
    EXPECT_EQ(0xFFFF0000u, Pixel(8, 8));
    EXPECT_EQ(0xFF000000u, Pixel(8, 24));
}

TEST_F(GlDrawTest, AlphaTestAndClipPlanesApplyToShaderDraws)
{
    BindShaders();
    Vertices(UpperQuad(0xFFFF0000));
    // Alpha 0.4 becomes 102, below the reference of 128, so GREATEREQUAL rejects every pixel of
    // the quad.
    const float half[4] = {1, 1, 1, 0.4f};
    ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, half, 1));
    m_device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    m_device->SetRenderState(D3DRS_ALPHAREF, 128);
    m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
    // Setting the alpha bits on the pixel read limits the comparison to red, green and blue.
    EXPECT_EQ(0xFF000000u, Pixel(8, 8) | 0xFF000000u);
    // Kept at alpha 1; a clip-space plane x >= 0 keeps the right half only.
    const float opaque[4] = {1, 1, 1, 1};
    ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, opaque, 1));
    // The plane keeps points whose dot product with it is at least 0. Column 8 lies near x = -0.5
    // and is cut, column 24 near x = 0.5 and is kept.
    const float plane[4] = {1, 0, 0, 0};
    ASSERT_EQ(D3D_OK, m_device->SetClipPlane(0, plane));
    // The value is a bit mask with one bit per plane; 1 turns on plane 0. The alpha test stays on,
    // and 255 passes it.
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    EXPECT_EQ(0xFF000000u, Pixel(8, 8) | 0xFF000000u);
    EXPECT_EQ(0xFFFF0000u, Pixel(24, 8) | 0xFF000000u);
}

// An effect pass binds its stages and parameters; the draw inside the pass shows them.
constexpr const char* kTintEffect = R"(
float4 tint : TINT = {0, 0, 1, 1};
vertex TintVS { in vec4 in_POSITION0; void TintVS() { gl_Position = in_POSITION0; } }
pixel TintPS { out vec4 color; void TintPS() { color = tint; } }
technique T { pass { VertexShader = TintVS; PixelShader = TintPS; } }
)";

TEST_F(GlDrawTest, DrawInsideAnEffectPassUsesThePassShadersAndParameters)
{
    Vertices(UpperQuad(0xFFFFFFFF));
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
    ASSERT_EQ(D3D_OK, D3DXCreateEffect(m_device, kTintEffect, uint32_t(std::strlen(kTintEffect)), nullptr, nullptr, 0,
                                       nullptr, &effect, &errors))
        << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
    ASSERT_EQ(D3D_OK, effect->SetTechnique(effect->GetTechnique(0)));
    // The effect's own default for tint is blue, so yellow on the screen proves that SetVector
    // reached the pass.
    const float yellow[4] = {1, 1, 0, 1};
    effect->SetVector(effect->GetParameterBySemantic(nullptr, "TINT"), reinterpret_cast<const D3DXVECTOR4*>(yellow));
    uint32_t passes = 0;
    // With D3DXFX_DONOTSAVESTATE the effect does not restore the device state at End, so the
    // shaders are unbound by hand before the effect is released.
    ASSERT_EQ(D3D_OK, effect->Begin(&passes, D3DXFX_DONOTSAVESTATE));
    ASSERT_EQ(1u, passes);
    ASSERT_EQ(D3D_OK, effect->BeginPass(0));
    // The draw has to sit between BeginPass and EndPass, and it follows SetVector, so the
    // parameter is already set when the pass begins.
    EXPECT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
    effect->EndPass();
    effect->End();
    EXPECT_EQ(0xFFFFFF00u, Pixel(8, 8));
    EXPECT_EQ(0xFF000000u, Pixel(8, 24));
    m_device->SetVertexShader(nullptr);
    m_device->SetPixelShader(nullptr);
    effect->Release();
}

// The engine's instancing: a model on stream 0 indexed three times, a SHORT2 instance index on
// stream 1 read once per instance. Each instance moves the model right and picks its colour.
constexpr const char* kInstanceVertexSource = R"(
in vec4 in_POSITION0;
in ivec2 in_COLOR1;
out vec4 COLOR0;
void vs()
{
    float id = float(in_COLOR1.x);
    gl_Position = vec4(in_POSITION0.x + id * 0.75, in_POSITION0.yzw);
    COLOR0 = vec4(id == 0.0 ? 1.0 : 0.0, id == 1.0 ? 1.0 : 0.0, id == 2.0 ? 1.0 : 0.0, 1.0);
}
)";

TEST_F(GlDrawTest, OneInstancedDrawDrawsEveryInstance)
{
    IDirect3DVertexShader9* instanceShader = nullptr;
    CompileShader(kInstanceVertexSource, "vs", &instanceShader);
    // Replaces the vertex format code of SetUp. Stream 0 supplies only the position, so the vertex
    // colours go unread; the SHORT2 on stream 1 arrives as the integer input in_COLOR1.
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {1, 0, D3DDECLTYPE_SHORT2, 0, D3DDECLUSAGE_COLOR, 1}, D3DDECL_END};
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateVertexDeclaration(elements, &declaration));
    m_objects.push_back(declaration);
    ASSERT_EQ(D3D_OK, m_device->SetVertexDeclaration(declaration));
    // The model (x -1 .. -0.5, columns 0-7) at vertex 4, after a decoy drawn over everything.
    std::vector<ColourVertex> model = {{-1, 1, 0.5f, 0}, {1, 1, 0.5f, 0}, {1, -1, 0.5f, 0}, {-1, -1, 0.5f, 0},
                                 {-1, 1, 0.5f, 0}, {-0.5f, 1, 0.5f, 0}, {-0.5f, -1, 0.5f, 0}, {-1, -1, 0.5f, 0}};
    Vertices(model);
    IDirect3DVertexBuffer9* instances = nullptr;
    // Three pairs of 4 bytes, one for each instance. The shader reads the first number of a pair;
    // the second is filler.
    const int16_t ids[] = {0, 0, 1, 0, 2, 0};
    ASSERT_EQ(D3D_OK, m_device->CreateVertexBuffer(sizeof ids, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &instances));
    m_objects.push_back(instances);
    void* data = nullptr;
    ASSERT_EQ(D3D_OK, instances->Lock(0, sizeof ids, &data, 0));
    std::memcpy(data, ids, sizeof ids);
    ASSERT_EQ(D3D_OK, instances->Unlock());
    ASSERT_EQ(D3D_OK, m_device->SetStreamSource(1, instances, 0, 2 * sizeof(int16_t)));
    Indices({0, 1, 2, 0, 2, 3});
    // Stream 0 carries the instance count, 3, and stream 1 the step: one element forward per
    // instance.
    ASSERT_EQ(D3D_OK, m_device->SetStreamSourceFreq(0, D3DSTREAMSOURCE_INDEXEDDATA | 3));
    ASSERT_EQ(D3D_OK, m_device->SetStreamSourceFreq(1, D3DSTREAMSOURCE_INSTANCEDATA | 1));
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(instanceShader));
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(m_pixel));
    // Base vertex 4 selects the narrow model and must not shift the instance stream. The shader
    // adds 0.75 per instance, which is 12 columns of 32, so the left edges fall on columns 0, 12
    // and 24.
    ASSERT_EQ(D3D_OK, m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2));
    // Frequency 1 is the ordinary setting; both streams go back to it so that later draws on the
    // device are not instanced.
    m_device->SetStreamSourceFreq(0, 1);
    m_device->SetStreamSourceFreq(1, 1);
    m_device->SetStreamSource(1, nullptr, 0, 0);
    // Instances at columns 0-7, 12-19 and 24-31 in red, green and blue; black between them.
    const struct {
        uint32_t column, argb;
    } expected[] = {{0, 0xFFFF0000}, {7, 0xFFFF0000}, {9, 0xFF000000},  {12, 0xFF00FF00},
                    {19, 0xFF00FF00}, {22, 0xFF000000}, {24, 0xFF0000FF}, {31, 0xFF0000FF}};
    for (const auto& e : expected)
        EXPECT_EQ(e.argb, Pixel(e.column, 16)) << e.column;
}

}  // namespace
