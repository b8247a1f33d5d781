// Render and sampler states of the OpenGL device checked by their pixels under Direct3D's
// conventions: texels onto pixels with half-texel offsets, culling by clockwise front faces,
// depth, blending, stencil (levels, two sides, wrapping), cube-map faces and the scissor
// rectangle, on a 256x256 back buffer (row 0 at the top).
#include "platform/d3d9gl/ShaderCompiler.h"
#include "support/d3d9gl/LayerDeviceTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// The size equals the texture's in the half-texel test, which makes one texel per pixel, and it
// puts clip-space y = 0 at the top of row 128.
constexpr uint32_t kStateSize = 256;

// Hands position, colour and texture coordinates through untouched, so each test sets clip-space
// positions directly and only the pixel stage varies.
const char* const kTexturedVertexSource = R"(
in vec4 in_POSITION0;
in vec4 in_COLOR0;
in vec4 in_TEXCOORD0;
out vec4 COLOR0;
out vec4 TEXCOORD0;
void vs() { gl_Position = in_POSITION0; COLOR0 = in_COLOR0; TEXCOORD0 = in_TEXCOORD0; }
)";
const char* const kColourSource = R"(
in vec4 COLOR0;
out vec4 color;
void ps() { color = COLOR0; }
)";
// Binding 0 corresponds to sampler 0, the one the tests fill with SetTexture(0, ...) and
// SetSamplerState(0, ...).
const char* const kTextureSource = R"(
in vec4 TEXCOORD0;
out vec4 color;
layout(binding = 0) uniform sampler2D image;
void ps() { color = texture(image, TEXCOORD0.xy); }
)";
// Samples the cube map along the direction in register c0.
const char* const kCubeSource = R"(
out vec4 color;
layout(location = 0) uniform vec4 direction;
layout(binding = 0) uniform samplerCube cube;
void ps() { color = texture(cube, direction.xyz); }
)";

// Samples the volume texture at the coordinates in register c0.
const char* const kVolumeSource = R"(
out vec4 color;
layout(location = 0) uniform vec4 coordinates;
layout(binding = 0) uniform sampler3D volume;
void ps() { color = texture(volume, coordinates.xyz); }
)";

// Has to match D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1: position at byte 0, colour at 12,
// texture coordinates at 16, 24 bytes in all.
struct TexturedVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// A clip-space rectangle, corners clockwise on the screen from the top left.
std::vector<TexturedVertex> Quad(float left, float top, float right, float bottom, float z, uint32_t color)
{
    // Texture coordinates start with 0,0 at the top left, so texel row 0 belongs on the top row of
    // the screen. The order suits a fan: triangles 0,1,2 and 0,2,3, both clockwise.
    return {{left, top, z, color, 0, 0},
            {right, top, z, color, 1, 0},
            {right, bottom, z, color, 1, 1},
            {left, bottom, z, color, 0, 1}};
}

// Every channel within one step.
bool Near(uint32_t actual, uint32_t expected)
{
    // Each byte is compared separately, so a difference cannot carry into the next channel:
    // 0xFF414040 is near 0xFF404040, 0xFF424040 is not.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

// Unlike the plain draw fixture, this one binds its shaders in SetUp, so a test only sets states
// and calls Draw, or swaps the pixel shader first. Render states stay set from one Draw to the
// next within a test, which is why loops set again what an earlier case changed.
class GlDrawStateTest : public testsupport::LayerDeviceTest {
protected:
    GlDrawStateTest() : LayerDeviceTest(int(kStateSize)) {}
    void SetUp() override
    {
        LayerDeviceTest::SetUp();
        if (Ended())
            return;
        CompileShader(kTexturedVertexSource, "vs", &m_vertex);
        CompileShader(kColourSource, "ps", &m_colour);
        ASSERT_EQ(D3D_OK, m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1));
        ASSERT_EQ(D3D_OK, m_device->SetVertexShader(m_vertex));
        ASSERT_EQ(D3D_OK, m_device->SetPixelShader(m_colour));
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                                          0xFF000000, 1.0f, 0));
    }
    // Draws the vertices as a fan (or a list of triangles).
    void Draw(const std::vector<TexturedVertex>& vertices, D3DPRIMITIVETYPE type = D3DPT_TRIANGLEFAN)
    {
        StreamVertices(vertices);
        // A fan of n corners has n - 2 triangles and a list has n / 3: four corners give 2, three
        // give 1. A fan needs at least three vertices, since the subtraction is unsigned.
        const uint32_t primitives = uint32_t(type == D3DPT_TRIANGLEFAN ? vertices.size() - 2 : vertices.size() / 3);
        ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(type, 0, primitives));
    }
    // Reads the whole back buffer for one pixel. Tests that look at many pixels call ReadBack once
    // and index the result.
    uint32_t Pixel(uint32_t x, uint32_t y) { return ReadBack()[y * kStateSize + x]; }
    void States(std::initializer_list<std::pair<D3DRENDERSTATETYPE, uint32_t>> states)
    {
        // The states are applied in the order given. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        for (const auto& [state, value] : states)
            ASSERT_EQ(D3D_OK, m_device->SetRenderState(state, value));
    }

    IDirect3DVertexShader9* m_vertex = nullptr;
    IDirect3DPixelShader9* m_colour = nullptr;
};

