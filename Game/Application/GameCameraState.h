// The game camera's state: its mode, the point it looks at, the last orientation of the object it
// follows and the distance it keeps (the first four are saved with the player), the values of the
// frame's placement (Tessark3dCamera.cpp), and the snapshot of the player's vehicle that the
// application takes once a frame, so that the drawing reads plain values instead of asking the
// vehicle.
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
    // The camera modes: on the bumper, orbiting the vehicle, flying free, two still modes (the
    // second is the main-menu level's own camera) and the chase camera, which follows the
    // player's vehicle with the speed-dependent field of view.
    static constexpr int kBumperMode = 1;
    static constexpr int kOrbitMode = 2;
    static constexpr int kFreeMode = 3;
    static constexpr int kStillMode = 4;
    static constexpr int kMainMenuMode = 5;
    static constexpr int kFollowMode = 6;

    int cameraMode = kFollowMode;
    bool lookingBack = false;
    bool wasLookingBack = false;
    CVector gameLookAt{0.0f, 0.0f, 0.0f};
    Quaternion lastObjQuat;
    float desiredDistance = 25.0f;
    float currentDistance = 25.0f;
    // The free camera's move of this frame, in its own frame.
    CVector freeMove{0.0f, 0.0f, 0.0f};
    // The chase camera's look-at point of the previous frame; the origin before the first.
    CVector previousChaseTarget{0.0f, 0.0f, 0.0f};
    // The chase camera's next placement puts it behind the vehicle instead of swinging it there:
    // set when play hands the camera to the chase mode.
    bool chaseStartsBehind = false;
    // A mouse move came since the last placement.
    bool mouseMoved = false;
    // What scripts read as the camera's look-at point; nothing writes it.
    CVector scriptLookAt{0.0f, 0.0f, 0.0f};
    PlayerVehicleSnapshot snapshot;
};
