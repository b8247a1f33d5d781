// The tests the draft import (AnimatedModel::ImportSam) uses to decide that a rigid mesh never
// moves and is drawn as a static one in model space.
#pragma once
#include "Core/KernelAllocator.h"

namespace tkx {

struct DraftAnimation;
struct DraftMesh;
struct DraftNode;
struct DraftNodeFrame;

// All ten floats (position, rotation, scale) differ by less than 0.0001.
bool DraftFramesEqual(const DraftNodeFrame& a, const DraftNodeFrame& b);
// A rigid mesh whose node and every ancestor keep, in every frame of every animation, the frame
// they have in the first frame of the first animation; without animations nothing moves. Never
// a skinned mesh or a mesh on a node that does not exist.
bool IsDraftMeshStatic(const DraftMesh& mesh, const Vector<DraftAnimation>& animations, const Vector<DraftNode>& nodes);

}  // namespace tkx
