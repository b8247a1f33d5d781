/*
 * Runs the stop between two levels as one modal window and settles the player's state when it
 * closes. Show prepares everything beforehand, since its last call opens the window; the buttons
 * then swap pages or leave. A start travels in two steps: StartMission ends the modals and posts a
 * message, and OnInterfaceEvent hands the returning flag to GoToMap. OnDetach deals with the
 * profile, the vehicle and the backup. Whether the play screen is open picks between the two
 * flows, and several of these steps ask it anew.
 */
#include "Game/UiWindows_kq/Intermission.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/EngineConsole.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/WndKeys.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/Briefing.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "Game/UiWindows_kq/Results.h"
#include "Game/UiWindows_kq/TabButton.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "Core/cvar/EngineConfig.h"

#include <cctype>

namespace {

// The application event the start posts; it comes back as interface event 71.
constexpr int kStartMissionMessage = 65648;
// Show writes the backup under this element and OnDetach looks it up by the same name.
constexpr const char* kBackupNode = "hack";

Intermission* IntermissionSelf(ScriptContext& context)
{
    return static_cast<Intermission*>(context.GetObject(0, "Intermission"));
}

// Argument 0 is the object itself, so map, location and angle are 1 to 3. A null string becomes an
// empty one; with an empty map name Show takes no backup and OnDetach records nothing in the
// profile.
int IntermissionShow(ScriptContext& context)
{
    const char* map = context.GetString(1);
    const char* location = context.GetString(2);
    IntermissionSelf(context)->Show(CStr(map ? map : ""), CStr(location ? location : ""), context.GetInt(3));
    return 0;
}

// s_class receives this table as a bare pointer without a count, so the row of nulls has to stay
// last.
const ScriptMethod kIntermissionMethods[] = {
    {"Show", SCRIPT_METHOD_CONTEXT, {IntermissionShow}, 0, "bool", "void",
     "Shows the intermission screen. Returnes true only if the user clicked \"Start Mission\" button."},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

IUiManager* IntermissionUi() { return RunningUiManager(); }

// Gives an empty reference when no UI manager runs, so callers test the result before using it.
ref_ptr<Wnd> IntermissionWindow(int id)
{
    ref_ptr<Wnd> window;
    if (IUiManager* ui = IntermissionUi())
        ui->GetWindow(window, id);
    return window;
}

// The counted reference ends with the expression, so the pointer relies on something else holding
// the window. A window of another class gives null.
LoadingScreen* IntermissionLoadingScreen() { return dynamic_cast<LoadingScreen*>(IntermissionWindow(LoadingScreen::kWindowId).get()); }

bool IsPlayScreenOpen()
{
    IUiManager* ui = IntermissionUi();
    return ui && ui->IsWindowOpen(IW_PLAY_SCREEN);
}

bool IsInMainMenuMode()
{
    CTessark3d* game = GetGame();
    return game && game->GetGameMode() == CTessark3d::kGameModeMainMenu;
}

// A level name goes to "/map" as one token: printable, without blanks or quotes.
bool IsOneCommandToken(const CStr& name)
{
    // An empty name would leave "/map" without its argument.
    if (name.IsEmpty())
        return false;
    // The cast keeps bytes above 127 from reaching isgraph as negative values, for which its
    // behaviour is undefined. "a_1" passes; "a 1" fails at the blank and "a;1" at the semicolon.
    for (const char* c = name.c_str(); *c; ++c)
        if (!std::isgraph(static_cast<unsigned char>(*c)) || *c == '"' || *c == ';')
            return false;
    return true;
}

}  // namespace

tkx::Class Intermission::s_class = {"Intermission", sizeof(Intermission), tkx::CreateInstanceOf<Intermission>,
                                    &ModalWnd::StaticClass, -1, kIntermissionMethods};

// Defined here, where TabButton and XmlFile are complete: the header just forward-declares them,
// and the counted members release them in this destructor.
Intermission::~Intermission() = default;

Object* Intermission::Clone() const { return FreshInstance<Intermission>(); }

bool Intermission::Init()
{
    if (HasStateFlag(kStateInitialised))
        return true;
    m_btnStart = BindControl<ButtonWnd>(this, "btnStart");
    m_btnMainMenu = BindControl<ButtonWnd>(this, "btnMainMenu");
    TabButton* results = BindControl<TabButton>(this, "btnResults");
    m_btnBriefing = BindControl<TabButton>(this, "btnBriefing");
    m_btnGarage = BindControl<TabButton>(this, "btnGarage");
    // Counted, unlike the other buttons, because SetResultsTabVisible takes this one out of the
    // window and may put it back later.
    m_btnResults = results;
    m_mainMenuText = GetUiText("MainMenu");
    m_backText = GetUiText("Back");
    const bool bound = m_btnStart && m_btnMainMenu && results && m_btnBriefing && m_btnGarage;
    // Has to be set before SelectTab below, which does nothing while HasControls is false. One
    // missing button clears it for the whole set, yet Init still returns true.
    SetStateFlag(kStateValid, bound);
    if (!bound)
        tkx::LogLine(tkx::LOG_INFO, "Intermission was inited with errors");
    ShowPage(IW_GARAGE);
    SelectTab(kGarage);
    return true;
}

int Intermission::GetPageId() const { return m_page ? m_page->GetRegistryId() : -1; }

// The old page is detached while m_page still holds it, and not if it has another parent by then.
// When the new window can't be found, m_page stays empty and GetPageId gives -1.
void Intermission::ShowPage(int windowId)
{
    if (m_page && m_page->GetRegistryId() == windowId)
        return;
    if (m_page && m_page->GetParent() == this)
        DetachChild(m_page.get());
    m_page = IntermissionWindow(windowId);
    if (!m_page)
        return;
    AddChild(m_page.get());
    BringChildToTop(m_page.get());
}

void Intermission::SelectTab(Tab tab)
{
    if (!HasControls())
        return;
    m_btnResults->SetSelected(tab == kResults);
    m_btnBriefing->SetSelected(tab == kBriefing);
    m_btnGarage->SetSelected(tab == kGarage);
}

void Intermission::ShowResultsTab()
{
    ShowPage(IW_RESULTS);
    SelectTab(kResults);
}

void Intermission::ShowGarageTab()
{
    ShowPage(IW_GARAGE);
    SelectTab(kGarage);
}

void Intermission::ShowBriefingTab()
{
    ShowPage(IW_BRIEFING);
    // Showing the briefing is what unlocks the start; switching to another tab doesn't lock it
    // again.
    EnableStart(true);
    SelectTab(kBriefing);
}

// Detaches the button instead of hiding it. The parent tests keep a repeated call from attaching
// or detaching it twice.
void Intermission::SetResultsTabVisible(bool visible)
{
    if (!HasControls())
        return;
    if (visible) {
        if (m_btnResults->GetParent() != this)
            AddChild(m_btnResults.get());
        BringChildToTop(m_btnResults.get());
    } else if (m_btnResults->GetParent() == this) {
        DetachChild(m_btnResults.get());
    }
}

void Intermission::EnableStart(bool enable)
{
    if (HasControls())
        m_btnStart->Enable(enable);
}

void Intermission::EnableGarageTab(bool enable)
{
    if (HasControls())
        m_btnGarage->Enable(enable);
}

void Intermission::SetBackCaption(bool back)
{
    if (HasControls())
        m_btnMainMenu->SetCaption(back ? m_backText : m_mainMenuText);
}

// The first level is treated apart in two places: Show disables the garage tab for it, and
// OnDetach marks it visited but saves no objects.
bool Intermission::IsFirstLevel() const { return m_mapName == CVAR(firstLevel).GetS(); }

void Intermission::Show(const CStr& mapName, const CStr& locationName, int angle)
{
    // A second call would otherwise replace the backup and the map name of the visit in progress.
    if (IsUnderUiRoot(*this))
        return;
    m_backup = ref_ptr<tkx::cmn::XmlFile>(tkx::g_Kernel->CreateXmlFile());
    // Cleared on each opening, so that OnDetach doesn't restore objects on the strength of an
    // earlier visit.
    m_backupTaken = false;
    if (CTessark3d* game = GetGame(); game && game->GetMusicIndex() == CTessark3d::kCustomMusicIndex)
        game->SetMusicIndex(CTessark3d::kBlockMusicIndex);
    m_mapName = mapName;
    m_locationName = locationName;
    m_angle = angle;
    const bool fromPlayScreen = IsPlayScreenOpen();
    ai::Profile* profile = ai::GetCurrentProfile();
    const bool hasPlayer = GetLocalPlayer() != nullptr;
    // A replay works on the objects stored for the chosen level. The player's present ones are
    // written to the backup before the load, and m_backupTaken then tells OnDetach that there is
    // something to restore.
    if (fromPlayScreen && hasPlayer && profile && !m_mapName.IsEmpty() && m_backup) {
        ref_ptr<tkx::cmn::XmlNode> node = ai::NewElement(m_backup.get(), kBackupNode);
        m_backup->AppendChild(node.get());
        profile->WriteGameObjects(m_backup.get(), node.get());
        profile->LoadGameObjects(m_mapName);
        m_backupTaken = true;
    }
    // Comes after the load, so that it acts on the vehicle the player has now.
    PutVehicleToRest();
    if (auto* briefing = dynamic_cast<Briefing*>(IntermissionWindow(IW_BRIEFING).get()))
        briefing->SetTargetLevel(m_mapName);
    SetResultsTabVisible(!fromPlayScreen);
    EnableGarageTab(hasPlayer && !IsFirstLevel());
    // Has to precede the choice of page: ShowBriefingTab enables the button again, so a replay can
    // start at once, while the results page leaves it disabled.
    EnableStart(false);
    if (fromPlayScreen)
        ShowBriefingTab();
    else
        ShowResultsTab();
    SetBackCaption(fromPlayScreen);
    m_splashShown = false;
    if (LoadingScreen* splash = fromPlayScreen ? nullptr : IntermissionLoadingScreen()) {
        // Set before the window is shown, because OnActivate tests it to pass the focus to the
        // splash. It stays false without a loading screen.
        m_splashShown = true;
        splash->StartIntermissionSplash();
        AddChild(splash);
        BringChildToTop(splash);
    }
    // Stays last: the call returns when the screen closes, so any preparation placed after it
    // would come too late.
    if (IUiManager* ui = IntermissionUi())
        ui->ShowWindow(IW_INTERMISSION, true, true, true, true, nullptr);
}

void Intermission::PutVehicleToRest()
{
    if (ai::Vehicle* vehicle = GetLocalPlayer() ? GetPlayerVehicle() : nullptr) {
        vehicle->Deactivate();
        vehicle->EnableGeoms();
    }
}

// The vehicle comes back awake with its geoms in the contacts: without them it would fall
// through the ground.
void Intermission::WakeVehicle()
{
    if (ai::Vehicle* vehicle = GetLocalPlayer() ? GetPlayerVehicle() : nullptr) {
        vehicle->Activate();
        vehicle->EnableGeoms();
    }
}

void Intermission::StartMission()
{
    // Read before the modals are ended, since that may change the answer.
    const bool fromPlayScreen = IsPlayScreenOpen();
    if (WndStation* station = GetWndStation())
        station->EndAllModals();
    // The 1 or 0 comes back as the parameter that OnInterfaceEvent compares with 1 to choose the
    // path in GoToMap.
    if (tkx::APP0)
        tkx::APP0->PostEvent(kStartMissionMessage, fromPlayScreen ? 1 : 0);
    if (LoadingScreen* screen = IntermissionLoadingScreen())
        screen->StartForLevel(m_mapName);
}

void Intermission::GoToMap(bool fromPlayScreen)
{
    if (!fromPlayScreen) {
        if (ai::theObjects)
            ai::theObjects->PassToMap(m_mapName, m_locationName, m_angle, true);
        return;
    }
    // The name becomes part of a command line, so one that isn't a single token is logged and no
    // map is loaded.
    if (!IsOneCommandToken(m_mapName)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Intermission::GoToMap - invalid map name \"") + m_mapName + "\"");
        return;
    }
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->ExecuteCommand(FormatStr("/map %s", m_mapName.c_str()).c_str());
}

