/*
 * Keeps the saves list, its preview and the sort controls in step with the player's profile. A
 * click on a sort button writes only the profile; the list is reordered when the parameter event
 * comes back through OnInterfaceEvent, and the buttons and arrows follow at a later draw through
 * m_arrowsDirty. A change of selection reaches OnSelectionChanged as the list's own event, which
 * empties the preview and fills it again. Init binds the controls, and kStateValid stands for all
 * of them being there, so the handlers test that flag and then use the pointers unchecked.
 */
#include "Game/uiWindows/MiscWindows/LSWnd.h"

#include "Core/file/Folders.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/UiEventParam.h"
#include "Engine/ui/WndKeys.h"
#include "Engine/ui/WndServices.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/LevelInfo.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "Game/uiWindows/ProfileParams.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

tkx::Class LSWnd::s_class = {"LSWnd", sizeof(LSWnd), tkx::CreateInstanceOf<LSWnd>, &ModalWnd::StaticClass};

namespace {

constexpr const char* kSortArrowIcon = "SortArrow";
constexpr int kKeyUp = 27, kKeyDown = 28;
// Posted when a menu window closes during play, and when the menus are left for the game.
constexpr int kMenuWindowClosedMessage = 65696, kLeaveMenuModeMessage = 65689;

// The path as the file layer compares names: one separator, the case folded.
CStr ComparablePath(CStr path)
{
    path.NormalizePathSlashes();
    return path;
}

}  // namespace

Object* LSWnd::Clone() const { return FreshInstance<LSWnd>(); }

// The interface manager runs Init again at every level; the list was made from its pattern once.
bool LSWnd::Init()
{
    // A repeated call passes on the outcome of the first, so a window that lacked a control is not
    // bound a second time.
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, HasStateFlag(kStateValid), "LSWnd");
    m_wndScreenshot = BindControl<ImageWnd>(this, "wndScreenshot");
    m_wndInfo = BindControl<Wnd>(this, "wndInfo");
    m_btnSortName = BindControl<ButtonWnd>(this, "btnSortName");
    m_btnSortTime = BindControl<ButtonWnd>(this, "btnSortTime");
    m_wndSortNameArrow = BindControl<ImageWnd>(this, "wndSortNameArrow");
    m_wndSortTimeArrow = BindControl<ImageWnd>(this, "wndSortTimeArrow");
    m_saveList = MakeControl<SaveList>(this, "wndSaveList", StringsListBoxWnd::StaticClass(), "SaveList");
    return FinishInit(this,
                      m_wndScreenshot && m_wndInfo && m_btnSortName && m_btnSortTime && m_wndSortNameArrow &&
                          m_wndSortTimeArrow && m_saveList,
                      "LSWnd");
}

// Gives -1 also before Init has made the list, so callers need only test for a negative index.
int LSWnd::Selection() const { return m_saveList ? m_saveList->GetCurSel() : -1; }

bool LSWnd::Draw(const UiDrawContext& context)
{
    // The refresh comes after the base has drawn, so whatever the base painted in this pass still
    // had the former colours and arrows. The flag is cleared first, which means an invalid window
    // does not try again at every draw.
    const bool drawn = ModalWnd::Draw(context);
    if (m_arrowsDirty) {
        m_arrowsDirty = false;
        RefreshSortControls();
    }
    return drawn;
}

void LSWnd::RefreshSortControls()
{
    if (!HasStateFlag(kStateValid))
        return;
    // The two flags are worked out separately, so a key that is neither name nor time leaves both
    // buttons in the disabled colour and both arrows hidden.
    const bool byName = m_saveList->GetSortKey() == SaveList::kSortByName;
    const bool byTime = m_saveList->GetSortKey() == SaveList::kSortByTime;
    m_btnSortName->SetTextColor(byName ? GetTextColor() : GetTextColorDisabled());
    m_btnSortTime->SetTextColor(byTime ? GetTextColor() : GetTextColorDisabled());
    m_wndSortNameArrow->Show(byName);
    m_wndSortTimeArrow->Show(byTime);
    IUiManager* ui = RunningUiManager();
    // The icon's second argument picks the picture: 1 for descending, 0 for any other direction.
    // Without an interface manager the arrow gets texture -1.
    const int arrow =
        ui ? ui->GetIcon(CStr(kSortArrowIcon), m_saveList->GetSortDescending() == SaveList::kDescending ? 1 : 0) : -1;
    (byName ? m_wndSortNameArrow : m_wndSortTimeArrow)->SetTexture(arrow);
}

