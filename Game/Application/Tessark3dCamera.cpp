// The game camera: its impulse handlers (mouse look, drag, zoom, mode switch, look-back), the
// wrap of its angles and distances, the placement of each mode around the player's vehicle, the
// pick under the aim, the aim it gives the player's guns and the choice of cursor.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "Physics/Geom.h"
#include "dxrender9/IDevice.h"

#include <cmath>
#include <numbers>
#include <ode/contact.h>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kMouseTurnScale = 0.003f;
// In play both distance bounds shrink by this factor.
constexpr float kPlayDistanceScale = 0.7092199f;
constexpr float kBumperFollowRate = 5.0f;
constexpr float kBumperDistance = 2.0f;
constexpr float kChaseMaxCosine = 0.999f;
constexpr float kPickLength = 10000.0f;
// The interface point the cursor goes back to: the middle of the 1024 x 768 interface.
constexpr float kCentreX = 512.0f;
constexpr float kCentreY = 384.0f;

// Brings an angle into the range -pi to pi by taking off whole turns; values already inside, both
// ends included, pass unchanged. For 4.0 the quotient is (4.0 + 3.14) / 6.28 = 1.14, cut to 1,
// which gives 4.0 - 6.28 = -2.28.
float WrapAngle(float value)
{
    if (value > kPi)
        value -= kTwoPi * std::trunc((value + kPi) / kTwoPi);
    else if (value < -kPi)
        value += kTwoPi * std::trunc((kPi - value) / kTwoPi);
    return value;
}

float FrameSeconds()
{
    return float(tkx::g_Kernel->GetTimer()->GetFrameTime()) * 0.001f;
}

// The offset behind and above the vehicle at g_fixedCameraAngle, in the vehicle's frame turned
// into the world.
CVector FixedOffset(const ai::PhysicObj& vehicle, float distance)
{
    const float angle = CVAR(g_fixedCameraAngle).GetF() * kDegreesToRadians;
    // The sine gives the height and the negated cosine the way back, so the offset's length is the
    // distance itself: 30 degrees at distance 10 give (0, 5, -8.66) before the rotation.
    return vehicle.GetRotation().Rotate(CVector(0.0f, std::sin(angle) * distance, -std::cos(angle) * distance));
}

float VehicleCameraHeight(const ai::Obj* vehicle)
{
    // The cast also yields null for a null object, so both that and an object that is no Vehicle
    // get height 0.
    const auto* asVehicle = dynamic_cast<const ai::Vehicle*>(vehicle);
    return asVehicle ? asVehicle->GetCameraHeight() : 0.0f;
}

CVector ContactPoint(const dContact& hit)
{
    return CVector(float(hit.geom.pos[0]), float(hit.geom.pos[1]), float(hit.geom.pos[2]));
}

Object* HitObject(const dContact& hit)
{
    return hit.geom.g2 ? static_cast<Object*>(phys::GeomGetData(hit.geom.g2)) : nullptr;
}

// The landscape of the game's world when the hit object is the level's own geometry; else null.
Landscape* LevelGeometryLandscape(const Object& object)
{
    const bool levelGeometry =
        object.IsKindOf(GeomObjectLandscape::StaticClass()) || object.IsKindOf(GeomObjectStatics::StaticClass()) ||
        object.IsKindOf(GeomObjectWater::StaticClass()) || object.IsKindOf(GeomObjectRoad::StaticClass()) ||
        object.IsKindOf(ai::GeomObj::StaticClass());
    World* world = ai::g_GameLogic ? ai::g_GameLogic->GetWorld() : nullptr;
    return levelGeometry && world ? &world->GetLandscape() : nullptr;
}

// What a pick hit stands for: for a body its owner and its model node (which names the body),
// for the level's own geometry the world's landscape as both; else none.
struct Picked {
    Object* object = nullptr;
    SgNode* node = nullptr;
};

