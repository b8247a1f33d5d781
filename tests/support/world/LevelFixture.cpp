/*
 * Writes a small level to disk from a spec: raw height and water arrays, an empty server list and
 * optional XML texts go out first, then a Level descriptor that names them is filled in and saved.
 * The samples come from the spec's callbacks, asked row by row with the first coordinate running
 * fastest. The descriptor starts from the engine's defaults, takes the fixture's own values over
 * them, and last passes through the spec's adjust callback, so a test has the final word on the
 * descriptor but not on files already written.
 */
#include "support/world/LevelFixture.h"

#include "Engine/CameraParams.h"
#include "Engine/level/Level.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace test {

namespace {

// One text serves as both the level's servers and its static servers, so neither list brings in an
// item.
constexpr const char* kEmptyServerList = R"(<?xml version="1.0" encoding="windows-1251" standalone="yes" ?>
<Servers>
	<AnimatedModelsServer />
	<LightsServer />
	<SpritesServer />
	<ParticlesServer />
	<SoundsServer />
	<MusicServer />
	<ProjectorsServer />
	<DecalsServer />
</Servers>
)";

template <class T> void WriteArray(const std::filesystem::path& path, const std::vector<T>& items)
{
    // Truncating matters when a second fixture goes into the same folder: no tail of a longer
    // earlier file stays behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(items.data()), std::streamsize(items.size() * sizeof(T)));
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void WriteHeights(const std::filesystem::path& path, const LevelFixtureSpec& spec)
{
    // Level size 1 gives 16 x 16 = 256 samples; the far edge gets no extra row or column.
    const int n = 16 * spec.levelSize;
    if (spec.heightForm == LevelFixtureSpec::HeightForm::Uint16) {
        std::vector<uint16_t> samples;
        // A height of 1.0 is 8.33 steps and is stored as 8, which stands for 0.96. Heights must
        // lie between 0 and 65535 x 0.12, about 7864, to fit the 16 bits.
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                samples.push_back(uint16_t(std::lround(spec.height(x, z) / 0.12f)));
        WriteArray(path, samples);
    } else if (spec.heightForm == LevelFixtureSpec::HeightForm::Float) {
        std::vector<float> samples;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                samples.push_back(spec.height(x, z));
        // A count below N x N cuts off the last samples, a larger one pads with zeros, and 0
        // leaves an empty file.
        if (spec.floatSamples >= 0)
            samples.resize(size_t(spec.floatSamples));
        WriteArray(path, samples);
    }
}

void WriteWater(const std::filesystem::path& path, const LevelFixtureSpec& spec)
{
    // Four water cells a side per unit of level size against sixteen height samples, so one water
    // cell spans 4 x 4 samples.
    const int side = 4 * spec.levelSize;
    std::vector<int16_t> map;
    std::vector<uint8_t> mask;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            map.push_back(int16_t(spec.water(col, row)));
            mask.push_back(uint8_t(spec.water(col, row)));
        }
    }
    // With Missing neither branch runs and no file is written, although the descriptor still names
    // one.
    if (spec.waterForm == LevelFixtureSpec::WaterForm::Map)
        WriteArray(path, map);
    else if (spec.waterForm == LevelFixtureSpec::WaterForm::Mask)
        WriteArray(path, mask);
}

}  // namespace

std::string WriteLevelFixture(const std::string& folder, const LevelFixtureSpec& spec, const std::string& name)
{
    const std::filesystem::path root = std::filesystem::absolute(folder);
    std::filesystem::create_directories(root);
    WriteHeights(root / kFixtureHeights, spec);
    WriteWater(root / kFixtureWater, spec);
    WriteText(root / kFixtureServers, kEmptyServerList);
    if (!spec.worldXml.empty())
        WriteText(root / "world.xml", spec.worldXml);
    if (!spec.beachSets.empty())
        WriteText(root / "Beachsets.xml", spec.beachSets);
    if (!spec.weatherDetail.empty())
        WriteText(root / "WeatherDetail.xml", spec.weatherDetail);

    Level level;
    CameraPose camera;
    // The defaults come first because the assignments below replace some of what they set.
    level.SetNewLevelDefaults(camera, spec.levelSize);
    level.m_path = root.string().c_str();
    level.m_levelName = name.c_str();
    level.m_highMap = kFixtureHeights;
    level.m_detMap = kFixtureWater;
    level.m_servers = level.m_staticServers = (root / kFixtureServers).string().c_str();
    level.m_waterLevel = level.m_baseWaterLevel = spec.waterLevel;
    camera.WorldOrigin = CVector(40.0f, 60.0f, 40.0f);
    if (spec.adjust)
        spec.adjust(level);
    const std::string path = (root / (name + ".ssl")).string();
    level.Save(path.c_str(), camera);
    return path;
}

}  // namespace test
