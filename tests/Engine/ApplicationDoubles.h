// Doubles for the application's tests: a scripted window system, a render device that records
// what the application asks of it, an input device fed by the test, and an application whose
// factories hand out these doubles and whose game hooks record their calls. The fixture gives
// each test a configuration file in a temporary folder and restores the settings it touched.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/SynchronizationData.h"
#include "Engine/tkxapp.h"
#include "dxrender9/CDevice.h"
#include "input_di8/IInput.h"
#include "platform/Thread.h"
#include "platform/thread/SyncEvent.h"
#include "support/RepositoryShaders.h"
#include "support/SilentShader.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace apptest {

using platform::WindowMessage;
using platform::WindowMessageKind;

// Sets just the kind and the active flag; other fields keep the defaults of WindowMessage.
inline WindowMessage Message(WindowMessageKind kind, bool active = false)
{
    WindowMessage message;
    message.kind = kind;
    message.active = active;
    return message;
}

// Keeps the window as two stored rectangles and its messages as queues. Creating or placing the
// window sets the rectangles that the getters return, and posted messages come back through
// PeekMessage in order.
class WindowSystemDouble final : public platform::WindowSystem {
public:
    void* CreateMainWindow(const char*, int width, int height, bool) override
    {
        ++created;
        // An override with a non-zero width replaces the requested client area, which lets a test
        // make the client size differ from what was asked for.
        client = clientOverride.Width() ? clientOverride : platform::WindowRect{0, 0, width, height};
        // The window stands at 10, 10, so a request for 1024 by 768 gives the edges 10, 10, 1034,
        // 778. With zeroWindowRect set, the rectangle stays at its default.
        window = zeroWindowRect ? platform::WindowRect{} : platform::WindowRect{10, 10, 10 + width, 10 + height};
        // The double itself serves as the window handle, which makes it non-null; the other
        // methods ignore the handle they receive.
        return this;
    }
    // Destruction is just queued here, so the application learns of it when it next takes
    // messages.
    void DestroyWindow(void*) override { messages.push_back(Message(WindowMessageKind::Destroy)); }
    bool SetWindowStyle(void*, bool fullscreen) override
    {
        styles.push_back(fullscreen);
        return true;
    }
    bool PlaceWindow(void*, int left, int top, int width, int height) override
    {
        // Recorded before the failure check, so a refused placement is still listed although
        // neither rectangle changes.
        placed.push_back({left, top, width, height});
        if (failPlace)
            return false;
        // Width and height are overridden separately: an override that has a width but no height
        // keeps the requested height.
        client = {0, 0, clientOverride.Width() ? clientOverride.Width() : width,
                  clientOverride.Height() ? clientOverride.Height() : height};
        window = {left, top, left + width, top + height};
        return true;
    }
    void ShowWindow(void*) override {}
    bool SetWindowIcon(void*, const void*, size_t size) override
    {
        iconSizes.push_back(size);
        return true;
    }
    platform::WindowRect GetWindowRect(void*) override { return window; }
    platform::WindowRect GetClientRect(void*) override { return client; }
    const char* LastError() override { return "5"; }
    // Takes the oldest message off the queue. When the queue is empty it returns false and leaves
    // the caller's message untouched.
    bool PeekMessage(WindowMessage& message) override
    {
        if (messages.empty())
            return false;
        message = messages.front();
        messages.pop_front();
        return true;
    }
    // Does not block. It serves the ordinary queue first, then one message from later, and once
    // both are empty it returns Quit so that a waiting loop ends. With two messages in later and
    // nothing queued, the first two waits deliver them and the third gives Quit.
    void WaitMessage(WindowMessage& message) override
    {
        ++waits;
        if (PeekMessage(message))
            return;
        if (later.empty()) {
            message = Message(WindowMessageKind::Quit);
            return;
        }
        message = later.front();
        later.pop_front();
    }
    // Close and Quit join the end of the queue, behind whatever is already waiting.
    void PostClose(void*) override { messages.push_back(Message(WindowMessageKind::Close)); }
    void PostQuit() override { messages.push_back(Message(WindowMessageKind::Quit)); }
    void ClipCursor(void*, bool clip) override { clipped = clip; }
    void ReleaseCapture() override {}
    void ShowSystemCursor(bool show) override { cursorShown = show; }
    void WarpMouse(void*, int x, int y) override { warps.push_back({x, y, 0, 0}); }