// Within one step: the vertical pixel-centre offset stops 1/256 pixel short of the half (see
// GlDrawState.cpp), which gives the row below a weight of 1/256.
TEST_F(GlDrawStateTest, HalfTexelOffsetsPutEveryTexelOnItsPixelWithLinearFiltering)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateTexture(kStateSize, kStateSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
    m_objects.push_back(texture);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(D3D_OK, texture->LockRect(0, &locked, nullptr, 0));
    // Neighbours differ in every channel, so half a pixel off shows as averages.
    auto texel = [](uint32_t x, uint32_t y) {
        return 0xFF000000u | ((x * 37 + y * 11) & 0xFF) << 16 | ((y * 53 + x) & 0xFF) << 8 | ((x ^ y) * 29 & 0xFF);
    };
    for (uint32_t y = 0; y < kStateSize; ++y)
        for (uint32_t x = 0; x < kStateSize; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * uint32_t(locked.Pitch))[x] =
                texel(x, y);
    ASSERT_EQ(D3D_OK, texture->UnlockRect(0));
    IDirect3DPixelShader9* sampling = nullptr;
    CompileShader(kTextureSource, "ps", &sampling);
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(sampling));
    ASSERT_EQ(D3D_OK, m_device->SetTexture(0, texture));
    // Linear filtering makes the check strict: a sample point off the texel's centre mixes in its
    // neighbours, where point filtering would still pick the right texel.
    ASSERT_EQ(D3D_OK, m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR));
    ASSERT_EQ(D3D_OK, m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR));
    std::vector<TexturedVertex> quad = Quad(-1, 1, 1, -1, 0.5f, 0xFFFFFFFF);
    // Direct3D 9 puts pixel centres on whole coordinates, so column x would sample u = x / 256,
    // the edge between two texels. Half a texel more gives (x + 0.5) / 256, the centre of texel x.
    for (TexturedVertex& vertex : quad) {
        vertex.u += 0.5f / kStateSize;
        vertex.v += 0.5f / kStateSize;
    }
    Draw(quad);
    const std::vector<uint32_t> pixels = ReadBack();
    // Counts every mismatch but prints the first three only, so that a general shift does not
    // flood the log with 65536 lines.
    int wrong = 0;
    for (uint32_t y = 0; y < kStateSize; ++y)
        for (uint32_t x = 0; x < kStateSize; ++x)
            if (!Near(pixels[y * kStateSize + x], texel(x, y)) && ++wrong <= 3)
                ADD_FAILURE() << x << "," << y << ": " << std::hex << pixels[y * kStateSize + x] << " not " << texel(x, y);
    EXPECT_EQ(0, wrong);
}

TEST_F(GlDrawStateTest, CullModesCullByDirect3DWinding)
{
    // Clockwise on the screen: top left, top right, bottom right.
    const std::vector<TexturedVertex> clockwise = {{-1, 1, 0.5f, 0xFFFF0000, 0, 0},
                                           {1, 1, 0.5f, 0xFFFF0000, 0, 0},
                                           {1, -1, 0.5f, 0xFFFF0000, 0, 0}};
    // Swapping the last two corners reverses the winding while the triangle covers the same
    // pixels.
    const std::vector<TexturedVertex> counterClockwise = {clockwise[0], clockwise[2], clockwise[1]};
    struct Case {
        uint32_t cull;
        bool clockwiseKept, counterClockwiseKept;
    };
    // The mode names the winding that is thrown away: D3DCULL_CW drops clockwise faces and
    // D3DCULL_CCW keeps them.
    for (const Case& c : {Case{D3DCULL_CW, false, true}, Case{D3DCULL_CCW, true, false}, Case{D3DCULL_NONE, true, true}}) {
        for (bool cw : {true, false}) {
            ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0));
            States({{D3DRS_CULLMODE, c.cull}});
            Draw(cw ? clockwise : counterClockwise, D3DPT_TRIANGLELIST);
            // The triangle covers the half of the screen above the diagonal from top left to
            // bottom right; column 200, row 50 lies well inside it.
            EXPECT_EQ((cw ? c.clockwiseKept : c.counterClockwiseKept) ? 0xFFFF0000u : 0xFF000000u, Pixel(200, 50))
                << "cull " << c.cull << (cw ? " clockwise" : " counter-clockwise");
        }
    }
}

