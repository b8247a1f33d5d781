// The render device a drawing demonstration works on: a standalone device of the given size and
// the application over it, logging to PROGRAM.log. Model drawing needs more: the scene graph's
// shadow support, the model texture table and usually the fake light map, which the device gives
// back when it goes.
#pragma once
#include "Core/math/CVector.h"
#include "dxrender9/StandaloneDevice.h"
#include "support/HeadlessApplication.h"

#include <memory>
#include <optional>

class AnimatedModelsServer;

namespace testsupport {

class DemoDevice {
public:
    DemoDevice(int width, int height, const char* program);
    ~DemoDevice();
    DemoDevice(const DemoDevice&) = delete;
    DemoDevice& operator=(const DemoDevice&) = delete;

    // Null when no device could be made; a line naming the program said why.
    tkx::CDevice* Get() const { return m_standalone.Get(); }
    DeviceApplication& Application() { return *m_application; }

    enum class LightMap { kFake, kNone };
    void PrepareModelDrawing(LightMap lightMap = LightMap::kFake);

private:
    tkx::StandaloneDevice m_standalone;
    std::optional<DeviceApplication> m_application;
    bool m_ownsLightMap = false;
};

// An animated-models server over the model files, registered with the application and activated
// while it lives.
class DemoModelsServer {
public:
    explicit DemoModelsServer(DeviceApplication& application);
    ~DemoModelsServer();
    DemoModelsServer(const DemoModelsServer&) = delete;
    DemoModelsServer& operator=(const DemoModelsServer&) = delete;

    AnimatedModelsServer& Get() { return *m_server; }
    // False when activation failed (its shaders did not load).
    bool Active() const { return m_active; }

private:
    DeviceApplication& m_application;
    std::unique_ptr<AnimatedModelsServer> m_server;
    bool m_active = false;
};

// A camera at the eye looking at the target, y up, 60 degrees high over a picture of the size.
void LookAt(tkx::CDevice& device, int width, int height, const CVector& eye, const CVector& target);

}  // namespace testsupport
