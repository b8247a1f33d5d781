/*
 * Brings up the device and application that a drawing demonstration runs on, and places its
 * camera. The application exists only when the device was made, so callers test Get() before they
 * use Application(). The models server registers itself with that application, which must
 * therefore outlive it.
 */
#include "support/demos/DemoDevice.h"

#include "Core/math/CMatrix.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/MeshMaterialManager.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "dxrender9/CDevice.h"

#include <cmath>
#include <cstdio>

namespace testsupport {

DemoDevice::DemoDevice(int width, int height, const char* program) : m_standalone(width, height, program)
{
    if (!Get()) {
        std::printf("%s: %s\n", program, m_standalone.Error().c_str());
        return;
    }
    m_application.emplace(Get(), (std::string(program) + ".log").c_str());
}

DemoDevice::~DemoDevice()
{
    // This body runs before the members are destroyed, so the device is still there to take the
    // texture back.
    if (m_ownsLightMap && tkx::g_FakeLightmap >= 0)
        Get()->ReleaseTexture(tkx::g_FakeLightmap);
}

void DemoDevice::PrepareModelDrawing(LightMap lightMap)
{
    SceneGraph::DetectShadowSupport(Get());
    tkx::LoadModelTextureTable();
    if (lightMap == LightMap::kFake) {
        tkx::LoadFakeLightmap();
        m_ownsLightMap = true;
    }
}

DemoModelsServer::DemoModelsServer(DeviceApplication& application)
    : m_application(application),
      m_server(std::make_unique<AnimatedModelsServer>(std::make_unique<tkx::ModelFileReader>(),
                                                      std::make_unique<MeshMaterialManager>()))
{
    m_application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, m_server.get());
    m_active = m_server->Activate();
}

DemoModelsServer::~DemoModelsServer()
{
    // Torn down in the reverse of the constructor's order, so the application keeps no pointer to
    // a server about to be freed.
    m_server->Deactivate();
    m_application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, nullptr);
}

void LookAt(tkx::CDevice& device, int width, int height, const CVector& eye, const CVector& target)
{
    const CMatrix view = CMatrix::LookAt(eye, target, CVector(0.0f, 1.0f, 0.0f));
    // The cotangent of half the 60 degree view height, about 1.732. For a 640 by 480 picture the
    // width's scale becomes 1.732 * 480 / 640, about 1.299, which keeps shapes undistorted.
    const float scale = 1.0f / std::tan(0.5235988f);
    const CMatrix projection = CMatrix::Perspective(scale * float(height) / float(width), scale, 0.1f, 500.0f);
    device.SetCameraMatrix(&view);
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
}

}  // namespace testsupport
