// The multiplayer setup dialog (window 15): a modal frame that shows one page at a time, each
// page a window of its own under a fixed registry id, 16 + the page number: 0 the server page,
// 1 the client page, 2 the player's options, 3 the teams, 4 the direct connection, 5 and 6 the
// map and the vehicle descriptions; 7 is no page. Three tab buttons, made from the dialog's
// patterns "tabBtnServer", "tabBtnClient" and "tabBtnOptions" (id 10001), choose pages 0 to 2;
// the pages' own buttons move to the others through GoToPage. The frame holds a reference on
// every page that existed at its Init; a page is its child only while shown. It reopens on the
// page last shown, and leaves a level's play (game mode 0) with event 65696 when closed.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ModalWnd.h"

#include <array>

// A tab of the frame: a button that knows its page and shows its state by its pane,
// "PaneBtnOptionsSel" selected and "PaneBtnOptionsUnsel" otherwise.
class MultiplayerOptionTabButton : public ButtonWnd {
public:
    static constexpr int kNoPage = 7;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Takes the button pattern's place: name, caption, style, rectangle, id and look, added on
    // top of the pattern's parent; with replace the pattern goes.
    bool CreateFromPattern(Wnd* pattern, bool replace);
    // kNoPage is refused.
    bool SetTabIndex(int page);
    int GetTabIndex() const { return m_tabIndex; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);

private:
    void UpdatePane();

    bool m_selected = false;
    int m_tabIndex = kNoPage;
};

class MultiplayerOptionsWnd : public ModalWnd {
public:
    static constexpr int kPageCount = 7, kNoPage = 7, kTabCount = 3;
    // Control ids of the dialog: the close button and the tab patterns.
    static constexpr int kCloseButton = 10000, kTabButton = 10001;
    // The pages' numbers that the pages' buttons go to.
    static constexpr int kServerPage = 0, kClientPage = 1, kTeamsPage = 3, kClientAddPage = 4, kMapPage = 5,
                         kCarPage = 6;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The tab buttons and the page windows of the registry; false after the bad-resource line
    // when a tab could not be made (the pages still show).
    bool Init() override;
    // The last page shown (the server page the first time) comes back.
    bool OnAttach() override;
    bool OnDetach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The page is put away before the modal run ends.
    bool CanEndModal() override;

    // The registry id of the page; -1 for another number.
    static int PageWindowId(int page);
    // A page's move to another page of the frame (window 15); nothing without the frame.
    static void GoToPage(int page);
    bool SwitchToPage(int page);
    int GetCurPage() const { return m_curPage; }
    int GetLastPage() const { return m_lastPage; }
    MultiplayerOptionTabButton* GetTabButton(int index) const { return m_tabButtons[index]; }

private:
    // Puts the current page away and shows the page (kNoPage: none).
    void ShowPage(int page);
    void ShowAsCurrent(int page);
    void PutPageAway();
    void UpdateTabButtons();

    int m_curPage = kNoPage;
    int m_lastPage = kNoPage;
    std::array<MultiplayerOptionTabButton*, kTabCount> m_tabButtons {};
    std::array<ref_ptr<Wnd>, kPageCount> m_pages;
};
