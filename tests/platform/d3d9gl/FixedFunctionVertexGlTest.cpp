// The vertex side of the generated fixed-function programs checked by pixels: generated
// texture coordinates, lighting and material sources, vertex fog (also from a vertex shader),
// user clip planes, points and point sprites, and a pixel shader over the generated vertex side
// (its varyings and the fog after it).
#include "support/d3d9gl/FixedFunctionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

using testsupport::FixedFunctionTest;

constexpr float kPi = 3.14159265f;

// Row-vector matrices: the eye at y = 5 looking down with +z up on screen, and an orthographic
// projection showing x and y in -extent..extent (depth scaled into 0..1 by zScale).
constexpr D3DMATRIX kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
constexpr D3DMATRIX kViewFromAbove = {{{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 5, 1}}};
D3DMATRIX Orthographic(float extent, float zScale)
{
    return {{{1 / extent, 0, 0, 0}, {0, 1 / extent, 0, 0}, {0, 0, zScale, 0}, {0, 0, 0, 1}}};
}

uint32_t Grey(uint32_t level)
{
    return 0xFF000000u | level * 0x010101u;
}

class FixedFunctionVertexTest : public FixedFunctionTest {
protected:
    void Transforms(const D3DMATRIX& world, const D3DMATRIX& view, const D3DMATRIX& projection)
    {
        ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_WORLD, &world));
        ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_VIEW, &view));
        ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_PROJECTION, &projection));
    }
    void ClearTarget()
    {
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0));
    }
    void ExpectColor(uint32_t expected, uint32_t pixel, int tolerance, const char* name)
    {
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(double((pixel >> shift) & 0xFF), double((expected >> shift) & 0xFF), tolerance)
                << name << ": " << std::hex << pixel << " instead of " << expected;
    }
    // The lit pixels of the frame: count and bounding box.
    struct Lit {
        uint32_t count = 0, left = kSize, top = kSize, right = 0, bottom = 0;
    };
    Lit LitPixels()
    {
        const std::vector<uint32_t> frame = ReadBack();
        Lit lit;
        for (uint32_t y = 0; y < kSize; ++y)
            for (uint32_t x = 0; x < kSize; ++x)
                if (frame[y * kSize + x] & 0xFFFFFFu) {
                    ++lit.count;
                    lit.left = std::min(lit.left, x), lit.right = std::max(lit.right, x);
                    lit.top = std::min(lit.top, y), lit.bottom = std::max(lit.bottom, y);
                }
        return lit;
    }
};

// Camera-space positions through a texture matrix with COUNT3 | PROJECTED: the sampled
// coordinates are (x / z + 0.5, 0.5 - y / z) for a quad at depth 2, so each texel of a 2x2
// texture fills one quadrant. Without the division the quadrants would read other texels.
TEST_F(FixedFunctionVertexTest, CameraSpacePositionProjectedDividesByTheThirdCoordinate)
{
    Transforms(kIdentity, kIdentity, Orthographic(1, 0.1f));
    Texture(2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00});
    Stage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    const D3DMATRIX coords = {{{1, 0, 0, 0}, {0, -1, 0, 0}, {0.5f, 0.5f, 1, 0}, {0, 0, 0, 0}}};
    ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_TEXTURE0, &coords));
    m_device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    m_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED);
    Draw(std::vector<WorldVertex>{{-1, 1, 2, 0xFFFFFFFF}, {1, 1, 2, 0xFFFFFFFF}, {1, -1, 2, 0xFFFFFFFF},
                                  {-1, -1, 2, 0xFFFFFFFF}},
         kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    EXPECT_EQ(0xFFFF0000u, Pixel(16, 16));
    EXPECT_EQ(0xFF00FF00u, Pixel(48, 16));
    EXPECT_EQ(0xFF0000FFu, Pixel(16, 48));
    EXPECT_EQ(0xFFFFFF00u, Pixel(48, 48));
    // PROJECTED without a count and without a matrix divides a passed-through set by its last
    // coordinate: (u, v, 2) with u, v 0..2 samples 0..1.
    struct ProjectedVertex {
        float x, y, z;
        uint32_t color;
        float u, v, q;
    };
    m_device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    m_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_PROJECTED);
    ClearTarget();
    Draw(std::vector<ProjectedVertex>{{-1, 1, 2, 0xFFFFFFFF, 0, 0, 2}, {1, 1, 2, 0xFFFFFFFF, 2, 0, 2},
                                      {1, -1, 2, 0xFFFFFFFF, 2, 2, 2}, {-1, -1, 2, 0xFFFFFFFF, 0, 2, 2}},
         kWorldFvf | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0), D3DPT_TRIANGLEFAN, 2);
    EXPECT_EQ(0xFFFF0000u, Pixel(16, 16));
    EXPECT_EQ(0xFF00FF00u, Pixel(48, 16));
    EXPECT_EQ(0xFF0000FFu, Pixel(16, 48));
    EXPECT_EQ(0xFFFFFF00u, Pixel(48, 48));
}

