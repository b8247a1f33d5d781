// The game application: the engine application (Engine/tkxapp.h) with the game filled in. The
// entry point makes the one instance; the engine's start-up calls InitImpulses (the game's key
// bindings), InitMedia (post effects, the global script natives, camera variables, music, the
// interface manager, the game's console commands, the crosshair), PreInit (the game logic) and
// PostInit (the intro videos, then the start of the game); the main loop calls OnLoopPass on
// every pass and UpdateGame once a frame; the shutdown calls DoneMedia, which releases all of it
// again.
//
// The application owns the game's media objects (post effects, the interface manager, the block
// and town music and the radio), the fifteen camera variables, the game and control modes, the
// music selection, the field of view that follows the player's speed, and the player-vehicle
// snapshot taken once a frame for the drawing. Its root window (GameRootWnd) returns the
// crosshair cursor, runs the game's part of the once-a-frame preparation and hands the game's
// application messages to OnAppMessage.
//
// Levels (Tessark3dLevels.cpp): the console commands "/map" and "/nextmap" find a level under
// data\maps\ or data\TestMaps\ and load it in place of the current one; a passage ("/nextmap")
// keeps the game logic and carries the live world of each level it leaves in the temporary-maps
// folder. Modes (Tessark3dModes.cpp): the main menu is a level of its own behind the menu
// windows; ChangeMode switches between it, play and the cinematic; GameInit makes the world
// holder with the game's world services (Game/World), GameDone destroys it. The scene is drawn
// each frame by RenderDebugInfo (Tessark3dDraw.cpp).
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

#include <algorithm>
#include <iterator>
#include <memory>

class BlockMusicManager;
class CinemaPanel;
class GameWorldServices;
class Object;
class IUiManager;
class RadioEngine;
class TownMusicManager;
class WorldHolder;

struct dContact;

namespace ai {
class Obj;
class Vehicle;
struct CursorAim;
}  // namespace ai

namespace tkx {
class PostEffectManager;
class Tokenizer;
namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn
}  // namespace tkx

class CTessark3d : public tkx::tkxApplication, private tkx::IDeviceResetCallback {
public:
    static constexpr const char* kLogFileName = "Skidrail.log";
    static constexpr const char* kUiManagerClass = "BrakkUiManager";
    static constexpr const char* kCrosshairCursor = "data/Cursors/crosshair/crosshair.cursor";
    static constexpr const char* kMainMenuMusic = "mainmenu";
    // Application events: the game mode changed (new mode, previous mode); the cursor was shown
    // or hidden in play (the flag); the game menu and the death menu are asked for; the interface
    // is configured (1 dot control, 0 vehicle control); back to the main menu (both).
    static constexpr int AE_GAME_MODE_CHANGED = 65683;
    static constexpr int AE_CURSOR_SHOWN = 65682;
    static constexpr int AE_GAME_MENU = 65696;
    static constexpr int AE_DEATH_MENU = 65697;
    static constexpr int AE_CONFIGURE_INTERFACE = 66571;
    static constexpr int AE_MAIN_MENU = 65650;
    static constexpr int AE_BACK_TO_MAIN_MENU = 66570;
    // The stages of the loading screen of a level load.
    static constexpr int kLoadingStages = 11;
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
    // The game scene with the fov projection, the camera shake, the frozen frame when one is
    // asked for, the post effects and the overlays camInfo, ai_vehicle_stats and net_showStats;
    // black in the main menu without its level, nothing while a video plays or while the target
    // has no size.
    void RenderDebugInfo(bool redrawAll) override;
    void UpdateGame() override;
    void OnLoopPass() override;
    int GetGameMode() override { return m_gameMode; }
    int GetCameraMode() override { return m_gameCamera.cameraMode; }
    void SetCameraMode(int mode) override;
    int GetControlMode() override { return m_controlMode; }
    // The message box; without a display (headless runs) its text is logged and the box answers
    // as Escape would: 1 for an ok box, 2 for yes and no, 3 otherwise.
    int ShowMsgBox(const CStr& title, const CStr& text, int flags, bool pauseGame) override;
    // The interface manager's message box and its answer; without the manager, ShowMsgBox.
    int ShowModalMessage(const CStr& caption, const CStr& text, int flags, bool pauseGame) override;

    // The game's console commands (Tessark3dCommands.cpp): registered by InitMedia, handled
    // after the engine's own.
    void RegisterGameCommands();
    void OnConsoleCommand(int commandId, tkx::Tokenizer& arguments) override;

