// One caster's stencil shadow volume. Init points the volume at a mesh's face table (triangles,
// positions and one normal per triangle, in the mesh's own space) and at the edge scratch that
// all volumes share; Build finds the silhouette seen along the light, in the mesh's space, and
// writes the volume's sides as a triangle list: every silhouette edge extruded 25 units along
// the light, without caps. Draw streams those positions to the device with the caster's world
// matrix. The shadow manager (ShadowManager.h) runs the volumes of a frame.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

class CMatrix;

namespace tkx {
class IDevice;
class ModelMesh;
struct MeshFaceTable;
}  // namespace tkx

// An edge between two vertices of a face table.
struct ShadowEdge {
    uint16_t a;
    uint16_t b;
};

class ShadowVolume {
public:
    static constexpr float kExtrusion = 25.0f;
    static constexpr int kPositionsPerEdge = 6;
    // Build's answer for a volume that does not fit the scratch or the room given.
    static constexpr int kDoesNotFit = -1;

    // The mesh's face table; a table whose indices leave its positions, or whose normals are
    // fewer than its triangles, gives an empty volume.
    void Init(const tkx::ModelMesh& mesh, ShadowEdge* scratch, int scratchCapacity);
    // Writes the volume for the light direction (the way the light travels, in the mesh's
    // space) to out and returns the number of positions written. kDoesNotFit, with nothing
    // written and nothing to draw, when the silhouette needs more edges than the scratch
    // holds or the volume more positions than room.
    int Build(const CVector& light, CVector* out, int room);
    // The positions of the last Build as a triangle list under the world matrix; nothing when
    // there are none.
    void Draw(tkx::IDevice& device, const CMatrix& world) const;

    int GetVertexCount() const { return m_outputCount; }
    const CVector* GetPositions() const { return m_output; }

private:
    // Toggles the silhouette edges of the triangles facing away from the light into the
    // scratch; false when they outgrow it.
    bool CollectSilhouette(const CVector& light, int& edgeCount) const;

    int m_triangleCount = 0;
    int m_outputCount = 0;
    CVector* m_output = nullptr;
    const CVector* m_positions = nullptr;
    const uint16_t* m_triangles = nullptr;
    const CVector* m_normals = nullptr;
    ShadowEdge* m_edges = nullptr;
    int m_edgeCapacity = 0;
};
