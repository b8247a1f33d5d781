// The score table of a network death match (window 30): the players of the statistics table,
// most kills first, then fewest deaths, in PlayerRecordWnd rows made once from the pattern row
// "wndPlayerRecord" of the panel "mainPanel" and refreshed every frame while shown. During the
// match it shows while the score key is held; the console or a blocking window hides it. When
// the match is over it is the game-over screen (GameOverScreen.h) with its header and footer.
// Main thread only.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"
#include "Game/uiWindows/MainWindows/GameOverScreen.h"
#include "Game/uiWindows/MainWindows/PlayerRecordWnd.h"

#include <array>

class DeathMatchStatsWnd : public Wnd {
public:
    static constexpr int kRowCount = 16;

    ~DeathMatchStatsWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Event 65692 with 1; in the game over the screen is taken over.
    bool OnAttach() override;
    // Event 65692 with 0; what the attach took over comes back, and the main menu.
    bool OnDetach() override;
    // Escape closes the game-over screen.
    bool OnKey(int keyCode, int scanCode, bool down) override;
    // Binds the panel, header and footer and makes the rows.
    bool Init() override;
    // Every row hidden.
    bool Done(int) override;
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The shown rows rebuilt from the statistics table.
    void Refresh();

    unsigned GetShownCount() const { return m_shownCount; }
    PlayerRecordWnd* GetRow(int index) const { return m_rows[index].get(); }
    Wnd* GetPanel() const { return m_mainPanel; }

private:
    void OnShowKey(bool pressed);
    void HideRow(unsigned index);
    void ResizePanel();

    std::array<ref_ptr<PlayerRecordWnd>, kRowCount> m_rows;
    Wnd* m_mainPanel = nullptr;
    Wnd* m_wndGameOverHeader = nullptr;
    Wnd* m_wndGameOverFooter = nullptr;
    unsigned m_shownCount = 0;
    float m_rowStep = 32.0f;
    float m_panelBottomMargin = 2.0f;
    float m_emptyPanelHeight = 34.0f;
    GameOverScreen m_gameOver;
};