Picked PickedBy(const dContact& hit)
{
    Object* object = HitObject(hit);
    if (!object)
        return {};
    // The class check is what makes the static cast below valid.
    if (object->IsKindOf(ai::PhysicBody::StaticClass())) {
        auto* body = static_cast<ai::PhysicBody*>(object);
        return {body->GetOwner(), body->GetNode()};
    }
    Landscape* landscape = LevelGeometryLandscape(*object);
    // For other classes the landscape is null, so the hit names neither object nor node, though
    // its contact point can still be used.
    return {landscape, landscape};
}

// The live world's cursor aim: the game's, while there is one.
bool GameCursorAim(ai::CursorAim& aim)
{
    CTessark3d* game = GetGame();
    return game && game->AimUnderCursor(aim);
}

}  // namespace

// Decides whether a mouse move may take the capture in play; whether the move also turns the view
// is left to ModeTurnsWithMouse.
bool CTessark3d::MouseLookAllowed() const
{
    const int mode = m_gameCamera.cameraMode;
    return m_gameMode == kGameModeGame && (mode == GameCameraState::kOrbitMode || mode == GameCameraState::kFreeMode ||
                                           mode == GameCameraState::kStillMode || mode == GameCameraState::kFollowMode);
}

// The still mode does not turn, and the chase mode turns only while looking back. The bumper and
// main-menu modes pass this test, but outside a drag MouseLookAllowed has already ruled them out.
bool CTessark3d::ModeTurnsWithMouse() const
{
    const int mode = m_gameCamera.cameraMode;
    return mode != GameCameraState::kStillMode && !(mode == GameCameraState::kFollowMode && !m_gameCamera.lookingBack);
}

bool CTessark3d::IsMouseTurningCamera() const { return MouseLookAllowed() && ModeTurnsWithMouse(); }

void CTessark3d::WarpCursorToCentre()
{
    float x = kCentreX, y = kCentreY;
    // The conversion changes x and y in place; without a device the interface coordinates are used
    // as they are.
    if (m_device)
        m_device->VirtualToScreen(x, y);
    SetMousePos(x, y);
}

int CTessark3d::OnMouseMoveImpulse(const tkx::ImpulseRecord& record)
{
    float dx = 0.0f, dy = 0.0f;
    record.GetMouseData(nullptr, nullptr, &dx, &dy);
    const bool dragging = IsImpulseHeld(IM_GAME_DRAG_CAMERA);
    const bool modal = m_rootWnd && m_rootWnd->HasModal();
    // A held drag skips both the modal test and the mode test.
    if (dragging || (!modal && MouseLookAllowed())) {
        if (m_rootWnd && m_rootWnd->GetCapture() != m_rootWnd)
            m_rootWnd->SetCapture(m_rootWnd);
        if (ModeTurnsWithMouse()) {
            const float sensitivity = GetMouseSensitivity();
            // With sensitivity 1, a move of 10 gives 10 * 0.003 = 0.03, negated when the axis is
            // flipped.
            m_passTurn[0] = sensitivity * dx * kMouseTurnScale * (GetMouseXAxisFlip() ? -1.0f : 1.0f);
            m_passTurn[1] = sensitivity * dy * kMouseTurnScale * (GetMouseYAxisFlip() ? -1.0f : 1.0f);
            // Returning the cursor to the middle leaves it room for the next move, so the screen's
            // edge does not stop the turning.
            WarpCursorToCentre();
        }
    }
    // Set even when the move turned nothing; PlaceCamera clears it.
    m_gameCamera.mouseMoved = true;
    return 1;
}

int CTessark3d::OnDragCameraImpulse(const tkx::ImpulseRecord& record)
{
    if (!m_rootWnd)
        return 0;
    const Wnd* under = m_rootWnd->FindWindowAt(m_rootWnd, m_rootWnd->GetMousePos(), false);
    // A drag over another window belongs to that window, so the impulse is let go before it can
    // take the capture.
    if (under && under != m_rootWnd) {
        ReleaseImpulse(IM_GAME_DRAG_CAMERA);
        return 1;
    }
    // A release, or a press while the root already holds the mouse, passes null. The game's root
    // window turns that back into its own capture unless a modal window is shown.
    m_rootWnd->SetCapture(record.m_on && m_rootWnd->GetCapture() != m_rootWnd ? m_rootWnd : nullptr);
    return 0;
}