    std::deque<WindowMessage> messages;
    // Messages that arrive only while the loop blocks in WaitMessage.
    std::deque<WindowMessage> later;
    platform::WindowRect window;
    platform::WindowRect client;
    platform::WindowRect clientOverride;
    bool zeroWindowRect = false;
    bool failPlace = false;
    bool clipped = false;
    bool cursorShown = true;
    std::vector<platform::WindowRect> warps;  // x, y in left and top
    int created = 0;
    int waits = 0;
    std::vector<bool> styles;
    std::vector<platform::WindowRect> placed;  // left, top, width, height
    std::vector<size_t> iconSizes;
};

// Overrides the calls that would need a Direct3D device and inherits the rest from the real
// CDevice. Result fields script the answers and vectors record the requests. Present may run on
// the render thread, so the fields a test watches during a frame are atomic; the plain vectors
// should be read when no frame is running.
class DeviceDouble final : public tkx::CDevice {
public:
    bool Create() override { return createResult; }
    bool Init3D() override { return init3dResult; }
    bool SwitchDisplayMode(void*, int width, int height, bool fullscreen) override
    {
        // Recorded whatever the outcome, so failed attempts can be counted too.
        switches.push_back({width, height, fullscreen ? 1 : 0});
        // Scripted results are used up one per call, and an empty queue means success. A queue
        // holding one false makes the first switch fail and later ones succeed.
        if (switchResults.empty())
            return true;
        const bool result = switchResults.front();
        switchResults.pop_front();
        return result;
    }
    // Reads the settings at the moment of the call, so the viewport follows a change of
    // resolution. The remaining fields are zero.
    void GetViewport(D3DVIEWPORT9* viewport) override
    {
        *viewport = D3DVIEWPORT9{};
        viewport->Width = static_cast<uint32_t>(CVAR(r_width).GetI());
        viewport->Height = static_cast<uint32_t>(CVAR(r_height).GetI());
    }
    int CheckDevice() override { return checkResult; }
    bool GetFeature(int feature) override { return features.count(feature) != 0; }
    std::set<int> features;
    void Clear(uint32_t, D3DCOLOR) override {}
    bool BeginScene() override { return true; }
    bool EndScene() override { return true; }
    // Notes the calling thread, which shows whether rendering happened on a thread of its own.
    // While a gate is set, the frame stays inside Present with drawing raised until the gate is
    // signalled.
    bool Present() override
    {
        presentThreads.push_back(platform::CurrentThreadId());
        drawing = true;
        // The wait has no time limit, so a test that sets a gate must signal it before anything
        // waits for the render thread to finish. Without a gate the call returns at once.
        if (gate)
            gate->Wait(platform::SyncEvent::kInfinite);
        drawing = false;
        return true;
    }
    void ShowCursor(bool show) override { cursorShown = show; }
    void SetCursorPosition(int, int) override {}
    // Records the request and does not look at the texture handle, so any handle value will do.
    bool SetCursorCached(tkx::TexHandle handle, int hotSpotX, int hotSpotY, int frame) override
    {
        cursorImages.push_back({handle, hotSpotX, hotSpotY, frame});
        return true;
    }
    struct CursorImage {
        tkx::TexHandle texture;
        int hotSpotX, hotSpotY, frame;
    };
    std::vector<CursorImage> cursorImages;
    bool cursorShown = false;
    // The interface screen over a back buffer of r_width x r_height.
    void ScreenToVirtual(float& x, float& y) override
    {
        // Scales to a virtual screen of 1024 by 768. At 800 by 600, the point 400, 300 becomes
        // 512, 384. Both settings must be non-zero.
        x = x * 1024.0f / float(CVAR(r_width).GetI());
        y = y * 768.0f / float(CVAR(r_height).GetI());
    }
    // Counts the call and then passes it on, so the real guard is still switched.
    void EnableThreadSafeGuard(bool enable) override
    {
        ++guardCalls;
        CDevice::EnableThreadSafeGuard(enable);
    }
    void SetGamma(float, float, float) override {}
    // The servers' shaders, which no Direct3D device compiles here.
    tkx::IHlslShader* LoadHlslShader(const char*, const char*, int, const tkx::Vector<int>&) override
    {
        return shaders.Make();
    }
    test::SilentShaderStore shaders;
    // The state stacks the frame pushes around its drawing (no Direct3D device behind them).
    HRESULT PushAndSetMultisampleAntialias(bool) override { return D3D_OK; }
    HRESULT PopMultisampleAntialias() override { return D3D_OK; }
    HRESULT PushAndSetDepthMode(int32_t) override { return D3D_OK; }
    HRESULT PopDepthMode() override { return D3D_OK; }
    void SetAppActive(bool active) override { appActive.push_back(active); }
    // Keeps a copy for the tests to read and still tells the base class, which holds its own
    // record of the render thread.
    void SetRenderThreadId(uint32_t threadId) override
    {
        renderThreadId = threadId;
        CDevice::SetRenderThreadId(threadId);
    }
    uint32_t renderThreadId = 0;

