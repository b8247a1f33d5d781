// The application's immediate drawing: the quad batch and the one-call debug primitives. Every
// call goes through the render device and must run where rendering is allowed; the device
// asserts that rule itself.
#include "Engine/renderHelpers.h"

#include "Core/Log.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector2.h"
#include "Engine/ThreadChecks.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tkx {

namespace {

constexpr float kScreenDepth = 0.5f;
constexpr float kScreenRhw = 0.5f;

// Cuts the fraction and keeps the low 8 bits, so values outside 0 to 255 wrap instead of being
// clamped: 256 gives 0 and -1 gives 255.
uint32_t ToByte(float value)
{
    return uint32_t(int(value)) & 0xFFu;
}

// A place for count vertices of the kind in its streaming buffer, or null (logged by the device).
template <typename Vertex>
Vertex* LockStreaming(IDevice& device, VertexType kind, int count, int* handle, int* start)
{
    *handle = device.GetVbStreaming(kind);
    // On a null result nothing is locked and the caller just returns. Otherwise the buffer stays
    // locked until DrawStreamed, so no path between the two may leave early.
    if (*handle < 0)
        return nullptr;
    bool wrapped = false;
    return static_cast<Vertex*>(device.LockVertexBufferStreaming(*handle, count, start, &wrapped));
}

// Ends what LockStreaming began: the buffer is unlocked before it is drawn from, and start is the
// position the lock returned. Here kind is the primitive type, not the vertex layout.
void DrawStreamed(IDevice& device, int handle, int kind, int start, int primitives)
{
    device.UnlockVertexBuffer(handle);
    device.SetVertexBuffer(handle);
    device.DrawPrimitive(kind, start, primitives);
}

// The corners run around the rectangle, so neighbours share an edge, and corner i at one height
// lies directly above or below corner i at another. DrawBoxEdges relies on both.
void Corners(const CVector& min, const CVector& max, float y, CVector out[4])
{
    out[0] = {min.x, y, min.z};
    out[1] = {min.x, y, max.z};
    out[2] = {max.x, y, max.z};
    out[3] = {max.x, y, min.z};
}

}  // namespace

// currentVertices is taken from screenVertices, so screenVertices must be declared before it in
// the class: members are initialised in declaration order, not in the order written here.
QuadBatch::QuadBatch()
    : screenVertices(new ScreenVertex[kVertexCapacity]),
      worldVertices(new WorldVertex[kVertexCapacity]),
      currentVertices(screenVertices.get())
{
}

// Alpha goes into the top byte, then x, y and z. A component from -1 to 1 maps to 1 to 255 with 0
// at 128, so the normal (0, 0, 1) with alpha 1 gives 0xFF8080FF. Longer normals wrap in ToByte.
uint32_t PackNormalToColor(const CVector& normal, float alpha)
{
    return ToByte(alpha * 255.0f) << 24 | ToByte(normal.x * 127.0f + 128.0f) << 16 |
           ToByte(normal.y * 127.0f + 128.0f) << 8 | ToByte(normal.z * 127.0f + 128.0f);
}

// Splits the transform into a position and unit axes. axes[i] is column i of the matrix, because
// world component i is the local point multiplied by that column. With a uniform scale of 2 each
// column has length 2, so a box from -1 to 1 becomes -2 to 2; with unitAxes set the box keeps its
// given size.
void OrientedBox::Set(const CVector& boxMin, const CVector& boxMax, const CMatrix& transform, bool unitAxes)
{
    position = CVector(transform.m41, transform.m42, transform.m43);
    min = boxMin;
    max = boxMax;
    const float columns[3][3] = {{transform.m11, transform.m21, transform.m31},
                                 {transform.m12, transform.m22, transform.m32},
                                 {transform.m13, transform.m23, transform.m33}};
    float* minimum[3] = {&min.x, &min.y, &min.z};
    float* maximum[3] = {&max.x, &max.y, &max.z};
    for (int i = 0; i < 3; ++i) {
        const float* c = columns[i];
        const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        // A column of length zero gives a zero axis instead of a division by zero.
        for (int j = 0; j < 3; ++j)
            axes[i][j] = length > 0.0f ? c[j] / length : 0.0f;
        if (!unitAxes) {
            *minimum[i] *= length;
            *maximum[i] *= length;
        }
    }
}

