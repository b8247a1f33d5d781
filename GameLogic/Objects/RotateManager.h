// A rotate manager spins its physical children about their own axes at a constant angular speed
// (the pick-up dummies of the network game's spawn points). The network server makes one from
// the prototype "rotateManager" when it starts a game; the spawn manager adds its dummies to it.
// Every update and every network pass turns each child by that frame's share of RotateSpeed,
// so the turn accumulates at the rate whatever the frame time. Children are re-added through
// AddChild when a saved game loads, so the list is not saved. Objects come only from
// "RotateManager" prototypes.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <deque>

namespace ai {

class PhysicObj;
class RotateManagerPrototypeInfo;

class RotateManager : public Obj {
public:
    explicit RotateManager(const RotateManagerPrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    using Obj::AddChild;
    using Obj::RemoveChild;
    // Obj's; a PhysicObj also gets the manager as parent and joins the rotation.
    bool AddChild(Obj* child) override;
    // False for no object or one that does not rotate here; otherwise it loses its parent.
    bool RemoveChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    // Obj's, then every rotated object goes too.
    void Remove() override;
    // All three run the rotation step alone.
    void Update(float dt, int updateKind) override;
    void UpdateOnClient(float dt) override;
    void UpdateOnServer(float dt) override;

    const CVector& GetRotateSpeed() const { return m_rotateSpeed; }
    const std::deque<PhysicObj*>& GetRotatedObjects() const { return m_rotated; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void Rotate(float dt);

    CVector m_rotateSpeed{0.0f, 0.0f, 0.0f};
    std::deque<PhysicObj*> m_rotated;
};

}  // namespace ai
