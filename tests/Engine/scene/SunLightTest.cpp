// The sun as device light 0, in world space and in a node's space, and the switch that turns
// every light off, on a device over the recording backend.
#include "Engine/scene/SunLight.h"

#include "Engine/scene/SceneGraph.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace sunlighttest {

class SunLight : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        world.sun.direction = CVector(0.6f, 0.8f, 0.0f);
        world.sun.diffuse = 0xFF336699u;
        world.sun.ambient = 0x80102030u;
        world.sun.modelDiffuse = 0xFFFF0000u;
        world.sun.modelAmbient = 0xFF0000FFu;
        Calls().Clear();
    }
    void TearDown() override { app.reset(); }

    // Whether each light slot was last switched on, by the layer's calls.
    std::map<uint64_t, bool> Enabled()
    {
        std::map<uint64_t, bool> enabled;
        for (size_t i = 0; i < Calls().Size(); ++i)
            if (std::string(Calls().At(i).name) == "LightEnable")
                enabled[Calls().At(i).arguments[0]] = Calls().At(i).arguments[1] != 0;
        return enabled;
    }

    std::unique_ptr<testsupport::DeviceApplication> app;
    testsupport::SceneWorldDouble world;
};

TEST_F(SunLight, TheWorldSunShinesAlongMinusItsDirectionWithTheWorldsColours)
{
    world.graph.SetSunLight();
    const D3DLIGHT9& light = m_device->GetCachedLight(0);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light.Direction.x, -0.6f);
    EXPECT_FLOAT_EQ(light.Direction.y, -0.8f);
    EXPECT_FLOAT_EQ(light.Position.x, -0.6f);
    EXPECT_FLOAT_EQ(light.Range, 1000.0f);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(light.Diffuse.b, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(light.Ambient.a, 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(light.Ambient.g, 0x20 / 255.0f);
    EXPECT_EQ(Enabled(), (std::map<uint64_t, bool>{{0, true}}));
}

TEST_F(SunLight, ANodeTurnedAQuarterAboutTheVerticalGetsTheSunTurnedTheOtherWay)
{
    // The node's local x lies along world -z and its local z along world +x: the sun from +x
    // comes from the node's local +z, its light travels along local -z.
    world.sun.direction = CVector(1.0f, 0.0f, 0.0f);
    SgNode node;
    const float half = float(M_PI) / 4.0f;
    node.SetRotation(Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half)));
    node.Update(false, true);
    node.CopyToRenderState();
    const CMatrix& m = node.GetRenderMatrix();
    ASSERT_NEAR(m.m13, -1.0f, 1e-6f);  // local x goes to world -z

    world.graph.SetSunLightForNode(node);
    const D3DLIGHT9& light = m_device->GetCachedLight(0);
    EXPECT_NEAR(light.Direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(light.Direction.y, 0.0f, 1e-6f);
    EXPECT_NEAR(light.Direction.z, -1.0f, 1e-6f);
    // Taken back to world space the light travels along -x again.
    const CVector world_{light.Direction.x * m.m11 + light.Direction.y * m.m21 + light.Direction.z * m.m31,
                         light.Direction.x * m.m12 + light.Direction.y * m.m22 + light.Direction.z * m.m32,
                         light.Direction.x * m.m13 + light.Direction.y * m.m23 + light.Direction.z * m.m33};
    EXPECT_NEAR(world_.x, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(light.Ambient.b, 1.0f);
    EXPECT_FLOAT_EQ(light.Ambient.r, 0.0f);
    EXPECT_TRUE(Enabled()[0]);
}

TEST_F(SunLight, WithoutAWorldTheSunIsTheDefaultOverheadWhiteLight)
{
    SetSceneWorld(nullptr);
    world.graph.SetSunLight();
    SetSceneWorld(&world);
    const D3DLIGHT9& light = m_device->GetCachedLight(0);
    EXPECT_FLOAT_EQ(light.Direction.y, -1.0f);
    EXPECT_FLOAT_EQ(light.Diffuse.g, 1.0f);
}

TEST_F(SunLight, AfterDisablingNoLightIsOnWhateverTheDevicesLightCount)
{
    for (const char* count : {"8", "2"}) {
        SCOPED_TRACE(count);
        test::CVarOverride lights(CVAR(r_maxLights), count);
        ASSERT_TRUE(m_device->Reset());
        EXPECT_LE(m_device->GetMaxActiveLights(), std::atoi(count));
        for (int i = 0; i < 8; ++i)
            m_device->LightEnable(i, true);
        DisableAllLights(*m_device);
        const std::map<uint64_t, bool> enabled = Enabled();
        ASSERT_EQ(enabled.size(), 8u);
        for (const auto& [index, on] : enabled)
            EXPECT_FALSE(on) << index;
        Calls().Clear();
    }
}

}  // namespace sunlighttest