// Reads and writes the vectors as arrays of three floats, so x, y and z must lie one after another
// in CVector. The results must not be the box's own min and max, which are still being read while
// the results are written.
void OrientedBox::GetAABB(CVector& minimum, CVector& maximum) const
{
    const float* low = &min.x;
    const float* high = &max.x;
    float* lowest = &minimum.x;
    float* highest = &maximum.x;
    const float* centre = &position.x;
    // Each world component is the position plus, per local axis, the nearer and farther ends.
    for (int i = 0; i < 3; ++i) {
        lowest[i] = highest[i] = centre[i];
        for (int j = 0; j < 3; ++j) {
            // A negative factor swaps the ends: -1 with 0 and 5 gives 0 and -5, so the two
            // products are sorted before they are added.
            const float a = axes[i][j] * low[j], b = axes[i][j] * high[j];
            lowest[i] += std::min(a, b);
            highest[i] += std::max(a, b);
        }
    }
}

// Starts a batch: the caller then reserves and fills quads and ends with a flush. The kind must
// match the Reserve call used afterwards, because each Reserve writes to its own array while the
// flush copies currentVertices with the stride set here. An unknown kind keeps the previous setup.
void tkxApplication::BeginQuadBatch(int kind)
{
    QuadBatch& batch = m_quadBatch;
    // Quads of an earlier batch that were not flushed are dropped.
    batch.count = 0;
    // The index buffer is made at the first batch and shared by both kinds; -1 marks it as absent,
    // also after a failed fill, so the next batch tries again.
    if (batch.indexBuffer == -1)
        CreateQuadIndexBuffer();
    if (kind == QuadBatch::kScreenKind) {
        batch.currentVertices = batch.screenVertices.get();
        batch.stride = int(sizeof(ScreenVertex));
        batch.streamingBuffer = m_device->GetVbStreaming(VERTEX_XYZWCT1);
    } else if (kind == QuadBatch::kWorldKind) {
        batch.currentVertices = batch.worldVertices.get();
        batch.stride = int(sizeof(WorldVertex));
        batch.streamingBuffer = m_device->GetVbStreaming(VERTEX_XYZCT1);
    }
}

void tkxApplication::CreateQuadIndexBuffer()
{
    QuadBatch& batch = m_quadBatch;
    constexpr int kIndexCount = QuadBatch::kQuadCapacity * 6;
    if (m_device->CreateIndexBuffer(&batch.indexBuffer, kIndexCount, false) < 0) {
        LogLine(LOG_ERROR, "BeginQuadBatch: cannot create the quad index buffer");
        return;
    }
    uint16_t* indices = m_device->LockIndexBuffer(batch.indexBuffer, kIndexCount, 0, 0);
    if (!indices) {
        LogLine(LOG_ERROR, "BeginQuadBatch: cannot fill the quad index buffer");
        // An unfilled buffer must not stay behind under a valid handle, or later batches would
        // draw with its contents.
        m_device->ReleaseIndexBuffer(batch.indexBuffer);
        batch.indexBuffer = -1;
        return;
    }
    for (int quad = 0; quad < QuadBatch::kQuadCapacity; ++quad) {
        // Quad 1 gets the indices 4, 5, 6 and 4, 5 + 1, 7: two triangles sharing the diagonal from
        // its first to its third vertex. Indices are 16 bits wide, so kQuadCapacity must not
        // exceed 16384.
        const uint16_t first = uint16_t(quad * 4);
        const uint16_t pattern[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                     first, uint16_t(first + 2), uint16_t(first + 3)};
        std::memcpy(indices + quad * 6, pattern, sizeof pattern);
    }
    m_device->UnlockIndexBuffer(batch.indexBuffer);
}

// Can be called repeatedly or without a device. The vertex arrays stay, and the next
// BeginQuadBatch creates the index buffer again.
void tkxApplication::ReleaseQuadBatch()
{
    if (m_device && m_quadBatch.indexBuffer != -1)
        m_device->ReleaseIndexBuffer(m_quadBatch.indexBuffer);
    m_quadBatch.indexBuffer = -1;
    m_quadBatch.count = 0;
}

