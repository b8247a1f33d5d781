// The collision and physics chunks that the draft and the tagged model files store alike: a
// 32-bit count, then the records as the model holds them.
#pragma once

namespace tkx {

class AnimatedModel;
class ChunkBytes;

// Vertex count, triangle count, the vertices as three floats, the triangles.
void PutCollisionMesh(ChunkBytes& out, const AnimatedModel& model);
void PutPhysicShapes(ChunkBytes& out, const AnimatedModel& model);
void PutNodeShapes(ChunkBytes& out, const AnimatedModel& model);
// The limits in node order, without the node numbers.
void PutJointLimits(ChunkBytes& out, const AnimatedModel& model);

}  // namespace tkx
