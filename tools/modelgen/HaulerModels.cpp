#include "tools/modelgen/HaulerModels.h"

#include "tools/modelgen/ModelGeometry.h"
#include "tools/modelgen/ModelPoses.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

namespace modelgen {

using draftwriter::Binding;
using draftwriter::Group;
using draftwriter::JointLimit;
using draftwriter::Material;
using draftwriter::Model;
using draftwriter::Node;
using draftwriter::Shape;
using draftwriter::Vec3;

namespace {

constexpr int32_t kRigidMesh = 1;
constexpr int32_t kStaticMesh = 4;
constexpr int32_t kMaskTexture = 5;
constexpr int32_t kMatrixParam = 0;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

struct LinkPoint {
    const char* name;
    Vec3 position;
};

// The textures the paint rows of the cabins and the shock absorber take in turn.
const char* const kPaints[] = {"rover_b.tga", "rover_a.tga", "crate.tga", "rover_wheel.tga"};


// A root node with the link points under it, the skin of one texture and the meshes in one group.
Model PartModel(const std::vector<LinkPoint>& points, const char* texture)
{
    Model model;
    model.nodes.push_back(Node{"root", -1, {}, {}});
    for (const LinkPoint& point : points)
        model.nodes.push_back(Node{point.name, 0, point.position, {}});
    model.skins = {{DiffuseMaterial(texture)}};
    return model;
}

// The skin rows: the paints in turn.
void PaintRows(Model& model, int rows)
{
    model.skins.clear();
    for (int row = 0; row < rows; ++row)
        model.skins.push_back({DiffuseMaterial(kPaints[size_t(row) % std::size(kPaints)])});
}

// Each axle's wheel points at the chassis' sides and the shock-absorber points above them.
std::vector<LinkPoint> AxlePoints(const std::vector<float>& axles, std::vector<std::string>& names)
{
    names.clear();
    for (size_t axle = 0; axle < axles.size(); ++axle)
        for (const char* prefix : {"LP_WHL0", "LP_SSP0"})
            for (const char* side : {"L", "R"})
                names.push_back(prefix + std::to_string(axle + 1) + side);
    std::vector<LinkPoint> points;
    size_t name = 0;
    for (const float z : axles)
        for (const float x : {-1.1f, 1.1f, -0.9f, 0.9f})
            points.push_back({names[name++].c_str(), {x, std::fabs(x) > 1.0f ? 0.45f : 0.7f, z}});
    return points;
}

// The paint rows as masked materials: even rows name the trade mask, odd ones the war mask, and
// every row's colour matrix is white, so the rows look as their paint until a custom skin
// colours one.
void MaskRows(Model& model)
{
    model.shaderParams.clear();
    for (size_t row = 0; row < model.skins.size(); ++row) {
        for (Material& material : model.skins[row]) {
            material.effect = "modelMask";
            material.bindings.push_back(Binding{row % 2 == 0 ? "cabin_mt.tga" : "cabin_mw.tga", 0, kMaskTexture});
        }
        draftwriter::ShaderParam white{"MASK_COLORS", kMatrixParam, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}};
        model.shaderParams.push_back(std::vector<std::vector<draftwriter::ShaderParam>>(model.skins[row].size(), {white}));
    }
}

void GroupAllMeshes(Model& model)
{
    Group group{"Main", int32_t(model.meshes.size()), int32_t(model.meshes.size()), {}};
    for (size_t i = 0; i < model.meshes.size(); ++i)
        group.meshes.push_back(int32_t(i));
    model.groups = std::vector<Group>{group};
}

// The box as a mesh, as the physics box of purpose 0 and as the collision mesh.
void AddSolidBox(Model& model, Vec3 centre, Vec3 half)
{
    model.meshes.push_back(Box(centre, half, kStaticMesh, 0, 0));
    model.shapes.push_back(Shape{0, centre, {}, {2.0f * half.x, 2.0f * half.y, 2.0f * half.z}, 0});
    BoxCollision(centre, half, model.collisionVertices, model.collisionTriangles);
}

int NodeOf(const Model& model, const char* name)
{
    for (size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].name == name)
            return int(i);
    return -1;
}

// The turn limits about up (y) of a mount, in degrees.
void LimitTurn(Model& model, const char* name, float lowest, float highest)
{
    model.jointLimits.push_back(JointLimit{NodeOf(model, name), {0.0f, lowest * kDegree, 0.0f}, {0.0f, highest * kDegree, 0.0f}});
}