// Returns room for four vertices that the caller must fill completely before the next reserve or
// flush, since either may send them to the device.
ScreenVertex* tkxApplication::ReserveScreenQuad()
{
    QuadBatch& batch = m_quadBatch;
    // The flush comes before the place is taken, so a quad is not split between two draws. The
    // test includes equality, so count stays below the capacity: with room for 16 vertices, a
    // reserve at 12 flushes first.
    if (batch.count + 4 >= QuadBatch::kVertexCapacity)
        FlushQuadBatch();
    ScreenVertex* place = batch.screenVertices.get() + batch.count;
    batch.count += 4;
    return place;
}

// Shares its counter with the screen quads, so the two kinds cannot be mixed in one batch.
WorldVertex* tkxApplication::ReserveWorldQuad()
{
    QuadBatch& batch = m_quadBatch;
    if (batch.count + 4 >= QuadBatch::kVertexCapacity)
        FlushQuadBatch();
    WorldVertex* place = batch.worldVertices.get() + batch.count;
    batch.count += 4;
    return place;
}

// Adds a square around (cx, cy) with h as half its side, showing the whole texture once: cx 100
// and h 10 span 90 to 110.
void tkxApplication::AddScreenQuad(float cx, float cy, float h, uint32_t colour)
{
    ScreenVertex* quad = ReserveScreenQuad();
    quad[0] = {cx - h, cy - h, 0.0f, kScreenRhw, colour, 0.0f, 0.0f};
    quad[1] = {cx + h, cy - h, 0.0f, kScreenRhw, colour, 1.0f, 0.0f};
    quad[2] = {cx + h, cy + h, 0.0f, kScreenRhw, colour, 1.0f, 1.0f};
    quad[3] = {cx - h, cy + h, 0.0f, kScreenRhw, colour, 0.0f, 1.0f};
}

void tkxApplication::FlushQuadBatch()
{
    QuadBatch& batch = m_quadBatch;
    const int count = batch.count;
    // Reset before the early returns, so a batch that cannot be drawn is gone and the next reserve
    // starts at the front of the array.
    batch.count = 0;
    if (count <= 0)
        return;
    // Without its index buffer or a streaming place the batch is dropped, not drawn from garbage.
    if (batch.indexBuffer < 0 || batch.streamingBuffer < 0)
        return;
    int start = 0;
    bool wrapped = false;
    void* place = m_device->LockVertexBufferStreaming(batch.streamingBuffer, count, &start, &wrapped);
    if (!place)
        return;
    std::memcpy(place, batch.currentVertices, size_t(count) * size_t(batch.stride));
    m_device->UnlockVertexBuffer(batch.streamingBuffer);
    // The shared indices count from 0 while these vertices begin at start, so start is passed
    // along as the offset.
    m_device->SetIndices(batch.indexBuffer, start);
    m_device->SetVertexBuffer(batch.streamingBuffer);
    // Four vertices make two triangles: 8 vertices give 4.
    const int triangles = count / 4 * 2;
    if (batch.effect)
        m_device->DrawIndexedPrimitiveEffect(PRIMITIVE_TRIANGLE_LIST, batch.effect, 0, count, 0, triangles);
    else
        m_device->DrawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, count, 0, triangles);
}

void tkxApplication::FlushQuadBatchIfAny()
{
    if (m_quadBatch.count != 0)
        FlushQuadBatch();
}

void tkxApplication::DrawLine(const CVector& a, const CVector& b, uint32_t colour)
{
    int handle = -1, start = 0;
    ColourVertex* line = LockStreaming<ColourVertex>(*m_device, VERTEX_XYZC, 2, &handle, &start);
    if (!line)
        return;
    line[0] = {a.x, a.y, a.z, colour};
    line[1] = {b.x, b.y, b.z, colour};
    DrawStreamed(*m_device, handle, PRIMITIVE_LINE_LIST, start, 1);
}

// r is half the length of each of the three lines, which cross at p.
void tkxApplication::DrawCross(const CVector& p, float r, uint32_t colour)
{
    const CVector axes[3] = {{r, 0.0f, 0.0f}, {0.0f, r, 0.0f}, {0.0f, 0.0f, r}};
    for (const CVector& axis : axes)
        DrawLine(p - axis, p + axis, colour);
}

