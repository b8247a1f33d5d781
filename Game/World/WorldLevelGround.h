// The loaded level as the ground-properties reader sees it (ai::ILevelGround over a World): the
// landscape's land types as tiles (tile i's texture is its land type i, named by its file under
// data\tiles), the road sets of the World's own road network, and the World's wheel traces.
#pragma once
#include "GameLogic/SoilProps.h"

class RoadManager;
class World;

class WorldLevelGround final : public ai::ILevelGround {
public:
    explicit WorldLevelGround(World& world) : m_world(world) {}

    int GetTileCount() const override;
    int GetTileTexture(int tile) const override;
    bool GetTextureName(int texture, CStr& name) const override;
    int GetRoadSetCount() const override;
    CStr GetRoadSetWheelTrace(int roadSet) const override;
    void SetRoadSetWheelTraceSlot(int roadSet, int slot) override;
    void SetWheelTraceTextureCount(int count) override;
    void SetWheelTraceTexture(int slot, const CStr& fileName) override;

private:
    // Null when the World's roads are not its own RoadManager.
    RoadManager* Roads() const;

    World& m_world;
};
