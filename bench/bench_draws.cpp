// Draw calls through the render device on the OpenGL backend, against raw GL, in the same run.
// One iteration is one frame: a clear, 10k indexed two-triangle draws of a small quad (four
// VERTEX_XYZC vertices, six 16-bit indices) with the blend state toggled every 10 draws, and a
// glFinish. Three ways: CDevice::DrawIndexedPrimitive (fixed function: the device clears the
// shaders, the layer draws with its generated program), CDevice::DrawIndexedPrimitiveInPass
// with a vertex and pixel shader bound as a pass would bind them, and raw GL (one program of
// the same GLSL, a vertex array over GL buffers of the same bytes and layout, glDrawElements,
// glEnable/glDisable(GL_BLEND)). The time is the frame's wall-clock time, "per_draw" that
// divided by the draws in nanoseconds: the difference to raw GL is the layer's overhead per draw. Compare the ratios on llvmpipe, not
// the absolute times. Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kSize = 256;
constexpr int kDrawsPerFrame = 10000;
constexpr int kDrawsPerStateChange = 10;
constexpr int kAdditive = 1;

struct Vertex {  // VERTEX_XYZC
    float x, y, z;
    uint32_t colour;
};
// A quad of about 5 x 5 pixels in the middle of the target, corners clockwise.
constexpr Vertex kQuad[4] = {{-0.02f, 0.02f, 0.5f, 0xFF204080},
                             {0.02f, 0.02f, 0.5f, 0xFF204080},
                             {0.02f, -0.02f, 0.5f, 0xFF204080},
                             {-0.02f, -0.02f, 0.5f, 0xFF204080}};
constexpr uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};

// The shader pair of the in-pass draws, as the device's shader files hold them (an entry
// function each), and the same code as plain GLSL programs for raw GL.
constexpr const char* kVertexBody = "in vec4 in_POSITION0;\nin vec4 in_COLOR0;\nout vec4 COLOR0;\n"
                                    "void QuadVS() { gl_Position = in_POSITION0; COLOR0 = in_COLOR0; }\n";
constexpr const char* kPixelBody = "in vec4 COLOR0;\nout vec4 color;\nvoid QuadPS() { color = COLOR0; }\n";

std::string WriteFile(const std::filesystem::path& path, const char* text)
{
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

struct Bench {
    Bench()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        device = standalone.Get();
        if (!device)
            std::abort();
        if (device->CreateVertexBuffer(&vertices, tkx::VERTEX_XYZC, 4, "bench quad", 0) < 0 ||
            device->CreateIndexBuffer(&indices, 6, false) < 0)
            std::abort();
        void* data = device->LockVertexBuffer(vertices, 4, 0, 0);
        uint16_t* indexData = device->LockIndexBuffer(indices, 6, 0, 0);
        if (!data || !indexData)
            std::abort();
        std::memcpy(data, kQuad, sizeof kQuad);
        std::memcpy(indexData, kIndices, sizeof kIndices);
        device->UnlockVertexBuffer(vertices);
        device->UnlockIndexBuffer(indices);

        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        const std::string vertexPath = WriteFile(folder / "bench_draws_quad.vs", kVertexBody);
        const std::string pixelPath = WriteFile(folder / "bench_draws_quad.ps", kPixelBody);
        vertexShader = device->LoadHlslShader(vertexPath.c_str(), "QuadVS", tkx::HLSL_VS_1_1, {});
        pixelShader = device->LoadHlslShader(pixelPath.c_str(), "QuadPS", tkx::HLSL_PS_2_0, {});
        std::filesystem::remove(vertexPath);
        std::filesystem::remove(pixelPath);
        if (!vertexShader || !pixelShader)
            std::abort();
    }
    ~Bench()
    {
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
        vertexShader->Release();
        pixelShader->Release();
        device->ReleaseIndexBuffer(indices);
        device->ReleaseVertexBuffer(vertices);
    }

    tkx::StandaloneDevice standalone{kSize, kSize};
    tkx::CDevice* device = nullptr;
    int vertices = -1;
    int indices = -1;
    tkx::IHlslShader* vertexShader = nullptr;
    tkx::IHlslShader* pixelShader = nullptr;
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

// Times frames by the wall clock (the GL driver draws on threads of its own): the frame time,
// and "per_draw" in nanoseconds. One untimed frame first compiles what the frame's draws need.
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame)
{
    frame();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
    }
    state.counters["per_draw"] = seconds * 1e9 / (double(state.iterations()) * kDrawsPerFrame);
}

