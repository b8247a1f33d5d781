// The landscape is the terrain of a level: a square height field of N = 16 x L height cells of
// 8 units (L = the level's LEVELSIZE; (N+1)^2 vertices), a coarse water map of 4L x 4L water
// cells of 32 units (signed 16-bit heights in steps of 0.12 units, 0 = dry), per-vertex
// normals, the bounds of every 128-unit landscape cell and 32-unit water cell, and the beach
// waves of the shore strips. It is a scene node so that the scene graph can hold it, but each
// World embeds one for its whole life and reuses it for every level: Load reads the level's
// files in a fixed order, CreateFlat makes a flat landscape without files, Unload releases
// everything a load built.
//
// y is up; world coordinates become cell indices by truncation toward zero; terrain normals keep
// their components in the order (x, z, y). Every geometric question to the terrain (height,
// normal, ray, cell bounds) is answered here; points outside the grid get fixed defaults
// (height 0, normal straight up, no hit). Each vertex carries a land type (LandTypes.h). The
// water is LandscapeWater.cpp, the shores LandscapeShores.cpp, the roads LandscapeRoads.cpp, the
// collision drawing LandscapeCollisionDebug.cpp, the grass is the landscape's Grass (Grass.h,
// LandscapeGrass.cpp); the collision cells hand the static world to the physics
// (LandscapeCollision.cpp).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/cvar/CVar.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Engine/landscape/CellLayerGroups.h"
#include "Engine/landscape/CellStrip.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/Grass.h"
#include "Engine/landscape/LandTypes.h"
#include "Engine/landscape/NodeStaticsTable.h"
#include "Engine/landscape/WaterTexels.h"
#include "Engine/scene/Frustum.h"
#include "Engine/scene/LensFlare.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/ISceneShadowReceivers.h"
#include "Engine/scene/nodes/SgNode.h"
#include "dxrender9/DeviceTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ode/common.h>

class GeomObject;
class GeomObjectLandscape;
class ICellShape;
class World;
struct AABB;
struct LandscapeVertex;
struct TerrainGrid;
struct TexGridLayout;

namespace tkx {
class ChunkFile;
class IAsmShader;
class IDevice;
class IEffect;
class IHlslShader;
class ProfilerSection;
class Query;
struct CounterEntry;
}  // namespace tkx

// The height and water range of one grid cell.
struct CellBounds {
    // Between the lowest sample minus 64 and the lowest sample (see ComputeBounds).
    float lowHeight = 999999.0f;
    // Between the highest sample and the highest sample plus 64.
    float highHeight = -999999.0f;
    // Landscape cells only: 1 when a water cell inside is wet, with the range of their surfaces.
    uint8_t hasWater = 0;
    float lowWater = 999999.0f;
    float highWater = -999999.0f;
};

// One wave of the beach-set file: two animated terms of the shore strips' texture coordinates.
// A negative fixed value (tcomp, scomp) animates its term with level, amplitude, phase and
// frequency.
struct BeachWave {
    float tcomp = -1.0f;
    float tlevel = 0.1f;
    float tamplitude = 0.25f;
    float tphase = 0.0f;
    float tfreq = 0.2f;
    float scomp = -1.0f;
    float slevel = 2.0f;
    float samplitude = 0.9f;
    float sphase = 0.15f;
    float sfreq = 0.2f;
    tkx::TexHandle texture = -1;
};

class Landscape : public SgNode, public ISceneLandscape, public ISceneShadowReceivers {
public:
    static constexpr int kHeightCellsPerCell = 16;
    static constexpr int kHeightCellsPerWaterCell = 4;
    static constexpr int kWaterCellsPerCell = kHeightCellsPerCell / kHeightCellsPerWaterCell;
    static constexpr float kHeightCellSize = 8.0f;
    static constexpr float kCellSize = 128.0f;
    // Water heights and 16-bit height samples count in steps of 0.12 units.
    static constexpr float kHeightStep = 0.12f;
    static constexpr float kStepsPerUnit = 8.333334f;
    static constexpr float kBoundsPadding = 64.0f;
    static constexpr int kOcclusionQueries = 3;

    // The device resources of the landscape's life (queries, the shore effect, the shader set);
    // every other handle -1 and every array empty.
    Landscape();
    // Unload, then the resources of the constructor.
    ~Landscape() override;
    // Asserts: a landscape is never copied.
    Object* Clone() const override;
    // Asserts: the landscape draws through World::Draw only.
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void SetWorld(World* world) { m_world = world; }

    // Reads the World's level: beach waves, height field, water map, normals, land types,
    // bounds, water, view radius, shore lines, grass, cell mesh, border fog, collision cells.
    // False only when the height field cannot be opened.
    bool Load();
    // Releases everything Load or CreateFlat built; safe on an empty landscape.
    void Unload();
    // A landscape of the level's size at one height, without files; true.
    bool CreateFlat(float height);
    // The raw 32-bit float height field of N + 32 x border samples per side, the border
    // repeating vertex (0, 0); false when the file cannot be written.
    bool SaveHeights(const CStr& path, int border);

