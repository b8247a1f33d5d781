// The game camera's state: its mode, the point it looks at, the last orientation of the object it
// follows and the distance it keeps (the first four are saved with the player), and the snapshot
// of the player's vehicle that the application takes once a frame, so that the drawing reads
// plain values instead of asking the vehicle.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

struct PlayerVehicleSnapshot {
    bool valid = false;
    CVector position{0.0f, 0.0f, 0.0f};
    Quaternion rotation;
    CVector direction{0.0f, 0.0f, 0.0f};
    CVector linearVelocity{0.0f, 0.0f, 0.0f};
    CVector angularVelocity{0.0f, 0.0f, 0.0f};
    float fuel = 0.0f;
    float engineRpm = 0.0f;
    int gear = 0;
};

struct GameCameraState {
    // The main-menu level's own camera, and the mode that follows the player's vehicle with the
    // speed-dependent field of view.
    static constexpr int kMainMenuMode = 5;
    static constexpr int kFollowMode = 6;

    int cameraMode = kFollowMode;
    bool lookingBack = false;
    bool wasLookingBack = false;
    CVector gameLookAt{0.0f, 0.0f, 0.0f};
    Quaternion lastObjQuat;
    float desiredDistance = 25.0f;
    PlayerVehicleSnapshot snapshot;
};
