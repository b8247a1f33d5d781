// The game application: the engine application (Engine/tkxapp.h) with the game filled in. The
// entry point makes the one instance; the engine's start-up calls InitImpulses (the game's key
// bindings), InitMedia (post effects, camera variables, music, the interface manager, the
// crosshair), PreInit (the game logic) and PostInit (the intro videos, then the start of the
// game); the main loop calls OnLoopPass on every pass and UpdateGame once a frame; the
// shutdown calls DoneMedia, which releases all of it again.
//
// The application owns the game's media objects (post effects, the interface manager, the block
// and town music and the radio), the fifteen camera variables, the game and control modes, the
// music selection, the field of view that follows the player's speed, and the player-vehicle
// snapshot taken once a frame for the drawing. Its root window (GameRootWnd) returns the
// crosshair cursor and runs the game's part of the once-a-frame preparation.
//
// The interface manager is made by the class name "BrakkUiManager"; while that class is not
// registered the game runs without interface windows and every step that would use the
// manager is left out. Main thread only.
#pragma once
#include "Core/cvar/CVar.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/Cursor.h"
#include "Game/Application/GameCameraState.h"
#include "Game/Application/MusicServices.h"
#include "dxrender9/DeviceTypes.h"

#include <memory>

class BlockMusicManager;
class IUiManager;
class RadioEngine;
class TownMusicManager;
class WorldHolder;

namespace tkx {
class PostEffectManager;
}

class CTessark3d : public tkx::tkxApplication, private tkx::IDeviceResetCallback {
public:
    static constexpr const char* kLogFileName = "Skidrail.log";
    static constexpr const char* kUiManagerClass = "BrakkUiManager";
    static constexpr const char* kCrosshairCursor = "data/Cursors/crosshair/crosshair.cursor";
    static constexpr const char* kMainMenuMusic = "mainmenu";
    // Application event: the game mode changed (new mode, previous mode).
    static constexpr int AE_GAME_MODE_CHANGED = 65683;
    enum GameMode : int { kGameModeGame = 0, kGameModeCinematic, kGameModeMainMenu, kGameModeInitialization };
    // Music indices: the main-menu track, the level's block music, custom music of a script;
    // kNoMusicIndex plays nothing.
    enum MusicIndex : int { kMainMenuMusicIndex = 0, kBlockMusicIndex = 1, kCustomMusicIndex = 3, kNoMusicIndex = 4 };
    // The results of PlayVideo.
    enum VideoResult : int { kVideoStarted = 0, kVideoAlreadyPlaying, kVideoNotLoaded, kVideoNoPath };
    // Intro videos are the files of video00 to video03.
    static constexpr int kIntroVideoCount = 4;

    CTessark3d();
    ~CTessark3d() override;

    // The engine's hooks.
    bool InitImpulses() override;
    bool InitMedia() override;
    bool PreInit() override;
    void PostInit() override;
    void DoneMedia() override;
    // Draws nothing of its own: the frame shows the cleared screen.
    void RenderDebugInfo(bool redrawAll) override;
    void UpdateGame() override;
    void OnLoopPass() override;
    int GetGameMode() override { return m_gameMode; }
    int GetControlMode() override { return m_controlMode; }
    // The message box; without a display (headless runs) its text is logged and the box answers
    // as Escape would: 1 for an ok box, 2 for yes and no, 3 otherwise.
    int ShowMsgBox(const CStr& title, const CStr& text, int flags, bool pauseGame) override;

    // The loading progress goes to the interface manager's loading screen; nothing is drawn
    // without the manager (false).
    bool DrawLoadingScreen(int progress, const char* text) override;

    // The post effects by name; nothing happens without the manager.
    bool GetPostEffectParam(const CStr& name, float& value) override;
    bool SetPostEffectParam(const CStr& name, float value) override;
    void StartPostEffect(const CStr& name, float time) override;
    void KillPostEffect(const CStr& name) override;
    // Asserts "m_postEffect->Reload()" when the reload fails.
    void ReloadPostEffects() override;

    // Camera zoom: the first call of either fixes the field of view it is relative to. A zoom of
    // 0 or below changes nothing.
    void SetZoom(float zoom);
    float GetZoom();
    // Writes the field of view as "%.2f" into fov unless it is read-only.
    void SetFov(float fov);
    // The flag copied from DoNotLoadMainmenuLevel: the main-menu mode then draws a black screen.
    bool GetEngineFlag() const { return m_blackMainMenu; }

    // The music of the index; a change of index marks it changed, and index 1 picks a new block.
    void SetMusicIndex(int index);
    int GetMusicIndex() const { return m_musicIndex; }
    bool IsMusicIndexChanged() const { return m_musicIndexChanged; }

