// Builds draft model files (".sam", type "DFT") from plain descriptions, byte for byte as the
// engine's reader expects them (Engine/DraftModel/DraftRecords.h): the demo model generator
// writes the shipped models with it, and the model tests build their fixtures with it, broken
// ones included. A description is encoded into a DraftFile, an ordered list of chunk bodies
// that a test may change (cut a chunk, poke a count, drop a chunk) before it is written through
// the engine's chunk container in mode 5.
//
// Meshes keep their components planar, in list order; the influence component (22) is written
// from the per-vertex influence lists with its size 0.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace draftwriter {

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

struct Node {
    std::string name;
    int16_t parent = -1;
    Vec3 position;
    Quat rotation;
};

struct Influence {
    uint16_t node = 0;
    float weight = 0.0f;
};

struct Component {
    int32_t id = 0;
    int32_t bytesPerVertex = 0;  // 0 for the influences
    std::vector<uint8_t> data;   // vertex count x bytes per vertex
};

struct Mesh {
    int32_t kind = 1;
    int16_t material = 0;
    int16_t node = 0;
    int32_t vertexCount = 0;
    std::vector<Component> components;
    std::vector<std::vector<Influence>> influences;  // per vertex, for component 22
    std::vector<std::array<uint16_t, 3>> triangles;
};

// Components of floats (positions, normals, texture coordinates, tangents) and colours.
Component FloatComponent(int32_t id, int perVertex, const std::vector<float>& values);
Component ColourComponent(const std::vector<uint32_t>& colours);
Component InfluenceComponent();

struct NodeFrame {
    Vec3 position;
    Quat rotation;
};

struct Reparent {
    int32_t flags = 0;
    int16_t node = 0;
    int16_t newParent = -1;
};

struct Animation {
    std::string name;
    int32_t frameTime = 30;
    int32_t next = -1;
    std::vector<Reparent> reparents;
    std::vector<std::vector<NodeFrame>> frames;  // per frame, one per node
};

struct Binding {
    std::string texture;
    int32_t texCoords = 0;
    int32_t kind = 0;
};

struct Material {
    std::array<float, 17> colours = {1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::string effect;
    std::vector<Binding> bindings;
};

struct ShaderParam {
    std::string name;
    int32_t kind = 3;  // 0 matrix, 1 four floats, 2 three, 3 one
    std::array<float, 16> value = {};
};

struct Shape {
    int32_t kind = 0;  // 0 box, 1 sphere, 2 capsule
    Vec3 position;
    Quat rotation;
    Vec3 size;
    int32_t group = 0;  // not written in versions 0 and 1
};

struct NodeShape {
    Shape shape;
    int32_t node = 0;
};

struct JointLimit {
    int32_t node = 0;
    Vec3 minimum;
    Vec3 maximum;
};

struct Group {
    std::string name;
    int32_t largest = 0;
    int32_t smallest = 0;
    std::vector<int32_t> meshes;
};

struct Model {
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Animation> animations;
    std::vector<std::vector<Material>> skins;  // rows of materials; the header counts row 0
    std::vector<std::vector<std::vector<ShaderParam>>> shaderParams;  // per row and material; empty: no chunk 12
    bool singleSkinChunk = false;  // row 0 in chunk 2 instead of chunk 8 (older files)
    std::vector<Vec3> collisionVertices;
    std::vector<std::array<uint16_t, 3>> collisionTriangles;
    std::vector<Shape> shapes;
    std::vector<NodeShape> nodeShapes;
    std::vector<JointLimit> jointLimits;
    std::optional<std::vector<Group>> groups;  // none: no chunk 9
};

struct DraftFile {
    std::string type = "DFT";
    uint32_t version = 2;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> chunks;  // in file order

    // The body of the chunk, or null.
    std::vector<uint8_t>* Find(uint32_t id);
    void Remove(uint32_t id);
    // Through the engine's chunk container (mode 5); false when the file can't be written.
    bool Write(const std::string& path) const;
};

// The chunks in the engine writer's order: 6, 3, 1, 4 (with animations), 8 or 2 (with skins),
// 12 (with shader parameters), 5, 7, 10, 11 (when not empty), 9 (with groups). Version 0 and 1
// files get 44-byte shapes.
DraftFile Encode(const Model& model, uint32_t version = 2);

// Little-endian packed fields, for tests that patch a chunk.
template <class T> void Poke(std::vector<uint8_t>& bytes, size_t offset, const T& value)
{
    const auto* from = reinterpret_cast<const uint8_t*>(&value);
    for (size_t i = 0; i < sizeof value; ++i)
        bytes.at(offset + i) = from[i];
}

}  // namespace draftwriter
