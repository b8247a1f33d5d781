// The collider: a geom transform that holds one inner geom (the shape) at a local pose. Every
// shape of a PhysicBody sits in a collider: the collider stands on the owner's rigid body and
// takes its pose, the shape's own position and rotation are its offset in the body. The collider
// owns its shape (the transform's own clean-up is off): replacing the shape deletes the one it
// held, and deleting the collider deletes its shape. Contacts with a shape (a ray's hit too) name
// the collider as their geom.
#pragma once
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

namespace ai {

class GeomCollider final : public Geom {
public:
    // In the space (none: in no space), without a shape.
    static GeomCollider* Create(dSpaceID space, phys::GeomCallback callback);
    ~GeomCollider() override;

    // Deletes the present shape and holds the given one (null: none).
    void SetShape(Geom* shape);
    Geom* GetShape() const { return m_shape; }

private:
    using Geom::Geom;

    Geom* m_shape = nullptr;
};

}  // namespace ai
