/*
 * Lets the player choose which music blocks may play. Attaching the window sets the header and
 * copies the manager's offered and selected blocks into list rows; from then on the check boxes
 * hold the pending choice, and the manager hears of it when the window is detached.
 * m_offeredBlocks links the two steps: FillBlockList records what was offered, and ApplySelection
 * uses it to tell a block without a row from one that was not offered. The reset click goes to the
 * manager at once and refills the rows.
 */
#include "Game/uiWindows/MiscWindows/MusicPlayerWnd.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/music/CustomMusicFolder.h"
#include "Game/uiWindows/MiscWindows/MusicBlockItem.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"

#include <algorithm>

tkx::Class MusicPlayerWnd::s_class = {"MusicPlayerWnd", sizeof(MusicPlayerWnd), tkx::CreateInstanceOf<MusicPlayerWnd>,
                                      &ModalWnd::StaticClass};

namespace {

constexpr int kPlayerClosedInPlayMessage = 65696;

bool PlayerInNetworkGame() { return ai::g_GameLogic && ai::g_GameLogic->IsNetworkGame(); }

BlockMusicManager* RunningBlockMusic()
{
    CTessark3d* game = GetGame();
    return game ? game->GetBlockMusic() : nullptr;
}

bool IsListed(const tkx::Vector<CStr>& names, const CStr& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool HasCustomMusic()
{
    // Both folders are listed anew on each call, the battle one only when the peace one is empty,
    // so files added between two showings are noticed.
    return !ListCustomMusic(CVAR(snd_pathToCustomPeaceMusic).GetS()).empty() ||
           !ListCustomMusic(CVAR(snd_pathToCustomBattleMusic).GetS()).empty();
}

}  // namespace

Object* MusicPlayerWnd::Clone() const { return FreshInstance<MusicPlayerWnd>(); }

// The interface manager runs Init again at every level; the list was made from its pattern once.
bool MusicPlayerWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, HasStateFlag(kStateValid), "MusicPlayerWnd");
    m_wndBlocksList = MakeControl<MusicBlockItemsList>(this, "wndBlocksList", StringsListBoxWnd::StaticClass(),
                                                       "MusicBlockItemsList");
    m_wndHeader = BindControl<Wnd>(this, "wndHeader");
    return FinishInit(this, m_wndBlocksList && m_wndHeader, "MusicPlayerWnd");
}

bool MusicPlayerWnd::OnAttach()
{
    UpdateHeader();
    FillBlockList();
    return ModalWnd::OnAttach();
}

bool MusicPlayerWnd::OnDetach()
{
    // The base's result is kept and returned whatever the later steps do. The rows are read after
    // the base has detached the window, so the list must still hold them then.
    const bool detached = ModalWnd::OnDetach();
    ApplySelection();
    CTessark3d* game = GetGame();
    if (game && game->GetGameMode() == CTessark3d::kGameModeGame)
        game->PostEvent(kPlayerClosedInPlayMessage);
    return detached;
}

bool MusicPlayerWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (!HasStateFlag(kStateValid) || type != WE_CLICK)
        return false;
    if (senderId == kResetButton) {
        ResetToAutomatic();
        return true;
    }
    if (senderId == kCloseButton) {
        HideSelf(this);
        return true;
    }
    return false;
}

bool MusicPlayerWnd::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (!HasStateFlag(kStateValid))
        return false;
    // Once the window is valid the answer is true for any id, also for one that toggles nothing.
    if (id == UIE_APP_65694)
        Toggle();
    return true;
}

void MusicPlayerWnd::Toggle() { ToggleSelf(this, !PlayerInNetworkGame()); }

void MusicPlayerWnd::UpdateHeader()
{
    if (HasStateFlag(kStateValid))
        m_wndHeader->SetCaption(GetUiText(PlayerInNetworkGame() ? "AudioplayerInMultiplayer" : "Audioplayer"));
}

void MusicPlayerWnd::FillBlockList()
{
    if (!HasStateFlag(kStateValid))
        return;
    const BlockMusicManager* music = RunningBlockMusic();
    // Without a running music manager the offer is empty, and the list ends up with no rows.
    m_offeredBlocks = music ? music->GetAvailableBlocks() : tkx::Vector<CStr>();
    // The custom block is removed from the offer itself, not just from the rows, so ApplySelection
    // will not carry it over as a block whose row failed.
    if (IsListed(m_offeredBlocks, CStr(BlockMusicManager::kCustomBlockName)) && !HasCustomMusic())
        std::erase(m_offeredBlocks, CStr(BlockMusicManager::kCustomBlockName));
    const tkx::Vector<CStr> selected =
        music ? music->GetSelectedBlocks(BlockMusicManager::kCurrentMode) : tkx::Vector<CStr>();
    // Flag i belongs to m_offeredBlocks[i]; RebuildItems pairs the two by index.
    std::vector<bool> checked;
    for (const CStr& name : m_offeredBlocks)
        checked.push_back(IsListed(selected, name));
    m_wndBlocksList->RebuildItems(m_offeredBlocks, checked);
}

void MusicPlayerWnd::ApplySelection()
{
    BlockMusicManager* music = RunningBlockMusic();
    if (!HasStateFlag(kStateValid) || !music)
        return;
    // A copy of the selection, because it is sorted below for the comparison.
    tkx::Vector<CStr> current = music->GetSelectedBlocks(BlockMusicManager::kCurrentMode);
    tkx::Vector<CStr> rows, checked;
    for (int i = 0; i < m_wndBlocksList->GetCount(); ++i) {
        const MusicBlockItem* row = m_wndBlocksList->GetRow(i);
        if (!row)
            continue;
        rows.push_back(row->GetName());
        if (row->IsChecked())
            checked.push_back(row->GetName());
    }
    // A block offered without a row could not be shown: its choice stays as it was.
    for (const CStr& name : current)
        if (IsListed(m_offeredBlocks, name) && !IsListed(rows, name))
            checked.push_back(name);
    // Both lists are sorted so that only their content counts: a current {b, a} equals a checked
    // {a, b}, and the music is not restarted for a mere difference in order.
    std::sort(current.begin(), current.end());
    std::sort(checked.begin(), checked.end());
    // A selected block that was not offered counts as a change: current {a, custom} with only a
    // offered and checked gives {a}, which is then applied. With no box checked, an empty list is
    // passed on.
    if (checked != current)
        music->SelectBlocksForMode(checked, BlockMusicManager::kCurrentMode, true);
}

void MusicPlayerWnd::ResetToAutomatic()
{
    if (BlockMusicManager* music = RunningBlockMusic())
        music->RestoreLevelSelection();
    // Refilling discards checks not yet applied and shows the selection the manager now reports.
    // Without it, closing the window would compare the old boxes with the restored choice and make
    // them the manual selection again.
    FillBlockList();
}
