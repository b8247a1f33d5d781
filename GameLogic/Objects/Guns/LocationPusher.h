// A LocationPusher is a gun that drops a temporary location (TemporaryLocation.h) behind its
// vehicle instead of shooting: each shot makes an object of its shell prototype, of no side,
// centred half the vehicle's length plus the zone's radius plus 4 behind the vehicle's origin and
// turned as the vehicle is (at the part's body without a vehicle owner), and plays the zone's
// effect there. A shell prototype that is no temporary location drops nothing. It counts as
// aimed at any point. Objects come from its prototypes only (LocationPusherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class LocationPusherPrototypeInfo;

class LocationPusher : public Gun {
public:
    static constexpr float kGapBehind = 4.0f;

    explicit LocationPusher(const LocationPusherPrototypeInfo* prototype);

    bool IsAimedAt(const CVector&, float) const override { return true; }
    void Fire() override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
