// Construction, start-up and shutdown of the application. The main loop is in tkxapp_loop.cpp,
// the event queue in tkxapp_events.cpp, the window in tkxapp_window.cpp and the render thread
// in tkxapp_threading.cpp.
#include "Engine/tkxapp.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Stackwalker.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ApplicationImpulseHost.h"
#include "Engine/AssertHandler.h"
#include "Engine/SynchronizationData.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/SystemInfo.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/GameInterface.h"
#include "Engine/tkxapp_threading.h"
#include "Engine/scene/NodeClassSlots.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/nodes/SgLinesNode.h"
#include "Engine/scene/nodes/SgLoadpointNode.h"
#include "Engine/scene/nodes/SgParticlesOpaqueNode.h"
#include "Engine/scene/nodes/SgPointLightSourceNode.h"
#include "Engine/scene/nodes/SgProjectorNode.h"
#include "Engine/scene/nodes/SgSpriteNode.h"
#include "Engine/scene/nodes/SgSoundSourceNode.h"
#include "Engine/ui/UiClasses.h"
#include "Engine/video/VideoPlayer.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/world/WorldClasses.h"
#include "Core/console/IConsole.h"
#include "Engine/console/CreateConsole.h"
#include "Physics/PhysicsLibrary.h"
#include "dxrender9/IDevice.h"
#include "input_di8/CodePage.h"
#include "input_di8/IInput.h"
#include "platform/Desktop.h"
#include "platform/LocalTime.h"
#include "platform/SystemInfo.h"
#include "platform/Thread.h"
#include "platform/crash/ProcessState.h"
#include "platform/fs/FileSystem.h"
#include "sound/ISoundManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tkx {

// Set by the constructor once the log is open and cleared by the destructor, so code that may run
// outside that span tests it for null.
tkxApplication* APP0 = nullptr;

namespace {

constexpr unsigned kMessageBoxStop = 0x10;  // MB_ICONSTOP
// Making the manager and starting it have three tries each, with a pause after each failure. The
// longest wait is five seconds: two failed creations, then three failed starts.
constexpr int kSoundTries = 3;
constexpr unsigned kSoundRetryMilliseconds = 1000;
// An icon is a small picture; a larger file is not read whole.
constexpr uint32_t kMaxIconFileBytes = 1u << 20;

// False as long as the game has not put its logic into the interface record. The record is looked
// up at each call, so a later change of game logic is seen.
bool IsNetworkGameRunning()
{
    const IGameLogic* gameLogic = GetGameInterface().gameLogic;
    return gameLogic && gameLogic->IsNetworkGame();
}

int GetComputerNameNative(sArgStack& stack)
{
    stack.PushOut().SetString(platform::ComputerName().c_str());
    return 1;
}

// Drops the application's reference; the pointer is cleared when none remain.
template <typename Service>
void ReleaseReference(Service*& service)
{
    // A count above zero means others still hold the service, and the pointer then stays set. A
    // caller that must not use it again clears it itself, as CreateSound does.
    if (service && service->Release() <= 0)
        service = nullptr;
}

// The line for a configuration that did not load: each way it fails has its own.
CStr ConfigFailureLine(const CStr& path)
{
    const CStr prefix("ERROR! Application::init -- ");
    // The file is read a second time just to learn the reason, since LoadConfig reports no more
    // than success or failure.
    const cmn::XmlDocumentRead read = cmn::ReadXmlDocument(path.c_str());
    switch (read.status) {
    case cmn::XmlDocumentRead::Status::CannotOpen:
        // Relative paths are read only through the data sources.
        if (!g_Kernel->GetFileServer()->FileExists(path.c_str()) && platform::fs::PathExists(path.c_str()))
            return prefix + "cfg " + path + " is not among the data sources of " + kDataSourcesPath;
        return prefix + "cannot open cfg: " + path;
    case cmn::XmlDocumentRead::Status::CannotParse:
        return prefix + "cannot parse cfg: " + path + " (" + read.parseError + ")";
    // The document itself is well formed, so what is left is a missing config element, reported
    // below the switch.
    case cmn::XmlDocumentRead::Status::Read:
        break;
    }
    return prefix + "no config element in cfg: " + path;
}

// "Skidrail.log" becomes "Skidrail.<process id>.log".
CStr SecondInstanceLogName(const char* logFileName)
{
    const std::string name = logFileName;
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    // A dot counts as the start of the extension only after the last slash. With process id 1234,
    // "logs.d/engine" becomes "logs.d/engine.1234", not a renamed directory.
    const size_t stemEnd = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : name.size();
    const std::string renamed =
        name.substr(0, stemEnd) + "." + std::to_string(platform::ProcessId()) + name.substr(stemEnd);
    return CStr(renamed.c_str());
}

}  // namespace