TEST_F(GlDrawStateTest, DepthDecidesUnlessTheDepthTestIsOff)
{
    struct Case {
        uint32_t zEnable, zFunction;
        uint32_t expected;
    };
    // Near red first, far green second.
    for (const Case& c : {Case{1, D3DCMP_LESSEQUAL, 0xFFFF0000}, Case{0, D3DCMP_LESSEQUAL, 0xFF00FF00},
                          Case{1, D3DCMP_GREATER, 0xFF00FF00}}) {
        // The depth is cleared to the end from which the function lets the first quad pass. Under
        // GREATER a start of 1 would reject both quads; from 0, red passes at 0.2 and green at 0.8
        // covers it.
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000,
                                          c.zFunction == D3DCMP_GREATER ? 0.0f : 1.0f, 0));
        States({{D3DRS_ZENABLE, c.zEnable}, {D3DRS_ZFUNC, c.zFunction}});
        Draw(Quad(-1, 1, 1, -1, 0.2f, 0xFFFF0000));
        Draw(Quad(-1, 1, 1, -1, 0.8f, 0xFF00FF00));
        // Under LESSEQUAL green at 0.8 fails against the stored 0.2 and red stays. With the test
        // off, the quad drawn last wins.
        EXPECT_EQ(c.expected, Pixel(128, 128)) << "z " << c.zEnable << " function " << c.zFunction;
    }
    // Written depth holds without writes: a far quad after a near one with writes off passes.
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0));
    // Red passes at 0.2 but stores nothing, so the depth is still 1 when green comes with 0.8. Had
    // red's depth been written, green would fail.
    States({{D3DRS_ZENABLE, 1}, {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}, {D3DRS_ZWRITEENABLE, 0}});
    Draw(Quad(-1, 1, 1, -1, 0.2f, 0xFFFF0000));
    Draw(Quad(-1, 1, 1, -1, 0.8f, 0xFF00FF00));
    EXPECT_EQ(0xFF00FF00u, Pixel(128, 128));
}

TEST_F(GlDrawStateTest, BlendStatesMixWithinOneStep)
{
    struct Case {
        const char* name;
        std::vector<std::pair<D3DRENDERSTATETYPE, uint32_t>> states;
        uint32_t source, expected;  // over a 0xFF404040 background
    };
    // Additive: 0x20 + 0x40 = 0x60, with alpha stopping at 0xFF. Alpha: 0x80 is about 0.502, so
    // red is 255 * 0.502 + 64 * 0.498, about 160 or 0xA0. Reverse subtract takes the source from
    // the background: 0x40 - 0x10 = 0x30. Separate alpha takes the source's colour but keeps the
    // background's alpha of 0xFF.
    const Case cases[] = {
        {"additive (mode 1)", {{D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ONE}}, 0x80204080, 0xFF6080C0},
        {"alpha (mode 2)", {{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}}, 0x80FF0000,
         0xBFA02020},
        {"reverse subtract",
         {{D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ONE}, {D3DRS_BLENDOP, D3DBLENDOP_REVSUBTRACT}},
         0x00100020, 0xFF304020},
        {"separate alpha",
         {{D3DRS_SRCBLEND, D3DBLEND_ONE},
          {D3DRS_DESTBLEND, D3DBLEND_ZERO},
          {D3DRS_SEPARATEALPHABLENDENABLE, 1},
          {D3DRS_SRCBLENDALPHA, D3DBLEND_ZERO},
          {D3DRS_DESTBLENDALPHA, D3DBLEND_ONE}},
         0x10FF8000, 0xFFFF8000},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0));
        // States of the previous case are still set. Without this reset, the reverse subtract of
        // the third case would carry over into the fourth, which does not name a blend operation.
        States({{D3DRS_ALPHABLENDENABLE, 1},
                {D3DRS_BLENDOP, D3DBLENDOP_ADD},
                {D3DRS_SEPARATEALPHABLENDENABLE, 0}});
        // The case's own states come after the common ones, so that they override them.
        for (const auto& [state, value] : c.states)
            ASSERT_EQ(D3D_OK, m_device->SetRenderState(state, value));
        Draw(Quad(-1, 1, 1, -1, 0.5f, c.source));
        const uint32_t pixel = Pixel(128, 128);
        EXPECT_TRUE(Near(pixel, c.expected)) << c.name << ": " << std::hex << pixel << " not " << c.expected;
    }
}

