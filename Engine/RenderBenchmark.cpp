/*
 * Measures how fast the device fills pixels and transforms triangles, and logs the rates.
 * RunBenchmark saves the render state, sets a fixed camera and runs two groups of tests, which set
 * up device state step by step and call a shared timing loop after each step. The loop yields
 * draws per second, which the callers scale to megabytes or millions of triangles. Tests build on
 * the state left by the one before, so their order is part of what they measure.
 */
#include "Engine/RenderBenchmark.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/CMatrix.h"
#include "Core/stringtkx.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"
#include "platform/Thread.h"

#include <cmath>
#include <cstring>

namespace tkx {

namespace {

constexpr uint32_t kMeasureMilliseconds = 2000;
constexpr int kDrawsPerFrame = 20;
constexpr unsigned kFrameSleepMilliseconds = 2;
// 1201 rings of 6 give 7206 vertices, few enough for 16-bit indices. Each of the 600 strip blocks
// advances two rings, so the rings must number twice the blocks plus one.
constexpr int kRings = 1201;
constexpr int kRingVertices = 6;
constexpr int kStripQuads = 600;


constexpr const char* kBenchmarkRule = "\n---------------------------------------------------------\n";

struct QuadVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
// The vertices are written straight into locked buffers, so a stray padding byte would shift each
// one after the first.
static_assert(sizeof(QuadVertex) == 24);
static_assert(sizeof(BenchmarkMesh::Vertex) == 32);

// Loops frames of draws until the measuring time has passed; draws per second.
template <typename DrawFrame>
float Measure(IDevice& device, Timer& timer, DrawFrame draw)
{
    // Time is kept in unsigned arithmetic, so the difference stays right even if the counter wraps
    // during a run.
    const uint32_t start = timer.GetRealTime();
    uint32_t elapsed = 0;
    int count = 0;
    do {
        device.BeginScene();
        for (int i = 0; i < kDrawsPerFrame; ++i)
            draw();
        count += kDrawsPerFrame;
        // The pause counts as measured time and so limits the result: 20 draws in at least 2 ms is
        // about 10000 draws per second at best.
        platform::SleepMilliseconds(kFrameSleepMilliseconds);
        device.EndScene();
        device.Present();
        elapsed = timer.GetRealTime() - start;
    } while (elapsed < kMeasureMilliseconds);
    // The loop ends only after 2000 ms, so the divisor cannot be 0. For example, 200 frames make
    // 4000 draws, and 4000 x 1000 / 2000 is 2000 per second.
    return static_cast<float>(count) * 1000.0f / static_cast<float>(elapsed);
}

void SetStage(IDevice& device, int stage, int colourMode, int alphaMode)
{
    device.SetTextureOp(stage, kColourChannel, colourMode);
    device.SetTextureOp(stage, kAlphaChannel, alphaMode);
}

void LogResult(const char* label, float value, const char* unit)
{
    LogLine(LOG_INFO, CStr(label) + FormatStr("%.3f", value) + unit);
}

// Four corners in strip order. RunBenchmark's projection scales by 0.002, so 500 becomes 1 and the
// quad fills the viewport exactly under an identity world matrix. The alpha of 0x7F is about one
// half, which gives the blending tests something to blend.
void WriteQuad(QuadVertex* quad)
{
    quad[0] = {-500.0f, -500.0f, 0.0f, 0x7F0000FFu, 0.0f, 0.0f};
    quad[1] = {500.0f, -500.0f, 0.0f, 0x7F00FF00u, 1.0f, 0.0f};
    quad[2] = {-500.0f, 500.0f, 0.0f, 0x7FFF00FFu, 0.0f, 1.0f};
    quad[3] = {500.0f, 500.0f, 0.0f, 0x7FFF0000u, 1.0f, 1.0f};
}

void FillRateTests(IDevice& device, TexHandle texture, float screenMegabytes)
{
    D3DVIEWPORT9 viewport;
    device.GetViewport(&viewport);
    LogLine(LOG_INFO, CStr(kBenchmarkRule) + "Fillrate (" + FormatStr("%ux%u", viewport.Width, viewport.Height) + ")" +
                          "\n---------------------------------------------------------");

    // The four vertices land somewhere in a shared streaming buffer; firstVertex receives their
    // place and has to be passed to each draw.
    const int stream = device.GetVbStreaming(VERTEX_XYZCT1);
    int firstVertex = 0;
    bool wrapped = false;
    if (void* vertices = device.LockVertexBufferStreaming(stream, 4, &firstVertex, &wrapped))
        WriteQuad(static_cast<QuadVertex*>(vertices));
    device.UnlockVertexBuffer(stream);

    device.SetTexture(0, -1, -1.0);
    device.SetTexture(1, -1, -1.0);
    SetStage(device, 0, kSelectVertexColour, kSelectVertexColour);
    SetStage(device, 1, kStageOff, kStageOff);
    device.SetBlendMode(0, true);
    device.SetDepthMode(0, true);
    device.SetStreamSource(0, stream);

    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // be constexpr.
    struct FillTest {
        const char* label;
        void (*apply)(IDevice& device, TexHandle texture);
    };
    // Each entry changes only what differs from the one before: the texture set by the second test
    // stays bound for the rest, and the sixth changes just the blend mode and keeps the fifth's
    // depth settings. Moving or removing an entry changes what the later ones measure.
    static constexpr FillTest kTests[] = {
        {"No texture, no zbuffer, no blend: ", [](IDevice&, TexHandle) {}},
        {"Single texture, no zbuffer, no blend: ",
         [](IDevice& d, TexHandle t) {
             d.SetTexture(0, t, -1.0);
             SetStage(d, 0, kModulate, kModulate);
         }},
        {"Single texture, zbuffer accepts 100%, no blend: ",
         [](IDevice& d, TexHandle) {
             d.SetDepthMode(1, true);
             d.SetDepthFunc(3, true);
         }},
        {"Single texture, zbuffer denies 100%, no blend: ",
         [](IDevice& d, TexHandle) {
             d.SetDepthMode(1, true);
             d.SetDepthFunc(1, true);
         }},
        {"Single texture, zbuffer accepts 100%, alpha blend: ",
         [](IDevice& d, TexHandle) {
             d.SetDepthMode(1, true);
             d.SetDepthFunc(3, true);
             d.SetBlendMode(2, true);
         }},
        {"Single texture, zbuffer accepts 100%, color blend: ", [](IDevice& d, TexHandle) { d.SetBlendMode(15, true); }},
        {"Two textures, zbuffer accepts 100%, no blend: ",
         [](IDevice& d, TexHandle t) {
             d.SetBlendMode(0, true);
             d.SetTexture(1, t, -1.0);
             SetStage(d, 1, kModulateCurrent, kModulateVertexCurrent);
         }},
        {"Two textures, zbuffer accepts 100%, color blend: ", [](IDevice& d, TexHandle) { d.SetBlendMode(15, true); }},
    };
    for (const FillTest& test : kTests) {
        test.apply(device, texture);
        const float quads = MeasureFillRate(device, firstVertex, *g_Kernel->GetTimer());
        // One quad covers the viewport once, so quads per second times the screen's megabytes is
        // the fill rate: 2000 quads on a 3 MB screen make 6000 MB/sec.
        LogResult(test.label, quads * screenMegabytes, " MB/sec");
    }
}

// Copies the whole mesh, so both buffers must have been created with at least its vertex and index
// counts. A lock that returns null skips the copy.
void CopyMesh(IDevice& device, int vertexBuffer, int indexBuffer, const BenchmarkMesh& mesh)
{
    if (void* vertices = device.LockVertexBuffer(vertexBuffer, 0, 0, 0))
        std::memcpy(vertices, mesh.vertices.data(), mesh.vertices.size() * sizeof(BenchmarkMesh::Vertex));
    device.UnlockVertexBuffer(vertexBuffer);
    if (uint16_t* indices = device.LockIndexBuffer(indexBuffer, 0, 0, 0))
        std::memcpy(indices, mesh.triangles.data(), mesh.triangles.size() * sizeof(uint16_t));
    device.UnlockIndexBuffer(indexBuffer);
}

void SetWhiteMaterial(IDevice& device)
{
    // Value-initialised, so the specular and emissive colours stay black and only the lights'
    // diffuse and ambient parts show.
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device.SetMaterial(material);
}

// Draws one mesh under four setups of buffers, lighting and texturing. The mesh is about 3.3 units
// long, which the 0.002 projection shrinks to a few pixels under an identity world matrix, so
// vertex work outweighs pixel work.
void TransformTests(IDevice& device, TexHandle texture)
{
    const BenchmarkMesh mesh = BuildBenchmarkMesh();
    const int vertexCount = static_cast<int>(mesh.vertices.size());
    const int indexCount = static_cast<int>(mesh.triangles.size());
    const int triangleCount = indexCount / 3;
    LogLine(LOG_INFO, CStr(kBenchmarkRule) + FormatStr("TnL (scene has %d vertices and %d triangles), vertex size %d",
                                                 vertexCount, triangleCount, int(sizeof(BenchmarkMesh::Vertex))) +
                          "\n---------------------------------------------------------");
    // 13199 triangles are 0.013199 million, so 1000 draws per second are logged as 13.199
    // MTris/sec.
    const float millionsOfTriangles = static_cast<float>(triangleCount) * 1e-6f;
    const auto measure = [&](const char* label) {
        const float draws = MeasureTnL(device, triangleCount, *g_Kernel->GetTimer());
        LogResult(label, draws * millionsOfTriangles, " MTris/sec");
    };

    int vertexBuffer = -1;
    int indexBuffer = -1;
    device.CreateVertexBuffer(&vertexBuffer, VERTEX_XYZNT1, vertexCount, "Benchmark", 0);
    device.CreateIndexBuffer(&indexBuffer, indexCount, false);
    CopyMesh(device, vertexBuffer, indexBuffer, mesh);
    device.SetTexture(0, -1, -1.0);
    device.SetTexture(1, -1, -1.0);
    SetStage(device, 0, kSelectVertexColour, kSelectVertexColour);
    SetStage(device, 1, kStageOff, kStageOff);
    device.SetBlendMode(0, true);
    device.SetDepthMode(1, true);
    // Bound once: the device resolves the handles of the buffers made again below.
    device.SetStreamSource(0, vertexBuffer);
    device.SetIndices(indexBuffer, 0);
    SetWhiteMaterial(device);
    device.SetLighting(true, true);
    measure("Non optimized vb (managed), lighting on, no tex ");

    CopyMesh(device, vertexBuffer, indexBuffer, mesh);
    SetWhiteMaterial(device);
    device.SetLighting(true, true);
    measure("Optimized vb (managed), lighting on, no tex ");

    // The old buffers go before the same variables receive the new handles; otherwise nothing
    // would be left to release them by.
    device.ReleaseVertexBuffer(vertexBuffer);
    device.ReleaseIndexBuffer(indexBuffer);
    device.CreateVertexBuffer(&vertexBuffer, VERTEX_XYZNT1, vertexCount, "Benchmark", kDynamicUsage);
    device.CreateIndexBuffer(&indexBuffer, indexCount, true);
    CopyMesh(device, vertexBuffer, indexBuffer, mesh);
    SetWhiteMaterial(device);
    device.SetTexture(0, texture, -1.0);
    SetStage(device, 0, kModulate, kModulate);
    device.SetLighting(true, true);
    measure("Optimized vb (default), lighting on, tex on (explicit uv) ");

    // Only the source of the texture coordinates changes: the buffers, material and lighting of
    // the previous test stay, so the two results can be compared directly.
    device.SetTexGenPlanarXZ(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, 1.0f, 1.0f);
    measure("Optimized vb (default), lighting on, tex on (texgen) ");

    device.ReleaseVertexBuffer(vertexBuffer);
    device.ReleaseIndexBuffer(indexBuffer);
}

}  // namespace

// Makes a ribbon wound around the x axis: each ring is a row of six vertices along x, turned about
// 9 degrees from the last at a radius of 0.05. The -1.625 centres it, since ring 600 adds 1.625.
// The normal points away from the axis, and both texture coordinates run from 0 to about 1.
BenchmarkMesh BuildBenchmarkMesh()
{
    BenchmarkMesh mesh;
    mesh.vertices.reserve(kRings * kRingVertices);
    for (int i = 0; i < kRings; ++i) {
        const float a = static_cast<float>(i) * 0.15707636f;
        const float c = std::cos(a), s = std::sin(a);
        for (int j = 0; j < kRingVertices; ++j)
            mesh.vertices.push_back({static_cast<float>(j) * 0.008f + static_cast<float>(i) * 0.0027083333f - 1.625f,
                                     0.05f * c, 0.05f * s, 0.0f, c, s, static_cast<float>(j) * 0.2f,
                                     static_cast<float>(i) * 0.00083333335f});
    }

    // One block zigzags forward between the first two rows, then back between the second and
    // third. It ends on 12, which is vertex 0 of the next block, so the blocks join into one
    // strip. The last block reaches 12 x 599 + 17 = 7205, the final vertex.
    static constexpr int kStripStep[] = {6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 17, 10, 16, 9, 15, 8, 14, 7, 13, 6, 12};
    Vector<uint16_t> strip;
    strip.reserve(1 + kStripQuads * std::size(kStripStep));
    // Only the first block needs its starting vertex added; the others inherit it from the end of
    // the block before.
    strip.push_back(0);
    for (int p = 0; p < kStripQuads; ++p)
        for (const int step : kStripStep)
            strip.push_back(static_cast<uint16_t>(12 * p + step));

    // A strip of n indices holds n - 2 triangles: 1 + 600 x 22 = 13201 indices give 13199.
    mesh.triangles.reserve((strip.size() - 2) * 3);
    uint16_t a = strip[0];
    uint16_t b = strip[1];
    // Replacing a and b in turn keeps the same winding for all triangles, which a plain sliding
    // window would flip on every second one. The strip 0, 6, 1, 7 becomes (0, 6, 1) and (1, 6, 7).
    for (size_t k = 2; k < strip.size(); ++k) {
        mesh.triangles.insert(mesh.triangles.end(), {a, b, strip[k]});
        (k % 2 ? b : a) = strip[k];
    }
    return mesh;
}

float ScreenMegabytes(int colourBits, unsigned width, unsigned height)
{
    // Four bytes per pixel for 32 bits, two for any other depth: 1024 x 768 at 32 bits is exactly
    // 3. The double comes first so that the product cannot overflow unsigned arithmetic.
    return static_cast<float>((colourBits == 32 ? 4.0 : 2.0) * width * height / 1048576.0);
}

float MeasureFillRate(IDevice& device, int firstVertex, Timer& timer)
{
    return Measure(device, timer, [&] { device.DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, firstVertex, 2); });
}

