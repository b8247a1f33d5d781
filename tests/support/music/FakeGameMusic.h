// The game as the music code sees it, for tests and demonstrations: a profile whose parameters
// live in a map, level descriptions that map level names to music block lists, the current
// level's name and the network flag. Each part can be left out (no profile, no descriptions).
#pragma once
#include "Core/AIParam.h"
#include "Game/music/GameMusicServices.h"

#include <map>
#include <string>
#include <vector>

namespace test {

class FakeProfile final : public IProfileParams {
public:
    bool GetParam(int id, tkx::AIParam& value) const override
    {
        const auto found = params.find(id);
        if (found == params.end())
            return false;
        value = found->second;
        return true;
    }
    void SetParam(int id, const tkx::AIParam& value) override { params[id] = value; }

    std::string Text(int id) const
    {
        const auto found = params.find(id);
        return found == params.end() ? "(none)" : found->second.ToString().c_str();
    }

    std::map<int, tkx::AIParam> params;
};

class FakeLevelInfos final : public ILevelInfoManager {
public:
    bool FindLevelMusicBlocks(const CStr& level, tkx::Vector<CStr>& names) const override
    {
        const auto found = levels.find(level.c_str());
        if (found == levels.end())
            return false;
        names.clear();
        for (const std::string& name : found->second)
            names.push_back(CStr(name.c_str()));
        return true;
    }

    std::map<std::string, std::vector<std::string>> levels;
};

class FakeGameMusic final : public IGameMusicServices {
public:
    bool IsNetworkGame() const override { return networkGame; }
    IProfileParams* GetCurProfile() const override { return profile; }
    CStr GetCurrentLevelName() const override { return CStr(level.c_str()); }
    const ILevelInfoManager* GetLevelInfoManager() const override { return levelInfos; }

    bool networkGame = false;
    IProfileParams* profile = nullptr;
    std::string level;
    const ILevelInfoManager* levelInfos = nullptr;
};

}  // namespace test
