/*
 * Builds the demo and test models in code and writes them to disk in two forms. The Make functions
 * fill a Model in a fixed order: nodes first, since meshes, volumes and Still refer to them, and
 * the group after the last mesh, since AllMeshes counts what is there. DemoModels pairs each model
 * with its path below the data folder. WriteDemoModels encodes that list into .sam files, and
 * WriteDemoGamModels reads those files back from disk and saves each as .gam, so it has to run
 * second and with the same folder.
 */
#include "tools/modelgen/DemoModels.h"

#include "tools/modelgen/BossModels.h"
#include "tools/modelgen/FlyingBossModels.h"
#include "tools/modelgen/HaulerModels.h"
#include "tools/modelgen/ModelGeometry.h"
#include "tools/modelgen/ModelPoses.h"
#include "tools/modelgen/TownModels.h"
#include "tools/modelgen/WalkingBossModels.h"

#include "Engine/skelModel/AnimatedModel.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace modelgen {

using draftwriter::Animation;
using draftwriter::Binding;
using draftwriter::Group;
using draftwriter::Material;
using draftwriter::Mesh;
using draftwriter::Model;
using draftwriter::Node;
using draftwriter::NodeFrame;
using draftwriter::Quat;
using draftwriter::Vec3;

namespace {

// Mesh kinds. A rigid mesh follows the node it names; a skinned one also needs an influence list
// for each vertex and an influence component, as WalkerColumn and SkinnedBox add them.
constexpr int32_t kRigid = 1, kSkinned = 2, kStatic = 4;
constexpr int32_t kBump = 1;


// Call this after the last mesh is added, because the group keeps the indices present now: a model
// of three meshes gives the counts 3 and 3 and the list 0, 1, 2. A mesh pushed later would belong
// to no group.
Group AllMeshes(const std::string& name, const Model& model)
{
    Group group{name, int32_t(model.meshes.size()), int32_t(model.meshes.size()), {}};
    for (size_t i = 0; i < model.meshes.size(); ++i)
        group.meshes.push_back(int32_t(i));
    return group;
}

// A single static node with the model's meshes in one group.
Model SingleNode(const std::string& root)
{
    // Only the node is made here, with parent -1 for a root. Callers push their meshes on node 0
    // and then set the group themselves.
    Model model;
    model.nodes.push_back(Node{root, -1, {}, {}});
    return model;
}

// Rover nodes: root, body, the four wheels, the gun and the light.
enum RoverNode : int16_t { ROOT, BODY, WHEEL0, WHEEL1, WHEEL2, WHEEL3, GUN, LIGHT };
// Relative to the body node, which rests at y = 0.8, so the wheel centres are 0.5 above the
// ground. MakeRover has to add the 0.8 again for its model-space meshes.
constexpr Vec3 kWheelPlaces[4] = {{-1.1f, -0.3f, 1.3f}, {1.1f, -0.3f, 1.3f}, {-1.1f, -0.3f, -1.3f}, {1.1f, -0.3f, -1.3f}};

// The order has to match RoverNode, whose values index this list and the frames of the animations:
// root 0, body 1, wheels 2 to 5, gun 6, light 7. Parents come before their children.
std::vector<Node> RoverNodes()
{
    std::vector<Node> nodes = {{"root", -1, {}, {}}, {"body", ROOT, {0.0f, 0.8f, 0.0f}, {}}};
    for (int w = 0; w < 4; ++w)
        nodes.push_back(Node{"LP_WHL" + std::to_string(w), BODY, kWheelPlaces[w], {}});
    nodes.push_back(Node{"LP_GUN", BODY, {0.0f, 0.7f, -0.4f}, {}});
    nodes.push_back(Node{"LP_LIGHT", BODY, {0.0f, 0.3f, 1.9f}, {}});
    return nodes;
}

// Meshes are placed in model space; rigid ones follow their node.
Mesh RoverBody()
{
    // The box ends at z = 1.8 and z = -1.8; MakeRover places its quads a little beyond these
    // faces. Both rover models use this mesh, so a change here shows in both.
    Mesh body = Box({0.0f, 0.9f, 0.0f}, {0.9f, 0.4f, 1.8f}, kRigid, BODY, 0);
    AddColours(body, 0xFFC0B090u);
    AddConstantComponent(body, 4, {0.5f, 0.5f});
    return body;
}

// Each row is one skin and each place in a row is the material index that a mesh names: 0 body, 1
// wheels, 2 rear panel. All rows need the same three places, because the meshes keep their indices
// when the skin changes.
std::vector<std::vector<Material>> RoverSkins()
{
    std::vector<std::vector<Material>> rows;
    for (const char* texture : {"rover_a.tga", "rover_b.tga"}) {
        Material panel = TexturedMaterial("modelDiffuse", texture);
        // Only the panel's copy gets the second binding; material 0 is made afresh from the same
        // texture and stays without it.
        panel.bindings.push_back(Binding{"rover_bump.tga", 0, kBump});
        rows.push_back({TexturedMaterial("modelDiffuse", texture), TexturedMaterial("modelDiffuse", "rover_wheel.tga"), panel});
    }
    return rows;
}

// Material 0 of each row gets a tint and a bend matrix; the others none.
std::vector<std::vector<std::vector<draftwriter::ShaderParam>>> RoverShaderParams()
{
    // The nesting follows RoverSkins: two skins, then three materials in each, then the parameters
    // of that material. A skin or material added there needs its entry here. The bend matrix is
    // the identity.
    draftwriter::ShaderParam tint{"tint", 1, {1.0f, 0.9f, 0.8f, 1.0f}};
    draftwriter::ShaderParam bend{"bend", 0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    const std::vector<std::vector<draftwriter::ShaderParam>> row = {{tint, bend}, {}, {}};
    return {row, row};
}

// Each frame turns the wheels by a further 45 degrees, so frame 7 stands at 315 and the step back
// to frame 0 completes the circle. A ninth frame would repeat the first pose and make a loop halt
// for a moment.
Animation RoverMove(const std::vector<Node>& nodes)
{
    Animation move = Still(nodes, "MOVE1", 8, 60);
    for (int frame = 0; frame < 8; ++frame)
        for (int w = WHEEL0; w <= WHEEL3; ++w)
            move.frames[size_t(frame)][size_t(w)].rotation =
                AxisTurn({1.0f, 0.0f, 0.0f}, float(frame) * std::numbers::pi_v<float> / 4.0f);
    return move;
}

// The walker: a column of four rings of four vertices over the bones, and one vertex with no
// influence that no triangle uses.
constexpr int kWalkerRings = 4;
// Also the distance between the walker's bones, so that rings 0, 1 and 2 lie at the height of
// bones 0, 1 and 2 and ring 3 one step above the last bone, at 2.4.
constexpr float kRingHeight = 0.8f;

// Builds the vertices ring by ring and keeps positions, normals, texture coordinates and
// influences in step, one entry of each for every vertex. The ends of the column stay open.
Mesh WalkerColumn()
{
    Mesh mesh;
    mesh.kind = kSkinned;
    mesh.node = 0;
    std::vector<float> positions, normals, uvs;
    const float corners[4][2] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    // The rings have one, two, four and six influences, unsorted and with bones named more than
    // once, so whoever reads them has to add up repeats. In the top ring bone 0 gets 0.1 + 0.2,
    // bone 1 gets 0.3 + 0.25 and bone 2 gets 0.05 + 0.1, which makes 1 in all.
    const std::vector<std::vector<draftwriter::Influence>> ringInfluences = {
        {{0, 1.0f}},
        {{0, 0.5f}, {1, 0.5f}},
        {{1, 0.4f}, {2, 0.3f}, {0, 0.2f}, {1, 0.1f}},
        {{0, 0.1f}, {1, 0.3f}, {2, 0.05f}, {0, 0.2f}, {1, 0.25f}, {2, 0.1f}},
    };
    for (int ring = 0; ring < kWalkerRings; ++ring) {
        for (const auto& corner : corners) {
            positions.insert(positions.end(), {corner[0], float(ring) * kRingHeight, corner[1]});
            // The normal points straight out from the axis through the corner: 0.3 / 0.424 gives
            // 0.707 in x and z. No corner lies on the axis, so the length is never zero.
            const float length = std::sqrt(corner[0] * corner[0] + corner[1] * corner[1]);
            normals.insert(normals.end(), {corner[0] / length, 0.0f, corner[1] / length});
            uvs.insert(uvs.end(), {corner[0] > 0 ? 1.0f : 0.0f, 1.0f - float(ring) / float(kWalkerRings - 1)});
            mesh.influences.push_back(ringInfluences[size_t(ring)]);
        }
    }
    positions.insert(positions.end(), {0.0f, 0.0f, 0.0f});
    normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
    uvs.insert(uvs.end(), {0.0f, 0.0f});
    // The empty entry keeps the influence list as long as the vertex list, 17 entries; without it
    // the last vertex would have none to look up.
    mesh.influences.emplace_back();
    for (int ring = 0; ring + 1 < kWalkerRings; ++ring) {
        for (int side = 0; side < 4; ++side) {
            // The side after the last wraps round to the first corner: ring 0, side 3 gives a = 3,
            // b = 0, c = 7, d = 4. The order a, c, d and a, d, b makes the triangles face
            // outwards.
            const auto a = uint16_t(ring * 4 + side), b = uint16_t(ring * 4 + (side + 1) % 4);
            const auto c = uint16_t(a + 4), d = uint16_t(b + 4);
            mesh.triangles.push_back({a, c, d});
            mesh.triangles.push_back({a, d, b});
        }
    }
    // Taken from the positions, three floats a vertex: 51 floats give 17. The influence component
    // below gets no data of its own; the weights stand in mesh.influences.
    mesh.vertexCount = int32_t(positions.size() / 3);
    mesh.components = {draftwriter::FloatComponent(0, 3, positions), draftwriter::FloatComponent(1, 3, normals),
                       draftwriter::FloatComponent(3, 2, uvs), draftwriter::InfluenceComponent()};
    return mesh;
}

// The upper bones bend about z by the angles of the frames.
Animation Bending(const std::vector<Node>& nodes, const std::string& name, int frameTime,
                  const std::vector<std::pair<float, float>>& angles)
{
    Animation animation = Still(nodes, name, int(angles.size()), frameTime);
    for (size_t frame = 0; frame < angles.size(); ++frame) {
        // Bone 2 is a child of bone 1, so its turn comes on top: the last frame of DEATH1, with
        // 1.2 and 1.2, tilts the top bone by 2.4 radians against the root.
        animation.frames[frame][1].rotation = AxisTurn({0.0f, 0.0f, 1.0f}, angles[frame].first);
        animation.frames[frame][2].rotation = AxisTurn({0.0f, 0.0f, 1.0f}, angles[frame].second);
    }
    return animation;
}

}  // namespace

// The crate stands on y = 0 with its origin in the middle of its bottom. Box and BoxCollision take
// half extents, 0.5, while the shape takes the full size, 1.0; all three have to be changed
// together.
Model MakeCrate()
{
    Model model = SingleNode("root");
    model.meshes.push_back(Box({0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, kStatic, 0, 0));
    model.skins = {{TexturedMaterial("modelDiffuse", "crate.tga")}};
    BoxCollision({0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, model.collisionVertices, model.collisionTriangles);
    model.shapes.push_back(draftwriter::Shape{0, {0.0f, 0.5f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}, 0});
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// A shaft from y = 0 to 10 under a head from 10 to 12 that overhangs it by 1 on every side. The
// collision mesh covers the shaft only.
Model MakeTower()
{
    Model model = SingleNode("root");
    model.meshes.push_back(Box({0.0f, 5.0f, 0.0f}, {1.0f, 5.0f, 1.0f}, kStatic, 0, 0));
    model.meshes.push_back(Box({0.0f, 11.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, kStatic, 0, 0));
    model.skins = {{TexturedMaterial("modelDiffuse", "crate.tga")}};
    BoxCollision({0.0f, 5.0f, 0.0f}, {1.0f, 5.0f, 1.0f}, model.collisionVertices, model.collisionTriangles);
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// The groups at the end name meshes by number, so the order of the pushes matters: 0 body, 1 to 4
// wheels, 5 front quad, 6 rear panel, 7 to 9 dents. A mesh put in between shifts the numbers after
// it.
Model MakeRover()
{
    Model model;
    model.nodes = RoverNodes();
    model.meshes.push_back(RoverBody());
    for (int w = 0; w < 4; ++w) {
        const Vec3 p = kWheelPlaces[w];
        // Meshes are built in model space, hence the body's height of 0.8 on top of the place
        // relative to the body: -0.3 + 0.8 = 0.5. In x and z the body node is at 0, so nothing is
        // added there.
        model.meshes.push_back(Box({p.x, p.y + 0.8f, p.z}, {0.15f, 0.4f, 0.4f}, kRigid, int16_t(WHEEL0 + w), 1));
    }
    // Lies 0.01 in front of the body's face so that the two surfaces don't share a plane and
    // flicker. The material index -1 names no entry of the skin row.
    model.meshes.push_back(Quad({0.0f, 1.0f, 1.81f}, 0.3f, 0.15f, kRigid, BODY, -1));
    // The one mesh with material 2, the row entry with the second binding. The two constant
    // vectors added below are at right angles to each other and lie in the panel's plane.
    Mesh panel = Quad({0.0f, 1.0f, -1.81f}, 0.5f, 0.25f, kRigid, BODY, 2, true);
    AddConstantComponent(panel, 20, {-1.0f, 0.0f, 0.0f});
    AddConstantComponent(panel, 21, {0.0f, 1.0f, 0.0f});
    model.meshes.push_back(std::move(panel));
    // The dents at x = -0.5, 0 and 0.5 lie another 0.01 in front of the quad at 1.81, which the
    // middle one overlaps.
    for (int d = 0; d < 3; ++d)
        model.meshes.push_back(Quad({-0.5f + 0.5f * float(d), 1.1f, 1.82f}, 0.1f, 0.1f, kRigid, BODY, 0));
    model.animations = {Still(model.nodes, "STAND1", 2, 100), RoverMove(model.nodes)};
    model.skins = RoverSkins();
    model.shaderParams = RoverShaderParams();
    // The first shape has the full size of the body box. The second sits at the gun node's rest
    // place: y is 0.8 for the body plus 0.7 for the gun, z is -0.4.
    model.shapes = {draftwriter::Shape{0, {0.0f, 0.9f, 0.0f}, {}, {1.8f, 0.8f, 3.6f}, 1},
                    draftwriter::Shape{1, {0.0f, 1.5f, -0.4f}, {}, {0.4f, 0.0f, 0.0f}, 2}};
    for (int w = 0; w < 4; ++w)
        model.nodeShapes.push_back({draftwriter::Shape{1, kWheelPlaces[w], {}, {0.4f, 0.0f, 0.0f}, 0}, WHEEL0 + w});
    // The lowest and the highest angle about each axis, in radians: 0 to 0.5 about x, a whole turn
    // about y and none about z.
    model.jointLimits.push_back({GUN, {0.0f, -3.1415927f, 0.0f}, {0.5f, 3.1415927f, 0.0f}});
    // Between them the two groups name each of the ten meshes once. AllMeshes can't be used here,
    // as it would put the dents into Main.
    Group main{"Main", 7, 7, {0, 1, 2, 3, 4, 5, 6}};
    Group dents{"Dents", 1, 0, {7, 8, 9}};
    model.groups = std::vector<Group>{main, dents};
    return model;
}

// The simpler rover keeps all the nodes, skins and animations of the full one, though only the
// body is drawn. Node and material indices therefore mean the same in both models.
Model MakeRoverLod1()
{
    Model model;
    model.nodes = RoverNodes();
    model.meshes.push_back(RoverBody());
    model.animations = {Still(model.nodes, "STAND1", 2, 100), RoverMove(model.nodes)};
    model.skins = RoverSkins();
    model.shaderParams = RoverShaderParams();
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

Model MakeWalker()
{
    Model model;
    // Each bone's position is relative to its parent, so the bones rest at y = 0, 0.8 and 1.6. The
    // influences of WalkerColumn name them by these indices.
    model.nodes = {{"bone0", -1, {}, {}}, {"bone1", 0, {0.0f, kRingHeight, 0.0f}, {}},
                   {"bone2", 1, {0.0f, kRingHeight, 0.0f}, {}}};
    model.meshes.push_back(WalkerColumn());
    const std::vector<Node>& nodes = model.nodes;
    Animation death = Bending(nodes, "DEATH1", 120, {{0.0f, 0.0f}, {0.4f, 0.4f}, {0.8f, 0.8f}, {1.2f, 1.2f}});
    // Has to be added before the list below is filled, because the list takes a copy of the
    // animation.
    death.reparents.push_back({0, 2, 0});
    model.animations = {
        Still(nodes, "STAND1", 2, 100),
        Bending(nodes, "MOVE1", 80, {{0.0f, 0.0f}, {0.2f, 0.1f}, {0.3f, 0.2f}, {0.2f, 0.1f},
                                     {0.0f, 0.0f}, {-0.2f, -0.1f}, {-0.3f, -0.2f}, {-0.2f, -0.1f}}),
        Bending(nodes, "ATTACK1", 60, {{0.0f, 0.0f}, {0.5f, 0.8f}, {0.7f, 1.2f}, {0.2f, 0.3f}}),
        Bending(nodes, "BLOCK1", 100, {{0.0f, -0.5f}, {0.0f, -0.5f}}),
        Bending(nodes, "PAIN1", 70, {{-0.3f, 0.0f}, {-0.5f, 0.2f}, {-0.2f, 0.0f}}),
        death,
    };
    model.skins = {{TexturedMaterial("modelDiffuse", "walker.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

namespace {

// Nine nodes 0.5 apart make a rope 4 long. The count has to be odd for the volumes, which sit on
// every second node, to include both ends.
constexpr int kRopeNodes = 9;
constexpr float kRopeSpacing = 0.5f;
constexpr float kRopeThickness = 0.08f;

// A box in model space that follows one node wholly.
Mesh SkinnedBox(Vec3 centre, Vec3 half, int16_t node)
{
    // The mesh itself is placed on node 0 and the influences alone tie it to the node. Each vertex
    // gets one influence of weight 1, so the box moves stiffly, and the list is sized from the
    // vertex count that Box has set.
    Mesh mesh = Box(centre, half, kSkinned, 0, 0);
    mesh.influences.assign(size_t(mesh.vertexCount), {{uint16_t(node), 1.0f}});
    mesh.components.push_back(draftwriter::InfluenceComponent());
    return mesh;
}

// The node's rest position in model space; the rest rotations of the jointed models are the
// identity.
Vec3 RestPosition(const Model& model, int node)
{
    // Adds the offsets from the node up to its root, whose parent is -1. The rag doll's head gives
    // 0.1 + 0.45 + 0.2 + 1.0 = 1.75. A rest rotation on the way would make this sum wrong.
    Vec3 p;
    for (int n = node; n >= 0; n = model.nodes[size_t(n)].parent) {
        p.x += model.nodes[size_t(n)].position.x;
        p.y += model.nodes[size_t(n)].position.y;
        p.z += model.nodes[size_t(n)].position.z;
    }
    return p;
}

// A box volume on the node, its offset relative to the node, with a skinned box over it.
void AddVolume(Model& model, int node, Vec3 offset, Vec3 size)
{
    // The volume keeps the offset relative to its node, while the mesh needs model space. The
    // head's offset 0.13 puts its box at 1.75 + 0.13 = 1.88. The node and its parents have to be
    // in the model before this call.
    model.nodeShapes.push_back(draftwriter::NodeShape{draftwriter::Shape{0, offset, {}, size, 0}, node});
    const Vec3 at = RestPosition(model, node);
    model.meshes.push_back(SkinnedBox({at.x + offset.x, at.y + offset.y, at.z + offset.z},
                                      {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}, int16_t(node)));
}

// The last step for the models built from volumes: it replaces skins, animations and groups, so
// set other ones after this call, and add all meshes before it. The one material suits SkinnedBox,
// whose meshes name material 0.
void FinishJointedModel(Model& model, const char* texture)
{
    model.skins = {{TexturedMaterial("modelDiffuse", texture)}};
    model.animations = {Still(model.nodes, "STAND1", 1, 100)};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
}

// A rope of nodes kRopeSpacing apart along z, towards +z (direction 1) or -z (direction -1).
Model RopeAlong(float direction)
{
    Model model;
    const float step = direction * kRopeSpacing;
    for (int n = 0; n < kRopeNodes; ++n) {
        const std::string name = n == 0 ? "LP_PART01" : n == kRopeNodes - 1 ? "LP_PART02" : "rope" + std::to_string(n);
        // Positions are relative to the previous node, so only the first is zero and node n ends
        // up at n times the step. For the first node n - 1 is -1, which makes it the root.
        model.nodes.push_back({name, int16_t(n - 1), {0.0f, 0.0f, n == 0 ? 0.0f : step}, {}});
    }
    // Volumes sit on nodes 0, 2, 4, 6 and 8, each 0.5 long about its node, which leaves gaps of
    // the same length. The nodes between carry none and link their neighbours.
    for (int n = 0; n < kRopeNodes; n += 2)
        model.nodeShapes.push_back(draftwriter::NodeShape{
            draftwriter::Shape{0, {}, {}, {kRopeThickness, kRopeThickness, kRopeSpacing}, 0}, n});
    // Unlike the volumes, the visible boxes sit on all nodes and meet end to end, so the rope
    // looks unbroken from 0.25 before the first node to 0.25 past the last.
    for (int n = 0; n < kRopeNodes; ++n)
        model.meshes.push_back(SkinnedBox({0.0f, 0.0f, float(n) * step},
                                          {kRopeThickness * 0.5f, kRopeThickness * 0.5f, kRopeSpacing * 0.5f},
                                          int16_t(n)));
    FinishJointedModel(model, "crate.tga");
    return model;
}

}  // namespace

Model MakeRagDoll()
{
    Model model;
    // The order of the node list below; the kFigure constants used by the poses repeat three of
    // these numbers and have to change with them.
    enum : int16_t { PELVIS, CHEST, NECK, HEAD, HIP, LEGS };
    model.nodes = {{"pelvis", -1, {0.0f, 1.0f, 0.0f}, {}},  {"chest", PELVIS, {0.0f, 0.2f, 0.0f}, {}},
                   {"neck", CHEST, {0.0f, 0.45f, 0.0f}, {}}, {"head", NECK, {0.0f, 0.1f, 0.0f}, {}},
                   {"hip", PELVIS, {0.0f, -0.05f, 0.0f}, {}}, {"legs", HIP, {0.0f, -0.05f, 0.0f}, {}}};
    // At rest the pelvis volume spans y = 0.9 to 1.2, the chest 1.2 to 1.64, the head 1.75 to 2.01
    // and the legs 0.05 to 0.85. Neck and hip get no volume and serve as links between those that
    // do.
    AddVolume(model, PELVIS, {0.0f, 0.05f, 0.0f}, {0.4f, 0.3f, 0.25f});
    AddVolume(model, CHEST, {0.0f, 0.22f, 0.0f}, {0.5f, 0.44f, 0.3f});
    AddVolume(model, HEAD, {0.0f, 0.13f, 0.0f}, {0.26f, 0.26f, 0.26f});
    AddVolume(model, LEGS, {0.0f, -0.45f, 0.0f}, {0.36f, 0.8f, 0.26f});
    // Lower and upper angles about x, y and z in radians, the same to both sides; about x the
    // range is zero.
    model.jointLimits.push_back({CHEST, {0.0f, -0.5f, -0.4f}, {0.0f, 0.5f, 0.4f}});
    model.jointLimits.push_back({HEAD, {0.0f, -0.9f, -0.5f}, {0.0f, 0.9f, 0.5f}});
    FinishJointedModel(model, "walker.tga");
    return model;
}

// The rag doll figure's nodes that its poses turn.
constexpr int kFigureChest = 1, kFigureHead = 3, kFigureLegs = 5;

// A node of a pose turned about its axis by the angle of each frame.
struct NodeTurn {
    int node;
    Vec3 axis;
};

// Two nodes turned by the pairs of angles of the frames, the first angle for the first node.
Animation TwoNodePose(const std::vector<Node>& nodes, const std::string& name, int frameTime,
                      const std::vector<std::pair<float, float>>& angles, NodeTurn first, NodeTurn second)
{
    // All other nodes keep the still pose, and the number of pairs sets the number of frames. The
    // two turns have to name different nodes, since the second would overwrite the first.
    Animation animation = Still(nodes, name, int(angles.size()), frameTime);
    for (size_t frame = 0; frame < angles.size(); ++frame) {
        animation.frames[frame][size_t(first.node)].rotation = AxisTurn(first.axis, angles[frame].first);
        animation.frames[frame][size_t(second.node)].rotation = AxisTurn(second.axis, angles[frame].second);
    }
    return animation;
}

// The walking figure: the rag doll's figure with a standing box shape and the actions a walker
// plays; the chest and the legs bend about x by the angles of the frames.
Animation FigurePose(const std::vector<Node>& nodes, const std::string& name, int frameTime,
                     const std::vector<std::pair<float, float>>& angles)
{
    // The pairs hold the chest's angle first and the legs' second: {0.1, -0.4} in MOVE1 leans the
    // chest by 0.1 and swings the legs by -0.4.
    return TwoNodePose(nodes, name, frameTime, angles, {kFigureChest, {1.0f, 0.0f, 0.0f}},
                       {kFigureLegs, {1.0f, 0.0f, 0.0f}});
}

// Takes nodes, meshes, volumes, joint limits, skin and group from the rag doll, then adds the
// standing shape and puts its own actions in place of the single still one. Changes to MakeRagDoll
// show up here and in MakePortrait.
Model MakeHumanoid()
{
    Model model = MakeRagDoll();
    model.shapes.push_back(draftwriter::Shape{0, {0.0f, 0.9f, 0.0f}, {}, {0.5f, 1.8f, 0.4f}, 0});
    const std::vector<Node>& nodes = model.nodes;
    // RESERVED2 starts with the chest at 1.2, where DEATH1 leaves it, and straightens it by 0.2 a
    // frame down to 0.
    model.animations = {
        Still(nodes, "STAND1", 2, 100),
        FigurePose(nodes, "STAND2", 200, {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.0f, 0.0f}}),
        FigurePose(nodes, "MOVE1", 100, {{0.1f, 0.4f}, {0.1f, 0.0f}, {0.1f, -0.4f}, {0.1f, 0.0f}}),
        FigurePose(nodes, "MOVE2", 150, {{0.0f, 0.2f}, {0.0f, 0.0f}, {0.0f, -0.2f}, {0.0f, 0.0f}}),
        FigurePose(nodes, "ATTACK1", 80, {{0.0f, 0.0f}, {-0.3f, 0.0f}, {0.6f, 0.0f}, {0.3f, 0.0f}, {0.0f, 0.0f}}),
        FigurePose(nodes, "DEATH1", 120, {{0.0f, 0.0f}, {0.4f, 0.1f}, {0.8f, 0.2f}, {1.2f, 0.3f}}),
        FigurePose(nodes, "RESERVED1", 200, {{0.0f, 0.0f}, {-0.1f, 0.0f}, {0.0f, 0.0f}}),
        FigurePose(nodes, "RESERVED2", 100,
                   {{1.2f, 0.0f}, {1.0f, 0.0f}, {0.8f, 0.0f}, {0.6f, 0.0f}, {0.4f, 0.0f}, {0.2f, 0.0f}, {0.0f, 0.0f}}),
    };
    return model;
}

// The speaker of the cinema panel's portraits: the rag doll's figure whose talk actions 8 to 11
// (DEATH1, DEATH2, BLOCK1, BLOCK2) nod the head about x and sway the chest about z.
Animation TalkPose(const std::vector<Node>& nodes, const std::string& name, int frameTime,
                   const std::vector<std::pair<float, float>>& angles)
{
    // Here the first angle of a pair is the head's and the second the chest's, so {0.15, 0.02}
    // nods by 0.15 and sways by 0.02.
    return TwoNodePose(nodes, name, frameTime, angles, {kFigureHead, {1.0f, 0.0f, 0.0f}},
                       {kFigureChest, {0.0f, 0.0f, 1.0f}});
}

Model MakePortrait()
{
    Model model = MakeRagDoll();
    const std::vector<Node>& nodes = model.nodes;
    model.animations = {
        Still(nodes, "STAND1", 2, 100),
        TalkPose(nodes, "DEATH1", 120, {{0.0f, 0.0f}, {0.15f, 0.02f}, {0.0f, 0.0f}, {0.1f, -0.02f}}),
        TalkPose(nodes, "DEATH2", 150, {{0.0f, 0.0f}, {-0.1f, 0.04f}, {0.05f, 0.0f}}),
        TalkPose(nodes, "BLOCK1", 100, {{0.05f, 0.0f}, {0.2f, 0.0f}, {0.05f, 0.0f}, {0.2f, 0.0f}}),
        TalkPose(nodes, "BLOCK2", 130, {{0.0f, -0.03f}, {0.12f, 0.03f}, {0.0f, -0.03f}}),
    };
    return model;
}

Model MakeRope()
{
    return RopeAlong(1.0f);
}

// The mirror image of MakeRope, with the same names and node order: LP_PART01 stays at the origin
// and LP_PART02 lies at z = -4 instead of 4.
Model MakeTieRope()
{
    return RopeAlong(-1.0f);
}

// Four planks of the crate's box, one root node each, lying where they stood in the crate.
Model MakeBrokenCrate()
{
    Model model;
    // Bottom and top planks fill y = 0 to 0.2 and 0.8 to 1; the side planks stand between them
    // from 0.2 to 0.8, so the pieces touch without overlapping and keep the crate's outer size.
    const Vec3 places[] = {{0.0f, 0.1f, 0.0f}, {0.0f, 0.9f, 0.0f}, {-0.4f, 0.5f, 0.0f}, {0.4f, 0.5f, 0.0f}};
    const Vec3 sizes[] = {{1.0f, 0.2f, 1.0f}, {1.0f, 0.2f, 1.0f}, {0.2f, 0.6f, 1.0f}, {0.2f, 0.6f, 1.0f}};
    for (int plank = 0; plank < 4; ++plank) {
        // The node goes in first because AddVolume reads its rest position. With one node a plank,
        // the plank's number is also its node index.
        model.nodes.push_back({"plank" + std::to_string(plank), -1, places[plank], {}});
        AddVolume(model, plank, {}, sizes[plank]);
    }
    FinishJointedModel(model, "crate.tga");
    return model;
}

// The barrel's lid, body and bottom as three root nodes.
Model MakeBrokenBarrel()
{
    Model model;
    // The pieces stack from the bottom up: piece0 fills y = 0 to 0.2, piece1 0.2 to 0.8 and
    // piece2, the lid, 0.8 to 1. Together they have the size of MakeBarrel's box.
    const Vec3 places[] = {{0.0f, 0.1f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.9f, 0.0f}};
    const Vec3 sizes[] = {{0.6f, 0.2f, 0.6f}, {0.6f, 0.6f, 0.6f}, {0.6f, 0.2f, 0.6f}};
    for (int piece = 0; piece < 3; ++piece) {
        model.nodes.push_back({"piece" + std::to_string(piece), -1, places[piece], {}});
        AddVolume(model, piece, {}, sizes[piece]);
    }
    FinishJointedModel(model, "crate.tga");
    return model;
}

// The crown starts at y = 2.8 and the trunk ends at 3, so the two overlap and show no gap. The
// material uses the effect "tree", unlike the pine's.
Model MakeTree()
{
    Model model = SingleNode("root");
    model.meshes.push_back(Box({0.0f, 1.5f, 0.0f}, {0.2f, 1.5f, 0.2f}, kStatic, 0, 0));
    model.meshes.push_back(Box({0.0f, 4.0f, 0.0f}, {1.5f, 1.2f, 1.5f}, kStatic, 0, 0));
    model.skins = {{TexturedMaterial("tree", "tree.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// A trunk under two crown blocks, 11 high, with the plain diffuse effect and no collision mesh:
// the scenery that the player's camera sees through.
Model MakePine()
{
    Model model = SingleNode("root");
    model.meshes.push_back(Box({0.0f, 1.0f, 0.0f}, {0.3f, 1.0f, 0.3f}, kStatic, 0, 0));
    model.meshes.push_back(Box({0.0f, 5.0f, 0.0f}, {2.2f, 3.0f, 2.2f}, kStatic, 0, 0));
    model.meshes.push_back(Box({0.0f, 9.5f, 0.0f}, {1.4f, 1.5f, 1.4f}, kStatic, 0, 0));
    model.skins = {{TexturedMaterial("modelDiffuse", "tree.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// Three standing quads turned by 0, 60 and 120 degrees. A half turn brings a quad back into its
// own plane, so these steps spread the blades evenly. Each blade is a mesh of its own here.
Model MakeGrass()
{
    Model model = SingleNode("root");
    for (int blade = 0; blade < 3; ++blade)
        model.meshes.push_back(StandingQuad({}, 0.4f, 0.6f, float(blade) * std::numbers::pi_v<float> / 3.0f, 0));
    model.skins = {{TexturedMaterial("modelDiffuse", "grass.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// The grass tuft of the level's grass: three crossed blades in one static mesh, the grass model
// table drawing the first mesh only.
Model MakeTuft()
{
    Model model = SingleNode("root");
    // The first blade is the mesh that the other two are appended to, so the loop starts at 1.
    Mesh tuft = StandingQuad({}, 0.6f, 1.0f, 0.0f, 0);
    for (int blade = 1; blade < 3; ++blade)
        AppendMesh(tuft, StandingQuad({}, 0.6f, 1.0f, float(blade) * std::numbers::pi_v<float> / 3.0f, 0));
    model.meshes.push_back(std::move(tuft));
    model.skins = {{TexturedMaterial("modelDiffuse", "tuft.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// A straight piece 8 units wide and 16 long, lying flat on y = 0 along z.
Model MakeRoad()
{
    Model model = SingleNode("root");
    Mesh road = Quad({0.0f, 0.0f, 0.0f}, 4.0f, 8.0f, kStatic, 0, 0);
    // Ordered so that the triangles face up.
    std::vector<float> positions = {-4.0f, 0.0f, 8.0f, 4.0f, 0.0f, 8.0f, 4.0f, 0.0f, -8.0f, -4.0f, 0.0f, -8.0f};
    // Quad supplies the triangles and the vertex count; its components are replaced in place,
    // which relies on their order of positions, normals, texture coordinates. The new lists have
    // to keep four vertices.
    road.components[0] = draftwriter::FloatComponent(0, 3, positions);
    road.components[1] = draftwriter::FloatComponent(1, 3, {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    // The second coordinate runs to 4 over the length of 16, so the texture repeats every 4 units
    // along the road and spans the width once.
    road.components[2] = draftwriter::FloatComponent(3, 2, {0, 0, 1, 0, 1, 4, 0, 4});
    model.meshes.push_back(std::move(road));
    model.skins = {{TexturedMaterial("modelDiffuse", "road.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// Rows of quads along z, columns across x; the end cap narrows to kEndCapNarrowing of its width
// at its back end, where the road stops.
constexpr int kRoadColumns = 4, kRoadRows = 8;
constexpr float kRoadHalfWidth = 6.0f, kRoadHalfLength = 16.0f, kRoadLift = 0.15f, kEndCapNarrowing = 0.6f;

// Makes a grid 12 wide and 32 long in place of Quad's four vertices, lifted by 0.15. The straight
// piece and the end cap differ in the width of their rows only, so their front ends fit together.
Model MakeRoadPiece(bool endCap)
{
    Model model = SingleNode("root");
    Mesh piece = Quad({0.0f, 0.0f, 0.0f}, kRoadHalfWidth, kRoadHalfLength, kStatic, 0, 0);
    std::vector<float> positions, normals, uvs;
    for (int row = 0; row <= kRoadRows; ++row) {
        const float along = float(row) / float(kRoadRows);
        // For the end cap the back row gets 0.6, the middle row 0.8 and the front row 1, which
        // makes half widths of 3.6, 4.8 and 6.
        const float narrowing = endCap ? kEndCapNarrowing + (1.0f - kEndCapNarrowing) * along : 1.0f;
        for (int column = 0; column <= kRoadColumns; ++column) {
            const float across = float(column) / float(kRoadColumns);
            positions.insert(positions.end(), {(2.0f * across - 1.0f) * kRoadHalfWidth * narrowing, kRoadLift,
                                               (2.0f * along - 1.0f) * kRoadHalfLength});
            normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
            uvs.insert(uvs.end(), {across, along});
        }
    }
    // Ordered so that the triangles face up, as the flat road's.
    piece.triangles.clear();
    // Vertices are stored row by row, five to a row, so column 1 of row 1 is number 6. The largest
    // number is 44, well within 16 bits.
    const auto vertex = [](int column, int row) { return uint16_t(row * (kRoadColumns + 1) + column); };
    for (int row = 0; row < kRoadRows; ++row)
        for (int column = 0; column < kRoadColumns; ++column) {
            // The first cell gives a = 5, b = 6, c = 1, d = 0, going round from the front edge to
            // the back one.
            const uint16_t a = vertex(column, row + 1), b = vertex(column + 1, row + 1);
            const uint16_t c = vertex(column + 1, row), d = vertex(column, row);
            piece.triangles.push_back({a, b, c});
            piece.triangles.push_back({a, c, d});
        }
    // The count has to follow the new grid, 5 x 9 = 45, as Quad's own count no longer fits the
    // components set below.
    piece.vertexCount = (kRoadColumns + 1) * (kRoadRows + 1);
    piece.components[0] = draftwriter::FloatComponent(0, 3, positions);
    piece.components[1] = draftwriter::FloatComponent(1, 3, normals);
    piece.components[2] = draftwriter::FloatComponent(3, 2, uvs);
    model.meshes.push_back(std::move(piece));
    model.skins = {{TexturedMaterial("road", "road.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// One static box of the crate's texture on a single node; the caller adds physics data.
Model CrateTexturedBox(Vec3 centre, Vec3 half)
{
    // The group is already made here, so callers may add nodes, shapes and collision data, but a
    // further mesh would need the group built again.
    Model model = SingleNode("root");
    model.meshes.push_back(Box(centre, half, kStatic, 0, 0));
    model.skins = {{TexturedMaterial("modelDiffuse", "crate.tga")}};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

Model MakePrim3()
{
    Model model = CrateTexturedBox({0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.5f});
    BoxCollision({0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.5f}, model.collisionVertices, model.collisionTriangles);
    // The first shape matches the drawn box at full size. The thin second box, from y = 0.3 to
    // 0.5, lies inside it, so the shapes overlap.
    model.shapes = {draftwriter::Shape{0, {0.0f, 0.0f, 0.0f}, {}, {2.0f, 1.0f, 1.0f}, 0},
                    draftwriter::Shape{0, {0.0f, 0.4f, 0.0f}, {}, {1.8f, 0.2f, 0.8f}, 0},
                    draftwriter::Shape{0, {0.8f, 0.0f, 0.0f}, {}, {0.2f, 0.2f, 0.2f}, 1},
                    draftwriter::Shape{2, {0.0f, 0.0f, 0.0f}, {}, {0.3f, 1.5f, 0.0f}, 2}};
    return model;
}

// The drawn box, collision mesh and shape all describe the same post, 0.5 x 1.2 x 0.5 standing on
// y = 0.
Model MakeBollard()
{
    Model model = CrateTexturedBox({0.0f, 0.6f, 0.0f}, {0.25f, 0.6f, 0.25f});
    BoxCollision({0.0f, 0.6f, 0.0f}, {0.25f, 0.6f, 0.25f}, model.collisionVertices, model.collisionTriangles);
    model.shapes = {draftwriter::Shape{0, {0.0f, 0.6f, 0.0f}, {}, {0.5f, 1.2f, 0.5f}, 0}};
    return model;
}

// Has a shape but no collision mesh, as does the pole.
Model MakeBarrel()
{
    Model model = CrateTexturedBox({0.0f, 0.5f, 0.0f}, {0.3f, 0.5f, 0.3f});
    model.shapes = {draftwriter::Shape{0, {0.0f, 0.5f, 0.0f}, {}, {0.6f, 1.0f, 0.6f}, 0}};
    return model;
}

Model MakePole()
{
    Model model = CrateTexturedBox({0.0f, 2.0f, 0.0f}, {0.15f, 2.0f, 0.15f});
    model.shapes = {draftwriter::Shape{0, {0.0f, 2.0f, 0.0f}, {}, {0.3f, 4.0f, 0.3f}, 0}};
    return model;
}

// The reverse of the barrel: a collision mesh and no shape.
Model MakeShard()
{
    Model model = CrateTexturedBox({0.0f, 0.05f, 0.0f}, {0.3f, 0.05f, 0.15f});
    BoxCollision({0.0f, 0.05f, 0.0f}, {0.3f, 0.05f, 0.15f}, model.collisionVertices, model.collisionTriangles);
    return model;
}

Model MakeSwing()
{
    Model model = CrateTexturedBox({0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f});
    model.nodes.push_back(Node{"LP_ARM", 0, {0.0f, 1.0f, 0.0f}, {}});
    // Has to come after the node is pushed, so that each frame holds an entry for node 1, which
    // the loop below writes.
    Animation swing = Still(model.nodes, "MOVE1", 4, 100);
    // Moves LP_ARM to x = 0, 0.5, 1 and 1.5. The whole position is replaced, hence the rest height
    // of 1 is given again.
    for (size_t frame = 0; frame < swing.frames.size(); ++frame)
        swing.frames[frame][1].position = {0.5f * float(frame), 1.0f, 0.0f};
    model.animations = {Still(model.nodes, "STAND1", 2, 100), swing};
    model.shapes = {draftwriter::Shape{0, {0.0f, 0.5f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}, 0}};
    return model;
}

// The shape's size is zero in every direction while the drawn box is a normal cube, so code that
// divides by a shape's size or volume meets a zero here.
Model MakeZeroSphere()
{
    Model model = CrateTexturedBox({0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f});
    model.shapes = {draftwriter::Shape{1, {0.0f, 0.5f, 0.0f}, {}, {0.0f, 0.0f, 0.0f}, 0}};
    return model;
}

// Five skins of one material each, all for the same ball; every row has to hold material 0, which
// the ball names. LP_TOP sits on the ball's top at y = 1.5.
Model MakeSkins5()
{
    Model model;
    model.nodes = {{"root", -1, {}, {}}, {"LP_TOP", 0, {0.0f, 1.5f, 0.0f}, {}}};
    model.meshes.push_back(Ball({0.0f, 0.0f, 0.0f}, 1.5f, 8, 12, kRigid, 0, 0));
    for (const char* texture : {"crate.tga", "rover_a.tga", "rover_b.tga", "walker.tga", "tree.tga"})
        model.skins.push_back({TexturedMaterial("modelDiffuse", texture)});
    model.animations = {Still(model.nodes, "STAND1", 4, 100), Still(model.nodes, "MOVE1", 2, 50),
                        Still(model.nodes, "ATTACK2", 3, 80), Still(model.nodes, "BLOCK1", 2, 100)};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// Neither collision mesh nor shape is added, so the mesh is all there is to measure. Its sizes 2,
// 3 and 4 differ, so a mix-up of axes shows.
Model MakeBoundsOnly()
{
    return CrateTexturedBox({0.0f, 1.5f, 0.0f}, {1.0f, 1.5f, 2.0f});
}

Model MakeGappedGun()
{
    Model model = CrateTexturedBox({0.0f, 0.0f, 0.5f}, {0.05f, 0.05f, 0.5f});
    // Number 3 is left out, so names and node indices drift apart: LP_FIRE04 is node 3. A search
    // that stops at the first absent number finds two of the three.
    for (const int number : {1, 2, 4})
        model.nodes.push_back(Node{"LP_FIRE0" + std::to_string(number), 0, {0.1f * float(number), 0.0f, 1.0f}, {}});
    return model;
}

Model MakeLogos()
{
    Model model = SingleNode("root");
    model.meshes.push_back(Quad({}, 0.5f, 0.5f, kStatic, 0, 0));
    std::vector<Material> row;
    // One skin row of four materials, where MakeSkins5 has rows of one. The quad names material 0,
    // so logo1 to logo3 are in the row without a mesh here that names them.
    for (int logo = 0; logo < 4; ++logo)
        row.push_back(TexturedMaterial("modelDiffuse", "logo" + std::to_string(logo) + ".tga"));
    model.skins = {row};
    model.groups = std::vector<Group>{AllMeshes("Main", model)};
    return model;
}

// Builds every model anew on each call. The paths are relative to the data folder and have to
// differ, as a repeated one would overwrite the earlier file.
std::vector<std::pair<std::string, Model>> DemoModels()
{
    return {
        {"models/demo/crate.sam", MakeCrate()},   {"models/demo/tower.sam", MakeTower()},
        {"models/demo/dust_town.sam", MakeDustTown()}, {"models/demo/dust_town_gate.sam", MakeDustTownGate()},
        {"models/demo/rover.sam", MakeRover()},
        {"models/demo/rover_lod1.sam", MakeRoverLod1()}, {"models/demo/walker.sam", MakeWalker()},
        {"models/demo/ragdoll.sam", MakeRagDoll()},   {"models/demo/humanoid.sam", MakeHumanoid()},
        {"models/demo/portrait.sam", MakePortrait()},   {"models/demo/rope.sam", MakeRope()},
        {"models/demo/tie_rope.sam", MakeTieRope()},
        {"models/demo/tree.sam", MakeTree()},     {"models/demo/pine.sam", MakePine()},
        {"models/demo/grass.sam", MakeGrass()},
        {"models/demo/road.sam", MakeRoad()},     {"models/Logos/Logos.sam", MakeLogos()},
        {"models/grass/tuft.sam", MakeTuft()},   {"models/demo/road_straight.sam", MakeRoadPiece(false)},
        {"models/demo/road_end.sam", MakeRoadPiece(true)},
        {"models/demo/bollard.sam", MakeBollard()},   {"models/demo/shard.sam", MakeShard()},
        {"models/demo/barrel.sam", MakeBarrel()},     {"models/demo/pole.sam", MakePole()},
        {"models/demo/crate_broken.sam", MakeBrokenCrate()},
        {"models/demo/barrel_broken.sam", MakeBrokenBarrel()},
        {"models/test/prim3.sam", MakePrim3()},       {"models/test/zerosphere.sam", MakeZeroSphere()},
        {"models/test/skins5.sam", MakeSkins5()},     {"models/test/boundsonly.sam", MakeBoundsOnly()},
        {"models/test/swing.sam", MakeSwing()},
        {"models/test/gappedgun.sam", MakeGappedGun()},
        {"models/vehicles/hauler/chassis.sam", MakeHaulerChassis()},
        {"models/vehicles/hauler/cabin.sam", MakeHaulerCabin()},
        {"models/vehicles/hauler/basket.sam", MakeHaulerBasket()},
        {"models/vehicles/hauler/wheel.sam", MakeHaulerWheel()},
        {"models/vehicles/hauler/shock_absorber.sam", MakeHaulerShockAbsorber()},
        {"models/vehicles/hauler/trailer_chassis.sam", MakeHaulerTrailerChassis()},
        {"models/vehicles/hauler/fivewheeler_chassis.sam", MakeFiveWheelerChassis()},
        {"models/vehicles/hauler/fivewheeler_cabin.sam", MakeFiveWheelerCabin()},
        {"models/vehicles/hauler/dmgcabin.sam", MakeDamageCabin()},
        {"models/vehicles/hauler/cannon.sam", MakeHaulerCannon()},
        {"models/vehicles/hauler/cannongun.sam", MakeHaulerCannonGun()},
        {"models/vehicles/hauler/flag.sam", MakeHaulerFlag()},
        {"models/vehicles/autogun/base.sam", MakeAutoGunBase()},
        {"models/vehicles/autogun/wreck.sam", MakeAutoGunWreck()},
        {"models/bosses/metal_arm.sam", MakeMetalArm()},
        {"models/bosses/walker_platform.sam", MakeWalkerPlatform()},
        {"models/bosses/walker_arm.sam", MakeWalkerArm()},
        {"models/monsters/submarine.sam", MakeSubmarine()},
        {"models/monsters/bat.sam", MakeBat()},
        {"models/bosses/boss04_core.sam", MakeBoss04Core()},
        {"models/bosses/boss04_fin.sam", MakeBoss04Fin()},
        {"models/bosses/boss04_station.sam", MakeBoss04Station()},
        {"models/bosses/boss04_drone.sam", MakeBoss04Drone()},
        {"models/bosses/boss03_body.sam", MakeBoss03Body()},
        {"models/bosses/boss03_cab.sam", MakeBoss03Cab()},
        {"models/bosses/boss03_wing.sam", MakeBoss03Wing()},
    };
}

bool WriteDemoModels(const std::string& dataFolder)
{
    for (const auto& [path, model] : DemoModels()) {
        const std::filesystem::path file = std::filesystem::path(dataFolder) / path;
        // With an error code the call reports failure without throwing. The code isn't read here;
        // the result of Write decides.
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        // The first file that fails ends the run, and those written before it stay on disk.
        if (!draftwriter::Encode(model).Write(file.string()))
            return false;
    }
    return true;
}

// Swaps the last extension of the file name only: models/demo/crate.sam becomes
// models/demo/crate.gam in the same folder.
std::string GamPathOf(const std::string& samPath)
{
    return std::filesystem::path(samPath).replace_extension(".gam").string();
}

// Without a render device nothing is loaded for the skins, and the rigid meshes' node-space
// blocks come from their bind matrices.
bool WriteDemoGamModels(const std::string& dataFolder)
{
    // Only the paths are used here; the model data comes from the .sam files that WriteDemoModels
    // left on disk.
    for (const auto& [path, model] : DemoModels()) {
        const std::string sam = (std::filesystem::path(dataFolder) / path).string();
        tkx::AnimatedModel loaded;
        loaded.m_LoadAllSkins = false;
        // Saving is tried only after a successful load, and the first failure of either ends the
        // run. Each pass has its own AnimatedModel, so nothing carries over from one file to the
        // next.
        if (!loaded.LoadFromDraft(sam.c_str(), true) || !loaded.SaveGAM(GamPathOf(sam).c_str()))
            return false;
    }
    return true;
}

}  // namespace modelgen
