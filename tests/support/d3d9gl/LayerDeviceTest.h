// Fixture of the tests of the OpenGL layer itself: a square windowed layer device made through
// Direct3DCreate9, without the engine's render device. Skipped without a GL context, failed in
// CI (see GlTestEnvironment.h).
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/StandaloneWindow.h"
#include "support/GlTestEnvironment.h"

#include <gtest/gtest.h>

namespace testsupport {

class LayerDeviceTest : public ::testing::Test {
protected:
    explicit LayerDeviceTest(int size) : m_window{size, size}, m_size(uint32_t(size)) {}

    void SetUp() override
    {
        REQUIRE_GL(m_window.Handle(), m_window.Error());
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        REQUIRE_GL(m_direct3D, "Direct3DCreate9");
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = m_size;
        parameters.BackBufferHeight = m_size;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = 1;
        parameters.EnableAutoDepthStencil = 1;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        parameters.hDeviceWindow = m_window.Handle();
        const HRESULT result = m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, m_window.Handle(),
                                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &m_device);
        REQUIRE_GL(result == D3D_OK && m_device, "CreateDevice");
        PinLoadedLibraries();
    }
    void TearDown() override
    {
        if (m_device)
            m_device->Release();
        if (m_direct3D)
            m_direct3D->Release();
    }
    // True when SetUp ended the test: a derived SetUp stops there.
    bool Ended() const { return IsSkipped() || HasFatalFailure(); }

    d3d9gl::StandaloneWindow m_window;
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;

private:
    uint32_t m_size;
};

}  // namespace testsupport
