// The main menu: its dialog, its buttons and labels, the quit question and its interface events.
#include "Game/UiWindows_kq/MainMenu.h"

#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/Cursor.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "dxrender9/IDevice.h"

// Turns clicks on the title screen into window changes or posted application messages, and keeps
// the menu's labels, cursor and decals up to date. Reading the dialog loads the decal texture and
// crosshair, fills the version label and then registers the menu for interface events. From then
// on OnEvent looks clicks up in a table, while OnInterfaceEvent handles the frame tick, profile
// changes and exit requests. A click on the quit button and an exit request both end in the same
// question. The flag m_noDecalsAlive links presses, ticks and drawing, so an idle menu spends
// nothing on decals.
tkx::Class MainMenu::s_class = {"MainMenu", sizeof(MainMenu), tkx::CreateInstanceOf<MainMenu>, &Wnd::StaticClass};

namespace {

constexpr const char* kQuitQuestion = "quitGame";
constexpr const char* kPlayerText = "Player";

// The application message that opens the multiplayer dialog.
constexpr int kOpenMultiplayerMessage = 65693;

// One row of the click table. A non-zero message takes precedence over the window, so a row may
// carry both.
struct ButtonAction {
    int button;
    int window;       // -1: the quit question
    int message = 0;  // when not 0, posted in place of showing a window
};

constexpr ButtonAction kButtonActions[] = {
    {MainMenu::kPlayButton, IW_PLAY_SCREEN},       {MainMenu::kOptionsButton, IW_OPTIONS},
    {MainMenu::kProfileButton, IW_WND_CHANGE_PROFILE}, {MainMenu::kQuitButton, -1},
    {MainMenu::kCreditsButton, IW_CREDITS},
    {MainMenu::kSettingsButton, IW_WND_OPTIONS},
    {MainMenu::kMultiplayerButton, IW_WND_MULTIPLAYER_OPTIONS, kOpenMultiplayerMessage},
    {MainMenu::kLoadButton, IW_WND_LOAD},
    {MainMenu::kAboutButton, IW_WND_DEMO_SPLASH},
};

// Null both when no child has that name and when the child found is not a Wnd, so callers need a
// single check.
Wnd* ChildWnd(const Wnd& window, const char* name)
{
    return dynamic_cast<Wnd*>(window.FindChild(name));
}

}  // namespace

MainMenu::MainMenu() = default;

// Copies nothing: a clone starts with default members and gets its own texture and crosshair when
// its dialog is read. Copying the texture index would make two destructors release one reference.
MainMenu::MainMenu(const MainMenu&) : Wnd() {}

MainMenu::~MainMenu()
{
    ReleaseUiTexture(m_decalTexture);
    // The station must not keep pointing at a destroyed window, but focus that has already moved
    // elsewhere is left alone.
    if (WndStation* station = GetWndStation(); station && station->GetFocus() == this)
        station->SetFocus(nullptr);
    if (m_crosshair)
        m_crosshair->ReleaseTexture();
}

Object* MainMenu::Clone() const
{
    return new MainMenu(*this);
}

// Only a failure of the base class fails the read. A missing menu attribute is logged and the menu
// is still registered.
bool MainMenu::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadDecalAttributes(node);
    if (!tkx::cmn::ReadXmlHex(m_curProfileColor, node, "curProfileColor"))
        LogMissingAttribute("MainMenu::ReadFromXmlNode", "curProfileColor");
    CStr cursor;
    // The cursor is loaded into a local first, so m_crosshair is either null or fully loaded,
    // which is what GetCursor tests.
    auto crosshair = std::make_unique<tkx::Cursor>();
    if (tkx::cmn::ReadXmlString(cursor, node, "crosshair") && crosshair->Load(cursor))
        m_crosshair = std::move(crosshair);
    else
        LogMissingAttribute("MainMenu::ReadFromXmlNode", "crosshair", false);
    UpdateGameVersion();
    RegisterWithInterface();
    return true;
}

