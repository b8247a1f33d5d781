/*
 * Maps a mesh's component list to one interleaved vertex layout. The format is chosen from the ids
 * present, and the offsets are computed from the same ids, so both must count texture coordinate
 * sets alike. Offset and capacity belong together, because an offset of 0 can mean either the
 * position or no place at all. Tangent packing changes the component list and its data blocks in
 * parallel.
 */
#include "Engine/DraftModel/DraftVertexFormat.h"

#include "Core/Log.h"
#include "Core/math/CVector.h"
#include "Engine/DraftModel/DraftRecords.h"
#include "dxrender9/VertexTypes.h"

#include <cstring>

namespace tkx {

namespace {

constexpr int32_t kPackedTangentBytes = 16;
constexpr int32_t kVectorBytes = 12;

bool Has(const Vector<VertexComponent>& components, int32_t id)
{
    for (const VertexComponent& component : components)
        if (component.id == id)
            return true;
    return false;
}

// Writes type only on success. A tangent goes with exactly one texture coordinate set, and a
// colour with at most two. Binormals and influences have no effect on the choice.
bool Choose(const Vector<VertexComponent>& components, VertexType& type)
{
    if (!Has(components, DRAFT_POSITION) || !Has(components, DRAFT_NORMAL) || !Has(components, DRAFT_TEXCOORDS_1))
        return false;
    // The highest set present decides, so a third set counts as 3 even without a second.
    const int sets = Has(components, DRAFT_TEXCOORDS_3) ? 3 : Has(components, DRAFT_TEXCOORDS_2) ? 2 : 1;
    const bool tangent = Has(components, DRAFT_TANGENT);
    if (tangent && sets != 1)
        return false;
    if (Has(components, DRAFT_COLOUR)) {
        if (tangent)
            type = VERTEX_XYZNCT1T;
        else if (sets == 3)
            return false;
        else
            type = sets == 1 ? VERTEX_XYZNCT1 : VERTEX_XYZNCT2;
        return true;
    }
    if (tangent)
        type = VERTEX_XYZNT1T;
    else
        type = sets == 1 ? VERTEX_XYZNT1 : sets == 2 ? VERTEX_XYZNT2 : VERTEX_XYZNT3;
    return true;
}

// Reads the first 12 bytes of a vertex's entry; memcpy avoids relying on float alignment in a byte
// block.
CVector VectorAt(const Vector<uint8_t>& block, size_t vertex, size_t size)
{
    float v[3];
    std::memcpy(v, block.data() + vertex * size, sizeof v);
    return {v[0], v[1], v[2]};
}

}  // namespace

bool GetDraftVertexFormat(const Vector<VertexComponent>& components, int32_t& format, int32_t& stride)
{
    VertexType type = VERTEX_XYZ;
    if (!Choose(components, type)) {
        LogLine(LOG_ERROR, "Unsupported type of vertex");
        return false;
    }
    format = type;
    stride = int32_t(FindVertexTypeInfo(type)->stride);
    return true;
}

int32_t GetDraftComponentOffset(const Vector<VertexComponent>& components, int32_t id)
{
    const int32_t first = Has(components, DRAFT_COLOUR) ? 28 : 24;
    switch (id) {
    case DRAFT_POSITION: return 0;
    case DRAFT_NORMAL: return 12;
    case DRAFT_COLOUR: return 24;
    case DRAFT_TEXCOORDS_1: return first;
    case DRAFT_TEXCOORDS_2: return first + 8;
    case DRAFT_TEXCOORDS_3: return first + 16;
    case DRAFT_TANGENT: {
        const int sets = Has(components, DRAFT_TEXCOORDS_3) ? 3 : Has(components, DRAFT_TEXCOORDS_2) ? 2 : 1;
        // With a colour and one set this is 28 + 8 = 36, and the 16 tangent bytes end at 52, the
        // stride of XYZNCT1T.
        return first + 8 * sets;
    }
    default: return 0;
    }
}

int32_t GetDraftComponentCapacity(int32_t id)
{
    switch (id) {
    case DRAFT_POSITION:
    case DRAFT_NORMAL: return kVectorBytes;
    case DRAFT_COLOUR: return 4;
    case DRAFT_TEXCOORDS_1:
    case DRAFT_TEXCOORDS_2:
    case DRAFT_TEXCOORDS_3: return 8;
    case DRAFT_TANGENT: return kPackedTangentBytes;
    default: return 0;
    }
}

// The reader has checked that the blocks hold vertex count x size bytes each.
void PackDraftTangents(DraftMesh& mesh)
{
    const int binormal = mesh.Find(DRAFT_BINORMAL);
    if (binormal < 0)
        return;
    const int tangent = mesh.Find(DRAFT_TANGENT);
    if (tangent < 0) {
        LogLine(LOG_INFO, "Unknown vertex format ");
        return;
    }
    const int normal = mesh.Find(DRAFT_NORMAL);
    const VertexComponent& t = mesh.components[size_t(tangent)];
    const VertexComponent& b = mesh.components[size_t(binormal)];
    const VertexComponent& n = mesh.components[size_t(normal)];
    // Components too short for three floats leave the mesh unchanged.
    if (t.bytesPerVertex < kVectorBytes || b.bytesPerVertex < kVectorBytes || n.bytesPerVertex < kVectorBytes)
        return;
    const size_t count = size_t(mesh.header.vertexCount);
    Vector<uint8_t> packed(count * kPackedTangentBytes);
    for (size_t v = 0; v < count; ++v) {
        const CVector tv = VectorAt(mesh.data[size_t(tangent)], v, size_t(t.bytesPerVertex));
        const CVector bv = VectorAt(mesh.data[size_t(binormal)], v, size_t(b.bytesPerVertex));
        const CVector nv = VectorAt(mesh.data[size_t(normal)], v, size_t(n.bytesPerVertex));
        // With N = (0,0,1) and T = (1,0,0), N x T is (0,1,0): B = (0,1,0) gives w = 1, B =
        // (0,-1,0) gives -1. A product of 0 also gives -1.
        const float out[4] = {tv.x, tv.y, tv.z, bv.Dot(nv.Cross(tv)) > 0.0f ? 1.0f : -1.0f};
        std::memcpy(packed.data() + v * kPackedTangentBytes, out, sizeof out);
    }
    // The tangent is replaced before the erase, which would shift its index if the binormal came
    // first. Both lists lose the same index and so stay parallel.
    mesh.data[size_t(tangent)] = std::move(packed);
    mesh.components[size_t(tangent)].bytesPerVertex = kPackedTangentBytes;
    mesh.components.erase(mesh.components.begin() + binormal);
    mesh.data.erase(mesh.data.begin() + binormal);
}

}  // namespace tkx