// Draws from whatever vertex and index buffers the caller has bound. The vertex count is fixed to
// that of BuildBenchmarkMesh, so triangleCount must describe the same mesh.
float MeasureTnL(IDevice& device, int triangleCount, Timer& timer)
{
    return Measure(device, timer, [&] {
        device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, kRings * kRingVertices, 0, triangleCount);
    });
}

void RunBenchmark(IDevice& device)
{
    device.PushViewMatrix();
    device.PushProjectionMatrix();
    device.PushBlendMode();
    device.PushDepthMode();
    // The timing loop opens and closes scenes of its own, and Direct3D 9 does not allow them to
    // nest, so an open scene is closed first and opened again at the end.
    const bool sceneWasOpen = device.IsInScene();
    if (sceneWasOpen)
        device.EndScene();

    const CMatrix view = CMatrix::LookAt({0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    device.SetViewMatrix(&view);
    // An orthographic projection: m44 = 1 with no perspective term leaves w at 1. Depth becomes z
    // x 0.0005 + 0.5, which puts -1000 to 1000 into the 0 to 1 range, so the quad at distance 100
    // is not clipped.
    CMatrix projection{};
    projection.m11 = 0.002f;
    projection.m22 = 0.002f;
    projection.m33 = 0.0005f;
    projection.m43 = 0.5f;
    projection.m44 = 1.0f;
    device.SetProjectionMatrix(&projection);

    TexHandle texture = -1;
    device.LoadTexture(&texture, CStr(R"(data\env\bgmount.tga)"), 2);

    D3DVIEWPORT9 viewport;
    device.GetViewport(&viewport);
    // Receives the colour depth of the back buffer, which sets the bytes per pixel in the
    // fill-rate results.
    int bits = 0;
    device.GetBackBufferFormatName(&bits);
    FillRateTests(device, texture, ScreenMegabytes(bits, viewport.Width, viewport.Height));
    TransformTests(device, texture);

    device.ReleaseTexture(texture);
    if (sceneWasOpen)
        device.BeginScene();
    // Each pop matches a push at the top; an early return in between would leave the benchmark's
    // camera and modes in force.
    device.PopDepthMode();
    device.PopBlendMode();
    device.PopViewMatrix();
    device.PopProjectionMatrix();
}

}  // namespace tkx
