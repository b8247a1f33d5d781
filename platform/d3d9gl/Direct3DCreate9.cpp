/*
 * Direct3DCreate9 checks the SDK version, then calls the factory set through SetDirect3DFactory,
 * or creates the OpenGL device object while none is set.
 */
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/GlDirect3D.h"

namespace {
Direct3DFactory g_factory = nullptr;
}

IDirect3D9* Direct3DCreate9(uint32_t sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return g_factory ? g_factory(sdkVersion) : d3d9gl::CreateGlDirect3D();
}

void SetDirect3DFactory(Direct3DFactory factory)
{
    g_factory = factory;
}
