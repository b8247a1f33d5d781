// The services a World reaches outside the engine's scene core: the application frame (scene
// servers, loading screen, interface strings), the game logic, the model and scene-resource
// code (prefabs, the environment cube map, the player pass map), the weather and the roads.
// Each is a small interface that its owner implements; the World holds them in WorldServices
// and does what a level load does without the part when one is null (no game step, no
// prefabs, no pass cells, no weather, no roads). Tests give doubles.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <ode/common.h>

#include <cstdint>
#include <memory>

class CVector;
class ICellShape;
class World;
class RoadNode;

namespace tkx {
struct OrientedBox;
}

// The application's part of a level load.
class IWorldHost {
public:
    // The level's scene servers from its own and the common server list; false when a list and
    // its fallback cannot be read. plainProgressBar draws the bare bar instead of the screen.
    virtual bool LoadServers(const CStr& levelList, const CStr& commonList, bool plainProgressBar) = 0;
    // The post-load step of every scene server.
    virtual void FinishServerLoading() = 0;
    // The scene servers' hand-over to the render side, once a frame while it waits.
    virtual void SyncServersForRender() = 0;
    virtual void DrawLoadingScreen(int progress, const CStr& text) = 0;
    // The interface text of the id.
    virtual CStr GetUiString(const char* id) = 0;

protected:
    virtual ~IWorldHost() = default;
};

// What the game logic does for the World.
class IWorldGame {
public:
    // The level start: start time, level information, objects that live as long as the level.
    virtual void StartLevel(World& world) = 0;
    // The game's step; a step of 0 takes the frame time from the engine timer.
    virtual void Update(float step, bool flag) = 0;
    virtual void PrepareDataForRender() = 0;
    // The queued per-object steps of the object container.
    virtual void ProcessQueuedIds() = 0;
    // The dynamic scene's debug drawing.
    virtual void RenderDebugInfo() = 0;
    // The space of the static world's geoms; null while the game has none.
    virtual dSpaceID GetPhysicsSpace() = 0;
    // The obstacle shape of a static-obstacle box (held by the cells that link it), or null.
    virtual ICellShape* CreateIntersectionShape(const tkx::OrientedBox& box) = 0;
    // The game time in milliseconds.
    virtual int64_t GetGameTimeMs() = 0;
    // Switches the shadows of the dynamic scene's objects on or off.
    virtual void ApplyShadowVisibility(bool visible) = 0;

protected:
    virtual ~IWorldGame() = default;
};

// A loaded player pass map: a square of 2-bit cells (0 free, 1 wall, 2 slow zone).
class IPlayerPassMap {
public:
    virtual ~IPlayerPassMap() = default;
    virtual uint32_t GetSideSize() const = 0;
    // x and y below the side.
    virtual uint32_t GetCell(uint32_t x, uint32_t y) const = 0;
};

// What the World uses of the model and scene-resource code.
class IWorldResources {
public:
    // Appends the prefabs of a prefab list file to the world's prefab list; false when the file
    // cannot be read.
    virtual bool CreatePrefabsFromFile(const CStr& path) = 0;
    virtual void ReleasePrefabs() = 0;
    // The environment cube map the model loader puts in place of cube-map textures.
    virtual void SetGlobalCubeMap(const CStr& path) = 0;
    // The map, or null when the file does not load.
    virtual std::unique_ptr<IPlayerPassMap> LoadPlayerPassMap(const CStr& path) = 0;

protected:
    virtual ~IWorldResources() = default;
};

// The water fields of the current weather record, as stored (not blended with the previous
// weather), and its current sun colour in 0..255; the defaults stand while there is no weather.
struct WaterWeather {
    float speed = 0.52f;
    float waveHSmall = 0.0f, waveHBig = 0.0f;
    float waveSizeSmall = 1.0f, waveSizeBig = 1.0f;
    float courseAngle = 0.0f;
    float specularS = 0.005f, specularM = 200.0f;
    float sun[3] = {255.0f, 255.0f, 255.0f};
};

// The weather manager as the World drives it.
class IWorldWeather {
public:
    // Colour types of GetColor.
    enum ColorType : int {
        kFog = 1,
        kAmbient,
        kDiffuse,
        kSun,
        kPlant,
        kPlantDiffuse,
        kSpecular,
        kModelAmbient,
        kModelDiffuse,
    };
    // Times of day.
    enum TimeOfDay : int { kSunrise = 0, kDay = 1, kSunset = 2, kNight = 3 };

    virtual void CreateSkyBuffers() = 0;
    virtual bool Load(const CStr& path) = 0;
    // False when there is no weather.
    virtual bool ApplyCurrentWeather() = 0;
    virtual void Update() = 0;
    virtual void Unload() = 0;
    // Packed 0xFFRRGGBB of the current weather.
    virtual uint32_t GetColor(int type) = 0;
    virtual int GetTimeOfDay() = 0;
    virtual CVector GetWind() = 0;
    // Whether the current weather casts shadows.
    virtual bool GetShadowVisibility() = 0;
    // How much light the current weather's shadows let through, as stored.
    virtual float GetShadowTransparency() = 0;
    virtual void UpdateSkyDome() = 0;
    virtual void RenderSky(bool reflection) = 0;
    // The factor that stretches the terrain's fog band (1 leaves it as it is).
    virtual float GetDistanceFactor() = 0;
    // The big and the small wave height of the current weather record, as stored.
    virtual void GetWaterWaveHeights(float& big, float& small) = 0;
    virtual WaterWeather GetWaterWeather() = 0;
    // The current weather places its effects around the camera, once a drawn frame.
    virtual void PlaceEffects() = 0;

protected:
    virtual ~IWorldWeather() = default;
};

// The road network as the World drives it.
// Picks the road pieces that a pass lights or shadows (the callers test the piece's bounding
// sphere).
class IRoadNodeFilter {
public:
    virtual bool Accept(const RoadNode& node) const = 0;

protected:
    ~IRoadNodeFilter() = default;
};

class IWorldRoads {
public:
    virtual void Init() = 0;
    virtual bool LoadRoadSets(const CStr& path) = 0;
    virtual bool LoadRoads(const CStr& path) = 0;
    virtual void Clear() = 0;
    // Takes every road wrapper out of the collision cells of its rectangle, while the cells exist.
    virtual void UnlinkGeomsFromCells() = 0;
    // Frees the road wrappers (geoms first).
    virtual void ReleaseGeoms() = 0;
    // Stamps the pieces within the frame's view, once a frame after the landscape's visibility.
    virtual void MarkVisibleNodes() = 0;
    // Draws the road pieces of the listed cells (keys column + row x 65536) that are visible this
    // frame and that the filter (if any) accepts, in the pass of the kind (5: the particles'
    // projected splats); false when there is nothing to draw with.
    virtual bool Render(const tkx::Vector<int32_t>& cells, int kind, const IRoadNodeFilter* filter) = 0;

protected:
    virtual ~IWorldRoads() = default;
};

// Not owned; null members are absent services, but for the weather: without one the World
// uses its own WeatherManager.
struct WorldServices {
    IWorldHost* host = nullptr;
    IWorldGame* game = nullptr;
    IWorldResources* resources = nullptr;
    IWorldWeather* weather = nullptr;
    IWorldRoads* roads = nullptr;
};
