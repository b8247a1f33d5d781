/*
 * Builds small boss models out of boxes, entirely from constants, so that parts modelled apart
 * meet at link points. Each maker begins with FlyerModel for the nodes and the two-texture skin,
 * adds one solid box and then any further meshes, and ends with the animations and mesh groups.
 * That order matters, because poses are made from the finished node list and groups hold mesh
 * indices. Nodes, materials and meshes are referred to by their position in their lists, so
 * inserting one shifts the numbers after it.
 */
#include "tools/modelgen/FlyingBossModels.h"

#include "tools/modelgen/ModelGeometry.h"
#include "tools/modelgen/ModelPoses.h"

#include <cmath>
#include <numbers>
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
using draftwriter::Vec3;

namespace {

constexpr int32_t kFlyerRigidMesh = 1;
constexpr int32_t kFlyerStaticMesh = 4;
constexpr float kFlyerDegree = std::numbers::pi_v<float> / 180.0f;


// A root node, the named points under it and a skin of the two textures.
Model FlyerModel(const std::vector<Node>& points, const char* texture, const char* second)
{
    Model model;
    model.nodes.push_back(Node{"root", -1, {}, {}});
    // The root is node 0, so callers pass 0 as a point's parent and their first point becomes node
    // 1. The rotor, the hatch and the gun's joint limit rely on this numbering.
    for (const Node& point : points)
        model.nodes.push_back(point);
    // Both rows need two materials, since meshes use material 0 or 1 whichever row is worn; the
    // second row swaps the textures.
    model.skins = {{DiffuseMaterial(texture), DiffuseMaterial(second)}, {DiffuseMaterial(second), DiffuseMaterial(texture)}};
    return model;
}

// A static box mesh that is also the physics box and the collision mesh.
void AddFlyerBox(Model& model, Vec3 centre, Vec3 half, int16_t material)
{
    model.meshes.push_back(Box(centre, half, kFlyerStaticMesh, 0, material));
    // The shape takes full edge lengths where the mesh takes half ones: a half of 4.5 becomes 9.
    model.shapes.push_back(Shape{0, centre, {}, {2.0f * half.x, 2.0f * half.y, 2.0f * half.z}, 0});
    BoxCollision(centre, half, model.collisionVertices, model.collisionTriangles);
}

// Call this after the last mesh is added, as a mesh added later would be in no group.
Group AllFlyerMeshes(const Model& model)
{
    Group group{"Main", int32_t(model.meshes.size()), int32_t(model.meshes.size()), {}};
    for (size_t i = 0; i < model.meshes.size(); ++i)
        group.meshes.push_back(int32_t(i));
    return group;
}

// The node turned about the axis by the angle of each frame.
Animation Turning(const std::vector<Node>& nodes, const std::string& name, int frameTime, int16_t node, Vec3 axis,
                  const std::vector<float>& degrees)
{
    // There is one frame for each angle, and only this node's rotation is replaced; the other
    // poses stay as Still made them.
    Animation animation = Still(nodes, name, int(degrees.size()), frameTime);
    for (size_t frame = 0; frame < degrees.size(); ++frame)
        animation.frames[frame][size_t(node)].rotation = AxisTurn(axis, degrees[frame] * kFlyerDegree);
    return animation;
}

// Zero degrees lies on +z and the angle grows towards +x: 120 degrees at radius 1 gives x 0.87 and
// z -0.5.
Vec3 AroundTower(float degrees, float radius, float height)
{
    const float a = degrees * kFlyerDegree;
    return {radius * std::sin(a), height, radius * std::cos(a)};
}

}  // namespace