bool LSWnd::OnKey(int keyCode, int scanCode, bool down)
{
    // Key releases, and all keys of a window without its controls, are left to the base, so each
    // press handled below acts once, on the way down.
    if (!down || !HasStateFlag(kStateValid))
        return ModalWnd::OnKey(keyCode, scanCode, down);
    // Only the low byte names the key, so bits above it do not matter: 0x11b gives 0x1b, which is
    // 27, the Up key.
    switch (keyCode & 0xff) {
    case kKeyEscape:
        Close();
        return true;
    case kKeyEnter:
        Activate();
        return true;
    case kKeyUp:
        MoveSelection(-1);
        return true;
    case kKeyDown:
        MoveSelection(1);
        return true;
    default:
        return ModalWnd::OnKey(keyCode, scanCode, down);
    }
}

void LSWnd::MoveSelection(int step)
{
    const int selected = Selection();
    // Without a selection the arrow keys do nothing; they do not pick a first entry. The test also
    // means that std::clamp is reached only when the list has an entry, so its upper bound is not
    // below 0.
    if (selected < 0)
        return;
    // Stops at the ends instead of wrapping: with 3 entries and entry 2 selected, Down gives 3,
    // clamped to 2, and SetCurSel is not called.
    const int next = std::clamp(selected + step, 0, m_saveList->GetCount() - 1);
    if (next != selected)
        m_saveList->SetCurSel(next);
}

bool LSWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    // Closing needs none of the bound controls, so it comes before the validity test and works in
    // a window whose Init failed.
    if (senderId == kCloseButton && type == WE_CLICK) {
        Close();
        return true;
    }
    // Sort clicks and list changes count as handled even in an invalid window; only their action
    // is skipped.
    const bool valid = HasStateFlag(kStateValid);
    if (senderId == kSortNameButton && type == WE_CLICK) {
        if (valid)
            SortBy(SaveList::kSortByName);
    } else if (senderId == kSortTimeButton && type == WE_CLICK) {
        if (valid)
            SortBy(SaveList::kSortByTime);
    } else if (senderId == kSaveList && type == WE_CHANGED) {
        if (valid)
            OnSelectionChanged();
    } else {
        return false;
    }
    return true;
}

bool LSWnd::OnInterfaceEvent(const UiEventParam& param, int id)
{
    // A valid window answers true for every id, including those it does nothing with; an invalid
    // one answers false.
    if (!HasStateFlag(kStateValid))
        return false;
    if (id == UIE_SCREENSHOT_REPLACED)
        OnScreenshotReplaced(param);
    else if (id == UIE_PROFILE_CHANGED)
        OnProfileChanged();
    else if (id == UIE_APP_66574)
        OnProfileParamChanged(param);
    return true;
}

void LSWnd::OnProfileChanged()
{
    // Another profile may hold another order, so the arrows are marked stale along with the
    // reload.
    m_saveList->ReloadFromProfile();
    m_arrowsDirty = true;
}

void LSWnd::OnProfileParamChanged(const UiEventParam& param)
{
    const int index = param.FirstInt();
    if (index != kProfileParamSaveSortKey && index != kProfileParamSaveSortDescending)
        return;
    // Starts from the list's present order, so a parameter that the profile does not hold keeps
    // its current value. Both values are read whichever of the two changed, because SetSort takes
    // them together.
    int key = m_saveList->GetSortKey(), descending = m_saveList->GetSortDescending();
    if (const ai::Profile* profile = ai::GetCurrentProfile()) {
        tkx::AIParam value;
        if (profile->GetParam(kProfileParamSaveSortKey, value))
            key = value.AsInt();
        if (profile->GetParam(kProfileParamSaveSortDescending, value))
            descending = value.AsInt();
    }
    m_saveList->SetSort(key, descending);
    m_arrowsDirty = true;
}

