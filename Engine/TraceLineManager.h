// Occlusion queries against the game's collision world. A TraceLine is owned by its user (the
// particles' glow holds one per node) and posts a segment while the frame is drawn; the
// game logic's frame hook traces the queued segments once per frame on the main thread, while
// the render side waits (ProcessQueries), and each query answers its next Post with that
// result. A query traces at most once per interval; the answer of a new query is false.
//
// The traces go through the game's live world (ITraceWorld.h) with one shared ray geometry,
// which the game logic makes at its init and destroys at its shutdown (SetupRayGeom). A query
// may ignore one game object: the owner of the physic body of the first ancestor of its owner
// node that has one, fixed by the first trace after the owner node was set.
#pragma once
#include "Core/math/CVector.h"
#include "Engine/ITraceLine.h"

#include <cstddef>
#include <cstdint>

class SgNode;

namespace tkx {

class TraceLine final : public ITraceLine {
public:
    // The minimum time in milliseconds between two traces.
    explicit TraceLine(int interval);
    // Takes the query's entries out of the queue.
    ~TraceLine() override;
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    // The node whose owning game object the query is to ignore (borrowed), or null.
    void SetOwnerNode(SgNode* node) { m_ownerNode = node; }
    SgNode* GetOwnerNode() const { return m_ownerNode; }
    // Queues the segment and answers the result of the last trace (render-side rule).
    bool Post(const CVector& start, const CVector& end) override;
    // One trace, run by ProcessQueries on the main thread: nothing within the interval of the
    // last one; without the ray geometry an assertion and an unchanged result.
    void Trace(const CVector& start, const CVector& end);
    bool GetResult() const { return m_result; }
    // The object the traces ignore; -1 for none.
    int32_t GetExcludedId() const { return m_excludedId; }

private:
    void FixExclusion();

    int32_t m_lastTraceTime = 0;
    int32_t m_interval;
    bool m_result = false;
    int32_t m_excludedId = -1;
    SgNode* m_ownerNode = nullptr;
};

namespace TraceLineManager {

// With true makes the shared ray geometry unless it exists; with false destroys it.
void SetupRayGeom(bool create);
// Traces every queued entry in posting order, then empties the queue.
void ProcessQueries();
size_t GetQueuedCount();

}  // namespace TraceLineManager

}  // namespace tkx