struct LitVertex {
    float x, y, z, nx, ny, nz;
    uint32_t color;
};
constexpr uint32_t kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;

// The quad x, z in -a..a at y = 0, facing up, in vertex colour (0, 1, 0.5), as a fan.
std::vector<LitVertex> UpFacingQuad(float a)
{
    return {{-a, 0, -a, 0, 1, 0, 0xFF00FF80},
            {-a, 0, a, 0, 1, 0, 0xFF00FF80},
            {a, 0, a, 0, 1, 0, 0xFF00FF80},
            {a, 0, -a, 0, 1, 0, 0xFF00FF80}};
}

D3DLIGHT9 Light(D3DLIGHTTYPE type, D3DVECTOR direction)
{
    D3DLIGHT9 light;
    light.Type = type;
    light.Diffuse = {0.5f, 1, 1, 1};
    light.Specular = {1, 1, 1, 1};
    light.Ambient = {0, 0, 0, 0};
    light.Position = {0, 4, 0};
    light.Direction = direction;
    light.Range = 10;
    light.Attenuation1 = 0.2f;
    light.Falloff = 1;
    return light;
}
D3DLIGHT9 PointLight() { return Light(D3DLIGHT_POINT, {0, 0, 0}); }
D3DLIGHT9 SpotLight(float thetaDegrees, float phiDegrees)
{
    D3DLIGHT9 light = Light(D3DLIGHT_SPOT, {0, -1, 0});
    light.Theta = thetaDegrees * kPi / 180;
    light.Phi = phiDegrees * kPi / 180;
    return light;
}
constexpr D3DVECTOR kDown = {0, -1, 0};
D3DMATERIAL9 BaseMaterial()
{
    D3DMATERIAL9 material;
    material.Diffuse = {1, 0.5f, 0.25f, 1};
    material.Ambient = {1, 1, 0.5f, 1};
    material.Specular = {0.25f, 0.5f, 0, 1};
    material.Emissive = {0, 0, 0, 0};
    material.Power = 10;
    return material;
}
void FirstLight(IDirect3DDevice9* device, D3DLIGHT9 light)
{
    device->SetLight(0, &light);
}

