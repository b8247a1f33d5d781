// The sun as the device's fixed-function light 0 (SceneGraph::SetSunLight and
// SceneGraph::SetSunLightForNode), and the switch that turns every device light off for the
// passes that must be unlit.
#pragma once
#include <cstdint>

class CMatrix;
struct SceneSun;

namespace tkx {
class IDevice;
struct DeviceLight;
}  // namespace tkx

// The directional light that the sun casts, its direction taken into the space of toNodeSpace
// when given (as the rows of its 3x3 part dotted with the sun's direction), with the models'
// colours there and the world's otherwise; range 1000, no specular colour.
tkx::DeviceLight MakeSunLight(const SceneSun& sun, const CMatrix* toNodeSpace);
// Disables every light slot of the device.
void DisableAllLights(tkx::IDevice& device);