int CTessark3d::OnZoomCameraImpulse(const tkx::ImpulseRecord& record)
{
    const int mode = m_gameCamera.cameraMode;
    if (record.m_on && (mode == GameCameraState::kOrbitMode || mode == GameCameraState::kFollowMode)) {
        // Both distances move together; if only the current one changed, the collision step would
        // ease it back to the desired one. The limits are applied elsewhere, by NormalizeCamera
        // and ClampToVehicleDistance.
        m_gameCamera.currentDistance -= record.GetWheelDelta();
        m_gameCamera.desiredDistance -= record.GetWheelDelta();
    }
    return 1;
}

int CTessark3d::OnSwitchCameraImpulse(const tkx::ImpulseRecord& record)
{
    if (!record.m_on)
        return 1;
    m_gameCamera.lookingBack = false;
    m_gameCamera.wasLookingBack = false;
    if (!CVAR(g_switchCameraAllow).GetB())
        return 1;
    // The modes go round from chase to orbit, bumper, free, still and back to chase, and the
    // main-menu mode enters at chase. As a reference, the variable changes the state itself, so
    // UpdateCursorMode below already sees the new mode.
    int& mode = m_gameCamera.cameraMode;
    switch (mode) {
    case GameCameraState::kBumperMode:
        // The free camera starts where the bumper camera stood, but turned to look along the
        // world's x axis.
        EulerFromDirection(m_camera.WorldOrigin, m_camera.WorldOrigin + CVector(1.0f, 0.0f, 0.0f), m_camera.RotYaw,
                           m_camera.RotPitch, m_camera.RotRoll);
        mode = GameCameraState::kFreeMode;
        break;
    case GameCameraState::kOrbitMode:
        mode = GameCameraState::kBumperMode;
        break;
    case GameCameraState::kFreeMode:
        mode = GameCameraState::kStillMode;
        break;
    case GameCameraState::kStillMode:
    case GameCameraState::kMainMenuMode:
        mode = GameCameraState::kFollowMode;
        break;
    case GameCameraState::kFollowMode:
        mode = GameCameraState::kOrbitMode;
        break;
    default:
        tkx::LogF(tkx::LOG_ERROR, "Error: invalid camera mode: %d", mode);
        return 1;
    }
    UpdateCursorMode();
    return 1;
}

int CTessark3d::OnLookBackImpulse(const tkx::ImpulseRecord& record)
{
    // A release, a mode other than chase, or not being in play all count as looking forward.
    const bool lookingBack =
        record.m_on && m_gameMode == kGameModeGame && m_gameCamera.cameraMode == GameCameraState::kFollowMode;
    if (lookingBack != m_gameCamera.lookingBack) {
        m_gameCamera.wasLookingBack = m_gameCamera.lookingBack;
        m_gameCamera.lookingBack = lookingBack;
        if (m_device)
            m_device->ShowCursor(!lookingBack);
        if (m_rootWnd)
            m_rootWnd->ShowCursor(!lookingBack);
        UpdateCursorMode();
    }
    // Stands outside the change test, so a record that leaves the view forward in play centres the
    // cursor even if nothing changed.
    if (!m_gameCamera.lookingBack && m_gameMode == kGameModeGame)
        WarpCursorToCentre();
    return 1;
}

void CTessark3d::UpdateCursorMode()
{
    const int mode = m_gameCamera.cameraMode;
    const bool rootHoldsMouse = m_rootWnd && m_rootWnd->GetCapture() == m_rootWnd;
    const bool stillOrChase = mode == GameCameraState::kStillMode || mode == GameCameraState::kFollowMode;
    // While the root holds the mouse, only the still and chase modes keep this cursor, because
    // they aim with it; in the orbit mode, for example, the mouse turns the view and the result is
    // false.
    SetSystemCursor(CVAR(r_dxcursor).GetB() && !m_gameCamera.lookingBack && (!rootHoldsMouse || stillOrChase));
}