// The limits of a turn about X, in degrees.
void LimitPitch(Model& model, const char* name, float lowest, float highest)
{
    model.jointLimits.push_back(JointLimit{NodeOf(model, name), {lowest * kDegree, 0.0f, 0.0f}, {highest * kDegree, 0.0f, 0.0f}});
}

constexpr int kCannonBarrels = 3;
constexpr float kBarrelSpacing = 0.12f;
constexpr float kBarrelLength = 1.2f;
constexpr float kRecoilStroke = 0.08f;

// The fire action: the barrels run back and return.
draftwriter::Animation BarrelKick(const std::vector<Node>& nodes)
{
    draftwriter::Animation kick = Still(nodes, "MOVE1", 4, 60);
    kick.frames[1][0].position.z = -kRecoilStroke;
    kick.frames[2][0].position.z = -0.5f * kRecoilStroke;
    return kick;
}

}  // namespace

Model MakeHaulerChassis()
{
    std::vector<std::string> names;
    std::vector<LinkPoint> points = AxlePoints({1.5f, -1.5f}, names);
    points.insert(points.begin(), {{"LP_CABIN", {0.0f, 0.8f, 1.2f}}, {"LP_BASKET", {0.0f, 0.8f, -0.9f}}});
    points.push_back({"LP_TRAIL01", {0.0f, 0.5f, -2.3f}});
    // The upgrade slots: ram spikes at the front, the mine pusher at the back, the jumper beneath
    // and the booster behind the basket.
    points.push_back({"LP_THORNS", {0.0f, 0.6f, 2.2f}});
    points.push_back({"LP_MINES", {0.0f, 0.5f, -2.2f}});
    points.push_back({"LP_JUMPER", {0.0f, 0.4f, 0.0f}});
    points.push_back({"LP_NITRO", {0.0f, 0.7f, -2.0f}});
    Model model = PartModel(points, "rover_a.tga");
    AddSolidBox(model, {0.0f, 0.6f, 0.0f}, {1.0f, 0.2f, 2.2f});
    GroupAllMeshes(model);
    return model;
}

Model MakeHaulerTrailerChassis()
{
    std::vector<std::string> names;
    std::vector<LinkPoint> points = AxlePoints({-0.3f}, names);
    points.push_back({"LP_TRAIL01", {0.0f, 1.0f, 2.4f}});
    Model model = PartModel(points, "rover_a.tga");
    AddSolidBox(model, {0.0f, 0.6f, 0.0f}, {1.0f, 0.2f, 1.5f});
    // The drawbar up to the hitch, drawn only: it never meets the towing vehicle's basket.
    model.meshes.push_back(Box({0.0f, 0.92f, 1.95f}, {0.08f, 0.08f, 0.45f}, kStaticMesh, 0, 0));
    GroupAllMeshes(model);
    return model;
}

Model MakeFiveWheelerChassis()
{
    std::vector<std::string> names;
    std::vector<LinkPoint> points = AxlePoints({2.2f, 0.0f, -2.2f}, names);
    points.insert(points.begin(), {{"LP_CABIN", {0.0f, 0.8f, 1.9f}}, {"LP_BASKET", {0.0f, 0.8f, -1.0f}}});
    Model model = PartModel(points, "rover_a.tga");
    AddSolidBox(model, {0.0f, 0.6f, 0.0f}, {1.0f, 0.2f, 3.0f});
    GroupAllMeshes(model);
    return model;
}

Model MakeHaulerCabin()
{
    Model model = PartModel({{"LP_GUN01", {0.0f, 1.45f, 0.3f}},
                             {"LP_GUN02", {0.0f, 1.45f, -0.5f}},
                             {"LP_GUN03", {0.6f, 1.45f, -0.1f}}},
                            "rover_b.tga");
    AddSolidBox(model, {0.0f, 0.7f, 0.0f}, {0.9f, 0.7f, 0.8f});
    LimitTurn(model, "LP_GUN01", -60.0f, 60.0f);
    LimitTurn(model, "LP_GUN02", 0.0f, 90.0f);
    PaintRows(model, 12);
    // The last own row is the one the player's custom skin is painted into: it wears the paint
    // of row 0, the hauler's own, so that a player's hauler looks as it did until recoloured.
    model.skins.back() = model.skins.front();
    MaskRows(model);
    GroupAllMeshes(model);
    return model;
}

