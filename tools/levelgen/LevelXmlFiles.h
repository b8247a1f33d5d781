// The level's XML files, written through the engine's XML writer: the beach waves
// (Beachsets.xml), the world's nodes (world.xml), the land-type catalogue
// (data/tiles/tileInfo.xml, by the landscape's own writer, Engine/landscape/TileSetFile.h) and
// the road network: the road-set file (Roads.xml: one set "demo" of the generated straight piece
// and end cap) and the road map (roadMap.xml: a chain of nodes along the terrain's dry road strip
// from one side of the map to the other, its ends out in the fog beyond the border walls, written by
// the road node's own writer; no nodes without a strip). Each returns false when the file cannot be
// written.
#pragma once
#include <string>
#include <vector>

namespace levelgen {

struct DemoTerrain;

// What the catalogue says about one land type: its texture file below data/tiles/.
struct LandTypeEntry {
    std::string name;
    std::string file;
};

// The texture every wave uses, a path from the game's working folder.
inline constexpr const char* kWaveTexture = "data\\textures\\shore\\wave.dds";

bool WriteBeachSets(const std::string& path);
// The world's nodes: the demo tower (item "demo_tower") standing on the terrain at (x, z) and,
// with pines, three see-through pines (item "demo_pine") behind the player's start.
bool WriteDemoWorld(const std::string& path, float towerX, float towerZ, bool pines);
// The flat test level's world: one static box, the demo crate stretched to 4 x 2 x 1 at (x, z).
bool WriteFlatWorld(const std::string& path, float boxX, float boxZ);
bool WriteTileInfo(const std::string& path, const std::vector<LandTypeEntry>& types);
bool WriteRoadSets(const std::string& path);
bool WriteRoadMap(const std::string& path, const DemoTerrain& terrain);

// The live world of a shipped level (DynamicScene.xml): the demo level's player, props and
// zones (the entry of Dust Town, a place to defend at the quarry gate and the passage
// "QuarryExit" to the location "arrive" of the level demo2), two walkers on the town's walks,
// the raiders' zombie yard west of the town; demo2's one location, the empty ones of the main
// menu and of the flat test level "flat_test". True, writing nothing, for a level without a live
// world of its own.
bool WriteLiveWorld(const std::string& path, const std::string& levelName);
// The level's named routes (external_paths.xml, root "Paths", "Path" elements with their "Point"
// coordinates x z): the flat test level's "drive_square" and "one_point", the demo level's
// "quarry_road", "patrol" and "PATROL" one way, and the walks "town_round" and "town_front".
// An empty Paths root for the other levels.
bool WriteExternalPaths(const std::string& path, const std::string& levelName);
// The level's message boxes (strings.xml, the level file's DLGSTRINGS: root "resource", one
// "string" per numeric message id): the demo level's question 1, which shadows the game's own
// message 1, and its message 10; an empty resource for the other levels.
bool WriteLevelMessages(const std::string& path, const std::string& levelName);
// Empty triggers, cinematic triggers and object names for a level without scripted content of its
// own (the demo level's are written by hand).
bool WriteEmptyLevelScripts(const std::string& folder);

}  // namespace levelgen
