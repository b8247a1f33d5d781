/*
 * Builds a walled yard and the gate for its gap from boxes, sharing the wall constants so that the
 * two fit together. Each yard wall goes through AddTownWall, which keeps the drawn and the
 * collision geometry alike. The gate's leaves move by LeafSwing, which turns nodes 1 and 2 and so
 * depends on the order of the gate's node list.
 */
#include "tools/modelgen/TownModels.h"

#include "tools/modelgen/ModelGeometry.h"
#include "tools/modelgen/ModelPoses.h"

#include <numbers>

namespace modelgen {

namespace {

using draftwriter::Group;
using draftwriter::Model;
using draftwriter::Node;
using draftwriter::Vec3;

constexpr int32_t kTownMesh = 4;
constexpr int32_t kLeafMesh = 1;
constexpr float kHalfYard = 12.0f, kWallHalfThickness = 0.25f, kHalfGap = 4.0f;
// The walls reach below the origin, which stands on the ground in the yard's middle, so that
// they rise from ground that slopes across the yard.
constexpr float kWallBottom = -2.0f, kWallTop = 5.5f;
// Half of 7.5, so 3.75; with the middle at y 1.75 the walls span -2 to 5.5.
constexpr float kWallHalfHeight = 0.5f * (kWallTop - kWallBottom);

// The box as a mesh and as part of the collision mesh.
void AddTownWall(Model& model, Vec3 centre, Vec3 half)
{
    model.meshes.push_back(Box(centre, half, kTownMesh, 0, 0));
    // Fresh lists for each wall, because BoxCollision numbers its corners from 0. The base then
    // shifts them: the third wall's corners start at 16.
    std::vector<Vec3> vertices;
    std::vector<std::array<uint16_t, 3>> triangles;
    BoxCollision(centre, half, vertices, triangles);
    const auto base = uint16_t(model.collisionVertices.size());
    model.collisionVertices.insert(model.collisionVertices.end(), vertices.begin(), vertices.end());
    for (const auto& triangle : triangles)
        model.collisionTriangles.push_back(
            {uint16_t(triangle[0] + base), uint16_t(triangle[1] + base), uint16_t(triangle[2] + base)});
}

// The gate's leaves, one frame each frameTime milliseconds, from the first angle to the last
// (degrees, about their hinges; positive swings both into the yard).
draftwriter::Animation LeafSwing(const std::vector<Node>& nodes, const char* name, float first, float last)
{
    constexpr int kFrames = 6, kFrameTime = 200;
    constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
    draftwriter::Animation animation = Still(nodes, name, kFrames, kFrameTime);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Dividing by the frame count less one makes the last frame land exactly on the last
        // angle: 90 to 0 goes 90, 72, 54, 36, 18, 0.
        const float angle = (first + (last - first) * float(frame) / float(kFrames - 1)) * kDegree;
        animation.frames[size_t(frame)][1].rotation = AxisTurn({0.0f, 1.0f, 0.0f}, angle);
        // The right leaf reaches from its hinge towards -x, the left one towards +x, so opposite
        // turns carry both to -z, into the yard.
        animation.frames[size_t(frame)][2].rotation = AxisTurn({0.0f, 1.0f, 0.0f}, -angle);
    }
    return animation;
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
    // Half the width of a front wall piece: (12 - 4) / 2 = 4. The pieces are centred at x -8 and 8
    // and leave -4 to 4 open.
    const float sideHalf = (kHalfYard - kHalfGap) * 0.5f;
    AddTownWall(model, {-(kHalfGap + sideHalf), y, kHalfYard}, {sideHalf, kWallHalfHeight, kWallHalfThickness});
    AddTownWall(model, {kHalfGap + sideHalf, y, kHalfYard}, {sideHalf, kWallHalfHeight, kWallHalfThickness});
    model.skins = {{TexturedMaterial("modelDiffuse", "crate.tga")}};
    // Made after the last wall, since both counts and the index list are read from the meshes.
    Group group{"Main", int32_t(model.meshes.size()), int32_t(model.meshes.size()), {}};
    for (size_t i = 0; i < model.meshes.size(); ++i)
        group.meshes.push_back(int32_t(i));
    model.groups = std::vector<Group>{group};
    model.nodes.push_back(Node{"LP_GATE", 0, {0.0f, 0.0f, kHalfYard}, {}});
    return model;
}

Model MakeDustTownGate()
{
    Model model;
    model.nodes = {Node{"root", -1, {}, {}}, Node{"leaf_left", 0, {-kHalfGap, 0.0f, 0.0f}, {}},
                   Node{"leaf_right", 0, {kHalfGap, 0.0f, 0.0f}, {}}};
    const float y = 0.5f * (kWallTop + kWallBottom);
    // Raised by 0.5 and 0.5 less in half height, a leaf spans y -1 to 5.5: level with the wall
    // tops, but 1 short of their bottoms.
    const Vec3 leafHalf{0.5f * kHalfGap, kWallHalfHeight - 0.5f, 0.15f};
    // Spans x -4 to 0, with its hinge node at the outer end, -4.
    model.meshes.push_back(Box({-0.5f * kHalfGap, y + 0.5f, 0.0f}, leafHalf, kLeafMesh, 1, 0));
    model.meshes.push_back(Box({0.5f * kHalfGap, y + 0.5f, 0.0f}, leafHalf, kLeafMesh, 2, 0));
    BoxCollision({0.0f, y, 0.0f}, {kHalfGap, kWallHalfHeight, kWallHalfThickness}, model.collisionVertices,
                 model.collisionTriangles);
    model.skins = {{TexturedMaterial("modelDiffuse", "rover_a.tga")}};
    model.groups = std::vector<Group>{Group{"Main", 2, 2, {0, 1}}};
    // The swings copy the rest poses, so the nodes must be complete by now.
    model.animations = {LeafSwing(model.nodes, "RESERVED3", 90.0f, 0.0f),
                        LeafSwing(model.nodes, "RESERVED4", 0.0f, 90.0f)};
    return model;
}

}  // namespace modelgen
