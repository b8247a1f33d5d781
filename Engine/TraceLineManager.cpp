/*
 * Collects line-of-sight segments in one queue and traces them later in a batch. Post appends on
 * the render side and returns the previous answer, ProcessQueries runs Trace for the entries on
 * the main thread, and the result waits in the query for its next Post. Nothing here locks the
 * queue, so the two sides must not run at the same time.
 */
#include "Engine/TraceLineManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/KernelAllocator.h"
#include "Core/timer/Timer.h"
#include "Engine/GameInterface.h"
#include "Engine/ITraceWorld.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/nodes/SgNode.h"

#include <algorithm>

namespace tkx {
namespace {

constexpr int kBodyWordParam = 4356;

// The query is borrowed; the destructor of TraceLine removes its entries so that no queued pointer
// outlives it.
struct QueuedTrace {
    TraceLine* query;
    CVector start;
    CVector end;
};

Vector<QueuedTrace>& Queue()
{
    static Vector<QueuedTrace> queue;
    return queue;
}

// A missing ray geometry is reported once until the next one is made.
bool g_missingRayReported = false;

ITraceWorld* TraceWorld()
{
    return GetGameInterface().traceWorld;
}

uint32_t FrameTimeMs()
{
    const Timer* timer = g_Kernel->GetTimer();
    // Without a timer the time stays 0, which Trace takes as still within the interval of a new
    // query.
    return timer ? timer->GetCurrentTime() : 0;
}

}  // namespace

TraceLine::TraceLine(int interval) : m_interval(interval) {}

TraceLine::~TraceLine()
{
    Vector<QueuedTrace>& queue = Queue();
    const auto mine = [this](const QueuedTrace& entry) { return entry.query == this; };
    queue.erase(std::remove_if(queue.begin(), queue.end(), mine), queue.end());
}

bool TraceLine::Post(const CVector& start, const CVector& end)
{
    AssertRenderSide();
    Queue().push_back({this, start, end});
    // This answer belongs to an earlier segment, not to the one just queued.
    return m_result;
}

void TraceLine::Trace(const CVector& start, const CVector& end)
{
    AssertMainThread();
    const uint32_t now = FrameTimeMs();
    // Unsigned subtraction survives the wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms. The
    // interval itself still counts as too early: with 100 and a last trace at 1000, the next runs
    // at 1101 or later.
    if (now - uint32_t(m_lastTraceTime) <= uint32_t(m_interval))
        return;
    if (m_ownerNode)
        FixExclusion();
    // Stamped before the ray is checked, so a trace that fails for want of a ray also uses up the
    // interval.
    m_lastTraceTime = int32_t(now);
    ITraceWorld* world = TraceWorld();
    if (!world || !world->HasRay()) {
        if (!g_missingRayReported)
            Assert(false, "trace ray geometry exists");
        g_missingRayReported = true;
        return;
    }
    m_result = world->IsSegmentBlocked(start, end, m_excludedId);
}

void TraceLine::FixExclusion()
{
    if (ITraceWorld* world = TraceWorld()) {
        // The search starts at the parent, so a body on the owner node itself is not considered.
        // Ancestors without a body, or whose body has no owner, are passed over.
        for (SgNode* node = m_ownerNode->GetParentNode(); node; node = node->GetParentNode()) {
            int32_t body = 0;
            const int32_t owner = node->GetParam(kBodyWordParam, &body) && body != 0 ? world->GetBodyOwner(body) : -1;
            if (owner >= 0) {
                m_excludedId = owner;
                break;
            }
        }
    }
    // Cleared whatever the search found, so the walk runs once per SetOwnerNode; with no owner
    // found, m_excludedId keeps its value.
    m_ownerNode = nullptr;
}

namespace TraceLineManager {

void SetupRayGeom(bool create)
{
    ITraceWorld* world = TraceWorld();
    if (!world)
        return;
    if (create) {
        if (!world->HasRay())
            world->CreateRay();
        // Also cleared when the ray already existed, so a later loss is reported again.
        g_missingRayReported = false;
    } else {
        world->DestroyRay();
    }
}

void ProcessQueries()
{
    Vector<QueuedTrace>& queue = Queue();
    // If a query was queued twice, the second entry normally falls within the interval of the
    // first and is dropped.
    for (size_t i = 0; i < queue.size(); ++i)
        queue[i].query->Trace(queue[i].start, queue[i].end);
    queue.clear();
}

size_t GetQueuedCount()
{
    return Queue().size();
}

}  // namespace TraceLineManager

}  // namespace tkx