    // Reports and reloads of the console commands.
    bool SaveTexturesInfo(const char* fileName) override { return Report("textures", fileName); }
    bool SaveVbInfo(const char* fileName) override { return Report("vb", fileName); }
    bool SaveIbInfo(const char* fileName) override { return Report("ib", fileName); }
    bool ReloadShaders() override { return reloadShadersResult; }
    int ReloadTextures() override { return texturesReloaded; }
    void PaintTextureMips() override { ++mipPaints; }
    // Shared by the three Save calls: stores the kind and the file name separated by a space, such
    // as vb out.txt, and returns the scripted result. The file name must not be null, as it is
    // appended to a string.
    bool Report(const std::string& kind, const char* fileName)
    {
        reports.push_back(kind + " " + fileName);
        return reportResult;
    }
    std::vector<std::string> reports;
    bool reportResult = true;
    bool reloadShadersResult = true;
    int texturesReloaded = 0;
    int mipPaints = 0;

    bool createResult = true;
    bool init3dResult = true;
    // Holds outcomes for coming display switches, oldest first.
    std::deque<bool> switchResults;
    struct Switch {
        int width, height, fullscreen;
    };
    std::vector<Switch> switches;
    std::vector<uint32_t> presentThreads;
    std::vector<bool> appActive;
    // These three can be touched by the test and the render thread at the same time, hence the
    // atomics.
    std::atomic<int> checkResult{1};
    std::atomic<bool> drawing{false};
    std::atomic<int> guardCalls{0};
    // Belongs to the test and must outlive any Present that could be waiting on it.
    platform::SyncEvent* gate = nullptr;
};

