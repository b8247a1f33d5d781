// The level's camera path file (camera_paths.xml), written through the engine's path writer
// (Engine/Cinematic/CameraPath.h): root "Paths" with the path "intro", a 7 s flight over the lake
// of the demo terrain from its south-western shore to its eastern side, each point turned
// toward a spot of the lake; the demo level's file also holds "moverDemo", a loop in front of
// the player's hauler that the level's triggers fly an object along; the boss arena's holds the
// loops of its flying bosses: "boss04_west" and "boss04_east" about Boss04's tower for its drones
// and "boss03_wings" for Boss03's flight on its wings (each written as a 10 s flight; the bosses
// time them by their own speeds).
#pragma once
#include <string>

namespace levelgen {

inline constexpr const char* kIntroPath = "intro";
inline constexpr float kIntroSeconds = 7.0f;
inline constexpr const char* kMoverDemoPath = "moverDemo";
inline constexpr float kMoverDemoSeconds = 6.0f;
inline constexpr const char* kBoss04WestPath = "boss04_west";
inline constexpr const char* kBoss04EastPath = "boss04_east";
inline constexpr const char* kBoss03WingsPath = "boss03_wings";
inline constexpr float kBossFlightSeconds = 10.0f;

// levelSize scales the flight with the terrain (DemoTerrain.h); the level's name picks the
// demo's and the arena's paths; false when the file cannot be written.
bool WriteCameraPaths(const std::string& path, int levelSize, const std::string& levelName);

}  // namespace levelgen