void CTessark3d::NormalizeCamera()
{
    m_camera.RotYaw = WrapAngle(m_camera.RotYaw);
    m_camera.RotPitch = WrapAngle(m_camera.RotPitch);
    float lower = CameraValue(kMinDist), upper = CameraValue(kMaxDist);
    // A bound of 50 becomes about 35.5 here.
    if (m_gameMode == kGameModeGame || (m_gameMode == kGameModeMainMenu && !m_noMainMenuLevel)) {
        lower *= kPlayDistanceScale;
        upper *= kPlayDistanceScale;
    }
    // The upper bound is applied last, so it wins if the two ever cross.
    for (float* distance : {&m_gameCamera.currentDistance, &m_gameCamera.desiredDistance})
        *distance = std::fmin(std::fmax(*distance, lower), upper);
}

void CTessark3d::SetCameraMode(int mode)
{
    m_gameCamera.cameraMode = mode;
    // OnSwitchCameraImpulse writes the mode directly and leaves this flag alone, so a chase
    // entered that way swings in from where the camera stood.
    m_gameCamera.chaseStartsBehind = mode == GameCameraState::kFollowMode;
}

void CTessark3d::PlaceCamera(ai::Obj* vehicle)
{
    switch (m_gameCamera.cameraMode) {
    case GameCameraState::kBumperMode:
        PlaceBumperCamera(vehicle, FrameSeconds());
        break;
    case GameCameraState::kOrbitMode:
        PlaceOrbitCamera(vehicle);
        break;
    case GameCameraState::kFreeMode:
        PlaceFreeCamera();
        break;
    case GameCameraState::kFollowMode:
        PlaceChaseCamera(vehicle);
        break;
    // The still and main-menu modes keep the camera where it is.
    default:
        break;
    }
    m_gameCamera.mouseMoved = false;
}

void CTessark3d::PlaceBumperCamera(ai::Obj* vehicle, float t)
{
    auto* bumper = dynamic_cast<ai::Vehicle*>(vehicle);
    if (!bumper)
        return;
    const CVector point = bumper->GetRotation().Rotate(bumper->GetCameraPoint()) + bumper->GetPosition();
    // The share of the way covered in this frame: 20 ms give 0.02 * 5 = 0.1. It serves both the
    // position and the rotation, so the two lag alike.
    const float s = t * kBumperFollowRate;
    // The camera first closes that share of the gap to the vehicle's camera point. What is left
    // serves only as a direction, along which it is then set at the fixed bumper distance.
    CVector away = (m_camera.WorldOrigin + (point - m_camera.WorldOrigin) * s) - point;
    // Closer than about 0.003 units the direction is unreliable, so the camera is put on the point
    // itself.
    away = away.LengthSq() > 1e-5f ? away.Normalized() * kBumperDistance : CVector(0.0f, 0.0f, 0.0f);
    m_camera.WorldOrigin = point + away;
    m_gameCamera.lastObjQuat = Quaternion::SlerpNoFlip(m_gameCamera.lastObjQuat, bumper->GetRotation(), s);
    m_gameCamera.lastObjQuat.ToMatrix().Transposed().ToEuler(m_camera.RotYaw, m_camera.RotPitch, m_camera.RotRoll);
}

void CTessark3d::ClampToVehicleDistance(ai::Obj* vehicle)
{
    const auto* asVehicle = dynamic_cast<const ai::Vehicle*>(vehicle);
    if (!asVehicle)
        return;
    // This cap is the vehicle's own and comes on top of the general bounds of NormalizeCamera; an
    // object that is no Vehicle leaves both distances as they are.
    const float maximum = asVehicle->GetCameraMaxDist();
    for (float* distance : {&m_gameCamera.currentDistance, &m_gameCamera.desiredDistance})
        *distance = std::fmin(std::fmax(*distance, 0.0f), maximum);
}

