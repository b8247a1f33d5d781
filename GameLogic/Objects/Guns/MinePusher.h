// A MinePusher is a gun that lays mines (Mine.h) behind its vehicle: each shot makes a mine of
// its shell prototype, given the gun and its owner's side, half the vehicle's length plus 1
// behind the vehicle's origin (at the gun's fire point without a vehicle owner), pointing along
// the fire direction and at rest. A shell prototype that is no mine lays nothing. It counts as
// aimed at any point. Objects come from its prototypes only (MinePusherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class MinePusherPrototypeInfo;

class MinePusher : public Gun {
public:
    static constexpr float kGapBehind = 1.0f;

    explicit MinePusher(const MinePusherPrototypeInfo* prototype);

    bool IsAimedAt(const CVector&, float) const override { return true; }
    void Fire() override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
