// The cinematic camera's frame: the aim point, the base object's frame, the camera moves of
// path and fly-around items and the game speed.
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/GameInterface.h"
#include "Engine/PhysicObjLookup.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/tkxapp.h"

#include <algorithm>
#include <cmath>

namespace cinematicupdate {
namespace {

// Below the relative path's first tenth of a second the camera follows the base unsmoothed.
constexpr float kRelativeSmoothingDelay = 0.1f;
// A flying camera keeps this far above the terrain.
constexpr float kFlyAroundClearance = 3.0f;

// Callers may use position and rotation only after true; an id of -1 or a game without an object
// lookup gives false.
bool FindPhysicObj(int id, CVector& position, Quaternion& rotation)
{
    IPhysicObjLookup* objects = tkx::GetGameInterface().physicObjects;
    return id != -1 && objects && objects->GetPlacement(id, position, rotation);
}

// Without an application the speed counts as the normal 1, and SetGameSpeed does nothing.
float GetGameSpeed()
{
    return tkx::APP0 ? tkx::APP0->GetGameSpeed() : 1.0f;
}

void SetGameSpeed(float speed)
{
    if (tkx::APP0)
        tkx::APP0->SetGameSpeed(speed);
}

// The camera stores Euler angles, but blending needs a quaternion. This and SetCameraRotation go
// through the same matrix form, so the two have to keep the same angle order.
Quaternion GetCameraRotation(const CameraParams& camera)
{
    Quaternion rotation;
    rotation.FromMatrix(CMatrix::FromEuler(camera.RotYaw, camera.RotPitch, camera.RotRoll));
    return rotation;
}

void SetCameraRotation(CameraParams& camera, const Quaternion& rotation)
{
    rotation.ToMatrix().ToEuler(camera.RotYaw, camera.RotPitch, camera.RotRoll);
}

// t is not limited to 0..1; a t of 1.5 from 0 to 10 gives 15.
float Lerp(float from, float to, float t)
{
    return from * (1.0f - t) + to * t;
}

}  // namespace
}  // namespace cinematicupdate

CVector Cinematic::GetAimPoint() const
{
    CVector position;
    Quaternion rotation;
    return cinematicupdate::FindPhysicObj(m_item.m_aimId, position, rotation) ? position : m_item.m_aimPoint;
}

// Not const, because a failed lookup clears the base id. From then on the base is the world's
// origin, even if an object with the old id turns up later.
CVector Cinematic::GetBasePosition()
{
    CVector position;
    Quaternion rotation;
    if (cinematicupdate::FindPhysicObj(m_item.m_baseId, position, rotation))
        return position;
    m_item.m_baseId = -1;
    return CVector(0.0f, 0.0f, 0.0f);
}

Quaternion Cinematic::GetBaseRotation()
{
    CVector position;
    Quaternion rotation;
    if (cinematicupdate::FindPhysicObj(m_item.m_baseId, position, rotation))
        return rotation;
    m_item.m_baseId = -1;
    return Quaternion();
}

// The angles depend on camera.WorldOrigin, so the camera has to be in its new place before this is
// called.
void Cinematic::FaceAimPoint(CameraParams& camera) const
{
    EulerFromDirection(camera.WorldOrigin, GetAimPoint(), camera.RotYaw, camera.RotPitch, camera.RotRoll);
}

// In debug mode the play mode stays, so Update goes on moving the camera; the speed returns to
// normal in both cases.
void Cinematic::Stop()
{
    cinematicupdate::SetGameSpeed(1.0f);
    if (!m_debugMode)
        m_item.m_playMode = CinematicItem::PLAY_NONE;
}

// The camera is moved with the time before dt is added, so an item's first frame shows its
// starting time. The end test comes after the move because UpdatePathItem sets the game speed,
// which would otherwise overwrite the reset to 1.
void Cinematic::Update(CameraParams& camera, float dt)
{
    if (m_item.m_playMode == CinematicItem::PLAY_PATH)
        UpdatePathItem(camera, dt);
    else if (m_item.m_playMode == CinematicItem::PLAY_FLY_AROUND)
        UpdateFlyAroundItem(camera);
    // A play time of 0 or less is over at once.
    const float fullTime = m_item.m_path.m_fullTime;
    // With a play time of 5 the frame at exactly 5.0 still belongs to the item, and the first one
    // beyond it is the last to move the camera.
    if ((m_elapsed > fullTime || fullTime <= 0.0f) && !m_item.m_waitWhenStop) {
        cinematicupdate::SetGameSpeed(1.0f);
        if (!m_debugMode)
            m_item.m_playMode = CinematicItem::PLAY_NONE;
    }
    m_elapsed += dt;
}

