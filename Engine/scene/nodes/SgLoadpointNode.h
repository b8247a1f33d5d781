// SgLoadpointNode marks a link point of its parent's model (its item is the link point's index)
// and follows it: each tick it takes the link point's transform from the parent's server (item
// parameter 12292) and the parent's tick state. It is registered in the scene graph for its
// ticks and never written out with its parent.
#pragma once
#include "Engine/scene/nodes/SgNode.h"

class SgLoadpointNode : public SgNode {
public:
    static constexpr int kLinkPointTransformParam = 12292;

    SgLoadpointNode();
    SgLoadpointNode(const SgLoadpointNode& other);
    ~SgLoadpointNode() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // False without an item; otherwise the link point's transform (the identity when the
    // parent's server does not answer) becomes the node's.
    bool Tick(int step, int now, bool onMainThread) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
