// The server page's five lists: the game types, the frag and time limits from their tables, the
// vehicles of the multiplayer types and the multiplayer maps on disk.
#include "Core/file/FileFinder.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <iterator>

namespace {

// Game type n plays with n + 1 teams; 0 is the death match.
constexpr const char* kGameTypeTexts[] = {"GameType_Deathmatch", "GameType_Team2", "GameType_Team3",
                                          "GameType_Team4",      "GameType_Team5", "GameType_Team6",
                                          "GameType_Team7",      "GameType_Team8"};
constexpr int kGameTypes[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr const char* kFragLimitTexts[] = {"Fraglimit0",  "Fraglimit10", "Fraglimit15", "Fraglimit20",
                                           "Fraglimit25", "Fraglimit50", "Fraglimit75", "Fraglimit100"};
constexpr int kFragLimits[] = {0, 10, 15, 20, 25, 50, 75, 100};
constexpr const char* kTimeLimitTexts[] = {"Timelimit0",  "Timelimit5",  "Timelimit10",
                                           "Timelimit15", "Timelimit30", "Timelimit60"};
constexpr int kTimeLimits[] = {0, 5, 10, 15, 30, 60};
static_assert(std::size(kGameTypeTexts) == std::size(kGameTypes));
static_assert(std::size(kFragLimitTexts) == std::size(kFragLimits));
static_assert(std::size(kTimeLimitTexts) == std::size(kTimeLimits));

constexpr const char* kMapsFolder = "data\\maps\\";
constexpr const char* kMapMask = "mp*.ssl";

}  // namespace

void ServerOptionsWnd::ResetList(ComboBoxWnd* list, Echo echo)
{
    // Emptying a list with entries reports its cleared selection.
    if (list->GetCount() > 0)
        CountEcho(echo);
    list->ResetContent();
}

void ServerOptionsWnd::FillTable(ComboBoxWnd* list, Echo echo, const char* const* texts, const int* values, int count)
{
    if (!Valid())
        return;
    ResetList(list, echo);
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
    m_carNames.clear();
    const tkx::Vector<ai::MultiplayerType> types = ai::g_GlobalProperties.m_multiplayerTypes;
    for (const ai::MultiplayerType& type : types)
        for (const CStr& vehicle : type.m_vehiclesPrototypes) {
            const CStr text = GetUiText(vehicle + "_name") + "(" + GetUiText(type.m_name) + ")";
            if (const int entry = m_cbCarType->AddString(text); entry >= 0) {
                m_cbCarType->SetItemData(entry, int(m_carNames.size()));
                m_carNames.push_back(vehicle);
            }
        }
}

void ServerOptionsWnd::FillMaps()
{
    if (!Valid())
        return;
    ResetList(m_cbGameMap, kMapEcho);
    m_mapNames.clear();
    tkx::FileFinder finder;
    tkx::FileFinder::Entry file;
    for (bool found = finder.FindFirstIn(kMapsFolder, kMapMask, file); found; found = finder.FindNext(file)) {
        if (file.isDirectory)
            continue;
        const int dot = file.name.Find('.');
        const CStr mapName = dot < 0 ? file.name : file.name.SubStr(0, dot);
        if (const int entry = m_cbGameMap->AddString(MapCaption(file.name, mapName)); entry >= 0) {
            m_cbGameMap->SetItemData(entry, int(m_mapNames.size()));
            m_mapNames.push_back(mapName);
        }
    }
}

// The level record's display name; the interface string of the file name without one.
CStr ServerOptionsWnd::MapCaption(const CStr& fileName, const CStr& mapName) const
{
    IUiManager* ui = RunningUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    const LevelInfo* level = levels ? levels->GetLevelInfo(mapName) : nullptr;
    return level ? level->fullName : GetUiText(fileName);
}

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