// An up-facing quad (x, z in -a..a, a = 3 / sqrt 2) lit per vertex; the corners lie 5 from a
// light at (0, 4, 0) with N.L = 0.8, and attenuation 1 / (0.2 d) = 1, so point and spot lights
// light the whole quad alike. Material diffuse (1, 0.5, 0.25), light diffuse (0.5, 1, 1), vertex
// colour (0, 1, 0.5).
TEST_F(FixedFunctionVertexTest, LightsAndMaterialSources)
{
    const float a = 3 / std::sqrt(2.0f);
    Transforms(kIdentity, kViewFromAbove, Orthographic(a, 0.1f));
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    using Setup = void (*)(IDirect3DDevice9*);
    const struct {
        const char* name;
        Setup setup;
        uint32_t rgb;
    } cases[] = {
        {"directional (0, -1, 0): material x light", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, kDown));
         }, 0x808040},
        {"a second light adds its share", [](IDirect3DDevice9* d) {
             D3DLIGHT9 second = Light(D3DLIGHT_DIRECTIONAL, kDown);
             second.Diffuse = {0.25f, 0.25f, 0.25f, 1};
             d->SetLight(1, &second);
             d->LightEnable(1, 1);
         }, 0xBF9F50},
        {"light 1 disabled again", [](IDirect3DDevice9* d) { d->LightEnable(1, 0); }, 0x808040},
        {"light from below lights nothing; emissive stays", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, {0, 1, 0}));
             D3DMATERIAL9 material = BaseMaterial();
             material.Emissive = {0, 0, 0.5f, 1};
             d->SetMaterial(&material);
         }, 0x000080},
        {"global and light ambient times material ambient", [](IDirect3DDevice9* d) {
             D3DLIGHT9 light = Light(D3DLIGHT_DIRECTIONAL, kDown);
             light.Ambient = {0.25f, 0, 0, 1};
             d->SetLight(0, &light);
             d->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
         }, 0xFFBF60},
        {"COLORVERTEX: diffuse from vertex colour 1", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, kDown));
             d->SetRenderState(D3DRS_COLORVERTEX, 1);
         }, 0x00FF80},
        {"COLORVERTEX: ambient from vertex colour 1", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, {0, 1, 0}));
             d->SetRenderState(D3DRS_COLORVERTEX, 1);
             d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
             d->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
             d->SetRenderState(D3DRS_AMBIENT, 0xFF808080);
         }, 0x008040},
        {"world scaled by 2 without NORMALIZENORMALS halves N.L", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, kDown));
             const D3DMATRIX twice = {{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}};
             d->SetTransform(D3DTS_WORLD, &twice);
         }, 0x404020},
        {"world scaled by 2 with NORMALIZENORMALS", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, kDown));
             const D3DMATRIX twice = {{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}};
             d->SetTransform(D3DTS_WORLD, &twice);
             d->SetRenderState(D3DRS_NORMALIZENORMALS, 1);
         }, 0x808040},
        {"point light at 5 within range", [](IDirect3DDevice9* d) { FirstLight(d, PointLight()); },
         0x666633},
        {"point light out of range", [](IDirect3DDevice9* d) {
             D3DLIGHT9 light = PointLight();
             light.Range = 4.9f;
             d->SetLight(0, &light);
         }, 0x000000},
        {"point light attenuation 1 / (1 + 0.04 d^2)", [](IDirect3DDevice9* d) {
             D3DLIGHT9 light = PointLight();
             light.Attenuation0 = 1, light.Attenuation1 = 0, light.Attenuation2 = 0.04f;
             d->SetLight(0, &light);
         }, 0x33331A},
        {"spot: inside theta", [](IDirect3DDevice9* d) { FirstLight(d, SpotLight(80, 100)); },
         0x666633},
        {"spot: outside phi", [](IDirect3DDevice9* d) { FirstLight(d, SpotLight(40, 60)); },
         0x000000},
        {"spot: between theta and phi, falloff 1", [](IDirect3DDevice9* d) {
             FirstLight(d, SpotLight(40, 100));
         }, 0x36361B},
        {"specular, distant viewer: N.H = 1", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, kDown));
             d->SetRenderState(D3DRS_SPECULARENABLE, 1);
         }, 0xBFFF40},
        {"specular, LOCALVIEWER: (N.H)^10 = 0.691", [](IDirect3DDevice9* d) {
             FirstLight(d, Light(D3DLIGHT_DIRECTIONAL, kDown));
             d->SetRenderState(D3DRS_SPECULARENABLE, 1);
             d->SetRenderState(D3DRS_LOCALVIEWER, 1);
         }, 0xACD840},
    };
    for (const auto& c : cases) {
        // Each case starts from the material, one light and Direct3D's lighting defaults.
        const D3DMATERIAL9 material = BaseMaterial();
        ASSERT_EQ(D3D_OK, m_device->SetMaterial(&material));
        m_device->SetRenderState(D3DRS_LIGHTING, 1);
        m_device->SetRenderState(D3DRS_AMBIENT, 0);
        m_device->SetRenderState(D3DRS_COLORVERTEX, 0);
        m_device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
        m_device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
        m_device->SetRenderState(D3DRS_SPECULARENABLE, 0);
        m_device->SetRenderState(D3DRS_LOCALVIEWER, 0);
        m_device->SetRenderState(D3DRS_NORMALIZENORMALS, 0);
        m_device->SetTransform(D3DTS_WORLD, &kIdentity);
        m_device->LightEnable(0, 1);
        c.setup(m_device);
        ClearTarget();
        Draw(UpFacingQuad(a), kLitFvf, D3DPT_TRIANGLEFAN, 2);
        ExpectColor(c.rgb, Pixel(32, 32), 1, c.name);
    }
}

