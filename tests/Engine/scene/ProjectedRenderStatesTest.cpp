// The overlay depth states on a device over the recording backend, and the scene's choice of
// the projector and light effects by a model's effect.
#include "Engine/scene/ProjectedRenderStates.h"

#include "Engine/scene/SceneDoubles.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/effects/IEffect.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <memory>

namespace projectedstatestest {

// Direct3D 9 numbers of the four depth states, as they arrive in the first argument of a recorded
// SetRenderState call. DepthStates filters on them.
constexpr uint32_t kZWrite = 14, kZFunc = 23, kSlopeBias = 175, kDepthBias = 195;

class ProjectedStates : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
    }
    void TearDown() override { app.reset(); }

    // The last value the layer was given for each of the four depth states.
    std::map<uint32_t, uint32_t> DepthStates(std::map<uint32_t, uint32_t> states)
    {
        // Calls are taken in the order made, so a state set twice ends with its last value, and a
        // state that is not set keeps the value passed in.
        for (size_t i = 0; i < Calls().Size(); ++i) {
            const testsupport::RecordedCall& call = Calls().At(i);
            const uint32_t state = uint32_t(call.arguments[0]);
            if (std::string(call.name) == "SetRenderState" &&
                (state == kZWrite || state == kZFunc || state == kSlopeBias || state == kDepthBias))
                states[state] = uint32_t(call.arguments[1]);
        }
        // Emptying the record here makes the next call report just what was set in between, which
        // keeps the values before the push, after it and after the pop apart.
        Calls().Clear();
        return states;
    }

    std::unique_ptr<testsupport::DeviceApplication> app;
};

TEST_F(ProjectedStates, APushTestsAtEqualDepthWithTheOverlayBiasesAndThePopRestores)
{
    // The overlay values differ from the 0.5 and 0.125 set below, as do the depth write and
    // compare values, so both the push and the pop have something to change.
    test::CVarOverride slope(CVAR(g_overlaySlopeScale), "-0.25");
    test::CVarOverride bias(CVAR(g_overlayZBias), "-1");
    m_device->SetDepthMode(1, false);
    m_device->SetDepthFunc(6, false);
    m_device->SetSlopeScaleDepthBias(0.5f, false);
    m_device->SetDepthBias(0.125f, false);
    const std::map<uint32_t, uint32_t> before = DepthStates({});

    PushProjectedRenderStates(*m_device);
    // Starts from the earlier values: a state the push left alone would keep its old value and
    // fail below.
    const std::map<uint32_t, uint32_t> pushed = DepthStates(before);
    EXPECT_EQ(pushed.at(kZWrite), 0u);
    EXPECT_EQ(pushed.at(kZFunc), uint32_t(D3DCMP_LESSEQUAL));
    // Direct3D 9 takes float states as raw bits in an integer, so -0.25f arrives as 0xBE800000.
    EXPECT_EQ(pushed.at(kSlopeBias), std::bit_cast<uint32_t>(-0.25f));
    EXPECT_EQ(pushed.at(kDepthBias), std::bit_cast<uint32_t>(-1.0f));

    PopProjectedRenderStates(*m_device);
    // Starting from the pushed values means that a state missed by the pop still holds its overlay
    // value, and the maps differ.
    EXPECT_EQ(DepthStates(pushed), before);
}

// An effect of one technique with the given name.
std::string Technique(const char* name)
{
    return std::string(R"(
vertex PlainVS { in vec4 in_POSITION0; void PlainVS() { gl_Position = in_POSITION0; } }
pixel PlainPS { out vec4 color; void PlainPS() { color = vec4(1.0); } }
technique )") + name + R"( <string VertexFormat = "VERTEX_XYZCT1";> { pass { VertexShader = PlainVS; PixelShader = PlainPS; } }
)";
}

TEST_F(ProjectedStates, OnlyATreeTechniqueNamedExactlyGetsTheTreeEffects)
{
    scenetest::ShaderFolder shaders;
    test::TempFolder folder;
    scenetest::FakeWorld world;
    const ShadowResources& r = world.graph.GetShadowResources();
    // All four must exist: two null shaders would compare equal below and the choice would go
    // untested.
    ASSERT_TRUE(r.objProjectorShader && r.treeProjectorShader && r.objectLightShader && r.treeLightShader);
    const struct {
        const char* technique;
        bool tree;
    } cases[] = {{"TreeTech", true}, {"treetech", false}, {"TREETECH", false}, {"Tech1", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.technique ? c.technique : "no effect");
        // Stays null for the last case, which expects the object shaders.
        tkx::IEffect* effect = nullptr;
        if (c.technique) {
            // The index, taken from the element's place in the array, keeps the names apart where
            // a file system ignores case: TreeTech_0.fx, treetech_1.fx.
            const std::string file = std::string(c.technique) + "_" + std::to_string(&c - cases) + ".fx";
            effect = m_device->LoadEffect(folder.Write(file, Technique(c.technique)).c_str(), true, {});
            ASSERT_NE(effect, nullptr);
        }
        EXPECT_EQ(world.graph.GetProjectorModelShader(effect), c.tree ? r.treeProjectorShader : r.objProjectorShader);
        EXPECT_EQ(world.graph.GetLightModelShader(effect), c.tree ? r.treeLightShader : r.objectLightShader);
        if (effect)
            effect->Release();
    }
}

}  // namespace projectedstatestest