// Answers input queries from public fields that a test sets. Key events are consumed as they are
// read, whereas the mouse, wheel and button fields keep their values until the test changes them,
// so a dx of 5 is reported again on each query.
class InputDouble final : public tkx::IInput {
public:
    struct Key {
        uint16_t keyWord;
        int scanCode;
        int pressed;
    };
    int Release() override
    {
        // The count is copied first because the member no longer exists after delete. Since the
        // count starts at zero, a Release without an AddRef takes it to -1 and also deletes the
        // object.
        const int count = --m_count;
        if (count <= 0)
            delete this;
        return count;
    }
    int AddRef() override { return ++m_count; }
    int QueryOwner(int) override { return 0; }
    int Init() override { return 1; }
    void Update() override {}
    int SetKeyRepeatDelay(int milliseconds) override { return milliseconds; }
    int ResetKeyboard() override { return 0; }
    // Hands out one key event per call, oldest first, with a fixed time of 1500. With no events
    // left, the output arguments stay as they were.
    bool GetLastKbdEvent(uint16_t& keyWord, int& scanCode, int& pressed, double& time, bool) override
    {
        if (keys.empty())
            return false;
        keyWord = keys.front().keyWord;
        scanCode = keys.front().scanCode;
        pressed = keys.front().pressed;
        time = 1500.0;
        keys.pop_front();
        return true;
    }
    int GetMouseDeltaX() override { return dx; }
    int GetMouseDeltaY() override { return dy; }
    int GetWheelDelta() override { return wheel; }
    // Bit n stands for button n, so a value of 5 means that buttons 0 and 2 are down. The shift
    // binds tighter than the mask.
    bool IsMouseButtonDown(int button) override { return (buttons >> button & 1) != 0; }
    // Only the joystick button query has a scripted answer; other parameters read as 0.
    int GetParam(int index) override { return index == tkx::INPUT_JOY_BUTTONS ? joystick : 0; }
    // The comma records the requested state and then returns 1.
    int SetActive(int active) override { return activeCalls.push_back(active), 1; }
    // Codes from 256 upwards lie beyond the table and read as 0.
    uint8_t GetKeyState(int scanCode) override { return scanCode < 256 ? keyStates[scanCode] : 0; }
    void ToggleInputLanguage() override { ++languageToggles; }
    void SetInputLanguage(int) override {}
    int GetInputLanguage() override { return 0; }
    bool HasJoystick() override { return false; }
    void OnInputEvent(const platform::InputEvent&) override { ++inputEvents; }

    std::deque<Key> keys;
    int dx = 0, dy = 0, wheel = 0, buttons = 0, joystick = 0;
    uint8_t keyStates[256] = {};
    std::vector<int> activeCalls;
    int languageToggles = 0;
    int inputEvents = 0;

private:
    int m_count = 0;
};

// Runs the real application logic over the doubles. The application takes over what the factories
// return, while windows, device and input keep plain pointers for the test, valid only as long as
// those objects live. Fields that shape start-up must be set before init, because the factories
// read them when they are called.
class TestApplication final : public tkx::tkxApplication {
public:
    explicit TestApplication(const char* logFileName = "Skidrail.log") : tkxApplication(logFileName) {}
    // A start-up that failed, or a test without Shutdown, leaves the references to the devices.
    ~TestApplication() override
    {
        // Clears the slots lent by the test before DestroyServers runs, so that objects the test
        // owns are not destroyed with the application's own.
        for (int kind = 0; kind < kServerKindCount; ++kind)
            if (m_lentServers[kind])
                m_dataServers[kind] = nullptr;
        // The render thread stops first; then the servers release their device resources on this
        // thread before the device goes, as at shutdown.
        if (m_syncData)
            m_syncData->Stop();
        if (m_device)
            m_device->EnableThreadSafeGuard(false);
        DestroyServers();
        if (m_input)
            m_input->Release();
        if (m_device)
            m_device->Release();
    }

    // The hook names go into one shared list, so a test can check the order in which start-up and
    // shutdown reach them.
    bool InitMedia() override
    {
        calls.push_back("InitMedia");
        return mediaResult;
    }
    bool PreInit() override
    {
        calls.push_back("PreInit");
        return true;
    }
    void DoneMedia() override
    {
        calls.push_back("DoneMedia");
        // Runs after the call is recorded, so the callback already sees DoneMedia in the list.
        if (onDoneMedia)
            onDoneMedia();
    }
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override
    {
        // Counted before the callback, so a callback that tests for updates equal to 3 acts during
        // the third update. OnLoopPass works the same way with passes.
        ++updates;
        if (onUpdate)
            onUpdate();
    }
    void OnLoopPass() override
    {
        ++passes;
        if (onLoopPass)
            onLoopPass();
    }
    bool InitImpulses() override { return impulsesResult; }
    int GetControlMode() override { return controlMode; }
    using tkxApplication::SetImpulses;
    bool WriteModelsInfo(const CStr& fileName) override
    {
        modelsReports.push_back(fileName.c_str());
        return modelsReportResult;
    }
    std::vector<std::string> modelsReports;
    bool modelsReportResult = true;
    int OnEvent(const tkx::ApplicationEvent& event) override
    {
        // Both lists are filled before the base class handles the event, so an event sent from
        // within that handling appears after the one that caused it. The first list has just the
        // types, for short comparisons; the second has whole events.
        events.push_back(event.m_type);
        received.push_back(event);
        return tkxApplication::OnEvent(event);
    }

