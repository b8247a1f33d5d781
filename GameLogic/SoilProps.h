// The ground under a wheel or a shell: one record per landscape tile texture, read from the
// ground-properties file by DynamicScene::ReadSoilProps. The soil kind is the index of the
// record's splash word among the sorted distinct splash words of the level; effect names are
// built from it (DynamicScene.h).
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

struct SoilProps {
    int16_t m_soilKind = 0;
    CStr m_splash;
    CStr m_wheelTraceTexture;
    float m_friction = 0.0f;
    float m_resistance = 0.0f;
    int32_t m_tileIndex = 0;
};

// What the ground-properties reader takes from the running level and where it puts the
// wheel-trace textures: the landscape's tile textures, the texture server's file names, the
// road sets and the wheel-trace renderer. The world installs it while a level is loaded.
class ILevelGround {
public:
    // Tiles are numbered 0 .. count - 1 (at most 255 are read).
    virtual int GetTileCount() const = 0;
    // The tile's texture index; negative when the tile has none.
    virtual int GetTileTexture(int tile) const = 0;
    // The texture's file name with path and extension; false when the server has no such texture.
    virtual bool GetTextureName(int texture, CStr& name) const = 0;
    virtual int GetRoadSetCount() const = 0;
    virtual CStr GetRoadSetWheelTrace(int roadSet) const = 0;
    virtual void SetRoadSetWheelTraceSlot(int roadSet, int slot) = 0;
    virtual void SetWheelTraceTextureCount(int count) = 0;
    virtual void SetWheelTraceTexture(int slot, const CStr& fileName) = 0;

protected:
    ~ILevelGround() = default;
};

// Null while no level is loaded: the reader then knows no tiles.
void SetLevelGround(ILevelGround* ground);
ILevelGround* GetLevelGround();

}  // namespace ai
