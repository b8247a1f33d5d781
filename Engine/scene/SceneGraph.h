// SceneGraph owns the nodes of the live scene of one world: the scene root (every top-level
// node is its child), the nodes ticked on the main thread and on the render side, the queue of
// nodes whose transform changed, the nodes with a time to live, the nodes waiting to be deleted
// once free, and the deleted nodes waiting to be destroyed. Every change that the render side
// could observe waits for Update, which runs once per frame while the render side is idle.
//
// The world owns one and installs it through SceneWorld.h, where GetSceneGraph finds it. A frame
// runs: TickMainNodes, the game logic, Purge (game update); Update (render preparation);
// TickRenderNodes (drawing). Node pointers in the sets are not owning: a node belongs to its
// parent until the scene graph deletes it; a node's destructor withdraws it from every set.
//
// The visibility grid cuts the level into cells of 128 units (GridCell.h). Top-level nodes are
// listed in the cells they cover; per view, CullGridByFrustum marks the cells a frustum sees,
// and UpdateVisibilityGrid walks them ring by ring outward from the camera and collects the
// visible nodes per node class. The landscape's drawing then asks RenderCollected to draw them
// pass by pass and RenderHighlighted to outline the highlighted models. The scene graph also
// holds the projector, light, sprite, contour and shadow resources of the world
// (ShadowResources.h).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/scene/GridCell.h"
#include "Engine/scene/ProjectedShadows.h"
#include "Engine/scene/ShadowCascade.h"
#include "Engine/scene/ShadowResources.h"
#include "Engine/scene/ShadowSplitFit.h"
#include "Engine/scene/nodes/SgNode.h"

#include <array>
#include <cstdint>

struct AABB;
class DataServer;
class ISceneFrustum;
class ISceneShadowPass;
class TransparencyPolicy;
class World;

namespace tkx {
class IDevice;
class IEffect;
struct Class;
}  // namespace tkx

class SceneGraph {
public:
    using NodeSet = tkx::Set<SgNode*>;
    using NodeList = tkx::Vector<SgNode*>;
    using Path = tkx::Vector<CStr>;
    // Node kinds by class descriptor, tested in this order. A list holding null stands for the
    // default kinds: Landscape, SgAnimatedModelNode and SgGameUnitNode.
    using KindList = tkx::Vector<const tkx::Class*>;

    // Trace flags: the nodes of the local player's enemies, or of its own and allied vehicles,
    // are not hit.
    static constexpr int kTraceSkipEnemies = 2;
    static constexpr int kTraceSkipFriends = 4;

    // Per node class and frame at most this many nodes are collected, and this many in all as
    // transparent.
    static constexpr int kMaxCollectedPerClass = 1999;
    static constexpr int kMaxTransparentNodes = 500;
    // Drawing passes of RenderCollected.
    static constexpr int kMainPass = 0;
    static constexpr int kBlendedPass = 1;
    static constexpr int kShadowPass = 2;
    static constexpr int kReflectedPass = 3;

    // The scene root is set up and updated once; the sets start empty; the shadow and
    // projector resources are made with the application's device.
    SceneGraph();
    // Clear, then the resources and the members.
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    // The owning world, set by the world after construction; not owned.
    void SetWorld(World* world) { m_world = world; }
    World* GetWorld() const { return m_world; }
    SgNode* GetRoot() { return &m_root; }

    // Registration for ticking (main thread). A render-side node changes the render set only
    // while the render thread is suspended; otherwise the change waits for Update.
    void RegisterNode(SgNode* node);
    void UnregisterNode(SgNode* node);
    // Queues the node for Purge and Update; null is ignored.
    void RequestNodeUpdate(SgNode* node);
    // The node dies at the absolute timer time given (now plus the time to live).
    void AddTimedNode(SgNode* node, int timeOfDeath);
    // Deletes the node once every node below it is free; the node outlives its parent until
    // then. Null is ignored.
    void RemoveIfFree(SgNode* node);
    // Takes the node out of the RemoveIfFree set (nothing else changes).
    void EraseFromRemoveIfFree(SgNode* node);
    // Unlinks the node from its parent and parks it for destruction at the next Update; the
    // caller's pointer becomes null.
    void DeleteNode(SgNode** node);
    // Destroys the node at once; the caller's pointer becomes null.
    void DestroyNode(SgNode** node);
    // Out of the RemoveIfFree set, then DeleteNode.
    void RemoveNode(SgNode** node);

