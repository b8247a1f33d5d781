// The game scene of each frame: the camera's projection from the fov variable and the camera
// shake, the world or the frozen frame, the post effects, and the debug overlays camInfo,
// ai_vehicle_stats and net_showStats in the 1024 x 768 interface screen.
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Core/math/MathUtil.h"
#include "Engine/DeviceValues.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/StatisticsOverlay.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "dxrender9/IDevice.h"

#include <ode/collision_space.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 32000.0f;
// Overlay positions and the frozen frame are given in these units, whatever the size of the render
// target.
constexpr float kUiWidth = 1024.0f, kUiHeight = 768.0f;
constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr uint32_t kRed = 0xFFFF0000;
// Right-aligned camInfo lines: a character is taken as 10 interface units wide.
constexpr float kCharacterWidth = 10.0f;
// The four vehicle lines end at 717 + 3 * 13 = 756, just inside the screen's height of 768; a
// fifth would start below it.
constexpr float kStatsX = 800.0f, kStatsTop = 413.0f, kVehicleStatsX = 270.0f, kVehicleStatsTop = 717.0f;
constexpr float kStatsStep = 13.0f;
constexpr float kNetworkBottom = 760.0f, kNetworkStep = 15.0f, kNetworkSecondX = 524.0f, kNetworkFirstX = 10.0f;
constexpr const char* kNetworkFont = "Lucida Console";
constexpr float kNetworkFontSize = 10.0f;

// The shake turns the camera about its view axis: the view rotation, then a turn in view space.
void ShakeCamera(CameraParams& camera, const tkx::CameraShake& shake)
{
    // The sum of the two is turned back into yaw, pitch and roll because the view matrix is built
    // from the angles. Adding the shake to RotRoll alone would depend on the order in which the
    // angles are applied.
    const CMatrix rotation = CMatrix::Multiply(CMatrix::FromEuler(camera.RotYaw, camera.RotPitch, camera.RotRoll),
                                               CMatrix::FromEuler(0.0f, 0.0f, shake.GetRoll()));
    rotation.ToEuler(camera.RotYaw, camera.RotPitch, camera.RotRoll);
    // The offset is added along the world's axes and does not turn with the camera.
    camera.WorldOrigin = camera.WorldOrigin + shake.GetOffset();
}

// The format must contain exactly one floating-point conversion.
CStr Text(const char* format, double value)
{
    CStr text;
    text.Format(format, value);
    return text;
}

// Walks the scene graph on every call, which means every frame while the world statistics are
// shown.
int CountNodes(SceneGraph& scene)
{
    int count = 0;
    ForEachNodeBelow(scene.GetRoot(), [&](SgNode*) { ++count; });
    return count;
}

// Goes through all objects and tests the kind by name; without an object container the count is 0.
int CountVehicles()
{
    if (!ai::theObjects)
        return 0;
    int count = 0;
    for (const ai::Obj* obj : ai::ObjectsOf<ai::Obj>())
        count += obj->IsKindOf("Vehicle") ? 1 : 0;
    return count;
}

}  // namespace

// Draws the whole scene in a fixed order: camera, world, post effects, then the overlays. The flag
// passed in is not used.
void CTessark3d::RenderDebugInfo(bool)
{
    if (IsVideoPlaying() || !m_device)
        return;
    // The black main menu only clears the target: neither post effects nor overlays are drawn over
    // it.
    if (m_gameMode == kGameModeMainMenu && m_blackMainMenu) {
        m_device->Clear(tkx::kClearTargetAndDepth, tkx::kOpaqueBlack);
        return;
    }
    D3DVIEWPORT9 target;
    m_device->GetViewport(&target);
    // A target without a size has no aspect to draw with.
    if (target.Width == 0 || target.Height == 0)
        return;
    // Must follow the size check, because the aspect ratio divides by the shorter side. It
    // precedes the drawing, which uses the matrices it sets.
    SetSceneCamera(float(target.Width), float(target.Height));
    if (m_gameInited)
        DrawWorld();
    // Comes after DrawWorld, which may set m_captureDone in this very frame.
    if (m_postEffects)
        m_postEffects->Render(m_captureDone);
    // The overlays' text lies over the world: the world's depth must not hide it.
    m_device->PushAndSetDepthMode(0);
    if (CVAR(camInfo).GetB())
        DrawCameraInfo();
    if (CVAR(ai_vehicle_stats).GetB())
        DrawWorldStats();
    if (CVAR(net_showStats).GetB())
        DrawNetworkStats();
    // Pairs with the push above; a return added between the two would leave the depth mode changed
    // for later drawing.
    m_device->PopDepthMode();
}

