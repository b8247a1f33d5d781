// What the terrain benchmarks share: a standalone device of the given size with the world's
// shaders (the device is null when either is missing), and one level of each size made on first
// use and kept for the run. Level is constructed from its size and tells whether it loaded.
#pragma once
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "support/world/WorldEnvironment.h"

#include <benchmark/benchmark.h>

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

}  // namespace test
