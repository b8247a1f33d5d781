// The game as the music managers see it (Game/music/GameMusicServices.h): the game logic's
// network flag, its current profile's parameters, the name of the level in the world and the
// interface manager's level descriptions.
#pragma once
#include "Game/music/GameMusicServices.h"

namespace ai {
class Profile;
}

class CTessark3d;

class ApplicationMusicServices final : public IGameMusicServices {
public:
    explicit ApplicationMusicServices(const CTessark3d& game) : m_game(game) {}

    bool IsNetworkGame() const override;
    // The current profile of the game logic's profile manager.
    IProfileParams* GetCurProfile() const override;
    CStr GetCurrentLevelName() const override;
    const ILevelInfoManager* GetLevelInfoManager() const override;

private:
    // A profile's parameters; bound to the current profile on each request.
    class ProfileParams final : public IProfileParams {
    public:
        bool GetParam(int id, tkx::AIParam& value) const override;
        void SetParam(int id, const tkx::AIParam& value) override;
        ai::Profile* profile = nullptr;
    };

    const CTessark3d& m_game;
    mutable ProfileParams m_profile;
};
