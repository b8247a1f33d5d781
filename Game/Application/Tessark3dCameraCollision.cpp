// The game camera's collision step: the camera eases toward its desired distance, stays above
// the water and ground samples and is pulled in front of what stands between it and the point it
// looks at, found by halving the way with a ray and a sphere.
#include "Core/Kernel.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Game/Application/CTessark3d.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "Physics/Geom.h"

#include <cmath>

namespace {

constexpr float kEaseRate = 20.0f;
// The ground samples lie on a grid of 32 units.
constexpr float kSampleScale = 0.03125f;
constexpr float kGroundClearance = 0.1f;
constexpr int kMostObstacleTests = 21;
constexpr float kSearchPrecision = 0.01f;

int SampleIndex(float coordinate)
{
    return tkx::TruncateToInt(coordinate * kSampleScale);
}

// The camera passes through the vehicle it follows, as the ray does.
bool IsPartOfPlayerVehicle(const ai::Obj* object)
{
    const ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    const ai::Obj* vehicle = services.playerVehicle ? services.playerVehicle() : nullptr;
    for (; object && vehicle; object = object->GetParent())
        if (object == vehicle)
            return true;
    return false;
}

// Whether the ray from the camera to the look-at point, or the camera's sphere just ahead of it,
// meets anything of the live world. The water's surface is no obstacle: the camera stays above it
// by the height step, however deep what it follows lies.
bool IsBlocked(const CVector& camera, const CVector& lookAt, const CVector& unit, float radius)
{
    if (!ai::gDynamicScene)
        return false;
    ai::RayGeom& ray = ai::GetCameraRay(ai::CameraRay::Collision);
    const CVector toLookAt = lookAt - camera;
    ray.SetStart(camera);
    ray.SetDirection(toLookAt);
    ray.SetLength(toLookAt.Length());
    if (ai::gDynamicScene->TestRay(&ray, false, true, true, true))
        return true;
    ai::IntersectionSphere& sphere = ai::GetCameraSphere();
    sphere.SetRadius(radius);
    const CVector centre = camera + unit * (radius - kGroundClearance);
    phys::GeomSetPosition(sphere.GetGeom(), centre.x, centre.y, centre.z);
    ai::IntersectionResult touched;
    ai::IntersectionManager::CollectObjectsInSphere(touched, &sphere, ai::ClassFilter(), true, false);
    for (const ref_ptr<ai::IntersectionShape>& shape : touched)
        if (!IsPartOfPlayerVehicle(shape->GetOwnerObj()))
            return true;
    return false;
}

}  // namespace

void CTessark3d::CollideCamera(CVector& position, const CVector& toTarget, float& distance)
{
    const float length = toTarget.Length();
    if (!(length > 0.0f))
        return;
    const CVector unit = toTarget * (1.0f / length);
    const CVector lookAt = position + unit * distance;
    const float step = float(tkx::g_Kernel->GetTimer()->GetFrameTime()) * 0.001f * kEaseRate;
    const float desired = m_gameCamera.desiredDistance;
    if (std::fabs(desired - distance) <= step)
        position = lookAt - unit * desired;
    else
        position += unit * (distance > desired ? step : -step);
    distance = (lookAt - position).Length();

    const float radius = CameraValue(kCamColRadius);
    const float lowest =
        ai::GetLiveWaterLevel(SampleIndex(position.x), SampleIndex(position.z)) + radius + kGroundClearance;
    if (position.y < lowest) {
        position.y = lowest;
        distance = (lookAt - position).Length();
    }

    CVector free = lookAt, blocked = position;
    for (int test = 0; test < kMostObstacleTests; ++test) {
        if (IsBlocked(position, lookAt, unit, radius)) {
            blocked = position;
            position = (position + free) * 0.5f;
        } else {
            free = position;
            const CVector next = (position + blocked) * 0.5f;
            const bool done = (next - position).Length() <= kSearchPrecision;
            position = next;
            if (done) {
                distance = (lookAt - position).Length();
                break;
            }
        }
        distance = (lookAt - position).Length();
    }
}
