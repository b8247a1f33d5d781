// One mesh of an AnimatedModel: its vertices in one of the engine's vertex formats, its
// triangles, the skin weights of a skinned mesh and its slots in the device's shared vertex
// and index buffers. A rigid mesh (kind 1) hangs on one node and a static one (kind 4) is drawn
// in model space, both from a device vertex buffer; a skinned mesh (kind 2) is deformed on the
// CPU per instance and streamed to the device at each draw. The model readers fill a mesh; the
// mesh owns its system-memory blocks and gives its device slots back through ReleaseDeviceBuffers.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "dxrender9/DeviceTypes.h"

#include <cstdint>

class CMatrix;

namespace tkx {

class IDevice;

// A vertex component the mesh was built from (the draft model file's component ids).
struct VertexComponent {
    int32_t id = 0;
    int32_t bytesPerVertex = 0;
};

// Up to four node influences of one vertex of a skinned mesh. Position and normal are in the
// space of the influencing node: the deformed vertex is the weighted sum of the node's current
// model-space matrix applied to them.
struct SkinWeights {
    struct Influence {
        int16_t node = 0;
        float weight = 0.0f;
        float position[3] = {};
        float normal[3] = {};
    };
    uint16_t count = 0;
    Influence influences[4];
};

// The faces the stencil shadow volumes read. No model reader fills it, so it stays empty.
struct MeshFaceTable {
    Vector<uint16_t> triangles;   // three vertex indices per triangle
    Vector<CVector> positions;
    Vector<CVector> normals;      // one per triangle
};

class ModelMesh {
public:
    enum Kind : int32_t { RIGID = 1, SKINNED = 2, STATIC = 4 };

    ModelMesh() = default;
    ModelMesh(const ModelMesh&) = delete;
    ModelMesh& operator=(const ModelMesh&) = delete;
    ModelMesh(ModelMesh&&) = default;
    ModelMesh& operator=(ModelMesh&&) = default;

    // The index-buffer slot, and for rigid and static meshes the vertex-buffer slot, given back
    // to the device; slots that don't exist are left alone.
    void ReleaseDeviceBuffers(IDevice& device);
    // A slot in the device's shared vertex buffer, filled with the given vertexCount x
    // vertexStride bytes; the slot's handle stays negative when the device has no room.
    void UploadVertices(IDevice& device, const Vector<uint8_t>& bytes);
    // A slot in the device's shared index buffer, filled with the mesh's indices.
    void UploadIndices(IDevice& device);

    char name[40] = {};
    int32_t kind = RIGID;
    int32_t node = -1;  // the node of a rigid mesh; a mesh on node -1 is never drawn or skinned
    int32_t index = 0;
    int32_t configurationGroup = 0;
    int32_t material = 0;  // index within a skin row; negative: the first material of row 0
    const Vector<SkinRow>* skins = nullptr;  // the owning model's skin rows

    Vector<VertexComponent> components;
    int32_t vertexStride = 0;
    int32_t vertexFormat = 0;  // index of the device vertex format (VERTEX_XYZ ...)
    int32_t vertexCount = 0;
    Vector<uint8_t> vertices;  // vertexCount x vertexStride bytes
    int32_t drawVertexCount = 0;
    Vector<uint8_t> sourceVertices;  // what skinning starts from; empty: the vertices themselves
    Vector<SkinWeights> skinWeights;  // skinned meshes: one per vertex
    Vector<uint8_t> extraBlock;
    Vector<uint16_t> indices;  // three per triangle
    int32_t triangleCount = 0;
    int32_t indexCount = 0;
    int32_t reservedWord = -1;
    VbPoolField vertexBuffer{0, 0, 0, VertexType(0), -1};
    IbPoolField indexBuffer{0, 0, 0, -1};
    MeshFaceTable faces;

    const uint8_t* SourceVertices() const { return sourceVertices.empty() ? vertices.data() : sourceVertices.data(); }
};

// The mesh's vertices in the space of its node: positions, normals and, in the two formats with
// a tangent, tangents carried through the node's bind matrix. A rigid mesh's device buffer
// holds them.
Vector<uint8_t> NodeSpaceVertices(const ModelMesh& mesh, const CMatrix& bindMatrix);

}  // namespace tkx