void LSWnd::SortBy(int key)
{
    ai::Profile* profile = ai::GetCurrentProfile();
    if (!profile)
        return;
    // The inactive button changes the key alone. With the list by name and descending, a click on
    // the time button stores the time key and returns, and the direction stays descending.
    if (key != m_saveList->GetSortKey()) {
        profile->SetParam(kProfileParamSaveSortKey, tkx::AIParam(key));
        return;
    }
    // Subtracting from 1 swaps 0 and 1. A direction that is neither of the two constants is
    // written back as it was.
    int descending = m_saveList->GetSortDescending();
    if (descending == SaveList::kAscending || descending == SaveList::kDescending)
        descending = 1 - descending;
    profile->SetParam(kProfileParamSaveSortDescending, tkx::AIParam(descending));
}

void LSWnd::Close()
{
    // Without an interface manager the window cannot be hidden, and the message below is not
    // posted either.
    IUiManager* ui = RunningUiManager();
    if (!ui)
        return;
    int result = kAnswerCancel;
    ui->ShowWindow(GetRegistryId(), false, false, false, false, &result);
    CTessark3d* game = GetGame();
    if (game && game->GetGameMode() == CTessark3d::kGameModeGame)
        game->PostEvent(kMenuWindowClosedMessage);
}

void LSWnd::LeaveMenuMode()
{
    if (CTessark3d* game = GetGame())
        game->PostEvent(kLeaveMenuModeMessage);
}

void LSWnd::OnSelectionChanged()
{
    // Clearing comes first, so that an empty selection or a save without a screenshot leaves
    // nothing of the previous entry on screen.
    ClearPreview();
    // The index may be -1 here, and the null test on the entry is what ends the method then.
    const int selected = Selection();
    const SaveButton* entry = m_saveList->GetEntry(selected);
    if (!entry)
        return;
    ShowPreview(selected);
    IUiManager* ui = RunningUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    const LevelInfo* level = levels ? levels->GetLevelInfo(entry->GetLevelName()) : nullptr;
    m_wndInfo->SetCaption(level ? level->fullName : entry->GetLevelName());
}

void LSWnd::ClearPreview()
{
    m_wndScreenshot->Show(false);
    m_wndInfo->SetCaption(CStr());
}

CStr LSWnd::ScreenshotPath(int index) const
{
    const SavesManager* saves = RunningSavesManager();
    const SaveButton* entry = m_saveList->GetEntry(index);
    CTessark3d* game = GetGame();
    // An empty path stands for anything missing on the way, and ShowPreview takes it as "no
    // screenshot".
    if (!saves || !entry || !game)
        return CStr();
    return game->GetAppPath() + "\\" + saves->GetSaveFolderPath(entry->GetFolderName()) + "\\" +
           SavesManager::kScreenshotFileName;
}

bool LSWnd::ShowPreview(int index)
{
    const CStr path = ScreenshotPath(index);
    // The file is looked for before the control is shown, so without one the picture stays hidden
    // as ClearPreview left it.
    if (path.IsEmpty() || !tkx::FileExists(path.c_str()))
        return false;
    m_wndScreenshot->Show(true);
    return m_wndScreenshot->SetImage(path);
}

// The event names the file as the saves manager writes it, below the game's folder; the preview
// loaded it by its full path.
void LSWnd::OnScreenshotReplaced(const UiEventParam& param)
{
    tkx::IDevice* device = StationDevice();
    CTessark3d* game = GetGame();
    CStr shown;
    // The order of the tests matters: a preview without a texture has index -1, and the device is
    // not asked for its name.
    if (!param.message || !device || !game || m_wndScreenshot->GetTexture() < 0 ||
        !device->GetTextureName(m_wndScreenshot->GetTexture(), shown))
        return;
    const CStr& replaced = param.message->m_text;
    const CStr shownPath = ComparablePath(shown);
    if (shownPath == ComparablePath(game->GetAppPath() + "\\" + replaced) || shownPath == ComparablePath(replaced))
        m_wndScreenshot->SetTexture(-1);
}
