/*
 * Builds and fills one row of a score table. CreateFromPattern makes the cells through
 * ScoreRowBuilder, whose Finish marks the row valid; SetPlayerData refuses to work without that
 * mark and may then use the text cells without null checks. The numbers are written at every
 * refresh, while name and colours depend on m_shownPlayerId. All number captions share
 * m_numberText as their scratch buffer.
 */
#include "Game/uiWindows/MainWindows/PlayerRecordWnd.h"

#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndStation.h"
#include "GameLogic/CustomSkinInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class PlayerRecordWnd::s_class = {"PlayerRecordWnd", sizeof(PlayerRecordWnd),
                                       tkx::CreateInstanceOf<PlayerRecordWnd>, &Wnd::StaticClass};

namespace {

constexpr const char* kBotPingString = "Bot";

ai::Player* PlayerOfEntry(const PlayerStatsEntry& entry)
{
    // Looked up anew at each call, as the player may have gone since the entry was made.
    return ai::theObjects ? dynamic_cast<ai::Player*>(ai::theObjects->GetAllObjects().Get(entry.playerId)) : nullptr;
}

}  // namespace

bool ComparePlayerEntries(const tkx::NetPacketGameStats::Player& first, const tkx::NetPacketGameStats::Player& second)
{
    // Kills can be negative, so the raw value is read as signed: 0xFFFF is -1 and ranks below 0.
    // Unsigned it would lead the table.
    const int16_t firstKills = static_cast<int16_t>(first.kills), secondKills = static_cast<int16_t>(second.kills);
    if (firstKills != secondKills)
        return firstKills > secondKills;
    return first.deaths < second.deaths;
}

Object* PlayerRecordWnd::Clone() const { return FreshInstance<PlayerRecordWnd>(); }

bool PlayerRecordWnd::Done(int flag)
{
    Wnd::Done(flag);
    m_shownPlayerId = ai::INVALID_ID;
    return true;
}

bool PlayerRecordWnd::CreateFromPattern(Wnd* pattern, bool destroy)
{
    // Must come first: it gives the row the pattern's id, which the next line tests, and makes
    // sure of the parent window that the builder needs.
    if (!CreateScoreRowLike(*this, pattern, "PlayerRecordWnd"))
        return false;
    m_noColour = GetId() == kNoColourRowId;
    ScoreRowBuilder cells(*this, *pattern, destroy);
    m_wndNumber = cells.Cell("wndNumber");
    if (!m_noColour) {
        cells.ColourBackgrounds();
        cells.ColourImages(m_wndColor);
    }
    m_wndPlayerName = cells.Cell("wndPlayerName");
    m_wndKills = cells.Cell("wndKills");
    m_wndDeaths = cells.Cell("wndDeaths");
    m_wndPing = cells.Cell("wndPing");
    return cells.Finish();
}

void PlayerRecordWnd::SetIndex(unsigned index)
{
    m_index = index;
    // The long long 1 widens the sum, so even the largest index cannot wrap to place 0. Index 0
    // shows "1.".
    if (m_wndNumber)
        SetNumberCaption(*m_wndNumber, index + 1LL, m_numberText, "", ".");
    PaintScoreRowStripes(*this, index);
}

bool PlayerRecordWnd::SetPlayerData(const PlayerStatsEntry& entry, const tkx::NetPacketGameStats& stats)
{
    if (!HasStateFlag(kStateValid))
        return false;
    ai::Player* player = PlayerOfEntry(entry);
    // The record number is tested against the current table, which may hold fewer records than
    // when the entry was made. Hiding does not forget the player, so if the same one returns, its
    // name and colours are still in place.
    if (!player || entry.record < 0 || entry.record >= StatsRecordCount(stats)) {
        Show(false);
        return false;
    }
    Show(true);
    if (player->GetId() != m_shownPlayerId) {
        m_wndPlayerName->SetCaption(tkx::EscapeUiText(player->GetNetName()));
        m_shownPlayerId = player->GetId();
        // The colour images are optional; PaintColourCells skips those that are null.
        if (!m_noColour)
            PaintColourCells(m_wndColor, player->GetCustomSkin().colors);
    }
    const tkx::NetPacketGameStats::Player& record = stats.players[entry.record];
    SetNumberCaption(*m_wndKills, static_cast<int16_t>(record.kills), m_numberText);
    SetNumberCaption(*m_wndDeaths, record.deaths, m_numberText);
    // Bots show a word in place of a ping. The test is for exactly this class, so a class derived
    // from it would show its number.
    if (player->GetClass() == ai::BotPlayer::StaticClass()) {
        WndStation* station = GetWndStation();
        m_wndPing->SetCaption(station ? station->GetStringValue(kBotPingString) : CStr(kBotPingString));
    } else {
        SetNumberCaption(*m_wndPing, record.ping, m_numberText);
    }
    return true;
}
