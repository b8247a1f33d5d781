#include "Engine/scene/SunLight.h"

#include "Core/math/CMatrix.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "dxrender9/DeviceLight.h"
#include "dxrender9/IDevice.h"

namespace {

constexpr int kDirectionalLight = 2;
constexpr float kSunRange = 1000.0f;
// The device's fixed-function light slots; a device reporting fewer may still hold a light
// enabled in a higher slot.
constexpr int kLightSlots = 8;

D3DCOLORVALUE Unpack(uint32_t colour)
{
    const auto channel = [colour](int shift) { return float((colour >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

void SetLight0(const tkx::DeviceLight& light)
{
    tkx::IDevice* device = SceneDevice();
    if (!device)
        return;
    device->SetLight(0, light);
    device->LightEnable(0, true);
}

SceneSun CurrentSun()
{
    ISceneWorld* world = GetSceneWorld();
    return world ? world->GetSun() : SceneSun{};
}

}  // namespace

tkx::DeviceLight MakeSunLight(const SceneSun& sun, const CMatrix* toNodeSpace)
{
    CVector toSun = sun.direction;
    if (toNodeSpace) {
        const CMatrix& m = *toNodeSpace;
        toSun = {m.m11 * toSun.x + m.m12 * toSun.y + m.m13 * toSun.z, m.m21 * toSun.x + m.m22 * toSun.y + m.m23 * toSun.z,
                 m.m31 * toSun.x + m.m32 * toSun.y + m.m33 * toSun.z};
    }
    tkx::DeviceLight light{};
    light.kind = kDirectionalLight;
    light.diffuse = Unpack(toNodeSpace ? sun.modelDiffuse : sun.diffuse);
    light.ambient = Unpack(toNodeSpace ? sun.modelAmbient : sun.ambient);
    light.position = {-toSun.x, -toSun.y, -toSun.z};
    light.direction = light.position;
    light.range = kSunRange;
    return light;
}

void DisableAllLights(tkx::IDevice& device)
{
    for (int i = 0; i < kLightSlots; ++i)
        device.LightEnable(i, false);
}

void SceneGraph::SetSunLight()
{
    SetLight0(MakeSunLight(CurrentSun(), nullptr));
}

void SceneGraph::SetSunLightForNode(const SgNode& node)
{
    SetLight0(MakeSunLight(CurrentSun(), &node.GetRenderMatrix()));
}
