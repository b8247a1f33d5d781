// The level's camera path file (camera_paths.xml), written through the engine's path writer
// (Engine/Cinematic/CameraPath.h): root "Paths" with the path "intro", a 7 s flight over the lake
// of the demo terrain from its south-western shore to its eastern side, each point turned
// toward a spot of the lake; the demo level's file also holds "moverDemo", a loop in front of
// the player's hauler that the level's triggers fly an object along.
#pragma once
#include <string>

namespace levelgen {

inline constexpr const char* kIntroPath = "intro";
inline constexpr float kIntroSeconds = 7.0f;
inline constexpr const char* kMoverDemoPath = "moverDemo";
inline constexpr float kMoverDemoSeconds = 6.0f;

// levelSize scales the flight with the terrain (DemoTerrain.h); false when the file cannot be
// written.
bool WriteCameraPaths(const std::string& path, int levelSize, bool withMoverDemo);

}  // namespace levelgen
