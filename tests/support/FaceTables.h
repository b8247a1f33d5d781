// Face tables for the stencil shadow volumes, which no model reader fills: the mesh's own
// triangles over its positions, equal positions welded into one index (so that the faces of a
// box share their edges), and one normal per triangle from its winding (clockwise in front).
#pragma once
#include "Engine/skelModel/ModelMesh.h"

#include <cstring>

namespace testsupport {

inline void FillFaceTable(tkx::ModelMesh& mesh)
{
    tkx::MeshFaceTable& faces = mesh.faces;
    faces = {};
    tkx::Vector<uint16_t> welded;
    for (int vertex = 0; vertex < mesh.vertexCount; ++vertex) {
        CVector position;
        std::memcpy(&position.x, &mesh.vertices[size_t(vertex) * size_t(mesh.vertexStride)], sizeof(float) * 3);
        size_t index = 0;
        while (index < faces.positions.size() && (faces.positions[index] - position).LengthSq() > 1e-10f)
            ++index;
        if (index == faces.positions.size())
            faces.positions.push_back(position);
        welded.push_back(uint16_t(index));
    }
    for (size_t corner = 0; corner + 2 < mesh.indices.size(); corner += 3) {
        const uint16_t a = welded[mesh.indices[corner]], b = welded[mesh.indices[corner + 1]],
                       c = welded[mesh.indices[corner + 2]];
        faces.triangles.insert(faces.triangles.end(), {a, b, c});
        const CVector& p = faces.positions[a];
        faces.normals.push_back((faces.positions[b] - p).Cross(faces.positions[c] - p).Normalized());
    }
}

}  // namespace testsupport
