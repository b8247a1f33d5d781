// What the scene graph reaches through the application: the render device it draws and tests
// views with, and the two servers whose nodes it draws in one batch per class (the animated
// models and the particles). Each is null while the application or the service is absent.
#pragma once

class DataServer;

namespace tkx {
class IDevice;
}  // namespace tkx

tkx::IDevice* SceneDevice();
DataServer* SceneModelsServer();
DataServer* SceneParticlesServer();
