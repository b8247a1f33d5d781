// The landscape's far pass on the OpenGL backend (llvmpipe where there is no GPU), against the
// same vertex buffer drawn with as few draw calls as 16-bit indices allow, in the same run. Two
// fixture levels: L = 4 (the demo level's size, 16 cells) and L = 32 (1024 cells, of which the
// walker yields the visible cells of rings 0..12 around the camera). The camera stands 400 units
// up and 700 units south of the middle, looking at it. One iteration is one frame: a clear, the pass
// (or the baseline draws), glFinish. "Time" is the wall clock, "CPU" the main thread's time (the
// engine's work for the frame; the driver draws on threads of its own); "draws" the draw calls
// per frame. Compare the ratios, not the absolute times. Run with SDL_VIDEODRIVER=offscreen
// and SKIDRAIL_SOURCE_DIR naming the repository (for the shaders).
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/CellStrip.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "support/SceneWorldDouble.h"
#include "support/world/LevelFixture.h"
#include "support/world/LevelBench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// 65536 / 289: the cells one 16-bit index range holds.
constexpr int kCellsPerBaselineDraw = 226;

struct FarLevel {
    explicit FarLevel(int levelSize) : world(WorldServices())
    {
        test::LevelFixtureSpec spec;
        spec.levelSize = levelSize;
        spec.height = [](int x, int z) { return 40.0f + 30.0f * std::sin(float(x) * 0.05f) * std::cos(float(z) * 0.04f); };
        CameraParams camera;
        scene.levelSize = levelSize;
        loaded = world.Load(test::WriteLevelFixture(folder.path().string(), spec).c_str(), camera, true);
        if (loaded)
            BuildBaseline();
    }
    ~FarLevel()
    {
        tkx::CDevice* device = world.GetLandscape().GetCellVertexBuffer() >= 0 ? Device() : nullptr;
        for (Chunk& chunk : chunks)
            if (device)
                device->ReleaseIndexBuffer(chunk.buffer);
        world.Unload();
    }
    static tkx::CDevice* Device();

    // Every cell's level-0 strip in one strip per chunk of cells, joined by degenerate triangles.
    void BuildBaseline()
    {
        const int cells = world.GetLevel().m_levelSize * world.GetLevel().m_levelSize;
        const std::vector<uint16_t> strip = MakeCellStrip(0);
        const size_t drawn = size_t(CellStripPrimitives(0) + 2);
        for (int first = 0; first < cells; first += kCellsPerBaselineDraw) {
            const int count = std::min(kCellsPerBaselineDraw, cells - first);
            std::vector<uint16_t> indices;
            for (int cell = 0; cell < count; ++cell) {
                const uint16_t base = uint16_t(cell * LandscapeVertex::kPerCell);
                if (cell > 0) {
                    indices.push_back(indices.back());
                    indices.push_back(uint16_t(strip[0] + base));
                }
                for (size_t i = 0; i < drawn; ++i)
                    indices.push_back(uint16_t(strip[i] + base));
            }
            Chunk chunk{-1, first * LandscapeVertex::kPerCell, count * LandscapeVertex::kPerCell, int(indices.size()) - 2};
            Device()->CreateIndexBuffer(&chunk.buffer, int(indices.size()), false);
            if (uint16_t* locked = Device()->LockIndexBuffer(chunk.buffer, int(indices.size()), 0, 0)) {
                std::copy(indices.begin(), indices.end(), locked);
                Device()->UnlockIndexBuffer(chunk.buffer);
            }
            chunks.push_back(chunk);
        }
    }

    struct Chunk {
        int buffer;
        int baseVertex;
        int vertices;
        int primitives;
    };
    test::TempFolder folder;
    testsupport::SceneWorldDouble scene;
    World world;
    std::vector<Chunk> chunks;
    bool loaded = false;
};

using Bench = test::LevelBench<FarLevel>;

Bench& Instance()
{
    static Bench bench{kWidth, kHeight, "terrain_far"};
    return bench;
}

tkx::CDevice* FarLevel::Device()
{
    return Instance().device;
}

void PlaceCamera(tkx::CDevice& device, FarLevel& level)
{
    const float middle = float(level.world.GetLevel().m_levelSize) * 64.0f;
    const CMatrix view = CMatrix::LookAt(CVector(middle, 400.0f, middle - 700.0f), CVector(middle, 0.0f, middle),
                                         CVector(0.0f, 1.0f, 0.0f));
    device.SetViewMatrix(&view);
    const CMatrix projection = CMatrix::Perspective(0.75f, 1.0f, 1.0f, 10000.0f);
    device.SetProjectionMatrix(&projection);
    level.world.GetLandscape().UpdateVisibleCells(false);
}

template <typename Draw>
void Frames(benchmark::State& state, Draw draw)
{
    Bench& bench = Instance();
    FarLevel* ready = bench.LevelFor(state);
    if (!ready)
        return;
    FarLevel& level = *ready;
    tkx::CDevice& device = *bench.device;
    test::CVarOverride transition(CVAR(lsTransitionDivider), "0");
    test::TimeFrames(state, [&] {
        return test::DrawFrame(device, [&] { PlaceCamera(device, level); }, [&] { draw(device, level); })
            .indexedDrawCalls;
    });
}

void RenderFar(benchmark::State& state)
{
    Frames(state, [](tkx::CDevice&, FarLevel& level) { level.world.GetLandscape().RenderFar(0, 0); });
}

// The far pass's shaders and constants once, then the whole buffer in its chunks.
void OneDrawBaseline(benchmark::State& state)
{
    Frames(state, [](tkx::CDevice& device, FarLevel& level) {
        Landscape& terrain = level.world.GetLandscape();
        const Landscape::Shaders& shaders = terrain.GetShaders();
        shaders.solidPs[0]->Apply();
        shaders.solidVs[0]->Apply();
        terrain.SetCellTexCoordConstants(1, 0, 0);
        device.SetStreamSource(0, terrain.GetCellVertexBuffer());
        for (const FarLevel::Chunk& chunk : level.chunks) {
            device.SetIndices(chunk.buffer, chunk.baseVertex);
            device.DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_STRIP, 0, chunk.vertices, 0, chunk.primitives);
        }
    });
}

BENCHMARK(RenderFar)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(OneDrawBaseline)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