TEST_F(GlDrawStateTest, ColourWriteMaskKeepsTheMaskedChannels)
{
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0));
    // Bit 0x1 is red and 0x4 is blue. Green keeps the 0x40 of the clear, and alpha is 0xFF either
    // way.
    States({{D3DRS_COLORWRITEENABLE, 0x1 | 0x4}});
    Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFFFFFFFF));
    EXPECT_EQ(0xFFFF40FFu, Pixel(128, 128));
}

// Two overlapping additive passes that each mark what they draw: under a stencil level the
// overlap gets each pass once; without the mask it doubles.
TEST_F(GlDrawStateTest, StencilLevelsAddEachPassOnceWhereTheyOverlap)
{
    // The left quad covers columns 0-191 and the right one 64-255, so column 128 lies in the
    // overlap and column 10 only in the left quad.
    const std::vector<TexturedVertex> left = Quad(-1, 1, 0.5f, -1, 0.5f, 0xFF400000);
    const std::vector<TexturedVertex> right = Quad(-0.5f, 1, 1, -1, 0.5f, 0xFF400000);
    States({{D3DRS_ALPHABLENDENABLE, 1}, {D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ONE}});
    for (bool masked : {true, false}) {
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0));
        // GREATER passes where the reference is above the stored value, and REPLACE then stores
        // the reference, so a second quad with the same level fails on pixels already marked.
        States({{D3DRS_STENCILENABLE, masked ? 1u : 0u}, {D3DRS_STENCILFUNC, D3DCMP_GREATER},
                {D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE}});
        // In the overlap, level 1 passes over 0 and then fails against 1; level 2 passes over 1
        // and then fails against 2. That makes two additions of 0x40, or 0x80. Unmasked there are
        // four, and 0x100 stops at 0xFF.
        for (uint32_t level : {1u, 2u}) {
            States({{D3DRS_STENCILREF, level}});
            Draw(left);
            Draw(right);
        }
        const std::vector<uint32_t> pixels = ReadBack();
        EXPECT_EQ(0xFF800000u, pixels[128 * kStateSize + 10]) << masked;
        EXPECT_EQ(masked ? 0xFF800000u : 0xFFFF0000u, pixels[128 * kStateSize + 128]) << masked;
    }
}

TEST_F(GlDrawStateTest, TwoSidedStencilGivesCounterClockwiseFacesTheirOwnStates)
{
    // Stencil 0 everywhere: against the reference 5, NOTEQUAL passes for clockwise faces and EQUAL
    // fails for counter-clockwise ones.
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0));
    // Clockwise faces pass only where stencil is 0, counter-clockwise ones only where it is 5.
    States({{D3DRS_CULLMODE, D3DCULL_NONE},
            {D3DRS_STENCILENABLE, 1},
            {D3DRS_TWOSIDEDSTENCILMODE, 1},
            {D3DRS_STENCILREF, 5},
            {D3DRS_STENCILFUNC, D3DCMP_NOTEQUAL},
            {D3DRS_CCW_STENCILFUNC, D3DCMP_EQUAL}});
    std::vector<TexturedVertex> clockwise = Quad(-1, 1, 1, -1, 0.5f, 0xFF00FF00);
    // The same quad walked the other way round from its top left corner; culling is off, so both
    // windings reach the stencil test.
    const std::vector<TexturedVertex> counterClockwise = {clockwise[0], clockwise[3], clockwise[2], clockwise[1]};
    Draw(counterClockwise);
    EXPECT_EQ(0xFF000000u, Pixel(128, 128));
    Draw(clockwise);
    EXPECT_EQ(0xFF00FF00u, Pixel(128, 128));
    // With two-sided mode off, counter-clockwise faces follow the ordinary NOTEQUAL too, and the
    // quad that was refused above now passes.
    States({{D3DRS_TWOSIDEDSTENCILMODE, 0}});
    // Only the colour is cleared. The stencil is still 0, because no operation that writes it was
    // set.
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0));
    Draw(counterClockwise);
    EXPECT_EQ(0xFF00FF00u, Pixel(128, 128));
}

