/*
 * Turns wheel contact points into textured ground strips. AddPoint only queues;
 * ProcessPendingPoints drains the queue through ProcessPoint, which extends, splits or ends the
 * wheel's strip and sends every vertex through WritePair. AcquireTrace and EndTrace keep
 * m_traceMap and the slots' active flags in step, so a wheel has to acquire a strip before its
 * points have an effect. Points that need a fresh strip are queued again, not handled on the spot.
 */
#include "Engine/wheelTraces/WheelTraces.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/renderHelpers.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/effects/IEffect.h"

namespace {

constexpr const char* kShaderFile = "data/shaders/wheeltrace.fx";
constexpr const char* kSectionName = "wheeltraces";
constexpr uint32_t kSectionHistory = 30;
// A wheel's step between two frames beyond this is a jump (a vehicle placed elsewhere).
constexpr float kLongestStep = 10.0f;
// Steps backwards shorter than this are the jitter of a wheel spinning on the spot.
constexpr float kReverseTolerance = 0.25f;

// ProcessPoint compares this count with a strip's lastFrame to notice a wheel that missed a frame.
int FrameNumber() { return tkx::g_Kernel->GetTimer()->GetFrameCount(); }
uint32_t FrameTime() { return tkx::g_Kernel->GetTimer()->GetCurrentTime(); }

CVector Midpoint(const CVector& a, const CVector& b) { return (a + b) * 0.5f; }

}  // namespace

WheelTraces::WheelTraces(World& world) : m_world(world), m_traces(kTraceCount)
{
    // With no application or device the buffer handles stay -1 and the constructor stops here; the
    // strip bookkeeping still works because WritePair checks both.
    m_device = tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
    if (!m_device)
        return;
    m_device->CreateVertexBuffer(&m_vertexBuffer, tkx::VERTEX_XYZCT1, kTraceCount * kVerticesPerTrace, "WheelTrace", 0);
    m_device->CreateIndexBuffer(&m_indexBuffer, kIndexCount, false);
    // The indices are simply 0, 1, 2 and so on, since a strip's vertices already lie in drawing
    // order. Render shifts them to a slot with a base vertex, so 16 bits are enough although the
    // pool holds 512 * 128 = 65536 vertices.
    if (uint16_t* indices = m_device->LockIndexBuffer(m_indexBuffer, kIndexCount, 0, 0)) {
        for (int i = 0; i < kIndexCount; ++i)
            indices[i] = uint16_t(i);
        m_device->UnlockIndexBuffer(m_indexBuffer);
    }
    m_shader = m_device->LoadEffect(kShaderFile, true, {});
    if (tkx::Assert(m_shader != nullptr, "m_shader"))
        m_shader->SelectTechnique(true);
    tkx::Profiler& profiler = tkx::APP0->GetProfiler();
    // The section is looked up first so that a later WheelTraces uses the existing one instead of
    // adding another of the same name.
    m_section = profiler.FindSection(kSectionName);
    if (!m_section)
        m_section = profiler.GetSection(profiler.AddSection(kSectionName, kSectionHistory));
}

WheelTraces::~WheelTraces()
{
    Clear();
    if (!m_device)
        return;
    m_device->ReleaseVertexBuffer(m_vertexBuffer);
    m_device->ReleaseIndexBuffer(m_indexBuffer);
    if (m_shader)
        m_shader->Release();
}

// skidOpaque becomes the top byte, the alpha, over a mid grey: 128 gives 0x807F7F7F. The shift
// keeps only its low eight bits.
uint32_t WheelTraces::NormalColour() { return (uint32_t(CVAR(skidOpaque).GetI()) << 24) | 0x7F7F7Fu; }

int WheelTraces::AcquireTrace(const void* wheel, int texture)
{
    // A strip the wheel still holds must end before the map entry is overwritten; otherwise its
    // slot would stay active without an owner and the search below would pass over it.
    EndTrace(wheel, false);
    int chosen = -1;
    // Never used slots have endTime 0 and so win over slots that ended later; on a tie the strict
    // comparison keeps the lowest index.
    for (int i = 0; i < kTraceCount; ++i)
        if (!m_traces[size_t(i)].active && (chosen < 0 || m_traces[size_t(i)].endTime < m_traces[size_t(chosen)].endTime))
            chosen = i;
    if (chosen < 0) {
        chosen = kTraceCount - 1;
        for (const auto& [otherWheel, index] : m_traceMap)
            if (index == chosen) {
                // EndTrace erases the map entry this loop stands on, so the loop must stop right
                // after it.
                EndTrace(otherWheel, false);
                break;
            }
    }
    m_traceMap[wheel] = chosen;
    WheelTrace& trace = m_traces[size_t(chosen)];
    trace.active = true;
    // A count of 0 is what makes the old edge positions in the slot meaningless; they are not
    // cleared.
    trace.count = 0;
    trace.v = 0.0f;
    // Starting from the current frame keeps the first point, if it comes in this frame or the
    // next, from looking like a gap.
    trace.lastFrame = FrameNumber();
    trace.texture = texture;
    trace.sphereCentre = CVector(0.0f, 0.0f, 0.0f);
    trace.sphereRadius = 0.0f;
    return chosen;
}

