// The level generator: writes a small level below a data folder, deterministically (the same
// bytes for the same options). The level file is <maps>/<name>.ssl (maps/ unless told another
// folder), written by Level::Save; the level's own files go to <maps>/<name>/ (height field,
// water map, normal map, tiles file, shore lines, beach waves, player pass map, navigation grid,
// world file, grass, weather detail file, camera paths, diffuse and lightmap textures) and the
// land-type catalogue with its textures to tiles/. The level file names its folder as the game
// reads it, data\<maps>\<name>, so the data folder is the game's. A main-menu level looks over
// the valley from the north and has a live world of its own without a player (DynamicScene.xml).
// A flat level is even ground at height 0 on the flat soil (FlatTerrain.h): no water, road,
// tower or walls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

enum class LevelKind { Play, Menu, Flat };

struct LevelGenOptions {
    std::string dataFolder = "data";
    std::string name = "demo";
    int levelSize = 4;
    uint32_t seed = 1;
    std::string mapsFolder = "maps";
    LevelKind kind = LevelKind::Play;
};

// The level's diffuse grid (DIFF_TEXS_NUM); the lightmap grid is one texture.
inline constexpr int kDiffuseGrid = 2;

// Writes the level; false with the reason in error when an option is refused (a name that is
// not a plain file name, a size the engine does not load) or a file cannot be written.
bool GenerateLevel(const LevelGenOptions& options, std::string& error);

}  // namespace levelgen