    // A full-screen video; the callback runs when it ends, or at once when it does not start
    // (then resuming the sound is the callback's task). A video result.
    int PlayVideo(const CStr& path, VideoCallback callback);
    // The callback of the videos that scripts play: the sound resumes, and the main menu, when
    // it is shown, gets the mouse back.
    static void OnScriptVideoEnd();

    // The deferred pass of the root window after the station's own: the world's notification,
    // the post-effect requests and the player-vehicle snapshot.
    void PrepareGameDataForRender();

    IUiManager* GetUiManager() const { return m_uiManager; }
    tkx::PostEffectManager* GetPostEffects() const { return m_postEffects.get(); }
    BlockMusicManager* GetBlockMusic() const { return m_blockMusic.get(); }
    RadioEngine* GetRadio() const { return m_radio.get(); }
    WorldHolder* GetWorldHolder() const { return m_worldHolder.get(); }
    GameCameraState& GetGameCamera() { return m_gameCamera; }
    // Null before the media start-up.
    tkx::Cursor* GetCrosshair() const { return m_crosshair.get(); }
    bool IsGameInited() const { return m_gameInited; }

protected:
    // The interface manager by its class name: true with it, or true with none when the class is
    // not registered (logged); false when the class is registered and its object can't be made.
    virtual bool CreateUiManager(IUiManager*& manager);
    WndStation* CreateRootWindow() override;
    // The world the game runs in; the level start hands it over, the shutdown takes it down.
    void SetWorldHolder(std::unique_ptr<WorldHolder> holder);

    // Hooks of the frame: the game's step of a running cinematic, and the player's controls and
    // camera. The application's own do nothing.
    virtual void CinematicStep(float dt);
    virtual void UpdatePlayerControls(float dt);

private:
    // The camera variables in member order; InitMedia registers them in its own order.
    enum CameraVariable : int {
        kMinDist,
        kMaxDist,
        kCamHeight,
        kCamColRadius,
        kSmoothCamRadius,
        kCamSpeed,
        kMaxAngle,
        kMinAngle,
        kFov,
        kFovSpeedLoThreshold,
        kFovSpeedHiThreshold,
        kFovInit,
        kFovMaxDelta,
        kFovSpeedFactor,
        kFovChangeInertness,
        kCameraVariableCount
    };

    // The render-device reset listener: a reset loses the captured frame.
    int OnReserved() override { return 0; }
    void OnLostDevice() override { m_captureDone = false; }
    void OnResetDevice() override {}

    // Media start-up and shutdown (Tessark3dMedia.cpp).
    void AnnounceInitialization();
    void RegisterCameraVariables();
    bool StartUiManager();
    void SetSoundVolumes();
    void LoadMainMenuMusic();
    void CreateCaptureTexture();
    // What InitMedia made before a failure.
    void ReleaseEarlyMedia();
    void DeleteTemporaryMaps();
    void EndWorld();
    void ReleaseMedia();

    // The intro and the start of the game (Tessark3dIntro.cpp).
    static void IntroStep();
    void PlayNextIntro();
    void StartGame();

    // The frame (Tessark3dFrame.cpp).
    void SelectMusic(int index, bool force);
    void UpdateFieldOfView();
    void TakePlayerVehicleSnapshot();
    float CameraValue(CameraVariable variable) const { return m_cameraVariables[variable].GetF(); }
    void CaptureInitialFov();

    GameCameraState m_gameCamera;
    // The camera's turn amounts of one main-loop pass.
    float m_passTurn[3] = {};
    tkx::Vector<CStr> m_musicNames;
    int m_musicIndex = kNoMusicIndex;
    bool m_musicIndexChanged = false;
    ApplicationMusicServices m_musicServices;
    std::unique_ptr<BlockMusicManager> m_blockMusic;
    std::unique_ptr<TownMusicManager> m_townMusic;
    std::unique_ptr<RadioEngine> m_radio;
    tkx::CVar m_cameraVariables[kCameraVariableCount];
    bool m_gameInited = false;
    IUiManager* m_uiManager = nullptr;
    bool m_initialFovKnown = false;
    float m_initialFov = 0.0f;
    std::unique_ptr<tkx::PostEffectManager> m_postEffects;
    bool m_resetListening = false;
    int m_gameMode = kGameModeGame;
    int m_controlMode = 0;
    bool m_captureDone = false, m_captureRequested = false;
    tkx::TexHandle m_captureTexture = -1;
    // The game logic's averaged frame time in seconds.
    float m_avgFrameTime = 0.03f;
    std::unique_ptr<tkx::Cursor> m_crosshair;
    bool m_blackMainMenu = false;
    uint32_t m_frameMoveSection;
    int m_introCount = 0;
    std::unique_ptr<WorldHolder> m_worldHolder;
};

// The game application of the process; null while there is none.
CTessark3d* GetGame();
