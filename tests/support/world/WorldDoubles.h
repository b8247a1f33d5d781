// Doubles of the services a World reaches (Engine/world/WorldServices.h): each records its calls
// as texts into one shared list, so a test can check what was called and in which order, and
// answers what the test set.
#pragma once
#include "Core/math/CVector.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldServices.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

using CallList = std::vector<std::string>;

// Records the loading steps with their arguments. GetUiString leaves no entry; it returns the id
// in angle brackets, so a text looked up by id can be recognised when it turns up in a
// DrawLoadingScreen entry.
class RecordingWorldHost final : public IWorldHost {
public:
    // The list is held by reference and must outlive the double, here and in the other doubles.
    explicit RecordingWorldHost(CallList& calls) : m_calls(calls) {}
    bool LoadServers(const CStr& level, const CStr& common, bool plain) override
    {
        // Paths "a" and "b" with plain set give "LoadServers a b plain"; without it the entry ends
        // after the second path.
        m_calls.push_back(std::string("LoadServers ") + level.c_str() + " " + common.c_str() + (plain ? " plain" : ""));
        return loadServersResult;
    }
    void FinishServerLoading() override { m_calls.push_back("FinishServerLoading"); }
    void SyncServersForRender() override { m_calls.push_back("SyncServersForRender"); }
    void DrawLoadingScreen(int progress, const CStr& text) override
    {
        m_calls.push_back("DrawLoadingScreen " + std::to_string(progress) + " " + text.c_str());
    }
    CStr GetUiString(const char* id) override { return CStr("<") + id + ">"; }

    // Set to false before loading to play a host whose servers fail; the call is recorded either
    // way.
    bool loadServersResult = true;

private:
    CallList& m_calls;
};

// Records the calls that make the game act. The physics space and the game time are plain answers
// from the public fields and leave no entry, so reading them does not disturb a check of the call
// order.
class RecordingWorldGame final : public IWorldGame {
public:
    explicit RecordingWorldGame(CallList& calls) : m_calls(calls) {}
    void StartLevel(World&) override { m_calls.push_back("StartLevel"); }
    void Update(float step, bool flag) override
    {
        // std::to_string writes six decimals, so a step of 0.5 with the flag set gives "GameUpdate
        // 0.500000 1"; a test must compare with that form.
        m_calls.push_back("GameUpdate " + std::to_string(step) + (flag ? " 1" : " 0"));
    }
    void PrepareDataForRender() override { m_calls.push_back("GamePrepareDataForRender"); }
    void ProcessQueuedIds() override { m_calls.push_back("ProcessQueuedIds"); }
    void RenderDebugInfo() override { m_calls.push_back("RenderDebugInfo"); }
    dSpaceID GetPhysicsSpace() override { return space; }
    ICellShape* CreateIntersectionShape(const tkx::OrientedBox&) override
    {
        // The request is noted but no shape is made, so the caller has to cope with null.
        m_calls.push_back("CreateIntersectionShape");
        return nullptr;
    }
    int64_t GetGameTimeMs() override { return gameTimeMs; }
    void ApplyShadowVisibility(bool visible) override
    {
        m_calls.push_back(visible ? "ApplyShadowVisibility 1" : "ApplyShadowVisibility 0");
    }

    dSpaceID space = nullptr;
    int64_t gameTimeMs = 0;

private:
    CallList& m_calls;
};

// A pass map of the given side whose cells the test sets; it counts its reads into a record the
// test keeps (the World releases the map after its walk).
class FakePassMap final : public IPlayerPassMap {
public:
    // A read outside the map raises both counters, so the reads that hit the map are cells minus
    // outside.
    struct Reads {
        int cells = 0;
        int outside = 0;
    };

    // The cells start at 0. The record belongs to the test and must outlive the map, which is why
    // the counts can still be read after the map is gone.
    FakePassMap(uint32_t side, Reads& reads) : m_side(side), m_cells(size_t(side) * side, 0), m_reads(reads) {}
    uint32_t GetSideSize() const override { return m_side; }
    uint32_t GetCell(uint32_t x, uint32_t y) const override
    {
        // Counting comes before the range check so that outside reads are included in the total.
        ++m_reads.cells;
        if (x >= m_side || y >= m_side) {
            ++m_reads.outside;
            return 0;
        }
        // x selects the run of m_side cells and y the place within it: with side 32, cell (2, 5)
        // is at 2 x 32 + 5 = 69. SetCell uses the same order.
        return m_cells[size_t(x) * m_side + y];
    }
    // Unlike GetCell this has no range check, so x and y must both be below the side.
    void SetCell(uint32_t x, uint32_t y, uint32_t value) { m_cells[size_t(x) * m_side + y] = value; }

private:
    uint32_t m_side;
    std::vector<uint32_t> m_cells;
    Reads& m_reads;
};

// Answers prefab and pass-map requests from what the test put into the public fields. Cube map
// paths go to a list of their own, so their order relative to the recorded calls is not kept.
class RecordingWorldResources final : public IWorldResources {
public:
    explicit RecordingWorldResources(CallList& calls) : m_calls(calls) {}
    bool CreatePrefabsFromFile(const CStr& path) override
    {
        m_calls.push_back(std::string("CreatePrefabsFromFile ") + path.c_str());
        // Only the presence of the path counts; the mapped bool is not read.
        return prefabFiles.count(path.c_str()) != 0;
    }
    void ReleasePrefabs() override
    {
        m_calls.push_back("ReleasePrefabs");
        // The entry is already in the list when the callback runs, so a callback that looks at the
        // calls finds "ReleasePrefabs" last.
        if (onReleasePrefabs)
            onReleasePrefabs();
    }
    void SetGlobalCubeMap(const CStr& path) override { cubeMaps.push_back(path.c_str()); }
    std::unique_ptr<IPlayerPassMap> LoadPlayerPassMap(const CStr& path) override
    {
        m_calls.push_back(std::string("LoadPlayerPassMap ") + path.c_str());
        // Moving hands the map to the caller and leaves the field null, so a second load returns
        // null unless the test sets a new map.
        return std::move(passMap);
    }

