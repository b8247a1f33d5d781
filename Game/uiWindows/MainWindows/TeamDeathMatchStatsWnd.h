// The score table of a network team death match (window 32): the teams by total kills, each in
// a TeamRecordWnd row ("1.", its colours, name and "kills:" total) followed by its players in
// PlayerRecordWnd rows, most kills first, numbered afresh in every team. The 16 player rows and
// 8 team rows are made once from the pattern rows "wndPlayerRecord" and "wndTeamRecord" of the
// panel "mainPanel" and only filled, attached and laid out afterwards. During the match it shows
// while the score key is held; the console or a blocking window hides it. When the match is over
// it is the game-over screen (GameOverScreen.h). Players in state 2, spectators and players of a
// team the team list does not know are left out. Main thread only.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"
#include "Game/uiWindows/MainWindows/GameOverScreen.h"
#include "Game/uiWindows/MainWindows/PlayerRecordWnd.h"
#include "Game/uiWindows/MainWindows/ScoreRow.h"

#include <array>

namespace ai {
class NetTeamManager;
}  // namespace ai

// A team of the table: its index in the team list, its players and their kills.
struct TeamStatsEntry {
    int team = -1;
    std::array<PlayerStatsEntry, tkx::NetPacketGameStats::kMaxPlayers> players{};
    int playerCount = 0;
    int kills = 0;
};

// One team's row: place number, colours ("wndTeamColor_0".."_2" over "wndTeamColorBg"), name and
// kill total.
class TeamRecordWnd : public Wnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Forgets the shown team.
    bool Done(int) override;
    bool CreateFromPattern(Wnd* pattern, bool destroy);
    // "1." for 0.
    void SetIndex(int index);
    // The entry's team: name and colours when the team changes, the total always.
    void SetTeamData(const TeamStatsEntry& entry, const ai::NetTeamManager& teams);

    int GetShownTeamId() const { return m_shownTeamId; }

private:
    Wnd* m_wndTeamNumber = nullptr;
    ImageWnd* m_wndTeamColor[kColourCells] = {};
    Wnd* m_wndTeamName = nullptr;
    Wnd* m_wndTeamKills = nullptr;
    int m_shownTeamId = -1;
    int m_index = 0;
    CStr m_killsLabel;
    CStr m_numberText;
};

class TeamDeathMatchStatsWnd : public Wnd {
public:
    static constexpr int kPlayerRows = 16, kTeamRows = 8;

    ~TeamDeathMatchStatsWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool OnAttach() override;
    bool OnDetach() override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool Init() override;
    bool Done(int) override;
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    void Refresh();

    unsigned GetShownTeamCount() const { return m_shownTeamCount; }
    unsigned GetShownPlayerCount() const { return m_shownPlayerCount; }
    TeamRecordWnd* GetTeamRow(int index) const { return m_teamRows[index].get(); }
    PlayerRecordWnd* GetPlayerRow(int index) const { return m_playerRows[index].get(); }
    Wnd* GetPanel() const { return m_mainPanel; }

private:
    void OnShowKey(bool pressed);
    int GatherTeams(const tkx::NetPacketGameStats& stats, const ai::NetTeamManager& teams);
    void ShowRows(int teamCount, const tkx::NetPacketGameStats& stats, const ai::NetTeamManager& teams);
    void HideRow(Wnd* row);
    void Layout();

    std::array<ref_ptr<PlayerRecordWnd>, kPlayerRows> m_playerRows;
    std::array<ref_ptr<TeamRecordWnd>, kTeamRows> m_teamRows;
    Wnd* m_mainPanel = nullptr;
    Wnd* m_wndGameOverHeader = nullptr;
    Wnd* m_wndGameOverFooter = nullptr;
    unsigned m_shownTeamCount = 0;
    unsigned m_shownPlayerCount = 0;
    // The teams in the table's order, kept between refreshes.
    std::array<TeamStatsEntry, kTeamRows> m_teamEntries{};
    float m_playerGap = 2.0f;
    float m_teamGap = 2.0f;
    float m_panelBottomMargin = 2.0f;
    float m_panelTop = 34.0f;
    GameOverScreen m_gameOver;
};
