// The engine's application object: one per process, built by the entry point as the game's
// derived class and reachable everywhere through APP0. It starts the services and devices in a
// fixed order (init), runs the main loop with its event queue and the optional render thread
// (Run), and releases everything in reverse order (Shutdown). It owns the window (through the
// platform's window system), the render and input devices, the application event queue, the
// command line and the render-thread synchronisation.
//
// The game supplies the pure hooks (InitMedia, DoneMedia, RenderDebugInfo, UpdateGame,
// OnLoopPass) and overrides the game operations whose engine defaults are given here.
//
// Services that are not part of this build yet (most scene servers) are absent: the application
// does what it does when such a service is missing.
#pragma once
#include "Core/console/IConsoleCommandHandler.h"
#include "Core/math/CMatrix.h"
#include "Core/stringtkx.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/CameraParams.h"
#include "Engine/cameraShake/CameraShake.h"
#include "Engine/ServerItemHandle.h"
#include "Core/IEventListener.h"
#include "Engine/CommandLine.h"
#include "Engine/DebugCounters.h"
#include "Engine/FrameTextLines.h"
#include "Engine/renderHelpers.h"
#include "Engine/StatisticsOverlay.h"
#include "Core/Profiler.h"
#include "platform/CodePages.h"
#include "platform/InstanceLock.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <memory>

struct CVector2;
class Cinematic;
class DataServer;
class GfxServerWndSounds;
class IPrefabList;
class IWndGfx;
class Object;
class SgNode;
class WndStation;

namespace tkx {

class ApplicationImpulseHost;
class GameImpulse;
class IConsole;
class IDevice;
class GfxServer;
class GfxServerUi;
class IEffect;
class IInput;
class ISoundManager;
class IUiDrawing;
class SynchronizationData;
class VideoPlayer;
struct ImpulseRecord;

namespace cmn {
class XmlFile;
class XmlNode;
}  // namespace cmn

class tkxApplication : public IEventListener, public IConsoleCommandHandler {
public:
    static constexpr int kQueueSize = 5000;
    static constexpr const char* kTitle = "Dustrover: Skirmish  v1.0";
    static constexpr const char* kInstanceLockName = "VostelDustrover15_SentinelMutex";

    explicit tkxApplication(const char* logFileName);
    ~tkxApplication() override;
    tkxApplication(const tkxApplication&) = delete;
    tkxApplication& operator=(const tkxApplication&) = delete;

    // False when the log could not be opened: the program must not start.
    bool IsConstructed() const { return m_constructed; }

    // The image file (read through the file server) that init gives the window it makes as its
    // icon; none by default.
    void SetIconFile(const CStr& path) { m_iconFile = path; }
    bool init(const CStr& configPath, void* window, const CStr& commandLine);
    int Run();
    void Shutdown();

    // Main loop (tkxapp_loop.cpp).
    void RunNested();
    void RequestQuit() { m_exitLoop = true; }
    bool PumpMessages();
    bool PollInput();
    bool Frame();
    // The video's picture drawn on this thread while the render thread is idle.
    void RenderVideoFrame();

    // Event queue (tkxapp_events.cpp).
    void PostEvent(int type, int i0 = 0, int i1 = 0, int i2 = 0, int i3 = 0, const CStr& text = CStr(),
                   const AIParam& param = AIParam());
    int SendEvent(int type, int i0 = 0, int i1 = 0, int i2 = 0, int i3 = 0, const CStr& text = CStr(),
                  const AIParam& param = AIParam());
    // An event carrying an object to its receiver.
    void PostObjectEvent(int type, std::shared_ptr<const ApplicationEventObject> object);
    void PushEvent(const ApplicationEvent& event);
    void DispatchEvents();
    void FlushEvents();
    void SetInputFocus(IEventListener* listener);
    IEventListener* GetInputFocus() const { return m_focus; }
    int OnEvent(const ApplicationEvent& event) override;
    int QueuedEventCount() const;

    // Window (tkxapp_window.cpp).
    void WndProc(const platform::WindowMessage& message);
    bool SetWindowStyle(void* window, bool fullscreen);
    bool SwitchDisplayMode(void* window, int width, int height, bool fullscreen);

    // Draws one frame: the scene, the interface, the console and the statistics displays, then
    // a requested screenshot and the present; the statistics caption is updated even when the
    // device can't draw. The render thread calls it too.
    virtual void Render();