// Sets up what needs no configuration file: log, console, class registration, profiler sections
// and the data shared with the render thread. Devices, window and servers wait for init. If the
// log can't be opened it returns early, with APP0 and m_constructed not set here.
tkxApplication::tkxApplication(const char* logFileName)
{
    m_appDirectory = platform::CurrentDirectory().c_str();
    // Opening a log empties it: a copy that finds another one running keeps that one's log whole.
    const bool ownsInstance = m_instanceLock.Acquire(kInstanceLockName, m_appDirectory.c_str());
    const CStr logName = ownsInstance ? CStr(logFileName) : SecondInstanceLogName(logFileName);
    // A log that is already open is kept, and the name chosen above then goes unused.
    if (!g_Kernel->m_log && !g_Kernel->OpenLog(logName.c_str())) {
        g_Kernel->MessageBox(nullptr, "Error!!! Can't open log!!!", "Critical error", kMessageBoxStop);
        return;
    }
    LogLine(LOG_INFO, "Starting up...");
    LogF(LOG_INFO, "Main thread id = %u", g_Kernel->GetMainThreadId());
    // A handler installed before the application (a test program's) stays in place.
    if (!g_Kernel->m_assertHandler)
        g_Kernel->m_assertHandler = AssertCallback;

    // The engine configuration keeps its console for the rest of the process.
    EngineConfig* config = g_Kernel->GetEngineCfg();
    if (!config->GetConsole()) {
        if (IConsole* console = CreateConsole())
            config->RegisterVariables(console);
    }
    m_console = config->GetConsole();
    // The allocators go in before the engine makes any physics object, because a block must be
    // freed by the allocator that gave it.
    phys::SetOdeAllocators();
    m_renderOptions = {CVAR(dsShadows).GetB(), CVAR(lsViewDistanceDivider).GetF(), CVAR(NPatchLevel).GetF()};

    // From here on code can reach the application through APP0, although the members assigned
    // further down are not ready yet.
    APP0 = this;
    m_focus = this;
    m_exePath = platform::ExecutablePath().c_str();

    // The engine classes, the scene node, the world's and the window classes, registered once
    // per process.
    RegisterNodeClass(SgNode::StaticClass());
    RegisterNodeClass(SgSoundSourceNode::StaticClass());
    RegisterNodeClass(SgAnimatedModelNode::StaticClass());
    RegisterNodeClass(SgGameUnitNode::StaticClass());
    for (tkx::Class* node : {SgDecalsNode::StaticClass(), SgParticlesNode::StaticClass(),
                             SgParticlesOpaqueNode::StaticClass(), SgProjectorNode::StaticClass(),
                             SgPointLightSourceNode::StaticClass(), SgLoadpointNode::StaticClass(),
                             SgLinesNode::StaticClass(), SgSpriteNode::StaticClass()})
        RegisterNodeClass(node);
    RegisterWorldClasses();
    RegisterUiClasses();
    RegisterLandscapeClasses();

    m_oneFrameSection = m_profiler.AddSection("OneFrame", 30);
    m_renderSection = m_profiler.AddSection("Render", 30);
    m_uiRenderSection = m_profiler.AddSection(" - UI Render", 30);
    m_prepareSection = m_profiler.AddSection("PrepareDataForRender", 30);

    if (ScriptServer* scripts = g_Kernel->GetScriptServer())
        scripts->RegisterNative(GetComputerNameNative, "GetComputerName", "const char*", "",
                                "returns network name for the current computer");

    // The cinematic camera, when the world's classes are registered.
    if (g_Kernel->FindClass("Cinematic"))
        m_cinematic = static_cast<Cinematic*>(g_Kernel->New("Cinematic"));

    // It keeps working with the application's own counters, so it has to be deleted while the
    // application still exists, which the destructor and Shutdown both do.
    m_syncData = new SynchronizationData(&m_counters);
    // Reached only when the log could be opened; the early return above skips it.
    m_constructed = true;
}

