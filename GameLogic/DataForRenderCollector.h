// The render-request collector queues work of the game update that touches what the renderer
// reads (decals and mesh groups of vehicle parts, particles of tracers and plasma, the player's
// info cone, the script's reaction to the player's death) and runs it once per frame in the
// render-data step, when the render thread is idle (GameLogic::PrepareDataForRender calls Flush).
// The game logic owns the one collector. Requests run in the order queued; a request queued
// while the queue runs joins the same flush.
//
// Requests for game objects name them by id and are dropped when the object is gone. A request
// for a counted scene node (one its owner holds through a count) takes a count of its own and
// gives it back once it has run or been cleared, so the node outlives its owner's release; a
// node that only its request still holds is not touched. A node that nobody counts belongs to
// its tree alone and must live until the flush. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjId.h"

class Object;
class SgNode;

namespace ai {

class DataForRenderCollector {
public:
    enum Kind : int32_t {
        kDecal = 0,
        kMeshGroup = 1,
        kPlayerInfoCone = 2,
        kPlayerDead = 3,
        kAddParticles = 4,
        kMoveParticles = 5,
        kParticleSizes = 6,
        kParticleAges = 7,
        kKindCount = 8,
    };
    // The particle node's parameters of kinds 4 to 7; the value is the request's list.
    static constexpr int kParticlePositionsParam = 9474;
    static constexpr int kEmitAtPointsParam = 9475;
    static constexpr int kParticleSizesParam = 9476;
    static constexpr int kParticleAgesParam = 9477;

    DataForRenderCollector() = default;
    // Clears.
    ~DataForRenderCollector();
    DataForRenderCollector(const DataForRenderCollector&) = delete;
    DataForRenderCollector& operator=(const DataForRenderCollector&) = delete;

    void AddDecalRequest(ObjId id, const CVector& point1, const CVector& point2, const CVector& point3,
                         int meshGroup, int decalKind);
    void AddPartRequest(ObjId id, int value1, int value2);
    void AddPlayerRequest(ObjId id);
    void AddPlayerDeadRequest(float x, float y, float z);
    // Kinds 4 and 5 take a point list, 6 and 7 a number list; the list is copied.
    void AddNodeParamRequest(Kind kind, SgNode* node, const tkx::Vector<CVector>& points);
    void AddNodeParamRequest(Kind kind, SgNode* node, const tkx::Vector<float>& numbers);

    // Runs every queued request, then empties the queue (keeping its storage).
    void Flush();
    // Drops every request unexecuted and frees the queue's storage.
    void Clear();
    size_t GetCount() const { return m_queue.size(); }

private:
    struct Request {
        int32_t kind = kDecal;
        ObjId id = INVALID_ID;
        CVector points[3] = {};
        int32_t values[2] = {};
        SgNode* node = nullptr;
        // The request holds one count of the node.
        bool counted = false;
        tkx::Vector<CVector> pointList;
        tkx::Vector<float> numberList;
    };

    void Queue(Request&& request);
    void Execute(const Request& request);
    void ExecuteForObject(const Request& request);
    void ExecutePlayerDead(const Request& request);
    void ExecuteNodeWalk(const Request& request);
    static void ReleaseNode(Request& request);

    tkx::Vector<Request> m_queue;
    // The work stacks of the node walks, one per kind, kept from walk to walk.
    tkx::Vector<Object*> m_walkStacks[kKindCount - kAddParticles];
};

}  // namespace ai
