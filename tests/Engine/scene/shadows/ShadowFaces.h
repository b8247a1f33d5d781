// Face tables built in code for the shadow-volume tests: a closed cube and sets of loose
// triangles that all face one way.
#pragma once
#include "Engine/skelModel/ModelMesh.h"

#include <array>
#include <initializer_list>

namespace shadowfaces {

// The cube from (-1, -1, -1) to (1, 1, 1): eight shared corners, twelve triangles wound
// clockwise seen from outside, normals outward.
inline void Cube(tkx::MeshFaceTable& faces)
{
    faces = {};
    for (int corner = 0; corner < 8; ++corner)
        faces.positions.emplace_back(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (const int side : {0, 1}) {
            const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
            const int base = side ? bit : 0;
            const uint16_t quad[4] = {uint16_t(base), uint16_t(base | u), uint16_t(base | u | v), uint16_t(base | v)};
            CVector outward(0.0f, 0.0f, 0.0f);
            (&outward.x)[axis] = side ? 1.0f : -1.0f;
            for (const auto& [a, b, c] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                const CVector& p = faces.positions[quad[a]];
                const CVector normal = (faces.positions[quad[b]] - p).Cross(faces.positions[quad[c]] - p);
                const bool flip = normal.Dot(outward) < 0.0f;
                const uint16_t second = flip ? quad[c] : quad[b], third = flip ? quad[b] : quad[c];
                faces.triangles.insert(faces.triangles.end(), {quad[a], second, third});
                faces.normals.push_back(outward);
            }
        }
}

// count triangles of their own three corners each, all with the given normal.
inline void LooseTriangles(tkx::MeshFaceTable& faces, int count, const CVector& normal)
{
    faces = {};
    for (int triangle = 0; triangle < count; ++triangle) {
        const float x = float(triangle);
        for (const CVector& corner : {CVector(x, 0.0f, 0.0f), CVector(x, 1.0f, 0.0f), CVector(x + 1.0f, 0.0f, 0.0f)}) {
            faces.triangles.push_back(uint16_t(faces.positions.size()));
            faces.positions.push_back(corner);
        }
        faces.normals.push_back(normal);
    }
}

// A static mesh whose face table holds count loose triangles facing against +y.
inline void LooseMesh(tkx::ModelMesh& mesh, int count)
{
    mesh.kind = tkx::ModelMesh::STATIC;
    mesh.triangleCount = count;
    LooseTriangles(mesh.faces, count, CVector(0.0f, -1.0f, 0.0f));
}

}  // namespace shadowfaces