// Cleans up after a full run as well as after a start-up that stopped halfway. After Shutdown the
// synchronization data is already null, so its delete does nothing.
tkxApplication::~tkxApplication()
{
    // A start-up that failed leaves the render thread running: it must not outlive us.
    SetRenderThreadWait(nullptr);
    delete m_syncData;
    m_syncData = nullptr;
    // An application destroyed without its shutdown still frees what its start-up made.
    DestroyServers();
    // One remaining part of the interface is enough to need DoneUi; after a regular shutdown there
    // should be nothing left for it.
    if (m_uiDrawing || m_uiSounds || m_uiServer)
        DoneUi();
    DestroyRootWindow();
    DoneImpulses();
    delete m_cinematic;
    // Another application may have taken the pointer over since, and its value must survive this
    // destructor.
    if (APP0 == this)
        APP0 = nullptr;
}

std::unique_ptr<platform::WindowSystem> tkxApplication::CreateWindowSystem()
{
    return platform::CreateWindowSystem();
}

IDevice* tkxApplication::CreateRenderDevice()
{
    // The namespace is needed: the bare name would find this method again and recurse without end.
    // The same holds for CreateInputDevice and LogSystemInfo.
    return tkx::CreateRenderDevice();
}

IInput* tkxApplication::CreateInputDevice()
{
    return tkx::CreateInputDevice();
}

bool tkxApplication::LogSystemInfo()
{
    return tkx::LogSystemInfo(m_appDirectory, m_exePath);
}

void tkxApplication::InstallCrashHandler()
{
    Stackwalker::Init(1, true);
}

void tkxApplication::RemoveCrashHandler()
{
    Stackwalker::Done();
}

void tkxApplication::Sleep(unsigned milliseconds)
{
    platform::SleepMilliseconds(milliseconds);
}

