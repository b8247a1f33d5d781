// Small levels on disk for the world's tests, benchmark and demonstration: the level file
// written by Level::Save, a height field in either file form, a water map or mask, empty server
// lists, and optional world, beach-set and static-obstacle files. Every path in the level file is
// absolute (the level's folder), so the fixture loads from any working folder. Deterministic.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class Level;

namespace test {

struct LevelFixtureSpec {
    enum class HeightForm { Uint16, Float, Missing };
    enum class WaterForm { Missing, Map, Mask };

    int levelSize = 1;
    HeightForm heightForm = HeightForm::Uint16;
    // World height of vertex (x, z), x and z below N = 16 x levelSize; 16-bit files store
    // round(height / 0.12).
    std::function<float(int x, int z)> height = [](int, int) { return 0.0f; };
    // Number of samples a float file holds (all N x N when negative).
    int floatSamples = -1;
    WaterForm waterForm = WaterForm::Missing;
    // Per water cell: the 16-bit height in 0.12 steps (map) or the mask byte (mask).
    std::function<int(int col, int row)> water = [](int, int) { return 0; };
    float waterLevel = 0.0f;
    // Written as world.xml when not empty.
    std::string worldXml = "<World LastId=\"0\" />";
    // Written as Beachsets.xml when not empty.
    std::string beachSets;
    // Written as WeatherDetail.xml (the level's choice of the game's weathers) when not empty.
    std::string weatherDetail;
    // Changes the descriptor before it is saved.
    std::function<void(Level&)> adjust;
};

// Writes the level "<name>.ssl" and its files into folder; returns the level file's path.
std::string WriteLevelFixture(const std::string& folder, const LevelFixtureSpec& spec,
                              const std::string& name = "fixture");

// The file names the fixture's level file gives.
inline constexpr const char* kFixtureHeights = "heights.raw";
inline constexpr const char* kFixtureWater = "water.raw";
inline constexpr const char* kFixtureServers = "servers.xml";

}  // namespace test
