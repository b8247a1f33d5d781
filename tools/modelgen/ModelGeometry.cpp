/*
 * Fills plain lists of positions, normals and texture coordinates for a few basic shapes and packs
 * them into draft meshes. A shape maker starts from NewMesh, adds one entry per vertex to the
 * three lists in step, and ends in Finish, which sets the vertex count that the later helpers rely
 * on. AppendMesh and AddColours go by a component's place in the list, not by its id, so the order
 * laid down in Finish matters to them. BoxCollision stands apart: it fills bare corner and
 * triangle lists.
 */
#include "tools/modelgen/ModelGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace modelgen {

draftwriter::Material TexturedMaterial(const std::string& effect, const std::string& texture)
{
    draftwriter::Material material;
    material.effect = effect;
    material.bindings.push_back(draftwriter::Binding{texture, 0, 0});
    return material;
}

draftwriter::Material DiffuseMaterial(const std::string& texture)
{
    return TexturedMaterial("modelDiffuse", texture);
}

using draftwriter::Mesh;
using draftwriter::Vec3;

namespace {

struct Face {
    Vec3 normal, u, v;  // outward normal and the two edge directions of the face
};

// Edges ordered so that u x v points along the normal.
constexpr Face kBoxFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

float Scaled(float a, float half) { return a * half; }

Mesh NewMesh(int32_t kind, int16_t node, int16_t material)
{
    Mesh mesh;
    mesh.kind = kind;
    mesh.node = node;
    mesh.material = material;
    return mesh;
}

// The vertex count comes from the positions alone, three floats a vertex, so normals must hold as
// many floats and uvs two for every three. 72 position floats make 24 vertices.
void Finish(Mesh& mesh, const std::vector<float>& positions, const std::vector<float>& normals,
            const std::vector<float>& uvs)
{
    mesh.vertexCount = int32_t(positions.size() / 3);
    mesh.components = {draftwriter::FloatComponent(0, 3, positions), draftwriter::FloatComponent(1, 3, normals),
                       draftwriter::FloatComponent(3, 2, uvs)};
}

}  // namespace

Mesh Box(Vec3 centre, Vec3 half, int32_t kind, int16_t node, int16_t material)
{
    Mesh mesh = NewMesh(kind, node, material);
    std::vector<float> positions, normals, uvs;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Face& face : kBoxFaces) {
        // Taken before the face's own four vertices go in, so it is the index of the first of
        // them: 0, 4, 8 up to 20.
        const auto base = uint16_t(positions.size() / 3);
        for (const auto& corner : corners) {
            // A face's three directions are perpendicular unit axes, so x, y and z each come out
            // as -1 or 1 before scaling. On the +x face the corner (-1, -1) gives (1, -1, 1).
            const float x = face.normal.x + corner[0] * face.u.x + corner[1] * face.v.x;
            const float y = face.normal.y + corner[0] * face.u.y + corner[1] * face.v.y;
            const float z = face.normal.z + corner[0] * face.u.z + corner[1] * face.v.z;
            positions.insert(positions.end(), {centre.x + Scaled(x, half.x), centre.y + Scaled(y, half.y),
                                               centre.z + Scaled(z, half.z)});
            normals.insert(normals.end(), {face.normal.x, face.normal.y, face.normal.z});
            // v runs downwards: the corner (-1, -1) gets (0, 1) and the corner (1, 1) gets (1, 0),
            // so the image stands upright along the face's v edge.
            uvs.insert(uvs.end(), {(corner[0] + 1) * 0.5f, (1 - corner[1]) * 0.5f});
        }
        // Clockwise seen from outside in the left-handed world, as the device's default culling keeps.
        mesh.triangles.push_back({base, uint16_t(base + 1), uint16_t(base + 2)});
        mesh.triangles.push_back({base, uint16_t(base + 2), uint16_t(base + 3)});
    }
    Finish(mesh, positions, normals, uvs);
    return mesh;
}

Mesh Quad(Vec3 centre, float halfX, float halfY, int32_t kind, int16_t node, int16_t material, bool back)
{
    Mesh mesh = NewMesh(kind, node, material);
    // Mirroring x together with the normal turns the winding round as well, so the same two
    // triangles face -z when back is set.
    const float side = back ? -1.0f : 1.0f;
    std::vector<float> positions, normals, uvs;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners) {
        positions.insert(positions.end(), {centre.x + side * corner[0] * halfX, centre.y + corner[1] * halfY, centre.z});
        normals.insert(normals.end(), {0.0f, 0.0f, side});
        uvs.insert(uvs.end(), {(corner[0] + 1) * 0.5f, (1 - corner[1]) * 0.5f});
    }
    mesh.triangles = {{0, 1, 2}, {0, 2, 3}};
    Finish(mesh, positions, normals, uvs);
    return mesh;
}

Mesh StandingQuad(Vec3 centre, float halfWidth, float height, float angle, int16_t material)
{
    Mesh mesh = NewMesh(4, 0, material);
    // The lower edge runs along (c, 0, -s) and the normal is (s, 0, c), at right angles to it.
    // Angle 0 spans x with the normal on +z; a quarter turn spans z with the normal on +x.
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<float> positions, normals, uvs;
    const float corners[4][2] = {{-1, 0}, {1, 0}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners) {
        positions.insert(positions.end(),
                         {centre.x + c * corner[0] * halfWidth, centre.y + corner[1] * height, centre.z - s * corner[0] * halfWidth});
        normals.insert(normals.end(), {s, 0.0f, c});
        uvs.insert(uvs.end(), {(corner[0] + 1) * 0.5f, 1 - corner[1]});
    }
    // Both sides drawn.
    mesh.triangles = {{0, 1, 2}, {0, 2, 3}, {0, 2, 1}, {0, 3, 2}};
    Finish(mesh, positions, normals, uvs);
    return mesh;
}

