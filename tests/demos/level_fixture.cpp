// level_fixture FOLDER [SIZE]: writes a small level for the world viewer's test, apart from the
// shipped demo level (tools/levelgen): SIZE x SIZE landscape cells (default 4) of a valley whose
// bottom holds a lake (a water map of 83 steps, 9.96 units, where the terrain lies below it), no
// beach sets of its own (the game's are the fallback), the game's clear weather, empty server lists
// and a world file without nodes. Prints the level file's path.
//
//   build/tests/demos/level_fixture /tmp/fixture && build/tools/worldview/worldview --level /tmp/fixture/fixture.ssl
#include "support/world/LevelFixture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kLakeSteps = 83;

constexpr const char* kClearWeather =
    "<Weather><WeatherItem name=\"clear\">"
    "<ColorType name=\"sunrise\" CloudsTexture=\"clouds_sunrise.tga\"/>"
    "<ColorType name=\"day\" CloudsTexture=\"clouds_day.tga\"/>"
    "<ColorType name=\"sunset\" CloudsTexture=\"clouds_sunset.tga\"/>"
    "<ColorType name=\"night\" CloudsTexture=\"clouds_night.tga\"/>"
    "</WeatherItem></Weather>";

}  // namespace

int main(int argc, char** argv)
{
    int size = 4;
    if (argc < 2 || argc > 3 ||
        (argc == 3 && std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), size).ec != std::errc())) {
        std::fprintf(stderr, "usage: level_fixture FOLDER [SIZE]\n");
        return 2;
    }
    test::LevelFixtureSpec spec;
    spec.levelSize = size;
    const float centre = 8.0f * float(size), radius = 6.0f * float(size);
    // A bowl: 30 units at the rim, 2 units at the bottom.
    spec.height = [=](int x, int z) {
        const float d = std::hypot(float(x) - centre, float(z) - centre) / radius;
        return 2.0f + 28.0f * std::fmin(d * d, 1.0f);
    };
    spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
    spec.water = [=](int col, int row) {
        const float d = std::hypot(float(col) * 4.0f + 2.0f - centre, float(row) * 4.0f + 2.0f - centre) / radius;
        return 2.0f + 28.0f * d * d < kLakeSteps * 0.12f ? kLakeSteps : 0;
    };
    spec.waterLevel = kLakeSteps * 0.12f;
    spec.weatherDetail = kClearWeather;
    const std::string path = test::WriteLevelFixture(argv[1], spec);
    std::printf("%s\n", path.c_str());
    return 0;
}