// The hull's four looks (intact, dented, broken, wrecked) in the group "Hull", one at a time,
// and a lamp on the roof in the group "Lamp". The intact hull hangs on the node "hull", the lamp
// on "lamp"; LP_LIGHT1 hangs from "hull" and LP_PROJECTOR from "lamp", so the light goes with
// the intact hull and the projector stays.
Model MakeDamageCabin()
{
    Model model;
    model.nodes = {Node{"root", -1, {}, {}}, Node{"hull", 0, {}, {}}, Node{"lamp", 0, {}, {}},
                   Node{"LP_LIGHT1", 1, {0.0f, 1.0f, 0.85f}, {}}, Node{"LP_PROJECTOR", 2, {0.0f, 1.55f, 0.5f}, {}}};
    model.skins = {{DiffuseMaterial("rover_b.tga"), DiffuseMaterial("rover_a.tga"), DiffuseMaterial("crate.tga"), DiffuseMaterial("rover_wheel.tga")}};
    const Vec3 centre{0.0f, 0.7f, 0.0f};
    model.meshes.push_back(Box(centre, {0.9f, 0.7f, 0.8f}, kStaticMesh, 1, 0));
    model.meshes.push_back(Box({0.0f, 0.65f, 0.0f}, {0.9f, 0.65f, 0.75f}, kStaticMesh, 0, 1));
    model.meshes.push_back(Box({0.0f, 0.5f, -0.1f}, {0.85f, 0.5f, 0.65f}, kStaticMesh, 0, 2));
    model.meshes.push_back(Box({0.0f, 0.25f, -0.1f}, {0.8f, 0.25f, 0.6f}, kStaticMesh, 0, 3));
    model.meshes.push_back(Box({0.0f, 1.5f, 0.5f}, {0.2f, 0.1f, 0.1f}, kStaticMesh, 2, 1));
    model.shapes.push_back(Shape{0, centre, {}, {1.8f, 1.4f, 1.6f}, 0});
    model.shapes.push_back(Shape{0, {0.0f, 0.5f, 0.5f}, {}, {0.6f, 0.4f, 0.4f}, 1});
    model.shapes.push_back(Shape{1, {0.0f, 1.0f, -0.2f}, {}, {0.3f, 0.0f, 0.0f}, 2});
    BoxCollision(centre, {0.9f, 0.7f, 0.8f}, model.collisionVertices, model.collisionTriangles);
    model.groups = std::vector<Group>{Group{"Hull", 1, 1, {0, 1, 2, 3}}, Group{"Lamp", 1, 1, {4}}};
    return model;
}

Model MakeFiveWheelerCabin()
{
    Model model = PartModel({}, "rover_b.tga");
    AddSolidBox(model, {0.0f, 0.6f, 0.0f}, {0.9f, 0.6f, 0.9f});
    PaintRows(model, 11);
    GroupAllMeshes(model);
    return model;
}

Model MakeHaulerBasket()
{
    Model model = PartModel({{"LP_TRAIL01", {0.0f, 0.2f, -1.5f}}}, "crate.tga");
    AddSolidBox(model, {0.0f, 0.15f, 0.0f}, {1.0f, 0.15f, 1.4f});
    // The cargo grid: three slats along and four across the bed.
    for (int along = -1; along <= 1; ++along)
        model.meshes.push_back(Box({0.6f * float(along), 0.34f, 0.0f}, {0.04f, 0.04f, 1.4f}, kStaticMesh, 0, 0));
    for (int across = 0; across < 4; ++across)
        model.meshes.push_back(Box({0.0f, 0.34f, -1.05f + 0.7f * float(across)}, {1.0f, 0.04f, 0.04f}, kStaticMesh, 0, 0));
    GroupAllMeshes(model);
    return model;
}

Model MakeHaulerCannon()
{
    Model model = PartModel({{"LP_GUN", {0.0f, 0.35f, 0.1f}}}, "rover_b.tga");
    AddSolidBox(model, {0.0f, 0.15f, 0.0f}, {0.3f, 0.15f, 0.3f});
    LimitPitch(model, "LP_GUN", -30.0f, 10.0f);
    model.animations = {Still(model.nodes, "STAND1", 2, 100), Still(model.nodes, "MOVE1", 4, 60)};
    GroupAllMeshes(model);
    return model;
}