    // Rebuilds both bounds grids and sets the level's water level: the surface height shared by
    // the most wet water cells (the lowest on a tie), 0 when the map is dry.
    void ComputeCellBounds();
    // count x count records, each over step x step height samples (step 16 or 4; at 4 the
    // water cells also widen the water range of their landscape cell).
    void ComputeBounds(tkx::Vector<CellBounds>& out, int count, int step);
    // The water surface height of a water cell; 0 when dry or outside the map.
    float GetHeightSample(int col, int row) const;

    // clamp(trunc(setting x 8 + 4), 4, 12): landscape cells drawn around the camera.
    static int GetViewCellRadius(float setting);
    // The side of the water-cell grid, 4 x L.
    int GetCollisionGridSize() const;

    // The beach waves' animation: (t mod p) x 2 pi / p with t the timer's milliseconds and
    // p = int(1000 / frequency); 0 for a frequency without a whole period of at least 1 ms.
    static float WavePhase(float frequency);
    static float WaveValue(float x, float level, float amplitude, float offset);

    // Heights. GetHeight interpolates over the two triangles of the height cell, split from
    // (col+1, row) to (col, row+1); 0 outside the cells 0..N-1 (a point between -8 and 0 falls
    // into cell 0 and extends its triangle).
    float GetHeight(float x, float z) const;
    // GetHeight raised to at least -999999 (deepFloor) or -99999; cellHint has no effect.
    float GetHeightClamped(float x, float z, int cellHint, int deepFloor) override;
    // 0 outside 0..N.
    float GetVertexHeight(int col, int row) const;
    // No check: the caller keeps col and row in 0..N.
    void SetVertexHeight(int col, int row, float h);
    // Writes vertex (trunc(x / 8), trunc(z / 8)) when both are in 0..N-2; normals and the cell
    // mesh are left as they are (ComputeNormals, then RefreshVertices).
    void SetHeight(float x, float z, float h);
    // N+1.
    int GetVertexCount() const { return m_size + 1; }

    // The normal (x, z, y) of the vertex at the far corner of the height cell holding the point;
    // (0, 0, 1) in the last row and column of cells and outside.
    CVector GetNormal(float x, float z) const;
    // Entry (col, row) of the rectangle inside 0..N-1 gets GetNormal(8 col, 8 row); true.
    bool ComputeNormals(int col0, int row0, int cols, int rows);
    // Copies heights and normals of the landscape cells the vertex rectangle touches (one vertex
    // around it included) into the cell mesh; true. Nothing is written without a mesh or when
    // its lock fails.
    bool RefreshVertices(int col0, int row0, int cols, int rows);