    void TickMainNodes();
    void TickRenderNodes();
    // Once per game frame: runs the queued updates, ends the nodes whose time is up and deletes
    // the free nodes of the RemoveIfFree set.
    void Purge();
    // Once per frame with the render side idle: render copies, queued grid links and highlight
    // changes, deferred registrations, and the destruction of the deleted nodes (with deleteNow,
    // children die whatever their delete-with-parent flag says).
    void Update(bool deleteNow);
    bool IsDeletingNodes() const { return m_deleting; }
    // Deletes every node of the scene and empties every set.
    void Clear();
    void DeleteRemoveIfFreeNodes();
    void DeleteTimedNodes();

    // Depth-first from the root (the root itself first); exact, case-sensitive names.
    SgNode* FindNodeByName(const CStr& name);
    // From the root, each name selects the first child of that name; an empty path is the root.
    SgNode* FindNodeByPath(const Path& path);
    // The names from below the root down to the node, the path FindNodeByPath follows back.
    void GetNodePath(SgNode* node, Path& path);

    // Queued links into and out of the visibility grid (main thread; null ignored). Update
    // links a node only while it is a child of the scene root.
    void LinkToGrid(SgNode* node);
    void UnlinkFromGrid(SgNode* node);
    // Unlink and link again when forced or when the node's cells changed.
    void RelinkToGrid(SgNode* node, bool force);
    bool IsLinkedToGrid(const SgNode* node) const;
    // Takes the node out of its cells now (deletion, the node destructor).
    void UnlinkNodeFromGrid(SgNode* node);
    // Cell (x, z) of the 64 x 64 node cells.
    GridCell& GetCell(int x, int z) { return m_cells[size_t(x + scenegrid::kMaxLevelCells * z)]; }
    // The current level's side in cells, limited to the 64 cells of the grid; 0 without a level.
    int GetLevelCells() const;
    // Queues a full update of every node listed in the cells of the rectangle (inclusive).
    void RequestUpdateInRect(int x0, int z0, int x1, int z1);

    // Render side. With reset: the distance rings around the camera's cell are rebuilt and
    // every cell made invisible. Without: the nodes visible in frustum are collected, ring by
    // ring, into the per-class lists and the transparent list.
    void UpdateVisibilityGrid(bool reset, ISceneFrustum* frustum, bool nearTest);
    // Sets the view bit in the cells the frustum sees and clears it in the others.
    void CullGridByFrustum(ISceneFrustum* frustum, int bit);
    // One step of a ring walk (see StartRingWalk); false when the walk is over.
    bool NextRingCell(int* x, int* z, bool* visible, int* ring);
    // A walk of the rings below maxRing (at most 101) from the first cell of ring 0.
    void StartRingWalk(int maxRing);
    // The view bits a ring walk reports cells visible for.
    void SetViewMask(uint8_t mask) { m_viewMask = mask; }
    uint8_t GetViewMask() const { return m_viewMask; }
    uint8_t GetCellVisibility(int x, int z) const { return m_visibility[size_t(x + 256 * z)]; }
    // The opacity a model node is drawn with: its time to live, fade value and, for items
    // marked transparent, the distance from the eye.
    float GetNodeAlpha(SgNode* node);
    // Takes ownership of the policy and deletes the previous one; null is ignored.
    void SetTransparencyPolicy(TransparencyPolicy* policy);
    TransparencyPolicy* GetTransparencyPolicy() const { return m_transparencyPolicy; }
    // The last collection: the nodes of a class slot (NodeClassSlots.h), the transparent
    // nodes, and every collected node in collection order.
    int GetClassCount(int classSlot) const { return m_classCounts[classSlot]; }
    SgNode* const* GetClassNodes(int classSlot) const
    {
        return m_classNodes.data() + size_t(classSlot) * kMaxCollectedPerClass;
    }
    int GetTransparentCount() const { return m_transparentCount; }
    SgNode* const* GetTransparentNodes() const { return m_transparentNodes.data(); }
    const NodeList& GetCollectedNodes() const { return m_collected; }