// The load points' +Y, the way a shell leaves, is turned onto +Z.
Model MakeHaulerCannonGun()
{
    Model model = PartModel({}, "rover_a.tga");
    for (int barrel = 0; barrel < kCannonBarrels; ++barrel) {
        const float x = kBarrelSpacing * float(barrel - 1);
        model.meshes.push_back(Box({x, 0.0f, 0.5f * kBarrelLength}, {0.04f, 0.04f, 0.5f * kBarrelLength}, kStaticMesh, 0, 0));
        model.nodes.push_back(Node{"LP_FIRE0" + std::to_string(barrel + 1), 0, {x, 0.0f, kBarrelLength},
                                   AxisTurn({1.0f, 0.0f, 0.0f}, 90.0f * kDegree)});
    }
    model.shapes.push_back(Shape{0, {0.0f, 0.0f, 0.5f * kBarrelLength}, {}, {0.32f, 0.08f, kBarrelLength}, 0});
    model.animations = {Still(model.nodes, "STAND1", 2, 100), BarrelKick(model.nodes)};
    GroupAllMeshes(model);
    return model;
}

namespace {

constexpr float kMastHeight = 2.4f;
constexpr float kClothLength = 1.6f;
constexpr float kClothHeight = 0.9f;
constexpr int kClothNode = 1;

// The cloth turned about the mast by each frame's angle (degrees), hanging by the droop.
draftwriter::Animation ClothPoses(const std::vector<Node>& nodes, const char* name, int frameTime,
                                  const std::vector<float>& swings, float droop)
{
    draftwriter::Animation animation = Still(nodes, name, int(swings.size()), frameTime);
    for (size_t frame = 0; frame < swings.size(); ++frame) {
        const draftwriter::Quat swing = AxisTurn({0.0f, 1.0f, 0.0f}, swings[frame] * kDegree);
        const draftwriter::Quat hang = AxisTurn({1.0f, 0.0f, 0.0f}, droop * kDegree);
        // The swing about the mast after the droop about the cloth's edge.
        animation.frames[frame][kClothNode].rotation = {
            swing.w * hang.x + swing.x * hang.w + swing.y * hang.z - swing.z * hang.y,
            swing.w * hang.y - swing.x * hang.z + swing.y * hang.w + swing.z * hang.x,
            swing.w * hang.z + swing.x * hang.y - swing.y * hang.x + swing.z * hang.w,
            swing.w * hang.w - swing.x * hang.x - swing.y * hang.y - swing.z * hang.z};
    }
    return animation;
}

}  // namespace

Model MakeHaulerFlag()
{
    Model model = PartModel({{"cloth", {0.0f, kMastHeight, 0.0f}}}, "crate.tga");
    AddSolidBox(model, {0.0f, 0.5f * kMastHeight, 0.0f}, {0.03f, 0.5f * kMastHeight, 0.03f});
    model.meshes.push_back(Box({0.0f, kMastHeight - 0.5f * kClothHeight, -0.5f * kClothLength},
                               {0.01f, 0.5f * kClothHeight, 0.5f * kClothLength}, kRigidMesh, kClothNode, 1));
    // The cloth's checker of its own.
    model.skins[0].push_back(DiffuseMaterial("walker.tga"));
    const std::vector<Node>& nodes = model.nodes;
    model.animations = {
        ClothPoses(nodes, "STAND1", 100, {0.0f, 0.0f}, 70.0f),
        ClothPoses(nodes, "MOVE1", 80, {0.0f, 10.0f, 20.0f}, 20.0f),
        ClothPoses(nodes, "MOVE2", 80, {20.0f, 10.0f, -10.0f, -20.0f, -10.0f, 10.0f}, 0.0f),
        ClothPoses(nodes, "DEATH1", 120, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f),
    };
    for (size_t frame = 0; frame < model.animations[3].frames.size(); ++frame)
        model.animations[3].frames[frame][kClothNode].rotation =
            AxisTurn({1.0f, 0.0f, 0.0f}, 70.0f * kDegree * float(frame) / 3.0f);
    GroupAllMeshes(model);
    return model;
}

Model MakeAutoGunBase()
{
    Model model = PartModel({{"LP_GUN01", {0.0f, 0.9f, 0.0f}}}, "rover_a.tga");
    AddSolidBox(model, {0.0f, 0.45f, 0.0f}, {0.6f, 0.45f, 0.6f});
    LimitTurn(model, "LP_GUN01", -190.0f, 190.0f);
    GroupAllMeshes(model);
    return model;
}

