// The keys of the generated fixed-function programs: what of the device's fixed-function state
// changes the code of a stage, packed into small records of bytes. A draw without a vertex or
// pixel shader builds the key of each missing side from the stored states, the bound textures
// and the vertex inputs; the program cache (FixedFunctionPrograms.h) finds or generates the
// stage's code by it. Values that only feed uniforms (matrices, colours, fog distances, light
// positions, the alpha reference) are not part of a key, so changing them never makes code.
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace d3d9gl {

struct GlVertexInput;

constexpr int kFixedStages = 8, kFixedLights = 8, kFixedClipPlanes = 6;
// The varyings of the stage convention: COLOR0, COLOR1, TEXCOORD0..7 and the fog factor FOG in
// this order.
constexpr int kVaryings = 11, kFogVarying = 10;

// Where a vertex stage's texture coordinates come from (D3DTSS_TCI_* >> 16).
enum class CoordSource : uint8_t { PassThrough = 0, CameraNormal = 1, CameraPosition = 2, CameraReflection = 3 };

struct StageCoordKey {
    uint8_t index;      // vertex coordinate set read by PassThrough
    CoordSource source;
    uint8_t count;      // coordinates the texture matrix outputs, 0 = no matrix
};

struct VertexKey {
    uint8_t positionT;         // pre-transformed screen positions
    uint8_t normal;
    uint8_t color0, color1;
    uint8_t texcoordSize[8];   // components of each input set, 0 when absent
    uint8_t lighting;
    uint8_t specular;          // specular lighting computed
    uint8_t localViewer;
    uint8_t normalizeNormals;
    // Effective material sources: 0 material, 1 vertex colour 0, 2 vertex colour 1.
    uint8_t diffuseSource, ambientSource, specularSource, emissiveSource;
    uint8_t lights[kFixedLights];  // 0 off, else the D3DLIGHTTYPE
    uint8_t fogMode;               // vertex fog formula, D3DFOG_NONE when fog is off
    uint8_t rangeFog;
    uint8_t clipPlanes;            // enabled plane mask
    uint8_t points;                // the draw is a point list
    uint8_t pointScale;
    uint8_t coordStages;           // texture coordinate outputs computed, 0..8
    StageCoordKey coords[kFixedStages];
    // Under a pixel shader: the components of each varying it reads (0 = not read).
    uint8_t varyings[kVaryings];
};

// Argument bytes keep D3DTA_* as stored: source in the low bits, COMPLEMENT and ALPHAREPLICATE.
struct StageKey {
    uint8_t colorOp, colorArg0, colorArg1, colorArg2;
    uint8_t alphaOp, alphaArg0, alphaArg1, alphaArg2;
    uint8_t toTemp;       // RESULTARG is TEMP
    uint8_t texture;      // TextureKind of the bound texture, when the stage samples it
    uint8_t projected;    // divide by this coordinate (1-based), 0 = no projection
};

enum TextureKind : uint8_t { kNoTexture = 0, kTexture2D = 1, kTextureCube = 2, kTexture3D = 3 };

struct PixelKey {
    uint8_t stageCount;   // stages before the first disabled one
    uint8_t alphaFunc;    // D3DCMP_* of the alpha test, 0 when off
    uint8_t fog;          // blend with the fog colour by the vertex fog factor
    uint8_t specular;     // add the specular colour
    uint8_t pointSprite;  // texture coordinates from the point
    uint8_t vertexOutputs;  // the vertex side is generated (all varyings exist)
    uint8_t flatColors;     // flat shading: both colours of the triangle's first vertex
    StageKey stages[kFixedStages];
    // Under a vertex shader: the components of each varying it writes (0 = not written).
    uint8_t varyings[kVaryings];
};

// Byte-wise equality and hash of a key record.
template <class Key> struct KeyBytes {
    bool operator()(const Key& a, const Key& b) const { return std::memcmp(&a, &b, sizeof(Key)) == 0; }
    // FNV-1a over eight-byte words (a key is hashed at every draw), then the remaining bytes.
    size_t operator()(const Key& key) const
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&key);
        uint64_t hash = 1469598103934665603ull;
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= sizeof(Key); i += sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            hash = (hash ^ word) * 1099511628211ull;
        }
        for (; i < sizeof(Key); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        return size_t(hash ^ (hash >> 29));
    }
};

// What a key is built from: the device's stored states and what is bound at the draw.
struct FixedFunctionState {
    const uint32_t* renderStates;                          // kRenderStateCount entries
    const uint32_t (*stageStates)[kTextureStageStateCount];  // kFixedStages stages
    TextureKind textures[kFixedStages];
    const std::vector<GlVertexInput>* inputs;
    const bool* lightEnabled;                              // kFixedLights
    const D3DLIGHT9* lights;
    bool points;
};

// The vertex key; coordStages tells how many texture coordinate outputs the pixel side reads
// (all eight under a pixel shader).
void MakeVertexKey(const FixedFunctionState& state, int coordStages, VertexKey& key);
// The pixel key; shaderOutputs are the varying sizes a vertex shader writes (ReadVaryings), null
// when the vertex side is generated. Fog blends by a shader's FOG output; without one, none.
void MakePixelKey(const FixedFunctionState& state, const uint8_t* shaderOutputs, PixelKey& key);

// Direct3D's initial texture-stage states (the device starts from them, the render states from
// GlDrawState::SetDefaults; the engine sets its own at start-up).
void SetTextureStageDefaults(uint32_t (*stageStates)[kTextureStageStateCount]);

}  // namespace d3d9gl