    // Draws the collected nodes of a pass: 0 main, 1 blended and the transparent list, 2 the
    // shadow pass, 3 the reflected view; any other pass draws nothing.
    void RenderCollected(int pass);
    // Outlines the highlighted models collected in this frame through the stencil.
    void RenderHighlighted();
    // Draws one node as if its render world matrix were the given one (interface model views).
    void RenderNodeWithMatrix(SgNode* node, const CMatrix& matrix);
    // The shadow renderer that pass 2 runs; not owned, null for none.
    void SetShadowPass(ISceneShadowPass* pass) { m_shadowPass = pass; }

    // The effect of a model lit by a projector or a point light: the tree effect when the
    // model's effect names its technique 0 exactly "TreeTech", the object effect otherwise
    // (null effects included); whatever the scene holds, null too.
    tkx::IEffect* GetProjectorModelShader(tkx::IEffect* modelEffect) const;
    tkx::IEffect* GetLightModelShader(tkx::IEffect* modelEffect) const;

    // Device light 0 as the current world's sun (SceneWorld.h), enabled: in world space with
    // the world's colours, or in the node's space (its render matrix) with the models' colours.
    void SetSunLight();
    void SetSunLightForNode(const SgNode& node);

    // Queued highlight changes, applied by Update (main thread; null ignored).
    void SetNodeHighlight(SgNode* node, uint32_t color, float width);
    void ClearNodeHighlight(SgNode* node);

    // Decides the shadow technique once for the process, before any world exists: shadow maps
    // with g_shadowMap and pixel shader 2.0, depth shadow maps with g_shadowMapDepthTextures and
    // depth textures.
    static void DetectShadowSupport(tkx::IDevice* device);
    static bool AreShadowMapsAvailable() { return s_shadowMapsAvailable; }
    static bool AreDepthShadowMapsAvailable() { return s_depthShadowMapsAvailable; }
    // This frame's technique: shadow maps or projected shadows, each only with dsShadows on and
    // a weather that casts shadows.
    bool UseShadowMaps() const;
    bool UseProjectedShadows() const;
    // The colour map when asked for or when there is no depth map, else the depth map.
    tkx::TexHandle GetShadowMap0(bool colour) const;
    tkx::TexHandle GetShadowMap1(bool colour) const;
    // Makes the shadow textures again after a change of their size settings.
    void InitShadowTextures();
    const ShadowResources& GetShadowResources() const { return m_shadow; }