void Cinematic::UpdatePathItem(CameraParams& camera, float dt)
{
    CVector position;
    Quaternion rotation;
    // Goes into Evaluate holding the present game speed and is set as the game speed at the end.
    float zoom = cinematicupdate::GetGameSpeed();
    // A path without points leaves the camera where it is.
    if (!m_item.m_path.Evaluate(m_elapsed, position, rotation, zoom))
        return;
    const CVector present = camera.WorldOrigin;
    // Has to be read before FaceAimPoint, which overwrites the camera's angles; the blend below
    // would otherwise start at its own target.
    const Quaternion presentRotation = cinematicupdate::GetCameraRotation(camera);
    // The share of the remaining way covered in this frame. A coefficient of 4 and a dt of 0.05
    // give 0.2; a dt of 0.5 would give 2 and throw the camera past the target, hence the limit of
    // 1.
    const float spring = std::min(CVAR(cinematic_spring_coeff).GetF() * dt, 1.0f);
    if (m_item.m_relativePoints)
        position = GetBaseRotation().Rotate(position) + GetBasePosition();
    const bool smooth = (m_item.m_relativePoints && m_elapsed > cinematicupdate::kRelativeSmoothingDelay) ||
                        (m_item.m_lerpFromPrevious && m_itemsStarted >= 2);
    // With a spring of 0.2, a camera at 10 with its target at 20 moves to 12.
    camera.WorldOrigin = smooth ? present + (position - present) * spring : position;

    // Looks from the position just set, which may be the smoothed one, and replaces the path's own
    // rotation.
    if (m_item.m_lookTo) {
        FaceAimPoint(camera);
        rotation = cinematicupdate::GetCameraRotation(camera);
    } else if (m_item.m_relativeRotations) {
        rotation = rotation * GetBaseRotation().GetInverse();
    }
    if (smooth)
        rotation = Quaternion::Slerp(presentRotation, rotation, spring);
    cinematicupdate::SetCameraRotation(camera, rotation);
    cinematicupdate::SetGameSpeed(zoom);
}

FlyAroundPlace Cinematic::GetFlyAroundPlace(float t) const
{
    const FlyAroundPlace& from = m_item.m_flyStart;
    const FlyAroundPlace& to = m_item.m_flyEnd;
    return {cinematicupdate::Lerp(from.phi, to.phi, t), cinematicupdate::Lerp(from.theta, to.theta, t),
            cinematicupdate::Lerp(from.radius, to.radius, t)};
}

// Theta is the angle above the horizontal plane and phi the one around the vertical axis. With
// radius 10 and theta 0, phi 0 gives the aim plus (10, 0, 0), and a quarter turn of phi gives the
// aim plus (0, 0, 10).
CVector Cinematic::GetFlyAroundPosition(const FlyAroundPlace& place, const CVector& aim) const
{
    return CVector(aim.x + place.radius * std::cos(place.theta) * std::cos(place.phi),
                   aim.y + place.radius * std::sin(place.theta),
                   aim.z + place.radius * std::cos(place.theta) * std::sin(place.phi));
}

void Cinematic::UpdateFlyAroundItem(CameraParams& camera)
{
    const float fullTime = m_item.m_path.m_fullTime;
    const CVector aim = GetAimPoint();
    // A play time of 0 or less would be divided by, so it takes the end place at once. If the item
    // waits after its end, the share grows past 1 and the camera carries on beyond the end place.
    CVector position = GetFlyAroundPosition(GetFlyAroundPlace(fullTime > 0.0f ? m_elapsed / fullTime : 1.0f), aim);
    if (ISceneLandscape* landscape = GetSceneLandscape())
        position.y = std::max(position.y, landscape->GetHeightClamped(position.x, position.z, -1, 1) +
                                              cinematicupdate::kFlyAroundClearance);
    camera.WorldOrigin = position;
    FaceAimPoint(camera);
}

// Path items that blend from the previous item are left out: UpdatePathItem turns them step by
// step, and facing the aim here would jump to the end of that turn.
void Cinematic::AimCamera(CameraParams& camera)
{
    const CinematicItem& item = m_item;
    if (item.m_playMode == CinematicItem::PLAY_FLY_AROUND ||
        (item.m_playMode == CinematicItem::PLAY_PATH && item.m_lookTo && !item.m_lerpFromPrevious))
        FaceAimPoint(camera);
}
