// The saved state of one member body of a jointed object: where it is, how it is turned and how
// it moves. Loading stages the states; the rebuilt members are moved to them.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

namespace ai {

struct MemberState {
    CVector position{0.0f, 0.0f, 0.0f};
    Quaternion rotation;
    CVector linearVelocity{0.0f, 0.0f, 0.0f};
    CVector angularVelocity{0.0f, 0.0f, 0.0f};
    // Debris: the member's count of slow frames.
    int idleSteps = 0;
};

}  // namespace ai
