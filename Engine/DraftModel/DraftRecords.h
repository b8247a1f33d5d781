// The records of a draft model file (".sam": a chunk file of type "DFT", versions 0 to 2) as the
// file stores them, and the draft form of nodes, meshes and animations that the reader keeps
// until the import (AnimatedModel::ImportSam) turns them into the model's runtime records.
//
// Chunks: 6 header, 3 nodes, 1 meshes, 4 animations, 8 skins (or one row in 2), 12 shader
// parameters, 5 collision mesh, 7 physics shapes, 10 node shapes, 11 joint limits, 9
// configuration groups. Numbers are little-endian and records packed: a mesh header puts an
// int32 at offset 6. A mesh keeps each vertex component as one block; the interleaved vertex
// is one of seven vertex formats (DraftVertexFormat.h).
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/skelModel/ModelMesh.h"

#include <cstdint>

namespace tkx {

inline constexpr const char* kDraftFileType = "DFT";
inline constexpr uint32_t kDraftFileVersion = 2;

enum DraftChunk : uint32_t {
    DRAFT_MESHES = 1,
    DRAFT_SINGLE_SKIN = 2,
    DRAFT_NODES = 3,
    DRAFT_ANIMATIONS = 4,
    DRAFT_COLLISION = 5,
    DRAFT_HEADER = 6,
    DRAFT_SHAPES = 7,
    DRAFT_SKINS = 8,
    DRAFT_GROUPS = 9,
    DRAFT_NODE_SHAPES = 10,
    DRAFT_JOINT_LIMITS = 11,
    DRAFT_SHADER_PARAMS = 12,
};

enum DraftComponentId : int32_t {
    DRAFT_POSITION = 0,
    DRAFT_NORMAL = 1,
    DRAFT_COLOUR = 2,
    DRAFT_TEXCOORDS_1 = 3,
    DRAFT_TEXCOORDS_2 = 4,
    DRAFT_TEXCOORDS_3 = 5,
    DRAFT_TANGENT = 20,
    DRAFT_BINORMAL = 21,
    DRAFT_INFLUENCES = 22,  // variable size: per vertex a uint32 count n and n {uint16 node, float weight}
};

#pragma pack(push, 1)
struct DraftHeader {
    uint32_t meshCount;
    uint32_t materialsPerRow;
    uint32_t nodeCount;
    uint32_t animationCount;
};
struct DraftNode {
    char name[40];
    int16_t parent;  // -1 for a root
    float position[3];
    float rotation[4];  // x, y, z, w
    float scale[3];     // written 1, 1, 1; not used
};
struct DraftMeshHeader {
    int32_t kind;
    int16_t material;
    int32_t vertexCount;
    int32_t triangleCount;
    int16_t node;  // of a rigid or static mesh
    int32_t componentCount;
};
struct DraftAnimationHeader {
    char name[25];
    int32_t frameCount;
    int32_t frameTime;  // milliseconds
    int32_t next;       // replaced by the action binding
    int32_t reparentCount;
};
struct DraftReparent {
    int32_t flags;
    int16_t node;
    int16_t newParent;
};
struct DraftNodeFrame {
    float position[3];
    float rotation[4];
    float scale[3];  // written 1, 1, 1; not used
};
struct DraftInfluenceRecord {
    uint16_t node;
    float weight;
};
struct DraftGroupHeader {
    char name[20];
    int32_t largest;
    int32_t smallest;
    uint32_t meshCount;
};
struct DraftShaderParam {
    char name[40];
    int32_t kind;
    float value[16];
};
#pragma pack(pop)
static_assert(sizeof(DraftHeader) == 16 && sizeof(DraftNode) == 82 && sizeof(DraftMeshHeader) == 20);
static_assert(sizeof(DraftAnimationHeader) == 41 && sizeof(DraftReparent) == 8 && sizeof(DraftNodeFrame) == 40);
static_assert(sizeof(DraftInfluenceRecord) == 6 && sizeof(DraftGroupHeader) == 32 && sizeof(DraftShaderParam) == 108);

// Shapes of versions 0 and 1 lack the trailing group.
inline constexpr size_t kLegacyShapeBytes = 44;

struct DraftInfluence {
    int32_t node = 0;
    float weight = 0.0f;
};

struct DraftMesh {
    DraftMeshHeader header = {};
    int32_t vertexFormat = 0;
    int32_t vertexStride = 0;
    Vector<VertexComponent> components;
    Vector<Vector<uint8_t>> data;                // per component, vertex by vertex; empty for 22
    Vector<Vector<DraftInfluence>> influences;  // per vertex, when the mesh has component 22
    Vector<uint16_t> triangles;                  // three vertex indices per triangle

    // Index in the component list, or -1.
    int Find(int32_t id) const
    {
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].id == id)
                return int(i);
        return -1;
    }
};

struct DraftAnimation {
    DraftAnimationHeader header = {};
    Vector<DraftReparent> reparents;
    Vector<DraftNodeFrame> frames;  // frame count x node count, frame by frame
};

}  // namespace tkx