    // Levels (Tessark3dLevels.cpp). MapCommand is "/map" and "/nextmap" (isNextMap); its result
    // is FindAndLoadMap's, false only when no level file was found. A name holding ".ssl" is a
    // path, opened as it is. The saved-game values go to the server load unchanged.
    bool MapCommand(tkx::Tokenizer& arguments, bool isNextMap);
    bool FindAndLoadMap(const CStr& name, bool passage, tkx::cmn::XmlFile* savedGame, tkx::cmn::XmlNode* liveWorld,
                        int saveMode);
    bool UnloadLevel(bool passage, bool unloadWorld);
    bool LoadLevel(const CStr& path, bool worldOption, bool loadWorld, bool passage, tkx::cmn::XmlFile* savedGame,
                   tkx::cmn::XmlNode* liveWorld, int saveMode);
    // A level name that came from a saved file or a peer: no separator, ':', "..", ".ssl" or
    // control character, 1 to 64 characters.
    static bool IsPlainLevelName(const CStr& name);

    // Modes (Tessark3dModes.cpp). SetGameMode stores both modes (a control mode of -1 follows a
    // game mode 0 to 3) and announces the change.
    void SetGameMode(int gameMode, int controlMode);
    bool ChangeMode(const tkx::ImpulseRecord& request) override;
    // 1 with the main-menu level loaded; 0, and no main-menu level from then on, when its file
    // is missing or does not load.
    int LoadMainMenuLevel();
    void UnloadMainMenuLevel();
    // The world holder with the game's world services; always true.
    bool GameInit();
    // The world holder goes; levFileName becomes "Empty"; 1.
    int GameDone();
    void PauseGame() override;
    void ResumeGame() override;
    bool IsPaused() const { return m_paused; }
    // The current profile's difficulty, 0 without a profile.
    int GetDifficultyLevel() override;
    bool IsCameraAiming() override;
    bool HasNoMainMenuLevel() const { return m_noMainMenuLevel; }
    // The cursor of the root window was shown or hidden: in play the input follows (65682).
    void OnCursorShown(bool shown);

    // Application messages and the profile-backed settings (Tessark3dMessages.cpp). OnAppMessage
    // is 0 unless the interface manager took the event.
    int OnAppMessage(const tkx::ApplicationEvent& event);
    void ReloadProfileSettings();
    void SetMouseSensitivity(float sensitivity) override;
    void SetMouseYAxisFlip(bool flip) override;
    void SetMouseXAxisFlip(bool flip) override;
    void SwitchInputLanguage() override;

    // The loading progress goes to the interface manager's loading screen; nothing is drawn
    // without the manager (false).
    bool DrawLoadingScreen(int progress, const char* text) override;

