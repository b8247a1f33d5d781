// Construction and destruction of the game application, its engine hooks other than the media
// and the frame, the key bindings, the zoom and the post-effect operations.
#include "Game/Application/CTessark3d.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/EngineConsole.h"
#include "Engine/GameInterface.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/world/WorldHolder.h"
#include "Engine/ui/MsgBoxDlg.h"
#include "Game/Application/GameRootWnd.h"
#include "Game/UiManager/BrakkImpulse.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/World/GameWorldServices.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/music/RadioEngine.h"
#include "Game/music/TownMusicManager.h"
#include "GameLogic/GameLogic.h"
#include "platform/Desktop.h"

namespace {

// One row of the defaults table. The constructor pairs row i with m_cameraVariables[i], so the
// rows must keep the order of the CameraVariable enum: kFov is 8, and row 8 is "fov" with "90".
struct CameraVariableDefault {
    const char* name;
    const char* text;
};

// In member order.
constexpr CameraVariableDefault kCameraDefaults[] = {
    {"minDist", "120"},
    {"maxDist", "350"},
    {"camHeight", "20"},
    {"camcolradius", "2"},
    {"smoothcamradius", "8"},
    {"camSpeed", "200"},
    {"maxAngle", "0.55"},
    {"minAngle", "0.2"},
    {"fov", "90"},
    {"camFovSpeedLoTreshold", "20.0"},
    {"camFovSpeedHiTreshold", "20.0"},
    {"camFovInit", "90.0"},
    {"camFovMaxDelta", "20.0"},
    {"camFovSpeedFactor", "5.0"},
    {"camFovChangeInertness", "0.05"},
};

constexpr int kProfilerHistory = 30;

// What Escape answers in a message box of these flags.
int EscapeAnswer(int flags)
{
    // The mask drops flags that do not choose the answer buttons, so such extras cannot push an ok
    // box into the default case.
    switch (flags & MsgBoxDlg::kAnswersMask) {
    case MsgBoxDlg::kOkAnswer:
        return 1;
    case MsgBoxDlg::kYesNoAnswers:
        return 2;
    default:
        return 3;
    }
}

void RegisterClassOnce(tkx::Class* cl)
{
    // Looking the name up first makes repeated calls harmless: a class already known to the kernel
    // is left as it is.
    if (!tkx::g_Kernel->FindClass(cl->m_name))
        tkx::g_Kernel->RegisterClass(cl);
}

}  // namespace

CTessark3d* GetGame()
{
    // The cast yields null both when no application exists and when the running one is of another
    // type, so callers must test the result.
    return dynamic_cast<CTessark3d*>(tkx::APP0);
}

CTessark3d::CTessark3d()
    : tkxApplication(kLogFileName),
      m_musicServices(*this),
      m_blockMusic(std::make_unique<BlockMusicManager>(&m_musicServices)),
      m_townMusic(std::make_unique<TownMusicManager>()),
      m_radio(std::make_unique<RadioEngine>(&m_musicServices))
{
    // This catches a missing or extra row, but not two rows in the wrong order, which would give
    // variables each other's names and values.
    static_assert(std::size(kCameraDefaults) == kCameraVariableCount);
    for (int i = 0; i < kCameraVariableCount; ++i)
        m_cameraVariables[i].Init(kCameraDefaults[i].name, kCameraDefaults[i].text, tkx::CVAR_FLOAT, tkx::CVAR_NORMAL);
    CVAR(g_fixedCameraMode).SetFromString("1", false);
    m_cameraShake.SetCamera(&m_camera);
    m_frameMoveSection = m_profiler.AddSection("Client (FrameMove)", kProfilerHistory);
}

// The console is given pointers to variables stored inside this object, so they are unregistered
// here, before the members are destroyed. The console itself may already be gone, hence the test.
CTessark3d::~CTessark3d()
{
    // What a start-up made is released also when no shutdown ran.
    ReleaseMedia();
    if (tkx::IConsole* console = tkx::EngineConsole()) {
        for (tkx::CVar& variable : m_cameraVariables)
            console->UnregisterVariable(&variable);
        if (m_cinematic)
            console->UnregisterVariable(&m_cinematic->GetFadePeriodVariable());
    }
}

bool CTessark3d::PreInit()
{
    ai::g_GameLogic = new ai::GameLogic;
    // The engine reaches the game logic through its interface table, so both pointers must name
    // the same object.
    tkx::GetGameInterface().gameLogic = ai::g_GameLogic;
    return true;
}