    using tkxApplication::SetInputFocus;
    // The test keeps the server: the application never destroys it.
    void SetServer(ServerKind kind, DataServer* server)
    {
        m_dataServers[kind] = server;
        // Tells the destructor that this slot is on loan.
        m_lentServers[kind] = true;
    }

    // Null until the matching factory has run. The device pointer also stays null when
    // deviceCreated is false.
    WindowSystemDouble* windows = nullptr;
    DeviceDouble* device = nullptr;
    InputDouble* input = nullptr;
    bool systemResult = true;
    bool realSound = false;  // the application's own sound manager in place of none
    tkx::ISoundManager* soundDouble = nullptr;  // a manager the test keeps, in place of none
    bool mediaResult = true;
    bool impulsesResult = true;
    int controlMode = -1;
    // False makes the factory return no device at all, while a false init3dResult gives a device
    // whose Init3D fails.
    bool deviceCreated = true;
    bool init3dResult = true;
    std::set<int> deviceFeatures;
    int sleeps = 0;
    int updates = 0;
    int passes = 0;
    std::function<void()> onUpdate;
    std::function<void()> onLoopPass;
    std::function<void()> onDoneMedia;
    // The root window start-up makes; none: the engine's.
    std::function<WndStation*(tkxApplication&)> makeRootWindow;
    std::vector<std::string> calls;
    std::vector<int> events;
    std::vector<tkx::ApplicationEvent> received;

    // The window system that init will take (made at once, so tests can script it).
    std::unique_ptr<WindowSystemDouble> pendingWindows = std::make_unique<WindowSystemDouble>();

private:
    // Starts all false: a server counts as the application's own until SetServer replaces it.
    bool m_lentServers[kServerKindCount] = {};

protected:
    std::unique_ptr<platform::WindowSystem> CreateWindowSystem() override
    {
        // The pointer must be taken before the move, which leaves pendingWindows empty. The
        // factory therefore has one window system to give, and tests use windows instead of
        // pendingWindows after init.
        windows = pendingWindows.get();
        return std::move(pendingWindows);
    }
    // The device does not exist before init, so a test cannot script it directly; its settings
    // wait in the application and are copied onto the new double here.
    tkx::IDevice* CreateRenderDevice() override
    {
        device = deviceCreated ? new DeviceDouble : nullptr;
        if (device) {
            device->init3dResult = init3dResult;
            device->features = deviceFeatures;
        }
        return device;
    }
    // Stores the pointer for the test and returns the same object to the application.
    tkx::IInput* CreateInputDevice() override { return input = new InputDouble; }
    WndStation* CreateRootWindow() override
    {
        // Falls back to the engine's own root window when no maker is set.
        return makeRootWindow ? makeRootWindow(*this) : tkxApplication::CreateRootWindow();
    }
    tkx::ISoundManager* MakeSoundManager() override
    {
        // soundDouble is null by default, so the application runs without a sound manager unless a
        // test asks for one.
        return realSound ? tkxApplication::MakeSoundManager() : soundDouble;
    }
    bool LogSystemInfo() override { return systemResult; }
    void InstallCrashHandler() override {}
    void RemoveCrashHandler() override {}
    // Returns at once and counts the call, so an idle loop costs the test no time.
    void Sleep(unsigned) override { ++sleeps; }
};