    // The first terrain triangle of the 17 x 17 quads from the cell's corner that the ray hits,
    // in scan order (TerrainGrid.h); t = -1 without a hit.
    bool IntersectRayCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction) const;
    // IntersectRayCell with t written only on a hit: the scene graph's ray query calls it with a
    // unit direction for every landscape cell along the ray.
    bool TraceCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction,
                   bool ignored) const override;
    SgNode* GetTerrainNode() override { return this; }
    void RenderShadowMapCells(tkx::Vector<int32_t> cells) override { RenderDepthCells(std::move(cells)); }

    // Cell bounds. Outside the grid: an empty range (low 999999, high -999999) and no water.
    void GetCellHeightBounds(float& low, float& high, int cellCol, int cellRow) const override;
    void GetCellWaterBounds(float& low, float& high, int cellCol, int cellRow) const;
    bool CellHasWater(int cellCol, int cellRow) const;
    bool IsWaterCellWet(int col, int row) const;
    static float GetWaterHeightStep() { return kHeightStep; }
    // min y and max y of the box from the landscape cells in [minX, maxX) x [minZ, maxZ) (by
    // cell index, upper ends excluded): their height ranges, raised to their highest water; then
    // max y + 128 + extra. With no cell inside: 999999 and -999999 + 128 + extra.
    void FitBoxToTerrain(AABB& box, float extra) const;

    // The scene's questions (Engine/scene/ISceneLandscape.h).
    void FitBoxHeight(AABB& box, float margin) override { FitBoxToTerrain(box, margin); }
    void MoveNodeCollision(SgNode* node) override;
    void UnlinkNodeCollision(SgNode* node, int x, int z, bool last) override;

    // The normal-map file (NormalMapFile.h): Load reads it into the normals, SaveNormalMap writes
    // them for tools. False with a log line when the file is refused or cannot be written.
    bool LoadNormalMap(const CStr& path);
    bool SaveNormalMap(const CStr& path) const;

    // Land types (LandTypes.h, TilesFile.h, TileSetFile.h). ReadTiles takes the tile map and
    // names from chunk 1 of an open tiles file, or the default pattern when the file has none,
    // then merges the catalogue and builds every cell's list.
    void ReadTiles(tkx::ChunkFile& file);
    // Editing: opens, ReadTiles, ReloadDetailTextures; true.
    bool LoadTiles(const CStr& path);
    // Compacts the land types, then writes the map and the used names; false when the file
    // cannot be created.
    bool SaveTiles(const CStr& path);
    // Merges data/tiles/tileInfo.xml by name: known types take file and pass mask (and reload
    // their texture), unknown ones are appended without a texture.
    void LoadTileSet();
    // Writes every land type to data/tiles/tileInfo.xml.
    void SaveTileSet() const;
    // The land type whose file is the normalised path, or a new one made from the path.
    int AddDetailTexture(const CStr& path);
    // Renumbers the land types: those the map uses first, in ascending order, then the others;
    // returns how many the map uses.
    int CompactDetailTextures();
    void BuildCellTiles(int cellX, int cellZ);
    void BuildAllCellTiles();
    // Sets the vertices' land types (loading a type's texture on first use) and rebuilds the
    // lists of the cells that hold them.
    void PaintTiles(const tkx::Vector<TileEdit>& edits);
    // The filter setting g_texturesFilter on every land-type texture.
    void ReloadDetailTextures();
    void ReleaseDetailTextures();
    // data/tiles/<file> with wrapping on both axes; -1 when it does not load.
    tkx::TexHandle LoadTileTexture(const CStr& file);
    // (N+1)^2 land types, index z * (N+1) + x.
    const tkx::Vector<uint8_t>& GetTileMap() const { return m_tileMap; }
    const tkx::Vector<DetailTexture>& GetDetailTextures() const { return m_detailTextures; }
    // Indexed [cell column][cell row].
    const tkx::Vector<tkx::Vector<CellTiles>>& GetCellTiles() const { return m_cellTiles; }

    // N, the height cells per side.
    int GetSize() const { return m_size; }
    // (N+1)^2 heights, index z * (N+1) + x; empty while unloaded.
    const tkx::Vector<float>& GetHeights() const { return m_heights; }
    // (4L)^2 water cells, index row * 4L + col.
    const tkx::Vector<int16_t>& GetWaterMap() const { return m_waterMap; }
    // (N+1)^2 normals as (x, z, y).
    const tkx::Vector<CVector>& GetNormals() const { return m_normals; }
    const tkx::Vector<CellBounds>& GetCellBounds() const { return m_cellBounds; }
    const tkx::Vector<CellBounds>& GetWaterCellBounds() const { return m_waterCellBounds; }
    const tkx::Vector<BeachWave>& GetBeachWaves() const { return m_beachWaves; }
    int GetVisibleCellRadius() const { return m_visibleCellRadius; }
    tkx::IEffect* GetShoresShader() const { return m_shoresShader; }
    tkx::Query* GetOcclusionQuery(int index) const { return m_queries[index]; }

    // The shader set: [1] are the shadow-map variants; the combined pixel stages by the land
    // types of a triangle group, 1 to 3.
    struct Shaders {
        tkx::IHlslShader* solidVs[2] = {};
        tkx::IHlslShader* solidPs[2] = {};
        tkx::IHlslShader* combinedVs[2] = {};
        tkx::IHlslShader* combinedPs[CellLayerGroup::kMaxSlots][2] = {};
        tkx::IHlslShader* detailVs = nullptr;
        tkx::IHlslShader* detailPs = nullptr;
        tkx::IHlslShader* zPassVs = nullptr;
        tkx::IHlslShader* zPassPs = nullptr;
    };
    const Shaders& GetShaders() const { return m_shaders; }
    bool UsesPs20() const { return m_usePs20; }
    bool CalculatesLight() const { return m_calculateLight; }
    // Chooses the defines and loads the shader set (the constructor calls it).
    void LoadShaders();
    void ReleaseShaders();

    // Collision cells (LandscapeCollision.cpp): the grid of L x L cells of 128 units that Load
    // and CreateFlat build, with a water quad for every wet water cell, and the terrain wrapper,
    // which no cell holds and which stays enabled. The statics of scene nodes, the obstacle
    // shapes and the pass-map boxes are linked into the cells under them; UpdateCollisionCells
    // re-evaluates the dirty cells once per world update (CollisionCells.h).
    // Null outside 0 .. L - 1 and while no grid exists.
    CollisionCell* GetCollisionCell(int x, int z) const;
    const CollisionCells& GetCollisionCells() const { return m_collisionCells; }
    // The cgDraw view (Engine/landscape/PhysicsDebugDraw.h): with the variable on, every enabled
    // static wrapper of every active cell in wireframe, once per cell that holds it; a frame
    // drawn off the main thread shows none. The render calls it once a frame with true.
    void DrawCollisionDebug(bool enabled);
    // A geom at its world place through the application's debug drawing.
    static void DrawDebugGeom(dGeomID geom);
    GeomObjectLandscape* GetGeomObject() const { return m_geomObject; }
    // The statics of the node and of all its descendants, linked into the cells of the node's
    // world box; nothing when its parameter 4356 is set and 4358 is not. Statics of a cell that
    // is active are enabled at once.
    void LinkNodeCollision(SgNode* node);
    // The node's intersection shape (parameter 8718) while its parameter 4356 is 0.
    void LinkNodeShape(SgNode* node);
    // A reference to the shape in every cell under its bounds.
    void LinkIntersectionShape(ICellShape* shape);
    // The box of pass-map cell (i, j) (16 units each) on the terrain; disabled until its cell
    // turns active.
    void CreatePassCell(int i, int j, bool slowZone);
    void UpdateCollisionCells();
    // Switches the node's statics regardless of the cells: on enables them, off disables them
    // and keeps the cells from enabling them.
    void SetStaticsEnabled(SgNode* node, bool on);
    // Logs every cell that still holds the id and asserts; a diagnostic.
    void CheckDeadObjId(int32_t id) const;
    // The height of the first surface below (x, y + 0.5, z); the terrain height when nothing is met.
    float TraceHeightBelow(const CVector& point, bool flag) const;
    void DestroyTerrainGeom();
    // Frees the terrain wrapper and builds it again from the height field.
    void RebuildTerrainGeom();
    // Copies the main thread's view of the landscape to the render side.
    void PrepareDataForRender();

    // The frame (LandscapeVisibility.cpp, LandscapeFrame.cpp, LandscapeReflection.cpp,
    // LandscapeZGuard.cpp). UpdateVisibleCells builds the view frustum of the frame, marks the
    // scene graph's grid (bit 1 for the view, bit 2 for the mirrored camera when water is in
    // view) and keeps the reflection request; with lockVis on it changes nothing. Render then
    // draws every pass tied to the terrain in its fixed order.
    void UpdateVisibleCells(bool renderReflection);
    void Render();
    void OnDeviceReset();
    // Depth only: a wall just beyond the fog end (unless the camera looks almost straight up or
    // down), the ceiling and the four walls of the level box.
    void RenderZGuard();
    // Main thread: the sphere against the frustum last handed over by PrepareDataForRender.
    bool IsSphereVisible(const CVector& centre, float radius);
    const Frustum& GetFrustum() const { return m_frustum; }
    const Frustum& GetReflectionFrustum() const { return m_reflectionFrustum; }
    // Some visible landscape cell within the view radius holds water.
    bool HasVisibleWater() const { return m_hasVisibleWater; }
    // The water visibility the water's probe reports (always true with r_waterInQuery off).
    bool IsWaterVisible() const { return m_waterVisible; }
    // 0 normal, 1 while the reflection is drawn, 2 the narrow band.
    int GetFogMode() const { return m_fogMode; }
    void SetFogMode(int mode) { m_fogMode = mode; }
    // Replaces the water's render targets (InitWater makes them), releasing the ones held; -1
    // for none (no reflection is drawn and no refraction copied without them).
    void SetWaterRenderTargets(tkx::TexHandle reflection, tkx::TexHandle refraction);
    // The mirror image through the plane a x + b y + c z = d (row-vector convention).
    static CMatrix ReflectionMatrix(const float plane[4]);

    // Render side (LandscapeTextureGrids.cpp, LandscapeRenderParams.cpp, LandscapeCellMesh.cpp,
    // LandscapeFarPass.cpp).
    // Texture grids: m_path/textures/diff<i><j>.dds and atten<timeOfDay><i><j>.dds, with the
    // fallbacks data/tiles/diff.dds and data/tiles/atten.dds. The old textures stay referenced
    // until both new grids are loaded. Indexed [cell column part][cell row part].
    using TexGrid = tkx::Vector<tkx::Vector<tkx::TexHandle>>;
    void LoadTileTextures(const CStr& timeOfDay);
    void ReleaseDiffuseTextures();
    void ReleaseLightmapTextures();
    void ReleaseTileTextures();
    const TexGrid& GetDiffuseTextures() const { return m_diffuseTextures; }
    const TexGrid& GetLightmapTextures() const { return m_lightmapTextures; }
    float GetDiffuseTexInset() const { return m_diffuseTexInset; }
    float GetLightmapTexInset() const { return m_lightmapTexInset; }
    // The texture over a landscape cell; -1 for an empty grid.
    tkx::TexHandle GetDiffuseTexture(int cellCol, int cellRow) const;
    tkx::TexHandle GetLightmapTexture(int cellCol, int cellRow) const;
    // (cellCol / k) + (cellRow / k) x 65536: the grouping key of the texture over the cell.
    int GetDiffuseTexKey(int cellCol, int cellRow) const;
    int GetLightmapTexKey(int cellCol, int cellRow) const;
    // The world-space transform (TexGridLayout.h) of the texture over cell (a, b), or of grid
    // indices (a, b) when inCells is false.
    std::array<float, 4> GetDiffuseTexParams(int a, int b, bool inCells) const;
    std::array<float, 4> GetLightmapTexParams(int a, int b, bool inCells) const;
    // (2 m + k) x 128, m = 0.3 cells of margin (0 for a one-row grid).
    float GetDiffuseTexWorldSize() const;
    // Every diffuse texture back to its DDS file with a full mip chain; false when a file
    // failed (the others are still written).
    bool SaveDiffuseTextures();

    // Render parameters. The border fog: row vector (x, y, z, 1) x matrix = the distances from
    // the lines 8 units inside the map edges; x scale = 0 there and 1 at BORDER_FOG_LENGTH cells.
    const float* GetBorderFogMatrix() const { return m_borderFogMatrix; }
    const float* GetBorderFogScale() const { return m_borderFogScale; }
    // clamp(trunc(setting x 12), 0, 12): the radius of full-detail drawing in cells.
    static int GetDetailCellRadius(float setting);
    // Negates lsWireframe through the console-variable setter (a read-only one stays).
    void ToggleWireframe();
    // The fog band in world units and the three fog factors of the terrain shaders, for the view
    // distance the frame draws (lsViewDistanceDivider, or the reflection's shorter one while the
    // reflection is drawn) and the fog mode.
    void GetFogRange(float& start, float& end) const override;
    CVector& GetFogParams(CVector& out) const;
    // The view-distance setting the frame's passes use now.
    float GetViewDistanceDivider() const;
    bool IsReflectionRequested() const { return m_renderReflection; }
    // Hands the last drawn frustum to the main thread's sphere tests.
    void CopyFrustumForQueries() { m_queryFrustum = m_frustum; }
    const Frustum& GetQueryFrustum() const { return m_queryFrustum; }

    // The cell mesh: one static buffer "SolidLandscape" of L x L x 289 vertices and four index
    // lists of one cell (CellStrip.h); -1 while unbuilt.
    int GetCellVertexBuffer() const { return m_cellVb; }
    int GetCellIndexBuffer(int level) const { return m_cellIbs[level]; }
    int GetCellPrimitives(int level) const { return m_cellIbPrims[level]; }
    // The far pass over the walker's visible cells: kind 0 normal (rings from the full-detail
    // radius out), 1 reflection, 2 refraction (rings from 0); lod picks the index list.
    void RenderFar(int kind, int lod);
    // One cell with an effect at level 0.
    void RenderCell(int cellCol, int cellRow, tkx::IEffect* effect) override;
    // The roads of the cells in the pass of the kind, through the World's road network.
    void RenderCellRoads(const tkx::Vector<int32_t>& cells, int kind) override;
    // Depth only; key = cx + cz x 65536. Keys outside the map are skipped.
    void RenderDepthCells(tkx::Vector<int32_t> cells);
    // The visible cells of rings firstRing .. endRing - 1 around the camera through
    // RenderDepthCells.
    void RenderDepthInRadius(int firstRing, int endRing);
    // ambient and diffuse as (r, g, b) in 0..1: on the vertex shader with the light direction
    // when the shaders compute the light, else on the pixel shader.
    void SetLightingConstants(tkx::IHlslShader* vs, tkx::IHlslShader* ps, const CVector& ambient,
                              const CVector& diffuse);
    // c5 of the cell; c6 and c7 (c7 not with g_calcLsLight) for kinds 1 and 2.
    void SetCellTexCoordConstants(int kind, int cellCol, int cellRow);

    // Grass (Grass.h, LandscapeGrass.cpp). LoadGrassShaders loads the grass shaders and makes
    // the empty grass grid; false when a shader does not load. RenderGrass draws the grass of the
    // visible cells within g_grassDrawDist except the skipped cells (x, z), which the shadow pass
    // draws itself.
    using CellList = tkx::Vector<std::array<int, 2>>;
    bool LoadGrassShaders();
    void RenderGrass(const CellList& skipCells);
    // The grass of one cell within g_grassDrawDist, quietly, through the programs applied now.
    void RenderCellGrass(int cellCol, int cellRow, tkx::IHlslShader* vertexProgram) override;
    Grass& GetGrass() { return m_grass; }
    const Grass& GetGrass() const { return m_grass; }

    // The full-detail pass (LandscapeFullDetail.cpp) over rings 0 .. g - 1 of the detail radius:
    // pass kinds 0 (layers of land types, several passes added up), 1 (the lighting, multiplied
    // in) and 2 (the land types and the lighting in one pass, group by group of each cell's
    // triangles). The reserved counter of each visited cell counts its land types drawn and is
    // back at 0 when the pass returns.
    void RenderFullDetail();
    // From the largest land-type count a of the visible cells.
    void CountDetailPasses(int layers, int& perPass, int& layerPasses, int& lightingPasses, int& combinedPasses) const;
    void GetPassShaders(int kind, tkx::IHlslShader*& vs, tkx::IHlslShader*& ps) const;
    // Whether the cell's bounding sphere lies beyond g_shadowMapDist2 from the eye.
    bool IsCellBeyondShadows(int cellCol, int cellRow, const CVector& eye) const;
    // Whether shadow maps are in use and the cell lies within their distance.
    bool CellTakesShadows(int cellCol, int cellRow) const;
    // Binds the pair; a cell beyond the shadows takes the unshadowed pair of kind 1.
    void BindCellShaders(int kind, tkx::IHlslShader* vs, tkx::IHlslShader* ps, int cellCol, int cellRow);
    // The textures of the cell's next land types (kind 0) and their one-hot table from c40, or
    // the diffuse and lightmap grid textures (kind 1).
    void SetCellLayerTextures(int kind, int perPass, CellTiles& cell, int cellCol, int cellRow);
    // Stage s < used holds the land type of slot slots[s], the stages after it up to perPass are
    // emptied; the one-hot table from c40 sends each of those slots to its stage.
    void BindLayerStages(const CellTiles& cell, const int* slots, int used, int perPass);
    // The combined pass of one cell: each triangle group with the pixel stage of its land types.
    void DrawCellGroups(const CellTiles& cell, int cellCol, int cellRow, int& draws, int& triangles);
    // The shadow maps and their constants for kinds 1 and 2 while shadow maps are in use.
    void SetShadowConstants(int kind, tkx::IHlslShader* vs, tkx::IHlslShader* ps, int stage = -1);
    // The land types of one cell that a pass of perPass layers can draw: the one-hot table of
    // count x perPass floats must fit the vertex constants from c40.
    int GetDrawableLandTypes(int perPass) const;

    // Water (LandscapeWater.cpp, WaterPatches.h). InitWater makes the render targets
    // "$RtReflection" and "$RtRefraction" (512 at r_waterQuality 2 or 3, else 256), picks the
    // shader level (11, 14 or 20: g_forceWaterPSVersion, falling back silently to what
    // r_allowPS20 and the device allow) and loads its shaders and textures. The probe draws the
    // visible water cheaply inside an occlusion query of the ring of three and reads the oldest
    // one: water drawn two passes ago decides whether the costly passes run; the water counts as
    // visible from InitWater on until the ring has answers, so a level's first frame shows it.
    // RenderWater draws the visible wet water cells as batched patches grouped by index list.
    void InitWater();
    void ProbeWaterVisibility();
    void RenderWater();
    // The next query of the ring, begun.
    tkx::Query* BeginWaterQuery();
    int GetWaterShaderLevel() const { return m_waterShaderLevel; }
    int GetPatchesPerBatch() const { return m_patchesPerBatch; }
    // Fewer patches per draw, down to one (benchmarks compare the batching with it); at most the
    // slots the buffers were built with.
    void SetPatchesPerBatch(int patches);
    int GetPatchIndexCount(int list) const { return m_patchIndexCounts[list]; }
    int GetPatchIndexBuffer(int list) const { return m_patchIbs[list]; }
    int GetPatchVertexBuffer() const { return m_patchVb; }
    const CMatrix& GetTextureProjection() const { return m_textureProjection; }
    tkx::TexHandle GetReflectionTarget() const { return m_reflectionTarget; }
    tkx::TexHandle GetRefractionTarget() const { return m_refractionTarget; }
    // The deep-water pair of the refraction's far pass; null below quality 2 or level 20.
    tkx::IHlslShader* GetDeepVs() const { return m_deepVs; }
    tkx::IHlslShader* GetDeepPs() const { return m_deepPs; }
    // The recorded water regions: keys col + row x 65536. Add and Remove flood-fill the wet
    // water cells 4-connected with (col, row); SetWaterRegionCell edits one key.
    void AddWaterRegion(int col, int row);
    void RemoveWaterRegion(int col, int row);
    void SetWaterRegionCell(int col, int row, bool erase);
    const tkx::Set<int32_t>& GetWaterRegion() const { return m_waterRegion; }

    // Shore lines (LandscapeShores.cpp): the shore-line file ("SFF" version 1: chunk 1 the
    // polylines, chunk 2 the water region), or lines traced from the terrain and the water map,
    // and the surf strips built along them. LoadShoreLines is false with a log line for a file
    // it cannot use; BuildShoreLines always succeeds.
    using ShoreLines = tkx::Vector<tkx::Vector<CVector>>;  // as ShoreLineFile.h's ShoreLineList
    bool LoadShoreLines(const CStr& path);
    bool SaveShoreLines(const CStr& path);
    bool BuildShoreLines();
    void DrawShoreLines();
    const ShoreLines& GetShoreLines() const { return m_shoreLines; }
    void SetShoreLines(ShoreLines lines) { m_shoreLines = std::move(lines); }
    // The strips: one vertex buffer "Shores" of two vertices per shore point and one index
    // buffer 0 .. V-1; none without shore points or beyond 16-bit indices.
    void BuildShoreGeometry();
    void ReleaseShoreGeometry();
    void RenderShores();
    int GetShoreVertexBuffer() const { return m_shoreVb; }
    int GetShoreIndexBuffer() const { return m_shoreIb; }