    // Shadow-map split fitting (SceneGraphShadowFit.cpp), render side. The light matrix of
    // split 0, 1 or 2 (view space to the light's clip space, z in [0, 1]) for the view depths
    // near to far; split 0 fills the first parameter record, splits 1 and 2 the second. A split
    // whose slice holds no point keeps its record and gets its previous matrix again.
    CMatrix FitShadowSplit(int split, float nearDepth, float farDepth);
    // The boxes of the split: the visible terrain cells of its rings whose sphere meets the
    // depth range and, with g_shadowMapModels, the visible models whose item parameter 7 is
    // set; those models are stamped with the current frame.
    void CollectShadowFitBoxes(tkx::Vector<ShadowFitBox>& boxes, float nearDepth, float farDepth);
    // The stencil shadow casters (SceneGraphStencilShadows.cpp), render side: with
    // g_stencilShadows on, the animated-model and game-unit nodes (and their descendants of
    // those classes) seen in the previous frame in the rings below g_shadowFarDist, nearest to
    // the eye first, at most 100, handed to the models server's RenderShadowVolumes. No frame
    // pass calls it.
    void SelectStencilShadowCasters();
    // Adds the nodes of exactly that class listed in cell (x, z) and visible in the frame, and
    // their descendants of that class; nothing for a cell outside the level or not visible.
    void CollectVisibleModels(NodeSet& set, const tkx::Class* nodeClass, int x, int z, int frame);
    const ShadowSplitParams& GetShadowSplitParams(int record) const { return m_splitParams[record]; }
    // The shadow-map cascade (SceneGraphShadowMaps.cpp), render side. Under shadow maps, draws
    // the three splits of g_shadowMapDist0..2 and keeps each split's world-to-texture matrix; a
    // split whose target does not bind keeps its previous matrix.
    void UpdateShadowMaps();
    // One split: fitted, terrain depth then the casters drawn into its target, the first split
    // blurred; false, with nothing drawn, when the target does not bind.
    bool RenderShadowSplit(int split, const shadowcascade::SplitLayout& layout, CMatrix& textureMatrix);
    // Adds the nodes of exactly that class (and their descendants of it) listed in cell (x, z),
    // near the view in the frame, whose world box's minimum corner lies within 3.2 radii of the
    // split's depth range from the eye.
    void CollectSplitCasters(NodeSet& set, const tkx::Class* nodeClass, int x, int z, int frame, float nearDepth,
                             float farDepth);
    // With g_shadowMapDebugInfo: the first map and its fitting (1) or the second and the last
    // fitting of splits 2 and 3 (any other nonzero value).
    void DrawShadowMapDebugInfo();
    CMatrix* GetShadowMatrices() { return m_shadow.shadowMatrices; }

    // Projected shadow textures (SceneGraphProjectedShadows.cpp), render side. Under projected
    // shadows, once a frame after the view test: the detail texture ahead of the viewer, then the
    // visible cells of the rings below g_shadowFarDist, farthest first and three to a texture,
    // their casters flattened along the sun and drawn from above in one colour channel per cell,
    // each texture laid over the landscape, roads and grass of its cells (over the grass alone
    // when no caster was drawn into it: a clear texture shades by 1).
    using CellList = tkx::Vector<std::array<int, 2>>;
    void RenderProjectedShadows();
    // Draws the casters near the centre into the target, blurred with g_shadowBlur, and lays it
    // over the visible landscape cells and roads of the area; nothing when the target does not bind.
    // A target that no caster was drawn into stays clear, and blurring it or laying it over would
    // change nothing: neither is done.
    void RenderShadowDetail(const CVector& centre, float radius, tkx::TexHandle target, const KindList& classes);
    // Draws the casters of the group's cells into its target, cell i in channel i; whether any was
    // drawn (false when the target does not bind).
    bool RenderShadowTexture(const projectedshadows::CellGroup& group, const KindList& classes);
    void PutShadowsOnLandscape(const projectedshadows::CellGroup& group);
    // Draws the grass of the group's cells shadowed; nothing with g_grassDrawDist below 10.
    void PutShadowsOnGrass(const projectedshadows::CellGroup& group);
    // Adds the nodes of exactly that class (and their descendants of it) listed in the visible
    // cells of the size x size block at (x0, z0) and visible in the frame.
    void CollectShadowCasters(NodeSet& set, const tkx::Class* nodeClass, int x0, int z0, int size, int cellsPerSide,
                              int frame);
    // The counters of the last pass, and the cells whose grass it drew (the landscape's grass
    // pass leaves them out).
    const projectedshadows::Statistics& GetProjectedShadowStatistics() const { return m_projectedStatistics; }
    const CellList& GetShadowedGrassCells() const { return m_shadowedGrassCells; }

