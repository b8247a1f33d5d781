// The model code against the render device on the recording backend: an application over the
// device (the model code reaches it through APP0; its log is the test program's Skidrail.log),
// a working folder whose data files the test writes and registers, and the device's counts of
// live textures and effects. The device records the effect loads and shader reloads it is asked
// for, and counts the texture and buffer calls the model code makes. SetUp starts on the
// default adapter profile; a fixture that edits the profile overrides
// SetUp and calls Start itself.
#pragma once
#include "dxrender9/RecordingDeviceFixture.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "dxrender9/TexMan.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "tools/texgen/UiTextures.h"

#include <memory>
#include <string>
#include <vector>

namespace modeltest {

class ModelTestDevice final : public tkx::CDevice {
public:
    struct EffectLoad {
        std::string file;
        bool autoParameters;
        std::vector<int> switches;
    };
    tkx::IEffect* LoadEffect(const char* fileName, bool autoParameters, const tkx::Vector<int>& switches) override
    {
        effectLoads.push_back({fileName, autoParameters, {switches.begin(), switches.end()}});
        return CDevice::LoadEffect(fileName, autoParameters, switches);
    }
    bool ReloadShaders() override
    {
        ++shaderReloads;
        return CDevice::ReloadShaders();
    }
    tkx::TexHandle LoadTexture(tkx::TexHandle* handle, const CStr& fileName, int flags) override
    {
        ++resourceCalls;
        return CDevice::LoadTexture(handle, fileName, flags);
    }
    int ReleaseTexture(tkx::TexHandle& handle) override
    {
        ++resourceCalls;
        return CDevice::ReleaseTexture(handle);
    }
    void ReleaseVbPoolField(tkx::VbPoolField& field) override
    {
        ++resourceCalls;
        CDevice::ReleaseVbPoolField(field);
    }
    void ReleaseIbPoolField(tkx::IbPoolField& field) override
    {
        ++resourceCalls;
        CDevice::ReleaseIbPoolField(field);
    }
    std::vector<EffectLoad> effectLoads;
    int shaderReloads = 0;
    // Texture loads and releases and buffer slots given back.
    int resourceCalls = 0;
};

// One technique with the annotation MaxInstances, drawable on the recording device.
inline std::string EffectText(int maxInstances)
{
    return "float4x4 total : TOTAL_MATRIX;\n"
           "vertex VS { in vec4 in_POSITION0; void VS() { gl_Position = in_POSITION0 * total; } }\n"
           "pixel PS { out vec4 color; void PS() { color = vec4(1.0); } }\n"
           "technique T <string VertexFormat = \"VERTEX_XYZNT1\"; bool Default = true; int MaxInstances = " +
           std::to_string(maxInstances) + "; string UserParams = \"tint VECTOR4, bend MATRIX, TIME_LINEAR FLOAT\";>\n"
           "{ pass { VertexShader = VS; PixelShader = PS; } }\n";
}

class ModelTest : public RecordingDeviceTest {
protected:
    void SetUp() override { Start(); }
    void TearDown() override
    {
        m_working.reset();
        if (m_device) {
            const test::CVarOverride off(CVAR(g_shadowMap), "0");
            SceneGraph::DetectShadowSupport(m_device);
        }
        m_app.reset();
        tkx::g_ModelTextures.clear();
        tkx::g_GlobalCubeMapPath = tkx::g_GlobalCubeMapName = CStr();
    }

    // Brings the device up on the current profile, the application around it, and the shadow
    // switches from the configuration.
    void Start()
    {
        SetAdapterProfileOverride(&m_profile);
        m_modelDevice = new ModelTestDevice;
        m_device = m_modelDevice;
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        ASSERT_TRUE(m_device->Create() && m_device->Init3D());
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        m_working = std::make_unique<test::WorkingFolder>(m_folder.path());
        SceneGraph::DetectShadowSupport(m_device);
    }

    // A registered 4 x 4 A8R8G8B8 texture below the working folder.
    void WriteTexture(const std::string& name)
    {
        m_folder.Write(name, texgen::MakeArgbDds(4, 4, [](int, int) { return 0xFF808080u; }));
        ASSERT_TRUE(m_working->Register(name)) << name;
    }
    // A registered model effect data/shaders/<name>.fx.
    void WriteEffect(const std::string& name, int maxInstances = 8)
    {
        const std::string file = "data/shaders/" + name + ".fx";
        m_folder.Write(file, EffectText(maxInstances));
        ASSERT_TRUE(m_working->Register(file)) << file;
    }

    int LiveTextures() const
    {
        int live = 0;
        tkx::TexMan& textures = m_device->GetTexMan();
        for (int handle = 0; handle < textures.EntryCount(); ++handle)
            live += textures.Entry(handle) ? 1 : 0;
        return live;
    }
    size_t LiveEffects() const { return m_device->GetEffectCount(); }
    const tkx::TexEntry* Texture(tkx::TexHandle handle) const { return m_device->GetTexMan().Entry(handle); }

    test::TempFolder m_folder;
    std::unique_ptr<test::WorkingFolder> m_working;
    ModelTestDevice* m_modelDevice = nullptr;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
};

// A material of the effect with bindings of the given kinds, each naming "<kind>.dds".
inline tkx::MeshMaterial Material(const char* effect, std::initializer_list<int> kinds)
{
    tkx::MeshMaterial material;
    material.passes[tkx::MaterialPass::PLAIN].effectName = effect;
    for (const int kind : kinds) {
        tkx::TextureBinding binding;
        binding.kind = kind;
        binding.textureName = CStr((std::to_string(kind) + ".dds").c_str());
        material.bindings.push_back(binding);
    }
    return material;
}

}  // namespace modeltest