void tkxApplication::DrawTriangle(const CVector& p0, const CVector& p1, const CVector& p2, uint32_t colour)
{
    int handle = -1, start = 0;
    WorldVertex* triangle = LockStreaming<WorldVertex>(*m_device, VERTEX_XYZCT1, 3, &handle, &start);
    if (!triangle)
        return;
    triangle[0] = {p0.x, p0.y, p0.z, colour, 0.0f, 0.0f};
    triangle[1] = {p1.x, p1.y, p1.z, colour, 1.0f, 0.0f};
    triangle[2] = {p2.x, p2.y, p2.z, colour, 1.0f, 1.0f};
    DrawStreamed(*m_device, handle, PRIMITIVE_TRIANGLE_LIST, start, 1);
}

void tkxApplication::DrawQuad(const CVector& p0, const CVector& p1, const CVector& p2, const CVector& p3,
                              uint32_t colour)
{
    int handle = -1, start = 0;
    WorldVertex* quad = LockStreaming<WorldVertex>(*m_device, VERTEX_XYZCT1, 6, &handle, &start);
    if (!quad)
        return;
    // The points must run around the outline, because both triangles share the diagonal from p0 to
    // p2.
    const CVector* triangles[2][3] = {{&p0, &p1, &p2}, {&p0, &p2, &p3}};
    const float uv[3][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 3; ++i) {
            const CVector& p = *triangles[t][i];
            quad[t * 3 + i] = {p.x, p.y, p.z, colour, uv[i][0], uv[i][1]};
        }
    DrawStreamed(*m_device, handle, PRIMITIVE_TRIANGLE_LIST, start, 2);
}

// Draws twelve separate lines: two closed rings and the four uprights. Both arrays must be in the
// order of Corners. Textures 0 and 1 are reset first so that the lines show the plain colour.
void tkxApplication::DrawBoxEdges(const CVector bottom[4], const CVector top[4], uint32_t colour)
{
    m_device->ResetTexture(0);
    m_device->ResetTexture(1);
    for (int i = 0; i < 4; ++i)
        DrawLine(bottom[i], bottom[(i + 1) % 4], colour);
    for (int i = 0; i < 4; ++i)
        DrawLine(top[i], top[(i + 1) % 4], colour);
    for (int i = 0; i < 4; ++i)
        DrawLine(bottom[i], top[i], colour);
}

void tkxApplication::DrawBox(const CVector& min, const CVector& max, uint32_t colour)
{
    CVector bottom[4], top[4];
    Corners(min, max, min.y, bottom);
    Corners(min, max, max.y, top);
    DrawBoxEdges(bottom, top, colour);
}

// Takes the corners in the box's own space and then moves each into the world. Row i of axes gives
// world component i, matching how Set stores them.
void tkxApplication::DrawOrientedBox(const OrientedBox& box, uint32_t colour)
{
    CVector bottom[4], top[4];
    Corners(box.min, box.max, box.min.y, bottom);
    Corners(box.min, box.max, box.max.y, top);
    const auto place = [&box](CVector& c) {
        const CVector local = c;
        const auto row = [&local](const float* axis) { return axis[0] * local.x + axis[1] * local.y + axis[2] * local.z; };
        c = box.position + CVector{row(box.axes[0]), row(box.axes[1]), row(box.axes[2])};
    };
    for (int i = 0; i < 4; ++i) {
        place(bottom[i]);
        place(top[i]);
    }
    DrawBoxEdges(bottom, top, colour);
    DrawCross(box.position, 10.0f, colour);
}

// Takes screen coordinates as they are; DrawScreenRectVirtual and DrawUiRect convert from virtual
// ones first.
void tkxApplication::DrawScreenLine(const CVector2& p, const CVector2& q, uint32_t colour)
{
    int handle = -1, start = 0;
    ScreenVertex* line = LockStreaming<ScreenVertex>(*m_device, VERTEX_XYZWCT1, 2, &handle, &start);
    if (!line)
        return;
    line[0] = {p.x, p.y, kScreenDepth, kScreenRhw, colour, 0.0f, 0.0f};
    line[1] = {q.x, q.y, kScreenDepth, kScreenRhw, colour, 1.0f, 1.0f};
    DrawStreamed(*m_device, handle, PRIMITIVE_LINE_LIST, start, 1);
}

