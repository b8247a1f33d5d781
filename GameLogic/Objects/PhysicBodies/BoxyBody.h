// The box body of simple objects: the first description's box in the collider, the mass of a
// solid box.
#pragma once
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

namespace ai {

class BoxyBody final : public SimplePhysicBody {
public:
    // The box of the first description (sides at least 0.1), placed by the descriptions, with the
    // mass of a box of those sides.
    BoxyBody(const GeomDescriptions& descriptions, float total);

    // The box of the shape's present sides.
    void SetMassTotal(float total) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
