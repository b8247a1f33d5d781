// One material record of a draft model file's skins (chunk 8, or the single row of chunk 2):
//
//   68 bytes     material colours (17 floats: diffuse, ambient, specular, emissive, power)
//   uint32       texture binding count b
//   uint32       effect name length n, at most 99
//   n bytes      effect name, no NUL (the effect is data/shaders/<name>.fx)
//   b x 48       bindings: char texture file name[40], int32 texture coordinates, int32 kind
//
// Cube-map bindings (kind 3) take the global cube map whatever the file names; the other
// texture names are lower-cased and resolved through the model texture table.
#pragma once
#include <cstdint>

namespace tkx {

inline constexpr uint32_t kMaxEffectNameLength = 99;

class AnimatedModel;
class ChunkReader;
struct MeshMaterial;

// Reads the record at the reader's position into the material and moves past it; with
// loadResources the effect variants and textures are loaded too. False, logged, for a record
// that does not fit the rest of the chunk or names a longer effect; the material is left as
// it was.
bool ReadDraftMaterial(AnimatedModel& model, MeshMaterial& material, ChunkReader& reader, bool loadResources);

}  // namespace tkx