void MainMenu::ReadDecalAttributes(tkx::cmn::XmlNode* node)
{
    if (!ReadXmlFloats(node, "decalSzRange", m_decalSizeRange, 2))
        LogMissingAttribute("MainMenu::ReadFromXmlNode", "decalSzRange");
    if (!ReadXmlFloats(node, "decalTimeRange", m_decalTimeRange, 2))
        LogMissingAttribute("MainMenu::ReadFromXmlNode", "decalTimeRange");
    if (!ReadXmlFloats(node, "decalFadeTime", &m_decalFadeTime, 1))
        LogMissingAttribute("MainMenu::ReadFromXmlNode", "decalFadeTime");
    if (!ReadXmlRect(node, "decalsRect", m_decalsRect))
        LogMissingAttribute("MainMenu::ReadFromXmlNode", "decalsRect");
    CStr icon;
    tkx::cmn::ReadXmlString(icon, node, "decalTex");
    // The old reference is dropped before the new lookup, so reading a dialog twice does not leak
    // a texture. The AddRefUiTexture below is balanced by this call or by the destructor.
    ReleaseUiTexture(m_decalTexture);
    m_decalTexture = icon.IsEmpty() ? -1 : GetIconByName(icon, 0);
    if (m_decalTexture < 0)
        tkx::LogLine(tkx::LOG_INFO, "MainMenu::ReadFromXmlNode - cannot find texture for decal");
    else
        AddRefUiTexture(m_decalTexture);
}

// The registry's counted reference keeps the menu; it takes none on itself.
void MainMenu::RegisterWithInterface()
{
    IUiManager* manager = GetGameUiManager();
    if (!manager)
        return;
    manager->ReplaceWindow(ref_ptr<Wnd>(this), IW_MAIN_MENU, true, false);
    // These are the ids that OnInterfaceEvent switches on; a new case there needs its id here as
    // well.
    manager->SubscribeWindow(IW_MAIN_MENU, {UIE_FRAME_SHOWN, UIE_PROFILE_CHANGED, UIE_EXIT_APP});
}

bool MainMenu::OnAttach()
{
    if (WndStation* station = GetWndStation())
        station->SetFocus(this);
    ClearDecals();
    return Wnd::OnAttach();
}

bool MainMenu::OnDetach()
{
    // The base class detaches first; focus is then cleared only if this menu still holds it.
    const bool result = Wnd::OnDetach();
    if (WndStation* station = GetWndStation(); station && station->GetFocus() == this)
        station->SetFocus(nullptr);
    return result;
}

bool MainMenu::Draw(const UiDrawContext& context)
{
    // The window draws first so that the decals lie on top of it.
    Wnd::Draw(context);
    if (!m_noDecalsAlive)
        DrawDecals();
    return true;
}

bool MainMenu::OnLeftButton(int state, const CVector2& point)
{
    // A release (state 0) leaves no decal. The base class gets the click either way.
    if (state != 0 && IsInDecalsRect(point))
        AddDecal(point);
    return Wnd::OnLeftButton(state, point);
}

bool MainMenu::OnKey(int, int, bool)
{
    return true;
}

bool MainMenu::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // Forwarding comes before the filtering below, so the parent also hears of events the menu
    // does not handle.
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    if (type != WE_CLICK)
        return false;
    for (const ButtonAction& action : kButtonActions) {
        if (action.button != senderId)
            continue;
        // The multiplayer row has both a window and a message: button 205 posts 65693 and its
        // window id is not used here.
        if (action.message != 0) {
            if (tkx::APP0)
                tkx::APP0->PostEvent(action.message);
        } else if (action.window < 0) {
            AskQuitGame();
        } else if (IUiManager* manager = GetGameUiManager()) {
            manager->ShowWindow(action.window, true, true, true, false, nullptr);
        }
        return true;
    }
    return false;
}

