// SgGameUnitNode is the animated model node of a game object: every model that the game places
// for an object is made as one (tkxApplication::CreateNodeFromHandle), so that scene queries
// selecting nodes by class tell game units from plain model nodes. It adds nothing else to
// SgAnimatedModelNode.
#pragma once
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

class SgGameUnitNode final : public SgAnimatedModelNode {
public:
    SgGameUnitNode() = default;
    SgGameUnitNode(const SgGameUnitNode& other) = default;
    ~SgGameUnitNode() override = default;

    Object* Clone() const override { return new SgGameUnitNode(*this); }
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