Model MakeAutoGunWreck()
{
    Model model = PartModel({}, "crate.tga");
    AddSolidBox(model, {0.0f, 0.2f, 0.0f}, {0.7f, 0.2f, 0.7f});
    // A torn plate leaning on the stump.
    model.meshes.push_back(Box({0.3f, 0.5f, -0.1f}, {0.25f, 0.08f, 0.35f}, kStaticMesh, 0, 0));
    GroupAllMeshes(model);
    return model;
}

Model MakeHaulerWheel()
{
    Model model = PartModel({}, "rover_wheel.tga");
    model.meshes.push_back(Box({}, {0.15f, 0.45f, 0.45f}, kStaticMesh, 0, 0));
    model.meshes.push_back(Box({}, {0.16f, 0.25f, 0.25f}, kStaticMesh, 0, 0));
    model.shapes.push_back(Shape{1, {}, {}, {0.45f, 0.0f, 0.0f}, 0});
    BoxCollision({}, {0.15f, 0.45f, 0.45f}, model.collisionVertices, model.collisionTriangles);
    // Configuration 0 with its tyre, 1 (broken) with the rim alone.
    model.groups = std::vector<Group>{Group{"Tyre", 1, 0, {0}}, Group{"Rim", 1, 1, {1}}};
    return model;
}

Model MakeHaulerShockAbsorber()
{
    Model model = PartModel({}, "rover_a.tga");
    model.meshes.push_back(Box({0.0f, -0.12f, 0.0f}, {0.05f, 0.12f, 0.05f}, kStaticMesh, 0, 0));
    PaintRows(model, 4);
    GroupAllMeshes(model);
    return model;
}

// The platform lies on the bow's deck and folds down over the bow in its opening (STAND2).
Model MakeSubmarine()
{
    Model model = PartModel({{"LP_PART01", {0.0f, 0.4f, 10.5f}}, {"PLATFORM", {0.0f, 2.0f, 7.5f}}}, "rover_b.tga");
    AddSolidBox(model, {0.0f, 1.0f, 0.0f}, {2.5f, 1.0f, 8.0f});
    model.meshes.push_back(Box({0.0f, 2.8f, -2.0f}, {0.8f, 0.8f, 1.6f}, kStaticMesh, 0, 0));
    model.meshes.push_back(Box({0.0f, 0.05f, 1.5f}, {1.4f, 0.05f, 1.5f}, kRigidMesh, 2, 0));
    draftwriter::Animation opening = Still(model.nodes, "STAND2", 5, 100);
    for (size_t frame = 0; frame < opening.frames.size(); ++frame)
        opening.frames[frame][2].rotation = AxisTurn({1.0f, 0.0f, 0.0f}, 20.0f * kDegree * float(frame));
    model.animations = {Still(model.nodes, "STAND1", 2, 100), opening};
    GroupAllMeshes(model);
    return model;
}

// The wings (nodes WING_L and WING_R) beat in MOVE1.
Model MakeBat()
{
    Model model = PartModel({{"LP_GUN01", {0.0f, -0.3f, 0.3f}}, {"WING_L", {-0.3f, 0.1f, 0.0f}},
                             {"WING_R", {0.3f, 0.1f, 0.0f}}},
                            "crate.tga");
    AddSolidBox(model, {0.0f, 0.0f, 0.0f}, {0.3f, 0.25f, 0.5f});
    model.meshes.push_back(Box({-0.7f, 0.0f, 0.0f}, {0.7f, 0.04f, 0.4f}, kRigidMesh, 2, 0));
    model.meshes.push_back(Box({0.7f, 0.0f, 0.0f}, {0.7f, 0.04f, 0.4f}, kRigidMesh, 3, 0));
    draftwriter::Animation beat = Still(model.nodes, "MOVE1", 4, 80);
    const float angles[] = {0.0f, 35.0f, 0.0f, -35.0f};
    for (size_t frame = 0; frame < beat.frames.size(); ++frame) {
        beat.frames[frame][2].rotation = AxisTurn({0.0f, 0.0f, 1.0f}, -angles[frame] * kDegree);
        beat.frames[frame][3].rotation = AxisTurn({0.0f, 0.0f, 1.0f}, angles[frame] * kDegree);
    }
    model.animations = {Still(model.nodes, "STAND1", 2, 100), beat};
    GroupAllMeshes(model);
    return model;
}

}  // namespace modelgen