    // Main virtual operations with their engine defaults.
    virtual void SetGameSpeed(float) {}
    virtual float GetGameSpeed() { return 1.0f; }
    virtual float GetMouseSensitivity() { return m_mouseSensitivity; }
    virtual bool GetMouseYAxisFlip() { return m_mouseYFlip; }
    virtual bool GetMouseXAxisFlip() { return m_mouseXFlip; }
    virtual void SetMouseYAxisFlip(bool flip) { m_mouseYFlip = flip; }
    virtual void SetMouseXAxisFlip(bool flip) { m_mouseXFlip = flip; }
    virtual bool PreInit() { return true; }
    virtual bool InitMedia() = 0;
    virtual void PostInit() {}
    virtual void DoneMedia() = 0;
    // With true everything must be drawn anew (the device was set up again or the mode changed).
    virtual void RenderDebugInfo(bool redrawAll) = 0;
    virtual void UpdateGame() = 0;
    virtual void OnLoopPass() = 0;
    virtual uint32_t GetWindowStyle(bool fullscreen) { return fullscreen ? 0x90080000u : 0x90CE0000u; }
    virtual void PauseGame() {}
    virtual void ResumeGame() {}
    // The message box (ShowMsgBoxDlg: flags as MsgBoxDlg's, the game paused while it is open
    // when asked); its answer id, 2 when no message box can be made. A game hands both to its
    // own interface.
    virtual int ShowMsgBox(const CStr& title, const CStr& text, int flags, bool pauseGame);
    virtual int ShowModalMessage(const CStr& caption, const CStr& text, int flags, bool pauseGame);
    virtual int GetGameMode() { return -1; }
    // The game camera's mode (2 the turret camera, 6 the race camera); the engine alone has
    // none (-1).
    virtual int GetCameraMode() { return -1; }
    virtual void SetCameraMode(int) {}
    // The game's state: 0 while a game runs, 2 in the main menu; the engine alone has none (-1).
    virtual int GetGameState() { return -1; }
    virtual int GetControlMode() { return -1; }
    virtual int GetDifficultyLevel() { return 0; }
    virtual bool IsPlayingGame() { return false; }
    // A mode request of the game's mode impulses (only the impulse and its on flag count); false
    // only when the game could not switch to the mode. The engine alone has no modes.
    virtual bool ChangeMode(const ImpulseRecord&) { return true; }
    // Whether the player's guns aim along the camera.
    virtual bool IsCameraAiming() { return false; }
    // The game makes its key-binding object here and hands it over with SetImpulses.
    virtual bool InitImpulses() { return true; }
    // Releases the key-binding object and clears the pointer.
    virtual void DoneImpulses();
    virtual void SwitchInputLanguage();

    // Accessors.
    SynchronizationData* GetSyncData() const { return m_syncData; }
    IDevice* GetDevice() const { return m_device; }
    IInput* GetInput() const { return m_input; }
    // Null when sound is off.
    ISoundManager* GetSoundManager() const { return m_sound; }
    // Null before start-up made it and after shutdown.
    VideoPlayer* GetVideoPlayer() const { return m_videoPlayer.get(); }
    // The key bindings: every input event the interface routes reaches them; null without them.
    GameImpulse* GetImpulses() const { return m_impulses; }
    // The video state. A game that starts a video marks it playing with the function to call
    // once it has ended (or been stopped); while it plays the frame shows only the video.
    using VideoCallback = void (*)();
    void SetVideoPlaying(VideoCallback afterVideo);
    bool IsVideoPlaying() const { return m_videoPlaying; }
    // Null while the class "Cinematic" is not registered.
    Cinematic* GetCinematic() const { return m_cinematic; }
    // The blasts' camera shake; the game hands it the camera and its shake properties.
    CameraShake& GetCameraShake() { return m_cameraShake; }
    platform::WindowSystem* GetWindowSystem() const { return m_windows.get(); }
    void* GetWindowHandle() const { return m_window; }
    const CommandLine& GetCommandLine() const { return m_commandLine; }
    const char* GetTitle() const { return m_title; }
    Counters& GetCounters() { return m_counters; }
    // The timing sections; modules look theirs up by name.
    Profiler& GetProfiler() { return m_profiler; }
    const platform::CodePageInfo& GetCodePageInfo() const { return m_codePage; }
    // Active, or drawing while inactive (r_renderWhenInactive).
    bool IsActive() const;
    bool IsConsoleEnabled() const { return m_consoleEnabled; }
    bool IsScreenshotRequested() const { return m_screenshotRequest != 0; }
    bool IsCapturing() const { return m_continuousCapture != 0; }
    // Set once the quit message arrived; it stays set, ending every loop, nested or not.
    bool IsQuitReceived() const { return m_quitReceived; }
    bool IsSystemCursor() const { return m_systemCursor; }
    // True: the device's cursor takes the interface's current cursor image and hot spot and is
    // shown, and so is the window system's; false: the window system's cursor is hidden and the
    // application draws its own. Returns true.
    bool SetSystemCursor(bool on);