// The width test is written as a negation so that NaN is dropped too. The point is not checked
// against m_traceMap here; ProcessPoint does that later.
void WheelTraces::AddPoint(const CVector& position, const Quaternion& rotation, float width, const void* wheel,
                           int texture, bool startFaded)
{
    // The strip's v coordinate steps by distance over width.
    if (!(width > 0.0f) || m_pendingTraceSegments.size() >= kMostPendingPoints)
        return;
    m_pendingTraceSegments.push_back({position, rotation, width, wheel, texture, startFaded});
}

void WheelTraces::ProcessPendingPoints()
{
    std::vector<TracePoint> points;
    while (!m_pendingTraceSegments.empty()) {
        // ProcessPoint may call AddPoint, which would invalidate iterators into the queue, so each
        // pass walks a copy and the requeued points form the next pass. The loop ends because a
        // requeued point meets a strip with no pair or one pair, where it is soon written.
        points = m_pendingTraceSegments;
        m_pendingTraceSegments.clear();
        for (const TracePoint& point : points)
            ProcessPoint(point);
    }
}

// Extends the wheel's strip by one point. The checks run in a fixed order: no strip, frame gap or
// other texture, full strip, jump, first two pairs, reversal, and only then normal growth.
void WheelTraces::ProcessPoint(const TracePoint& point)
{
    const auto found = m_traceMap.find(point.wheel);
    if (found == m_traceMap.end())
        return;
    const int index = found->second;
    WheelTrace& trace = m_traces[size_t(index)];
    const int frame = FrameNumber();
    // With lastFrame 100, frame 101 continues the strip and frame 102 ends it. The point is
    // dropped as well, and the wheel has no strip until AcquireTrace is called for it again.
    if (frame - trace.lastFrame > 1 || point.texture != trace.texture) {
        EndTrace(point.wheel, true);
        return;
    }
    trace.lastFrame = frame;
    // The edges lie a third of the width to either side: width 0.6 gives c = 0.2 and a strip 0.4
    // across.
    const float c = point.width / 3.0f;
    const CMatrix rotation = point.rotation.ToMatrix();
    const CVector side = CVector(rotation.m11, rotation.m12, rotation.m13) * c;
    CVector left = point.position + side;
    CVector right = point.position - side;
    // Both edges take the contact point's height, so a tilted wheel still leaves a strip that is
    // level across.
    left.y = point.position.y;
    right.y = point.position.y;

    if (trace.count >= kMaxPairs) {
        ContinueInNewTrace(point, trace);
        return;
    }
    // The step is measured between pair midpoints. With count 0 the newest pair is stale, which is
    // why the jump test asks for at least one pair.
    const CVector middle = Midpoint(left, right);
    const CVector newest = Midpoint(trace.lastLeft, trace.lastRight);
    const CVector step = middle - newest;
    if (trace.count >= 1 && step.LengthSq() > kLongestStep * kLongestStep) {
        // The wheel was moved, not driven: the track ends here and starts again where it is.
        EndTrace(point.wheel, true);
        AcquireTrace(point.wheel, point.texture);
        AddPoint(point.position, point.rotation, point.width, point.wheel, point.texture, true);
        return;
    }
    // A heading needs two pairs, so the first two are written without a distance or reversal test,
    // both with v 0.
    if (trace.count < 2) {
        WritePair(index, trace.count, left, right, point.startFaded ? kFadedColour : NormalColour(), 0.0f);
        ++trace.count;
        trace.previousLeft = trace.lastLeft;
        trace.previousRight = trace.lastRight;
        trace.lastLeft = left;
        trace.lastRight = right;
        trace.sphereCentre = point.position;
        trace.sphereRadius = 0.0f;
        return;
    }
    // Only x and z enter the dot product, so slopes do not affect what counts as reversing.
    const CVector heading = newest - Midpoint(trace.previousLeft, trace.previousRight);
    if (heading.x * step.x + heading.z * step.z < 0.0f) {
        // Backwards along the strip: a strip folded over itself draws a fan of overlapping
        // triangles, so a reversing wheel lays a new strip from the newest pair back.
        if (step.LengthSq() > kReverseTolerance * kReverseTolerance)
            ContinueInNewTrace(point, trace);
        // A shorter step back, say 0.1, leaves the strip's geometry as it was, but lastFrame has
        // already been updated, so a wheel spinning on the spot does not lose its strip.
        return;
    }
    // v grows by the travelled length in units of c, whether or not a pair is added below: with c
    // = 0.2 a step of 0.5 adds 2.5.
    trace.v += step.Length() / c;
    const float minDistance = CVAR(skidMinDist).GetF();
    // The newest pair slides along with the wheel until it is far enough from the one before it.
    // With skidMinDist 1, the previous pair at 0 and the newest at 0.6, a point at 0.9 overwrites
    // the newest pair; a point at 1.1 then adds a pair and 0.9 becomes the previous one.
    if ((Midpoint(trace.previousLeft, trace.previousRight) - middle).LengthSq() > minDistance * minDistance) {
        WritePair(index, trace.count, left, right, NormalColour(), trace.v);
        ++trace.count;
        trace.previousLeft = trace.lastLeft;
        trace.previousRight = trace.lastRight;
    } else {
        WritePair(index, trace.count - 1, left, right, NormalColour(), trace.v);
    }
    trace.lastLeft = left;
    trace.lastRight = right;
    const CVector toPoint = point.position - trace.sphereCentre;
    const float distance = toPoint.Length();
    // Grows the sphere just enough to hold the old sphere and the new point: centre 0, radius 1
    // and a point at 3 give farthest -1, centre 1, radius 2. The test also keeps the division away
    // from a zero distance.
    if (distance > trace.sphereRadius) {
        const CVector farthest = trace.sphereCentre - toPoint * (trace.sphereRadius / distance);
        trace.sphereCentre = Midpoint(farthest, point.position);
        trace.sphereRadius = (point.position - farthest).Length() * 0.5f;
    }
}