// INCR and DECR wrap around the 8-bit stencil value; INCRSAT and DECRSAT stop at its ends.
TEST_F(GlDrawStateTest, IncrementAndDecrementWrapWhereTheSaturatingOperationsStop)
{
    // Each case starts from a cleared stencil value, applies one operation and names the value it
    // must leave. 0 and 255 tell wrapping from stopping; the cases from 7 check an ordinary step.
    const struct {
        uint32_t cleared;
        uint32_t operation;
        uint32_t result;
    } cases[] = {{0, D3DSTENCILOP_DECR, 255},    {0, D3DSTENCILOP_DECRSAT, 0}, {255, D3DSTENCILOP_INCR, 0},
                 {255, D3DSTENCILOP_INCRSAT, 255}, {7, D3DSTENCILOP_INCR, 8},  {7, D3DSTENCILOP_DECRSAT, 6}};
    const std::vector<TexturedVertex> quad = Quad(-1, 1, 1, -1, 0.5f, 0xFF00FF00);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cleared) + " op " + std::to_string(c.operation));
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, c.cleared));
        // First pass: ALWAYS lets the operation run on every pixel, and the colour mask of 0 keeps
        // the screen black, so any green later comes from the second pass.
        States({{D3DRS_STENCILENABLE, 1}, {D3DRS_COLORWRITEENABLE, 0}, {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
                {D3DRS_STENCILPASS, uint32_t(c.operation)}});
        Draw(quad);
        // Only a stencil value equal to the result lets the colour through.
        States({{D3DRS_COLORWRITEENABLE, 0xF}, {D3DRS_STENCILFUNC, D3DCMP_EQUAL}, {D3DRS_STENCILREF, c.result},
                {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP}});
        // KEEP leaves the stencil as it is while it is tested. Green therefore means that the
        // stored value equals the expected result exactly.
        Draw(quad);
        EXPECT_EQ(0xFF00FF00u, Pixel(128, 128));
    }
}

TEST_F(GlDrawStateTest, CubeMapDirectionsReadTheTexelOfTheirFaceAndCorner)
{
    IDirect3DCubeTexture9* cube = nullptr;
    // Two texels along each edge with a single level: enough to tell the corners of a face apart,
    // with no smaller level to be picked.
    ASSERT_EQ(D3D_OK, m_device->CreateCubeTexture(2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr));
    m_objects.push_back(cube);
    // Texel (x, y) of face f: 0xFF000000 | f << 16 | y << 8 | x, scaled to show.
    auto texel = [](uint32_t face, uint32_t x, uint32_t y) { return 0xFF000000u | face * 40 << 16 | y * 100 << 8 | x * 100; };
    // Faces count from 0 in Direct3D's order +X, -X, +Y, -Y, +Z, -Z, and each is locked by itself.
    // Rows are stepped by Pitch, which may exceed the 8 bytes of two texels.
    for (uint32_t face = 0; face < 6; ++face) {
        D3DLOCKED_RECT locked;
        ASSERT_EQ(D3D_OK, cube->LockRect(D3DCUBEMAP_FACES(face), 0, &locked, nullptr, 0));
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 2; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * uint32_t(locked.Pitch))[x] =
                    texel(face, x, y);
        ASSERT_EQ(D3D_OK, cube->UnlockRect(D3DCUBEMAP_FACES(face), 0));
    }
    IDirect3DPixelShader9* sampling = nullptr;
    CompileShader(kCubeSource, "ps", &sampling);
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(sampling));
    ASSERT_EQ(D3D_OK, m_device->SetTexture(0, cube));
    // The direction has four floats because a register does; the shader reads only the first
    // three.
    struct Case {
        float direction[4];
        uint32_t face, x, y;
    };
    // +X: u runs along -z, v along -y; -Y: u along +x, v along -z; +Z: u along +x, v along -y.
    const Case cases[] = {{{1, 0.5f, 0.5f, 0}, 0, 0, 0},  {{1, -0.5f, -0.5f, 0}, 0, 1, 1},
                          {{0.5f, -1, 0.5f, 0}, 3, 1, 0}, {{-0.5f, -1, -0.5f, 0}, 3, 0, 1},
                          {{0.5f, 0.5f, 1, 0}, 4, 1, 0},  {{-0.5f, -0.5f, 1, 0}, 4, 0, 1}};
    for (const Case& c : cases) {
        ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, c.direction, 1));
        // The direction is the same for every pixel, so the whole quad has one colour and the
        // middle pixel stands for it.
        Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFFFFFFFF));
        EXPECT_EQ(texel(c.face, c.x, c.y), Pixel(128, 128))
            << c.direction[0] << "," << c.direction[1] << "," << c.direction[2];
    }
}