    // The renderer's options, read from dsShadows, lsViewDistanceDivider and NPatchLevel when
    // the application is made.
    struct RenderOptions {
        bool shadows = true;
        float viewDistanceDivider = 1.0f;
        float nPatchLevel = 0.0f;
    };
    const RenderOptions& GetRenderOptions() const { return m_renderOptions; }

    // One line for this frame's statistics overlay; a line beyond the list's 50 is dropped. The
    // list is emptied after every drawn or skipped frame. Both names add to the same list.
    void AddStatLine(const CStr& line) { m_frameTextLines.Add(line); }
    void AddDebugText(const CStr& line) { m_frameTextLines.Add(line); }
    const FrameTextLines& GetFrameTextLines() const { return m_frameTextLines; }

    // Text and rectangles through the interface toolkit's drawing (none until it is installed:
    // text calls then draw nothing, answer false and measure 0 x 0). tkxapp_render.cpp.
    void SetUiDrawing(IUiDrawing* ui) { m_ui = ui; }
    IUiDrawing* GetUiDrawing() const { return m_ui; }
    // x and y in pixels; colour -1 is white; font -1 the current one. Draws a copy of the text.
    bool PrintText(float x, float y, uint32_t colour, const CStr& text, int flags = 0, int fontId = -1);
    bool DrawText(float x, float y, uint32_t colour, const CStr& text, int flags = 0, int fontId = -1);
    // x and y in interface units of the 1024 x 768 screen.
    bool DrawUiText(float x, float y, uint32_t colour, const CStr& text, int flags = 0, int fontId = -1);
    void GetTextExtent(const CStr& text, float size[2], int fontId = -1);
    // Make the font current and return its id (0 when there is none).
    int GetFont(const char* face, float size, int option1, int option2);
    int SelectFont(const char* face, float size);

    // Draws and presents one frame of the loading screen (tkxapp_loading.cpp); the present's result.
    virtual bool DrawLoadingScreen(int progress, const char* text);
    // What the default loading screen draws; a texture of -1 or an empty text is left out.
    struct LoadingScreen {
        int background = -1;
        int logo = -1;
        int progressBar = -1;
        int frame = -1;
        int alternativeFrame = -1;
        int unusedTextures[2] = {-1, -1};
        CStr title;
        CStr subtitle;
        CStr description;
        CStr unusedText;
    };
    LoadingScreen& GetLoadingScreen() { return m_loadingScreen; }

    // The statistics displays the console commands switch.
    struct DisplayToggles {
        bool profilers = false;          // showProfilers
        bool memoryStats = false;        // mem_showstats
        bool counters = false;           // showCounters
        bool graphicalStats = false;     // r_showGraphicalStats
        bool renderStats = false;        // r_showStats
        bool deviceMemoryStats = false;  // r_showDeviceMemStats
    };
    DisplayToggles& GetDisplays() { return m_displays; }
    // "<fps> fps [<width>x<height>x<back-buffer format>]", rewritten every frame.
    const CStr& GetStatsCaption() const { return m_statsCaption; }