// Starts the engine in order of dependence: configuration, instance check, renderer, render
// thread, window, 3D, input, sound, interface, servers and at last the game. A false return means
// the application can't run. Missing input or sound doesn't stop the start, and neither does a
// render thread that fails to start.
bool tkxApplication::init(const CStr& configPath, void* window, const CStr& commandLine)
{
    LogLine(LOG_INFO, m_title);
    m_commandLine.ParseCommandLine(commandLine);
    if (m_commandLine.HasSwitch("-con"))
        m_consoleEnabled = true;
    // Real time: the game clock stands still until the first frame.
    const uint32_t startTime = g_Kernel->GetTimer()->GetRealTime();
    InstallCrashHandler();
    m_configPath = configPath;
    m_clearColor = 0;

    if (!LogSystemInfo())
        return false;

    // Must come before the steps below, which read their settings from the variables this file
    // fills.
    if (!g_Kernel->GetEngineCfg()->LoadConfig(m_configPath.c_str())) {
        LogLine(LOG_ERROR, ConfigFailureLine(m_configPath));
        g_Kernel->MessageBox(nullptr, "Error!!! Can't open config!!!", "Critical error", kMessageBoxStop);
        return false;
    }

    // The constructor tried the lock merely to choose a log name. Whether a second copy may run is
    // decided here, because allowMultipleInstances is known only once the configuration is loaded.
    const bool ownsInstance = m_instanceLock.Acquire(kInstanceLockName, m_appDirectory.c_str());
    if (!CVAR(allowMultipleInstances).GetB() && !ownsInstance) {
        g_ExeName = "";
        platform::ShowMessageBox("Another instance already exists!", "Error", platform::MessageBoxKind::Error);
        return false;
    }

    SetCodepage();

    if (!CreateRenderer())
        return false;

    // The device must exist by now, as it is told the id of the thread. The wait function is
    // installed only when the thread has started; otherwise WaitForRenderThread would have no
    // partner to wait for.
    if (m_syncData && m_syncData->Start(RenderThreadProc, this)) {
        SetRenderThreadWait(WaitForRenderFrame);
        m_device->SetRenderThreadId(m_syncData->GetRenderThreadId());
        LogF(LOG_INFO, "Render thread id = %u", m_syncData->GetRenderThreadId());
    }
    RegisterConsoleCommands();

    if (!CreateMainWindow(window))
        return false;

    // In a window the real client area replaces the configured size: if 1024 x 768 was asked for
    // and the client area is 1008 x 730, the variables become 1008 and 730. This precedes Init3D,
    // so later readers get the true size.
    if (!CVAR(r_fullScreen).GetB()) {
        CVAR(r_width).SetInt(m_clientRect.right, true);
        CVAR(r_height).SetInt(m_clientRect.bottom, true);
    }

    if (!m_device->Init3D()) {
        g_Kernel->MessageBox(nullptr, "error", "cannot initialize 3d", 0);
        LogLine(LOG_ERROR, "ERROR! Application::init -- cannot initialize 3d");
        ReleaseReference(m_device);
        return false;
    }
    SceneGraph::DetectShadowSupport(m_device);

    // Places the window again after Init3D, using the rectangles that CreateMainWindow measured
    // before it.
    if (!CVAR(r_fullScreen).GetB())
        m_windows->PlaceWindow(m_window, m_windowRect.left, m_windowRect.top, m_clientRect.Width(),
                               m_clientRect.Height());

    // The console takes its size from the viewport, so this has to follow Init3D.
    D3DVIEWPORT9 viewport;
    m_device->GetViewport(&viewport);
    if (m_console)
        m_console->Init(static_cast<int>(viewport.Width), static_cast<int>(viewport.Height));

    // Input is made only for a window that init created itself. With a caller's window m_input
    // isn't set here, and code using it tests for null, as SwitchInputLanguage does.
    if (!window)
        CreateInput();
    else
        LogLine(LOG_INFO, "NOTE! Application::init -- input module was not inited deliberately");

    // The result is not needed: on failure CreateSound switches the sound and music variables off,
    // and the start goes on.
    CreateSound();
    InitUi();
    LoadModelTextureTable();
    LoadFakeLightmap();
    m_videoPlayer = std::make_unique<VideoPlayer>(*this);
    m_videoPlayer->Init();
    CreateServers();

    if (!InitImpulses()) {
        LogLine(LOG_ERROR, "Error: fail to init impulses");
        return false;
    }

    if (CVAR(clipCursorWithinRenderWnd).GetB())
        ClipCursor(true);

    // The game fills the record from PreInit on; the console asks its game logic whether a
    // network game runs.
    GetGameInterface() = GameInterface{};
    if (m_console) {
        // The query can be handed over before the game has filled the record, because it answers
        // false while there is no game logic.
        m_console->SetNetworkGameQuery(IsNetworkGameRunning);
        m_console->ExecuteCommand(R"(/conScript data\scripts\core.lua)");
    }

    if (!InitMedia()) {
        // The devices go last, since the interface and the servers may still have resources to
        // give back to them.
        DoneUi();
        DestroyServers();
        ReleaseDevices();
        return false;
    }
    PreInit();
    // The variable is read-only: only a forced set changes it.
    CVAR(levFileName).SetFromString("Empty", true);
    LogF(LOG_INFO, "----------------------- Engine inited in: %u", g_Kernel->GetTimer()->GetRealTime() - startTime);
    CVAR(r_renderWhenInactive).SetInt(0, false);
    // CreateRenderer turned the guard off for the start-up; it is on again before PostInit runs.
    m_device->EnableThreadSafeGuard(true);
    PostInit();
    return true;
}

// Takes the application's reference to the device, which ReleaseDevices gives back. The device is
// only created here; Init3D has to wait until there is a window.
bool tkxApplication::CreateRenderer()
{
    m_device = CreateRenderDevice();
    if (m_device) {
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
    }
    if (!m_device || !m_device->Create()) {
        LogLine(LOG_ERROR, "ERROR! Application::init -- cannot create device");
        return false;
    }
    return true;
}