// Lays out (rings + 1) x (segments + 1) vertices from the +y pole to the -y pole. Needs at least 2
// rings to give any triangles, and a vertex count that fits 16-bit indices. 4 rings and 8 segments
// make 45 vertices and 48 triangles.
Mesh Ball(Vec3 centre, float radius, int rings, int segments, int32_t kind, int16_t node, int16_t material)
{
    Mesh mesh = NewMesh(kind, node, material);
    std::vector<float> positions, normals, uvs;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * float(ring) / float(rings);
        // Runs one step past the last segment: the first and last vertex of a row share a place
        // but have u 0 and u 1, so the texture doesn't run backwards across the seam.
        for (int segment = 0; segment <= segments; ++segment) {
            const float around = 2.0f * std::numbers::pi_v<float> * float(segment) / float(segments);
            const Vec3 n{std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
            positions.insert(positions.end(),
                             {centre.x + radius * n.x, centre.y + radius * n.y, centre.z + radius * n.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            uvs.insert(uvs.end(), {float(segment) / float(segments), float(ring) / float(rings)});
        }
    }
    const auto at = [&](int ring, int segment) { return uint16_t(ring * (segments + 1) + segment); };
    // Wound as the box's faces: the first edge crossed with the second points outwards.
    const auto add = [&](uint16_t a, uint16_t b, uint16_t c) {
        const auto p = [&](uint16_t i) { return &positions[size_t(i) * 3]; };
        const float e1[3] = {p(b)[0] - p(a)[0], p(b)[1] - p(a)[1], p(b)[2] - p(a)[2]};
        const float e2[3] = {p(c)[0] - p(a)[0], p(c)[1] - p(a)[1], p(c)[2] - p(a)[2]};
        const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
        const float out[3] = {p(a)[0] - centre.x, p(a)[1] - centre.y, p(a)[2] - centre.z};
        // The vector from the centre to the first corner stands in for the outward direction. If
        // the triangle's cross product points against it, swapping two corners turns the triangle
        // round, so callers may pass corners in either order.
        if (cross[0] * out[0] + cross[1] * out[1] + cross[2] * out[2] < 0.0f)
            std::swap(b, c);
        mesh.triangles.push_back({a, b, c});
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment) {
            // In the first row both upper corners lie on the pole, so this triangle would have no
            // area.
            if (ring > 0)
                add(at(ring, segment), at(ring, segment + 1), at(ring + 1, segment + 1));
            // The same at the other pole, where both lower corners of the last row meet.
            if (ring + 1 < rings)
                add(at(ring, segment), at(ring + 1, segment + 1), at(ring + 1, segment));
        }
    Finish(mesh, positions, normals, uvs);
    return mesh;
}

// Components are joined by list position, so both meshes must have had the same extras added, in
// the same order, beforehand. The piece's kind, node and material are dropped. The piece must be a
// different mesh, as a vector can't be given its own range to insert.
void AppendMesh(Mesh& mesh, const Mesh& piece)
{
    // The count before the append shifts the piece's indices: added to a mesh of 24 vertices, its
    // triangle (0, 1, 2) becomes (24, 25, 26). The joint count must fit 16-bit indices.
    const auto first = uint16_t(mesh.vertexCount);
    for (size_t c = 0; c < mesh.components.size(); ++c)
        mesh.components[c].data.insert(mesh.components[c].data.end(), piece.components[c].data.begin(),
                                       piece.components[c].data.end());
    for (const auto& triangle : piece.triangles)
        mesh.triangles.push_back({uint16_t(triangle[0] + first), uint16_t(triangle[1] + first), uint16_t(triangle[2] + first)});
    mesh.vertexCount += piece.vertexCount;
}

// The component's width is the size of perVertex: 3 values on 24 vertices give 72 floats. It
// covers just the vertices present at the call.
void AddConstantComponent(Mesh& mesh, int32_t id, const std::vector<float>& perVertex)
{
    std::vector<float> values;
    for (int32_t v = 0; v < mesh.vertexCount; ++v)
        values.insert(values.end(), perVertex.begin(), perVertex.end());
    mesh.components.push_back(draftwriter::FloatComponent(id, int(perVertex.size()), values));
}

void AddColours(Mesh& mesh, uint32_t colour)
{
    // Place 2 is right after position and normal, so the mesh must already hold those two.
    mesh.components.insert(mesh.components.begin() + 2,
                           draftwriter::ColourComponent(std::vector<uint32_t>(size_t(mesh.vertexCount), colour)));
}

// Corners are appended but the triangles are replaced and count from 0, so vertices must come in
// empty. Bit 0 of a corner's index picks +x, bit 1 +y and bit 2 +z: corner 5 is (+x, -y, +z). The
// triangles wind outwards like those of Box.
void BoxCollision(Vec3 centre, Vec3 half, std::vector<Vec3>& vertices, std::vector<std::array<uint16_t, 3>>& triangles)
{
    for (int i = 0; i < 8; ++i)
        vertices.push_back({centre.x + ((i & 1) ? half.x : -half.x), centre.y + ((i & 2) ? half.y : -half.y),
                            centre.z + ((i & 4) ? half.z : -half.z)});
    triangles = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                 {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
}

}  // namespace modelgen