    // Services the game and the engine's modules reach through the application
    // (tkxapp_services.cpp, tkxapp_items.cpp).
    enum ServerKind {
        kAnimatedModelsServer,
        kLightsServer,
        kSpritesServer,
        kLinesServer,
        kParticlesServer,
        kSoundsServer,
        kMusicServer,
        kProjectorsServer,
        kDecalsServer,
        kServerKindCount
    };
    // Stored, then kept within mouseMinSensitivity .. mouseMaxSensitivity.
    virtual void SetMouseSensitivity(float sensitivity);
    int GetMouseX() const { return m_mouseX; }
    int GetMouseY() const { return m_mouseY; }
    // Rounded; with the system cursor the pointer is moved there, else the drawn cursor's
    // position is replaced.
    void SetMousePos(float x, float y);
    // Only the window system's cursor.
    void ShowOsCursor(bool show);
    void EnableRender(bool enable) { m_renderingEnabled = enable; }
    // The main camera (main thread) and the render side's copy (render-side rule); both asserted.
    CameraParams& GetCamera();
    CameraParams& GetRenderCamera();
    // Fields of view from the render camera, the main camera's view and projection recomputed,
    // then the main camera copied to the render camera.
    void UpdateProjection();
    const CMatrix& GetCameraViewMatrix() const { return m_cameraView; }
    const CMatrix& GetCameraProjection() const { return m_cameraProjection; }
    // Pixel position (x, y) and view depth (z) of the point at offset from the main camera.
    CVector WorldToScreen(const CVector& offset) const;
    // Normalised world direction through the pixel.
    CVector ScreenToRay(const CVector2& pixel) const;
    // On-screen width in pixels of a length at the distance of a world point: with the main
    // camera, or with the render camera and the device's projection.
    float GetProjectedSize(const CVector& point, float size) const;
    float GetRenderProjectedSize(const CVector& point, float size);
    // Children "Camera" and "Cinematic" of the node.
    virtual bool SaveCameraToXml(cmn::XmlFile* file, cmn::XmlNode* parent);
    virtual bool LoadCameraFromXml(cmn::XmlFile* file, cmn::XmlNode* parent);
    // Music by its name in the music server, looped or once, at once or crossfading from the
    // music that plays; false for a name it does not hold.
    bool PlayMusic(const CStr& name, bool loop, bool immediate);
    void StopMusic();
    // The language identifier of the additional keyboard layout.
    int GetAdditionalKeyboardLayout() const;
    const CStr& GetAppPath() const { return m_appDirectory; }
    // Opaque black over colour and depth, presented.
    void ClearScreen();
    // "game.dmp" in the working folder: a text dump of the process with the calling thread's
    // context, written once the render thread has finished its frame.
    void WriteDump();
    // The colour the back buffer is cleared with every frame (the sky sets the fog colour).
    void SetClearColor(uint32_t color) { m_clearColor = color; }
    uint32_t GetClearColor() const { return m_clearColor; }
    // The post effects' parameters by name; false for a name that is none (or no post effects).
    virtual bool GetPostEffectParam(const CStr&, float&) { return false; }
    virtual bool SetPostEffectParam(const CStr&, float) { return false; }
    // The post-effect sequence of that name with its start value.
    virtual void StartPostEffect(const CStr&, float) {}
    virtual void KillPostEffect(const CStr&) {}
    virtual void ReloadPostEffects() {}
    // The listener of 3D sound at the device's camera, for the frame just drawn.
    void UpdateSoundListener();
    // Handed over by their owners; null while absent.
    void SetPrefabList(const IPrefabList* prefabs) { m_prefabs = prefabs; }
    DataServer* GetServer(ServerKind kind) const { return m_dataServers[kind]; }

    // Item names to handles and handles to nodes (tkxapp_items.cpp). Never fails: an empty name
    // or one nothing holds gives item_handle::kFallback.
    ServerItemHandle GetServerItemHandle(const CStr& name) const;
    // The same without the fallback: 0 for an empty name or one nothing holds.
    ServerItemHandle FindServerItemHandle(const CStr& name) const;
    // A new node the caller owns, or null.
    SgNode* CreateNodeFromHandle(ServerItemHandle handle) const;
    // Empty for a handle without a kind bit or an index outside its list.
    CStr GetServerItemName(ServerItemHandle handle) const;
    // Seconds; 0 for a handle that is not an animated model's or a server that does not answer.
    float GetAnimationLength(ServerItemHandle handle, int animation) const;

protected:
    // Where the application gets its platform and devices; tests put doubles here.
    virtual std::unique_ptr<platform::WindowSystem> CreateWindowSystem();
    virtual IDevice* CreateRenderDevice();
    virtual IInput* CreateInputDevice();
    virtual ISoundManager* MakeSoundManager();
    virtual bool LogSystemInfo();
    virtual void InstallCrashHandler();
    virtual void RemoveCrashHandler();
    virtual void Sleep(unsigned milliseconds);

    // Takes a reference on the object and makes it the application's key bindings, with the
    // application as their host.
    void SetImpulses(GameImpulse* impulses);
    void OnActivate(int active);
    bool OnKeyDown(const ApplicationEvent& event);
    bool OnKeyUp(const ApplicationEvent& event);
    // Hands an event that the global keys did not take to the focused listener and the console.
    int Offer(const ApplicationEvent& event);
    void SetCodepage();
    bool CreateSound();
    bool CreateRenderer();
    bool CreateInput();
    bool CreateMainWindow(void* window);
    // The icon file given to the window; a file that can't be read or shown is logged.
    void ApplyIcon();
    void ClipCursor(bool clip);
    void ReleaseDevices();