// Uses the caller's window, or makes one from the r_ variables when window is null. It leaves
// m_window and both rectangles filled, and init relies on them for the size settings and the
// placement.
bool tkxApplication::CreateMainWindow(void* window)
{
    EngineConfig* config = g_Kernel->GetEngineCfg();
    m_windows = CreateWindowSystem();
    if (!m_windows) {
        LogLine(LOG_ERROR, "ERROR! Application::init -- cannot create window");
        return false;
    }
    config->m_mainWnd = window;
    if (!window) {
        window = m_windows->CreateMainWindow(m_title, CVAR(r_width).GetI(), CVAR(r_height).GetI(),
                                             CVAR(r_fullScreen).GetB());
        if (!window) {
            LogLine(LOG_ERROR, CStr("ERROR! Application::init -- cannot create window: ") + m_windows->LastError());
            return false;
        }
        config->m_mainWnd = window;
    }
    m_window = window;
    ApplyIcon();
    m_windowStyle = GetWindowStyle(CVAR(r_fullScreen).GetB());
    m_windowRect = m_windows->GetWindowRect(window);
    m_clientRect = m_windows->GetClientRect(window);
    // A window without area would give a zero size to the code that follows. It is enlarged to 800
    // x 600 and both rectangles are measured anew, because the old values no longer hold.
    if (m_windowRect.Width() == 0 || m_windowRect.Height() == 0) {
        LogLine(LOG_INFO, "WARNING! Application::init -- zero window rect, expanding");
        m_windows->PlaceWindow(window, m_windowRect.left, m_windowRect.top, 800, 600);
        m_windowRect = m_windows->GetWindowRect(window);
        m_clientRect = m_windows->GetClientRect(window);
    }
    return true;
}

// The icon is optional: an empty name ends it quietly, and a file that can't be opened, read or
// used costs one log line.
void tkxApplication::ApplyIcon()
{
    if (m_iconFile.IsEmpty())
        return;
    std::unique_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    std::vector<uint8_t> bytes;
    if (file && file->Open(m_iconFile.c_str(), FILE_READ)) {
        // The first resize caps the size, so a 3 MiB file is read up to 1 MiB. The second cuts the
        // buffer to what was really read, so a short read leaves no tail of zeros.
        bytes.resize(std::min(file->GetSize(), kMaxIconFileBytes));
        bytes.resize(file->Read(bytes.data(), uint32_t(bytes.size())));
        file->Close();
    }
    if (bytes.empty() || !m_windows->SetWindowIcon(m_window, bytes.data(), bytes.size()))
        LogLine(LOG_INFO, CStr("Warning: cannot set the window icon ") + m_iconFile);
}

// Fails only when no input device can be made. The reference taken here is given back in
// ReleaseDevices.
bool tkxApplication::CreateInput()
{
    m_input = CreateInputDevice();
    if (!m_input)
        return false;
    m_input->AddRef();
    m_input->Init();
    return true;
}

void tkxApplication::SetCodepage()
{
    const CStr& name = CVAR(ui_codePageName).GetS();
    // Code page 0 is the system's ANSI page. It serves an empty name, and also a name whose page
    // is not supported.
    const int codePage = name.IsEmpty() ? 0 : CodePageFromName(name);
    if (!platform::GetCodePageInfo(codePage, m_codePage)) {
        LogLine(LOG_INFO, CStr("SetCodepage -- code page is not supported : ") + name +
                              " forcing ANSI, some chars will be not available");
        Assert(platform::GetCodePageInfo(0, m_codePage), "res");
    }
    LogF(LOG_INFO, "SetCodepage -- using codepage %d '%s'", m_codePage.codePage, m_codePage.name);
}

