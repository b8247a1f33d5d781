/*
 * Asks the application for its device and servers on each call, and answers null while there is no
 * application.
 */
#include "Engine/scene/SceneServices.h"

#include "Engine/tkxapp.h"

tkx::IDevice* SceneDevice()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

DataServer* SceneModelsServer()
{
    return tkx::APP0 ? tkx::APP0->GetServer(tkx::tkxApplication::kAnimatedModelsServer) : nullptr;
}

DataServer* SceneParticlesServer()
{
    return tkx::APP0 ? tkx::APP0->GetServer(tkx::tkxApplication::kParticlesServer) : nullptr;
}
