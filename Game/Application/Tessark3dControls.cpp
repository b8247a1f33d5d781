// The player's controls, once a frame: the held impulses become the commands of the player's
// vehicle (with the horn and, in network games, the base-gun switch) and the fire buttons of its
// weapon groups, the one-shot game keys act (pause, and a server's bots), the camera turns
// and moves and is placed (Tessark3dCamera.cpp). Look-back runs the frame with the orbit camera.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/WeaponGroupManager.h"
#include "input_di8/IInput.h"

#include <cmath>
#include <numbers>

bool CTessark3d::s_headlightsOn = false;

namespace {

// The vehicle's control flags that the keys set.
constexpr int kAccelerateFlag = 1;
constexpr int kBrakeFlag = 2;
constexpr int kSteerLeftFlag = 8;
constexpr int kSteerRightFlag = 16;
// The controller's axis steers beyond this deflection (of 1000).
constexpr int kAxisDeadZone = 300;
constexpr int kFireGroups = 7;
// The pitch of the orbit and chase cameras stays within +-pi/7.
constexpr float kPitchLimit = std::numbers::pi_v<float> / 7.0f;

// The local player's vehicle as the live world knows it.
ai::Obj* LocalPlayerVehicle()
{
    const ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    return services.playerVehicle ? services.playerVehicle() : nullptr;
}

ai::Obj* LocalPlayerObject()
{
    const ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    return services.localPlayer ? services.localPlayer() : nullptr;
}

void SwapGameControls(bool swapped)
{
    if (auto* game = dynamic_cast<CTessark3d*>(tkx::APP0))
        game->SetControlsSwapped(swapped);
}

}  // namespace

void CTessark3d::ShareControlsSwap(bool share)
{
    ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    if (share)
        services.setControlsSwapped = &SwapGameControls;
    else if (services.setControlsSwapped == &SwapGameControls)
        services.setControlsSwapped = nullptr;
}

bool CTessark3d::IsImpulseHeld(int impulse) const
{
    return m_impulses && m_impulses->IsImpulseOn(impulse);
}

void CTessark3d::ReleaseImpulse(int impulse)
{
    if (m_impulses)
        m_impulses->ResetImpulse(impulse);
}

void CTessark3d::UpdatePlayerControls(float dt)
{
    if (!m_worldHolder)
        return;
    ai::Obj* vehicle = LocalPlayerVehicle();
    const int mode = m_gameCamera.cameraMode;
    const bool driveAllowed = mode != GameCameraState::kOrbitMode;
    tkx::CVar& fixedCamera = CVAR(g_fixedCameraMode);
    const bool fixedCameraOn = fixedCamera.GetB();
    const bool lookingBack = m_gameCamera.lookingBack;
    if (lookingBack) {
        m_gameCamera.cameraMode = GameCameraState::kOrbitMode;
        if (fixedCameraOn && !fixedCamera.IsReadOnly())
            fixedCamera.SetFromString("0", false);
    }
    auto* asVehicle = dynamic_cast<ai::Vehicle*>(vehicle);
    if (asVehicle && !asVehicle->IsMovingAlongExternalPath()) {
        ApplyFireButtons(driveAllowed);
        ApplyVehicleCommands(*asVehicle, driveAllowed || lookingBack);
    }
    if (m_gameMode == kGameModeGame)
        ApplyGameKeys();
    TurnCamera(dt);
    NormalizeCamera();
    if (m_gameMode == kGameModeGame || (m_gameMode == kGameModeMainMenu && !m_noMainMenuLevel))
        PlaceCamera(vehicle);
    if (lookingBack) {
        m_gameCamera.cameraMode = mode;
        if (fixedCameraOn)
            fixedCamera.SetFromString("1", false);
    }
}

