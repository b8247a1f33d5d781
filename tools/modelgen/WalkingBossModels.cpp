/*
 * Builds a four-legged platform and an arm from boxes and animates them by overwriting rotations
 * in still animations. Meshes and animation frames refer to nodes by index, so the order of each
 * node list is binding: legs are nodes 1 to 4 of the platform, and the boom is node 1 of the arm.
 * Boom movements are lists of angles in radians, written out or filled in by Ramp, and
 * WalkerBoomSwing makes one frame of each.
 */
#include "tools/modelgen/WalkingBossModels.h"

#include "tools/modelgen/ModelGeometry.h"
#include "tools/modelgen/ModelPoses.h"

#include <string>
#include <vector>

namespace modelgen {

using draftwriter::Animation;
using draftwriter::Binding;
using draftwriter::Group;
using draftwriter::Material;
using draftwriter::Model;
using draftwriter::Node;
using draftwriter::Shape;

namespace {

constexpr int32_t kWalkerRigidMesh = 1;
constexpr float kPlatformTop = 3.0f;
constexpr float kPlatformHalf = 2.0f;
constexpr float kWalkerBoomLength = 6.5f;
constexpr int16_t kWalkerBoom = 1;


// The boom turned about x by each frame's angle (negative raises the tip).
Animation WalkerBoomSwing(const std::vector<Node>& nodes, const std::string& name, int frameTime,
                          const std::vector<float>& angles)
{
    Animation animation = Still(nodes, name, int(angles.size()), frameTime);
    for (size_t frame = 0; frame < angles.size(); ++frame)
        animation.frames[frame][kWalkerBoom].rotation = AxisTurn({1.0f, 0.0f, 0.0f}, angles[frame]);
    return animation;
}

// The angles from each key to the next, linearly, one key per span of frames.
std::vector<float> Ramp(const std::vector<float>& keys, int framesPerSpan)
{
    // A span leaves out its end key, which the next span starts with, so no key shows twice; the
    // very last one is added after the loop. n keys give (n - 1) * framesPerSpan + 1 angles. The
    // keys must not be empty.
    std::vector<float> angles;
    for (size_t key = 0; key + 1 < keys.size(); ++key)
        for (int frame = 0; frame < framesPerSpan; ++frame)
            angles.push_back(keys[key] + (keys[key + 1] - keys[key]) * float(frame) / float(framesPerSpan));
    angles.push_back(keys.back());
    return angles;
}

}  // namespace

Model MakeWalkerPlatform()
{
    Model model;
    // Legs stand at x and z of 1.7 either way; with a half width of 0.25 they end at 1.95, just
    // inside the platform's edge at 2.
    const float legX = kPlatformHalf - 0.3f;
    model.nodes = {Node{"body", -1, {}, {}},
                   Node{"leg1", 0, {-legX, kPlatformTop - 0.5f, -legX}, {}},
                   Node{"leg2", 0, {legX, kPlatformTop - 0.5f, -legX}, {}},
                   Node{"leg3", 0, {-legX, kPlatformTop - 0.5f, legX}, {}},
                   Node{"leg4", 0, {legX, kPlatformTop - 0.5f, legX}, {}},
                   Node{"LP_ARM", 0, {0.0f, kPlatformTop, -1.0f}, {}},
                   Node{"LP_LOAD01", 0, {0.0f, kPlatformTop, 1.0f}, {}},
                   Node{"LP_LOAD02", 0, {0.0f, kPlatformTop, 1.6f}, {}}};
    model.meshes.push_back(
        Box({0.0f, kPlatformTop - 0.5f, 0.0f}, {kPlatformHalf, 0.5f, kPlatformHalf}, kWalkerRigidMesh, 0, 0));
    for (int16_t leg = 1; leg <= 4; ++leg) {
        const Node& node = model.nodes[size_t(leg)];
        // The leg reaches from the ground to 2.5, the height of its node, so it swings about its
        // top end, halfway up the body box.
        model.meshes.push_back(Box({node.position.x, 0.5f * (kPlatformTop - 0.5f), node.position.z},
                                   {0.25f, 0.5f * (kPlatformTop - 0.5f), 0.25f}, kWalkerRigidMesh, leg, 1));
    }
    model.skins = {{DiffuseMaterial("rover_a.tga"), DiffuseMaterial("rover_b.tga")}};
    const draftwriter::Vec3 centre{0.0f, 0.5f * kPlatformTop, 0.0f};
    const draftwriter::Vec3 half{kPlatformHalf, 0.5f * kPlatformTop, kPlatformHalf};
    BoxCollision(centre, half, model.collisionVertices, model.collisionTriangles);
    // BoxCollision takes half sizes but the shape takes full ones, here 4 x 3 x 4. Both cover the
    // room between the legs too.
    model.shapes.push_back(Shape{0, centre, {}, {2.0f * half.x, 2.0f * half.y, 2.0f * half.z}, 0});
    Animation walk = Still(model.nodes, "MOVE1", 4, 150);
    const float swing[] = {0.3f, 0.0f, -0.3f, 0.0f};
    for (size_t frame = 0; frame < 4; ++frame)
        for (int16_t leg = 1; leg <= 4; ++leg)
            walk.frames[frame][size_t(leg)].rotation =
                AxisTurn({1.0f, 0.0f, 0.0f}, (leg == 1 || leg == 4) ? swing[frame] : -swing[frame]);
    model.animations = {Still(model.nodes, "STAND1", 2, 100), walk};
    model.groups = std::vector<Group>{Group{"Main", 5, 5, {0, 1, 2, 3, 4}}};
    return model;
}

Model MakeWalkerArm()
{
    Model model;
    // The boom has no parent, so its place is given from the model's origin: its pivot is on top
    // of the base, at y 1.
    model.nodes = {Node{"base", -1, {}, {}}, Node{"boom", -1, {0.0f, 1.0f, 0.0f}, {}},
                   Node{"LoadPointForLoad", kWalkerBoom, {0.0f, -0.9f, kWalkerBoomLength}, {}}};
    model.meshes.push_back(Box({0.0f, 0.5f, 0.0f}, {0.6f, 0.5f, 0.6f}, kWalkerRigidMesh, 0, 0));
    // Spans z -0.6 to 6.5: from the base's rear edge past the pivot to the load point's distance.
    model.meshes.push_back(Box({0.0f, 1.0f, 0.5f * kWalkerBoomLength - 0.3f}, {0.25f, 0.25f, 0.5f * kWalkerBoomLength + 0.3f},
                               kWalkerRigidMesh, kWalkerBoom, 1));
    model.meshes.push_back(Box({0.0f, 0.6f, kWalkerBoomLength}, {0.6f, 0.35f, 0.25f}, kWalkerRigidMesh, kWalkerBoom, 1));
    model.skins = {{DiffuseMaterial("rover_b.tga"), DiffuseMaterial("rover_a.tga")}};
    BoxCollision({0.0f, 0.5f, 0.0f}, {0.6f, 0.5f, 0.6f}, model.collisionVertices, model.collisionTriangles);
    model.shapes.push_back(Shape{0, {0.0f, 0.5f, 0.0f}, {}, {1.2f, 1.0f, 1.2f}, 0});
    const std::vector<Node>& nodes = model.nodes;
    // ATTACK1 starts at -0.35, the angle STAND2 ends on, and itself ends level, so the boom
    // doesn't jump from one to the other. BLOCK1 has 6 keys at 24 frames a span, 121 frames: down
    // at frame 24, raised from 48 to 72, lowered again by 96. DEATH1 has 5 keys at 3 a span, 13
    // frames.
    model.animations = {
        Still(nodes, "STAND1", 2, 100),
        WalkerBoomSwing(nodes, "STAND2", 150, {0.0f, 0.15f, 0.3f, 0.35f, 0.3f, 0.15f, 0.0f, -0.2f, -0.35f}),
        WalkerBoomSwing(nodes, "ATTACK1", 80, {-0.35f, -0.6f, -0.8f, -0.5f, -0.1f, 0.1f, 0.0f}),
        WalkerBoomSwing(nodes, "ATTACK2", 200, {-0.1f, -0.15f, -0.1f, -0.05f}),
        // Down to the container, up with it, then forward and down to the ground 4 ahead of the
        // platform's middle (frame 110 on).
        WalkerBoomSwing(nodes, "BLOCK1", 20, Ramp({0.0f, 0.1f, -0.6f, -0.6f, 0.45f, 0.55f}, 24)),
        // Down to the container, lifted high, then flung forward.
        WalkerBoomSwing(nodes, "DEATH1", 100, Ramp({0.0f, 0.1f, -0.9f, -0.2f, 0.3f}, 3)),
    };
    model.groups = std::vector<Group>{Group{"Main", 3, 3, {0, 1, 2}}};
    return model;
}

}  // namespace modelgen