    // Scene traces (SceneGraphTrace.cpp, main thread). TraceLine clips the segment to the
    // landscape's box (1 .. N x 128 - 1 in x and z, 0 .. 2000 in y), walks the node cells it
    // crosses from the start, and answers the nearest hit within the segment in the first cell
    // that yields one: the landscape's node for terrain, else the node; the hit point is written
    // then. Null, with the hit point left alone, when nothing is hit. Each node is tested once
    // per trace, by its oriented box; a node whose box holds the start is not hit.
    SgNode* TraceLine(CVector& hitPoint, const CVector& start, const CVector& end, const KindList& kinds, int flags);
    // The nearest node of the kind listed in cell (cx, cz) that the ray from start along the unit
    // direction meets and that the flags do not make transparent; distance is written only on a
    // hit. Nodes found in visited are skipped, the others are added to it.
    SgNode* TraceCellNodes(float& distance, int cx, int cz, const CVector& start, const CVector& direction,
                           const tkx::Class* kind, NodeSet& visited, int flags);
    // Appends to out (once each) the nodes of the kinds collected in this frame whose position
    // projects into the screen rectangle of the two corners; always true.
    bool SelectNodesInScreenRect(NodeList& out, float x0, float y0, float x1, float y1, const KindList& kinds);

    // Diagnostics (SceneGraphDump.cpp, main thread). The scene root and every node below it,
    // depth first in child order, one line each with the name and the local position and
    // rotation; false when the file does not open or a write failed.
    bool DumpToFile(const CStr& fileName);
    // Logs one line per node of the class collected in the last collection: its number and its
    // server item's name and file, or "Invalid node" for a node without an item. Nothing when
    // none was collected or the first one has no server.
    void LogCollectedNodes(const tkx::Class* nodeClass);

    // Takes a node that is being destroyed out of every set and queue (the node destructor
    // calls it), so that no freed node is visited later.
    void ForgetNode(SgNode* node);

    const NodeSet& GetMainNodes() const { return m_mainNodes; }
    const NodeSet& GetRenderNodes() const { return m_renderNodes; }
    const NodeSet& GetTimedNodes() const { return m_timedNodes; }
    const NodeSet& GetRemoveIfFreeNodes() const { return m_removeIfFree; }
    // The nodes queued for update, gathered from the queue on each call.
    const NodeSet& GetUpdateNodes() const;
    const NodeSet& GetDeletedNodes() const { return m_deletedNodes; }
    const NodeSet& GetHighlightedNodes() const { return m_highlighted; }

private:
    struct GridRequest {
        SgNode* node;
        bool link;
    };
    struct HighlightRequest {
        SgNode* node;
        bool set;
        uint32_t color;
        float width;
    };

    // Whether a change of the render set must wait for Update.
    static bool RenderSideMayRun();
    static bool s_shadowMapsAvailable;
    static bool s_depthShadowMapsAvailable;
    void TickNodes(NodeSet& nodes, bool onMainThread);
    void CancelNodeUpdates(SgNode* node);
    void TakeOutOfUpdateQueue(SgNode* node);
    bool IsInUpdateQueue(const SgNode* node) const;
    // Start loading what the walk of the update queue, or of the render copies, reads of the
    // node queued at the slot (if any) ahead of the walk reaching it; inlined as SgNode's
    // fetches are.
    [[gnu::always_inline]] void PrefetchQueuedNode(size_t slot) const
    {
        if (const SgNode* node = QueuedAt(slot))
            node->PrefetchUpdateFields();
    }
    // The node itself was asked for earlier, so reading its parent link costs little.
    [[gnu::always_inline]] void PrefetchQueuedParent(size_t slot) const
    {
        if (const SgNode* node = QueuedAt(slot))
            node->PrefetchParentTransform();
    }
    [[gnu::always_inline]] void PrefetchQueuedRenderCopy(size_t slot) const
    {
        if (const SgNode* node = QueuedAt(slot))
            node->PrefetchRenderCopyFields();
    }
    // The node at the slot of the update queue; null past its end or for an emptied entry.
    const SgNode* QueuedAt(size_t slot) const { return slot < m_updateQueue.size() ? m_updateQueue[slot] : nullptr; }
    bool IsSubtreeFree(SgNode* node);
    void ApplyGridQueue();
    void ApplyHighlightQueue();
    void ApplyPendingRegistrations();
    void DestroyDeletedNodes();
    void EndLastCollection();

