#include "Engine/landscape/WaterPatches.h"

#include "Core/math/CVector2.h"
#include "Core/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace water {

namespace {

constexpr int kSteps = kPatchSide - 1;
constexpr int kRegistersBelowBatch = 30;
constexpr int kNoDirection = 4;

// Which edge of a transition list carries the half-step vertices, and how its bands run. A band
// lies between its first line u and its second line u + t; along the band s runs 0..8. Row bands
// put u on z; column bands put u on 8 - x, so that the edge x = 8 is a first line.
struct Layout {
    bool columns;
    // The split edge is the first line of the first band (else the second line of the last).
    bool splitFirst;
};

Layout LayoutOf(int direction)
{
    switch (direction) {
    case 0:
        return {false, false};
    case 1:
        return {true, false};
    case 2:
        return {false, true};
    default:
        return {true, true};
    }
}

class StripWriter {
public:
    StripWriter(std::vector<uint16_t>& out, bool columns, int slot) : m_out(out), m_columns(columns), m_base(slot * kPatchVertices) {}

    // The vertex on line u at position s.
    uint16_t At(int u, int s) const
    {
        const int z = m_columns ? s : u, x = m_columns ? kSteps - u : s;
        return uint16_t(m_base + z * kPatchSide + x);
    }
    void Put(int u, int s) { m_out.push_back(At(u, s)); }

private:
    std::vector<uint16_t>& m_out;
    bool m_columns;
    int m_base;
};

// One band from line u to u + t: pairs (first, second) for s = 0, t, ..., 8. A split first line
// adds its midpoint m to every quad as (m, g', f', g'); a split second line as (g, f, m, f', g'),
// the repeated vertices making degenerate triangles.
void WriteBand(StripWriter& strip, int u, int t, bool splitFirst, bool splitSecond)
{
    const int f = u, g = u + t, half = t / 2;
    strip.Put(f, 0);
    strip.Put(g, 0);
    for (int s = 0; s < kSteps; s += t) {
        if (splitFirst) {
            strip.Put(f, s + half);
            strip.Put(g, s + t);
        } else if (splitSecond) {
            strip.Put(g, s);
            strip.Put(f, s);
            strip.Put(g, s + half);
        }
        strip.Put(f, s + t);
        strip.Put(g, s + t);
    }
}

void WritePatch(std::vector<uint16_t>& out, int list, int slot, int slots)
{
    const int level = list < kPlainLists ? list : list / 4;
    const int t = 1 << level;
    const bool transition = list >= kPlainLists;
    const Layout layout = transition ? LayoutOf(list % 4) : Layout{false, false};
    StripWriter strip(out, layout.columns, slot);
    for (int u = 0; u < kSteps; u += t) {
        const bool firstBand = u == 0, lastBand = u + t == kSteps;
        WriteBand(strip, u, t, transition && layout.splitFirst && firstBand, transition && !layout.splitFirst && lastBand);
        // The join: the band's last vertex, then the first of the next band or slot (the last
        // slot's join repeats its own last vertex and is never drawn).
        out.push_back(out.back());
        if (!lastBand)
            out.push_back(strip.At(u + t, 0));
        else if (slot + 1 < slots)
            out.push_back(StripWriter(out, layout.columns, slot + 1).At(0, 0));
        else
            out.push_back(out.back());
    }
}

float CentreDistance(float cx, float cz, float cameraX, float cameraZ)
{
    return std::max(std::fabs(cameraX - cx), std::fabs(cameraZ - cz));
}

}  // namespace

int PatchIndexCount(int list)
{
    const int level = list < kPlainLists ? list : list / 4;
    const int quads = kSteps >> level;
    const int plain = quads * (2 * quads + 4);
    if (list < kPlainLists)
        return plain;
    const int direction = list % 4;
    return plain + (LayoutOf(direction).splitFirst ? 2 : 3) * quads;
}

std::vector<uint16_t> BuildPatchIndices(int list, int slots)
{
    std::vector<uint16_t> indices;
    if (list < 0 || list >= kPatchLists)
        return indices;
    indices.reserve(size_t(PatchIndexCount(list)) * size_t(std::max(slots, 0)));
    for (int slot = 0; slot < slots; ++slot)
        WritePatch(indices, list, slot, slots);
    return indices;
}

std::vector<PatchVertex> BuildPatchVertices(int slots)
{
    std::vector<PatchVertex> vertices;
    vertices.reserve(size_t(std::max(slots, 0)) * kPatchVertices);
    for (int slot = 0; slot < slots; ++slot)
        for (int z = 0; z < kPatchSide; ++z)
            for (int x = 0; x < kPatchSide; ++x)
                vertices.push_back({int16_t(x), int16_t(z), int16_t(uint8_t(slot)), 0});
    return vertices;
}

int PatchesPerBatch(int vertexShaderConstants)
{
    return std::clamp(vertexShaderConstants - kRegistersBelowBatch, 1, kMaxPatchesPerBatch);
}

int PatchLevel(float distance, int shaderLevel)
{
    if (shaderLevel == 20)
        return distance < 60.0f ? 1 : distance < 150.0f ? 2 : 3;
    return distance < 100.0f ? 0 : distance < 200.0f ? 1 : distance < 400.0f ? 2 : 3;
}

int PatchList(int level, int neighbourLevel, int direction)
{
    if (level == neighbourLevel || direction == kNoDirection)
        return level;
    return 4 * level + direction;
}

int DirectionToCamera(float dx, float dz)
{
    float theta = -GetSignedAngle2D(CVector2(dx, dz), CVector2(1.0f, 1.0f));
    if (theta <= 0.0f)
        theta += 2.0f * std::numbers::pi_v<float>;
    return std::clamp(int(theta * 0.63661975f), 0, kNoDirection);
}

int ChoosePatchList(int col, int row, float cameraX, float cameraZ, int shaderLevel)
{
    const float cx = (float(col) + 0.5f) * kPatchSize, cz = (float(row) + 0.5f) * kPatchSize;
    const int level = PatchLevel(CentreDistance(cx, cz, cameraX, cameraZ), shaderLevel);
    const int direction = DirectionToCamera(cameraX - cx, cameraZ - cz);
    static constexpr float kMoveX[5] = {0.0f, -kPatchSize, 0.0f, kPatchSize, 0.0f};
    static constexpr float kMoveZ[5] = {kPatchSize, 0.0f, -kPatchSize, 0.0f, 0.0f};
    const int neighbourLevel =
        PatchLevel(CentreDistance(cx + kMoveX[direction], cz + kMoveZ[direction], cameraX, cameraZ), shaderLevel);
    return PatchList(level, neighbourLevel, direction);
}

int ChooseShaderLevel(int forced, bool allowPs20, bool hasPs20, bool hasPs14)
{
    int level = forced == 11 || forced == 14 || forced == 20 ? forced : 20;
    if (level == 20 && !(allowPs20 && hasPs20))
        level = 14;
    if (level == 14 && !hasPs14)
        level = 11;
    return level;
}

CMatrix TextureProjection(int targetSize)
{
    const float o = 0.5f / float(targetSize) + 0.5f;
    CMatrix m;
    m.Zero();
    m.m11 = 0.5f;
    m.m22 = -0.5f;
    m.m41 = o;
    m.m42 = o;
    m.m43 = 1.0f;
    m.m44 = 1.0f;
    return m;
}

}  // namespace water