void Intermission::LeaveToMainMenu()
{
    if (IUiManager* ui = IntermissionUi())
        ui->ShowWindow(IW_INTERMISSION, false, false, false, false, nullptr);
    // Over the play screen, or already in main menu mode, closing the window is enough; otherwise
    // the application is told to go to the menu.
    if (IsPlayScreenOpen() || IsInMainMenuMode())
        return;
    if (tkx::APP0)
        tkx::APP0->PostEvent(CTessark3d::AE_MAIN_MENU);
}

bool Intermission::OnDetach()
{
    ai::Profile* profile = ai::GetCurrentProfile();
    // Runs before the restore below, so the level is stored with the objects as they stand on
    // closing, even in a replay. Restoring first would save the backed-up objects under this
    // level's name.
    if (GetLocalPlayer() && profile && !m_mapName.IsEmpty()) {
        profile->AddVisitedLevel(m_mapName);
        if (!IsFirstLevel()) {
            profile->AddAvailableLevel(m_mapName);
            profile->SaveGameObjects(m_mapName, m_locationName.c_str(), &m_angle);
        }
    }
    // One of three endings follows: main menu mode removes the vehicle, a replay reads the backup
    // in again, and otherwise the vehicle that Show put to rest is woken.
    if (IsInMainMenuMode()) {
        RemoveVehicle(GetPlayerVehicleId());
    } else if (IsPlayScreenOpen() && m_backupTaken && profile && m_backup) {
        // FirstChild fills this empty node with the backup element; if there is none, nothing is
        // read.
        ref_ptr<tkx::cmn::XmlNode> node(m_backup->CreateNode(tkx::cmn::XML_EMPTY));
        if (m_backup->FirstChild(node.get(), kBackupNode))
            profile->ReadGameObjects(m_backup.get(), node.get());
    } else {
        WakeVehicle();
    }
    // A splash cut short by the closing is still a child here. StartMission uses the same loading
    // screen, so it must not stay under this window.
    if (LoadingScreen* splash = IntermissionLoadingScreen(); splash && splash->GetParent() == this)
        DetachChild(splash);
    return ModalWnd::OnDetach();
}