bool CTessark3d::InitImpulses()
{
    RegisterClassOnce(tkx::GameImpulse::StaticClass());
    RegisterClassOnce(BrakkImpulse::StaticClass());
    // The object is made by its registered name, which is why both registrations come first.
    auto* impulses = dynamic_cast<tkx::GameImpulse*>(tkx::g_Kernel->New(BrakkImpulse::StaticClass()->m_name));
    if (!impulses)
        return false;
    // The impulses are installed before Init runs, so they stay installed when Init fails and the
    // method returns false.
    SetImpulses(impulses);
    if (!impulses->Init()) {
        tkx::LogLine(tkx::LOG_INFO, "Fail to init impulses");
        return false;
    }
    return true;
}

WndStation* CTessark3d::CreateRootWindow()
{
    return new GameRootWnd(*this);
}

bool CTessark3d::CreateUiManager(IUiManager*& manager)
{
    // Cleared first, so the early success and the failure below both leave the caller with null
    // instead of a stale pointer.
    manager = nullptr;
    if (!tkx::g_Kernel->FindClass(kUiManagerClass)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Interface manager class ") + kUiManagerClass +
                                        " is not registered: the game runs without interface windows");
        return true;
    }
    Object* object = tkx::g_Kernel->New(kUiManagerClass);
    manager = dynamic_cast<IUiManager*>(object);
    // A null here covers both a failed creation and an object of the wrong type; only the latter
    // has something to release.
    if (!manager) {
        if (object)
            object->Release();
        return false;
    }
    manager->AddRef();
    return true;
}

void CTessark3d::SetWorldHolder(std::unique_ptr<WorldHolder> holder)
{
    // The move destroys the holder that was here before, so passing null takes the world down.
    m_worldHolder = std::move(holder);
}

int CTessark3d::ShowMsgBox(const CStr& title, const CStr& text, int flags, bool pauseGame)
{
    // Without a display nobody could close the box, so an answer is computed at once; pauseGame
    // has no effect on this path.
    if (!platform::IsHeadless())
        return tkxApplication::ShowMsgBox(title, text, flags, pauseGame);
    const int answer = EscapeAnswer(flags);
    tkx::LogF(tkx::LOG_INFO, "Message box \"%s\": %s (answered %d)", title.c_str(), text.c_str(), answer);
    return answer;
}

void CTessark3d::CaptureInitialFov()
{
    // Only the first call stores a value. Later changes of the field of view must not move the
    // base, or successive zooms would compound.
    if (m_initialFovKnown)
        return;
    m_initialFov = CameraValue(kFov);
    m_initialFovKnown = true;
}

// With an initial field of view of 90, a zoom of 2 sets 45, and a following zoom of 3 sets 30, not
// 15. The negated comparison also rejects NaN.
void CTessark3d::SetZoom(float zoom)
{
    // The zoom divides the initial field of view.
    if (!(zoom > 0.0f))
        return;
    CaptureInitialFov();
    SetFov(m_initialFov / zoom);
}

float CTessark3d::GetZoom()
{
    CaptureInitialFov();
    // The test avoids a division by zero when the captured field of view was 0.
    return m_initialFov != 0.0f ? CameraValue(kFov) / m_initialFov : 1.0f;
}

void CTessark3d::SetFov(float fov)
{
    tkx::CVar& variable = m_cameraVariables[kFov];
    if (!variable.IsReadOnly())
        variable.SetFloat(fov, false);
}

bool CTessark3d::DrawLoadingScreen(int progress, const char* text)
{
    if (!m_uiManager)
        return false;
    m_uiManager->SetLoadingProgress(progress, text);
    return true;
}

bool CTessark3d::GetPostEffectParam(const CStr& name, float& value)
{
    // Without the manager the call stops at the first operand, and value keeps what the caller put
    // in it.
    return m_postEffects && m_postEffects->GetParam(name, value);
}

bool CTessark3d::SetPostEffectParam(const CStr& name, float value)
{
    return m_postEffects && m_postEffects->SetParam(name, value);
}

void CTessark3d::StartPostEffect(const CStr& name, float time)
{
    if (m_postEffects)
        m_postEffects->RequestEffect(name, time, 0);
}

void CTessark3d::KillPostEffect(const CStr& name)
{
    if (m_postEffects)
        m_postEffects->RequestKill(name);
}

void CTessark3d::ReloadPostEffects()
{
    if (m_postEffects)
        tkx::Assert(m_postEffects->Reload(), "m_postEffect->Reload()");
}
