// The fixture of the world's tests: the test log, a WorldEnvironment, one of each service double
// and a World over them (made by the fixture, or again by the test with other services).
#pragma once
#include "Engine/CameraParams.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TestLog.h"
#include "support/world/LevelFixture.h"
#include "support/world/WorldDoubles.h"
#include "support/world/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace test {

class WorldTest : public ::testing::Test {
protected:
    struct LogOpened {
        LogOpened() { testlog::Open(); }
    };

    WorldTest() : world(std::make_unique<World>(doubles.Services())) {}

    // Writes a fixture level into the test's folder and loads it.
    bool LoadFixture(const LevelFixtureSpec& spec, bool silent = true)
    {
        return world->Load(WriteLevelFixture(Folder(), spec).c_str(), camera, silent);
    }
    std::string Folder() const { return environment.Files().path().string(); }
    Landscape& Terrain() { return world->GetLandscape(); }

    static bool Contains(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The index of the first line that starts with prefix, or -1.
    static int IndexOf(const std::vector<std::string>& lines, const std::string& prefix)
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0)
                return int(i);
        return -1;
    }

    LogOpened logOpened;
    WorldEnvironment environment;
    WorldDoubles doubles;
    CameraParams camera;
    std::unique_ptr<World> world;
};

}  // namespace test
