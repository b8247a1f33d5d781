// The team-join window (window 31) of a network team game: one row per team of the running game
// (TeamForJoinRecordWnd: number, colours, name, players, kills), refreshed every frame, and the
// help blocks "wndFunctions" and "wndHelper" below the rows. It opens when a level has loaded
// (once the loading screen or a modal window has gone: it listens to the manager's frame, 113,
// meanwhile) and on the team-join key, in control mode CS_TEAM_JOINING; the number keys join their team, the
// auto key the team that needs players most, the spectate key the spectators, and each hides the
// window and gives the vehicle controls back. When the server has taken the team (interface
// event 104) the local player enters play. In CS_TEAM_JOINING the score key hides the window
// while it is held. The console or a modal window hides it at the next frame. The eight rows are
// made once from the dialog's pattern row "wndTeamRecord" and only filled, attached and detached
// afterwards. Main thread only.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"

#include <array>

class TeamForJoinRecordWnd;

class TeamForJoinWnd : public Wnd {
public:
    static constexpr int kRowCount = 8;
    // The team index of the join answer that is no team: the spectators, a refusal.
    static constexpr int kSpectatorsAnswer = 254, kRefusedAnswer = 255;

    ~TeamForJoinWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Stored key states of the join impulses are forgotten, then event 65692 with 1.
    bool OnShow() override;
    // Event 65692 with 0.
    bool OnDetach() override;
    // Makes the rows and binds the help blocks.
    bool Init() override;
    // Every row hidden, the empty height.
    bool Done(int) override;
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    unsigned GetShownCount() const { return m_shownCount; }
    TeamForJoinRecordWnd* GetRow(int index) const { return m_rows[index].get(); }

private:
    void Refresh();
    // The console or a modal window is up.
    bool IsBlocked() const;
    // Hides the window while blocked; true when it did.
    bool HideIfBlocked();
    void Open();
    void OnShowKey(bool pressed);
    void JoinTeam(unsigned index);
    void JoinAutoTeam();
    void JoinSpectators();
    // Hidden, with the vehicle controls back.
    void LeaveForPlay();
    void HideRow(unsigned index);
    void AttachRow(unsigned index);
    void FollowRows();
    // Shown and on the screen: the join keys act.
    bool IsOnScreen() const;

    std::array<ref_ptr<TeamForJoinRecordWnd>, kRowCount> m_rows;
    Wnd* m_wndFunctions = nullptr;
    Wnd* m_wndHelper = nullptr;
    unsigned m_shownCount = 0;
    // Opened while blocked: the window shows once it is free.
    bool m_openPending = false;
    float m_functionsBaseY = 36.0f;
    float m_helperBaseY = 104.0f;
    float m_rowStep = 32.0f;
    float m_bottomMargin = 2.0f;
    float m_emptyHeight = 34.0f;
};