    // Runs when the prefabs are released (a test looks at the world's state then).
    std::function<void()> onReleasePrefabs;
    // The prefab files that load.
    std::map<std::string, bool> prefabFiles;
    // Paths given to SetGlobalCubeMap, in call order.
    std::vector<std::string> cubeMaps;
    // Handed out by the next LoadPlayerPassMap.
    std::unique_ptr<IPlayerPassMap> passMap;

private:
    CallList& m_calls;
};

// Records the calls that change or draw the weather and always reports success for loading and
// applying it. The getters answer from the public fields without an entry, so a test can set a
// field between two frames and see only the effect on the caller.
class RecordingWorldWeather final : public IWorldWeather {
public:
    explicit RecordingWorldWeather(CallList& calls) : m_calls(calls) {}
    void CreateSkyBuffers() override { m_calls.push_back("CreateSkyBuffers"); }
    bool Load(const CStr& path) override
    {
        m_calls.push_back(std::string("WeatherLoad ") + path.c_str());
        return true;
    }
    bool ApplyCurrentWeather() override
    {
        m_calls.push_back("ApplyCurrentWeather");
        return true;
    }
    void Update() override { m_calls.push_back("WeatherUpdate"); }
    void Unload() override { m_calls.push_back("WeatherUnload"); }
    uint32_t GetColor(int type) override
    {
        const auto found = colors.find(type);
        // The fallback puts the type into the low bits of an opaque colour: type 5 gives
        // 0xFF000005. Unset types thus stay distinct, and a test can tell which one was asked for.
        return found != colors.end() ? found->second : 0xFF000000u | uint32_t(type);
    }
    int GetTimeOfDay() override { return timeOfDay; }
    CVector GetWind() override { return CVector(1.0f, 0.0f, 0.0f); }
    bool GetShadowVisibility() override { return shadowVisibility; }
    float GetShadowTransparency() override { return shadowTransparency; }
    void UpdateSkyDome() override { m_calls.push_back("UpdateSkyDome"); }
    void RenderSky(bool reflection) override { m_calls.push_back(reflection ? "RenderSky reflection" : "RenderSky"); }
    float GetDistanceFactor() override { return distanceFactor; }
    void GetWaterWaveHeights(float& big, float& small) override
    {
        big = waveBig;
        small = waveSmall;
    }
    WaterWeather GetWaterWeather() override { return water; }
    void PlaceEffects() override { m_calls.push_back("PlaceEffects"); }

    int timeOfDay = kDay;
    // Colours by type; the others are 0xFF000000 | type.
    std::map<int, uint32_t> colors;
    bool shadowVisibility = true;
    float shadowTransparency = 0.5f;
    float distanceFactor = 1.0f;
    float waveBig = 0.0f;
    float waveSmall = 0.0f;
    WaterWeather water;

private:
    CallList& m_calls;
};

// Records the road calls. Both loads succeed whatever the path, and Render reports whether it was
// given cells at all.
class RecordingWorldRoads final : public IWorldRoads {
public:
    explicit RecordingWorldRoads(CallList& calls) : m_calls(calls) {}
    void Init() override { m_calls.push_back("RoadsInit"); }
    bool LoadRoadSets(const CStr& path) override
    {
        m_calls.push_back(std::string("LoadRoadSets ") + path.c_str());
        return true;
    }
    bool LoadRoads(const CStr& path) override
    {
        m_calls.push_back(std::string("LoadRoads ") + path.c_str());
        return true;
    }
    void Clear() override { m_calls.push_back("RoadsClear"); }
    void UnlinkGeomsFromCells() override
    {
        m_calls.push_back("RoadsUnlinkGeomsFromCells");
        // Runs after the entry is added and before the caller goes on, so a test can look at the
        // state the world is in while the geoms are being unlinked.
        if (onUnlink)
            onUnlink();
    }
    void ReleaseGeoms() override { m_calls.push_back("RoadsReleaseGeoms"); }
    void MarkVisibleNodes() override { m_calls.push_back("RoadsMarkVisibleNodes"); }
    // "RoadsRender <kind>:" and the cell keys.
    bool Render(const tkx::Vector<int32_t>& cells, int kind, const IRoadNodeFilter*) override
    {
        // Kind 1 with cells 3 and 7 gives "RoadsRender 1: 3 7"; with no cells the entry is
        // "RoadsRender 1:" and the result is false.
        std::string call = "RoadsRender " + std::to_string(kind) + ":";
        for (const int32_t cell : cells)
            call += " " + std::to_string(cell);
        m_calls.push_back(call);
        return !cells.empty();
    }

    // Runs inside UnlinkGeomsFromCells.
    std::function<void()> onUnlink;

private:
    CallList& m_calls;
};

// One of each double over one call list.
struct WorldDoubles {
    // Declared first because members are built in this order and the doubles below bind a
    // reference to it; it is also destroyed last.
    CallList calls;
    RecordingWorldHost host{calls};
    RecordingWorldGame game{calls};
    RecordingWorldResources resources{calls};
    RecordingWorldWeather weather{calls};
    RecordingWorldRoads roads{calls};

    // The pointers lead into this object, so it must stay in place and outlive the World built
    // from them.
    WorldServices Services() { return {&host, &game, &resources, &weather, &roads}; }
};

}  // namespace test
