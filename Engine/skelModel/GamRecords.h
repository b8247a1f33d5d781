// The records of a tagged model file (".gam": a chunk file of type "IVR", version 1) as the file
// stores them: the load-ready form of an AnimatedModel, written by AnimatedModel::SaveGAM and
// read by AnimatedModel::LoadGAM.
//
// Chunks in the order written: 1 header, 2 nodes, 4 meshes and then the model bounds, 8
// animations, 15 skins, 256 shader parameters, 16 collision mesh, 32 physics shapes, 64 node
// shapes, 128 joint limits (the four only when not empty), 240 configuration groups. Chunks 1,
// 2, 4, 8 and 15 are required. Numbers are little-endian and records packed.
//
// Per mesh, after its header: the vertices in the mesh's format; for a rigid mesh a second
// block of as many bytes, the vertices in the space of the mesh's node (what its device buffer
// holds); for a skinned mesh one weight record per vertex; the triangles as uint16 indices.
// Chunk 15 opens with the int32 row count, then per row and material a material record and its
// bindings. Chunk 256 holds per row and material an int32 count and the parameters. Chunks 16,
// 32, 64 and 128 open with int32 counts (16: vertices, then triangles); chunk 240 with the
// int32 group count, then per group its header, the int32 mesh indices, the int32 variant
// count and per variant an int32 count and that many int32 positions within the group.
#pragma once
#include <cstdint>

namespace tkx {

inline constexpr const char* kGamFileType = "IVR";
inline constexpr uint32_t kGamFileVersion = 1;

enum GamChunk : uint32_t {
    GAM_HEADER = 1,
    GAM_NODES = 2,
    GAM_MESHES = 4,
    GAM_ANIMATIONS = 8,
    GAM_SKINS = 15,
    GAM_COLLISION = 16,
    GAM_SHAPES = 32,
    GAM_NODE_SHAPES = 64,
    GAM_JOINT_LIMITS = 128,
    GAM_GROUPS = 240,
    GAM_SHADER_PARAMS = 256,
};

#pragma pack(push, 1)
struct GamHeader {
    int16_t meshCounts[3];  // kinds 1, 2 and 4
    int16_t animationCount;
    int16_t materialCount;  // materials per skin row
    int16_t nodeCount;
    int32_t configurationCount;
};
struct GamNode {
    char name[40];
    int32_t parent;
    float position[3];
    float rotation[4];  // x, y, z, w
    float bindMatrix[16];  // row by row
};
struct GamMeshHeader {
    char name[40];
    int32_t kind;
    int32_t node;
    int32_t configurationGroup;
    int32_t material;
    int32_t vertexStride;
    int32_t vertexFormat;
    int32_t vertexCount;
    int32_t triangleCount;
};
struct GamInfluence {
    int16_t node;
    float weight;
    float position[3];
    float normal[3];
};
struct GamSkinWeights {
    uint16_t count;
    GamInfluence influences[4];
};
struct GamBounds {
    float minimum[3];
    float maximum[3];
};
struct GamAnimationHeader {
    char name[25];
    int16_t frameCount;
    int16_t frameTime;  // milliseconds
    int16_t next;       // not read: the action binding sets it
    int16_t reparentCount;
    int16_t trackCount;
    int32_t actionId;
};
struct GamReparent {
    int32_t flags;
    int16_t node;
    int16_t newParent;
};
struct GamKey {
    int16_t node;
    float position[3];
    float rotation[4];
};
struct GamMaterial {
    float colours[17];  // diffuse, ambient, specular, emissive, power
    int32_t bindingCount;
    char effect[100];
};
struct GamBinding {
    char textureName[40];
    int32_t texCoords;
    int32_t kind;
};
struct GamShaderParam {
    char name[40];
    int32_t kind;
    float value[16];
};
struct GamGroupHeader {
    char name[20];
    int32_t smallest;
    int32_t largest;
    int32_t meshCount;
};
#pragma pack(pop)
static_assert(sizeof(GamHeader) == 16 && sizeof(GamNode) == 136 && sizeof(GamMeshHeader) == 72);
static_assert(sizeof(GamInfluence) == 30 && sizeof(GamSkinWeights) == 122 && sizeof(GamBounds) == 24);
static_assert(sizeof(GamAnimationHeader) == 39 && sizeof(GamReparent) == 8 && sizeof(GamKey) == 30);
static_assert(sizeof(GamMaterial) == 172 && sizeof(GamBinding) == 48 && sizeof(GamShaderParam) == 108);
static_assert(sizeof(GamGroupHeader) == 32);

}  // namespace tkx