    void LinkNodeToGrid(SgNode* node);
    void LinkShadowCells(SgNode* node, GridLink& link, int cells);
    void SetBorderBand(SgNode* node, const GridLink& link, int cells);
    void BuildDistanceRings();
    void CullGridRect(ISceneFrustum& frustum, const AABB& box, uint8_t bit, int cells);
    void MarkGridRect(const AABB& box, uint8_t set, uint8_t keep, int cells);
    void FitHeight(AABB& box);
    void CollectVisibleNodes(ISceneFrustum& frustum, bool nearTest);
    void CollectSubtree(SgNode* node, ISceneFrustum& frustum, int frame);
    bool CollectNode(SgNode* node, ISceneFrustum& frustum, int frame);
    bool IsTransparentCandidate(SgNode* node);
    void AddToClass(SgNode* node, int classSlot, int frame);
    void RenderClass(int classSlot, int pass, int step, int now);
    void RenderHighlightPass(DataServer* models, int count, bool contour);

    // Whether any caster was handed to the models server.
    bool DrawShadowCasters(const NodeSet& casters);
    void ShowProjectedShadowStatistics(tkx::IDevice& device);
    void InitShadowResources(tkx::IDevice* device);
    void InitShadowMapTextures(tkx::IDevice* device, bool addressClamp);
    void ReleaseShadowResources();

    NodeSet m_mainNodes;
    NodeSet m_timedNodes;
    NodeSet m_removeIfFree;
    // The nodes queued for update in the order they came; each node keeps its index (its update
    // slot), so that queuing it again finds it and a cancel takes it out at once. While a walk
    // of the queue runs, a cancel leaves an empty entry instead of moving the last one.
    NodeList m_updateQueue;
    bool m_walkingUpdateQueue = false;
    mutable NodeSet m_updateNodes;
    // The collection: kMaxCollectedPerClass nodes for each of the 64 class slots.
    NodeList m_classNodes;
    int32_t m_classCounts[scenegrid::kNodeClassSlots] = {};
    NodeList m_transparentNodes;
    int32_t m_transparentCount = 0;
    tkx::Vector<GridRequest> m_gridQueue;
    NodeList m_collected;
    tkx::Vector<GridCell> m_cells;
    TransparencyPolicy* m_transparencyPolicy = nullptr;
    // One byte of view bits per cell, cell (x, z) at x + 256 z.
    tkx::Vector<uint8_t> m_visibility;
    uint8_t m_viewMask = 1;
    // Ring r lists its cells from entry (6r + 2) r on; 255 ends a ring.
    tkx::Vector<uint8_t> m_ringX;
    tkx::Vector<uint8_t> m_ringZ;
    int m_ring = 0;
    int m_maxRing = 0;
    int m_ringPos = 0;
    // Working values of the collection running now.
    CVector m_eye{0.0f, 0.0f, 0.0f};
    float m_policyRadius = 0.0f;
    bool m_cellIsNear = false;
    int m_collectionFrame = -1;
    // The last level size beyond the grid that was logged.
    mutable int m_reportedLevelSize = 0;
    NodeList m_walk;
    ShadowResources m_shadow;
    ShadowSplitParams m_splitParams[2];
    CMatrix m_splitLightMatrices[3] = {CMatrix::Identity(), CMatrix::Identity(), CMatrix::Identity()};
    ISceneShadowPass* m_shadowPass = nullptr;
    projectedshadows::Statistics m_projectedStatistics;
    CellList m_shadowedGrassCells;
    NodeSet m_highlighted;
    tkx::Vector<HighlightRequest> m_highlightQueue;
    NodeList m_highlightDrawn;
    NodeSet m_renderNodes;
    SgNode m_root;
    World* m_world = nullptr;
    NodeSet m_deletedNodes;
    NodeList m_pendingRegister;
    NodeList m_pendingUnregister;
    bool m_deleting = false;
    bool m_purging = false;
};