// Draws in a row with only the light set between them: each is lit by the light of its time,
// whatever kind it is.
TEST_F(FixedFunctionVertexTest, ALightSetBetweenDrawsLightsTheNextDraw)
{
    const float a = 3 / std::sqrt(2.0f);
    Transforms(kIdentity, kViewFromAbove, Orthographic(a, 0.1f));
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    const D3DMATERIAL9 material = BaseMaterial();
    ASSERT_EQ(D3D_OK, m_device->SetMaterial(&material));
    m_device->SetRenderState(D3DRS_LIGHTING, 1);
    m_device->SetRenderState(D3DRS_COLORVERTEX, 0);
    m_device->LightEnable(0, 1);
    const struct {
        const char* name;
        D3DLIGHT9 light;
        uint32_t rgb;
    } cases[] = {
        {"directional", Light(D3DLIGHT_DIRECTIONAL, kDown), 0x808040},
        {"point", PointLight(), 0x666633},
        {"spot outside phi", SpotLight(40, 60), 0x000000},
        {"directional again", Light(D3DLIGHT_DIRECTIONAL, kDown), 0x808040},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(D3D_OK, m_device->SetLight(0, &c.light));
        Draw(UpFacingQuad(a), kLitFvf, D3DPT_TRIANGLEFAN, 2);
        ExpectColor(c.rgb, Pixel(32, 32), 1, c.name);
    }
}

// A black quad at a view depth fogged towards white: the fog share shows as grey.
TEST_F(FixedFunctionVertexTest, VertexFogByDepthOrRange)
{
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
    // Corners 6.3738 off the axis at depth 15 lie 17.5 from the eye.
    const float offAxis = 6.3738f;
    const struct {
        const char* name;
        uint32_t mode;
        float depth, extent;
        uint32_t range;
        uint32_t grey;
    } cases[] = {
        {"linear 10..20 at 15", D3DFOG_LINEAR, 15, 1, 0, 128},
        {"linear at the start", D3DFOG_LINEAR, 10, 1, 0, 0},
        {"linear at the end", D3DFOG_LINEAR, 20, 1, 0, 255},
        {"linear past the end", D3DFOG_LINEAR, 30, 1, 0, 255},
        {"linear by depth off the axis", D3DFOG_LINEAR, 15, offAxis, 0, 128},
        {"linear by range off the axis: 17.5", D3DFOG_LINEAR, 15, offAxis, 1, 191},
        {"exp, density 0.1 at 5", D3DFOG_EXP, 5, 1, 0, 100},
        {"exp, density 0.1 at 10", D3DFOG_EXP, 10, 1, 0, 161},
        {"exp2, density 0.1 at 5", D3DFOG_EXP2, 5, 1, 0, 56},
        {"no vertex fog", D3DFOG_NONE, 15, 1, 0, 0},
    };
    for (const auto& c : cases) {
        Transforms(kIdentity, kIdentity, Orthographic(c.extent, 0.01f));
        m_device->SetRenderState(D3DRS_FOGENABLE, 1);
        m_device->SetRenderState(D3DRS_FOGVERTEXMODE, c.mode);
        m_device->SetRenderState(D3DRS_RANGEFOGENABLE, c.range);
        const float start = 10, end = 20, density = 0.1f;
        m_device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(start));
        m_device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(end));
        m_device->SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<uint32_t>(density));
        ClearTarget();
        const float e = c.extent, z = c.depth;
        Draw(std::vector<WorldVertex>{{-e, e, z, 0xFF000000}, {e, e, z, 0xFF000000}, {e, -e, z, 0xFF000000},
                                      {-e, -e, z, 0xFF000000}},
             kWorldFvf, D3DPT_TRIANGLEFAN, 2);
        ExpectColor(Grey(c.grey), Pixel(32, 32), 2, c.name);
    }
    // Fog off leaves the colour.
    m_device->SetRenderState(D3DRS_FOGENABLE, 0);
    m_device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    ClearTarget();
    Draw(std::vector<WorldVertex>{{-1, 1, 30, 0xFF000000}, {1, 1, 30, 0xFF000000}, {1, -1, 30, 0xFF000000},
                                  {-1, -1, 30, 0xFF000000}},
         kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    EXPECT_EQ(0xFF000000u, Pixel(32, 32));
}