    // The application's section of a saved game (Tessark3dSavedState.cpp): the engine's nodes,
    // then "Player" with the game camera and both modes, which the load applies through
    // SetGameMode; the paused flag is written and not read back. A "Player" node that can't be
    // made or found asserts and nothing of it is written or read.
    bool SaveCameraToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) override;
    bool LoadCameraFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) override;
    // The camera mode, look-at point, last object orientation and desired distance; a missing
    // attribute leaves its field as it was.
    static void SaveCameraState(tkx::cmn::XmlNode* node, const GameCameraState& camera);
    static void LoadCameraState(const tkx::cmn::XmlNode* node, GameCameraState& camera);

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
    // Null while there is no world holder.
    GameWorldServices* GetWorldServices() const { return m_worldServices.get(); }
    // The limits of the game's time scale, read and set by scripts; normal is the scale of play,
    // which a return to the main menu restores.
    float GetMaxTimescale() const { return m_timescaleMax; }
    float GetMinTimescale() const { return m_timescaleMin; }
    float GetNormalTimescale() const { return m_timescaleNormal; }
    void SetMaxTimescale(float scale) { m_timescaleMax = scale; }
    void SetMinTimescale(float scale) { m_timescaleMin = scale; }
    void SetNormalTimescale(float scale) { m_timescaleNormal = scale; }

    // The frozen frame: asked for by the interface, captured once, cleared by level loads.
    void RequestCapture(bool requested) { m_captureRequested = requested; }
    bool IsCaptureRequested() const { return m_captureRequested; }
    bool IsCaptureDone() const { return m_captureDone; }
    void SetCaptureDone(bool done) { m_captureDone = done; }
    // Whether the mouse turns the camera now; the interface hides its cursor then.
    bool IsMouseLookOn() const { return MouseLookAllowed(); }
    // Whether a mouse move turns the camera now (the orbit and free cameras, the chase camera
    // looking back); the cursor then stays at the centre and points at nothing.
    bool IsMouseTurningCamera() const;
    // Drops the camera turn the mouse gathered in this pass (a modal window takes the mouse).
    void ResetMouseLook() { std::fill(std::begin(m_passTurn), std::end(m_passTurn), 0.0f); }
    tkx::TexHandle GetCaptureTexture() const { return m_captureTexture; }
    GameCameraState& GetGameCamera() { return m_gameCamera; }
    // The cinematic sequence (Tessark3dCinematic.cpp). The step of a running sequence by dt
    // seconds (also a script's); the skip key and the interface's skip, which act when the
    // cinematic is skippable.
    virtual void CinematicStep(float dt);
    int OnCinematicSkipImpulse(const tkx::ImpulseRecord& record);
    // On the release the cinema panel skips its message.
    int OnCinematicSkipMsgImpulse(const tkx::ImpulseRecord& record);
    void SkipCinematic();

    // The game camera (Tessark3dCamera.cpp). The impulse handlers give 1 when they handled the
    // impulse: the mouse turns the camera, the drag takes or frees the mouse, the wheel zooms,
    // the switch cycles the modes (when g_switchCameraAllow is on) and the look-back key turns
    // the chase camera round while held.
    int OnMouseMoveImpulse(const tkx::ImpulseRecord& record);
    int OnDragCameraImpulse(const tkx::ImpulseRecord& record);
    int OnZoomCameraImpulse(const tkx::ImpulseRecord& record);
    int OnSwitchCameraImpulse(const tkx::ImpulseRecord& record);
    int OnLookBackImpulse(const tkx::ImpulseRecord& record);
    // Angles wrapped into [-pi, pi], both distances clamped to [minDist, maxDist] (scaled down
    // in play).
    void NormalizeCamera();
    // The engine camera placed by the camera mode around the vehicle (which may be null).
    void PlaceCamera(ai::Obj* vehicle);
    // What lies under the aim: along the view, or through the cursor in modes 4 and 6. The hit
    // point and the object (the body's owner, the world's landscape, or null); false without a
    // hit.
    bool PickUnderAim(const CameraParams& camera, CVector& point, Object*& object);
    // The aim of the player's guns while the camera aims (IsCameraAiming): the view ray of the
    // pick and the scene node it meets first beyond the player's own vehicle. False while the
    // camera does not aim.
    bool AimUnderCursor(ai::CursorAim& aim);
    // The live world asks AimUnderCursor for its cursor aim while a level is loaded.
    static void ShareCursorAim(bool share);
    // The live world's switch of the player's controls, while a level is loaded.
    static void ShareControlsSwap(bool share);
    // The system cursor is used with r_dxcursor on, not looking back, and the root window not
    // holding the mouse unless the mode is 4 or 6.
    void UpdateCursorMode();
    // The cursor to the interface point (512, 384) on the screen.
    void WarpCursorToCentre();
    // The game's key handlers beside the camera's (Tessark3dControls.cpp): the debug keys.
    int OnDebugImpulse(const tkx::ImpulseRecord& record);
    // Accelerate and brake, left and right swapped (a boss fight confuses the controls).
    void SetControlsSwapped(bool swapped) { m_controlsSwapped = swapped; }
    bool AreControlsSwapped() const { return m_controlsSwapped; }
    static bool AreHeadlightsOn() { return s_headlightsOn; }
    // Null before the media start-up.
    tkx::Cursor* GetCrosshair() const { return m_crosshair.get(); }
    bool IsGameInited() const { return m_gameInited; }
    // The map title of a level path: the file name without folders and extension, lower case.
    static CStr MapTitle(const CStr& levelPath);

protected:
    // The interface manager by its class name: true with it, or true with none when the class is
    // not registered (logged); false when the class is registered and its object can't be made.
    virtual bool CreateUiManager(IUiManager*& manager);
    WndStation* CreateRootWindow() override;
    // The world the game runs in; GameInit makes it, GameDone and the shutdown take it down.
    void SetWorldHolder(std::unique_ptr<WorldHolder> holder);

    // Hooks of the game's cinematic sequence and of the player's controls and camera: its
    // start, its early end of a phase and its abort, and the player's per-frame step.
    virtual void StartCinematic();
    virtual void AdvanceCinematicPhase();
    virtual void StopCinematic();
    virtual void UpdatePlayerControls(float dt);
    // The vehicle commands of the held impulses (Tessark3dControls.cpp); without the impulse
    // object nothing is held.
    bool IsImpulseHeld(int impulse) const;
    void ReleaseImpulse(int impulse);
    void ApplyVehicleCommands(ai::Vehicle& vehicle, bool driveAllowed);
    void ApplyFireButtons(bool driveAllowed);
    void ApplyGameKeys();
    void TurnCamera(float dt);

