// Values and records that the render device's interface passes: texture handles, pool fields of
// the shared vertex and index buffers, the statistics records, the primitive kinds, the feature
// flags and the reset listener interface. The objects the device hands out (effects, shaders,
// queries) are declared here and defined by their modules.
#pragma once
#include <cstdint>

namespace tkx {

// Index of a texture in the device's texture manager; -1 for none.
using TexHandle = int32_t;

// One of the vertex formats the engine draws with (defined with the vertex-buffer manager).
enum VertexType : int32_t;

// A range of vertices inside a shared 65536-vertex pool buffer.
struct VbPoolField {
    int32_t start;   // vertex index in the type's address space
    int32_t count;
    int32_t offset;  // first vertex inside its pool buffer: start mod 65536
    VertexType type;
    int32_t handle;  // vertex-buffer handle, -1 after release or failure
};

// A range of 16-bit indices inside a shared 65536-index pool buffer.
struct IbPoolField {
    uint32_t start;
    uint32_t count;
    uint32_t offset;
    int32_t handle;  // index-buffer handle, -1 when the field is not valid
};

// Counters of one frame, zeroed by ResetFrameStatistics.
struct FrameStatistics {
    uint32_t primitives;
    uint32_t indexedDrawCalls;
    uint32_t drawCalls;
    uint32_t vertexShaderChanges;
    uint32_t pixelShaderChanges;
    uint32_t reserved;
    uint32_t renderStateChanges;
    uint32_t textureChanges;
    uint32_t textureStageStateChanges;
    uint32_t samplerStateChanges;
    uint32_t transformChanges;
    uint32_t renderToTextureStarts;
};

// Memory of the device's resources in bytes, with counts.
struct ResourceStatistics {
    uint32_t renderTargetTextureSize;
    uint32_t renderTargetTextureCount;
    uint32_t staticTextureSize;
    uint32_t staticTextureCount;
    uint32_t dynamicTextureSize;
    uint32_t dynamicTextureCount;
    uint32_t dynamicVbSize;
    uint32_t dynamicVbCount;
    uint32_t staticVbSize;
    uint32_t staticVbCount;
    uint32_t vbPoolSize;
    uint32_t dynamicIbSize;
    uint32_t dynamicIbCount;
    uint32_t staticIbSize;
    uint32_t staticIbCount;
    uint32_t ibPoolSize;
};

// The kinds of primitive the draw operations take (the device's own numbering; the device turns
// them into the layer's primitive types).
enum PrimitiveKind : int32_t {
    PRIMITIVE_POINT_LIST = 0,
    PRIMITIVE_LINE_LIST = 1,
    PRIMITIVE_LINE_STRIP = 2,
    PRIMITIVE_TRIANGLE_LIST = 3,
    PRIMITIVE_TRIANGLE_STRIP = 4,
    PRIMITIVE_TRIANGLE_FAN = 5,
};

// What the adapter can do, as CDevice::GetFeature answers it. Code outside the device asks
// these flags instead of reading capabilities.
enum DeviceFeature : int32_t {
    FEATURE_VS11 = 0,
    FEATURE_VS20 = 1,
    FEATURE_VS30 = 2,
    FEATURE_PS11 = 3,
    FEATURE_RESERVED4 = 4,
    FEATURE_PS14 = 5,
    FEATURE_PS20 = 6,
    FEATURE_PS30 = 7,
    FEATURE_STENCIL = 8,
    FEATURE_TWO_SIDED_STENCIL = 9,
    FEATURE_RESERVED10 = 10,
    FEATURE_RESERVED11 = 11,
    FEATURE_NONPOW2_CONDITIONAL = 12,
    FEATURE_QUERY_VCACHE = 13,
    FEATURE_QUERY_EVENT = 14,
    FEATURE_QUERY_OCCLUSION = 15,
    FEATURE_QUERY_TIMESTAMP = 16,
    FEATURE_QUERY_TIMESTAMPDISJOINT = 17,
    FEATURE_QUERY_TIMESTAMPFREQ = 18,
    FEATURE_QUERY_PIPELINETIMINGS = 19,
    FEATURE_QUERY_INTERFACETIMINGS = 20,
    FEATURE_QUERY_VERTEXTIMINGS = 21,
    FEATURE_QUERY_PIXELTIMINGS = 22,
    FEATURE_QUERY_BANDWIDTHTIMINGS = 23,
    FEATURE_QUERY_CACHEUTILIZATION = 24,
    FEATURE_INSTANCING = 25,
    FEATURE_DEPTH_TEXTURES = 26,
    FEATURE_COUNT = 27,
};

// A module that owns default-pool resources of its own; told before and after every reset.
class IDeviceResetCallback {
public:
    virtual int OnReserved() = 0;  // never called by the device
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;

protected:
    ~IDeviceResetCallback() = default;
};

class IEffect;
class IHlslShader;
class IAsmShader;
class Query;
struct ShaderMacro;
struct DeviceLight;

}  // namespace tkx
