// Fixture of the tests that run the real render device on the OpenGL backend: a square (or
// width x height) windowed device on the main thread, without the thread-safety guard. Skipped
// without a GL context, failed in CI (see GlTestEnvironment.h).
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/StandaloneWindow.h"
#include "support/CVarOverride.h"
#include "support/GlTestEnvironment.h"
#include "support/ReadBackPng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A transformed vertex with a colour and one texture coordinate (VERTEX_XYZWCT1).
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

class GlDeviceTest : public ::testing::Test {
protected:
    explicit GlDeviceTest(int size) : GlDeviceTest(size, size) {}
    GlDeviceTest(int width, int height)
        : m_windowWidth(uint32_t(width)), m_windowHeight(uint32_t(height)), m_widthText(std::to_string(width)),
          m_heightText(std::to_string(height)), m_window{width, height}
    {
    }

    void SetUp() override
    {
        REQUIRE_GL(m_window.Handle(), m_window.Error());
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = m_window.Handle();
        m_device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        REQUIRE_GL(m_device->Create(), "CDevice::Create");
        ASSERT_TRUE(m_device->Init3D());
        PinLoadedLibraries();
    }
    void TearDown() override
    {
        SaveReadBackOnFailure(m_lastReadBack, m_lastWidth, m_lastHeight);
        if (m_device)
            m_device->Release();
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = nullptr;
    }

    // The back buffer as ARGB words, row 0 = top, of the window's size or the one given; the last
    // one read is saved as a picture when the test fails.
    std::vector<uint32_t> ReadBack() { return ReadBack(m_windowWidth, m_windowHeight); }
    std::vector<uint32_t> ReadBack(uint32_t width, uint32_t height)
    {
        m_lastReadBack = ReadBackBuffer(*m_device->GetD3DDevice(), width, height);
        m_lastWidth = width;
        m_lastHeight = height;
        return m_lastReadBack;
    }
    // The same as RGB words, alpha cleared.
    std::vector<uint32_t> ReadBackRgb() { return ReadBackRgb(m_windowWidth, m_windowHeight); }
    std::vector<uint32_t> ReadBackRgb(uint32_t width, uint32_t height)
    {
        std::vector<uint32_t> pixels = ReadBack(width, height);
        for (uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    }

private:
    uint32_t m_windowWidth, m_windowHeight;
    std::string m_widthText, m_heightText;
    test::CVarOverride m_fullScreen{CVAR(r_fullScreen), "no"};
    test::CVarOverride m_width{CVAR(r_width), m_widthText.c_str()};
    test::CVarOverride m_height{CVAR(r_height), m_heightText.c_str()};
    test::CVarOverride m_separateThread{CVAR(mt_render_in_separate_thread), "no"};

protected:
    d3d9gl::StandaloneWindow m_window;
    tkx::CDevice* m_device = nullptr;

private:
    std::vector<uint32_t> m_lastReadBack;
    uint32_t m_lastWidth = 0, m_lastHeight = 0;
};

}  // namespace testsupport