TEST_F(GlDrawStateTest, UpperHalfOfClipSpaceFillsRows0To127)
{
    // The bottom edge falls exactly on the centre of row 128 in Direct3D's terms, and pixels on a
    // bottom edge do not belong to the shape, so row 127 is the last one filled.
    Draw(Quad(-1, 1, 1, 0, 0.5f, 0xFFFF0000));
    const std::vector<uint32_t> pixels = ReadBack();
    size_t wrong = 0;
    // Every row is checked at the left, middle and right, so a shift by a single row shows up;
    // only the first three mismatches are printed.
    for (uint32_t y = 0; y < kStateSize; ++y)
        for (uint32_t x : {0u, 128u, kStateSize - 1}) {
            const uint32_t expected = y < 128 ? 0xFFFF0000u : 0xFF000000u;
            if (pixels[y * kStateSize + x] != expected && ++wrong <= 3)
                ADD_FAILURE() << x << "," << y << ": " << std::hex << pixels[y * kStateSize + x];
        }
}

// The scissor rectangle in Direct3D's rows (0 at the top), changed between draws with the test
// on; the back buffer set again as the target makes the rectangle the whole target.
TEST_F(GlDrawStateTest, ScissorRectangleClipsEachDrawToItsRowsAndColumns)
{
    States({{D3DRS_SCISSORTESTENABLE, 1}});
    // Right and bottom are exclusive: the first rectangle covers columns 10-29 and rows 20-39, and
    // the second reaches 256 to include the last row and column.
    const D3DRECT upperLeft{10, 20, 30, 40}, lowerRight{200, 210, 256, 256};
    ASSERT_EQ(D3D_OK, m_device->SetScissorRect(&upperLeft));
    Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFFFF0000));
    ASSERT_EQ(D3D_OK, m_device->SetScissorRect(&lowerRight));
    Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFF00FF00));
    // Its left edge, 30, lies beyond its right edge, 10, and such a rectangle is refused.
    const D3DRECT backwards{30, 20, 10, 40};
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetScissorRect(&backwards));
    // Pairs of pixels on either side of an edge, such as 29 and 30, catch an error of one. Rows
    // counted from the bottom would move both rectangles.
    const struct {
        uint32_t x, y, expected;
    } pixels[] = {{10, 20, 0xFFFF0000}, {29, 39, 0xFFFF0000}, {30, 39, 0xFF000000}, {29, 40, 0xFF000000},
                  {9, 20, 0xFF000000},  {10, 19, 0xFF000000}, {200, 210, 0xFF00FF00}, {255, 255, 0xFF00FF00},
                  {199, 210, 0xFF000000}, {128, 128, 0xFF000000}};
    for (const auto& p : pixels)
        EXPECT_EQ(p.expected, Pixel(p.x, p.y)) << std::hex << "at " << std::dec << p.x << "," << p.y;

    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(D3D_OK, m_device->GetRenderTarget(0, &backBuffer));
    // Setting a target resets the scissor rectangle to its full size, even when it is the target
    // already in use. The test itself remains enabled.
    ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, backBuffer));
    // GetRenderTarget added a reference, which is given back here.
    backBuffer->Release();
    // Pixel 128,128 lies outside both earlier rectangles and was still black, so blue there shows
    // that neither of them clips any more.
    Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFF0000FF));
    EXPECT_EQ(0xFF0000FFu, Pixel(128, 128)) << "a target set again clips to the whole target";
}

