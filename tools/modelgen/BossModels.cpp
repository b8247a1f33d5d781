/*
 * Builds the crane in code: the nodes first, then the meshes, collision data, volumes and
 * animations that name those nodes by index. BoomSwing takes the still pose from Still and turns
 * one node in each frame, so the boom's child node moves with it. Boxes and collision take half
 * extents but shapes take full sizes, which is why the column's width appears both as 0.8 and as
 * 1.6.
 */
#include "tools/modelgen/BossModels.h"

#include "tools/modelgen/ModelGeometry.h"
#include "tools/modelgen/ModelPoses.h"

#include <string>
#include <utility>
#include <vector>

namespace modelgen {

using draftwriter::Animation;
using draftwriter::Binding;
using draftwriter::Group;
using draftwriter::Material;
using draftwriter::Model;
using draftwriter::Node;
using draftwriter::Vec3;

namespace {

constexpr int32_t kArmRigidMesh = 1;
// Indices into the node list of MakeMetalArm, which has to keep this order.
constexpr int16_t kBase = 0, kBoom = 1;
constexpr float kColumnHeight = 7.0f;
constexpr float kBoomLength = 6.0f;


// The boom turned about x by the angle of each frame (negative raises the tip).
Animation BoomSwing(const std::vector<Node>& nodes, const std::string& name, int frameTime,
                    const std::vector<float>& angles)
{
    Animation animation = Still(nodes, name, int(angles.size()), frameTime);
    for (size_t frame = 0; frame < angles.size(); ++frame)
        animation.frames[frame][kBoom].rotation = AxisTurn({1.0f, 0.0f, 0.0f}, angles[frame]);
    return animation;
}

}  // namespace

Model MakeMetalArm()
{
    Model model;
    // The boom is a root of its own: the column never moves, and the broken model takes the two
    // apart, each with its volume.
    model.nodes = {Node{"base", -1, {}, {}}, Node{"boom", -1, {0.0f, kColumnHeight, 0.0f}, {}},
                   Node{"LoadPointForLoad", kBoom, {0.0f, -1.4f, kBoomLength}, {}}};
    model.meshes.push_back(Box({0.0f, 0.5f * kColumnHeight, 0.0f}, {0.8f, 0.5f * kColumnHeight, 0.8f}, kArmRigidMesh,
                               kBase, 0));
    // The boom reaches from z = -1 to z = 6 (centre 2.5, half length 3.5), so its short end sticks
    // out behind the column's back at z = -0.8.
    model.meshes.push_back(Box({0.0f, kColumnHeight, 0.5f * kBoomLength - 0.5f}, {0.3f, 0.3f, 0.5f * kBoomLength + 0.5f},
                               kArmRigidMesh, kBoom, 1));
    model.meshes.push_back(Box({0.0f, kColumnHeight - 0.5f, kBoomLength}, {0.5f, 0.4f, 0.3f}, kArmRigidMesh, kBoom, 1));
    model.skins = {{DiffuseMaterial("rover_a.tga"), DiffuseMaterial("rover_b.tga")}};
    BoxCollision({0.0f, 0.5f * kColumnHeight, 0.0f}, {0.8f, 0.5f * kColumnHeight, 0.8f}, model.collisionVertices,
                 model.collisionTriangles);
    model.shapes.push_back(
        draftwriter::Shape{0, {0.0f, 0.5f * kColumnHeight, 0.0f}, {}, {1.6f, kColumnHeight, 1.6f}, 0});
    // The boom's volume is relative to its node, so its y is 0 although the mesh stands at y = 7.
    model.nodeShapes = {
        draftwriter::NodeShape{draftwriter::Shape{0, {0.0f, 0.75f * kColumnHeight, 0.0f}, {}, {1.6f, 0.5f * kColumnHeight, 1.6f}, 0},
                               kBase},
        draftwriter::NodeShape{draftwriter::Shape{0, {0.0f, 0.0f, 0.5f * kBoomLength}, {}, {0.6f, 0.6f, kBoomLength + 1.0f}, 0},
                               kBoom}};
    const std::vector<Node>& nodes = model.nodes;
    // STAND2 ends at -0.4, where ATTACK1 begins, so the throw follows the charge without a jump;
    // ATTACK1 ends at 0, where STAND2 and DEATH1 begin.
    model.animations = {
        Still(nodes, "STAND1", 2, 100),
        BoomSwing(nodes, "STAND2", 150, {0.0f, 0.2f, 0.4f, 0.5f, 0.4f, 0.2f, 0.0f, -0.2f, -0.4f}),
        BoomSwing(nodes, "ATTACK1", 80, {-0.4f, -0.7f, -0.9f, -0.6f, -0.2f, 0.1f, 0.0f}),
        BoomSwing(nodes, "DEATH1", 120, {0.0f, 0.3f, 0.6f, 0.8f}),
    };
    model.groups = std::vector<Group>{Group{"Main", 3, 3, {0, 1, 2}}};
    return model;
}

}  // namespace modelgen
