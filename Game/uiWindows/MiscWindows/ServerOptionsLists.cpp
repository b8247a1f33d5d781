// The server page's five lists: the game types, the frag and time limits from their tables, the
// vehicles of the multiplayer types and the multiplayer maps on disk.
#include "Engine/ui/ComboBoxWnd.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/MultiplayerChoices.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsWnd.h"

#include <iterator>

namespace {

// Game type n plays with n + 1 teams; 0 is the death match.
constexpr const char* kGameTypeTexts[] = {"GameType_Deathmatch", "GameType_Team2", "GameType_Team3",
                                          "GameType_Team4",      "GameType_Team5", "GameType_Team6",
                                          "GameType_Team7",      "GameType_Team8"};
constexpr int kGameTypes[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr const char* kFragLimitTexts[] = {"Fraglimit0",  "Fraglimit10", "Fraglimit15", "Fraglimit20",
                                           "Fraglimit25", "Fraglimit50", "Fraglimit75", "Fraglimit100"};
// The numbers stand in the order of their texts and become the entries' item data: "Fraglimit25"
// at index 4 carries 25.
constexpr int kFragLimits[] = {0, 10, 15, 20, 25, 50, 75, 100};
constexpr const char* kTimeLimitTexts[] = {"Timelimit0",  "Timelimit5",  "Timelimit10",
                                           "Timelimit15", "Timelimit30", "Timelimit60"};
constexpr int kTimeLimits[] = {0, 5, 10, 15, 30, 60};
// FillTable walks a text table and a value table with one count, so a pair of unequal length must
// not compile.
static_assert(std::size(kGameTypeTexts) == std::size(kGameTypes));
static_assert(std::size(kFragLimitTexts) == std::size(kFragLimits));
static_assert(std::size(kTimeLimitTexts) == std::size(kTimeLimits));

}  // namespace

void ServerOptionsWnd::ResetList(ComboBoxWnd* list, Echo echo)
{
    // Emptying a list with entries reports its cleared selection.
    if (list->GetCount() > 0)
        CountEcho(echo);
    list->ResetContent();
}

// The value is kept as item data, which lets SelectByData and StartGame work with the value
// instead of the position in the list.
void ServerOptionsWnd::FillTable(ComboBoxWnd* list, Echo echo, const char* const* texts, const int* values, int count)
{
    if (!Valid())
        return;
    ResetList(list, echo);
    // The value goes to the index AddString returned, not to i, so the pairing holds wherever the
    // list puts the text. A text that could not be added gets no value.
    for (int i = 0; i < count; ++i)
        if (const int entry = list->AddString(GetUiText(texts[i])); entry >= 0)
            list->SetItemData(entry, values[i]);
}

void ServerOptionsWnd::FillGameTypes()
{
    FillTable(m_cbGameType, kGameTypeEcho, kGameTypeTexts, kGameTypes, int(std::size(kGameTypes)));
}

void ServerOptionsWnd::FillFragLimits()
{
    FillTable(m_cbFragLimit, kFragEcho, kFragLimitTexts, kFragLimits, int(std::size(kFragLimits)));
}

void ServerOptionsWnd::FillTimeLimits()
{
    FillTable(m_cbTimeLimit, kTimeEcho, kTimeLimitTexts, kTimeLimits, int(std::size(kTimeLimits)));
}

void ServerOptionsWnd::FillCars()
{
    if (!Valid())
        return;
    ResetList(m_cbCarType, kCarEcho);
    // The names are cleared together with the list because both are filled again by the same call.
    m_carNames.clear();
    AddVehicleChoices(*m_cbCarType, m_carNames);
}

void ServerOptionsWnd::FillMaps()
{
    if (!Valid())
        return;
    ResetList(m_cbGameMap, kMapEcho);
    // StartGame accepts only a map found in m_mapNames, so these names also decide what can be
    // hosted.
    m_mapNames.clear();
    AddMapChoices(*m_cbGameMap, m_mapNames);
}

// The first entry with the value is selected, and the echo is counted before SetCurSel can report
// the change. Without a match the selection stays, no echo is counted and the result is false.
bool ServerOptionsWnd::SelectByData(ComboBoxWnd* list, Echo echo, int data)
{
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemData(i) == data) {
            CountEcho(echo);
            list->SetCurSel(i);
            return true;
        }
    return false;
}