// A vertex shader's fog output is the factor the generated pixel side blends with.
TEST_F(FixedFunctionVertexTest, VertexShaderFogReachesTheGeneratedPixelSide)
{
    IDirect3DVertexShader9* fogged = nullptr;
    IDirect3DVertexShader9* unfogged = nullptr;
    CompileShader("in vec4 in_POSITION0;\nin vec4 in_COLOR0;\nout vec4 COLOR0;\nout float FOG;\n"
                  "void vs() { gl_Position = in_POSITION0; COLOR0 = in_COLOR0; FOG = 0.25; }\n",
                  "vs", &fogged);
    CompileShader("in vec4 in_POSITION0;\nin vec4 in_COLOR0;\nout vec4 COLOR0;\n"
                  "void vs() { gl_Position = in_POSITION0; COLOR0 = in_COLOR0; }\n",
                  "vs", &unfogged);
    ASSERT_FALSE(HasFatalFailure());
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
    m_device->SetRenderState(D3DRS_FOGENABLE, 1);
    m_device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(fogged));
    // Clip-space quads: left half, right half.
    Draw(std::vector<WorldVertex>{{-1, 1, 0.5f, 0xFF000000}, {0, 1, 0.5f, 0xFF000000}, {0, -1, 0.5f, 0xFF000000},
                                  {-1, -1, 0.5f, 0xFF000000}},
         kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    // Without a fog output there is nothing to blend by.
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(unfogged));
    Draw(std::vector<WorldVertex>{{0, 1, 0.5f, 0xFF000000}, {1, 1, 0.5f, 0xFF000000}, {1, -1, 0.5f, 0xFF000000},
                                  {0, -1, 0.5f, 0xFF000000}},
         kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    ExpectColor(Grey(191), Pixel(16, 32), 1, "fog factor 0.25");
    EXPECT_EQ(0xFF000000u, Pixel(48, 32));
    // Fog off: the shader's factor is ignored.
    m_device->SetRenderState(D3DRS_FOGENABLE, 0);
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(fogged));
    Draw(std::vector<WorldVertex>{{-1, 1, 0.5f, 0xFF000000}, {0, 1, 0.5f, 0xFF000000}, {0, -1, 0.5f, 0xFF000000},
                                  {-1, -1, 0.5f, 0xFF000000}},
         kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    EXPECT_EQ(0xFF000000u, Pixel(16, 32));
}

// The plane (0, 1, 0, -5) in world space keeps y >= 5 of a quad spanning world y 0..10 (the
// world matrix lifts the model's -2..8), shown with y 0..10 over the rows 63..0.
TEST_F(FixedFunctionVertexTest, ClipPlaneCutsInWorldSpace)
{
    const D3DMATRIX lift = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 2, 0, 1}}};
    const D3DMATRIX projection = {{{0.2f, 0, 0, 0}, {0, 0.2f, 0, 0}, {0, 0, 0.1f, 0}, {0, -1, 0, 1}}};
    Transforms(lift, kIdentity, projection);
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    const float plane[4] = {0, 1, 0, -5};
    ASSERT_EQ(D3D_OK, m_device->SetClipPlane(0, plane));
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    const std::vector<WorldVertex> quad = {{-5, 8, 1, 0xFFFFFFFF}, {5, 8, 1, 0xFFFFFFFF}, {5, -2, 1, 0xFFFFFFFF},
                                           {-5, -2, 1, 0xFFFFFFFF}};
    Draw(quad, kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    const Lit clipped = LitPixels();
    EXPECT_EQ(kSize * kSize / 2, clipped.count);
    EXPECT_EQ(0u, clipped.top);
    EXPECT_EQ(31u, clipped.bottom);
    // Off again: the whole quad.
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    Draw(quad, kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    EXPECT_EQ(kSize * kSize, LitPixels().count);
    // A vertex shader with the same transforms takes the plane in clip space: y >= 0 there.
    IDirect3DVertexShader9* shader = nullptr;
    CompileShader("in vec4 in_POSITION0;\nin vec4 in_COLOR0;\nout vec4 COLOR0;\n"
                  "void vs() { gl_Position = vec4(in_POSITION0.x * 0.2, (in_POSITION0.y + 2.0) * 0.2 - 1.0, 0.1, 1.0);"
                  " COLOR0 = in_COLOR0; }\n",
                  "vs", &shader);
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(shader));
    const float clipSpacePlane[4] = {0, 1, 0, 0};
    ASSERT_EQ(D3D_OK, m_device->SetClipPlane(0, clipSpacePlane));
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    ClearTarget();
    Draw(quad, kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    const Lit shaderClipped = LitPixels();
    EXPECT_EQ(kSize * kSize / 2, shaderClipped.count);
    EXPECT_EQ(31u, shaderClipped.bottom);
}

// A pixel shader over the generated vertex side reads the varyings it declares: the texture
// coordinates at Direct3D's pixel centres and the vertex colour.
TEST_F(FixedFunctionVertexTest, PixelShaderReadsTheGeneratedVertexOutputs)
{
    IDirect3DPixelShader9* shader = nullptr;
    CompileShader("in vec4 COLOR0;\nin vec2 TEXCOORD0;\nout vec4 color;\n"
                  "void ps() { color = vec4(TEXCOORD0, COLOR0.b, 1.0); }\n",
                  "ps", &shader);
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(shader));
    Rectangle(0, 0, 64, 64, 0xFF000080);
    ExpectColor(0x404080, Pixel(16, 16), 1, "(16, 16)");
    ExpectColor(0x40BF80, Pixel(16, 48), 1, "(16, 48)");
}

