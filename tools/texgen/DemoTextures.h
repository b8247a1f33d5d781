// The demo textures: data/mips.dds (ten levels of 512 x 512 DXT1, one flat colour per level,
// which the mips diagnostic paints over file textures), one animated texture, a description
// file with four 32 x 32 frames, the image of the default mouse cursor, and the two textures
// of model drawing under data/models/textures: the fake light map and the lobby's environment
// cube map. Deterministic: the same bytes on every run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

constexpr uint32_t kMipsLevels = 10;
// The colour of each level of mips.dds, as R5G6B5.
extern const uint16_t kMipsColours[kMipsLevels];

std::vector<uint8_t> MakeMipsDds();
// Frame k of the demo animation: a bright column that walks across a dark square.
std::vector<uint8_t> MakeFrameDds(int frame);
std::string MakeAnimationDescription();
// The default cursor (data/cursors/default.dds): a 32 x 32 A8R8G8B8 arrow, white with a black
// outline on transparency, its tip at texel (1, 1).
std::vector<uint8_t> MakeCursorDds();
// The game's crosshair cursor (data/cursors/crosshair/crosshair.dds): a 32 x 32 A8R8G8B8 cross
// with an open centre, white lines edged in black on transparency.
std::vector<uint8_t> MakeCrosshairDds();
// The main menu's decal (data/if/art/menu_decal.dds): a 64 x 64 A8R8G8B8 splash of dark paint,
// a lobed blot with a soft edge and a few drops around it, on transparency.
constexpr int kMenuDecalSize = 64;
std::vector<uint8_t> MakeMenuDecalDds();
// The window icon (data/icon.tga): 32 x 32, a rail with its sleepers on sand.
std::vector<uint8_t> MakeWindowIconTga();
// The fake light map (models/textures/fakelightmap.dds): 4 x 4 A8R8G8B8 of kFakeLightmapTexel,
// the grey that model shaders double into a neutral light.
constexpr uint32_t kFakeLightmapTexel = 0xFF808080u;
std::vector<uint8_t> MakeFakeLightmapDds();
// The lobby's environment cube map (models/textures/lobbycube.dds): six A8R8G8B8 faces of
// 8 x 8 in the order +X, -X, +Y, -Y, +Z, -Z, each of its colour in kLobbyCubeFaces, the sky
// (+Y) brighter and the ground (-Y) darker than the walls.
constexpr uint32_t kLobbyCubeSize = 8;
extern const uint32_t kLobbyCubeFaces[6];
std::vector<uint8_t> MakeLobbyCubeDds();

// The beach waves' foam (data/textures/shore/wave.dds): 64 x 32 A8R8G8B8, white, opaque along
// the middle rows and fading to clear towards the top and bottom edges, with a soft ripple
// along u.
std::vector<uint8_t> MakeShoreWaveDds();

// Writes mips.dds, textures/flag.anim with textures/flag00.dds .. flag03.dds,
// textures/shore/wave.dds, cursors/default.dds, cursors/crosshair/crosshair.dds, icon.tga,
// if/art/menu_decal.dds,
// models/textures/fakelightmap.dds and
// lobbycube.dds, the picture dialog's if/art/depot.dds (DialogArt.h), the model and
// light-effect textures (ModelTextures.h), the particle textures (ParticleTextures.h), the
// post-effect textures (PostEffectTextures.h), the weather textures (WeatherTextures.h), the
// tyre-track texture (TraceTextures.h), the garage icons (GarageIcons.h), the overlays' pictures
// (HudIcons.h), the pictures between missions (MissionIcons.h) and the
// interface textures (UiTextures.h) under the data folder; false when a file can't be written.
bool WriteDemoTextures(const std::string& dataFolder);

}  // namespace texgen
