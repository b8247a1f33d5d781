// The device's draw calls: the deferred state committed, the draw sent to the layer, the frame
// statistics counted. Fixed-function draws clear the shaders first; draws inside a caller's
// pass leave them to the pass.
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/EffectImpl.h"

#include <iterator>

namespace tkx {

namespace {

// The program's primitive kinds 0..5 as the layer's primitive types.
constexpr D3DPRIMITIVETYPE kPrimitiveTypes[] = {D3DPT_POINTLIST,    D3DPT_LINELIST,     D3DPT_LINESTRIP,
                                                D3DPT_TRIANGLELIST, D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN};

// An unknown kind reaches the layer as type 0, which it refuses.
D3DPRIMITIVETYPE PrimitiveType(int kind)
{
    // The bounds test keeps a bad kind from reading outside the table. Kind 3 gives
    // D3DPT_TRIANGLELIST, while -1 and 6 both give 0.
    return kind >= 0 && kind < int(std::size(kPrimitiveTypes)) ? kPrimitiveTypes[kind] : D3DPRIMITIVETYPE(0);
}

// Draws once per pass of the effect, counting every pass for the frame and for the effect.
template <typename Draw>
void DrawPerPass(EffectImpl& effect, int primitiveCount, FrameStatistics& statistics, Draw draw)
{
    // Begin supplies the pass count, and each draw must sit between its BeginPass and EndPass. An
    // effect with two passes drawing 12 primitives adds 24 primitives and 2 draw calls to both the
    // frame and the effect. With zero passes nothing is drawn, but End still closes the effect.
    const int passes = effect.Begin();
    for (int pass = 0; pass < passes; ++pass) {
        effect.BeginPass(pass);
        draw();
        statistics.primitives += uint32_t(primitiveCount);
        // PrintEffectStatistics reads these per-effect counters to build its table.
        effect.m_primitiveCount += primitiveCount;
        effect.EndPass();
    }
    effect.End();
    statistics.indexedDrawCalls += uint32_t(passes);
    effect.m_drawCallCount += passes;
}

}  // namespace

bool CDevice::DrawIndexedPrimitive(int kind, int minIndex, int vertexCount, int startIndex, int primitiveCount)
{
    CheckRenderThread();
    if (!m_pDevice)
        return false;
    // Null shaders select the fixed-function pipeline. They are set before CommitBeforeDraw so
    // that the commit already sees them.
    SetVertexShader(nullptr);
    SetPixelShader(nullptr);
    CommitBeforeDraw(true);
    // Direct3D 9 takes the base vertex with the draw, not with the index buffer. It is added to
    // each index: base 100 and index 5 fetch vertex 105. minIndex is relative to that base as
    // well.
    m_lastResult = m_pDevice->DrawIndexedPrimitive(PrimitiveType(kind), GetPendingBaseVertexIndex(), uint32_t(minIndex),
                                                   uint32_t(vertexCount), uint32_t(startIndex),
                                                   uint32_t(primitiveCount));
    // Counted whether or not the draw succeeded; the return value and m_lastResult tell the caller
    // about a failure.
    m_frameStatistics.primitives += uint32_t(primitiveCount);
    m_frameStatistics.indexedDrawCalls += 1;
    return Succeeded(m_lastResult);
}

bool CDevice::DrawPrimitive(int kind, int startVertex, int primitiveCount)
{
    CheckRenderThread();
    if (!m_pDevice)
        return false;
    SetVertexShader(nullptr);
    SetPixelShader(nullptr);
    CommitBeforeDraw(true);
    m_lastResult = m_pDevice->DrawPrimitive(PrimitiveType(kind), uint32_t(startVertex), uint32_t(primitiveCount));
    m_frameStatistics.primitives += uint32_t(primitiveCount);
    m_frameStatistics.drawCalls += 1;
    return Succeeded(m_lastResult);
}

// For use between a caller's own BeginPass and EndPass. It leaves the shaders alone, because
// clearing them would undo what the pass has set.
bool CDevice::DrawIndexedPrimitiveInPass(int kind, int minIndex, int vertexCount, int startIndex, int primitiveCount)
{
    CheckRenderThread();
    if (!m_pDevice)
        return false;
    CommitBeforeDraw(false);
    m_lastResult = m_pDevice->DrawIndexedPrimitive(PrimitiveType(kind), GetPendingBaseVertexIndex(), uint32_t(minIndex),
                                                   uint32_t(vertexCount), uint32_t(startIndex),
                                                   uint32_t(primitiveCount));
    m_frameStatistics.primitives += uint32_t(primitiveCount);
    m_frameStatistics.indexedDrawCalls += 1;
    return Succeeded(m_lastResult);
}

bool CDevice::DrawIndexedPrimitiveEffect(int kind, IEffect* effect, int minIndex, int vertexCount, int startIndex,
                                         int primitiveCount)
{
    CheckRenderThread();
    // Without a valid effect the geometry is still drawn, through the fixed-function path. This
    // test comes before r_renderToNull, so that setting does not suppress the fallback.
    if (!effect || !effect->IsValid())
        return DrawIndexedPrimitive(kind, minIndex, vertexCount, startIndex, primitiveCount);
    // Skipping the draw counts as success, so true does not prove that anything reached the
    // device.
    if (CVAR(r_renderToNull).GetB() || !m_pDevice)
        return true;
    CommitBeforeDraw(false);
    // The cast is unchecked: an effect passed here must be an EffectImpl. The lambda runs once per
    // pass and captures by reference, which works because DrawPerPass calls it before returning.
    DrawPerPass(*static_cast<EffectImpl*>(effect), primitiveCount, m_frameStatistics, [&] {
        m_pDevice->DrawIndexedPrimitive(PrimitiveType(kind), GetPendingBaseVertexIndex(), uint32_t(minIndex),
                                        uint32_t(vertexCount), uint32_t(startIndex), uint32_t(primitiveCount));
    });
    return true;
}

bool CDevice::DrawPrimitiveEffect(int kind, IEffect* effect, int startVertex, int primitiveCount)
{
    CheckRenderThread();
    if (!effect || !effect->IsValid())
        return DrawPrimitive(kind, startVertex, primitiveCount);
    if (CVAR(r_renderToNull).GetB() || !m_pDevice)
        return true;
    CommitBeforeDraw(false);
    // Results of the single draws are not collected, so m_lastResult keeps its earlier value.
    DrawPerPass(*static_cast<EffectImpl*>(effect), primitiveCount, m_frameStatistics, [&] {
        m_pDevice->DrawPrimitive(PrimitiveType(kind), uint32_t(startVertex), uint32_t(primitiveCount));
    });
    return true;
}

bool CDevice::DrawPrimitiveInPass(int, int, int)
{
    CheckRenderThread();
    return false;
}

}  // namespace tkx
