/*
 * Makes a path in the instance and moves the template's cursor along it. Each path is one entry at
 * the same index in four parallel lists: vertices, format, stride and point count. MovePathCursor
 * steps without looking at the bounds, so the cursor may lie just outside the path between
 * emissions; StepPathCursor brings it back before it reads a point.
 */
#include "Engine/particles/EmitterPath.h"

#include "Core/Allocate.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tkx {

namespace {

// The record of a point the path builder writes: the point and room for a normal and texture
// coordinates, as in the format of a model's vertices.
constexpr int32_t kPathVertexFormat = 7;
// Eight floats: three for the point, three for the normal, two for the texture coordinates.
constexpr int32_t kPathVertexStride = 32;
// A file's point count is bounded so that one path takes at most 128 KB.
constexpr int32_t kMaxPathPoints = 4096;
constexpr float kTwoPi = 6.2831855f;

// Buffers are released only if the instance owns them; those supplied by the host are merely
// forgotten. The lists are cleared together because one index serves them all.
void FreeOwnedPaths(ParticleSystemInstance& instance)
{
    if (instance.ownsPath)
        for (uint8_t* vertices : instance.pathVertices)
            Release(vertices);
    instance.ownsPath = 0;
    instance.pathVertices.clear();
    instance.pathFormats.clear();
    instance.pathStrides.clear();
    instance.pathPointCounts.clear();
    instance.currentPath = 0;
}

CVector PathPoint(int32_t i, int32_t n, float radius, const CVector& start, const CVector& end)
{
    if (radius != 0.0f) {
        // Divides by n, not n - 1, since point n would fall on point 0 again: four points lie at
        // 0, 90, 180 and 270 degrees.
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
    }
    // Tested before the start, so a path of one point is the end point, and the division by n - 1
    // below is never by 0. Both ends are returned exactly, free of rounding.
    if (i == n - 1)
        return end;
    if (i == 0)
        return start;
    return start + (end - start) * (static_cast<float>(i) / static_cast<float>(n - 1));
}

void SetCursorDirection(ParticleSystem& system, int32_t cursor, bool backward)
{
    system.pathCursor = cursor;
    system.pathBackward = backward ? 1 : 0;
}

// The wrap and bounce rules; the first that matches applies.
void WrapCursor(ParticleSystem& system, int32_t count)
{
    const int32_t c = system.pathCursor;
    const bool forward = system.pathForward != 0;
    const bool bounce = system.pathBounce != 0;
    // With five points, looping turns 5 into 0 and -1 into 4. Bouncing turns 5 into 3 and -1 into
    // 1, because the end point itself has just had its turn.
    if (c > count - 1 && forward && !bounce)
        SetCursorDirection(system, 0, false);
    else if (c < 0 && !forward && !bounce)
        SetCursorDirection(system, count - 1, true);
    else if (c < 0 && bounce)
        SetCursorDirection(system, 1, false);
    else if (c > count - 1 && bounce)
        SetCursorDirection(system, count - 2, true);
    // A cursor left outside by an instance with a longer path, where no rule applies, goes to
    // the nearest end.
    system.pathCursor = std::clamp(system.pathCursor, 0, count - 1);
}

}  // namespace

void BuildEmitterPath(ParticleSystemInstance& instance, int32_t points, float radius, const CVector& start,
                      const CVector& end)
{
    // The old path goes first, so after a failed allocation the instance has no path.
    FreeOwnedPaths(instance);
    const int32_t n = std::clamp(points, 0, kMaxPathPoints);
    uint8_t* vertices = nullptr;
    if (n > 0) {
        vertices = static_cast<uint8_t*>(Allocate(static_cast<size_t>(n) * kPathVertexStride));
        if (!vertices)
            return;
        // Normal and texture coordinates stay zero; only the point is written below.
        std::memset(vertices, 0, static_cast<size_t>(n) * kPathVertexStride);
        for (int32_t i = 0; i < n; ++i) {
            const CVector point = PathPoint(i, n, radius, start, end);
            std::memcpy(vertices + static_cast<size_t>(i) * kPathVertexStride, &point, sizeof(point));
        }
    }
    // With n = 0 an entry is still added, with null vertices, and GetPathPointCount reports it as
    // 0 points.
    instance.ownsPath = 1;
    instance.pathVertices.push_back(vertices);
    instance.pathFormats.push_back(kPathVertexFormat);
    instance.pathStrides.push_back(kPathVertexStride);
    instance.pathPointCounts.push_back(n);
    instance.currentPath = 0;
}

int32_t GetPathPointCount(const ParticleSystemInstance& instance)
{
    const int32_t path = instance.currentPath;
    // The index is checked against each list that is read through it, as the lists are separate
    // and could differ in length.
    if (path < 0 || static_cast<size_t>(path) >= instance.pathPointCounts.size() ||
        static_cast<size_t>(path) >= instance.pathVertices.size() ||
        static_cast<size_t>(path) >= instance.pathStrides.size() || !instance.pathVertices[path])
        return 0;
    return instance.pathPointCounts[path];
}

void PlacePathCursor(ParticleSystem& system, const ParticleSystemInstance& instance)
{
    if (instance.pathVertices.empty())
        return;
    if (system.pathForward)
        SetCursorDirection(system, 0, false);
    else
        SetCursorDirection(system, GetPathPointCount(instance) - 1, true);
}

bool StepPathCursor(ParticleSystem& system, const ParticleSystemInstance& instance, CVector& point)
{
    const int32_t count = GetPathPointCount(instance);
    // WrapCursor needs at least two points: its bounce targets 1 and count - 2 must lie on the
    // path.
    if (count < 2)
        return false;
    WrapCursor(system, count);
    const size_t stride = static_cast<size_t>(std::max(instance.pathStrides[instance.currentPath], 0));
    // Copies from the start of the record, so the position has to be the first field of a vertex
    // in any format.
    std::memcpy(&point, instance.pathVertices[instance.currentPath] + stride * system.pathCursor, sizeof(point));
    return true;
}

void MovePathCursor(ParticleSystem& system)
{
    // Modular, so that a cursor that moves on without a path never overflows.
    const uint32_t cursor = static_cast<uint32_t>(system.pathCursor);
    system.pathCursor = static_cast<int32_t>(system.pathBackward ? cursor - 1u : cursor + 1u);
}

}  // namespace tkx