// Draws in a row with only a sampler state set between them: each samples as its state says.
TEST_F(GlDrawStateTest, ASamplerStateSetBetweenDrawsReachesTheNextDraw)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
    m_objects.push_back(texture);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(D3D_OK, texture->LockRect(0, &locked, nullptr, 0));
    // Texel 0, on the left, is red and texel 1 is green, so the colour shows which end of the
    // texture was read.
    static_cast<uint32_t*>(locked.pBits)[0] = 0xFFFF0000;
    static_cast<uint32_t*>(locked.pBits)[1] = 0xFF00FF00;
    ASSERT_EQ(D3D_OK, texture->UnlockRect(0));
    IDirect3DPixelShader9* sampling = nullptr;
    CompileShader(kTextureSource, "ps", &sampling);
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(sampling));
    ASSERT_EQ(D3D_OK, m_device->SetTexture(0, texture));
    // u runs 0..2: column 160 is at u = 1.25, the red texel wrapped, the green one clamped.
    std::vector<TexturedVertex> quad = Quad(-1, 1, 1, -1, 0.5f, 0xFFFFFFFF);
    for (TexturedVertex& vertex : quad)
        vertex.u *= 2;
    // Column 160 has u = 160 / 256 * 2 = 1.25. Wrapping leaves 0.25, in the red half; clamping
    // stops at the right edge, in green. Wrap comes a second time to show that the change also
    // works in the other direction.
    for (const auto& [address, expected] : {std::pair{D3DTADDRESS_WRAP, 0xFFFF0000u},
                                            std::pair{D3DTADDRESS_CLAMP, 0xFF00FF00u},
                                            std::pair{D3DTADDRESS_WRAP, 0xFFFF0000u}}) {
        // Nothing else changes between the draws: the texture and the shader stay bound, so the
        // new address mode has to take effect without either being set again.
        ASSERT_EQ(D3D_OK, m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, address));
        Draw(quad);
        EXPECT_EQ(expected, Pixel(160, 128)) << "address mode " << address;
    }
}

TEST_F(GlDrawStateTest, VolumeTextureSlicesAreReadAtTheirDepth)
{
    IDirect3DVolumeTexture9* volume = nullptr;
    ASSERT_EQ(D3D_OK,
              m_device->CreateVolumeTexture(2, 2, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume, nullptr));
    m_objects.push_back(volume);
    // Texel (x, y) of slice z: 0xFF000000 | z << 16 | y << 8 | x, scaled to show.
    auto texel = [](uint32_t x, uint32_t y, uint32_t z) { return 0xFF000000u | z * 60 << 16 | y * 100 << 8 | x * 100; };
    // A volume is locked as a box: SlicePitch steps from one depth slice to the next and RowPitch
    // from row to row inside a slice.
    D3DLOCKED_BOX locked;
    ASSERT_EQ(D3D_OK, volume->LockBox(0, &locked, nullptr, 0));
    for (uint32_t z = 0; z < 4; ++z)
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 2; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + z * uint32_t(locked.SlicePitch) +
                                            y * uint32_t(locked.RowPitch))[x] = texel(x, y, z);
    ASSERT_EQ(D3D_OK, volume->UnlockBox(0));
    IDirect3DPixelShader9* sampling = nullptr;
    CompileShader(kVolumeSource, "ps", &sampling);
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(sampling));
    ASSERT_EQ(D3D_OK, m_device->SetTexture(0, volume));
    // Point filtering returns single texels, so the results can be compared exactly.
    for (D3DSAMPLERSTATETYPE filter : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER})
        ASSERT_EQ(D3D_OK, m_device->SetSamplerState(0, filter, D3DTEXF_POINT));
    // The coordinates are texel centres. Four slices have theirs at (z + 0.5) / 4, that is 0.125,
    // 0.375, 0.625 and 0.875; the two columns and rows have theirs at 0.25 and 0.75. Each case
    // takes a different slice.
    const struct {
        float coordinates[4];
        uint32_t x, y, z;
    } cases[] = {{{0.25f, 0.25f, 0.125f, 0}, 0, 0, 0}, {{0.75f, 0.25f, 0.375f, 0}, 1, 0, 1},
                 {{0.25f, 0.75f, 0.625f, 0}, 0, 1, 2}, {{0.75f, 0.75f, 0.875f, 0}, 1, 1, 3}};
    for (const auto& c : cases) {
        ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, c.coordinates, 1));
        Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFFFFFFFF));
        EXPECT_EQ(texel(c.x, c.y, c.z), Pixel(128, 128)) << c.x << "," << c.y << "," << c.z;
    }
}

}  // namespace
