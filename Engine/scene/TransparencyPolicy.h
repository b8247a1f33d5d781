// A transparency policy decides which models near the camera the scene graph collects into its
// transparent list, drawn see-through after the others. The scene graph owns one; the game
// installs its own with SceneGraph::SetTransparencyPolicy, and until then the default below
// answers.
#pragma once
#include "Core/Allocate.h"

class SgNode;

class TransparencyPolicy : public tkx::KernelHeap {
public:
    virtual ~TransparencyPolicy() = default;
    // Whether the node, at relativeDistance (distance / GetRadius) from the eye, goes into the
    // transparent list; it may store the node's transparency value for the model renderer.
    virtual bool ComputeTransparency(SgNode* node, float relativeDistance) = 0;
    // The radius in world units within which models may become transparent.
    virtual float GetRadius() = 0;
    // The decision for nodes of transparency mode 2.
    virtual bool CheckNode(SgNode* node) = 0;
    // Once per frame, at the end of SceneGraph::Update.
    virtual void Update() = 0;
};

// Every candidate within g_transparentRadius is transparent; mode 2 nodes never are.
class DefaultTransparencyPolicy final : public TransparencyPolicy {
public:
    bool ComputeTransparency(SgNode* node, float relativeDistance) override;
    float GetRadius() override;
    bool CheckNode(SgNode* node) override;
    void Update() override;
};
