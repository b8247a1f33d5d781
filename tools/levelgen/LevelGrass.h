// The demo level's grass file (grass.xml, Engine/landscape/GrassFile.h), written through the
// engine's grass file writer: one model, the tuft data/models/grass/tuft.sam, and in every
// 32-unit tile a few tufts wherever the ground under them is grass or flowers and dry, each
// standing on the terrain (the height the engine's GetHeight gives), turned and scaled by a hash
// of its place and the seed.
#pragma once
#include <cstdint>
#include <string>

namespace levelgen {

struct DemoTerrain;

inline constexpr const char* kGrassModel = "data/models/grass/tuft.sam";

bool WriteDemoGrass(const std::string& path, const DemoTerrain& terrain, uint32_t seed);

}  // namespace levelgen