void Intermission::OnSplashFinished()
{
    if (!m_splashShown)
        return;
    // Cleared first, so a second splash event does nothing. The presentation starts if the results
    // are still the page shown.
    m_splashShown = false;
    if (auto* results = dynamic_cast<Results*>(m_page.get()); results && GetPageId() == IW_RESULTS)
        results->StartPresentation();
}

void Intermission::SkipResultsPresentation()
{
    if (auto* results = dynamic_cast<Results*>(m_page.get()); results && GetPageId() == IW_RESULTS)
        results->SkipPresentation();
}

bool Intermission::OnLeftButton(int state, const CVector2& point)
{
    if (state)
        SkipResultsPresentation();
    return ModalWnd::OnLeftButton(state, point);
}

bool Intermission::OnRightButton(int state, const CVector2& point)
{
    if (state)
        SkipResultsPresentation();
    return ModalWnd::OnRightButton(state, point);
}

bool Intermission::OnMiddleButton(int state, const CVector2& point)
{
    if (state)
        SkipResultsPresentation();
    return ModalWnd::OnMiddleButton(state, point);
}

bool Intermission::OnKey(int keyCode, int scanCode, bool down)
{
    if (down)
        SkipResultsPresentation();
    // Tested after the skip, so a swallowed Escape still ends the fade. Key releases go on to the
    // base class.
    if (down && keyCode == kKeyEscape && !IsPlayScreenOpen())
        return true;
    return ModalWnd::OnKey(keyCode, scanCode, down);
}

bool Intermission::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // The base class sees the event first, and what it handles stops here.
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != WE_CLICK)
        return false;
    switch (senderId) {
    case kResultsTab:
        ShowResultsTab();
        return true;
    case kGarageTab:
        ShowGarageTab();
        return true;
    case kBriefingTab:
        ShowBriefingTab();
        return true;
    case kStartButton:
        StartMission();
        return true;
    case kMainMenuButton:
        LeaveToMainMenu();
        return true;
    default:
        return false;
    }
}

bool Intermission::OnActivate(bool active)
{
    const bool result = ModalWnd::OnActivate(active);
    // Follows the base class's own activation, so that the splash ends up as the active window.
    // This lasts until OnSplashFinished clears the flag.
    if (active && m_splashShown)
        if (WndStation* station = GetWndStation(); station)
            if (LoadingScreen* splash = IntermissionLoadingScreen())
                station->SetActiveWindow(splash);
    return result;
}

bool Intermission::OnInterfaceEvent(const UiEventParam& param, int id)
{
    if (id == UIE_APP_65695)
        OnSplashFinished();
    else if (id == UIE_START_MISSION)
        GoToMap(param.FirstInt() == 1);
    return true;
}