// A manager that can't be made or started leaves sound and music off for the whole run.
bool tkxApplication::CreateSound()
{
    // Stops at the first manager that is made; a manager that already exists skips the loop.
    for (int attempt = 1; attempt <= kSoundTries && !m_sound; ++attempt) {
        m_sound = MakeSoundManager();
        if (!m_sound) {
            LogF(LOG_INFO, "Warning: sound was not created after trial %d", attempt);
            Sleep(kSoundRetryMilliseconds);
        }
    }
    bool inited = false;
    if (m_sound) {
        m_sound->AddRef();
        // The same manager is started again at each try; it is not made anew.
        for (int attempt = 1; attempt <= kSoundTries && !inited; ++attempt) {
            inited = m_sound->Init(CVAR(snd_SampleRate).GetI(), CVAR(snd_BitsPerSample).GetI(), CVAR(snd_MaxSounds).GetI(),
                                   CVAR(snd_pathToSoundGroups).GetS().c_str());
            if (!inited) {
                LogF(LOG_INFO, "Warning: sound was not inited after trial %d", attempt);
                Sleep(kSoundRetryMilliseconds);
            }
        }
        if (!inited) {
            LogLine(LOG_ERROR, "ERROR! tkxApplication::CreateSound -- cannot init sound");
            ReleaseReference(m_sound);
            // ReleaseReference keeps the pointer while others hold the manager. Clearing it here
            // makes sure that a manager that never started is not used through m_sound.
            m_sound = nullptr;
        }
    } else {
        LogLine(LOG_ERROR, "ERROR! tkxApplication::CreateSound -- cannot instantiate sound");
    }
    if (inited)
        return true;
    // Reached by both kinds of failure, a manager that was not made and one that did not start.
    // The sets are forced, and code that reads these variables then finds sound and music off.
    CVAR(snd_Enable).SetInt(0, true);
    CVAR(mus_Enable).SetInt(0, true);
    return false;
}

ISoundManager* tkxApplication::MakeSoundManager()
{
    return CreateSoundManager();
}

// Does nothing before there is a window. The render thread is waited for first, so that the window
// is not changed in the middle of a frame.
void tkxApplication::ClipCursor(bool clip)
{
    if (!m_windows || !m_window)
        return;
    WaitForRenderThread();
    m_windows->ClipCursor(m_window, clip);
}

// The loading screen's texture and the quad batch go first, because they need the device to be
// released. A frame of -1 means that there is no texture. The device itself is the last to go.
void tkxApplication::ReleaseDevices()
{
    if (m_device && m_loadingScreen.alternativeFrame != -1)
        m_device->ReleaseTexture(m_loadingScreen.alternativeFrame);
    ReleaseQuadBatch();
    ReleaseReference(m_input);
    ReleaseReference(m_sound);
    ReleaseReference(m_device);
}

void tkxApplication::SwitchInputLanguage()
{
    if (m_input)
        m_input->ToggleInputLanguage();
}

// Takes down what init built, the game first and the devices after everything that uses them. The
// order matters: media and game logic go before the physics library, and the render thread is kept
// until the devices are gone.
void tkxApplication::Shutdown()
{
    CVAR(levFileName).SetFromString("Empty", false);
    // Saved at the start, while the variables still hold the values of the run.
    g_Kernel->GetEngineCfg()->SaveConfig(m_configPath.c_str());
    SetUiDestroyAtOnce();
    DoneMedia();
    DestroyGameLogic();
    // The game's worlds went with its media and its game logic.
    phys::CloseLibrary();
    // The servers and devices are released on this thread: the render thread must be idle first.
    WaitForRenderThread();
    // A playing video is stopped before its player is destroyed, and both happen while the device
    // and the sound manager still exist.
    if (m_videoPlayer)
        m_videoPlayer->StopIfPlaying();
    m_videoPlayer.reset();
    DestroyServers();
    DoneUi();
    ReleaseDevices();
    DoneImpulses();
    RemoveCrashHandler();
    // The wait function is removed before the thread stops, since a later wait would be for a
    // thread that no longer answers.
    SetRenderThreadWait(nullptr);
    if (m_syncData)
        m_syncData->Stop();
    delete m_syncData;
    // Cleared so that the destructor's own delete finds null and does nothing.
    m_syncData = nullptr;
}

}  // namespace tkx