// Each test's application, its configuration file and the settings it may change.
class ApplicationTest : public ::testing::Test {
protected:
    // Saves the settings as text before any application exists, since reading a configuration may
    // change them.
    ApplicationTest()
    {
        testlog::Open();
        for (tkx::CVar* variable : Touched())
            m_saved.emplace_back(variable, variable->GetS().c_str());
    }
    ~ApplicationTest() override
    {
        // The application goes first, so its shutdown still runs under the test's settings and
        // cannot alter them after they are restored.
        app.reset();
        for (auto& [variable, text] : m_saved)
            variable->SetFromString(text.c_str(), true);
    }

    // Writes the configuration with the given attributes (windowed by default).
    std::string Config(const std::string& attributes = "")
    {
        // The extra text lands inside the config element, so it must be written as attributes. The
        // result of Write is what Started passes to init as the file name.
        return m_folder.Write("config.cfg", "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<config "
                                            "r_fullScreen=\"no\" r_width=\"1024\" r_height=\"768\" " +
                                                attributes + " />\n");
    }

    TestApplication& Make()
    {
        // The new application is built before the old one is destroyed, so a second call has both
        // alive for a moment and ends any reference to the first.
        app = std::make_unique<TestApplication>();
        return *app;
    }

    // A started application (windowed 1024 × 768), active.
    TestApplication& Started(const std::string& attributes = "", const char* commandLine = "")
    {
        TestApplication& application = Make();
        const bool started = application.init(CStr(Config(attributes).c_str()), nullptr, CStr(commandLine));
        // A fatal assertion cannot be used in a function that returns a value, so a failed start
        // is reported and the test carries on with the application as it is.
        EXPECT_TRUE(started);
        application.SendEvent(tkx::AE_ACTIVATE, 1);
        return application;
    }

    // The shipped decal shaders, which a start-up on the real render device compiles, in the
    // test's folder, which becomes the working folder.
    void UseRepositoryDecalShaders()
    {
        // Finding the prefix at position 0 is a starts-with test: decals.x would be copied,
        // mydecals.x would not.
        const std::vector<std::string> shaders = test::CopyRepositoryShaders(
            m_folder, [](const std::string& name) { return name.rfind("decals.", 0) == 0; });
        // A different count means that the set of shipped decal shaders or their naming has
        // changed.
        EXPECT_EQ(shaders.size(), 2u);
        m_working = std::make_unique<test::WorkingFolder>(m_folder.path());
        for (const std::string& shader : shaders)
            EXPECT_TRUE(m_working->Register(shader));
    }

    // The order matters because members are destroyed in reverse: the working folder is given up
    // before the temporary folder it points to. The application is already gone by then, reset in
    // the destructor.
    test::TempFolder m_folder;
    std::unique_ptr<test::WorkingFolder> m_working;
    std::unique_ptr<TestApplication> app;

private:
    // A setting that is changed but not listed here keeps its new value for later tests, so extend
    // the list when a test or its configuration touches another one. The kernel and its engine
    // configuration must exist before a fixture is built.
    static std::vector<tkx::CVar*> Touched()
    {
        tkx::EngineConfig* c = tkx::g_Kernel->GetEngineCfg();
        return {&c->r_width, &c->r_height, &c->r_desiredWidth, &c->r_desiredHeight, &c->r_fullScreen,
                &c->r_renderWhenInactive, &c->allowMultipleInstances, &c->snd_Enable, &c->mus_Enable,
                &c->mt_render_in_separate_thread, &c->mt_allow_render_in_separate_thread, &c->g_altEnterAllow,
                &c->debugMode, &c->clipCursorWithinRenderWnd, &c->ui_codePageName, &c->levFileName, &c->g_shadowMap};
    }

    // Holds copies of the text, which stay valid when the settings themselves change.
    std::vector<std::pair<tkx::CVar*, std::string>> m_saved;
};

}  // namespace apptest
