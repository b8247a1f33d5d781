// The level's XML files, written through the engine's XML writer: the beach waves
// (Beachsets.xml), the empty world (world.xml) and the land-type catalogue
// (data/tiles/tileInfo.xml, by the landscape's own writer, Engine/landscape/TileSetFile.h). Each
// returns false when the file cannot be written.
#pragma once
#include <string>
#include <vector>

namespace levelgen {

// What the catalogue says about one land type: its texture file below data/tiles/.
struct LandTypeEntry {
    std::string name;
    std::string file;
};

// The texture every wave uses, a path from the game's working folder.
inline constexpr const char* kWaveTexture = "data\\textures\\shore\\wave.dds";

bool WriteBeachSets(const std::string& path);
bool WriteEmptyWorld(const std::string& path);
bool WriteTileInfo(const std::string& path, const std::vector<LandTypeEntry>& types);

}  // namespace levelgen
