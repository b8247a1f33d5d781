// The game's media start-up (InitMedia) and shutdown (DoneMedia).
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/timer/Timer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/EngineConsole.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/TestScriptFuncs.h"
#include "Game/globalScriptFuncs.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/music/RadioEngine.h"
#include "Game/music/TownMusicManager.h"
#include "Game/vivisectionBlock.h"
#include "GameLogic/GameLogic.h"
#include "dxrender9/IDevice.h"
#include "sound/GroupVolume.h"
#include "sound/ISoundManager.h"

#include <algorithm>

namespace {

enum SoundGroup : int { kMusicGroup = 0, k2dGroup = 1, k3dGroup = 2 };
constexpr int kMusicSlots = 4;

uint8_t Volume(const tkx::CVar& variable)
{
    return tkx::GroupVolumeFromSetting(variable.GetI());
}

}  // namespace

// Fails only when the interface manager cannot be started, and then gives back the reset callback
// and the post effects made before it. The music objects are used without a test, so they must
// exist before this call.
bool CTessark3d::InitMedia()
{
    tkx::LogLine(tkx::LOG_INFO, "--- Init Media ---");
    AnnounceInitialization();
    if (m_device) {
        m_device->RegisterResetCallback(this);
        // Remembers that the callback was registered, so that ReleaseEarlyMedia unregisters it
        // only in that case.
        m_resetListening = true;
    }
    m_postEffects = std::make_unique<tkx::PostEffectManager>(m_device);
    // tkx::Assert is an ordinary function call, so its argument is always evaluated and Initialize
    // runs in every build.
    tkx::Assert(m_postEffects->Initialize(), "m_postEffect->Initialize()");
    RegisterGlobalNatives();
    RegisterGlobalTestingNatives();
    RegisterCameraVariables();
    m_blockMusic->Init();
    if (!StartUiManager()) {
        tkx::LogLine(tkx::LOG_INFO, "Fail to create interface manager");
        ReleaseEarlyMedia();
        return false;
    }
    m_townMusic->Init();
    m_radio->Init();
    if (m_impulses)
        m_impulses->LoadFromDefaults();
    RegisterGameCommands();
    Vivisector::Create();
    SetSoundVolumes();
    // Seeding from the clock makes the random sequence differ between runs.
    tkx::SRand(tkx::g_Kernel->GetTimer()->GetRealTime());
    LoadMainMenuMusic();
    m_blackMainMenu = CVAR(DoNotLoadMainmenuLevel).GetB();
    m_crosshair = std::make_unique<tkx::Cursor>(m_device);
    m_crosshair->Load(kCrosshairCursor);
    if (m_rootWnd) {
        m_rootWnd->SetCapture(nullptr);
        m_rootWnd->ShowCursor(false);
    }
    CreateCaptureTexture();
    return true;
}

void CTessark3d::AnnounceInitialization()
{
    // The old mode is kept because the event reports both the new and the previous one.
    const int previous = m_gameMode;
    m_gameMode = kGameModeInitialization;
    m_controlMode = CS_INITIALIZATION;
    SendEvent(AE_GAME_MODE_CHANGED, m_gameMode, previous);
}

// The variables are registered in two groups so that the cinematic's fade period falls between
// kFov and the speed settings. Without a cinematic that one entry is left out and the order of the
// others stays the same.
void CTessark3d::RegisterCameraVariables()
{
    tkx::IConsole* console = tkx::EngineConsole();
    if (!console)
        return;
    static constexpr CameraVariable kBeforeFade[] = {kMaxDist, kMinDist, kCamSpeed, kCamHeight, kCamColRadius,
                                                     kSmoothCamRadius, kMinAngle, kMaxAngle, kFov};
    static constexpr CameraVariable kAfterFade[] = {kFovSpeedLoThreshold, kFovSpeedHiThreshold, kFovInit,
                                                    kFovMaxDelta, kFovSpeedFactor, kFovChangeInertness};
    for (CameraVariable variable : kBeforeFade)
        console->RegisterVariable(&m_cameraVariables[variable], nullptr);
    if (m_cinematic)
        console->RegisterVariable(&m_cinematic->GetFadePeriodVariable(), nullptr);
    for (CameraVariable variable : kAfterFade)
        console->RegisterVariable(&m_cameraVariables[variable], nullptr);
}

// Success does not promise a manager: when CreateUiManager returns true but leaves the pointer
// null, the start-up goes on, which is why other methods test m_uiManager. A manager whose Init
// fails is released and the pointer cleared, so no later code reaches it.
bool CTessark3d::StartUiManager()
{
    if (!CreateUiManager(m_uiManager))
        return false;
    if (!m_uiManager || m_uiManager->Init())
        return true;
    m_uiManager->Release();
    m_uiManager = nullptr;
    return false;
}

