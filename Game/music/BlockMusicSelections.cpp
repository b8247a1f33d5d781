// Which blocks may be offered and which take part in the choice, and their place in the
// player's profile: the name lists are joined with blanks and read back at the standard list
// separators, the two manual-selection flags are a list of two ints.
#include "Game/music/BlockMusicManager.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/TextConvert.h"
#include "Game/music/GameMusicServices.h"

#include <algorithm>

using namespace tkx;

namespace {

// Indexed by mode: 0 is kSinglePlayer, 1 is kNetworkGame.
constexpr int kSelectedParams[2] = {PP_SELECTED_MUSIC_BLOCKS_SINGLE, PP_SELECTED_MUSIC_BLOCKS_MULTI};

// A parameter the profile lacks is an empty list.
Vector<CStr> ProfileNames(const IProfileParams& profile, int id)
{
    Vector<CStr> names;
    AIParam value;
    if (profile.GetParam(id, value))
        SplitParamList(value.ToString().c_str(), names);
    return names;
}

bool Listed(const Vector<CStr>& names, const CStr& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

int BlockMusicManager::GetModeIndex() const
{
    return m_game && m_game->IsNetworkGame() ? kNetworkGame : kSinglePlayer;
}

int BlockMusicManager::ResolveMode(int mode) const
{
    // The result indexes arrays of two, so kCurrentMode, which is 2, must be turned into a real
    // mode first. Any other value also ends up as the current mode if the assertion returns.
    if (mode == kSinglePlayer || mode == kNetworkGame)
        return mode;
    Assert(mode == kCurrentMode, "mode >= 0 && mode <= 2");
    return GetModeIndex();
}

const BlockMusicManager::MusicBlock* BlockMusicManager::FindBlock(const CStr& name) const
{
    const auto found = m_blockIndex.find(name);
    // The pointer goes into m_blocks, so it must not be kept across AppendBlock, which can move
    // the elements.
    return found == m_blockIndex.end() ? nullptr : &m_blocks[found->second];
}

BlockMusicManager::MusicBlock* BlockMusicManager::FindBlock(const CStr& name)
{
    // Casting const away is allowed because this overload is only called on a manager that is not
    // const.
    return const_cast<MusicBlock*>(static_cast<const BlockMusicManager*>(this)->FindBlock(name));
}

bool BlockMusicManager::HasBlock(const CStr& name) const
{
    return m_blockIndex.count(name) != 0;
}

bool BlockMusicManager::IsBlockAvailable(const CStr& name) const
{
    const MusicBlock* block = FindBlock(name);
    return block && block->available;
}

void BlockMusicManager::SetBlockAvailable(const CStr& name, bool available)
{
    MusicBlock* block = FindBlock(name);
    if (!block)
        return;
    block->available = available;
    SaveToProfile();
}

void BlockMusicManager::SetAvailableBlocks(const Vector<CStr>& names)
{
    // Blocks that are not listed lose their availability, and so does "custom", until
    // OnLevelLoaded grants it again.
    for (MusicBlock& block : m_blocks)
        block.available = Listed(names, block.name);
    SaveToProfile();
}

Vector<CStr> BlockMusicManager::GetAvailableBlocks() const
{
    Vector<CStr> names;
    for (const MusicBlock& block : m_blocks)
        if (block.available)
            names.push_back(block.name);
    return names;
}

// The numbers are positions in m_blocks, the same numbering as GetCurrentBlock: if only the first
// and third blocks are available, the result is 0 and 2.
Vector<int> BlockMusicManager::GetAvailableBlockIndices() const
{
    Vector<int> indices;
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].available)
            indices.push_back(static_cast<int>(i));
    return indices;
}

Vector<CStr> BlockMusicManager::GetSelectedBlocks(int mode) const
{
    const int m = ResolveMode(mode);
    Vector<CStr> names;
    // The names come in list order, "custom" included when it is selected. Availability is not
    // consulted.
    for (const MusicBlock& block : m_blocks)
        if (block.selected[m])
            names.push_back(block.name);
    return names;
}

void BlockMusicManager::SelectBlocksForMode(const Vector<CStr>& names, int mode, bool manual)
{
    const int m = ResolveMode(mode);
    for (MusicBlock& block : m_blocks)
        block.selected[m] = Listed(names, block.name);
    if (manual) {
        m_manualSelection[m] = true;
        // Reset draws for the current mode, even when the selection just changed belongs to the
        // other one.
        Reset();
        // Reset returns without raising the flag when no ordinary block is selected, as when only
        // "custom" is. Raising it here makes Update switch to the player's files or stop the music
        // in that case too.
        m_dirty = true;
    }
    SaveToProfile();
}

void BlockMusicManager::RestoreLevelSelection()
{
    // Must be cleared before the call, because SelectBlocks leaves a manually chosen mode alone.
    m_manualSelection[GetModeIndex()] = false;
    SelectBlocks();
}

bool BlockMusicManager::IsCustomMusicSelected() const
{
    // The custom block is the last one, and back() may not be called on an empty list.
    return !m_blocks.empty() && m_blocks.back().selected[GetModeIndex()];
}

void BlockMusicManager::SetCustomMusicSelected(bool selected)
{
    if (m_blocks.empty())
        return;
    // Raises no dirty flag, so the running track goes on until something else marks the music
    // dirty.
    m_blocks.back().selected[GetModeIndex()] = selected;
    SaveToProfile();
}

void BlockMusicManager::LoadFromProfile()
{
    IProfileParams* profile = m_game ? m_game->GetCurProfile() : nullptr;
    if (!profile)
        return;
    // While this is set SaveToProfile returns at once, so half-read flags can't overwrite the
    // profile.
    m_loading = true;
    const Vector<CStr> available = ProfileNames(*profile, PP_AVAILABLE_MUSIC_BLOCKS);
    for (MusicBlock& block : m_blocks)
        block.available = Listed(available, block.name);
    for (int mode = 0; mode < 2; ++mode) {
        const Vector<CStr> selected = ProfileNames(*profile, kSelectedParams[mode]);
        for (MusicBlock& block : m_blocks)
            block.selected[mode] = Listed(selected, block.name);
    }
    AIParam manual;
    if (profile->GetParam(PP_SELECT_MUSIC_BLOCKS_MANUALLY, manual)) {
        const AIParam::NumList flags = manual.AsNumList();
        // Copes with a list of any length: a single number sets only the single-player flag, and
        // numbers past the second are ignored. Without the parameter both flags keep their values.
        for (size_t mode = 0; mode < std::min<size_t>(2, flags.size()); ++mode)
            m_manualSelection[mode] = flags[mode] != 0;
    }
    m_loading = false;
}

void BlockMusicManager::SaveToProfile()
{
    IProfileParams* profile = m_game ? m_game->GetCurProfile() : nullptr;
    if (m_loading || !profile)
        return;
    profile->SetParam(PP_AVAILABLE_MUSIC_BLOCKS, AIParam(JoinStrings(GetAvailableBlocks())));
    // Both modes are written whichever is current, so a save during a network game keeps the
    // single-player selection.
    for (int mode = 0; mode < 2; ++mode)
        profile->SetParam(kSelectedParams[mode], AIParam(JoinStrings(GetSelectedBlocks(mode))));
    // A manual choice made only for network games is stored as 0, 1.
    const AIParam::NumList manual {m_manualSelection[0] ? 1 : 0, m_manualSelection[1] ? 1 : 0};
    profile->SetParam(PP_SELECT_MUSIC_BLOCKS_MANUALLY, AIParam(manual));
}
