// How the vertex components of a draft mesh (DraftRecords.h) become one interleaved vertex:
//
//   id  component                 bytes  offset in the vertex
//    0  position                     12  0
//    1  normal                       12  12
//    2  colour                        4  24
//    3  first texture coordinates     8  28 with a colour, else 24
//    4  second texture coordinates    8  that of 3 + 8
//    5  third texture coordinates     8  that of 4 + 8
//   20  tangent x, y, z, w           16  that of the last texture coordinates present + 8
//
// The binormal (21) is folded into the tangent's w; the influences (22) become skin weights.
// Every draft mesh has a position, a normal and the first texture coordinates and takes one of
// seven formats: XYZNT1 (32 bytes), XYZNCT1 (36), XYZNCT2 (44), XYZNT2 (40), XYZNT3 (48),
// XYZNT1T (48) and XYZNCT1T (52).
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx {

struct DraftMesh;
struct VertexComponent;

// False, logged as "Unsupported type of vertex", for a list without position, normal or first
// texture coordinates, or a combination no format holds.
bool GetDraftVertexFormat(const Vector<VertexComponent>& components, int32_t& format, int32_t& stride);
// The component's offset in the interleaved vertex; 0 for ids without a place.
int32_t GetDraftComponentOffset(const Vector<VertexComponent>& components, int32_t id);
// The bytes a component may fill at its place; 0 for ids without one.
int32_t GetDraftComponentCapacity(int32_t id);
// With a tangent and a binormal: the tangent becomes x, y, z and w = +1 when B . (N x T) > 0,
// else -1, and the binormal is dropped. A binormal without a tangent is logged and kept; it
// has no place in the vertex.
void PackDraftTangents(DraftMesh& mesh);

}  // namespace tkx
