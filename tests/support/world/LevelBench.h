// What the terrain benchmarks share: a standalone device of the given size with the world's
// shaders (the device is null when either is missing), and one level of each size made on first
// use and kept for the run. Level is constructed from its size and tells whether it loaded.
// A frame of theirs is timed through the GL driver's end of work.
#pragma once
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "support/world/WorldEnvironment.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace test {

template <class Level> struct LevelBench {
    LevelBench(int width, int height, const char* name) : standalone(width, height, name)
    {
        device = standalone.Get();
        if (!device)
            return;
        environment = std::make_unique<WorldEnvironment>(device, (std::string(name) + ".log").c_str());
        if (!environment->HasShaders())
            device = nullptr;
    }
    Level& LevelOf(int size)
    {
        std::unique_ptr<Level>& level = levels[size];
        if (!level)
            level = std::make_unique<Level>(size);
        return *level;
    }

    // The level of the benchmark's size (its first argument), or null with the run marked
    // skipped when there is no device or the level did not load.
    Level* LevelFor(benchmark::State& state)
    {
        if (!device) {
            state.SkipWithError("no OpenGL device or no shaders (SKIDRAIL_SOURCE_DIR)");
            return nullptr;
        }
        Level& level = LevelOf(int(state.range(0)));
        if (!level.loaded) {
            state.SkipWithError("the level did not load");
            return nullptr;
        }
        return &level;
    }

    tkx::StandaloneDevice standalone;
    tkx::CDevice* device = nullptr;
    std::unique_ptr<WorldEnvironment> environment;
    std::map<int, std::unique_ptr<Level>> levels;
};

// The camera from eyeHeight above the point half-way along the level's z side, looking at the
// level's middle at targetHeight; 0.75 by 1 wide, planes 1 and 10000.
inline void LookAtLevelMiddle(tkx::CDevice& device, int levelSize, float eyeHeight, float targetHeight)
{
    const float middle = float(levelSize) * 64.0f;
    const CMatrix view = CMatrix::LookAt(CVector(middle, eyeHeight, middle * 0.5f), CVector(middle, targetHeight, middle),
                                         CVector(0.0f, 1.0f, 0.0f));
    device.SetViewMatrix(&view);
    device.SetCameraMatrix(&view);
    const CMatrix projection = CMatrix::Perspective(0.75f, 1.0f, 1.0f, 10000.0f);
    device.SetProjectionMatrix(&projection);
}

// One frame: a black clear, place() (the camera), the device's statistics reset, draw(), the
// scene ended and glFinish; returns the frame's statistics.
template <class Place, class Draw>
tkx::FrameStatistics DrawFrame(tkx::CDevice& device, Place place, Draw draw)
{
    device.BeginScene();
    device.Clear(3, 0xFF000000u);
    place();
    device.ResetFrameStatistics();
    draw();
    tkx::FrameStatistics statistics{};
    device.GetFrameStatistics(&statistics);
    device.EndScene();
    glFinish();
    return statistics;
}

// Runs frame() once before and once per iteration; the counter "draws" is the number the last
// one returned.
template <class Frame> void TimeFrames(benchmark::State& state, Frame frame)
{
    uint32_t draws = frame();
    for (auto _ : state)
        draws = frame();
    state.counters["draws"] = double(draws);
}

}  // namespace test
