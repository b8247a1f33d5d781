/*
 * Runs a frame that swaps page windows in and out as its children. Tab clicks go through
 * SwitchToPage and the pages' own buttons through GoToPage; both end in ShowPage, which removes
 * the old page and adds the new one, and then in UpdateTabButtons. m_curPage is the page on
 * screen, while m_lastPage outlives closing so that OnAttach can bring it back.
 */
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"

#include "Engine/tkxapp.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class MultiplayerOptionTabButton::s_class = {"MultiplayerOptionTabButton", sizeof(MultiplayerOptionTabButton),
                                                  tkx::CreateInstanceOf<MultiplayerOptionTabButton>,
                                                  &ButtonWnd::StaticClass};
tkx::Class MultiplayerOptionsWnd::s_class = {"MultiplayerOptionsWnd", sizeof(MultiplayerOptionsWnd),
                                             tkx::CreateInstanceOf<MultiplayerOptionsWnd>, &ModalWnd::StaticClass};

namespace {

constexpr const char* kSelectedPane = "PaneBtnOptionsSel";
constexpr const char* kUnselectedPane = "PaneBtnOptionsUnsel";
// The tab patterns, in page order.
constexpr const char* kMultiplayerTabNames[MultiplayerOptionsWnd::kTabCount] = {"tabBtnServer", "tabBtnClient",
                                                                     "tabBtnOptions"};
// A level is played.
constexpr int kMenuClosedInPlay = 65696;

void LogTabPatternFailure(const char* reason)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("MultiplayerOptionTabButton::CreateFromPattern error - ") + reason);
}

}  // namespace

Object* MultiplayerOptionTabButton::Clone() const { return FreshInstance<MultiplayerOptionTabButton>(); }

bool MultiplayerOptionTabButton::CreateFromPattern(Wnd* pattern, bool replace)
{
    // The cast gives null both for a null pattern and for one of another class, so one test covers
    // both.
    auto* button = dynamic_cast<ButtonWnd*>(pattern);
    if (!button) {
        LogTabPatternFailure("null patternWnd or class does not match");
        return false;
    }
    if (!Create(button->GetCaption(), button->GetStyle(), button->GetRect(), button->GetId())) {
        LogTabPatternFailure("cannot create window");
        return false;
    }
    Wnd* parent = button->GetParentWnd();
    if (!parent) {
        LogTabPatternFailure("null parent for paternWnd");
        return false;
    }
    CopyWndLook(*button, *this);
    if (button->IsImaged())
        SetImages(button->GetImage(), button->GetImageDown(), button->GetImageIn(), button->GetImageDisabled());
    parent->AddChild(this);
    parent->BringChildToTop(this);
    // The pattern goes last, because its caption, look, images and parent are read up to this
    // point.
    if (replace)
        ReleasePattern(button);
    return true;
}

bool MultiplayerOptionTabButton::SetTabIndex(int page)
{
    // Only the value 7 is refused; any other number is stored as it is.
    if (page == kNoPage)
        return false;
    m_tabIndex = page;
    UpdatePane();
    return true;
}

void MultiplayerOptionTabButton::SetSelected(bool selected)
{
    m_selected = selected;
    UpdatePane();
}

void MultiplayerOptionTabButton::UpdatePane() { SetPaneName(m_selected ? kSelectedPane : kUnselectedPane); }

Object* MultiplayerOptionsWnd::Clone() const { return FreshInstance<MultiplayerOptionsWnd>(); }

int MultiplayerOptionsWnd::PageWindowId(int page)
{
    // The pages' ids follow one another, so page 4 is the server page's id plus 4. kNoPage equals
    // kPageCount and therefore gives -1.
    return page >= 0 && page < kPageCount ? IW_WND_MULTIPLAYER_OPTIONS_SERVER + page : -1;
}

bool MultiplayerOptionsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, HasStateFlag(kStateValid), "MultiplayerOptionsWnd");
    bool valid = true;
    for (int i = 0; i < kTabCount; ++i) {
        m_tabButtons[i] = MakeControl<MultiplayerOptionTabButton>(this, kMultiplayerTabNames[i], ButtonWnd::StaticClass(),
                                                                  "MultiplayerOptionTabButton");
        if (m_tabButtons[i])
            m_tabButtons[i]->SetTabIndex(i);
        // One failed tab makes the result false for good, yet the loop goes on and tries the
        // remaining tabs.
        valid = m_tabButtons[i] && valid;
    }
    // Runs even when a tab failed. A page that the registry lacks leaves its reference empty,
    // which ShowPage allows for.
    if (IUiManager* ui = RunningUiManager())
        for (int page = 0; page < kPageCount; ++page)
            ui->GetWindow(m_pages[page], PageWindowId(page));
    return FinishInit(this, valid, "MultiplayerOptionsWnd");
}

