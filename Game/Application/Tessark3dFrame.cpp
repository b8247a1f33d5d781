// The game's frame: the per-pass reset, the per-frame update with the music selection and the
// speed-dependent field of view, and the game's part of the once-a-frame preparation.
#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/music/RadioEngine.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "sound/ISoundManager.h"

#include <cmath>

namespace {

constexpr float kKmhToUnitsPerSecond = 0.277778f;
// The field of view widens by at most this share of its maximum change below the high threshold.
constexpr float kBelowHighShare = 0.8f;
constexpr float kSpeedAboveLow = 0.000001f;
// Index 2 plays nothing while the index has just been changed.
constexpr int kHeldMusicIndex = 2;

// The vehicle of the local player, the first of the game logic's players, as the live world
// knows it.
ai::PhysicObj* PlayerVehicle()
{
    const ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    return services.playerVehicle ? dynamic_cast<ai::PhysicObj*>(services.playerVehicle()) : nullptr;
}

}  // namespace

void CTessark3d::OnLoopPass()
{
    for (float& turn : m_passTurn)
        turn = 0.0f;
}

void CTessark3d::UpdateGame()
{
    tkx::ProfilerSection* section = m_profiler.GetSection(m_frameMoveSection);
    if (section)
        section->Start();
    SelectMusic(m_musicIndex, false);
    if (m_radio)
        m_radio->Update();
    const float dt = float(tkx::g_Kernel->GetTimer()->GetFrameTime()) * 0.001f;
    if (!m_worldHolder) {
        if (m_uiManager)
            m_uiManager->Update(dt);
        if (ai::INetwork* network = ai::g_GameLogic ? ai::g_GameLogic->GetNetwork() : nullptr)
            network->Update(dt);
    } else {
        UpdateFieldOfView();
        m_cameraShake.Update();
        m_worldHolder->Update(dt);
        if (ai::g_GameLogic)
            m_avgFrameTime = ai::g_GameLogic->GetAverageFrameTime();
        // The step moves the cinematic camera itself, once a frame.
        if (m_cinematic && m_cinematic->GetState() != Cinematic::CINE_IDLE)
            CinematicStep(m_avgFrameTime);
        if (m_gameMode != kGameModeCinematic && m_gameMode != kGameModeInitialization)
            UpdatePlayerControls(dt);
        if (m_uiManager)
            m_uiManager->Update(dt);
    }
    if (section)
        section->Stop();
}

void CTessark3d::SetMusicIndex(int index)
{
    if (index == m_musicIndex)
        return;
    m_musicIndex = index;
    m_musicIndexChanged = true;
    if (index == kBlockMusicIndex && m_blockMusic)
        m_blockMusic->Reset();
}

void CTessark3d::SelectMusic(int index, bool force)
{
    if (!CVAR(mus_Enable).GetB())
        return;
    if (index == kBlockMusicIndex) {
        if (m_blockMusic)
            m_blockMusic->Update();
    } else {
        const bool held = index == kCustomMusicIndex || (index == kHeldMusicIndex && m_musicIndexChanged) ||
                          (!m_musicIndexChanged && !force && index == m_musicIndex);
        if (!held && m_sound && index >= 0 && index < int(m_musicNames.size()))
            PlayMusic(m_musicNames[index], true, true);
    }
    m_musicIndex = index;
    m_musicIndexChanged = false;
}

// The field of view eases toward a target that grows with the forward speed of the player's
// vehicle (thresholds in km/h), closing a share of the gap every frame.
void CTessark3d::UpdateFieldOfView()
{
    if (m_gameCamera.cameraMode != GameCameraState::kFollowMode)
        return;
    const ai::PhysicObj* vehicle = PlayerVehicle();
    if (!vehicle)
        return;
    const float low = CameraValue(kFovSpeedLoThreshold) * kKmhToUnitsPerSecond;
    const float high = CameraValue(kFovSpeedHiThreshold) * kKmhToUnitsPerSecond;
    const float initial = CameraValue(kFovInit);
    const float maxDelta = CameraValue(kFovMaxDelta);
    const CVector direction = vehicle->GetDirection();
    const CVector velocity = vehicle->GetLinearVelocity();
    const bool backwards = direction.x * velocity.x + direction.z * velocity.z < 0.0f;
    const float speed = backwards ? 0.0f : velocity.Length();
    float target = initial;
    if (speed >= high) {
        target = initial + maxDelta;
    } else if (speed - low > kSpeedAboveLow) {
        const float ratio = CameraValue(kFovSpeedFactor) / (speed - low);
        target = initial + kBelowHighShare * maxDelta * std::exp(-(ratio * ratio));
    }
    const float current = CameraValue(kFov);
    SetFov(current + (target - current) * CameraValue(kFovChangeInertness));
}

void CTessark3d::PrepareGameDataForRender()
{
    if (m_worldHolder && m_worldHolder->GetWorld())
        m_worldHolder->PrepareDataForRender();
    if (m_postEffects)
        m_postEffects->ProcessRequests();
    TakePlayerVehicleSnapshot();
}

void CTessark3d::TakePlayerVehicleSnapshot()
{
    PlayerVehicleSnapshot& snapshot = m_gameCamera.snapshot;
    snapshot = PlayerVehicleSnapshot();
    ai::PhysicObj* vehicle = PlayerVehicle();
    if (!vehicle)
        return;
    snapshot.valid = true;
    snapshot.position = vehicle->GetPosition();
    snapshot.rotation = vehicle->GetRotation();
    snapshot.direction = vehicle->GetDirection();
    snapshot.linearVelocity = vehicle->GetLinearVelocity();
    snapshot.angularVelocity = vehicle->GetAngularVelocity();
    if (const ai::IVehicleGauges* gauges = ai::AsVehicleGauges(vehicle)) {
        snapshot.fuel = gauges->GetFuel();
        snapshot.engineRpm = gauges->GetEngineRpm();
        snapshot.gear = gauges->GetGear();
    }
}