// A disabled kind of sound keeps the group volume it had; it is not set to zero here.
void CTessark3d::SetSoundVolumes()
{
    if (!m_sound)
        return;
    if (CVAR(mus_Enable).GetB()) {
        m_sound->SetGroupVolume(kMusicGroup, Volume(CVAR(mus_Volume)));
        m_sound->SetMusicVolume(Volume(CVAR(mus_Volume)));
    }
    if (CVAR(snd_Enable).GetB()) {
        m_sound->SetGroupVolume(k2dGroup, Volume(CVAR(snd_2dVolume)));
        m_sound->SetGroupVolume(k3dGroup, Volume(CVAR(snd_3dVolume)));
    }
}

void CTessark3d::LoadMainMenuMusic()
{
    if (DataServer* music = GetServer(kMusicServer))
        music->LoadItem("file:", CStr(kMainMenuMusic));
    // The list must have its size before the indexed write below. SelectMusic checks indices
    // against this size, so 0 to 3 are in range.
    m_musicNames.resize(kMusicSlots);
    m_musicNames[kMainMenuMusicIndex] = kMainMenuMusic;
}

// The device keeps the frame-buffer texture; the game holds a reference of its own on it.
void CTessark3d::CreateCaptureTexture()
{
    if (!m_device)
        return;
    m_captureTexture = m_device->GetFrameBufferTexture();
    // Zero is a valid texture index and only a negative one means none. The reference added here
    // is the one that ReleaseCaptureTexture gives back.
    if (m_captureTexture >= 0)
        m_device->AddRefTexture(m_captureTexture);
}

void CTessark3d::ReleaseCaptureTexture()
{
    if (m_device && m_captureTexture >= 0)
        m_device->ReleaseTexture(m_captureTexture);
    // With the index at -1 a second release does nothing.
    m_captureTexture = -1;
}

// The device let go of its frame-buffer texture: the game's reference holds the old one, of the
// old size, and the next frozen frame goes into the device's new one.
void CTessark3d::OnResetDevice()
{
    // The release has to come first: CreateCaptureTexture overwrites the index, and the reference
    // to the old texture could then no longer be given back.
    ReleaseCaptureTexture();
    CreateCaptureTexture();
}

// Serves both a failed InitMedia and the normal shutdown. The cleared flag and the empty pointer
// make a repeated call do nothing.
void CTessark3d::ReleaseEarlyMedia()
{
    if (m_resetListening && m_device)
        m_device->UnregisterResetCallback(this);
    m_resetListening = false;
    m_postEffects.reset();
}

// The level goes before the media, because TearDownLevel still sends its events through the
// interface manager that ReleaseMedia lets go. The arguments false and true make this a full end:
// the game logic's Done runs and the world is unloaded. The wait for the render thread must
// precede all of that.
void CTessark3d::DoneMedia()
{
    tkx::LogLine(tkx::LOG_INFO, "--- Done Media ---");
    if (m_sound)
        m_sound->StopAll();
    tkx::WaitForRenderThread();
    ClearScreenUnlessLoading();
    StopCinematic();
    DeleteTemporaryMaps();
    if (m_worldHolder && m_worldHolder->GetWorld())
        TearDownLevel(false, true);
    GameDone();
    ReleaseMedia();
    tkx::LogLine(tkx::LOG_INFO, "--- Done Media: Ok ---");
}

void CTessark3d::DeleteTemporaryMaps()
{
    // The folder is emptied as a whole, so nothing that has to outlive a chain of passages may be
    // stored there.
    const CStr path = SavesManager::GetPathForTemporaryMaps();
    if (!path.IsEmpty())
        tkx::g_Kernel->GetFileServer()->DeleteFilesInDir(path.c_str());
}

void CTessark3d::ReleaseMedia()
{
    // The application's reference goes; whoever holds another keeps the manager alive.
    if (m_uiManager)
        m_uiManager->Release();
    m_uiManager = nullptr;
    Vivisector::Destroy();
    m_radio.reset();
    m_blockMusic.reset();
    m_townMusic.reset();
    // Unregisters the reset callback before the capture texture is released, so no device reset
    // can call OnResetDevice and create the texture again.
    ReleaseEarlyMedia();
    ReleaseCaptureTexture();
    // The cursor's texture is released explicitly while the object still exists; the pointer is
    // reset only afterwards.
    if (m_crosshair)
        m_crosshair->ReleaseTexture();
    m_crosshair.reset();
}
