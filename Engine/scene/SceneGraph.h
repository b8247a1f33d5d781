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
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/scene/nodes/SgNode.h"

#include <cstdint>

class World;

class SceneGraph {
public:
    using NodeSet = tkx::Set<SgNode*>;
    using NodeList = tkx::Vector<SgNode*>;
    using Path = tkx::Vector<CStr>;

    // The scene root is set up and updated once; the sets start empty.
    SceneGraph();
    // Clear, then the members.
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

    // Queued links into and out of the visibility grid (main thread; null ignored).
    void LinkToGrid(SgNode* node);
    void UnlinkFromGrid(SgNode* node);
    // Queued highlight changes, applied by Update (main thread; null ignored).
    void SetNodeHighlight(SgNode* node, uint32_t color, float width);
    void ClearNodeHighlight(SgNode* node);

    // Takes a node that is being destroyed out of every set and queue (the node destructor
    // calls it), so that no freed node is visited later.
    void ForgetNode(SgNode* node);

    const NodeSet& GetMainNodes() const { return m_mainNodes; }
    const NodeSet& GetRenderNodes() const { return m_renderNodes; }
    const NodeSet& GetTimedNodes() const { return m_timedNodes; }
    const NodeSet& GetRemoveIfFreeNodes() const { return m_removeIfFree; }
    const NodeSet& GetUpdateNodes() const { return m_updateNodes; }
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
    void TickNodes(NodeSet& nodes, bool onMainThread);
    void CancelNodeUpdates(SgNode* node);
    bool IsSubtreeFree(SgNode* node);
    void ApplyGridQueue();
    void ApplyHighlightQueue();
    void ApplyPendingRegistrations();
    void DestroyDeletedNodes();

    NodeSet m_mainNodes;
    NodeSet m_timedNodes;
    NodeSet m_removeIfFree;
    NodeSet m_updateNodes;
    tkx::Vector<GridRequest> m_gridQueue;
    NodeSet m_highlighted;
    tkx::Vector<HighlightRequest> m_highlightQueue;
    NodeSet m_renderNodes;
    SgNode m_root;
    World* m_world = nullptr;
    NodeSet m_deletedNodes;
    NodeList m_pendingRegister;
    NodeList m_pendingUnregister;
    bool m_deleting = false;
    bool m_purging = false;
};
