// The engine-wide texture settings of models. The model texture table (data/models/
// ModelTextures.xml, read once at start-up) maps a texture file name, as bindings name it in
// lower case, to the path to load it from; names that it lacks resolve to the model's folder
// (AnimatedModel::ResolveTexturePath). Cube-map bindings follow one global environment cube
// map that each level sets, and the fake light map stands in as the global light map of model
// drawing.
//
//   <Textures>
//       <file name="crate.dds" path="data/models/textures/crate.dds"/>
//   </Textures>
//
// A later entry with the same name replaces an earlier one; other elements are ignored.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/DeviceTypes.h"

namespace tkx {

inline constexpr const char* kModelTextureTablePath = "data/models/ModelTextures.xml";
inline constexpr const char* kFakeLightmapPath = "data/models/textures/fakelightmap.dds";

extern Map<CStr, CStr> g_ModelTextures;
extern CStr g_GlobalCubeMapPath;  // normalised: backslashes, lower case
extern CStr g_GlobalCubeMapName;  // its file-name part
extern TexHandle g_FakeLightmap;  // -1 when it could not be loaded

// Replaces the table with the file's entries; an empty table when the file can't be opened or
// parsed (logged).
void LoadModelTextureTable();
// Needs the application's render device; without one the handle stays -1.
void LoadFakeLightmap();
void SetGlobalCubeMap(const CStr& path);

}  // namespace tkx
