// The options window: its tabs, its pages and the leave steps of the pages.
#include "Game/uiWindows/MiscWindows/OptionsWnd.h"

#include "Engine/tkxapp.h"
#include "Engine/ui/UiTypes.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/uiWindows/MiscWindows/ControlOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/OptionTabButton.h"
#include "Game/uiWindows/MiscWindows/VideoOptionsWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class OptionsWnd::s_class = {"OptionsWnd", sizeof(OptionsWnd), tkx::CreateInstanceOf<OptionsWnd>,
                                  &ModalWnd::StaticClass};

namespace {

// Indexed by page, so the order must match the page numbers: entry 0 is kVideoPage and entry 2 is
// kControlPage.
constexpr const char* kOptionTabNames[OptionsWnd::kPageCount] = {"tabBtnVideo", "tabBtnSound", "tabBtnControl",
                                                           "tabBtnGame"};

}  // namespace

OptionsWnd::OptionsWnd() = default;

OptionsWnd::~OptionsWnd() = default;

Object* OptionsWnd::Clone() const
{
    return FreshInstance<OptionsWnd>();
}

int OptionsWnd::PageWindowId(int page)
{
    // The page windows have consecutive ids, so page 2 is the first id plus 2, and kNoPage gives
    // -1.
    return IsPage(page) ? IW_WND_OPTIONS_VIDEO + page : -1;
}

bool OptionsWnd::Init()
{
    // A repeated Init returns the first outcome and makes no second set of tabs.
    if (HasStateFlag(kStateInitialised))
        return IsValid();
    bool made = true;
    IUiManager* manager = GetGameUiManager();
    for (int page = 0; page < kPageCount; ++page) {
        // The call stands left of the && so that the remaining tabs are still made after one has
        // failed. A page window that is missing does not affect made.
        made = MakeTabButton(page) && made;
        if (manager)
            manager->GetWindow(m_pages[page], PageWindowId(page));
    }
    return FinishInit(this, made, "OptionsWnd");
}

bool OptionsWnd::MakeTabButton(int page)
{
    m_tabButtons[page] =
        MakeControl<OptionTabButton>(this, kOptionTabNames[page], ButtonWnd::StaticClass(), "OptionTabButton");
    if (!m_tabButtons[page])
        return false;
    m_tabButtons[page]->SetTabIndex(page);
    return true;
}

bool OptionsWnd::OnAttach()
{
    const int page = m_lastPage == kNoPage ? kVideoPage : m_lastPage;
    // The current page is normally kNoPage here, so the remembered page is shown. If it stayed in
    // the frame because it refused to leave during OnDetach, the two are equal and nothing needs
    // doing.
    if (page != m_curPage && ShowPage(page)) {
        m_curPage = m_lastPage = page;
        UpdateTabButtons();
    }
    return ModalWnd::OnAttach();
}

bool OptionsWnd::OnDetach()
{
    const bool result = ModalWnd::OnDetach();
    // CanEndModal has usually emptied the frame already, and then the page is not asked twice.
    // This covers a window detached without that call.
    if (m_curPage != kNoPage && ShowPage(kNoPage)) {
        m_curPage = kNoPage;
        UpdateTabButtons();
    }
    if (tkx::APP0 && tkx::APP0->GetGameMode() == CTessark3d::kGameModeGame)
        tkx::APP0->PostEvent(CTessark3d::AE_GAME_MENU);
    return result;
}

bool OptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != WE_CLICK)
        return false;
    if (senderId == kCloseId) {
        HideSelf(this);
        return true;
    }
    if (senderId == kTabId) {
        // All tabs share one id, so the page can only be told from the sender's own index.
        if (auto* tab = dynamic_cast<OptionTabButton*>(sender))
            SwitchToPage(tab->GetTabIndex());
        return true;
    }
    return false;
}

bool OptionsWnd::CanEndModal()
{
    if (m_curPage == kNoPage)
        return true;
    if (!ShowPage(kNoPage))
        return false;
    m_curPage = kNoPage;
    UpdateTabButtons();
    return true;
}

bool OptionsWnd::SwitchToPage(int page)
{
    if (page == m_curPage)
        return true;
    if (!ShowPage(page))
        return false;
    m_curPage = page;
    // kNoPage is not remembered, so the next showing can return to the last real page.
    if (page != kNoPage)
        m_lastPage = page;
    UpdateTabButtons();
    return true;
}

// Swaps the child windows but leaves m_curPage alone, since it needs the old value to find the
// page to remove. Callers store the new page only after true; on false the old page is still in
// place.
bool OptionsWnd::ShowPage(int page)
{
    if (IsPage(m_curPage) && m_pages[m_curPage] && IsDirectChild(m_pages[m_curPage].get())) {
        if (!CanLeavePage(m_curPage))
            return false;
        RemoveChild(m_pages[m_curPage].get());
    }
    if (!IsPage(page))
        return true;
    // A page that was not found at Init still gives true: its tab becomes selected and the frame
    // shows no page.
    if (Wnd* shown = m_pages[page].get(); shown && !IsDirectChild(shown)) {
        AddChild(shown);
        BringChildToTop(shown);
    }
    return true;
}

bool OptionsWnd::CanLeavePage(int page)
{
    if (!IsValid() || !IsPage(page))
        return true;
    // Only the video and control pages can refuse; the sound and game pages fall through to true.
    if (auto* video = dynamic_cast<VideoOptionsWnd*>(m_pages[page].get()); video && page == kVideoPage)
        return video->Apply(false);
    if (auto* control = dynamic_cast<ControlOptionsWnd*>(m_pages[page].get()); control && page == kControlPage)
        return control->CanLeave();
    return true;
}

void OptionsWnd::UpdateTabButtons()
{
    if (!IsValid())
        return;
    // A valid window has all four tabs, so no null test is needed. kNoPage (4) matches none of 0
    // to 3 and leaves every tab unselected.
    for (int page = 0; page < kPageCount; ++page)
        m_tabButtons[page]->SetSelected(page == m_curPage);
}
