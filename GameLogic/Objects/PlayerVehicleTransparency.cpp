/*
 * Decides how see-through a scene node is from where its projected box lies relative to the
 * vehicle on screen. Update stores a snapshot of the vehicle, and GetRadius and
 * ComputeTransparency work from it without touching the vehicle again, so Update has to run before
 * them. Positions go through the device's projection, so both sides of the comparison are in
 * viewport units. CheckNode stands apart: it needs no vehicle and prepares size values from the
 * model and the camera.
 */
#include "GameLogic/Objects/PlayerVehicleTransparency.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Vehicle.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr int kGameModePlaying = 0;
constexpr float kDiscWidthShare = 0.8f;
// Beyond this relative distance the fade ramps up to opaque at the radius.
constexpr float kRampStart = 0.8f;
constexpr float kRampSlope = -5.0000005f;
constexpr int kMostMultisamples = 2;

// Bounds in the units that ProjectToViewport yields, the same as the vehicle's projected point.
struct ScreenRect {
    float minX, minY, maxX, maxY;
};

// The eight corners of the node's local box through its render matrix, projected.
ScreenRect ProjectedBox(tkx::IDevice& device, const SgNode& node)
{
    const CMatrix& matrix = node.GetRenderMatrix();
    const CVector& low = node.GetLocalMin();
    const CVector& high = node.GetLocalMax();
    // Starts inside out, so the first corner sets all four bounds.
    ScreenRect rect{INFINITY, INFINITY, -INFINITY, -INFINITY};
    // The three bits of the counter choose low or high per axis: corner 5, binary 101, takes high
    // x, low y and high z.
    for (int corner = 0; corner < 8; ++corner) {
        const CVector local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                            (corner & 4) ? high.z : low.z);
        // TransformNormal leaves out the translation, so the matrix's fourth row is added by hand.
        const CVector world = matrix.TransformNormal(local) + CVector(matrix.m41, matrix.m42, matrix.m43);
        CVector screen;
        device.ProjectToViewport(&screen, &world);
        rect.minX = std::min(rect.minX, screen.x);
        rect.minY = std::min(rect.minY, screen.y);
        rect.maxX = std::max(rect.maxX, screen.x);
        rect.maxY = std::max(rect.maxY, screen.y);
    }
    return rect;
}

// g_transparencyValue, ramping up to 1 between the ramp's start and the radius.
float DistanceTransparency(float relativeDistance)
{
    float value = CVAR(g_transparencyValue).GetF();
    // A straight line from the value at 0.8 to 1 at distance 1. With a value of 0.2, distance 0.9
    // gives (-0.8 * 0.9 + 0.6) * -5, about 0.6, halfway up.
    if (relativeDistance > kRampStart)
        value = ((value - 1.0f) * relativeDistance + (kRampStart - value)) * kRampSlope;
    return std::clamp(value, 0.0f, 1.0f);
}

bool IsFadingCameraMode(int mode)
{
    return mode == PlayerVehicleTransparency::kTurretCameraMode || mode == PlayerVehicleTransparency::kRaceCameraMode;
}

}  // namespace

void PlayerVehicleTransparency::Update()
{
    // When there is no live vehicle just the flag is cleared and the old position and size stay,
    // so readers must test the flag first.
    Obj* obj = GetLivePlayerVehicle();
    const Vehicle* vehicle = obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<const Vehicle*>(obj) : nullptr;
    if (vehicle)
        SetVehicle(vehicle->GetPosition(), vehicle->GetSize());
    else
        m_hasVehicle = false;
}

void PlayerVehicleTransparency::SetVehicle(const CVector& position, const CVector& size)
{
    m_hasVehicle = true;
    m_vehiclePosition = position;
    m_vehicleSize = size;
}

float PlayerVehicleTransparency::GetRadius()
{
    if (!m_hasVehicle || !tkx::APP0)
        return 0.0f;
    const CVector& camera = tkx::APP0->GetRenderCamera().WorldOrigin;
    // Half the vehicle's length is added to the distance to its centre: 30 away with a length of 6
    // gives 33.
    return (m_vehiclePosition - camera).Length() + 0.5f * m_vehicleSize.z;
}

// Compares the node's screen rectangle with the vehicle's disc. Every refusal returns before
// SetTransparency, so a node that gets false is left untouched.
bool PlayerVehicleTransparency::ComputeTransparency(SgNode* node, float relativeDistance)
{
    tkx::tkxApplication* application = tkx::APP0;
    tkx::IDevice* device = application ? application->GetDevice() : nullptr;
    if (!m_hasVehicle || !device || !node || !IsFadingCameraMode(application->GetCameraMode()) ||
        application->GetGameMode() != kGameModePlaying)
        return false;
    const ScreenRect rect = ProjectedBox(*device, *node);
    CVector vehicle;
    device->ProjectToViewport(&vehicle, &m_vehiclePosition);
    const float disc = application->GetRenderProjectedSize(m_vehiclePosition, kDiscWidthShare * m_vehicleSize.x);
    // A vehicle without width, or a projection that gives none, has no disc to keep clear.
    if (!(disc > 0.0f))
        return false;
    const float halfX = 0.5f * (rect.maxX - rect.minX), halfY = 0.5f * (rect.maxY - rect.minY);
    const float centreX = rect.minX + halfX, centreY = rect.minY + halfY;
    // The free space on each axis between the rectangle's edge and the disc; the larger one
    // counts, so the disc is in effect tested as a square. With a disc of 40, a rectangle of half
    // width and height 30 centred 100 to the right gives 30 on x and -70 on y, so the gap is 30.
    const float gap = std::max(std::fabs(centreX - vehicle.x) - halfX - disc, std::fabs(centreY - vehicle.y) - halfY - disc);
    if (gap >= disc)
        return false;
    // A negative gap means overlap and counts as 0. A gap of 30 with a disc of 40 gives 0.75.
    const float nearness = std::clamp(gap / disc, 0.0f, 1.0f);
    // Higher is more opaque. The two parts add up and are capped at 1: 0.2 from the distance and
    // 0.75 from the gap make 0.95.
    node->SetTransparency(std::clamp(DistanceTransparency(relativeDistance) + nearness, 0.0f, 1.0f));
    return true;
}

bool PlayerVehicleTransparency::CheckNode(SgNode* node)
{
    tkx::tkxApplication* application = tkx::APP0;
    tkx::IDevice* device = application ? application->GetDevice() : nullptr;
    if (CVAR(r_multiSamplesNum).GetI() > kMostMultisamples || !node || !device)
        return false;
    tkx::AnimatedModel* model = nullptr;
    if (!node->GetServerItemParam(model_item::kModel, &model) || !model)
        return false;
    D3DVIEWPORT9 viewport{};
    device->GetViewport(&viewport);
    // The x extent alone stands for the model's size.
    const float size = model->m_BoundsMax.x - model->m_BoundsMin.x;
    const float halfField = 0.5f * application->GetRenderCamera().FovY * kDegreesToRadians;
    node->SetObjectWidth(size);
    // Dividing this by a distance gives the size in pixels there. A size of 2, a viewport height
    // of 600 and a 90 degree field give 600, so at distance 100 the model covers about 6 pixels.
    node->SetTransparencyStartDistance(size * float(viewport.Height) / (2.0f * std::tan(halfField)));
    return true;
}

void InstallPlayerVehicleTransparency()
{
    if (SceneGraph* graph = GetSceneGraph())
        graph->SetTransparencyPolicy(new PlayerVehicleTransparency);
}

}  // namespace ai
