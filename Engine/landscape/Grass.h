// The grass of a level: many small instanced models (tufts, flowers) scattered over the terrain.
// They live in a fixed grid of 256 x 256 tiles of 32 units (8192 units per side); a tile holds
// one group per grass model and a group its instances (position, scale, yaw). Up to 20 grass
// models are prepared for instanced drawing (GrassModel.h). The Landscape owns one Grass: its
// level load calls LoadShaders and then Load on the level's "grass.xml" (a chunk file despite the
// name, GrassFile.h), Unload calls Clear, and its frame draws the grass (LandscapeGrass.cpp)
// through CollectVisible and DrawInstances, which the shadow pass also calls for its own cells.
// The editing operations are for tools; the game only loads, draws, saves and clears.
//
// An instance id is tile slot x 65536 + group slot x 256 + instance slot (the slots are the
// positions in the grid, in the tile's groups and in the group's instances), 64 bits wide since
// the upper tile slots pass 2^31, -1 for none: AddInstance gives
// no id (-1) to an instance whose slots would not fit, and RemoveInstance refuses ids whose slots
// are out of range. Data changes on the main thread only; the drawing reads it without a lock.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/landscape/GrassModel.h"

#include <cstdint>

class Landscape;

namespace tkx {
class IDevice;
class IHlslShader;
}  // namespace tkx

struct GrassInstance : tkx::KernelHeap {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float scale = 1.0f;
    float sinYaw = 0.0f, cosYaw = 1.0f;
};

struct GrassGroup : tkx::KernelHeap {
    ~GrassGroup();
    int32_t m_model = 0;
    // The non-null entries of m_instances.
    int32_t m_instanceCount = 0;
    tkx::Vector<GrassInstance*> m_instances;
};

struct GrassTile : tkx::KernelHeap {
    ~GrassTile();
    // The non-null entries of m_groups.
    int32_t m_groupCount = 0;
    // Kept with the tile in the file; used nowhere else.
    int32_t m_spare = 0;
    tkx::Vector<GrassGroup*> m_groups;
};

// What the culling of one frame left out, added up by CollectVisible.
struct GrassStatistics {
    int tilesCulled = 0;
    int farAway = 0;
    int behindCamera = 0;
    int outsideFrustum = 0;
};

class Grass {
public:
    static constexpr int kGridSide = 256;
    static constexpr int kTileCount = kGridSide * kGridSide;
    static constexpr float kTileSize = 32.0f;
    static constexpr int kTilesPerCell = 4;
    static constexpr int kMaxModels = 20;
    // Entries of one collection (per pair of diffuse and lightmap textures).
    static constexpr int kMaxCollected = 2000;
    // Ids are exact for group and instance slots below this.
    static constexpr int kMaxSlot = 256;
    // The test file: LoadTestFile reads it, the vivisect command writes it.
    static constexpr const char* kTestFile = "data/testGrass.xml";

    explicit Grass(Landscape& landscape);
    ~Grass();
    Grass(const Grass&) = delete;
    Grass& operator=(const Grass&) = delete;

    // The shaders (their shadow-map variants too when shadow maps are available), then the empty
    // grid; false when a shader does not load.
    bool LoadShaders();
    // Adds the file's models and tiles to what is there; problems go to the log only.
    void Load(const CStr& path);
    // Load of kTestFile.
    void LoadTestFile();
    // Version 2; false when the file cannot be created.
    bool Save(const CStr& path) const;
    // Frees every tile and the grid, the model table and the four shaders.
    void Clear();

    // True when registered now or before (names compare lower-cased, byte for byte); false when
    // the table is full or the model does not load.
    bool RegisterModel(const CStr& name);
    int FindModel(const CStr& name) const;
    int GetModelCount() const { return m_modelCount; }
    const CStr& GetModelName(int index) const;
    const GrassModel& GetModel(int index) const { return m_models[index]; }

    // The instance's id; -1 with nothing added when there is no grid, the point lies outside it,
    // the model is not registered or the slots would not fit an id.
    int64_t AddInstance(int model, const CVector& position, float yaw, float scale, bool snapToGround);
    // False for an id that names no instance.
    bool RemoveInstance(int64_t id);
    // Instances with x0 < x < x1 and z0 < z < z1.
    void RemoveInstancesInRect(float x0, float z0, float x1, float z1);
    // Instances closer to the centre than the radius, horizontally.
    void RemoveInstancesInCircle(const CVector& centre, float radius);
    void ClearTile(int tx, int tz);
    // The nearest instance of the point's tile within 8 units (3D); -1 for none.
    int64_t FindNearestInstance(const CVector& point) const;
    void ScaleInstancesInCircle(const CVector& centre, float radius, float factor);
    // Every instance of the tiles under the rectangle back on the terrain.
    void SnapToGround(float x0, float z0, float x1, float z1);

    static int64_t MakeInstanceId(int tileSlot, int groupSlot, int instanceSlot)
    {
        return int64_t(tileSlot) * 65536 + groupSlot * kMaxSlot + instanceSlot;
    }
    bool HasGrid() const { return !m_tiles.empty(); }
    // Null for an empty slot, a slot out of range or without a grid.
    const GrassTile* GetTile(int slot) const;
    int GetTileCount() const;

    // Render side. Appends the visible instances of the 16 tiles of landscape cell (cellX, cellZ)
    // while fewer than kMaxCollected are collected, counting what it leaves out.
    void CollectVisible(int cellX, int cellZ, int& count, const GrassInstance** instances, int* models);
    // Sorts the collection far to near and draws it in runs of one model, in batches of up to
    // P instances; without quiet adds the "grass polys" and "grass dips" lines.
    void DrawInstances(int count, const GrassInstance* const* instances, const int* models, bool quiet);
    GrassStatistics& Statistics() { return m_statistics; }
    tkx::IHlslShader* GetVertexShader(bool shadowMaps) const { return shadowMaps ? m_vsShadow : m_vs; }
    tkx::IHlslShader* GetPixelShader(bool shadowMaps) const { return shadowMaps ? m_psShadow : m_ps; }

private:
    tkx::IDevice* Device() const;
    void ReleaseShaders();
    void FreeTiles();
    // Frees the instance of the group at the slot and, when they empty, the group and the tile.
    void RemoveAt(int tileSlot, int groupSlot, int instanceSlot);
    // Tile range of [low, high] on one axis, clamped to the grid.
    static void TileRange(float low, float high, int& first, int& last);
    template <class Visit> void ForEachInstance(int tx0, int tz0, int tx1, int tz1, Visit visit);

    Landscape& m_landscape;
    // kTileCount entries while the grid exists, null = no grass.
    tkx::Vector<GrassTile*> m_tiles;
    GrassModel m_models[kMaxModels];
    int m_modelCount = 0;
    tkx::IHlslShader* m_vs = nullptr;
    tkx::IHlslShader* m_ps = nullptr;
    tkx::IHlslShader* m_vsShadow = nullptr;
    tkx::IHlslShader* m_psShadow = nullptr;
    GrassStatistics m_statistics;
};
