// The vertex formats the engine draws with. A VertexType names one; the table gives its stride,
// its fixed-function vertex format code (0 = none: drawn through its declaration only) and the
// declaration slot that describes it. The device keeps 28 declaration slots, created at
// start-up from the element lists here (two of them stay empty), and two-stream declarations
// for instanced drawing that read a model vertex from stream 0 and an InstanceId (a SHORT2
// read as COLOR1) from stream 1.
#pragma once
#include "dxrender9/DeviceTypes.h"
#include "platform/d3d9gl/D3D9Types.h"

namespace tkx {

enum VertexType : int32_t {
    VERTEX_XYZ = 0,
    VERTEX_XYZT1 = 1,
    VERTEX_XYZC = 2,
    VERTEX_XYZWC = 3,
    VERTEX_XYZWCT1 = 4,
    VERTEX_XYZNC = 5,
    VERTEX_XYZCT1 = 6,
    VERTEX_XYZNT1 = 7,
    VERTEX_XYZNCT1 = 8,
    VERTEX_XYZNCT2 = 9,
    VERTEX_XYZNT2 = 10,
    VERTEX_XYZNT3 = 11,
    VERTEX_XYZCT1_UVW = 12,
    VERTEX_XYZCT2_UVW = 13,
    VERTEX_XYZCT2 = 14,
    VERTEX_XYZNT1T = 15,
    VERTEX_XYZNCT1T = 16,
    VERTEX_XYZNCT1_UV2_S1 = 17,
    VERTEX_STREAM_UV_S1 = 18,
    VERTEX_WATERTEST = 19,
    VERTEX_GRASSTEST = 20,
    VERTEX_IMPOSTORTEST = 21,
    VERTEX_YNI = 22,
    VERTEX_XYZT1I = 23,
    VERTEX_INSTANCE_ID = 24,
};

constexpr int kVertexTypeCount = 25;
constexpr int kDeclarationSlotCount = 28;
constexpr int kNoDeclaration = -1;

struct VertexTypeInfo {
    const char* name;
    uint32_t stride;
    uint32_t fvf;
    int declarationSlot;  // kNoDeclaration for none
};

// The entry of a vertex type; null for values outside 0-24.
const VertexTypeInfo* FindVertexTypeInfo(VertexType type);
// The type's name ("VERTEX_XYZC", "InstanceId"), or null outside 0-24.
const char* GetVertexTypeName(VertexType type);

// Name of a declaration slot ("XYZCT1" ... "InstanceId"), and its elements ending with
// D3DDECL_END; null elements for the two empty slots.
const char* GetDeclarationSlotName(int slot);
const D3DVERTEXELEMENT9* GetDeclarationSlotElements(int slot);
constexpr int kInstanceIdSlot = 27;
// The slots paired with InstanceId into instancing declarations at start-up.
constexpr int kInstancingSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18};

// The types that have a GlobalStreaming buffer, in the order they are created.
constexpr VertexType kStreamingTypes[] = {VERTEX_XYZ,     VERTEX_XYZC,    VERTEX_XYZNC,    VERTEX_XYZCT1,
                                          VERTEX_XYZNT1,  VERTEX_XYZNT2,  VERTEX_XYZNT3,   VERTEX_XYZNCT2,
                                          VERTEX_XYZNCT1, VERTEX_XYZNT1T, VERTEX_XYZNCT1T, VERTEX_XYZWCT1};
constexpr uint32_t kStreamingBufferBytes = 131072;

}  // namespace tkx