    struct SystemCursorTracker {
        int dx = 0, dy = 0, x = 0, y = 0;
    };

    bool m_constructed = false;
    CommandLine m_commandLine;
    IDevice* m_device = nullptr;
    IInput* m_input = nullptr;
    ISoundManager* m_sound = nullptr;
    IConsole* m_console = nullptr;
    CStr m_configPath;
    CStr m_iconFile;
    platform::WindowRect m_windowRect;
    platform::WindowRect m_clientRect;
    uint32_t m_windowStyle = 0;
    const char* m_title = kTitle;
    CStr m_appDirectory;
    CStr m_exePath;
    int m_displayModeChanged = 0;
    int m_screenshotRequest = 0;
    int m_continuousCapture = 0;

    ApplicationEvent m_queue[kQueueSize];
    int m_writeIndex = 0;
    int m_readIndex = 0;
    IEventListener* m_focus = nullptr;

    int m_mouseX = 100, m_mouseY = 100;
    float m_mouseSensitivity = 1.0f;
    bool m_mouseYFlip = false, m_mouseXFlip = false;
    bool m_exitLoop = false;
    bool m_quitReceived = false;
    // Keep key repeat from acting more than once per press.
    bool m_altEnterLatch = false;
    bool m_languageLatch = false;
    bool m_captureKeyLatch = false;
    bool m_screenshotKeyLatch = false;
    int m_displayModeNesting = 0;
    int m_active = 0;
    int m_justActivated = 0;
    int m_lastMouseButtons = 0;
    int m_lastJoyButtons = 0;
    uint32_t m_clearColor = 0;
    platform::CodePageInfo m_codePage;

    Profiler m_profiler;
    uint32_t m_oneFrameSection = Profiler::kNoSection;
    uint32_t m_renderSection = Profiler::kNoSection;
    uint32_t m_uiRenderSection = Profiler::kNoSection;
    uint32_t m_prepareSection = Profiler::kNoSection;
    Counters m_counters;

    bool m_renderingEnabled = true;
    bool m_consoleEnabled = false;
    bool m_systemCursor = true;
    RenderOptions m_renderOptions;
    SystemCursorTracker m_cursor;
    void* m_window = nullptr;
    std::unique_ptr<platform::WindowSystem> m_windows;
    platform::InstanceLock m_instanceLock;
    SynchronizationData* m_syncData = nullptr;
    FrameTextLines m_frameTextLines;

    void DrawDisplays();
    void SaveScreenshot();
    IUiDrawing* m_ui = nullptr;
    LoadingScreen m_loadingScreen;
    DisplayToggles m_displays;
    CStr m_statsCaption;
    StatisticsOverlay m_statsOverlay;

public:
    // The engine's console commands (tkxapp_commands.cpp), registered right after the render
    // thread starts. A game's override handles its own ids after calling this handler.
    void RegisterConsoleCommands();
    // A command handled by the application of the moment: the console outlives applications,
    // so its handler is a forwarder to APP0's OnConsoleCommand, never the application itself.
    void RegisterApplicationCommand(const char* name, int commandId);
    void OnConsoleCommand(int commandId, Tokenizer& arguments) override;
    bool OnConsoleVariable(CVar& variable, Tokenizer& arguments) override;

protected:
    // The animated models server's report of its models and their users; false while the
    // application has no such server.
    virtual bool WriteModelsInfo(const CStr& fileName);
    void PrintToConsole(const CStr& text);
    template <typename Use>
    void UseDevice(Use use);

