// The body of simple objects whose geoms come from descriptions (the model's, or the cylinder and
// capsule of their body types): the mass of a sphere that spans the first geom.
#pragma once
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

namespace ai {

class GenericBody final : public SimplePhysicBody {
public:
    // Without geoms (the creator builds them), with the mass of a sphere of radius 1.
    explicit GenericBody(float total);

    // A sphere of half the largest extent of the first geom's bounds; radius 1 without geoms.
    void SetMassTotal(float total) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