// The longer side of the target gets the field of view widened by the ratio of the sides.
void CTessark3d::SetSceneCamera(float width, float height)
{
    CameraParams& camera = GetRenderCamera();
    const float fov = CameraValue(kFov);
    // At 1920 x 1080 with a fov of 60 the ratio is 1.778, so FovX becomes 106.67 and FovY stays
    // 60. On an upright target the two swap roles, and on a square one both are 60.
    const float ratio = std::max(width, height) / std::min(width, height);
    camera.FovX = width > height ? ratio * fov : fov;
    camera.FovY = width > height ? fov : ratio * fov;
    // The shake goes into a copy that serves only the view matrix. The render camera keeps its
    // unshaken pose, so the shake does not build up from frame to frame and camInfo shows steady
    // numbers.
    CameraParams shaken = camera;
    ShakeCamera(shaken, m_cameraShake);
    CMatrix view;
    shaken.GetViewMatrix(view);
    m_device->SetViewMatrix(&view);
    m_device->SetCameraMatrix(&view);
    // The angle inside the tangent is a quarter of the field of view in degrees. With FovY at 60
    // that is 15 degrees and a scale of 3.732; with FovX at 106.67 it is 26.67 degrees and a scale
    // of 1.991.
    const CMatrix projection =
        CMatrix::Perspective(1.0f / std::tan(camera.FovX * 0.25f * kDegreesToRadians),
                             1.0f / std::tan(camera.FovY * 0.25f * kDegreesToRadians), kNearPlane, kFarPlane);
    m_device->SetProjectionMatrix(&projection);
}

// A requested capture takes two stages: the first frame draws the world and copies it, and later
// frames show the copy while the request stands. Without a request the world is drawn live.
void CTessark3d::DrawWorld()
{
    World* world = m_worldHolder ? m_worldHolder->GetWorld() : nullptr;
    if (!world)
        return;
    if (m_captureRequested && m_captureDone) {
        DrawCapturedFrame();
        return;
    }
    if (m_captureRequested) {
        world->Draw();
        // Copied right after the world is drawn, before the post effects and overlays. The frozen
        // picture contains neither, and both are drawn over it anew each frame.
        CaptureFrame();
        m_captureDone = true;
        return;
    }
    m_device->PushAndSetMultisampleAntialias(CVAR(g_antiAliasing).GetB());
    world->Draw();
    // Restores the setting that was pushed, so that multisampling covers only the world.
    m_device->PopMultisampleAntialias();
}

void CTessark3d::CaptureFrame()
{
    // A negative handle means that there is no texture to copy into.
    if (m_captureTexture >= 0)
        m_device->CopyBackBufferToTexture(m_captureTexture);
}

void CTessark3d::DrawCapturedFrame()
{
    m_device->SetTexture(0, m_captureTexture, 0.0);
    // Stretches the whole texture over the whole interface screen.
    DrawUiRect(0.0f, 0.0f, 0.0f, 0.0f, kUiWidth, kUiHeight, 1.0f, 1.0f, tkx::kWhite);
}

void CTessark3d::DrawCameraInfo()
{
    if (!m_worldHolder || !m_worldHolder->GetWorld())
        return;
    const CameraParams& camera = GetRenderCamera();
    const auto rightAligned = [&](float y, const CStr& text) {
        // The width is estimated from the length: 20 characters start at 1024 - 200 = 824.
        DrawUiText(kUiWidth - kCharacterWidth * float(text.Length()), y, kRed, text);
    };
    // Below the render statistics, which share the corner, while they are shown.
    const float top = GetDisplays().renderStats ? tkx::StatisticsOverlay::kRenderStatsBottom : 0.0f;
    CStr position;
    position.Format("%0.4f %0.4f %0.4f", camera.WorldOrigin.x, camera.WorldOrigin.y, camera.WorldOrigin.z);
    rightAligned(top + 12.0f, position);
    const PlayerVehicleSnapshot& vehicle = m_gameCamera.snapshot;
    // The snapshot holds metres per second: 10 is shown as 36.000. Without a valid snapshot this
    // row stays empty and the angles keep their place.
    if (vehicle.valid)
        rightAligned(top + 24.5f, Text("%.3f", vehicle.linearVelocity.Length() * kMetresPerSecondToKmh));
    CStr angles;
    angles.Format("Y=%0.4f P=%0.4f R=%0.4f", camera.RotYaw, camera.RotPitch, camera.RotRoll);
    rightAligned(top + 37.0f, angles);
}

