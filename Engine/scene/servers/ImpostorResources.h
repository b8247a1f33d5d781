// The device resources the animated-model renderer draws distant models and batches of
// instances with. Per model an impostor: a texture "$ImpostorTex." + the model's file name to
// hold its picture, and 60 cards of the model's width and height in one vertex buffer with one
// index list, the card number in each vertex's z, so that up to 60 instances of a distant model
// are drawn with one call. Per server the "InstancesInfo" buffer of instance numbers 0 to 99,
// read as the second vertex stream of instanced drawing.
//
// A buffer that can't be made or locked is logged and its handle stays -1; nothing is written.
#pragma once
#include <cstdint>

namespace tkx {
class IDevice;
}
struct ModelEntry;

constexpr int kImpostorQuads = 60;
constexpr int kImpostorVertices = 4 * kImpostorQuads;
constexpr int kImpostorIndices = 6 * kImpostorQuads;
constexpr int kImpostorTextureSize = 256;
constexpr int kInstanceNumbers = 100;

// The layout of a VERTEX_IMPOSTORTEST vertex.
struct ImpostorVertex {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(ImpostorVertex) == 20);

// The layout of an InstanceId vertex: the instance number, then a short nothing reads.
struct InstanceNumber {
    int16_t number;
    int16_t unused;
};
static_assert(sizeof(InstanceNumber) == 4);

// The impostor of the entry's model 0, whose box is final: the cards, their indices, the
// texture and the base height.
void BuildImpostor(tkx::IDevice& device, ModelEntry& entry);
// Releases what BuildImpostor made; each handle becomes -1.
void ReleaseImpostor(tkx::IDevice& device, ModelEntry& entry);
// The "InstancesInfo" buffer, or -1.
int CreateInstanceIndexBuffer(tkx::IDevice& device);
