// SgParticlesOpaqueNode is a particle node that the scene graph draws with the sprites and
// lines instead of with the projectors and lights; otherwise it is SgParticlesNode.
#pragma once
#include "Engine/scene/nodes/SgParticlesNode.h"

class SgParticlesOpaqueNode : public SgParticlesNode {
public:
    SgParticlesOpaqueNode() = default;
    SgParticlesOpaqueNode(const SgParticlesOpaqueNode& other) = default;

    Object* Clone() const override { return new SgParticlesOpaqueNode(*this); }
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
