// The shapes the demo models are made of, as draft meshes with components 0 (position), 1
// (normal) and 3 (texture coordinates) in that order; a caller adds the others it wants.
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

#include <string>

namespace modelgen {

// A material of the effect with the texture bound in its diffuse slot (stage 0).
draftwriter::Material TexturedMaterial(const std::string& effect, const std::string& texture);
// The plain lit material of most demo models: "modelDiffuse" with the texture.
draftwriter::Material DiffuseMaterial(const std::string& texture);

// A box of 24 vertices (four a face, so each face has its own normal) and 12 triangles.
draftwriter::Mesh Box(draftwriter::Vec3 centre, draftwriter::Vec3 half, int32_t kind, int16_t node, int16_t material);
// A rectangle of 4 vertices and 2 triangles facing +z (or -z when back), half extents in x and y.
draftwriter::Mesh Quad(draftwriter::Vec3 centre, float halfX, float halfY, int32_t kind, int16_t node,
                       int16_t material, bool back = false);
// A vertical quad turned about the y axis by the angle, its lower edge at the centre's height.
draftwriter::Mesh StandingQuad(draftwriter::Vec3 centre, float halfWidth, float height, float angle, int16_t material);

// The piece's vertices and triangles appended to the mesh; both have the same component list.
void AppendMesh(draftwriter::Mesh& mesh, const draftwriter::Mesh& piece);

// Per-vertex values of an existing mesh as another component at the end of its list: every
// vertex gets the same values.
void AddConstantComponent(draftwriter::Mesh& mesh, int32_t id, const std::vector<float>& perVertex);
// One colour for every vertex, listed after the normal (components 0 1 2 3).
void AddColours(draftwriter::Mesh& mesh, uint32_t colour);

// A ball of rings x segments quads (the poles' rows are triangles), facing outwards.
draftwriter::Mesh Ball(draftwriter::Vec3 centre, float radius, int rings, int segments, int32_t kind, int16_t node,
                       int16_t material);

// The eight corners and twelve triangles of a box, for collision meshes.
void BoxCollision(draftwriter::Vec3 centre, draftwriter::Vec3 half, std::vector<draftwriter::Vec3>& vertices,
                  std::vector<std::array<uint16_t, 3>>& triangles);

}  // namespace modelgen
