// The running level as the ground-properties reader sees it (GameLogic/SoilProps.h).
#pragma once
#include "GameLogic/SoilProps.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// The level's tiles as texture indices, the texture server's names, road sets and the
// wheel-trace renderer's slots.
class LevelGround : public ai::ILevelGround {
public:
    int GetTileCount() const override { return int(tiles.size()); }
    int GetTileTexture(int tile) const override { return tiles[size_t(tile)]; }
    bool GetTextureName(int texture, CStr& name) const override
    {
        const auto found = textures.find(texture);
        if (found == textures.end())
            return false;
        name = found->second.c_str();
        return true;
    }
    int GetRoadSetCount() const override { return int(roads.size()); }
    CStr GetRoadSetWheelTrace(int roadSet) const override { return roads[size_t(roadSet)].c_str(); }
    void SetRoadSetWheelTraceSlot(int roadSet, int slot) override { roadSlots[roadSet] = slot; }
    void SetWheelTraceTextureCount(int count) override { slots.assign(size_t(count), std::string()); }
    void SetWheelTraceTexture(int slot, const CStr& fileName) override { slots[size_t(slot)] = fileName.c_str(); }

    std::vector<int> tiles;
    std::map<int, std::string> textures;
    std::vector<std::string> roads;
    std::map<int, int> roadSlots;
    std::vector<std::string> slots;
};

}  // namespace test
