// Draws of the OpenGL device without shaders, through the programs generated from the
// fixed-function states, checked by their pixels on a 64x64 back buffer (row 0 = top).
#include "platform/d3d9gl/GlDevice.h"
#include "support/d3d9gl/FixedFunctionTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using testsupport::FixedFunctionTest;

std::vector<uint32_t> Range(uint32_t first, uint32_t last)
{
    std::vector<uint32_t> values;
    for (uint32_t value = first; value <= last; ++value)
        values.push_back(value);
    return values;
}

TEST_F(FixedFunctionTest, PreTransformedQuadCoversPixelsByDirect3DCentres)
{
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    Rectangle(10, 10, 20, 20, 0xFFFFFFFF);
    EXPECT_EQ(Range(10, 19), LitColumns(15));
    // Pixel centres sit at integer coordinates: 30.4..40.4 covers columns 31..40, not 30..39.
    Rectangle(30.4f, 10, 40.4f, 20, 0xFFFFFFFF);
    std::vector<uint32_t> expected = Range(10, 19);
    for (uint32_t x : Range(31, 40))
        expected.push_back(x);
    EXPECT_EQ(expected, LitColumns(15));
    // Rows follow the same rule, from the top.
    EXPECT_EQ(0xFF000000u, Pixel(15, 9));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(15, 10));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(15, 19));
    EXPECT_EQ(0xFF000000u, Pixel(15, 20));
}

// Flat shading gives the whole triangle the colour of its first vertex, as Direct3D does.
TEST_F(FixedFunctionTest, FlatShadingTakesTheFirstVertexColour)
{
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    const std::vector<ScreenVertex> triangle = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                                                {64, 0, 0.5f, 1, 0xFF00FF00, 0, 0},
                                                {0, 64, 0.5f, 1, 0xFF0000FF, 0, 0}};
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT));
    Draw(triangle, kScreenFvf, D3DPT_TRIANGLELIST, 1);
    for (const auto& [x, y] : {std::pair{2u, 2u}, std::pair{50u, 5u}, std::pair{5u, 50u}, std::pair{20u, 20u}})
        EXPECT_EQ(0xFFFF0000u, Pixel(x, y)) << x << " " << y;
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD));
    Draw(triangle, kScreenFvf, D3DPT_TRIANGLELIST, 1);
    EXPECT_NE(0xFFFF0000u, Pixel(50, 5));
}

TEST_F(FixedFunctionTest, RedVertexColourThroughTheTransformsStaysRed)
{
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    // A triangle in the unit square moved by the world matrix into the right half and scaled by
    // the projection: it lands in the top-right quadrant only.
    const D3DMATRIX world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}}};
    const D3DMATRIX view = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0.5f, 1}}};
    const D3DMATRIX projection = {{{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_WORLD, &world));
    ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_VIEW, &view));
    ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_PROJECTION, &projection));
    // Clockwise on screen: (0,1) top-left, (1,1) top-right, (1,0) bottom-right in x 1..2 world.
    Draw(std::vector<WorldVertex>{{0, 1, 0, 0xFFFF0000}, {2, 1, 0, 0xFFFF0000}, {2, 0, 0, 0xFFFF0000},
                                  {0, 1, 0, 0xFFFF0000}, {2, 0, 0, 0xFFFF0000}, {0, 0, 0, 0xFFFF0000}},
         kWorldFvf, D3DPT_TRIANGLELIST, 2);
    // World x 1..3 -> view the same -> clip x 0.5..1.5: columns 48..63, rows 0..31.
    EXPECT_EQ(0xFFFF0000u, Pixel(50, 5));
    EXPECT_EQ(0xFFFF0000u, Pixel(63, 31));
    EXPECT_EQ(0xFF000000u, Pixel(47, 5));
    EXPECT_EQ(0xFF000000u, Pixel(50, 32));
}

