// What a particle system makes through the render device: its texture, clamped and bilinear,
// and the effect of its shader type from the demo shaders, released with the system.
#include "Engine/particles/ParticleFilesTest.h"
#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/effects/IEffect.h"
#include "support/HeadlessApplication.h"
#include "tools/texgen/ParticleTextures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace particledevicetest {

// A device notes the calls of interest and passes them on to CDevice, so the loading of a particle
// system runs its normal course while the tests read what it asked for. The fixture puts this
// device in place of the usual one, then adds an application and a folder of shaders. Each test
// loads an effect file through particlefiles::Load and compares the notes with the expected calls.
// The notes grow throughout a test and aren't cleared between loads, which is why the last effect
// is looked up with back().
class ParticleTestDevice final : public tkx::CDevice {
public:
    void SetTextureParam(tkx::TexHandle handle, int parameter, int value) override
    {
        textureParams.push_back({parameter, value});
        CDevice::SetTextureParam(handle, parameter, value);
    }
    int ReleaseTexture(tkx::TexHandle& handle) override
    {
        ++releasedTextures;
        return CDevice::ReleaseTexture(handle);
    }
    tkx::IEffect* LoadEffect(const char* file, bool autoParameters, const tkx::Vector<int>& switches) override
    {
        effects.push_back(file);
        return CDevice::LoadEffect(file, autoParameters, switches);
    }
    std::vector<std::pair<int, int>> textureParams;
    std::vector<std::string> effects;
    int releasedTextures = 0;
};

class ParticleDeviceTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        SetAdapterProfileOverride(&m_profile);
        // Both pointers name the same object: m_device serves the base fixture and the typed one
        // gives access to the notes.
        m_particleDevice = new ParticleTestDevice;
        m_device = m_particleDevice;
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        ASSERT_TRUE(m_device->Create() && m_device->Init3D());
        // The application takes the device, so it is made after the device has been created and
        // initialised.
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        m_shaders = std::make_unique<scenetest::ShaderFolder>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp.
        m_shaders.reset();
        m_app.reset();
    }

    // Owns nothing; it is m_device with its real type.
    ParticleTestDevice* m_particleDevice = nullptr;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<scenetest::ShaderFolder> m_shaders;
    test::TempFolder m_folder;
};


TEST_F(ParticleDeviceTest, TextureIsClampedAndBilinearAndReleasedWithTheSystem)
{
    const std::string texture = m_folder.Write("smoke.tga", texgen::MakeParticleTexture("smoke.tga"));
    particlefiles::PsFile file;
    file.render = "<Render ScaleParts='1' Texture='" + texture + "'/>";
    auto system = particlefiles::Load(m_folder, file);
    EXPECT_GE(system->texture, 0);
    EXPECT_EQ(texture, system->textureName.c_str());
    // The whole list is compared, so a call that is missing, added or made in another order fails
    // the test.
    const std::vector<std::pair<int, int>> sampling = {{3, 3}, {4, 3}, {0, 2}};
    EXPECT_EQ(sampling, m_particleDevice->textureParams);
    // Destroying the system is what releases the texture, so the count is read after this line.
    system.reset();
    EXPECT_EQ(1, m_particleDevice->releasedTextures);
}

TEST_F(ParticleDeviceTest, EachShaderTypeLoadsItsEffect)
{
    // The index is the shader type, so the order matters.
    const char* files[] = {"data/shaders/ps_dust.fx", "data/shaders/ps_light.fx", "data/shaders/ps_nofog_dust.fx",
                           "data/shaders/ps_nofog_light.fx"};
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        particlefiles::PsFile file;
        file.render = "<Render ScaleParts='1' ShaderType='" + std::to_string(type) + "'/>";
        const auto system = particlefiles::Load(m_folder, file);
        ASSERT_NE(nullptr, system->m_shader);
        EXPECT_EQ(files[type], m_particleDevice->effects.back());
        // Checked first because the next lines fetch both techniques by index.
        ASSERT_EQ(2, system->m_shader->GetTechniqueCount());
        EXPECT_STREQ("Particles", system->m_shader->GetTechnique(0).name.c_str());
        EXPECT_STREQ("ParticlesUntextured", system->m_shader->GetTechnique(1).name.c_str()) << "rain";
        EXPECT_TRUE(system->m_shader->HasParam(5)) << "total matrix";
        // Types 0 and 2 need both parameters; for 1 and 3 it is enough that one of them is absent.
        EXPECT_EQ(type == 0 || type == 2, system->m_shader->HasParam(20) && system->m_shader->HasParam(21)) << "lit";
        // True for types 0 and 1, the two whose file names lack "nofog".
        EXPECT_EQ(type < 2, system->m_shader->HasParam(25)) << "fog";
    }
    // Started after the loop, so it holds just what the last load logs.
    test::LogCapture log;
    particlefiles::PsFile file;
    // A type outside 0 to 3 is reported and replaced by 0, so loading goes on with the first
    // effect.
    file.render = "<Render ScaleParts='1' ShaderType='9'/>";
    const auto system = particlefiles::Load(m_folder, file);
    EXPECT_EQ(0, system->shaderType);
    EXPECT_EQ(files[0], m_particleDevice->effects.back());
    EXPECT_TRUE(test::Logged(log, "Warning: PS: ShaderType 9 of test is not 0..3, type 0 is used"));
}

}  // namespace particledevicetest
