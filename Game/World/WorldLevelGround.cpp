/*
 * Answers the ground reader's questions from the World's landscape, roads and wheel traces,
 * keeping nothing but a reference to the World, which must outlive it. A tile number doubles as
 * its texture number, and GetTextureName turns it into a path. The road methods go through Roads,
 * and without a road network they report 0 or an empty name, or do nothing.
 */
#include "Game/World/WorldLevelGround.h"

#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/landscape/roads/RoadSet.h"
#include "Engine/world/World.h"

namespace {

constexpr const char* kTilesFolder = "data\\tiles\\";

}  // namespace

int WorldLevelGround::GetTileCount() const
{
    return int(m_world.GetLandscape().GetDetailTextures().size());
}

int WorldLevelGround::GetTileTexture(int tile) const
{
    const auto& textures = m_world.GetLandscape().GetDetailTextures();
    const bool named = tile >= 0 && size_t(tile) < textures.size() && !textures[size_t(tile)].file.IsEmpty();
    return named ? tile : -1;
}

bool WorldLevelGround::GetTextureName(int texture, CStr& name) const
{
    // This also checks the range, so the index below is valid; on false the name is left
    // untouched. A file grass.dds becomes data\tiles\grass.dds.
    if (GetTileTexture(texture) < 0)
        return false;
    name = CStr(kTilesFolder) + m_world.GetLandscape().GetDetailTextures()[size_t(texture)].file;
    return true;
}

RoadManager* WorldLevelGround::Roads() const
{
    return dynamic_cast<RoadManager*>(m_world.GetRoads());
}

int WorldLevelGround::GetRoadSetCount() const
{
    const RoadManager* roads = Roads();
    return roads ? roads->GetRoadSetCount() : 0;
}

CStr WorldLevelGround::GetRoadSetWheelTrace(int roadSet) const
{
    const RoadManager* roads = Roads();
    const RoadSet* set = roads ? roads->GetRoadSet(roadSet) : nullptr;
    return set ? set->m_wheelTraceTexture : CStr();
}

void WorldLevelGround::SetRoadSetWheelTraceSlot(int roadSet, int slot)
{
    const RoadManager* roads = Roads();
    if (RoadSet* set = roads ? roads->GetRoadSet(roadSet) : nullptr)
        set->m_wheelTraceIndex = slot;
}

void WorldLevelGround::SetWheelTraceTextureCount(int count)
{
    m_world.GetWheelTraces().SetTextureCount(count);
}

void WorldLevelGround::SetWheelTraceTexture(int slot, const CStr& fileName)
{
    m_world.GetWheelTraces().LoadTexture(slot, fileName);
}