void CTessark3d::DrawWorldStats()
{
    World* world = m_worldHolder ? m_worldHolder->GetWorld() : nullptr;
    if (!world)
        return;
    const ai::ObjContainer* objects = ai::theObjects;
    // Each entry is paired with the label at the same index in kLabels, so add, remove or reorder
    // both together. A count without a label would read past the end of kLabels.
    const int counts[] = {
        ai::g_MainCollisionSpace ? dSpaceGetNumGeoms(ai::g_MainCollisionSpace) : 0,
        CountNodes(world->GetSceneGraph()),
        objects ? objects->GetCount() : 0,
        objects ? objects->GetUpdatingObjects().GetCount() : 0,
        CountVehicles(),
        ai::g_CollisionPairs,
        objects ? objects->GetPendingRemovalCount() : 0,
    };
    static constexpr const char* kLabels[] = {" geoms in global space", " nodes", " objects", " updating objects",
                                              " vehicles", " near callbacks", " removals"};
    // The clock's calendar milliseconds count from year 0: the overlay shows the game seconds
    // since it was set.
    const double gameSeconds = ai::theObjects ? double(ai::theObjects->GetGameTime().GetElapsedSeconds()) : 0.0;
    float y = kStatsTop;
    DrawUiText(kStatsX, y, kRed, Text("%.3f", gameSeconds) + " game time");
    // The game time stands at 413 and each count 13 lower, so the seven run from 426 to 504.
    for (size_t i = 0; i < std::size(counts); ++i) {
        y += kStatsStep;
        DrawUiText(kStatsX, y, kRed, CStr(counts[i]) + kLabels[i]);
    }
    const PlayerVehicleSnapshot& vehicle = m_gameCamera.snapshot;
    if (!vehicle.valid)
        return;
    DrawUiText(kVehicleStatsX, kVehicleStatsTop, kRed, Text("%.3f", vehicle.fuel) + " fuel");
    DrawUiText(kVehicleStatsX, kVehicleStatsTop + kStatsStep, kRed,
               Text("%.3f", vehicle.linearVelocity.Length() * kMetresPerSecondToKmh) + " km/h");
    // The engine's speed may carry a sign; only its size is shown.
    DrawUiText(kVehicleStatsX, kVehicleStatsTop + 2 * kStatsStep, kRed, Text("%.3f", std::fabs(vehicle.engineRpm)) + " rpm");
    DrawUiText(kVehicleStatsX, kVehicleStatsTop + 3 * kStatsStep, kRed, CStr(vehicle.gear) + " gear");
}

void CTessark3d::DrawNetworkStats()
{
    ai::INetwork* network = ai::g_GameLogic ? ai::g_GameLogic->GetNetwork() : nullptr;
    if (!network || network->GetNetworkMode() == ai::NO_NETWORK_GAME)
        return;
    tkx::Vector<CStr> lists[2];
    network->GetStatisticsLines(lists[0], lists[1]);
    SelectFont(kNetworkFont, kNetworkFontSize);
    const float columns[2] = {kNetworkFirstX, kNetworkSecondX};
    for (int list = 0; list < 2; ++list) {
        const size_t count = lists[list].size();
        // The columns are aligned to the bottom and grow upwards. With three lines they stand at
        // 715, 730 and 745, and the last line stays at 745 however long the list is.
        for (size_t i = 0; i < count; ++i)
            DrawUiText(columns[list], kNetworkBottom - float(count - i) * kNetworkStep, tkx::kWhite, lists[list][i]);
    }
}
