// The water surface's mesh: every water cell is a patch of 9 x 9 vertices that the vertex shader
// places from its batch constant, so one vertex buffer of up to 255 slots and sixteen index lists
// draw any set of patches, one triangle strip per batch. A vertex is four int16 values: the x
// step (0..8), the z step (0..8), the slot in the batch and 0; vertex number = slot x 81 + z x 9
// + x.
//
// Lists 0..3 are the plain levels of detail (step t = 2^level); list 4 l + q (l = 1..3) is level
// l whose edge toward direction q (0: z = 8, 1: x = 0, 2: z = 0, 3: x = 8) also uses the vertices
// at half its step, so that it meets a neighbour drawn one level finer without cracks. A list
// covers the patch in bands of t rows (the transitions toward x in bands of t columns); each band
// is a run of vertex pairs, bands and slots are joined by a degenerate pair, and the join after
// the last slot is never drawn: n patches draw n x count - 4 triangles.
#pragma once
#include "Core/math/CMatrix.h"

#include <cstdint>
#include <vector>

namespace water {

inline constexpr int kPatchSide = 9;
inline constexpr int kPatchVertices = kPatchSide * kPatchSide;
inline constexpr int kPatchLists = 16;
inline constexpr int kPlainLists = 4;
// The slot is counted in eight bits when the vertices are filled.
inline constexpr int kMaxPatchesPerBatch = 255;
// World units between two vertices of level 0 (register c13.x), and of a patch.
inline constexpr float kVertexStep = 4.0f;
inline constexpr float kPatchSize = 32.0f;

struct PatchVertex {
    int16_t x, z, slot, zero;
};

// Indices per patch of a list, the trailing join included.
int PatchIndexCount(int list);
// The indices of `slots` patches of a list.
std::vector<uint16_t> BuildPatchIndices(int list, int slots);
// The vertices of `slots` patches.
std::vector<PatchVertex> BuildPatchVertices(int slots);
// The vertex-shader constants minus the 30 registers below the batch, at most 255 and at least 1.
int PatchesPerBatch(int vertexShaderConstants);

// The list of a patch at distance `distance` (max of |dx|, |dz| from the camera to its centre)
// whose neighbour toward the camera lies at `neighbourDistance`, in direction q (4: none).
// Shader level 20 changes level at 60 and 150, the others at 100, 200 and 400.
int PatchLevel(float distance, int shaderLevel);
int PatchList(int level, int neighbourLevel, int direction);
// The direction toward the camera from the patch centre: 0 +z, 1 -x, 2 -z, 3 +x; 4 when the
// offset lies exactly on the diagonal (1, 1).
int DirectionToCamera(float dx, float dz);
// The list of the patch of water cell (col, row) for a camera at (x, z).
int ChoosePatchList(int col, int row, float cameraX, float cameraZ, int shaderLevel);

// The water's pixel-shader level: the forced one when it is 11, 14 or 20, else 20; 20 needs
// the 2.0 shaders to be allowed and offered, else 14; 14 needs 1.4, else 11.
int ChooseShaderLevel(int forced, bool allowPs20, bool hasPs20, bool hasPs14);

// Clip space to the render targets' texture space (row-vector convention), with the targets'
// half-texel offset.
CMatrix TextureProjection(int targetSize);

}  // namespace water