private:
    friend bool SaveGame(const CStr& folder, CTessark3d& app, bool silent);
    friend bool LoadGame(CTessark3d& app, const CStr& folder);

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

    // The render-device reset listener: a reset loses the captured frame and the device's
    // frame-buffer texture, which is asked for again.
    int OnReserved() override { return 0; }
    void OnLostDevice() override { m_captureDone = false; }
    void OnResetDevice() override;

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
    void ReleaseMedia();
    void ReleaseCaptureTexture();

    // Levels and modes (Tessark3dLevels.cpp, Tessark3dModes.cpp).
    // The level file of a name, or empty when none opens.
    CStr FindLevelFile(const CStr& name) const;
    void BeginLoadingScreen();
    void ClearScreenUnlessLoading();
    // The end of the level's game side and its world, as a level change and the shutdown do it.
    void TearDownLevel(bool passage, bool unloadWorld);
    void LoadServerSide(const CStr& path, bool worldOption, bool passage, tkx::cmn::XmlFile* savedGame,
                        tkx::cmn::XmlNode* liveWorld, int saveMode);
    void ReturnToMainMenu();
    bool StartPlayingFromMenu();
    // The picture of play for the saves made from the escape menu, taken before the menu opens
    // in a single-player game.
    void CaptureGameForSaves();

    // Commands (Tessark3dCommands.cpp). HasArgument prints the reply when there is none.
    bool HasArgument(int tokens, const char* missing);
    void PostEffectCommand(tkx::Tokenizer& arguments, int tokens, bool kill);
    void PostEffectParamCommand(tkx::Tokenizer& arguments, int tokens);
    void CursorCommand(bool hardware);

    // Messages (Tessark3dMessages.cpp).
    void OnNetworkGameOver();
    void PlayInterfaceSound(const char* name);
    // The value stored in the current profile, when there is one.
    void StoreProfileParam(int id, const tkx::AIParam& value);

    // Drawing (Tessark3dDraw.cpp).
    void SetSceneCamera(float width, float height);
    void DrawWorld();
    void CaptureFrame();
    void DrawCapturedFrame();
    void DrawCameraInfo();
    void DrawWorldStats();
    void DrawNetworkStats();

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

    // The phases of the cinematic sequence: RunCinematicPhase is true while the phase waits.
    bool RunCinematicPhase();
    void BeginCinematicPhases();
    void EndCinematicPaths();
    float PhaseMilliseconds(int phase) const;
    // Back to play through a mode request; skipped asks it without the end's flag.
    void ReturnFromCinematic(bool skipped);
    // Window 1 when it is the cinema panel; null otherwise.
    CinemaPanel* GetCinemaPanel() const;
    // The fade panel follows the cinematic from now (without one, window 2 is shown).
    void StartCinemaFade();
    // The cinema panel emptied and hidden (without one, window 1 is hidden).
    void ResetCinemaPanel();
    // The cinema panel has messages pending or shows one.
    bool IsCinemaPanelBusy() const;
    void ShowInterfaceWindow(int window, bool show);
    bool IsMainMenuOpen() const;

    // The placement of each mode and the collision step (Tessark3dCamera.cpp,
    // Tessark3dCameraCollision.cpp).
    void PlaceBumperCamera(ai::Obj* vehicle, float t);
    void PlaceOrbitCamera(ai::Obj* vehicle);
    void PlaceFreeCamera();
    void PlaceChaseCamera(ai::Obj* vehicle);
    void ClampToVehicleDistance(ai::Obj* vehicle);
    // Holds the camera out of walls and above the ground on its way to the desired distance.
    void CollideCamera(CVector& position, const CVector& toTarget, float& distance);
    // The view ray of the pick: along the camera, or through the cursor in modes 4 and 6.
    CVector AimDirection(const CameraParams& camera) const;
    bool TraceAim(const CVector& origin, const CVector& direction, bool skipPlayerVehicle, dContact& hit) const;
    bool MouseLookAllowed() const;
    // The camera mode turns with the mouse: all but the still camera and the chase camera that
    // looks ahead.
    bool ModeTurnsWithMouse() const;

    GameCameraState m_gameCamera;
    bool m_controlsSwapped = false;
    // Whether the player had hidden the interface when the cinematic sequence began.
    bool m_interfaceHiddenBeforeCinematic = false;
    // The headlights of every player vehicle.
    static bool s_headlightsOn;
    bool m_paused = false;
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
    float m_timescaleMax = 2.0f;
    float m_timescaleMin = 0.0f;
    float m_timescaleNormal = 1.0f;
    float m_timeScaleBeforePause = 1.0f;
    bool m_gameInited = false;
    bool m_noMainMenuLevel = false;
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
    // The services first: the World of the holder uses them until it is gone.
    std::unique_ptr<GameWorldServices> m_worldServices;
    std::unique_ptr<WorldHolder> m_worldHolder;
};

// The game application of the process; null while there is none.
CTessark3d* GetGame();
