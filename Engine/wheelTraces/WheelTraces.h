// Tyre tracks: a fixed pool of 512 strips in one shared vertex buffer, 128 vertices (63 pairs of
// left and right edge) per strip. Wheels queue contact points with AddPoint during the update;
// ProcessPendingPoints turns them into strip vertices once a frame while the frame's drawing
// data is prepared, and Render draws the strips fogged and blended in the landscape's road pass.
// A strip fades in at its start (when asked) and out at its end, continues seamlessly into a new
// strip when full or when the wheel turns back along it, ends where the wheel jumps, and stays on
// the ground until its slot is reused, the one ended longest ago first. Wheels are opaque keys
// (the wheel object's address). Without a render device the pool works and nothing is written or
// drawn. The queue holds at most kMostPendingPoints: a world that never prepares a frame (a
// headless server) drops the rest.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"

#include <cstdint>
#include <map>
#include <vector>

class World;

namespace tkx {
class IDevice;
class IEffect;
class ProfilerSection;
}  // namespace tkx

struct WheelTrace {
    int32_t count = 0;
    CVector lastLeft{0.0f, 0.0f, 0.0f}, lastRight{0.0f, 0.0f, 0.0f};
    CVector previousLeft{0.0f, 0.0f, 0.0f}, previousRight{0.0f, 0.0f, 0.0f};
    bool active = false;
    uint32_t endTime = 0;
    int32_t lastFrame = 0;
    int32_t texture = 0;
    float v = 0.0f;
    CVector sphereCentre{0.0f, 0.0f, 0.0f};
    float sphereRadius = 0.0f;
};

class WheelTraces {
public:
    static constexpr int kTraceCount = 512;
    static constexpr int kVerticesPerTrace = 128;
    static constexpr int kMaxPairs = 63;
    static constexpr int kIndexCount = 130;
    static constexpr uint32_t kFadedColour = 0x007F7F7F;
    // Two points a strip: one a frame for each wheel that has a strip, and a full strip's point
    // queued again for its continuation.
    static constexpr size_t kMostPendingPoints = 2 * kTraceCount;

    struct TracePoint {
        CVector position;
        Quaternion rotation;
        float width;
        const void* wheel;
        int32_t texture;
        bool startFaded;
    };

    explicit WheelTraces(World& world);
    ~WheelTraces();
    WheelTraces(const WheelTraces&) = delete;
    WheelTraces& operator=(const WheelTraces&) = delete;

    bool HasTrace(const void* wheel) const { return m_traceMap.count(wheel) != 0; }
    // The inactive strip ended longest ago (or never used) becomes the wheel's; with every strip
    // active, the last one, taken from the wheel extending it.
    int AcquireTrace(const void* wheel, int texture);
    // Queues a contact point; points without a positive width, and those beyond a full queue,
    // are dropped.
    void AddPoint(const CVector& position, const Quaternion& rotation, float width, const void* wheel, int texture,
                  bool startFaded);
    void ProcessPendingPoints();
    size_t GetPendingPointCount() const { return m_pendingTraceSegments.size(); }
    // False when the wheel has no strip. fade: the newest pair gets alpha 0.
    bool EndTrace(const void* wheel, bool fade);
    void Render();
    // n entries, new ones -1 (not loaded); every strip is emptied.
    void SetTextureCount(int n);
    // Loads the texture into an entry that is inside the table and not loaded yet, wrapped in u and v.
    void LoadTexture(int index, const CStr& fileName);
    // Every strip reset and every texture released.
    void Clear();

    const WheelTrace& GetTrace(int index) const { return m_traces[size_t(index)]; }
    const std::vector<int32_t>& GetTextures() const { return m_textures; }
    // The shared buffer: strip i owns vertices 128 i .. 128 i + 127, pair k at 128 i + 2k.
    int GetVertexBuffer() const { return m_vertexBuffer; }

private:
    void ProcessPoint(const TracePoint& point);
    // Ends the wheel's strip and starts a new one from its newest pair; the point is queued again
    // for it.
    void ContinueInNewTrace(const TracePoint& point, const WheelTrace& ended);
    void WritePair(int trace, int pair, const CVector& left, const CVector& right, uint32_t colour, float v);
    static uint32_t NormalColour();

    World& m_world;
    tkx::IDevice* m_device = nullptr;
    std::vector<WheelTrace> m_traces;
    std::map<const void*, int> m_traceMap;
    std::vector<int32_t> m_textures;
    int m_vertexBuffer = -1;
    int m_indexBuffer = -1;
    tkx::IEffect* m_shader = nullptr;
    tkx::ProfilerSection* m_section = nullptr;
    std::vector<TracePoint> m_pendingTraceSegments;
};
