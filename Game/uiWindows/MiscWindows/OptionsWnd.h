// The options window (window 10): a modal frame that shows one of four option pages at a time,
// video, sound, control and game (windows 11 to 14 of the interface manager), with a tab button
// for each and a close button. The pages are windows of their own, fetched once at Init (a page
// missing then is never shown) and made children of the frame only while shown. Before a page
// is left, the page may ask whether its changes are to be applied and may refuse to be left
// (the video page asks "OptionsChanged", the control page "BindingsChanged"); a refusal keeps
// the page, its tab and, while the window is being closed, the window. Each showing opens on the
// page last shown, the video page the first time; closing the window while a level is played
// posts 65696 (the escape menu comes back).
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ModalWnd.h"

class OptionTabButton;

class OptionsWnd : public ModalWnd {
public:
    static constexpr int kPageCount = 4;
    // The page index of no page.
    static constexpr int kNoPage = 4;
    static constexpr int kVideoPage = 0, kControlPage = 2;
    // The controls' ids: the close button and every tab.
    static constexpr int kCloseId = 10000, kTabId = 10001;

    OptionsWnd();
    ~OptionsWnd() override;

    // A fresh window: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Makes the tab buttons from their patterns once and fetches the pages.
    bool Init() override;
    // Shows the page last shown (the video page the first time).
    bool OnAttach() override;
    // Leaves the page shown; posts 65696 while a level is played.
    bool OnDetach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The page shown is left first; false keeps the window open.
    bool CanEndModal() override;

    // The window id of the page (11 to 14); -1 for another index.
    static int PageWindowId(int page);
    // Shows the page (kNoPage: none); false when the page shown refuses to be left.
    bool SwitchToPage(int page);
    // Whether the page may be left now; always while the window is not valid.
    bool CanLeavePage(int page);
    int GetCurPage() const { return m_curPage; }
    Wnd* GetPage(int page) const { return m_pages[page].get(); }
    OptionTabButton* GetTabButton(int page) const { return m_tabButtons[page]; }

private:
    OptionsWnd(const OptionsWnd&) = delete;
    bool MakeTabButton(int page);
    bool ShowPage(int page);
    void UpdateTabButtons();
    bool IsValid() const { return HasStateFlag(kStateValid); }
    static bool IsPage(int page) { return page >= 0 && page < kPageCount; }

    int m_curPage = kNoPage;
    int m_lastPage = kNoPage;
    OptionTabButton* m_tabButtons[kPageCount] = {};
    ref_ptr<Wnd> m_pages[kPageCount];
};
