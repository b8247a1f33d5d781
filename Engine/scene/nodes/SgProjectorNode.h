// SgProjectorNode places an item of the projectors server, a texture projected onto what lies
// under it, with the node's world transform and a radius (10241, a float). It also stores the
// value 10240 for the server. It is attached to the server from construction to destruction.
#pragma once
#include "Engine/scene/nodes/SgRadiusItemNode.h"

class SgProjectorNode : public SgRadiusItemNode {
public:
    static constexpr int kFirstParam = 10240;
    static constexpr int kParamCount = 2;
    static constexpr int kRadiusParam = 10241;

    // Attached to the application's server from the start.
    SgProjectorNode();
    SgProjectorNode(const SgProjectorNode& other);
    ~SgProjectorNode() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
