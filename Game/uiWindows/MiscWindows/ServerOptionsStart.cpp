// The server page's start: the game hosted with the profile's description, port, map and vehicle
// and the page's selections, once the dialog has gone over the main menu.
#include "Core/Log.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/MiscWindows/PortNumber.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Profile.h"

#include <algorithm>

using namespace serveroptions;

namespace {


void LogRefused(const CStr& reason)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("ServerOptionsWnd: the game is not started - ") + reason);
}

// The item data of the selection; false without one.
bool SelectedData(const ComboBoxWnd& list, int& data)
{
    const int selected = list.GetCurSel();
    if (selected < 0)
        return false;
    data = list.GetItemData(selected);
    return true;
}

}  // namespace

// The search doesn't stop at a match, so the last type listing the vehicle wins: one listed in
// types 1 and 3 gives 3. A vehicle in no type gives 0.
int ServerOptionsWnd::MultiplayerTypeOf(const CStr& vehicle) const
{
    const tkx::Vector<ai::MultiplayerType>& types = ai::g_GlobalProperties.m_multiplayerTypes;
    int index = 0;
    for (int i = 0; i < int(types.size()); ++i) {
        const tkx::Vector<CStr>& vehicles = types[i].m_vehiclesPrototypes;
        if (std::find(vehicles.begin(), vehicles.end(), vehicle) != vehicles.end())
            index = i;
    }
    return index;
}

// The profile's values and the page's selections are checked before any window changes, so a
// refused start leaves the page open. Description, port, map and vehicle come from the profile;
// the limits, game type, players and bots come from the controls.
void ServerOptionsWnd::StartGame()
{
    ai::Profile* profile = CurrentProfile();
    if (!Valid() || !profile)
        return;
    tkx::AIParam description, port, map, vehicle;
    if (!profile->GetParam(kDescriptionParam, description) || !profile->GetParam(kPortParam, port) ||
        !profile->GetParam(kMapParam, map) || !profile->GetParam(kCarParam, vehicle))
        return;
    // The profile file is the player's to edit: only a listed map with a plain name is hosted.
    const CStr mapName = map.AsString();
    if (std::find(m_mapNames.begin(), m_mapNames.end(), mapName) == m_mapNames.end() ||
        !CTessark3d::IsPlainLevelName(mapName))
        return LogRefused("the map \"" + mapName + "\" is not one of data\\maps\\mp*.ssl");
    const int portNumber = port.AsInt();
    // The range is checked on the full int, before the cast to uint16_t below, which would turn
    // 70000 into 4464.
    if (!IsPortNumber(portNumber))
        return LogRefused("the port " + port.ToString() + " is outside 1 to 65535");
    int gameType = 0, fragLimit = 0, timeLimit = 0;
    // An unselected list is refused here, because its variable would otherwise pass on the initial
    // 0 as if it had been chosen.
    if (!SelectedData(*m_cbGameType, gameType) || !SelectedData(*m_cbFragLimit, fragLimit) ||
        !SelectedData(*m_cbTimeLimit, timeLimit))
        return LogRefused("no game type, frag limit or time limit is chosen");
    const int multiplayerType = MultiplayerTypeOf(vehicle.AsString());
    // The two option windows are hidden and the main menu shown before the server starts; without
    // a running interface this step is skipped.
    if (IUiManager* ui = RunningUiManager()) {
        ui->ShowWindow(IW_WND_MULTIPLAYER_OPTIONS_SERVER, false, false, false, false, nullptr);
        ui->ShowWindow(IW_WND_MULTIPLAYER_OPTIONS, false, false, false, false, nullptr);
        ui->ShowWindow(IW_MAIN_MENU, true, false, false, false, nullptr);
    }
    ai::INetwork* network = ai::g_GameLogic ? ai::g_GameLogic->GetNetwork() : nullptr;
    if (!network)
        return;
    // A network game already running is stopped before the new server starts.
    if (ai::g_GameLogic->IsNetworkGame())
        network->Stop();
    // Bots are taken from the slider in the death match only; the team types start with 0 whatever
    // the slider shows.
    const int bots = gameType == 0 ? m_sliderNumBots->GetPos() : 0;
    // The team count is the game type plus one: type 2 passes 3, and the highest type, 7, passes
    // 8. The limits go in as the item data of their lists, not as list positions.
    network->StartServer(description.AsString(), uint16_t(portNumber), CStr(), mapName, vehicle.AsString(),
                         multiplayerType, uint8_t(gameType + 1), uint8_t(m_sliderNumPlayers->GetPos()), uint8_t(bots),
                         fragLimit, uint32_t(timeLimit));
}
