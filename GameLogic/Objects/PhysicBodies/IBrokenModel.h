// What CreateBrokenModel (PhysicHelpers.h) asks of the object of the "BrokenModel" prototype: the
// composite object that takes a destroyed object's place, built from a model's member nodes and
// removed by its dead timer.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

class CStr;
class SgNode;

namespace ai {

class IBrokenModel {
public:
    // Builds the members from the model at the pose with the total mass (the node, when given,
    // is handed over); the object either builds completely or removes itself.
    virtual void CreateFromModel(const CStr& modelName, const CVector& position, const Quaternion& rotation, float mass,
                                 SgNode* node) = 0;
    // Removed after the time; collides with NPC vehicles for the first timeToCollideWithNpc.
    virtual void StartDeadTimer(float time, float timeToCollideWithNpc, bool testVisibility) = 0;

protected:
    ~IBrokenModel() = default;
};

}  // namespace ai