private:
    tkx::IDevice* Device() const;
    bool IsWaterCell(int col, int row) const;
    void LoadBeachWaves();
    void ReleaseBeachWaves();
    bool LoadHeightField(const CStr& path);
    void LoadWaterMap(const CStr& path);
    void AllocateNormals();

    // The height field as the pure queries read it; empty while unloaded.
    TerrainGrid Grid() const;
    const CellBounds* FindCellBounds(int cellCol, int cellRow) const;
    int LevelSize() const;
    void MakeDefaultTiles();
    void DropUnknownLandTypes();
    // Rewrites the land-type slots of the cells' vertices in the cell mesh.
    void RefreshLandTypeSlots(const tkx::Vector<uint32_t>& cellKeys);
    // The cell's triangle groups from its vertices' slots, into its block of m_cellGroupIb.
    void WriteCellLayerGroups(int cellCol, int cellRow, const LandscapeVertex* cell);

    // The water's steps of Load, CreateFlat, Unload and the destructor (LandscapeWater.cpp).
    void CreateWaterPatchBuffers();
    void ReleaseWaterPatchBuffers();
    void ReleaseWaterResources();
    void LoadWaterTextures();
    void LoadLevelWaterShaders(int waterQuality);
    // Wet water cells of the visible landscape cells (col outer, row inner) into the batch lists.
    void CollectWaterPatches(bool probe);
    // Draws the patches with one index list in batches; counts draws and triangles.
    struct WaterPatch;
    void DrawPatchList(const tkx::Vector<WaterPatch>& patches, int list, int& draws, int& triangles);
    void AddWaterStatistics(int draws, int triangles);
    void BindWaterTextures();
    void SetWaterConstants(const CMatrix& viewProjection);
    void FloodWaterRegion(int col, int row, bool erase);
    void LoadGrass(const CStr& path);
    void ReleaseGrass();
    void CreateSolidBuffers();
    void ReleaseSolidBuffers();
    void UpdateBorderFog();
    // Render side.
    TexGridLayout DiffuseLayout() const;
    TexGridLayout LightmapLayout() const;
    void LoadTexGrid(TexGrid& grid, int rows, const CStr& prefix, const char* fallback);
    void ReleaseTexGrid(TexGrid& grid);
    void SetCellConstants(int cellCol, int cellRow, bool withTexCoords);
    void DrawFarCells(int kind, int lod, int firstRing, int endRing);
    // The frame's steps.
    void FindVisibleWater();
    void BuildReflectionFrustum();
    void RenderReflection();
    void RenderReflectedScene(int waterQuality);
    // Where the surface samples the water targets in this frame (LandscapeWaterTexels.cpp),
    // and the drawing into a target clipped to those texels (none: no longer clipped).
    tkx::Vector<water::WaterBox> VisibleWaterBoxes() const;
    void FindSampledWaterTexels();
    void ClipToSampledWaterTexels(tkx::TexHandle target);
    void UpdateSkyDome();
    void RenderMainPasses(int viewCells);
    void RenderSceneAndWater(bool waterWasVisible);
    void RenderWaterSurface();
    void DrawWaterTargets();
    // The sun's disc (RenderLensFlare, mode 1) while lgtFlares is on.
    void DrawSunFlare();
    void SetFrameStates();
    void PopFrameStates();
    void SetDetailPassStates(int kind, bool firstLayerPass);
    int LargestVisibleLandTypeCount(int rings);
    void ResetReservedCounters(int rings);
    void RenderRoadsAndTraces();
    // The roads of the visible cells (main pass).
    void RenderRoads();
    void BuildCollisionCells();
    void DestroyCollisionCells();
    void CreateTerrainGeom();
    dSpaceID PhysicsSpace() const;
    void CreateNodeStatics(SgNode* node, const int first[2], const int last[2]);
    // Inserts the wrapper into every cell of its rectangle, counting the active ones as users when
    // asked to.
    void InsertIntoCells(GeomObject* wrapper, bool countActiveCells);
    void EraseFromCells(GeomObject* wrapper);

    World* m_world = nullptr;
    int m_size = 0;
    tkx::Vector<float> m_heights;
    tkx::Vector<int16_t> m_waterMap;
    tkx::Vector<CVector> m_normals;
    tkx::Vector<uint8_t> m_tileMap;
    tkx::Vector<DetailTexture> m_detailTextures;
    tkx::Vector<tkx::Vector<CellTiles>> m_cellTiles;
    // The cell mesh (LandscapeVertex.h): L x L cells of 289 vertices; -1 until it is built.
    int m_cellVb = -1;
    int m_cellIbs[kCellLevels] = {-1, -1, -1, -1};
    int m_cellIbPrims[kCellLevels] = {};
    int m_cellVertexCount = 0;
    // The full-detail pass's lists (CellLayerGroups.h): kCellListIndices indices per cell, in
    // the order of the cell's vertices; the groups per cell, index cellCol x L + cellRow.
    int m_cellGroupIb = -1;
    tkx::Vector<tkx::Vector<CellLayerGroup>> m_cellGroups;
    TexGrid m_diffuseTextures;
    TexGrid m_lightmapTextures;
    float m_diffuseTexInset = 0.0f;
    float m_lightmapTexInset = 0.0f;
    float m_borderFogMatrix[16] = {};
    float m_borderFogScale[4] = {};
    bool m_renderReflection = false;
    // Frames drawn since the level loaded; the sky dome is rebuilt in the even ones.
    int m_skyFrame = 0;
    Frustum m_frustum;
    Frustum m_queryFrustum;
    Frustum m_reflectionFrustum;
    // (0, 1, 0, water level): a x + b y + c z = d.
    float m_waterPlane[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    bool m_hasVisibleWater = false;
    bool m_waterVisible = false;
    // Queries of the probe's ring begun since the water was set up, up to the ring's size.
    int m_waterQueriesIssued = 0;
    int m_fogMode = 0;
    // The reflection's view distance while it is drawn; otherwise lsViewDistanceDivider holds.
    std::optional<float> m_passDivider;
    tkx::TexHandle m_reflectionTarget = -1;
    // The sun disc's state between frames, shared by the main view and the reflection.
    LensFlareState m_lensFlare;
    tkx::TexHandle m_refractionTarget = -1;
    // None: the whole targets.
    std::optional<water::SampleBounds> m_sampledWaterBounds;
    // The water's pixel-shader level (11, 14 or 20); 0 until the water sets one.
    int m_waterShaderLevel = 0;
    // One water patch of a batch: key col + row x 256 and the surface height.
    struct WaterPatch {
        int32_t key;
        float height;
    };
    tkx::IHlslShader* m_waterVs = nullptr;
    tkx::IHlslShader* m_waterPs = nullptr;
    // The assembly pixel shader of levels 11 and 14, one for the whole program.
    static tkx::IAsmShader* s_waterAsmPs;
    tkx::IHlslShader* m_waterProbeVs = nullptr;
    tkx::IHlslShader* m_waterProbePs = nullptr;
    tkx::IHlslShader* m_deepVs = nullptr;
    tkx::IHlslShader* m_deepPs = nullptr;
    tkx::TexHandle m_waterBumpTex = -1;
    tkx::TexHandle m_waterSmallTex = -1;
    tkx::TexHandle m_fresnelTex = -1;
    CMatrix m_textureProjection = CMatrix::Identity();
    int m_patchVb = -1;
    int m_patchIbs[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_patchIndexCounts[16] = {};
    int m_patchesPerBatch = 0;
    tkx::Vector<WaterPatch> m_patchBatches[16];
    tkx::Vector<float> m_patchScratch;
    int m_waterQueryIndex = 0;
    tkx::Set<int32_t> m_waterRegion;
    ShoreLines m_shoreLines;
    int m_shoreVb = -1;
    int m_shoreIb = -1;
    bool m_landTypeCapLogged = false;
    tkx::Vector<CellBounds> m_cellBounds;
    tkx::Vector<CellBounds> m_waterCellBounds;
    tkx::Vector<BeachWave> m_beachWaves;
    int m_visibleCellRadius = 0;

    tkx::Query* m_queries[kOcclusionQueries] = {};
    tkx::IEffect* m_shoresShader = nullptr;
    Shaders m_shaders;
    bool m_usePs20 = false;
    bool m_calculateLight = false;

    tkx::CVar m_lockVis;
    tkx::ProfilerSection* m_updateVisSection = nullptr;
    tkx::ProfilerSection* m_renderSection = nullptr;
    tkx::ProfilerSection* m_grassSection = nullptr;
    tkx::ProfilerSection* m_waterSection = nullptr;
    tkx::CounterEntry* m_objectsInCells = nullptr;

    CollisionCells m_collisionCells;
    GeomObjectLandscape* m_geomObject = nullptr;
    NodeStaticsTable m_nodeStatics;
    Grass m_grass{*this};
};