Model MakeBoss04Core()
{
    std::vector<Node> points;
    const char* const fins[] = {"LP_FIN01", "LP_FIN02", "LP_FIN03"};
    // The fin model reaches along +z, so turning each point by its own angle about the tower makes
    // its fin point outwards.
    for (int k = 0; k < 3; ++k)
        points.push_back(Node{fins[k], 0, AroundTower(120.0f * float(k), 1.0f, 5.0f),
                              AxisTurn({0.0f, 1.0f, 0.0f}, 120.0f * float(k) * kFlyerDegree)});
    points.push_back(Node{"LP_DRONE01", 0, {0.0f, 9.6f, 0.0f}, {}});
    points.push_back(Node{"LP_DRONE02", 0, {0.0f, 4.5f, 1.8f}, {}});
    Model model = FlyerModel(points, "rover_a.tga", "crate.tga");
    AddFlyerBox(model, {0.0f, 4.5f, 0.0f}, {1.0f, 4.5f, 1.0f}, 0);
    // The cap spans 9.0 to 9.4 in height, right on top of the column, and is drawn only;
    // LP_DRONE01 sits 0.2 above it.
    model.meshes.push_back(Box({0.0f, 9.2f, 0.0f}, {1.3f, 0.2f, 1.3f}, kFlyerStaticMesh, 0, 1));
    model.animations = {Still(model.nodes, "STAND1", 2, 100)};
    model.groups = std::vector<Group>{AllFlyerMeshes(model)};
    return model;
}

Model MakeBoss04Fin()
{
    Model model = FlyerModel({}, "rover_b.tga", "crate.tga");
    // The plate runs from z 0 to 1.6, so the origin is the edge that meets the link point.
    AddFlyerBox(model, {0.0f, 0.0f, 0.8f}, {0.15f, 1.5f, 0.8f}, 0);
    model.animations = {Still(model.nodes, "STAND1", 2, 100)};
    model.groups = std::vector<Group>{AllFlyerMeshes(model)};
    return model;
}

Model MakeBoss04Station()
{
    Model model = FlyerModel({}, "rover_wheel.tga", "rover_b.tga");
    AddFlyerBox(model, {0.0f, 0.4f, 8.0f}, {2.0f, 0.4f, 2.0f}, 0);
    // Each pass adds a whole pylon and then its stump, giving meshes 1 and 2 at the left and 3 and
    // 4 at the right. The groups below depend on this order.
    for (const float x : {-1.0f, 1.0f}) {
        model.meshes.push_back(Box({x, 2.3f, 8.0f}, {0.45f, 1.5f, 0.45f}, kFlyerStaticMesh, 0, 1));
        model.meshes.push_back(Box({x, 1.0f, 8.0f}, {0.5f, 0.2f, 0.5f}, kFlyerStaticMesh, 0, 0));
    }
    // The pylons join the collision mesh but get no box shape; the stumps get neither.
    BoxCollision({-1.0f, 2.3f, 8.0f}, {0.45f, 1.5f, 0.45f}, model.collisionVertices, model.collisionTriangles);
    BoxCollision({1.0f, 2.3f, 8.0f}, {0.45f, 1.5f, 0.45f}, model.collisionVertices, model.collisionTriangles);
    model.animations = {Still(model.nodes, "STAND1", 2, 100)};
    // The counts of 1 choose a single mesh from each group, so a core shows its pylon or its
    // stump, not both.
    model.groups = std::vector<Group>{Group{"Base", 1, 1, {0}}, Group{"Core1", 1, 1, {1, 2}},
                                      Group{"Core2", 1, 1, {3, 4}}};
    return model;
}

Model MakeBoss04Drone()
{
    Model model = FlyerModel({Node{"LP_GUN01", 0, {0.0f, -0.6f, 0.8f}, {}}}, "crate.tga", "rover_a.tga");
    AddFlyerBox(model, {0.0f, 0.0f, 0.0f}, {0.9f, 0.45f, 1.3f}, 0);
    // The plate's underside is at 0.45, exactly the top of the body.
    model.meshes.push_back(Box({0.0f, 0.55f, -0.4f}, {1.8f, 0.1f, 0.6f}, kFlyerStaticMesh, 0, 1));
    model.animations = {Still(model.nodes, "STAND1", 2, 100)};
    model.groups = std::vector<Group>{AllFlyerMeshes(model)};
    return model;
}