void CTessark3d::PlaceOrbitCamera(ai::Obj* vehicle)
{
    auto* body = dynamic_cast<ai::PhysicObj*>(vehicle);
    if (!body)
        return;
    ClampToVehicleDistance(vehicle);
    GameCameraState& camera = m_gameCamera;
    const CMatrix placement = m_camera.GetPlacement();
    const CVector forward(placement.m31, placement.m32, placement.m33);
    // The camera is set back along its present line of sight, so a turn of its angles is what
    // moves it around the vehicle.
    CVector offset = forward * -camera.currentDistance;
    // The swap to the front happens once per look-back: the angles computed below then face the
    // other way, and the next placement keeps the camera there by itself. Swapping again would
    // send it back. The absolute height keeps it from ending up below the target.
    if (camera.lookingBack && !camera.wasLookingBack) {
        offset = forward * camera.currentDistance;
        offset.y = std::fabs(offset.y);
        camera.wasLookingBack = true;
    }
    const CVector target = body->GetPosition() + CVector(0.0f, VehicleCameraHeight(vehicle), 0.0f);
    // The fixed mode replaces the offset altogether, including one just swapped for looking back.
    if (CVAR(g_fixedCameraMode).GetB())
        offset = FixedOffset(*body, camera.currentDistance);
    m_camera.WorldOrigin = target + offset;
    if (CVAR(g_collideCamera).GetB())
        CollideCamera(m_camera.WorldOrigin, target - m_camera.WorldOrigin, camera.currentDistance);
    // Computed after the collision step, which may have moved the camera, so that the view still
    // points at the target.
    EulerFromDirection(m_camera.WorldOrigin, target, m_camera.RotYaw, m_camera.RotPitch, m_camera.RotRoll);
}

void CTessark3d::PlaceFreeCamera()
{
    // Only the rotation is applied to the move; the placement's own position must not be added a
    // second time.
    m_camera.WorldOrigin += m_camera.GetPlacement().TransformNormal(m_gameCamera.freeMove);
}

void CTessark3d::PlaceChaseCamera(ai::Obj* vehicle)
{
    auto* body = dynamic_cast<ai::PhysicObj*>(vehicle);
    if (!body)
        return;
    ClampToVehicleDistance(vehicle);
    GameCameraState& camera = m_gameCamera;
    CVector target = body->GetPosition() +
                     CVector(0.0f, VehicleCameraHeight(vehicle) + CVAR(g_fixedCameraVerOffset).GetF(), 0.0f);
    const CVector offset = FixedOffset(*body, camera.currentDistance);
    const float offsetLength = offset.Length();
    // Shifts the look-at point away from the camera's resting place by the horizontal offset,
    // which for a positive value means forward and down. The test avoids a division by zero.
    if (offsetLength > 0.0f)
        target -= offset * (CVAR(g_fixedCameraHorOffset).GetF() / offsetLength);
    // A previous target near the origin counts as none. Taking the present one makes the shift
    // below zero, where the camera would otherwise jump by the target's whole position.
    if (camera.previousChaseTarget.LengthSq() < 0.01f || camera.chaseStartsBehind)
        camera.previousChaseTarget = target;
    if (camera.chaseStartsBehind)
        m_camera.WorldOrigin = target + offset;
    camera.chaseStartsBehind = false;
    // Carries the camera along with the target, so that only the angle to the resting offset
    // remains to be eased.
    m_camera.WorldOrigin += target - camera.previousChaseTarget;
    // A camera standing on the target has no direction of its own: it takes the offset's.
    const CVector fromTarget = m_camera.WorldOrigin - target;
    const CVector dir = fromTarget.LengthSq() > 1e-10f ? fromTarget.Normalized() * offsetLength : offset;
    float turned = 0.0f;
    CVector newOffset = dir;
    if (offsetLength > 0.0f) {
        // Both vectors have the same length, so the dot product over its square is the cosine. The
        // clamp holds the angle between about 0.045 radians and a quarter turn, so the swing
        // neither dies out near the end nor speeds up further from in front of the vehicle.
        const float cosine = std::fmin(std::fmax(offset.Dot(dir) / (offsetLength * offsetLength), 0.0f), kChaseMaxCosine);
        // The share grows with the angle: at 45 degrees, with a coefficient of 2 and a frame time
        // of 0.02, it is 2 * 0.785 * 0.02 = 0.031. The limit of 1 prevents overshooting the
        // resting offset.
        turned = std::fmin(1.0f, CVAR(g_fixedCameraRotationCoeff).GetF() * std::acos(cosine) * m_avgFrameTime);
        newOffset = dir + (offset - dir) * turned;
        const float length = newOffset.Length();
        // Mixing two vectors linearly shortens the result, to 0.71 of the length halfway through a
        // right angle, so the length is restored. Between opposite vectors it can all but vanish
        // and is then left unscaled.
        if (length > 0.01f)
            newOffset *= offsetLength / length;
    }
    m_camera.WorldOrigin = target + newOffset;
    if (CVAR(g_collideCamera).GetB())
        CollideCamera(m_camera.WorldOrigin, target - m_camera.WorldOrigin, camera.currentDistance);
    EulerFromDirection(m_camera.WorldOrigin, target, m_camera.RotYaw, m_camera.RotPitch, m_camera.RotRoll);
    camera.previousChaseTarget = target;
}

