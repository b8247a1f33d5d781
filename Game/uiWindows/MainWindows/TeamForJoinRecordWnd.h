// One team's row of the team-join window: "[n]", the team's three colours over a striped
// background, its name, its number of players and its kills. The window makes eight rows by
// class name from its dialog's pattern row (CreateFromPattern, the row scheme of ScoreRow.h with
// the cells "wndNumber", the colour cells, "wndTeamName", "wndPlayers" and "wndKills"), numbers
// them (SetIndex) and refreshes those of the running game's teams every frame from the
// statistics table and the team list (Refresh). Name and colours are written only when the row's
// team changes; Done forgets the team. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"
#include "Game/uiWindows/MainWindows/ScoreRow.h"
#include "GameLogic/Net/NetPackets.h"

class ImageWnd;

namespace ai {
class NetTeamManager;
}  // namespace ai

class TeamForJoinRecordWnd : public Wnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Forgets the shown team, so that the next Refresh writes name and colours again.
    bool Done(int) override;

    // Builds the row from the pattern row and its sibling cell patterns; with destroy they leave
    // the dialog. True when every required cell was made.
    bool CreateFromPattern(Wnd* pattern, bool destroy);
    // The row number ("[1]" for 0) and the stripes.
    void SetIndex(int index);
    // Shows the team of the index with its players' count and kills summed over the table. A row
    // that is not valid, or an index the team list lacks, changes nothing.
    void Refresh(const tkx::NetPacketGameStats& stats, const ai::NetTeamManager& teams, int team);

    int GetIndex() const { return m_index; }
    int GetShownTeamIndex() const { return m_shownTeamIndex; }
    // At the last refresh; -1 before the first.
    int GetPlayerCount() const { return m_playerCount; }
    int GetKillCount() const { return m_killCount; }
    ImageWnd* GetColourCell(int k) const { return m_wndColor[k]; }

private:
    Wnd* m_wndNumber = nullptr;
    ImageWnd* m_wndColor[kColourCells] = {};
    Wnd* m_wndTeamName = nullptr;
    Wnd* m_wndPlayers = nullptr;
    Wnd* m_wndKills = nullptr;
    int m_shownTeamIndex = -1;
    int m_index = 0;
    int m_playerCount = -1;
    int m_killCount = -1;
    CStr m_numberText;
};