tkx::Cursor* MainMenu::GetCursor() const
{
    WndStation* station = GetWndStation();
    IWndHost* host = station ? station->GetHost() : nullptr;
    if (!m_crosshair || !host)
        return nullptr;
    // The mouse goes from host to interface space, then to the menu's own space, in which
    // m_decalsRect is given. With the menu at (100, 50), an interface position of (130, 90) is
    // tested as (30, 40).
    float x = float(host->GetMouseX()), y = float(host->GetMouseY());
    host->ScreenToUi(x, y);
    const CVector2 origin = ClientToScreen({0, 0});
    return IsInDecalsRect({x - origin.x, y - origin.y}) ? m_crosshair.get() : nullptr;
}

bool MainMenu::OnInterfaceEvent(const UiEventParam& param, int id)
{
    switch (id) {
    case UIE_EXIT_APP:
        if (IsOnScreen())
            AskQuitGame();
        break;
    case UIE_PROFILE_CHANGED:
        OnCurProfileChanged();
        break;
    case UIE_FRAME_SHOWN:
        if (!m_noDecalsAlive)
            UpdateDecals(param.FrameTime());
        break;
    default:
        break;
    }
    return true;
}

void MainMenu::UpdateGameVersion()
{
    Wnd* version = ChildWnd(*this, "version");
    if (!version) {
        tkx::LogLine(tkx::LOG_INFO, "MainMenu::UpdateGameVersion - child \"version\" not found");
        return;
    }
    version->SetCaption(CStr(tkx::APP0 ? tkx::APP0->GetTitle() : ""));
}

void MainMenu::OnCurProfileChanged()
{
    Wnd* label = ChildWnd(*this, "curProfile");
    if (!label) {
        tkx::LogLine(tkx::LOG_INFO, "MainMenu::OnCurProfileChanged - child \"curProfile\" not found");
        return;
    }
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    const ai::Profile* profile = profiles ? profiles->GetCurProfile() : nullptr;
    // The colour is written as eight hex digits after an @: with the default colour and a profile
    // named Max, the text after the colon is "@ffffffffMax". Without a current profile the label
    // is emptied.
    label->SetCaption(profile ? FormatStr("%s: @%08x%s", GetUiText(kPlayerText).c_str(), m_curProfileColor,
                                          profile->GetName().c_str())
                              : CStr());
}

void MainMenu::AskQuitGame()
{
    IUiManager* manager = GetGameUiManager();
    // The answer is the call's return value, so the menu is hidden and the quit event posted only
    // after a yes.
    if (!manager || manager->ShowMsgBox(CStr(), GetUiText(kQuitQuestion), kYesNoBox, false) != kYesAnswer)
        return;
    manager->ShowWindow(IW_MAIN_MENU, false, false, false, false, nullptr);
    if (tkx::APP0)
        tkx::APP0->PostEvent(tkx::AE_QUIT);
}

void MainMenu::RestoreCursor()
{
    WndStation* station = GetWndStation();
    if (!station || !IsDescendantOf(station))
        return;
    station->SetCapture(nullptr);
    IWndHost* host = station->GetHost();
    tkx::IDevice* device = host ? host->GetDevice() : nullptr;
    if (host && host->IsSystemCursor() && device) {
        // The render thread must be done with the device before this thread calls it.
        tkx::WaitForRenderThread();
        device->ShowCursor(true);
    }
}

bool MainMenu::IsInDecalsRect(const CVector2& point) const
{
    const UiRect& r = m_decalsRect;
    // The left and top edges belong to the area, the right and bottom ones do not: x 10 with width
    // 100 accepts 10 up to just under 110. A rectangle of zero width or height contains no point.
    return r.x <= point.x && point.x < r.x + r.width && r.y <= point.y && point.y < r.y + r.height;
}

bool MainMenu::IsOnScreen() const
{
    return IsUnderUiRoot(*this);
}
