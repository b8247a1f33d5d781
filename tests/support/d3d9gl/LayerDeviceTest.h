// Fixture of the tests of the OpenGL layer itself: a square windowed layer device made through
// Direct3DCreate9, without the engine's render device. Skipped without a GL context, failed in
// CI (see GlTestEnvironment.h).
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/ShaderCompiler.h"
#include "platform/d3d9gl/StandaloneWindow.h"
#include "support/GlTestEnvironment.h"
#include "support/ReadBackPng.h"
#include "support/d3d9gl/WindowedParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

namespace testsupport {

class LayerDeviceTest : public ::testing::Test {
protected:
    explicit LayerDeviceTest(int size) : m_window{size, size}, m_size(uint32_t(size)) {}

    void SetUp() override
    {
        REQUIRE_GL(m_window.Handle(), m_window.Error());
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        REQUIRE_GL(m_direct3D, "Direct3DCreate9");
        D3DPRESENT_PARAMETERS parameters = WindowedParameters(m_window.Handle(), m_size, m_size);
        const HRESULT result = m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, m_window.Handle(),
                                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &m_device);
        REQUIRE_GL(result == D3D_OK && m_device, "CreateDevice");
        PinLoadedLibraries();
    }
    void TearDown() override
    {
        SaveReadBackOnFailure(m_lastReadBack, m_size, m_size);
        // Bound resources hold the device: unbind them so that the last release ends it.
        if (m_device) {
            for (uint32_t stage = 0; stage < 8; ++stage)
                m_device->SetTexture(stage, nullptr);
            m_device->SetStreamSource(0, nullptr, 0, 0);
            m_device->SetVertexShader(nullptr);
            m_device->SetPixelShader(nullptr);
        }
        for (IUnknownD3D* object : m_objects)
            object->Release();
        m_objects.clear();
        if (m_device)
            m_device->Release();
        if (m_direct3D)
            m_direct3D->Release();
    }
    // True when SetUp ended the test: a derived SetUp stops there.
    bool Ended() const { return IsSkipped() || HasFatalFailure(); }

    // Compiles the GLSL of one stage (vs_2_0 or ps_2_0) into a shader the fixture releases.
    template <typename Shader> void CompileShader(const char* source, const char* entry, Shader** shader)
    {
        constexpr bool vertex = std::is_same_v<Shader, IDirect3DVertexShader9>;
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        ASSERT_EQ(D3D_OK, D3DXCompileShader(source, uint32_t(std::strlen(source)), nullptr, nullptr, entry,
                                            vertex ? "vs_2_0" : "ps_2_0", 0, &code, &errors, nullptr))
            << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : entry);
        const auto* words = static_cast<const uint32_t*>(code->GetBufferPointer());
        if constexpr (vertex)
            ASSERT_EQ(D3D_OK, m_device->CreateVertexShader(words, shader));
        else
            ASSERT_EQ(D3D_OK, m_device->CreatePixelShader(words, shader));
        code->Release();
        m_objects.push_back(*shader);
    }
    // A managed vertex buffer of the vertices on stream 0; the fixture releases it.
    template <typename Vertex> void StreamVertices(const std::vector<Vertex>& vertices)
    {
        const uint32_t bytes = uint32_t(vertices.size() * sizeof(Vertex));
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(D3D_OK, m_device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer));
        m_objects.push_back(buffer);
        void* data = nullptr;
        ASSERT_EQ(D3D_OK, buffer->Lock(0, bytes, &data, 0));
        std::memcpy(data, vertices.data(), bytes);
        ASSERT_EQ(D3D_OK, buffer->Unlock());
        ASSERT_EQ(D3D_OK, m_device->SetStreamSource(0, buffer, 0, sizeof(Vertex)));
    }
    // The back buffer as ARGB words, row 0 = top, size x size of them; the last one read is
    // saved as a picture when the test fails.
    std::vector<uint32_t> ReadBack()
    {
        m_lastReadBack = ReadBackBuffer(*m_device, m_size, m_size);
        return m_lastReadBack;
    }

    d3d9gl::StandaloneWindow m_window;
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    // Released by TearDown before the device.
    std::vector<IUnknownD3D*> m_objects;

private:
    uint32_t m_size;
    std::vector<uint32_t> m_lastReadBack;
};

}  // namespace testsupport
