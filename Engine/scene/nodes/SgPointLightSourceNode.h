// SgPointLightSourceNode places an item of the point lights server with the node's world
// transform and a radius (8449, a float). It also stores the values 8448 and 8450 for the
// server. It is attached to the server from construction to destruction.
#pragma once
#include "Engine/scene/nodes/SgRadiusItemNode.h"

class SgPointLightSourceNode : public SgRadiusItemNode {
public:
    static constexpr int kFirstParam = 8448;
    static constexpr int kParamCount = 3;
    static constexpr int kRadiusParam = 8449;

    // Attached to the application's server from the start.
    SgPointLightSourceNode();
    SgPointLightSourceNode(const SgPointLightSourceNode& other);
    ~SgPointLightSourceNode() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
