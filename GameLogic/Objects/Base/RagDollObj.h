// A RagDollObj is the jointed object (JointedObj.h) a killed walking unit turns into (prototype
// "RagDoll"). One rag doll serves a unit that dies, gets up and dies again: taken off the
// updating list it tears its members, joints, space and node down and its update does nothing;
// put back on the list, RecreateFromModel builds it again in the unit's current pose. Its blow
// pushes only about half of the members, and it counts as just created for a shorter time.
#pragma once
#include "GameLogic/Objects/Base/JointedObj.h"

namespace ai {

class RagDollObj : public JointedObj {
public:
    static constexpr float kRagDollJustCreatedTime = 0.33f;

    using JointedObj::JointedObj;

    // JointedObj's while on the updating list only.
    void Update(float dt, int updateKind) override;
    // Obj's, then the physics torn down.
    void RemoveFromUpdateList() override;
    bool IsJustCreated() const override { return GetLifeTime() < kRagDollJustCreatedTime; }

    // The physics torn down, then built again from the model.
    void RecreateFromModel(const CStr& modelName, const CVector& position, const Quaternion& rotation, float mass,
                           SgNode* node, float stretch);
    // Each member, with one chance in two (an odd draw of the game's generator), pushed away
    // from the point; the upward part is at most half the distance.
    void ApplyBlowImpulse(const CVector& point, float force);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

// The prototype record: the jointed object's keys.
class RagDollObjPrototypeInfo : public JointedObjPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