bool MultiplayerOptionsWnd::OnAttach()
{
    const int page = m_lastPage == kNoPage ? kServerPage : m_lastPage;
    // The page is put in before the base attaches, so it is already a child when
    // ModalWnd::OnAttach runs; OnDetach takes the opposite order.
    if (page != m_curPage)
        ShowAsCurrent(page);
    return ModalWnd::OnAttach();
}

bool MultiplayerOptionsWnd::OnDetach()
{
    const bool result = ModalWnd::OnDetach();
    // CanEndModal may have put the page away already, in which case there is nothing left to do
    // here.
    if (m_curPage != kNoPage)
        PutPageAway();
    CTessark3d* game = GetGame();
    if (game && game->GetGameMode() == CTessark3d::kGameModeGame && tkx::APP0)
        tkx::APP0->PostEvent(kMenuClosedInPlay);
    return result;
}

bool MultiplayerOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != WE_CLICK)
        return false;
    if (senderId == kCloseButton) {
        HideSelf(this);
        return true;
    }
    // The three tabs share one id, so the page comes from the sending button and not from the id.
    if (senderId == kTabButton) {
        if (auto* tab = dynamic_cast<MultiplayerOptionTabButton*>(sender))
            SwitchToPage(tab->GetTabIndex());
        return true;
    }
    return false;
}

bool MultiplayerOptionsWnd::CanEndModal()
{
    if (m_curPage != kNoPage)
        PutPageAway();
    return true;
}

bool MultiplayerOptionsWnd::SwitchToPage(int page)
{
    if (page == m_curPage)
        return true;
    // ShowPage reads m_curPage to find the page to remove, so the member must change only
    // afterwards. Setting it first would leave the old page in the frame.
    ShowPage(page);
    m_curPage = page;
    if (page != kNoPage)
        m_lastPage = page;
    UpdateTabButtons();
    return true;
}

void MultiplayerOptionsWnd::GoToPage(int page)
{
    IUiManager* ui = RunningUiManager();
    ref_ptr<Wnd> window;
    // Pages hold no pointer to their frame; it is looked up by its registry id, and the cast
    // rejects a window of another class.
    if (ui)
        ui->GetWindow(window, IW_WND_MULTIPLAYER_OPTIONS);
    auto* frame = dynamic_cast<MultiplayerOptionsWnd*>(window.get());
    if (frame && frame->m_curPage != page)
        frame->ShowAsCurrent(page);
}

void MultiplayerOptionsWnd::ShowAsCurrent(int page)
{
    ShowPage(page);
    m_curPage = m_lastPage = page;
    UpdateTabButtons();
}

void MultiplayerOptionsWnd::PutPageAway()
{
    // m_lastPage is left alone, since it is what the next OnAttach reopens.
    ShowPage(kNoPage);
    m_curPage = kNoPage;
    UpdateTabButtons();
}

void MultiplayerOptionsWnd::ShowPage(int page)
{
    // With no page shown m_curPage is 7, outside the range, and nothing is removed. Going from
    // page 0 to page 3 removes window 0 and adds window 3; a request for kNoPage stops after the
    // removal.
    if (m_curPage >= 0 && m_curPage < kPageCount) {
        Wnd* shown = m_pages[m_curPage].get();
        if (shown && IsDirectChild(shown))
            RemoveChild(shown);
    }
    if (page < 0 || page >= kPageCount)
        return;
    Wnd* next = m_pages[page].get();
    // A page that is already a child is not added twice.
    if (next && !IsDirectChild(next)) {
        AddChild(next);
        BringChildToTop(next);
    }
}

void MultiplayerOptionsWnd::UpdateTabButtons()
{
    if (!HasStateFlag(kStateValid))
        return;
    // Pages 3 to 6 have no tab, so while one of them is shown all three buttons look unselected.
    for (int i = 0; i < kTabCount; ++i)
        m_tabButtons[i]->SetSelected(i == m_curPage);
}
