// What the game's music code asks of the rest of the game: whether a network game runs, the
// player's current profile and its parameters, and the music blocks that the description of the
// loaded level lists. The game application provides it and hands it to the music managers when
// it makes them; a manager given none plays as in a single-player game with no profile and no
// level descriptions.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx {
class AIParam;
}

// The profile parameters that the music code reads and writes.
enum MusicProfileParam {
    PP_NUM_RADIO_REPLIES_COEFF = 9,
    PP_AVAILABLE_MUSIC_BLOCKS = 16,
    PP_SELECTED_MUSIC_BLOCKS_SINGLE = 17,
    PP_SELECTED_MUSIC_BLOCKS_MULTI = 18,
    PP_SELECT_MUSIC_BLOCKS_MANUALLY = 19,
};

// A player profile's parameters.
class IProfileParams {
public:
    // True and the value when the profile holds the parameter.
    virtual bool GetParam(int id, tkx::AIParam& value) const = 0;
    virtual void SetParam(int id, const tkx::AIParam& value) = 0;

protected:
    ~IProfileParams() = default;
};

// The level descriptions.
class ILevelInfoManager {
public:
    // The names of the level description's "musicBlocks" list; false when the level is not
    // described.
    virtual bool FindLevelMusicBlocks(const CStr& level, tkx::Vector<CStr>& names) const = 0;

protected:
    ~ILevelInfoManager() = default;
};

class IGameMusicServices {
public:
    // A server or client game.
    virtual bool IsNetworkGame() const = 0;
    // The current profile, or null.
    virtual IProfileParams* GetCurProfile() const = 0;
    // The name of the level loaded now, or an empty text.
    virtual CStr GetCurrentLevelName() const = 0;
    // The interface manager's level descriptions, or null.
    virtual const ILevelInfoManager* GetLevelInfoManager() const = 0;

protected:
    ~IGameMusicServices() = default;
};