void WheelTraces::ContinueInNewTrace(const TracePoint& point, const WheelTrace& ended)
{
    // Copied first because ended refers into the pool, and AcquireTrace hands back that same slot
    // when all the others are active.
    const CVector carriedLeft = ended.lastLeft, carriedRight = ended.lastRight;
    const int texture = ended.texture;
    EndTrace(point.wheel, false);
    const int next = AcquireTrace(point.wheel, texture);
    WheelTrace& continued = m_traces[size_t(next)];
    WritePair(next, 0, carriedLeft, carriedRight, NormalColour(), 0.0f);
    continued.lastLeft = carriedLeft;
    continued.lastRight = carriedRight;
    // With one pair in place the requeued point takes the branch for the first two pairs, which
    // has no heading test, so it cannot be judged a reversal again.
    continued.count = 1;
    continued.sphereCentre = carriedLeft;
    continued.sphereRadius = 0.0f;
    AddPoint(point.position, point.rotation, point.width, point.wheel, point.texture, false);
}

// Frees the slot for reuse but leaves its count and vertices alone; Render does not look at
// active, so the track stays visible.
bool WheelTraces::EndTrace(const void* wheel, bool fade)
{
    const auto found = m_traceMap.find(wheel);
    if (found == m_traceMap.end())
        return false;
    const int index = found->second;
    m_traceMap.erase(found);
    WheelTrace& trace = m_traces[size_t(index)];
    trace.active = false;
    trace.endTime = FrameTime();
    if (fade && trace.count >= 1)
        WritePair(index, trace.count - 1, trace.lastLeft, trace.lastRight, kFadedColour, trace.v);
    return true;
}

// Writes vertices 128 * trace + 2 * pair and the one after it: trace 3, pair 5 gives 394 and 395.
// The last pair, 62, ends at offset 125, inside the slot's 128.
void WheelTraces::WritePair(int trace, int pair, const CVector& left, const CVector& right, uint32_t colour, float v)
{
    if (!m_device || m_vertexBuffer < 0)
        return;
    auto* vertices = static_cast<tkx::WorldVertex*>(
        m_device->LockVertexBuffer(m_vertexBuffer, 2, trace * kVerticesPerTrace + 2 * pair, 0));
    if (!vertices)
        return;
    vertices[0] = {left.x, left.y, left.z, colour, 0.0f, v};
    vertices[1] = {right.x, right.y, right.z, colour, 1.0f, v};
    m_device->UnlockVertexBuffer(m_vertexBuffer);
}

void WheelTraces::SetTextureCount(int n)
{
    m_textures.resize(size_t(std::max(n, 0)), -1);
    // Only the pairs go: wheels keep their slots, and their next point starts again at pair 0.
    for (WheelTrace& trace : m_traces)
        trace.count = 0;
}

void WheelTraces::LoadTexture(int index, const CStr& fileName)
{
    if (!m_device || index < 0 || size_t(index) >= m_textures.size() || m_textures[size_t(index)] >= 0)
        return;
    int32_t& texture = m_textures[size_t(index)];
    m_device->LoadTexture(&texture, fileName, 0);
    // An entry that is still negative counts as not loaded, so a later call tries again.
    if (texture < 0)
        return;
    // v keeps growing along a strip far past 1, so the texture has to repeat.
    m_device->SetTextureParam(texture, tkx::kAddressU, tkx::kWrap);
    m_device->SetTextureParam(texture, tkx::kAddressV, tkx::kWrap);
}

// Points still queued find no strip afterwards and are dropped unless their wheel acquires one
// first. The texture table ends up empty, so SetTextureCount must come before the next
// LoadTexture; the buffers and the effect stay until destruction.
void WheelTraces::Clear()
{
    for (WheelTrace& trace : m_traces)
        trace = WheelTrace{};
    m_traceMap.clear();
    if (m_device)
        for (int32_t& texture : m_textures)
            if (texture >= 0)
                m_device->ReleaseTexture(texture);
    m_textures.clear();
}
