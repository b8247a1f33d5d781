// The in-game music. Music comes in blocks: each block names one music server track for each
// of the three situations, driving, alarm and battle (snd_pathToMusicBlocks, root "MusicBlocks",
// "Block" elements with "name", "driving", "alarm", "battle"). A level's description lists the
// blocks that suit it, the player may choose his own selection per game mode (single player,
// network game), and the last block, "custom", stands for the player's own files in the folders
// snd_pathToCustomPeaceMusic and snd_pathToCustomBattleMusic. Availability, the selections and
// whether they were made by hand live in the player's profile (parameters 16 to 19).
//
// The game application owns one manager: Init when its media start; OnLevelLoaded and
// SelectBlocks after each level load; SetMusicType when the situation changes (application
// event 66554); Update every frame of block music; Reset to pick another block. A change of
// situation or the end of a track marks the music dirty, and the next Update starts what
// follows through tkxApplication::PlayMusic. The end-of-track callback may run on the sound
// library's thread; everything else runs on the main thread.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <atomic>

class IGameMusicServices;

namespace tkx::cmn {
class XmlFile;
}

class BlockMusicManager : public tkx::KernelHeap {
public:
    enum MusicType { kDriving = 0, kAlarm = 1, kBattle = 2, kNumMusicTypes = 3, kNoMusic = 3 };
    // Game modes; operations that take a mode also accept kCurrentMode.
    enum Mode { kSinglePlayer = 0, kNetworkGame = 1, kCurrentMode = 2 };
    static constexpr const char* kCustomBlockName = "custom";

    // The game may be null (single player, no profile, no level descriptions).
    explicit BlockMusicManager(IGameMusicServices* game);
    ~BlockMusicManager();
    BlockMusicManager(const BlockMusicManager&) = delete;
    BlockMusicManager& operator=(const BlockMusicManager&) = delete;

    // Reads the blocks file (with music on) and appends the custom block.
    void Init();
    // Gives every block's driving track the end callback, reads the selections from the
    // profile and makes "custom" available.
    void OnLevelLoaded();
    // Makes the level's blocks available and, unless the player chose by hand, selected; then
    // Reset.
    void SelectBlocks();
    // The situation: kDriving, kAlarm or kBattle.
    void SetMusicType(int type);
    // Starts the music when it is dirty.
    void Update();
    // Picks a random block among the selected ones (the custom block aside).
    void Reset();

    bool HasBlock(const CStr& name) const;
    bool IsBlockAvailable(const CStr& name) const;
    // Unknown names are ignored.
    void SetBlockAvailable(const CStr& name, bool available);
    // Exactly the listed blocks become available.
    void SetAvailableBlocks(const tkx::Vector<CStr>& names);
    tkx::Vector<CStr> GetAvailableBlocks() const;
    tkx::Vector<int> GetAvailableBlockIndices() const;
    tkx::Vector<CStr> GetSelectedBlocks(int mode) const;
    // Exactly the listed blocks become selected for the mode; a manual choice also keeps the
    // levels from changing that mode's selection, and picks a new block at once.
    void SelectBlocksForMode(const tkx::Vector<CStr>& names, int mode, bool manual);
    // Gives the current mode's selection back to the levels.
    void RestoreLevelSelection();
    int GetModeIndex() const;
    bool IsCustomMusicSelected() const;
    void SetCustomMusicSelected(bool selected);

    // The end callback of the tracks: the next Update starts the next one.
    static void OnMusicEnded(int soundId);

    int GetCurrentBlock() const { return m_currentBlock; }
    int GetMusicType() const { return m_musicType; }
    bool IsDirty() const { return m_dirty.load(); }

private:
    struct MusicBlock {
        CStr name;
        CStr musicNames[kNumMusicTypes];
        bool available = false;
        bool selected[2] = {false, false};
    };

    int ResolveMode(int mode) const;
    const MusicBlock* FindBlock(const CStr& name) const;
    MusicBlock* FindBlock(const CStr& name);
    void ReadBlocks(tkx::cmn::XmlFile& document);
    void AppendBlock(const MusicBlock& block);
    void LoadFromProfile();
    void SaveToProfile();
    void PlayBlockMusic();
    void PlayCustomMusic();

    IGameMusicServices* m_game;
    tkx::Vector<MusicBlock> m_blocks;
    int m_currentBlock = -1;
    int m_musicType = kNoMusic;
    tkx::Map<CStr, int> m_blockIndex;
    // Set by the end callback on the sound library's thread, cleared by Update.
    std::atomic<bool> m_dirty {false};
    bool m_manualSelection[2] = {false, false};
    bool m_loading = false;
};