    CameraParams m_camera;
    CameraParams m_renderCamera;
    CMatrix m_cameraView = CMatrix::Identity();
    CMatrix m_cameraProjection = CMatrix::Identity();
    // The cinematic camera, made by class name at construction.
    Cinematic* m_cinematic = nullptr;
    CameraShake m_cameraShake;
    // The full-screen video player (start-up to shutdown); while a video plays the frame shows
    // it instead of the game.
    std::unique_ptr<VideoPlayer> m_videoPlayer;
    bool m_videoWasPlaying = false;
    bool m_videoPlaying = false;
    VideoCallback m_afterVideo = nullptr;
    GameImpulse* m_impulses = nullptr;
    std::unique_ptr<ApplicationImpulseHost> m_impulseHost;
    // The scene servers (tkxapp_servers.cpp): made after the interface at start-up, over the
    // sound manager; destroyed in the same order before the devices are released.
    void CreateServers();
    void DestroyServers();
    DataServer* m_dataServers[kServerKindCount] = {};
    const IPrefabList* m_prefabs = nullptr;

public:
    // Immediate drawing without a scene node (renderHelpers.cpp), where rendering is allowed.
    // The quad batch: Begin with kind 4 (screen vertices) or 6 (world vertices), reserve quads
    // and fill their four vertices, flush; a reservation that would reach 4000 vertices flushes
    // the batch first. Another kind only empties the batch. With an effect set the batch is drawn
    // through its passes; the caller sets it and clears it again.
    void BeginQuadBatch(int kind);
    ScreenVertex* ReserveScreenQuad();
    WorldVertex* ReserveWorldQuad();
    // A square of half-size h around (cx, cy) in pixels over the whole texture.
    void AddScreenQuad(float cx, float cy, float h, uint32_t colour);
    void FlushQuadBatch();
    void FlushQuadBatchIfAny();
    void SetQuadBatchEffect(IEffect* effect) { m_quadBatch.effect = effect; }
    const QuadBatch& GetQuadBatch() const { return m_quadBatch; }
    // Debug primitives, each drawn at once from its own streaming place with the states in
    // force; only the boxes change textures (stages 0 and 1 unbound).
    void DrawLine(const CVector& a, const CVector& b, uint32_t colour);
    // Lines of length 2r through p along x, y and z.
    void DrawCross(const CVector& p, float r, uint32_t colour);
    void DrawTriangle(const CVector& p0, const CVector& p1, const CVector& p2, uint32_t colour);
    void DrawQuad(const CVector& p0, const CVector& p1, const CVector& p2, const CVector& p3, uint32_t colour);
    void DrawBox(const CVector& min, const CVector& max, uint32_t colour);
    void DrawOrientedBox(const OrientedBox& box, uint32_t colour);
    // Pixel points.
    void DrawScreenLine(const CVector2& p, const CVector2& q, uint32_t colour);
    void DrawScreenRect(const CVector2& p0, const CVector2& p1, uint32_t colour);
    // Corners on the 1024 x 768 interface screen.
    void DrawScreenRectVirtual(const CVector2& p0, const CVector2& p1, uint32_t colour);
    // Draws n x n copies of the source (one for n <= 1), shifted over a grid of +-radius times
    // the source width, into the target cleared to white. False when the target can't be made
    // the render target.
    bool TexSoften(int target, int source, int n, float radius, uint32_t colour);
    // One screen quad with the bound texture and the states in force; corners in interface
    // units, mapped to pixels by the device.
    void DrawUiRect(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1, uint32_t colour);

public:
    // The interface (tkxapp_ui.cpp): the root window, made at start-up after the sound, and the
    // interface server; both null before that and after a start-up that stopped earlier.
    WndStation* GetRootWindow() const { return m_rootWnd; }
    GfxServer* GetUiServer() const { return m_uiServer; }
    // Hands the interface server's drawing over: the station draws every window through the
    // first, the frame (RenderWindows), text and loading screen go through the second.
    void InstallUiServer(IWndGfx* windowDrawing, IUiDrawing* frameDrawing);

protected:
    // The root window the application embeds; a game returns its own subclass of
    // ApplicationRootWnd.
    virtual WndStation* CreateRootWindow();
    // WndStation::Init with ui_pathToResource and ui_pathToSchema, and the server's schema.
    bool InitUi();
    // WndStation::Done and the server's end; the root window itself stays until destruction.
    void DoneUi();
    void DestroyRootWindow();
    // Windows handed to the station for deletion are deleted at once from now on (shutdown).
    void SetUiDestroyAtOnce();
    // "PrepareDataForRender": the root window's ProcessDeferred.
    void PrepareDataForRender();
    // The update walk of every window, on the main thread before the frame is handed over.
    void UpdateWindows();
    int OfferToRootWindow(const ApplicationEvent& event);
    WndStation* m_rootWnd = nullptr;
    GfxServer* m_uiServer = nullptr;
    GfxServerUi* m_uiDrawing = nullptr;
    GfxServerWndSounds* m_uiSounds = nullptr;

protected:
    void CreateQuadIndexBuffer();
    void DrawBoxEdges(const CVector bottom[4], const CVector top[4], uint32_t colour);
    // Gives the quad index buffer back to the device.
    void ReleaseQuadBatch();
    QuadBatch m_quadBatch;
};

// The one application object; set by the constructor.
extern tkxApplication* APP0;

}  // namespace tkx
