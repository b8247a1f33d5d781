/*
 * Constant tables describe the vertex layouts: element arrays for Direct3D declarations, a slot
 * table that names them, and a type table with the stride, format code and slot of each vertex
 * type. The tables are linked by position alone: a vertex type is an index into kTypes, and the
 * last number of an entry there is an index into kSlots. CDevice makes the declarations from the
 * slots at start-up and takes strides and format codes from the types when it creates buffers.
 * Lookups with an index out of range return null.
 */
#include "dxrender9/VertexTypes.h"

namespace tkx {

namespace {

// Offsets are bytes from the start of the vertex in its own stream, and are written out by hand,
// so an element inserted in the middle shifts all offsets after it. The last argument tells apart
// elements of the same usage, such as a second set of texture coordinates.
constexpr D3DVERTEXELEMENT9 E(uint16_t stream, uint16_t offset, D3DDECLTYPE type, D3DDECLUSAGE usage,
                              uint8_t index = 0)
{
    return {stream, offset, type, D3DDECLMETHOD_DEFAULT, usage, index};
}

// Sizes for working out offsets: F1 to F4 take 4 to 16 bytes, C and S2 take 4, and S4 takes 8.
constexpr D3DDECLTYPE F1 = D3DDECLTYPE_FLOAT1, F2 = D3DDECLTYPE_FLOAT2, F3 = D3DDECLTYPE_FLOAT3,
                      F4 = D3DDECLTYPE_FLOAT4, C = D3DDECLTYPE_D3DCOLOR, S2 = D3DDECLTYPE_SHORT2,
                      S4 = D3DDECLTYPE_SHORT4;
// PT marks positions that are already transformed, so Direct3D skips vertex processing for them; P
// marks positions that still go through it.
constexpr D3DDECLUSAGE P = D3DDECLUSAGE_POSITION, PT = D3DDECLUSAGE_POSITIONT, N = D3DDECLUSAGE_NORMAL,
                       COL = D3DDECLUSAGE_COLOR, T = D3DDECLUSAGE_TEXCOORD, TAN = D3DDECLUSAGE_TANGENT;
constexpr D3DVERTEXELEMENT9 END = D3DDECL_END;

// The end of the last element must agree with the stride in kTypes: 12 for the position, 4 for the
// colour and 8 for the texture coordinates make 24, the stride of VERTEX_XYZCT1.
constexpr D3DVERTEXELEMENT9 kXyzCt1[] = {E(0, 0, F3, P), E(0, 12, C, COL), E(0, 16, F2, T), END};
constexpr D3DVERTEXELEMENT9 kXyzT1[] = {E(0, 0, F3, P), E(0, 12, F2, T), END};
constexpr D3DVERTEXELEMENT9 kXyzNt1[] = {E(0, 0, F3, P), E(0, 12, F3, N), E(0, 24, F2, T), END};
constexpr D3DVERTEXELEMENT9 kXyzNt2[] = {E(0, 0, F3, P), E(0, 12, F3, N), E(0, 24, F2, T), E(0, 32, F2, T, 1), END};
constexpr D3DVERTEXELEMENT9 kXyzNt3[] = {E(0, 0, F3, P),      E(0, 12, F3, N),      E(0, 24, F2, T),
                                         E(0, 32, F2, T, 1), E(0, 40, F2, T, 2), END};
constexpr D3DVERTEXELEMENT9 kXyzN[] = {E(0, 0, F3, P), E(0, 12, F3, N), END};
constexpr D3DVERTEXELEMENT9 kXyz[] = {E(0, 0, F3, P), END};
constexpr D3DVERTEXELEMENT9 kXyzw[] = {E(0, 0, F4, PT), END};
constexpr D3DVERTEXELEMENT9 kXyzC[] = {E(0, 0, F3, P), E(0, 12, C, COL), END};
constexpr D3DVERTEXELEMENT9 kXyzNc[] = {E(0, 0, F3, P), E(0, 12, F3, N), E(0, 24, C, COL), END};
constexpr D3DVERTEXELEMENT9 kXyzwCt1[] = {E(0, 0, F4, PT), E(0, 16, C, COL), E(0, 20, F2, T), END};
constexpr D3DVERTEXELEMENT9 kXyzwC[] = {E(0, 0, F4, PT), E(0, 16, C, COL), END};
constexpr D3DVERTEXELEMENT9 kXyzNct1[] = {E(0, 0, F3, P), E(0, 12, F3, N), E(0, 24, C, COL), E(0, 28, F2, T), END};
constexpr D3DVERTEXELEMENT9 kXyzNct2[] = {E(0, 0, F3, P),  E(0, 12, F3, N),     E(0, 24, C, COL),
                                          E(0, 28, F2, T), E(0, 36, F2, T, 1), END};
constexpr D3DVERTEXELEMENT9 kXyzCt2[] = {E(0, 0, F3, P), E(0, 12, C, COL), E(0, 16, F2, T), E(0, 24, F2, T, 1), END};
constexpr D3DVERTEXELEMENT9 kXyzNt1t[] = {E(0, 0, F3, P), E(0, 12, F3, N), E(0, 24, F2, T), E(0, 32, F4, TAN), END};
constexpr D3DVERTEXELEMENT9 kXyzNct1t[] = {E(0, 0, F3, P),  E(0, 12, F3, N),   E(0, 24, C, COL),
                                           E(0, 28, F2, T), E(0, 36, F4, TAN), END};
constexpr D3DVERTEXELEMENT9 kXyzCt1Uvw[] = {E(0, 0, F3, P), E(0, 12, C, COL), E(0, 16, F3, T), END};
constexpr D3DVERTEXELEMENT9 kXyzCt2Uvw[] = {E(0, 0, F3, P), E(0, 12, C, COL), E(0, 16, F3, T), E(0, 28, F2, T, 1),
                                            END};
// This layout reads two streams. The type's stride of 8 covers only stream 0, a float and two
// shorts; the second coordinates come from stream 1, so another buffer with two floats per vertex
// must be bound there.
constexpr D3DVERTEXELEMENT9 kXyzNct1Uv2S1[] = {E(0, 0, F1, P), E(0, 4, S2, T), E(1, 0, F2, T, 1), END};
constexpr D3DVERTEXELEMENT9 kWaterTest[] = {E(0, 0, S4, P), END};
constexpr D3DVERTEXELEMENT9 kGrassTest[] = {E(0, 0, F4, P), E(0, 16, F2, T), END};
constexpr D3DVERTEXELEMENT9 kImpostorTest[] = {E(0, 0, F3, P), E(0, 12, F2, T), END};
constexpr D3DVERTEXELEMENT9 kYni[] = {E(0, 0, F1, P), E(0, 4, S4, T), END};
constexpr D3DVERTEXELEMENT9 kXyzT1i[] = {E(0, 0, F3, P), E(0, 12, F2, T), E(0, 20, S2, T, 1), END};
// Lies in stream 1 because it is joined to a model's stream 0 elements for instancing. Colour
// index 1 keeps it apart from a model's own colour at index 0, as a declaration may not hold the
// same usage and index twice.
constexpr D3DVERTEXELEMENT9 kInstanceId[] = {E(1, 0, S2, COL, 1), END};

struct DeclarationSlot {
    const char* name;
    const D3DVERTEXELEMENT9* elements;
};

// The position of an entry is its slot number, used by kTypes and by m_declarations, so new
// entries belong at the end unless those numbers are changed too. The two entries without
// elements, 15 and 16, have to stay to keep the later numbers right.
constexpr DeclarationSlot kSlots[kDeclarationSlotCount] = {
    {"XYZCT1", kXyzCt1},
    {"XYZT1", kXyzT1},
    {"XYZNT1", kXyzNt1},
    {"XYZNT2", kXyzNt2},
    {"XYZNT3", kXyzNt3},
    {"XYZN", kXyzN},
    {"XYZ", kXyz},
    {"XYZW", kXyzw},
    {"XYZC", kXyzC},
    {"XYZNC", kXyzNc},
    {"XYZWCT1", kXyzwCt1},
    {"XYZWC", kXyzwC},
    {"XYZNCT1", kXyzNct1},
    {"XYZNCT2", kXyzNct2},
    {"XYZCT2", kXyzCt2},
    {"XYZW4NCT1", nullptr},
    {"XYZW4TNCT1", nullptr},
    {"XYZNT1T", kXyzNt1t},
    {"XYZNCT1T", kXyzNct1t},
    {"XYZCT1_UVW", kXyzCt1Uvw},
    {"XYZCT2_UVW", kXyzCt2Uvw},
    {"XYZNCT1_UV2_S1", kXyzNct1Uv2S1},
    {"WaterTest", kWaterTest},
    {"GrassTest", kGrassTest},
    {"ImpostorTest", kImpostorTest},
    {"YNI", kYni},
    {"XYZT1I", kXyzT1i},
    {"InstanceId", kInstanceId},
};

// Each entry holds the name, stride in bytes, format code and declaration slot, in the order of
// the VertexType values. VERTEX_XYZNCT2 has stride 12 + 12 + 4 + 8 + 8 = 44 and slot 13, which is
// XYZNCT2. A wrong stride would upset both buffer sizes and stream binding.
constexpr VertexTypeInfo kTypes[kVertexTypeCount] = {
    {"VERTEX_XYZ", 12, 0, 6},
    {"VERTEX_XYZT1", 20, 0x102, 1},
    {"VERTEX_XYZC", 16, 0x42, 8},
    {"VERTEX_XYZWC", 20, 0x44, 11},
    {"VERTEX_XYZWCT1", 28, 0x144, 10},
    {"VERTEX_XYZNC", 28, 0x52, 9},
    {"VERTEX_XYZCT1", 24, 0x142, 0},
    {"VERTEX_XYZNT1", 32, 0x112, 2},
    {"VERTEX_XYZNCT1", 36, 0x152, 12},
    {"VERTEX_XYZNCT2", 44, 0x252, 13},
    {"VERTEX_XYZNT2", 40, 0x212, 3},
    {"VERTEX_XYZNT3", 48, 0x312, 4},
    {"VERTEX_XYZCT1_UVW", 28, 0x10142, 19},
    {"VERTEX_XYZCT2_UVW", 36, 0x10242, 20},
    {"VERTEX_XYZCT2", 32, 0x242, 14},
    {"VERTEX_XYZNT1T", 48, 0, 17},
    {"VERTEX_XYZNCT1T", 52, 0, 18},
    {"VERTEX_XYZNCT1_UV2_S1", 8, 0, 21},
    {"VERTEX_STREAM_UV_S1", 8, 0x100, kNoDeclaration},
    {"VERTEX_WATERTEST", 8, 0, 22},
    {"VERTEX_GRASSTEST", 24, 0, 23},
    {"VERTEX_IMPOSTORTEST", 20, 0, 24},
    {"VERTEX_YNI", 12, 0, 25},
    {"VERTEX_XYZT1I", 24, 0, 26},
    {"InstanceId", 4, 0, kInstanceIdSlot},
};

}  // namespace

const VertexTypeInfo* FindVertexTypeInfo(VertexType type)
{
    // Both ends are checked because callers may pass a number that is no vertex type; the null
    // result is how they learn of it.
    return type >= 0 && type < kVertexTypeCount ? &kTypes[type] : nullptr;
}

const char* GetVertexTypeName(VertexType type)
{
    const VertexTypeInfo* info = FindVertexTypeInfo(type);
    return info ? info->name : nullptr;
}

const char* GetDeclarationSlotName(int slot)
{
    return slot >= 0 && slot < kDeclarationSlotCount ? kSlots[slot].name : nullptr;
}

const D3DVERTEXELEMENT9* GetDeclarationSlotElements(int slot)
{
    // Null has two meanings here: a slot number out of range, or a slot with a name but no
    // elements. InitVbMan skips the slot in either case.
    return slot >= 0 && slot < kDeclarationSlotCount ? kSlots[slot].elements : nullptr;
}

}  // namespace tkx