void tkxApplication::DrawScreenRect(const CVector2& p0, const CVector2& p1, uint32_t colour)
{
    int handle = -1, start = 0;
    ScreenVertex* lines = LockStreaming<ScreenVertex>(*m_device, VERTEX_XYZWCT1, 8, &handle, &start);
    if (!lines)
        return;
    // Going around the outline makes each edge join neighbouring corners, and the modulo closes
    // the ring from corner 3 to corner 0. A line list shares no vertices, hence two for each of
    // the four edges.
    const CVector2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
    for (int edge = 0; edge < 4; ++edge) {
        const CVector2& from = corners[edge];
        const CVector2& to = corners[(edge + 1) % 4];
        lines[edge * 2] = {from.x, from.y, kScreenDepth, kScreenRhw, colour, 0.0f, 0.0f};
        lines[edge * 2 + 1] = {to.x, to.y, kScreenDepth, kScreenRhw, colour, 1.0f, 1.0f};
    }
    DrawStreamed(*m_device, handle, PRIMITIVE_LINE_LIST, start, 4);
}

void tkxApplication::DrawScreenRectVirtual(const CVector2& p0, const CVector2& p1, uint32_t colour)
{
    // VirtualToScreen changes its arguments in place, so it works on copies.
    CVector2 a = p0, b = p1;
    m_device->VirtualToScreen(a.x, a.y);
    m_device->VirtualToScreen(b.x, b.y);
    DrawScreenRect(a, b, colour);
}

// Only the positions are converted; the texture coordinates are used as given. The corners run
// around the rectangle, as the fan needs to cover it with two triangles.
void tkxApplication::DrawUiRect(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1,
                                uint32_t colour)
{
    AssertRenderSide();
    m_device->VirtualToScreen(x0, y0);
    m_device->VirtualToScreen(x1, y1);
    int handle = -1, start = 0;
    ScreenVertex* quad = LockStreaming<ScreenVertex>(*m_device, VERTEX_XYZWCT1, 4, &handle, &start);
    if (!quad)
        return;
    quad[0] = {x0, y0, 0.0f, kScreenRhw, colour, u0, v0};
    quad[1] = {x1, y0, 0.0f, kScreenRhw, colour, u1, v0};
    quad[2] = {x1, y1, 0.0f, kScreenRhw, colour, u1, v1};
    quad[3] = {x0, y1, 0.0f, kScreenRhw, colour, u0, v1};
    DrawStreamed(*m_device, handle, PRIMITIVE_TRIANGLE_FAN, start, 2);
}

// Draws the source into the target as an n by n grid of shifted copies, each tinted with colour.
// Only the source width enters the layout, so the texture is treated as square. When the target
// cannot be set, it returns before any other state is changed.
bool tkxApplication::TexSoften(TexHandle target, TexHandle source, int n, float radius, uint32_t colour)
{
    int width = 0, height = 0;
    m_device->GetTextureSize(source, &width, &height);
    const float w = float(width);
    if (!m_device->RenderToTexStart(&target, false, nullptr)) {
        LogLine(LOG_INFO, "TexSoften: cannot set rt to tex");
        return false;
    }
    m_device->Clear(1, 0xFFFFFFFFu);
    m_device->SetTexture(0, source, 0.0);
    m_device->PushAndSetBlendMode(2);
    BeginQuadBatch(QuadBatch::kScreenKind);
    // This branch also keeps n = 0 away from the division below. The single copy reaches half a
    // pixel over each edge: a width of 256 spans -0.5 to 256.5.
    if (n <= 1) {
        AddScreenQuad(w / 2.0f, w / 2.0f, w / 2.0f + 0.5f, colour);
    } else {
        // The radius is a fraction of the source width, for the start as for the step.
        const float first = -w * radius;
        // Width 256, radius 0.25 and n 4 start at -64 with a step of 32, so the copies are shifted
        // by -64, -32, 0 and 32.
        const float step = w * radius * 2.0f / float(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                AddScreenQuad(w / 2.0f + first + step * float(i), w / 2.0f + first + step * float(j), w / 2.0f,
                              colour);
    }
    // The waiting quads must be drawn while the blend mode and the target are still set; the two
    // are then undone in reverse order.
    FlushQuadBatchIfAny();
    m_device->PopBlendMode();
    m_device->RenderToTexEnd();
    return true;
}

}  // namespace tkx