TEST_F(FixedFunctionTest, TexturedQuadModulatedByTheVertexColour)
{
    FlatTexture(0xFF80FF40);
    Stage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    Rectangle(0, 0, 32, 32, 0xFF8080FF);
    const uint32_t pixel = Pixel(16, 16);
    // 0x80 * 0x80 / 255 = 0x40, 0xFF * 0x80 = 0x80, 0x40 * 0xFF = 0x40 (each within 1).
    EXPECT_NEAR(double((pixel >> 16) & 0xFF), 0x40, 1);
    EXPECT_NEAR(double((pixel >> 8) & 0xFF), 0x80, 1);
    EXPECT_NEAR(double(pixel & 0xFF), 0x40, 1);
    // SELECTARG2 takes the vertex colour; DISABLE on stage 0 too.
    Stage(0, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    Rectangle(32, 0, 64, 32, 0xFF0000FF);
    EXPECT_EQ(0xFF0000FFu, Pixel(48, 16));
    Stage(0, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    Rectangle(0, 32, 32, 64, 0xFF00FF00);
    EXPECT_EQ(0xFF00FF00u, Pixel(16, 48));
}

TEST_F(FixedFunctionTest, StageWithoutTextureActsDisabledOrReadsOpaqueBlack)
{
    // Argument 1 TEXTURE with nothing bound: the stage is off and the vertex colour shows.
    Stage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    Rectangle(0, 0, 32, 32, 0xFFAAAAAA);
    EXPECT_EQ(0xFFAAAAAAu, Pixel(16, 16));
    // Argument 2 TEXTURE with nothing bound reads opaque black.
    Stage(0, D3DTOP_ADD, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_SELECTARG2, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    Rectangle(32, 0, 64, 32, 0x40123456);
    EXPECT_EQ(0xFF123456u, Pixel(48, 16));
}

TEST_F(FixedFunctionTest, AlphaTestDiscardsBelowTheReferenceByte)
{
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_ALPHATESTENABLE, 1));
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_ALPHAREF, 128));
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL));
    Rectangle(0, 0, 32, 32, 0x7FFFFFFF);
    Rectangle(32, 0, 64, 32, 0x80FFFFFF);
    EXPECT_EQ(0xFF000000u, Pixel(16, 16));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(48, 16));
    // LESS keeps what GREATEREQUAL dropped; disabling the test keeps both.
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS));
    Rectangle(0, 32, 32, 64, 0x7FFFFFFF);
    Rectangle(32, 32, 64, 64, 0x80FF0000);
    EXPECT_EQ(0xFFFFFFFFu, Pixel(16, 48));
    EXPECT_EQ(0xFF000000u, Pixel(48, 48));
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_ALPHATESTENABLE, 0));
    Rectangle(32, 32, 64, 64, 0x80FF0000);
    EXPECT_EQ(0xFFFF0000u, Pixel(48, 48));
}

TEST_F(FixedFunctionTest, ProgramsAreGeneratedOncePerStateCombination)
{
    auto& programs = static_cast<d3d9gl::GlDevice*>(m_device)->FixedPrograms();
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    Rectangle(0, 0, 8, 8, 0xFFFFFFFF);
    const uint64_t made = programs.Misses();
    // Values that only feed uniforms make no new code.
    m_device->SetRenderState(D3DRS_ALPHAREF, 7);
    m_device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678);
    Rectangle(0, 0, 8, 8, 0xFF00FF00);
    EXPECT_EQ(made, programs.Misses());
    m_device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    Rectangle(0, 0, 8, 8, 0xFF00FF00);
    EXPECT_EQ(made + 1, programs.Misses());  // a new pixel side, the same vertex side
}

// Uniforms go to a program only when they changed since it last got them: a value set while
// another program was drawing still reaches the first one at its next draw.
TEST_F(FixedFunctionTest, AProgramGetsTheValuesSetWhileAnotherOneDrew)
{
    auto selectFactor = [&] {
        Stage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
    };
    auto addFactor = [&] {
        Stage(0, D3DTOP_ADD, D3DTA_TFACTOR, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
    };
    const struct {
        bool add;
        uint32_t factor, x;
    } steps[] = {
        {false, 0xFFFF0000, 4},
        {true, 0xFF00FF00, 12},   // the other program with the new factor
        {false, 0xFF00FF00, 20},  // the first program again, factor unchanged since
        {true, 0xFF0000FF, 28},
        {true, 0xFF0000FF, 36},   // nothing changed
        {false, 0xFF0000FF, 44},
    };
    for (const auto& step : steps) {
        step.add ? addFactor() : selectFactor();
        m_device->SetRenderState(D3DRS_TEXTUREFACTOR, step.factor);
        Rectangle(float(step.x - 4), 0, float(step.x + 4), 8, 0xFF000000);
    }
    for (const auto& step : steps)
        EXPECT_EQ(step.factor, Pixel(step.x, 4)) << "at x " << step.x;
}

// A program that drew keeps its uniforms until a state they come from changes: one render state
// or one transform set between two draws of the same program reaches the second draw.
TEST_F(FixedFunctionTest, AStateSetBetweenTwoDrawsOfOneProgramReachesTheSecond)
{
    Stage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFF0000));
    Rectangle(0, 0, 8, 8, 0xFF000000);
    ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00));
    Rectangle(8, 0, 16, 8, 0xFF000000);
    EXPECT_EQ(0xFFFF0000u, Pixel(4, 4));
    EXPECT_EQ(0xFF00FF00u, Pixel(12, 4));

    // A small quad about the origin, moved by the world matrix to clip x -0.75, then to 0.75.
    Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    const std::vector<WorldVertex> quad {{-0.1f, 0.1f, 0.5f, 0xFFFFFFFF},  {0.1f, 0.1f, 0.5f, 0xFFFFFFFF},
                                         {0.1f, -0.1f, 0.5f, 0xFFFFFFFF},  {-0.1f, 0.1f, 0.5f, 0xFFFFFFFF},
                                         {0.1f, -0.1f, 0.5f, 0xFFFFFFFF},  {-0.1f, -0.1f, 0.5f, 0xFFFFFFFF}};
    for (const float x : {-0.75f, 0.75f}) {
        const D3DMATRIX world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, 0, 1}}};
        ASSERT_EQ(D3D_OK, m_device->SetTransform(D3DTS_WORLD, &world));
        Draw(quad, kWorldFvf, D3DPT_TRIANGLELIST, 2);
    }
    EXPECT_EQ(0xFFFFFFFFu, Pixel(8, 32));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(56, 32));
}

}  // namespace
