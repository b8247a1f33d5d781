// The full-screen quad of the screen-space passes: a four-vertex strip in clip space whose
// texture coordinates put texel centres of a viewport-sized texture onto pixel centres.
#include "dxrender9/CDevice.h"

namespace tkx {

namespace {

struct QuadVertex {
    float x, y, z, u, v;
};

constexpr int kQuadVertices = 4;

}  // namespace

void CDevice::InitFullScreenQuad()
{
    CreateStreamingVertexBuffer(&m_quadVertexBuffer, VERTEX_XYZT1, kQuadVertices, 0);
    CreateIndexBuffer(&m_quadIndexBuffer, kQuadVertices, false);
    if (uint16_t* indices = LockIndexBuffer(m_quadIndexBuffer, 0, 0, 0)) {
        for (uint16_t i = 0; i < kQuadVertices; ++i)
            indices[i] = i;
        UnlockIndexBuffer(m_quadIndexBuffer);
    }
}

void CDevice::ReleaseFullScreenQuad()
{
    ReleaseVertexBuffer(m_quadVertexBuffer);
    ReleaseIndexBuffer(m_quadIndexBuffer);
}

bool CDevice::PrepareFullScreenQuad()
{
    const float hw = 0.5f / float(m_viewport.Width);
    const float hh = 0.5f / float(m_viewport.Height);
    int startVertex = 0;
    // A quad buffer that could not be made locks as null: nothing to draw then.
    auto* vertices = static_cast<QuadVertex*>(LockVertexBufferStreaming(m_quadVertexBuffer, kQuadVertices,
                                                                         &startVertex, nullptr));
    if (!vertices)
        return false;
    vertices[0] = {1.0f, -1.0f, 0.0f, 1.0f + hw, 1.0f + hh};
    vertices[1] = {1.0f, 1.0f, 0.0f, 1.0f + hw, hh};
    vertices[2] = {-1.0f, -1.0f, 0.0f, hw, 1.0f + hh};
    vertices[3] = {-1.0f, 1.0f, 0.0f, hw, hh};
    UnlockVertexBuffer(m_quadVertexBuffer);
    SetVertexBuffer(m_quadVertexBuffer);
    SetIndices(m_quadIndexBuffer, 0);
    return true;
}

bool CDevice::DrawFullScreenQuadEffect(IEffect* effect)
{
    CheckRenderThread();
    return PrepareFullScreenQuad() &&
           DrawIndexedPrimitiveEffect(PRIMITIVE_TRIANGLE_STRIP, effect, 0, kQuadVertices, 0, 2);
}

bool CDevice::DrawFullScreenQuad(bool inPass)
{
    CheckRenderThread();
    if (!PrepareFullScreenQuad())
        return false;
    return inPass ? DrawIndexedPrimitiveInPass(PRIMITIVE_TRIANGLE_STRIP, 0, kQuadVertices, 0, 2)
                  : DrawIndexedPrimitive(PRIMITIVE_TRIANGLE_STRIP, 0, kQuadVertices, 0, 2);
}

}  // namespace tkx