Model MakeBoss03Body()
{
    constexpr int16_t kRotor = 1;
    // LP_WING01 is turned half round so that the same wing model, built along +x, reaches out to
    // the left.
    Model model = FlyerModel({Node{"rotor", 0, {0.0f, 1.6f, 0.0f}, {}}, Node{"LP_CAB04", 0, {0.0f, -0.7f, 0.0f}, {}},
                              Node{"LP_WING01", 0, {-1.0f, 0.2f, -0.3f}, AxisTurn({0.0f, 1.0f, 0.0f}, std::numbers::pi_v<float>)},
                              Node{"LP_WING02", 0, {1.0f, 0.2f, -0.3f}, {}}, Node{"LP_GUN01", 0, {0.0f, -0.7f, 2.0f}, {}}},
                             "rover_b.tga", "rover_a.tga");
    AddFlyerBox(model, {0.0f, 0.3f, 0.0f}, {1.0f, 0.7f, 2.5f}, 0);
    model.meshes.push_back(Box({0.0f, 0.6f, -3.5f}, {0.25f, 0.25f, 1.2f}, kFlyerStaticMesh, 0, 0));
    // The two crossed bars hang on the rotor node and look the same after every quarter turn. The
    // frames at 0, 30 and 60 degrees can therefore repeat without a visible jump, 90 looking like
    // 0.
    model.meshes.push_back(Box({0.0f, 0.1f, 0.0f}, {4.5f, 0.04f, 0.25f}, kFlyerRigidMesh, kRotor, 1));
    model.meshes.push_back(Box({0.0f, 0.1f, 0.0f}, {0.25f, 0.04f, 4.5f}, kFlyerRigidMesh, kRotor, 1));
    const std::vector<Node>& nodes = model.nodes;
    const Vec3 up{0.0f, 1.0f, 0.0f};
    model.animations = {Still(nodes, "STAND1", 2, 100), Turning(nodes, "MOVE1", 60, kRotor, up, {0.0f, 30.0f, 60.0f}),
                        Still(nodes, "STAND2", 2, 100), Still(nodes, "STAND3", 2, 100),
                        Turning(nodes, "MOVE2", 40, kRotor, up, {0.0f, 30.0f, 60.0f})};
    // The gun under the nose turns all the way round.
    model.jointLimits.push_back(draftwriter::JointLimit{5, {0.0f, -std::numbers::pi_v<float>, 0.0f},
                                                        {0.0f, std::numbers::pi_v<float>, 0.0f}});
    model.groups = std::vector<Group>{AllFlyerMeshes(model)};
    return model;
}

Model MakeBoss03Cab()
{
    constexpr int16_t kHatch = 1;
    Model model = FlyerModel({Node{"hatch", 0, {0.0f, -1.2f, 0.8f}, {}}, Node{"LP_LOAD01", 0, {0.0f, -1.0f, 0.0f}, {}}},
                             "crate.tga", "rover_wheel.tga");
    AddFlyerBox(model, {0.0f, -0.6f, 0.0f}, {0.9f, 0.6f, 0.9f}, 0);
    // The plate ends at z 0 of the hatch node, so it swings about its front edge instead of its
    // middle.
    model.meshes.push_back(Box({0.0f, -0.05f, -0.8f}, {0.85f, 0.05f, 0.8f}, kFlyerRigidMesh, kHatch, 1));
    const std::vector<Node>& nodes = model.nodes;
    const Vec3 side{1.0f, 0.0f, 0.0f};
    // CLOSE starts at the -85 degrees where OPEN ends; keep the two lists mirrored or the hatch
    // jumps between them.
    model.animations = {Still(nodes, "STAND1", 2, 100), Still(nodes, "STAND2", 2, 100),
                        Turning(nodes, "OPEN", 120, kHatch, side, {0.0f, -30.0f, -60.0f, -85.0f}),
                        Turning(nodes, "CLOSE", 120, kHatch, side, {-85.0f, -60.0f, -30.0f, 0.0f})};
    model.groups = std::vector<Group>{AllFlyerMeshes(model)};
    return model;
}

Model MakeBoss03Wing()
{
    Model model = FlyerModel({}, "rover_a.tga", "rover_b.tga");
    // The wing starts at x 0, its root, so that it meets the body's side at the link point.
    AddFlyerBox(model, {1.5f, 0.0f, 0.0f}, {1.5f, 0.15f, 0.7f}, 0);
    model.meshes.push_back(Box({2.9f, -0.3f, 0.0f}, {0.2f, 0.3f, 0.5f}, kFlyerStaticMesh, 0, 1));
    model.animations = {Still(model.nodes, "STAND1", 2, 100)};
    model.groups = std::vector<Group>{AllFlyerMeshes(model)};
    return model;
}

}  // namespace modelgen
