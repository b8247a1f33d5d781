// A snapshot of a vehicle in a network game: where it is and how it moves, its control keys and
// gear, where it aims, its three multiplayer guns (the base, aux and special slots of the current
// multiplayer type) and the travel of its first six wheels. The packet handlers decode received
// snapshots and hand them to the vehicle (Vehicle::AddServerState); the server records the
// vehicle's own ones every pass (Vehicle::RecordNetState). Time is the net clock
// (Engine/net/NetTime.h) in milliseconds, the server's on both sides, compared wrap-aware.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <cstdint>
#include <deque>

namespace ai {

constexpr int kNetGunSlots = 3;
constexpr int kNetWheels = 6;

struct VehicleNetState {
    struct GunAngles {
        float yaw = 0.0f;
        float pitch = 0.0f;
    };
    struct GunState {
        int32_t prototypeId = -1;
        uint8_t chargeState = 0;
        uint8_t shellsInCharge = 0;
    };

    int32_t time = 0;
    CVector position{0.0f, 0.0f, 0.0f};
    Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    uint8_t controlFlags = 0;
    CVector linearVelocity{0.0f, 0.0f, 0.0f};
    CVector angularVelocity{0.0f, 0.0f, 0.0f};
    uint8_t currentGear = 0;
    CVector aimPoint{0.0f, 0.0f, 0.0f};
    GunAngles gunAngles[kNetGunSlots];
    GunState guns[kNetGunSlots];
    float wheelTravel[kNetWheels] = {};
};

// Oldest first.
using VehicleNetStates = std::deque<VehicleNetState, tkx::KernelAllocator<VehicleNetState>>;

}  // namespace ai
