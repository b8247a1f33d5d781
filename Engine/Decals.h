// A decal set holds the decals stuck on one model (bullet holes, scorches): every SgDecalsNode
// embeds one, and the decals server feeds it placements and draws it.
//
// AddDecal clips the model's triangles that face along the decal's axis against the decal's
// box and stores the pieces, with texture coordinates across the box, in a fixed ring of 1000
// vertices and 2000 indices in the device's shared pools; when the ring is full the oldest
// decals give way, and the gap they leave is filled with degenerate triangles. A decal on a
// moving part follows that part's live matrix: each vertex carries the index of its transform,
// resolved by "data/shaders/decals.vs" against the matrix array the set sends when it draws.
// Reproject moves the decals of a replaced mesh onto the new one with a short ray along each
// decal's axis (the game's collision, DecalRays.h) and compacts the ring. Render draws the
// whole set with one indexed call.
//
// Placement and re-projection run on the main thread; Render on the render side.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "dxrender9/DeviceTypes.h"

#include <cstdint>
#include <deque>

namespace tkx {

class IDevice;
class IHlslShader;

// One placement: the box around the centre spans width along the tangent, height along
// axis x tangent and +-depth along the axis (the surface normal at the hit).
struct DecalRecord {
    CVector center{0.0f, 0.0f, 0.0f};
    CVector axis{0.0f, 1.0f, 0.0f};
    CVector tangent{1.0f, 0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
};

// The triangles a decal is cut from, in the space of the model the set's node is on.
struct DecalMesh {
    // Identifies the mesh owner; for re-projection the decal rays find its collision through it.
    const void* key = nullptr;
    int32_t triangleCount = 0;
    const int32_t* indices = nullptr;  // three per triangle
    const uint8_t* vertices = nullptr;  // a position (three floats) opens each vertex
    int32_t stride = 0;
    // The live matrix the mesh follows (a bone's, say); null for none.
    const CMatrix* transform = nullptr;
    // Re-projection only: the key of the mesh that is replaced.
    const void* oldKey = nullptr;
};

struct DecalsRenderParams {
    TexHandle texture = -1;
    int32_t unused = 0;
    float trans = 1.0f;  // the pixel shader's "trans"
};

// The device format VERTEX_XYZT1I.
struct DecalVertex {
    float x, y, z;
    float u, v;
    uint16_t transform;
    uint16_t unused;
};
static_assert(sizeof(DecalVertex) == 24);

class Decals {
public:
    static constexpr int kMaxVertices = 1000;
    static constexpr int kMaxIndices = 2000;
    // A decal stores fewer vertices than this.
    static constexpr int kBuildCapacity = 100;

    struct Entry {
        DecalRecord decal;
        const void* meshKey = nullptr;
        uint16_t firstVertex = 0;
        int32_t firstIndex = 0;
        uint16_t vertexCount = 0;
        int32_t indexCount = 0;
        const CMatrix* transform = nullptr;
    };

    // Takes its two pool fields from the device; without a device nothing is stored or drawn.
    explicit Decals(IDevice* device);
    ~Decals();
    Decals(const Decals&) = delete;
    Decals& operator=(const Decals&) = delete;

    // Places one decal unless it lies within 0.2 x min(width, height) of the previous placement
    // or its clipping leaves nothing.
    void AddDecal(const DecalRecord& decal, const DecalMesh& mesh);
    // Re-casts the decals of mesh.oldKey onto the mesh (the others keep their place) and packs
    // the ring from 0.
    void Reproject(const DecalMesh& mesh);
    // Draws the set with the current view and projection (the node's matrix pushed into the
    // view); nothing, with a log line, when the transforms exceed the vertex shader's registers.
    void Render(const DecalsRenderParams& params);

    // The shared shaders; loaded when the decals server is built.
    static void InitShaders(IDevice& device);
    static void ReleaseShaders();
    // The transform of meshes without one.
    static const CMatrix& Identity();

    const std::deque<Entry>& GetEntries() const { return m_queue; }
    int GetVertexExtent() const { return m_vertexExtent; }
    int GetIndexExtent() const { return m_indexExtent; }
    int GetTransformCount() const { return int(m_transforms.size()); }
    const VbPoolField& GetVertexField() const { return m_vertexField; }
    const IbPoolField& GetIndexField() const { return m_indexField; }

private:
    struct Plane {
        CVector n;
        float d;
    };

    // Clips the mesh into the build arrays; false when nothing is left.
    bool Build(const DecalRecord& decal, const DecalMesh& mesh);
    void SetPlanes(const DecalRecord& decal);
    // False when the build arrays are full.
    bool AddPolygon(const CVector* points, int count);
    // Moves the write positions (evicting the oldest decals) until nv vertices and ni indices fit.
    void FindRoom(int vertexCount, int indexCount);
    int TransformIndex(const CMatrix* transform);
    // The decal cast again onto the mesh with a ray along its axis; false when the ray misses.
    bool RecastOnto(DecalRecord& decal, const DecalMesh& mesh) const;
    void WriteBuild(uint16_t* indices, DecalVertex* vertices, int firstIndex, int firstVertex, int transform) const;

    IDevice* m_device;
    CVector m_previousCenter{0.0f, 0.0f, 0.0f};
    CVector m_previousAxis{0.0f, 0.0f, 0.0f};
    bool m_hasPrevious = false;
    Plane m_planes[6] = {};
    int m_buildVertexCount = 0;
    int m_buildTriangleCount = 0;
    CVector m_buildPositions[kBuildCapacity];
    float m_buildUv[kBuildCapacity][2] = {};
    int32_t m_buildTriangles[kBuildCapacity][3] = {};
    std::deque<Entry> m_queue;
    int m_vertexExtent = 0;
    int m_indexExtent = 0;
    int m_vertexWrite = 0;
    int m_indexWrite = 0;
    IbPoolField m_indexField{0, 0, 0, -1};
    VbPoolField m_vertexField{0, 0, 0, VertexType(0), -1};
    Vector<const CMatrix*> m_transforms;
    Vector<CMatrix> m_bindInverses;
};

}  // namespace tkx
