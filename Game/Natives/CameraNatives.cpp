/*
 * Script functions that read and steer the game camera. Each finds the running game and, where it
 * takes arguments, checks them before it changes anything, so a refused call leaves the camera
 * alone. The result code tells the outcome: kNativeRefused for a failed check, kNativeNoResult for
 * success without values, and kNativeRan when values were pushed. The mode functions go through
 * one helper, and the functions that turn the camera by angle, object or vehicle work only in
 * orbit mode.
 */
#include "Game/Natives/CameraNatives.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/script/sArgStack.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeArguments.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

#include <cmath>

namespace {

ai::PhysicObj* PlayerVehicle()
{
    // Null without game logic, without a player vehicle, or when the vehicle is not a PhysicObj;
    // the cast passes null through.
    return ai::g_GameLogic ? dynamic_cast<ai::PhysicObj*>(ai::g_GameLogic->GetPlayerVehicle()) : nullptr;
}

// The game in the turret (orbit) mode; null otherwise.
CTessark3d* TurretGame()
{
    CTessark3d* game = GetGame();
    return game && game->GetGameCamera().cameraMode == GameCameraState::kOrbitMode ? game : nullptr;
}

void LookAt(CameraParams& camera, const CVector& target)
{
    // Works from the camera's present origin, so a caller that also moves the camera must set the
    // origin first.
    EulerFromDirection(camera.WorldOrigin, target, camera.RotYaw, camera.RotPitch, camera.RotRoll);
}

// The mode with both look-back flags cleared and the cursor chosen again.
void SwitchMode(CTessark3d& game, int mode)
{
    GameCameraState& camera = game.GetGameCamera();
    camera.cameraMode = mode;
    camera.lookingBack = false;
    camera.wasLookingBack = false;
    game.UpdateCursorMode();
}

void SetFixedCamera(const char* text)
{
    tkx::CVar& fixed = CVAR(g_fixedCameraMode);
    // A read-only variable keeps its value, and the camera mode is still switched by the caller.
    if (!fixed.IsReadOnly())
        fixed.SetFromString(text, false);
}

}  // namespace

int n_SetCameraPos(sArgStack& stack)
{
    NativeArguments in(stack);
    CVector position;
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    if (!in.CountIn(4, 5) || !in.TakeVector(position) || !in.TakeNumber(yaw) || !in.TakeNumber(pitch) ||
        !in.TakeNumber(roll))
        return kNativeRefused;
    return kNativeNoResult;
}

int n_SetCameraPosFrom(sArgStack& stack)
{
    NativeArguments in(stack);
    CVector position, lookAt;
    CTessark3d* game = GetGame();
    if (!in.CountIs(2) || !in.TakeVector(position) || !in.TakeVector(lookAt) || !game)
        return kNativeRefused;
    CameraParams& camera = game->GetCamera();
    // The new origin has to be in place before LookAt measures the direction from it.
    camera.WorldOrigin = position;
    LookAt(camera, lookAt);
    return kNativeNoResult;
}

int n_GetCameraPos(sArgStack& stack)
{
    CTessark3d* game = GetGame();
    if (!game)
        return kNativeRefused;
    const CameraParams& camera = game->GetCamera();
    Quaternion rotation;
    rotation.FromEuler(camera.RotYaw, camera.RotPitch, camera.RotRoll);
    // Scripts receive three values in this order: position, rotation, look-at point. The last is
    // the scriptLookAt of the game camera, not a point computed from the rotation.
    stack.PushOut().SetVector(camera.WorldOrigin);
    stack.PushOut().SetQuaternion(rotation);
    stack.PushOut().SetVector(game->GetGameCamera().scriptLookAt);
    return kNativeRan;
}

int n_SetCameraDist(sArgStack& stack)
{
    NativeArguments in(stack);
    float distance = 0.0f;
    CTessark3d* game = GetGame();
    if (!in.CountIs(1) || !in.TakeNumber(distance) || !std::isfinite(distance) || !game)
        return kNativeRefused;
    GameCameraState& camera = game->GetGameCamera();
    // Only the follow and orbit modes accept a distance; in other modes the call is refused.
    if (camera.cameraMode != GameCameraState::kFollowMode && camera.cameraMode != GameCameraState::kOrbitMode)
        return kNativeRefused;
    camera.desiredDistance = distance;
    // Both distances get the same value, which leaves no difference between the current and the
    // desired one.
    camera.currentDistance = distance;
    stack.PushOut().SetFloat(distance);
    return kNativeRan;
}

