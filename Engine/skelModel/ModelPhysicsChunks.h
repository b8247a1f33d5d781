// The collision and physics chunks that the draft and the tagged model files store alike: a
// 32-bit count, then the records as the model holds them.
#pragma once
#include <cstdint>

namespace tkx {

class AnimatedModel;
class ChunkFile;

// The ids one file format gives the four chunks.
struct PhysicsChunkIds {
    uint32_t collisionMesh;
    uint32_t physicShapes;
    uint32_t nodeShapes;
    uint32_t jointLimits;
};

// A chunk for each table the model fills, none for an empty one: the collision mesh (vertex
// count, triangle count, the vertices as three floats, the triangles), the physic shapes, the
// node shapes and the joint limits in node order without the node numbers. False when a write
// fails.
bool AddPhysicsChunks(ChunkFile& file, const AnimatedModel& model, const PhysicsChunkIds& ids);

}  // namespace tkx