void CTessark3d::ApplyVehicleCommands(ai::Vehicle& driven, bool driveAllowed)
{
    const int axis = m_input ? m_input->GetParam(tkx::INPUT_JOY_X) : 0;
    const int left = m_controlsSwapped ? IM_CAR_RIGHT : IM_CAR_LEFT;
    const int right = m_controlsSwapped ? IM_CAR_LEFT : IM_CAR_RIGHT;
    const int accelerate = m_controlsSwapped ? IM_CAR_BREAK : IM_CAR_ACC;
    const int brake = m_controlsSwapped ? IM_CAR_ACC : IM_CAR_BREAK;
    // The horn sounds while the key is held; its release is the player's request to a town.
    driven.SetHorn(IsImpulseHeld(IM_CAR_HORN), true);
    driven.SetControlFlag(kSteerLeftFlag, driveAllowed && (IsImpulseHeld(left) || axis < -kAxisDeadZone));
    driven.SetControlFlag(kSteerRightFlag, driveAllowed && (IsImpulseHeld(right) || axis > kAxisDeadZone));
    driven.SetControlFlag(kAccelerateFlag, driveAllowed && IsImpulseHeld(accelerate));
    driven.SetControlFlag(kBrakeFlag, driveAllowed && IsImpulseHeld(brake));
    if (IsImpulseHeld(IM_CAR_HAND_BREAK))
        driven.EngageHandBrake();
    if (IsImpulseHeld(IM_CAR_TURNTOWHEELS) && CVAR(ai_turntowheels_allowed).GetB())
        driven.TurnToWheels(CVector(0.0f, 0.0f, 0.0f), CVector(0.0f, 1.0f, 0.0f), CVector(0.0f, 0.0f, 1.0f));
    if (IsImpulseHeld(IM_CAR_LIGHTS)) {
        ReleaseImpulse(IM_CAR_LIGHTS);
        s_headlightsOn = !s_headlightsOn;
        driven.SetHeadlights(s_headlightsOn);
    }
    if (IsImpulseHeld(IM_CAR_GET_OUT_OF_DIFFICULT_PLACE)) {
        ReleaseImpulse(IM_CAR_GET_OUT_OF_DIFFICULT_PLACE);
        driven.GetOutOfDifficultPlace();
    }
    // The vehicle switches its base gun only in network games.
    for (int impulse : {IM_MP_WEAPON_PREV, IM_MP_WEAPON_NEXT})
        if (IsImpulseHeld(impulse)) {
            ReleaseImpulse(impulse);
            driven.SwitchBaseGun(impulse == IM_MP_WEAPON_PREV);
            break;
        }
}

// Groups 0 and 1 fire in every camera mode, the others only where the vehicle may be driven.
// Fire-all holds every group's button.
void CTessark3d::ApplyFireButtons(bool driveAllowed)
{
    auto* player = dynamic_cast<ai::Player*>(LocalPlayerObject());
    if (!player)
        return;
    ai::WeaponGroupManager& groups = player->GetWeaponGroups();
    groups.KeepPreviousButtons();
    const bool fireAll = IsImpulseHeld(IM_CAR_FIRE_ALL);
    groups.SetReloadButton(IsImpulseHeld(IM_RELOAD_WEAPON));
    for (int group = 0; group < kFireGroups; ++group) {
        const bool held = IsImpulseHeld(IM_CAR_FIRE_0 + group) || fireAll;
        groups.SetFireButton(group, held && (group < 2 || driveAllowed));
    }
    groups.SendFireButtons();
}

void CTessark3d::ApplyGameKeys()
{
    ai::GameLogic* logic = ai::g_GameLogic;
    if (m_impulses && m_impulses->ConsumeImpulse(IM_PAUSE) && logic && !ai::IsLiveNetworkGame())
        logic->SetPaused(!logic->IsPaused());
    // The network object asks for bots only as a death-match server.
    ai::Network* network = logic ? dynamic_cast<ai::Network*>(logic->GetNetwork()) : nullptr;
    for (int impulse : {IM_MP_ADD_BOT, IM_MP_KILL_BOT, IM_MP_RESPAWN}) {
        if (!IsImpulseHeld(impulse))
            continue;
        ReleaseImpulse(impulse);
        if (network && impulse == IM_MP_ADD_BOT)
            network->RequestAddBot(false);
        else if (network && impulse == IM_MP_KILL_BOT)
            network->RequestRemoveBot();
    }
}

void CTessark3d::TurnCamera(float dt)
{
    const int mode = m_gameCamera.cameraMode;
    if (mode != GameCameraState::kOrbitMode) {
        const float x = (IsImpulseHeld(IM_RIGHT) ? 1.0f : 0.0f) - (IsImpulseHeld(IM_LEFT) ? 1.0f : 0.0f);
        const float z = (IsImpulseHeld(IM_FWD) ? 1.0f : 0.0f) - (IsImpulseHeld(IM_BK) ? 1.0f : 0.0f);
        m_gameCamera.freeMove = CVector(x, 0.0f, z) * (CameraValue(kCamSpeed) * dt);
    }
    if (mode == GameCameraState::kBumperMode)
        return;
    m_camera.RotYaw -= m_passTurn[0];
    m_camera.RotPitch -= m_passTurn[1];
    m_camera.RotRoll = 0.0f;
    if (mode == GameCameraState::kOrbitMode || mode == GameCameraState::kFollowMode)
        m_camera.RotPitch = std::fmin(std::fmax(m_camera.RotPitch, -kPitchLimit), kPitchLimit);
}

int CTessark3d::OnDebugImpulse(const tkx::ImpulseRecord& record)
{
    if (record.m_impulse == IM_DEBUG_WIREFRAME && record.m_on && CVAR(debugMode).GetB()) {
        tkx::CVar& wireframe = CVAR(lsWireframe);
        wireframe.SetFromString(wireframe.GetB() ? "0" : "1", false);
    }
    return 1;
}
