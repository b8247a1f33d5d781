#include "tools/modelgen/TownModels.h"

#include "tools/modelgen/ModelGeometry.h"

namespace modelgen {

namespace {

using draftwriter::Group;
using draftwriter::Model;
using draftwriter::Node;
using draftwriter::Vec3;

constexpr int32_t kTownMesh = 4;
constexpr float kHalfYard = 12.0f, kWallHalfThickness = 0.25f, kHalfGap = 4.0f;
// The walls reach below the origin, which stands on the ground in the yard's middle, so that
// they rise from ground that slopes across the yard.
constexpr float kWallBottom = -2.0f, kWallTop = 5.5f;
constexpr float kWallHalfHeight = 0.5f * (kWallTop - kWallBottom);

// The box as a mesh and as part of the collision mesh.
void AddTownWall(Model& model, Vec3 centre, Vec3 half)
{
    model.meshes.push_back(Box(centre, half, kTownMesh, 0, 0));
    std::vector<Vec3> vertices;
    std::vector<std::array<uint16_t, 3>> triangles;
    BoxCollision(centre, half, vertices, triangles);
    const auto base = uint16_t(model.collisionVertices.size());
    model.collisionVertices.insert(model.collisionVertices.end(), vertices.begin(), vertices.end());
    for (const auto& triangle : triangles)
        model.collisionTriangles.push_back(
            {uint16_t(triangle[0] + base), uint16_t(triangle[1] + base), uint16_t(triangle[2] + base)});
}

}  // namespace

Model MakeDustTown()
{
    Model model;
    model.nodes.push_back(Node{"root", -1, {}, {}});
    const float y = 0.5f * (kWallTop + kWallBottom);
    AddTownWall(model, {0.0f, y, -kHalfYard}, {kHalfYard, kWallHalfHeight, kWallHalfThickness});
    AddTownWall(model, {-kHalfYard, y, 0.0f}, {kWallHalfThickness, kWallHalfHeight, kHalfYard});
    AddTownWall(model, {kHalfYard, y, 0.0f}, {kWallHalfThickness, kWallHalfHeight, kHalfYard});
    const float sideHalf = (kHalfYard - kHalfGap) * 0.5f;
    AddTownWall(model, {-(kHalfGap + sideHalf), y, kHalfYard}, {sideHalf, kWallHalfHeight, kWallHalfThickness});
    AddTownWall(model, {kHalfGap + sideHalf, y, kHalfYard}, {sideHalf, kWallHalfHeight, kWallHalfThickness});
    model.skins = {{TexturedMaterial("modelDiffuse", "crate.tga")}};
    Group group{"Main", int32_t(model.meshes.size()), int32_t(model.meshes.size()), {}};
    for (size_t i = 0; i < model.meshes.size(); ++i)
        group.meshes.push_back(int32_t(i));
    model.groups = std::vector<Group>{group};
    model.nodes.push_back(Node{"LP_GATE", 0, {0.0f, 0.0f, kHalfYard}, {}});
    return model;
}

}  // namespace modelgen
