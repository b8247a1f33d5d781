// Helpers of the physic bodies, vehicles, splinters and guns.
#pragma once

class SgNode;

namespace tkx {
class AnimatedModel;
}

namespace ai {

// The model of an item of the application's animated-models server; null for -1, an item the
// server does not hold, or without the server.
tkx::AnimatedModel* GetItemModel(int item);
// Whether the scene drew the node in the current frame (the timer's frame count).
bool WasRenderedThisFrame(const SgNode& node);

}  // namespace ai