// Fog after a pixel shader over the generated vertex side: linear 10..20 at view depth 15
// blends half the fog colour into the shader's colour, also when the shader reads FOG itself
// and together with the alpha test; fog off leaves the shader's colour. A vertex shader's FOG
// is blended by as well.
TEST_F(FixedFunctionVertexTest, VertexFogBlendsAfterAPixelShader)
{
    IDirect3DPixelShader9* plain = nullptr;
    IDirect3DPixelShader9* readsFog = nullptr;
    CompileShader("in vec4 COLOR0;\nout vec4 color;\nvoid ps() { color = COLOR0; }\n", "ps", &plain);
    CompileShader("in vec4 COLOR0;\nin float FOG;\nout vec4 color;\n"
                  "void ps() { color = vec4(COLOR0.rgb, FOG > 0.25 ? 1.0 : 0.0); }\n",
                  "ps", &readsFog);
    ASSERT_FALSE(HasFatalFailure());
    Transforms(kIdentity, kIdentity, Orthographic(1, 0.01f));
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
    m_device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    const float start = 10, end = 20;
    m_device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(start));
    m_device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(end));
    const struct {
        const char* name;
        IDirect3DPixelShader9* shader;
        uint32_t fog, alphaTest;
        uint32_t grey;
    } cases[] = {
        {"fog after the shader", plain, 1, 0, 128},
        {"fog off", plain, 0, 0, 0},
        {"the shader reads FOG too", readsFog, 1, 0, 128},
        {"fog and the alpha test", readsFog, 1, 1, 128},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(D3D_OK, m_device->SetPixelShader(c.shader));
        m_device->SetRenderState(D3DRS_FOGENABLE, c.fog);
        m_device->SetRenderState(D3DRS_ALPHATESTENABLE, c.alphaTest);
        m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        m_device->SetRenderState(D3DRS_ALPHAREF, 128);
        ClearTarget();
        Draw(std::vector<WorldVertex>{{-1, 1, 15, 0xFF000000}, {1, 1, 15, 0xFF000000}, {1, -1, 15, 0xFF000000},
                                      {-1, -1, 15, 0xFF000000}},
             kWorldFvf, D3DPT_TRIANGLEFAN, 2);
        ExpectColor(Grey(c.grey), Pixel(32, 32), 2, c.name);
    }
    m_device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    // A vertex shader's FOG (0.25) fogs the pixel shader's colour in the same way.
    IDirect3DVertexShader9* fogged = nullptr;
    CompileShader("in vec4 in_POSITION0;\nin vec4 in_COLOR0;\nout vec4 COLOR0;\nout float FOG;\n"
                  "void vs() { gl_Position = in_POSITION0; COLOR0 = in_COLOR0; FOG = 0.25; }\n",
                  "vs", &fogged);
    ASSERT_EQ(D3D_OK, m_device->SetVertexShader(fogged));
    ASSERT_EQ(D3D_OK, m_device->SetPixelShader(plain));
    ClearTarget();
    Draw(std::vector<WorldVertex>{{-1, 1, 0.5f, 0xFF000000}, {1, 1, 0.5f, 0xFF000000}, {1, -1, 0.5f, 0xFF000000},
                                  {-1, -1, 0.5f, 0xFF000000}},
         kWorldFvf, D3DPT_TRIANGLEFAN, 2);
    ExpectColor(Grey(191), Pixel(32, 32), 1, "fog factor 0.25 from a vertex shader");
}