// Draw n of a frame changes the blend state before it when n is a multiple of 10.
template <typename Draw>
void DeviceFrames(benchmark::State& state, Draw draw)
{
    tkx::CDevice* device = Instance().device;
    TimeFrames(state, [&] {
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
        for (int n = 0; n < kDrawsPerFrame; ++n) {
            if (n % kDrawsPerStateChange == 0) {
                if ((n / kDrawsPerStateChange) % 2 == 0)
                    device->PushAndSetBlendMode(kAdditive);
                else
                    device->PopBlendMode();
            }
            draw(*device);
        }
        if ((kDrawsPerFrame / kDrawsPerStateChange) % 2 == 1)
            device->PopBlendMode();
        glFinish();
    });
}

void DeviceDrawIndexedPrimitive(benchmark::State& state)
{
    Bench& bench = Instance();
    bench.device->SetTextureOp(0, tkx::kColourChannel, tkx::kSelectVertexColour);
    bench.device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectVertexColour);
    bench.device->ResetTexture(0);
    bench.device->SetVertexBuffer(bench.vertices);
    bench.device->SetIndices(bench.indices, 0);
    DeviceFrames(state,
                 [](tkx::CDevice& device) { device.DrawIndexedPrimitive(tkx::PRIMITIVE_TRIANGLE_LIST, 0, 4, 0, 2); });
}

void DeviceDrawIndexedPrimitiveInPass(benchmark::State& state)
{
    Bench& bench = Instance();
    bench.vertexShader->Apply();
    bench.pixelShader->Apply();
    bench.device->SetVertexBuffer(bench.vertices);
    bench.device->SetIndices(bench.indices, 0);
    DeviceFrames(state, [](tkx::CDevice& device) {
        device.DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_LIST, 0, 4, 0, 2);
    });
    bench.device->SetVertexShader(nullptr);
    bench.device->SetPixelShader(nullptr);
}

GLuint CompileStage(GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        std::abort();
    return shader;
}

// The in-pass shader pair as one plain GLSL program.
GLuint RawProgram()
{
    const std::string header = "#version 450 core\n";
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, header + "layout(location = 0) " + kVertexBody +
                                                             "void main() { QuadVS(); }\n");
    const GLuint pixel = CompileStage(GL_FRAGMENT_SHADER, header + kPixelBody + "void main() { QuadPS(); }\n");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, pixel);
    glBindAttribLocation(program, 2, "in_COLOR0");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        std::abort();
    return program;
}

// Runs last: it leaves the layer's vertex array and program bound again when done.
void RawGl(benchmark::State& state)
{
    Bench& bench = Instance();
    // A lock through the device makes its context current on this thread.
    if (!bench.device->LockVertexBuffer(bench.vertices, 1, 0, 0))
        std::abort();
    bench.device->UnlockVertexBuffer(bench.vertices);
    GLint layerArray = 0, layerProgram = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &layerArray);
    glGetIntegerv(GL_CURRENT_PROGRAM, &layerProgram);

    GLuint buffers[2] = {};
    glCreateBuffers(2, buffers);
    glNamedBufferData(buffers[0], sizeof kQuad, kQuad, GL_STATIC_DRAW);
    glNamedBufferData(buffers[1], sizeof kIndices, kIndices, GL_STATIC_DRAW);
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    const GLuint program = RawProgram();
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE);
    TimeFrames(state, [] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int n = 0; n < kDrawsPerFrame; ++n) {
            if (n % kDrawsPerStateChange == 0) {
                if ((n / kDrawsPerStateChange) % 2 == 0)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
            }
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    });
    glDisable(GL_BLEND);
    glUseProgram(GLuint(layerProgram));
    glBindVertexArray(GLuint(layerArray));
    glDeleteProgram(program);
    glDeleteVertexArrays(1, &array);
    glDeleteBuffers(2, buffers);
}

BENCHMARK(DeviceDrawIndexedPrimitive)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeviceDrawIndexedPrimitiveInPass)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawGl)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
