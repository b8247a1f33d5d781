// One player's row of a network game's score table: place number, the player's three colours
// over a striped background, name, kills, deaths and ping. The score tables make their rows by
// class name, build each from the pattern row of their dialog (CreateFromPattern, the row scheme
// of ScoreRow.h with the cells "wndNumber", the colour cells, "wndPlayerName", "wndKills",
// "wndDeaths" and "wndPing"; a pattern row of id 666 makes a row without colour cells), number it
// (SetIndex: "1.", "2.", ...) and fill it on every refresh from the statistics table
// (SetPlayerData). Name and colours are written only when the row's player changes; Done forgets
// the player. ComparePlayerEntries is the tables' order of players. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"
#include "Game/uiWindows/MainWindows/ScoreRow.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Objects/Base/ObjId.h"

class ImageWnd;

// A player of the statistics table: the player's object id and the number of its record.
struct PlayerStatsEntry {
    ai::ObjId playerId = ai::INVALID_ID;
    int record = -1;
};

// True when the first record comes before the second: more kills (signed), then fewer deaths.
// Equal records compare false both ways.
bool ComparePlayerEntries(const tkx::NetPacketGameStats::Player& first, const tkx::NetPacketGameStats::Player& second);

class PlayerRecordWnd : public Wnd {
public:
    static constexpr int kNoColourRowId = 666;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Forgets the shown player, so that the next SetPlayerData writes name and colours again.
    bool Done(int) override;

    // Builds the row from the pattern row and its sibling cell patterns; with destroy they leave
    // the dialog. True when every required cell was made.
    bool CreateFromPattern(Wnd* pattern, bool destroy);
    // The place: the number caption and the stripes.
    void SetIndex(unsigned index);
    // Shows the entry's player with its record. A row that is not valid stays as it is; an entry
    // whose player is gone or whose record the table lacks hides the row (false).
    bool SetPlayerData(const PlayerStatsEntry& entry, const tkx::NetPacketGameStats& stats);

    unsigned GetIndex() const { return m_index; }
    ai::ObjId GetShownPlayerId() const { return m_shownPlayerId; }
    bool HasNoColour() const { return m_noColour; }
    ImageWnd* GetColourCell(int k) const { return m_wndColor[k]; }

private:
    Wnd* m_wndNumber = nullptr;
    ImageWnd* m_wndColor[kColourCells] = {};
    Wnd* m_wndPlayerName = nullptr;
    Wnd* m_wndKills = nullptr;
    Wnd* m_wndDeaths = nullptr;
    Wnd* m_wndPing = nullptr;
    ai::ObjId m_shownPlayerId = ai::INVALID_ID;
    unsigned m_index = 0;
    bool m_noColour = false;
    CStr m_numberText;
};