// In the still and chase modes the aim goes through the cursor, or the interface's middle when
// there is no root window; in the others it follows the view. The camera argument matters only for
// the latter.
CVector CTessark3d::AimDirection(const CameraParams& camera) const
{
    const int mode = m_gameCamera.cameraMode;
    if (mode == GameCameraState::kStillMode || mode == GameCameraState::kFollowMode) {
        const CVector2 cursor = m_rootWnd ? m_rootWnd->GetMousePos() : CVector2(kCentreX, kCentreY);
        float x = cursor.x, y = cursor.y;
        if (m_device)
            m_device->VirtualToScreen(x, y);
        return ScreenToRay(CVector2(x, y));
    }
    const CMatrix placement = camera.GetPlacement();
    return CVector(placement.m31, placement.m32, placement.m33);
}

bool CTessark3d::TraceAim(const CVector& origin, const CVector& direction, bool skipPlayerVehicle,
                          dContact& hit) const
{
    if (!ai::gDynamicScene)
        return false;
    // This ray is separate from the one the collision step uses. It is handed out by reference, so
    // start, direction and length are all set anew before the trace.
    ai::RayGeom& ray = ai::GetCameraRay(ai::CameraRay::Pick);
    ray.SetStart(origin);
    ray.SetDirection(direction);
    ray.SetLength(kPickLength);
    return ai::gDynamicScene->TraceRay(&ray, &hit, false, false, skipPlayerVehicle, false, nullptr, false, false);
}

bool CTessark3d::PickUnderAim(const CameraParams& camera, CVector& point, Object*& object)
{
    object = nullptr;
    dContact hit;
    // The contact is not initialised, so it may be read only after a successful trace. On a miss
    // the point keeps the caller's value and the object is null; after a hit the object can still
    // be null.
    if (!TraceAim(camera.WorldOrigin, AimDirection(camera), false, hit))
        return false;
    point = ContactPoint(hit);
    object = PickedBy(hit).object;
    return true;
}

bool CTessark3d::AimUnderCursor(ai::CursorAim& aim)
{
    if (!IsCameraAiming())
        return false;
    aim = ai::CursorAim();
    aim.rayOrigin = m_camera.WorldOrigin;
    aim.rayDirection = AimDirection(m_camera);
    dContact hit;
    // Unlike PickUnderAim, this trace skips the player's vehicle, so the guns do not aim at it. A
    // miss still returns true, with the ray filled in and the hit and node left at their defaults.
    if (TraceAim(aim.rayOrigin, aim.rayDirection, true, hit)) {
        aim.hit = ContactPoint(hit);
        aim.node = PickedBy(hit).node;
    }
    return true;
}

void CTessark3d::ShareCursorAim(bool share)
{
    ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    if (share)
        services.cursorAim = &GameCursorAim;
    else if (services.cursorAim == &GameCursorAim)
        services.cursorAim = nullptr;
}
