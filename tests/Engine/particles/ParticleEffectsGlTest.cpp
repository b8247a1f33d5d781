// The particle effects (data/shaders/ps_*.fx) on the OpenGL backend: all four compile and
// validate, and a glow quad drawn with the self-lit one shows its texture times the vertex
// colour, alpha-blended over the background.
#include "Engine/particles/ParticleSystem.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/effects/IEffect.h"
#include "support/HeadlessApplication.h"
#include "support/ReadBackPng.h"
#include "support/RepositoryShaders.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"
#include "tools/texgen/ParticleTextures.h"

#include <gtest/gtest.h>

#include <memory>

namespace particleeffectsgltest {

// The effects are loaded from a temporary copy of the repository's shaders, which serves as the
// working folder, and drawn on a real GL device. The test compiles all four first, then fills a
// quad with the last one over a black background and reads the pixels back. Two pixels decide the
// result: the centre, where the glow shows, and one near the corner, where it is clear. The
// fixture keeps effects, texture, buffer and pixels as members, so that TearDown can release them
// and save the picture even when a check stops the test early.
constexpr uint32_t kViewSize = 64;
constexpr int kDiffuseMap = 7;
constexpr int kAlphaBlend = 2;

// The locked buffer is written through this struct, so the order and size of its fields must match
// the vertex format: 12 bytes of position, 4 of colour and 8 of texture coordinates, 24 in all.
struct ParticleVertex {  // VERTEX_XYZCT1
    float x, y, z;
    uint32_t color;
    float u, v;
};

class ParticleEffectsGlTest : public testsupport::GlDeviceTest {
protected:
    ParticleEffectsGlTest() : GlDeviceTest(int(kViewSize)) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        // The base may skip the test or fail, and then there is no device to build on. TearDown
        // still runs after this return, which is why it checks what it releases.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        const std::vector<std::string> shaders = test::CopyRepositoryShaders(m_folder, [](const std::string& name) {
            return name == "particles.fxh" || name == "ps_dust.fx" || name == "ps_light.fx" ||
                   name == "ps_nofog_dust.fx" || name == "ps_nofog_light.fx";
        });
        // Four effects and the header particles.fxh; a renamed or lost file shows up here rather
        // than as a compile error.
        ASSERT_EQ(5u, shaders.size());
        m_working = std::make_unique<test::WorkingFolder>(m_folder.path());
        for (const std::string& shader : shaders)
            ASSERT_TRUE(m_working->Register(shader.c_str()));
    }
    void TearDown() override
    {
        // Entries stay null for effects that weren't loaded. All device objects are released
        // before the base takes the device down.
        for (tkx::IEffect* effect : m_effects)
            if (effect)
                effect->Release();
        if (m_device && m_texture >= 0)
            m_device->ReleaseTexture(m_texture);
        if (m_device && m_vertices >= 0)
            m_device->ReleaseVertexBuffer(m_vertices);
        m_working.reset();
        testsupport::SaveReadBackOnFailure(m_pixels, kViewSize, kViewSize);
        m_app.reset();
        GlDeviceTest::TearDown();
    }

    test::TempFolder m_folder;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<test::WorkingFolder> m_working;
    tkx::IEffect* m_effects[4] = {};
    // A negative handle means not created, which TearDown relies on; the same goes for the vertex
    // buffer.
    tkx::TexHandle m_texture = -1;
    int m_vertices = -1;
    std::vector<uint32_t> m_pixels;
};

TEST_F(ParticleEffectsGlTest, AllFourCompileAndTheGlowShowsItsTextureTimesTheColour)
{
    for (int type = 0; type < 4; ++type) {
        m_effects[type] = m_device->LoadEffect(tkx::ParticleSystem::kShaderFiles[type], true, {});
        ASSERT_NE(nullptr, m_effects[type]) << type;
        // A technique has to be selected before the effect can be asked whether it is valid.
        m_effects[type]->SelectTechnique(true);
        EXPECT_TRUE(m_effects[type]->IsValid()) << type;
    }
    const std::string texture = m_folder.Write("glow.tga", texgen::MakeParticleTexture("glow.tga"));
    ASSERT_GE(m_device->LoadTexture(&m_texture, CStr(texture.c_str()), 4), 0);

    ASSERT_GE(m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZCT1, 6, "quad", 0), 0);
    auto* v = static_cast<ParticleVertex*>(m_device->LockVertexBuffer(m_vertices, 6, 0, 0));
    ASSERT_NE(nullptr, v);
    // Alpha is full, and red, green and blue are 0x40, 0xC0 and 0x80, three different values, so
    // swapped channels would show.
    const uint32_t colour = 0xFF40C080u;
    // The corners span -1 to 1 on both axes, so the quad fills the whole view.
    const ParticleVertex corners[4] = {{-1, 1, 0.5f, colour, 0, 0}, {1, 1, 0.5f, colour, 1, 0},
                                       {1, -1, 0.5f, colour, 1, 1}, {-1, -1, 0.5f, colour, 0, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2, which makes the six vertices the
    // buffer was created for.
    for (const int corner : {0, 1, 2, 0, 2, 3})
        *v++ = corners[corner];
    m_device->UnlockVertexBuffer(m_vertices);
    m_device->SetVertexBuffer(m_vertices);

    tkx::IEffect* light = m_effects[3];
    light->SetTexture(kDiffuseMap, m_texture);
    // Black, so that at the corner any colour added by the quad stands out.
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
    m_device->PushAndSetBlendMode(kAlphaBlend);
    ASSERT_TRUE(m_device->DrawPrimitiveEffect(tkx::PRIMITIVE_TRIANGLE_LIST, light, 0, 2));
    m_device->PopBlendMode();

    uint32_t width = 0, height = 0;
    ASSERT_EQ(D3D_OK, m_device->GetD3DDevice()->ReadBackBuffer(m_pixels, width, height));
    // Makes sure that both indexes below lie inside the picture.
    ASSERT_EQ(kViewSize * kViewSize, m_pixels.size());
    // Row 32 and column 32 of 64 give index 32 * 64 + 32 = 2080; the corner pixel is one in from
    // each edge, at index 65.
    const uint32_t centre = m_pixels[kViewSize / 2 * kViewSize + kViewSize / 2];
    const uint32_t corner = m_pixels[1 * kViewSize + 1];
    for (int shift : {0, 8, 16}) {
        // The glow is near white at its centre, so the product is close to the vertex colour: 128,
        // 192 and 64 for the three shifts, with 4 allowed for rounding and filtering. Alpha isn't
        // compared.
        EXPECT_NEAR(int(colour >> shift & 0xFF), int(centre >> shift & 0xFF), 4) << "centre, shift " << shift;
        EXPECT_EQ(0, int(corner >> shift & 0xFF)) << "corner, shift " << shift;
    }
}

}  // namespace particleeffectsgltest