int n_CameraModeRace(sArgStack&)
{
    CTessark3d* game = GetGame();
    if (!game)
        return kNativeRefused;
    SetFixedCamera("1");
    SwitchMode(*game, GameCameraState::kFollowMode);
    return kNativeNoResult;
}

int n_CameraModeTurrel(sArgStack&)
{
    CTessark3d* game = GetGame();
    if (!game)
        return kNativeRefused;
    SetFixedCamera("0");
    // Stops the vehicle as the turret view begins. Having no vehicle is no failure; the mode
    // changes all the same.
    if (ai::PhysicObj* vehicle = PlayerVehicle())
        vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
    SwitchMode(*game, GameCameraState::kOrbitMode);
    return kNativeNoResult;
}

int n_CameraModeWatch(sArgStack&)
{
    CTessark3d* game = GetGame();
    if (!game)
        return kNativeRefused;
    CameraParams& camera = game->GetCamera();
    // The target is the camera's own position moved by 1 along x, so the view turns to the
    // positive x axis wherever the camera stands.
    LookAt(camera, camera.WorldOrigin + CVector(1.0f, 0.0f, 0.0f));
    SwitchMode(*game, GameCameraState::kStillMode);
    return kNativeNoResult;
}

int n_SetCameraZoom(sArgStack& stack)
{
    NativeArguments in(stack);
    float zoom = 0.0f;
    CTessark3d* game = GetGame();
    if (!in.CountIs(1) || !in.TakeNumber(zoom) || !std::isfinite(zoom) || !game)
        return kNativeRefused;
    game->SetZoom(zoom);
    return kNativeNoResult;
}

int n_GetCameraZoom(sArgStack& stack)
{
    NativeArguments in(stack);
    CTessark3d* game = GetGame();
    if (!in.CountIs(0) || !game)
        return kNativeRefused;
    stack.PushOut().SetFloat(game->GetZoom());
    return kNativeRan;
}

int n_SetCameraAngle(sArgStack& stack)
{
    NativeArguments in(stack);
    float degrees = 0.0f;
    CTessark3d* game = TurretGame();
    if (!in.CountIs(1) || !in.TakeNumber(degrees) || !std::isfinite(degrees) || !game)
        return kNativeRefused;
    // Scripts give degrees and the camera keeps radians: 90 becomes about 1.571. The angle is not
    // wrapped, so 450 is stored as about 7.854.
    game->GetCamera().RotYaw = degrees * kDegreesToRadians;
    return kNativeNoResult;
}

int n_SetCameraDirectionToObj(sArgStack& stack)
{
    NativeArguments in(stack);
    int id = 0;
    CTessark3d* game = TurretGame();
    if (!in.CountIs(1) || !in.TakeInteger(id) || !game || !ai::theObjects)
        return kNativeRefused;
    // An unknown id and an object that is not a PhysicObj both end as null and are refused below.
    const auto* target = dynamic_cast<const ai::PhysicObj*>(ai::theObjects->GetEntityByObjId(id));
    const ai::PhysicObj* vehicle = PlayerVehicle();
    if (!target || !vehicle)
        return kNativeRefused;
    CVector t;
    target->GetPositionOut(t);
    const CVector v = vehicle->GetPosition();
    // The yaw runs from the player's vehicle to the target, not from the camera, and ignores
    // height. It is 0 along positive z and negative towards positive x: a target 10 further in
    // both x and z gives atan2(-10, 10), about -0.785 or -45 degrees.
    game->GetCamera().RotYaw = std::atan2(-(t.x - v.x), t.z - v.z);
    return kNativeNoResult;
}

int n_SetCameraBehindPlayerVehicle(sArgStack& stack)
{
    NativeArguments in(stack);
    CTessark3d* game = TurretGame();
    const ai::PhysicObj* vehicle = PlayerVehicle();
    if (!in.CountIs(0) || !game || !vehicle)
        return kNativeRefused;
    const CVector direction = vehicle->GetDirection();
    // The same yaw convention as for an object, applied to the vehicle's heading, so the camera
    // looks the way the vehicle points. A heading along positive x gives about -1.571; its length
    // does not matter.
    game->GetCamera().RotYaw = std::atan2(-direction.x, direction.z);
    return kNativeNoResult;
}