struct PointVertex {
    float x, y, z, rhw;
    uint32_t color;
};

// A size-8 point sprite at (20, 20) covers 8x8 pixels and samples the texture from its top left:
// each texel of a 2x2 texture fills one 4x4 corner.
TEST_F(FixedFunctionVertexTest, PointSpriteCoversItsSizeWithCoordinatesFromTheTopLeft)
{
    Texture(2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00});
    Stage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    const float size = 8;
    m_device->SetRenderState(D3DRS_POINTSIZE, std::bit_cast<uint32_t>(size));
    m_device->SetRenderState(D3DRS_POINTSPRITEENABLE, 1);
    Draw(std::vector<PointVertex>{{20, 20, 0.5f, 1, 0xFFFFFFFF}}, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, D3DPT_POINTLIST, 1);
    const Lit lit = LitPixels();
    EXPECT_EQ(64u, lit.count);
    EXPECT_EQ(16u, lit.left);
    EXPECT_EQ(16u, lit.top);
    EXPECT_EQ(0xFFFF0000u, Pixel(17, 17));
    EXPECT_EQ(0xFF00FF00u, Pixel(22, 17));
    EXPECT_EQ(0xFF0000FFu, Pixel(17, 22));
    EXPECT_EQ(0xFFFFFF00u, Pixel(22, 22));
}

// Scaled points: viewport height x size x sqrt(1 / (A + B d + C d^2)), then cut to min/max.
TEST_F(FixedFunctionVertexTest, PointScaleByDistanceWithinMinimumAndMaximum)
{
    Transforms(kIdentity, kIdentity, Orthographic(1, 0.1f));
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    auto set = [&](D3DRENDERSTATETYPE state, float value) {
        m_device->SetRenderState(state, std::bit_cast<uint32_t>(value));
    };
    m_device->SetRenderState(D3DRS_POINTSCALEENABLE, 1);
    const struct {
        float a, b, c, maximum;
        uint32_t side;
    } cases[] = {
        {0, 0, 1, 64, 8},    // 64 x 0.25 x sqrt(1 / 4) at distance 2
        {1, 0, 0, 64, 16},   // no attenuation
        {0, 0.5f, 0, 64, 16},  // 64 x 0.25 x sqrt(1 / 1)
        {0, 0, 1, 4, 4},     // cut to the maximum
    };
    for (const auto& c : cases) {
        set(D3DRS_POINTSIZE, 0.25f);
        set(D3DRS_POINTSCALE_A, c.a);
        set(D3DRS_POINTSCALE_B, c.b);
        set(D3DRS_POINTSCALE_C, c.c);
        set(D3DRS_POINTSIZE_MAX, c.maximum);
        ClearTarget();
        Draw(std::vector<WorldVertex>{{0, 0, 2, 0xFFFFFFFF}}, kWorldFvf, D3DPT_POINTLIST, 1);
        const Lit lit = LitPixels();
        EXPECT_EQ(c.side * c.side, lit.count) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(c.side, lit.right - lit.left + 1);
    }
    // Without scaling the size is in pixels; the minimum raises it.
    m_device->SetRenderState(D3DRS_POINTSCALEENABLE, 0);
    set(D3DRS_POINTSIZE, 2);
    set(D3DRS_POINTSIZE_MIN, 6);
    set(D3DRS_POINTSIZE_MAX, 64);
    ClearTarget();
    Draw(std::vector<WorldVertex>{{0, 0, 2, 0xFFFFFFFF}}, kWorldFvf, D3DPT_POINTLIST, 1);
    EXPECT_EQ(36u, LitPixels().count);
}

}  // namespace
