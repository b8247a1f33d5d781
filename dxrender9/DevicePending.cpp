// Operations whose modules are built later (texture, buffer, shader, effect, matrix, render
// target, cursor and query managers, the state stacks, draw calls, resets): each checks the
// render-thread rule, logs once that it is not available and gives its failure value.
#include "dxrender9/CDevice.h"

#include "Core/stringtkx.h"

namespace tkx {

bool CDevice::Reset()
{
    CheckRenderThread();
    ReportNotBuilt("Reset");
    return false;
}

HRESULT CDevice::PushAndSetAlphaTest(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetAlphaTest");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushAlphaTest()
{
    CheckRenderThread();
    ReportNotBuilt("PushAlphaTest");
}

HRESULT CDevice::PopAlphaTest()
{
    CheckRenderThread();
    ReportNotBuilt("PopAlphaTest");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetAlphaTest(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetAlphaTest");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetBlendMode(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetBlendMode");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushBlendMode()
{
    CheckRenderThread();
    ReportNotBuilt("PushBlendMode");
}

HRESULT CDevice::PopBlendMode()
{
    CheckRenderThread();
    ReportNotBuilt("PopBlendMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetBlendMode(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetBlendMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetDepthMode(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetDepthMode");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushDepthMode()
{
    CheckRenderThread();
    ReportNotBuilt("PushDepthMode");
}

HRESULT CDevice::PopDepthMode()
{
    CheckRenderThread();
    ReportNotBuilt("PopDepthMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetDepthMode(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetDepthMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetCullMode(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetCullMode");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushCullMode()
{
    CheckRenderThread();
    ReportNotBuilt("PushCullMode");
}

HRESULT CDevice::PopCullMode()
{
    CheckRenderThread();
    ReportNotBuilt("PopCullMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetCullMode(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetCullMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetDepthFunc(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetDepthFunc");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushDepthFunc()
{
    CheckRenderThread();
    ReportNotBuilt("PushDepthFunc");
}

HRESULT CDevice::PopDepthFunc()
{
    CheckRenderThread();
    ReportNotBuilt("PopDepthFunc");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetDepthFunc(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetDepthFunc");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetLighting(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetLighting");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushLighting()
{
    CheckRenderThread();
    ReportNotBuilt("PushLighting");
}

HRESULT CDevice::PopLighting()
{
    CheckRenderThread();
    ReportNotBuilt("PopLighting");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetLighting(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetLighting");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetAmbient(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetAmbient");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushAmbient()
{
    CheckRenderThread();
    ReportNotBuilt("PushAmbient");
}

HRESULT CDevice::PopAmbient()
{
    CheckRenderThread();
    ReportNotBuilt("PopAmbient");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetAmbient(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetAmbient");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetFogEnable(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetFogEnable");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushFogEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PushFogEnable");
}

HRESULT CDevice::PopFogEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PopFogEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetFogEnable(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetFogEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetFogColor(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetFogColor");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushFogColor()
{
    CheckRenderThread();
    ReportNotBuilt("PushFogColor");
}

HRESULT CDevice::PopFogColor()
{
    CheckRenderThread();
    ReportNotBuilt("PopFogColor");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetFogColor(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetFogColor");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetFogVertexMode(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetFogVertexMode");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushFogVertexMode()
{
    CheckRenderThread();
    ReportNotBuilt("PushFogVertexMode");
}

HRESULT CDevice::PopFogVertexMode()
{
    CheckRenderThread();
    ReportNotBuilt("PopFogVertexMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetFogVertexMode(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetFogVertexMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetFogStart(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetFogStart");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushFogStart()
{
    CheckRenderThread();
    ReportNotBuilt("PushFogStart");
}

HRESULT CDevice::PopFogStart()
{
    CheckRenderThread();
    ReportNotBuilt("PopFogStart");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetFogStart(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetFogStart");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetFogEnd(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetFogEnd");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushFogEnd()
{
    CheckRenderThread();
    ReportNotBuilt("PushFogEnd");
}

HRESULT CDevice::PopFogEnd()
{
    CheckRenderThread();
    ReportNotBuilt("PopFogEnd");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetFogEnd(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetFogEnd");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetFillMode(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetFillMode");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushFillMode()
{
    CheckRenderThread();
    ReportNotBuilt("PushFillMode");
}

HRESULT CDevice::PopFillMode()
{
    CheckRenderThread();
    ReportNotBuilt("PopFillMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetFillMode(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetFillMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetDepthBias(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetDepthBias");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushDepthBias()
{
    CheckRenderThread();
    ReportNotBuilt("PushDepthBias");
}

HRESULT CDevice::PopDepthBias()
{
    CheckRenderThread();
    ReportNotBuilt("PopDepthBias");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetDepthBias(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetDepthBias");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetSlopeScaleDepthBias(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetSlopeScaleDepthBias");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushSlopeScaleDepthBias()
{
    CheckRenderThread();
    ReportNotBuilt("PushSlopeScaleDepthBias");
}

HRESULT CDevice::PopSlopeScaleDepthBias()
{
    CheckRenderThread();
    ReportNotBuilt("PopSlopeScaleDepthBias");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetSlopeScaleDepthBias(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetSlopeScaleDepthBias");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetShadeMode(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetShadeMode");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushShadeMode()
{
    CheckRenderThread();
    ReportNotBuilt("PushShadeMode");
}

HRESULT CDevice::PopShadeMode()
{
    CheckRenderThread();
    ReportNotBuilt("PopShadeMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetShadeMode(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetShadeMode");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointSpriteEnable(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointSpriteEnable");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointSpriteEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointSpriteEnable");
}

HRESULT CDevice::PopPointSpriteEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointSpriteEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointSpriteEnable(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointSpriteEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointScaleEnable(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointScaleEnable");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointScaleEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointScaleEnable");
}

HRESULT CDevice::PopPointScaleEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointScaleEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointScaleEnable(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointScaleEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointSizeMin(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointSizeMin");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointSizeMin()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointSizeMin");
}

HRESULT CDevice::PopPointSizeMin()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointSizeMin");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointSizeMin(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointSizeMin");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointSizeMax(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointSizeMax");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointSizeMax()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointSizeMax");
}

HRESULT CDevice::PopPointSizeMax()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointSizeMax");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointSizeMax(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointSizeMax");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointSize(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointSize");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointSize()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointSize");
}

HRESULT CDevice::PopPointSize()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointSize");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointSize(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointSize");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointScaleA(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointScaleA");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointScaleA()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointScaleA");
}

HRESULT CDevice::PopPointScaleA()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointScaleA");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointScaleA(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointScaleA");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointScaleB(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointScaleB");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointScaleB()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointScaleB");
}

HRESULT CDevice::PopPointScaleB()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointScaleB");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointScaleB(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointScaleB");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetPointScaleC(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetPointScaleC");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushPointScaleC()
{
    CheckRenderThread();
    ReportNotBuilt("PushPointScaleC");
}

HRESULT CDevice::PopPointScaleC()
{
    CheckRenderThread();
    ReportNotBuilt("PopPointScaleC");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPointScaleC(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetPointScaleC");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetTextureFactor(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetTextureFactor");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushTextureFactor()
{
    CheckRenderThread();
    ReportNotBuilt("PushTextureFactor");
}

HRESULT CDevice::PopTextureFactor()
{
    CheckRenderThread();
    ReportNotBuilt("PopTextureFactor");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetTextureFactor(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetTextureFactor");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetLocalViewer(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetLocalViewer");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushLocalViewer()
{
    CheckRenderThread();
    ReportNotBuilt("PushLocalViewer");
}

HRESULT CDevice::PopLocalViewer()
{
    CheckRenderThread();
    ReportNotBuilt("PopLocalViewer");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetLocalViewer(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetLocalViewer");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetSpecularEnable(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetSpecularEnable");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushSpecularEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PushSpecularEnable");
}

HRESULT CDevice::PopSpecularEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PopSpecularEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetSpecularEnable(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetSpecularEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetColorWriteEnable(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetColorWriteEnable");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushColorWriteEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PushColorWriteEnable");
}

HRESULT CDevice::PopColorWriteEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PopColorWriteEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetColorWriteEnable(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetColorWriteEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetDitherEnable(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetDitherEnable");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushDitherEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PushDitherEnable");
}

HRESULT CDevice::PopDitherEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PopDitherEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetDitherEnable(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetDitherEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetNPatchSegments(float)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetNPatchSegments");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushNPatchSegments()
{
    CheckRenderThread();
    ReportNotBuilt("PushNPatchSegments");
}

HRESULT CDevice::PopNPatchSegments()
{
    CheckRenderThread();
    ReportNotBuilt("PopNPatchSegments");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetNPatchSegments(float, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetNPatchSegments");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilEnable(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilEnable");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilEnable");
}

HRESULT CDevice::PopStencilEnable()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilEnable(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilMask(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilMask");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilMask()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilMask");
}

HRESULT CDevice::PopStencilMask()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilMask");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilMask(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilMask");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilRef(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilRef");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilRef()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilRef");
}

HRESULT CDevice::PopStencilRef()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilRef");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilRef(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilRef");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilWriteMask(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilWriteMask");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilWriteMask()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilWriteMask");
}

HRESULT CDevice::PopStencilWriteMask()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilWriteMask");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilWriteMask(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilWriteMask");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilFunc(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilFunc");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilFunc()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilFunc");
}

HRESULT CDevice::PopStencilFunc()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilFunc");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilFunc(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilFunc");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilFail(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilFail");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilFail()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilFail");
}

HRESULT CDevice::PopStencilFail()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilFail(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilZFail(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilZFail");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilZFail()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilZFail");
}

HRESULT CDevice::PopStencilZFail()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilZFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilZFail(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilZFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetStencilPass(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetStencilPass");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushStencilPass()
{
    CheckRenderThread();
    ReportNotBuilt("PushStencilPass");
}

HRESULT CDevice::PopStencilPass()
{
    CheckRenderThread();
    ReportNotBuilt("PopStencilPass");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetStencilPass(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetStencilPass");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetTwoSidedStencil(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetTwoSidedStencil");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushTwoSidedStencil()
{
    CheckRenderThread();
    ReportNotBuilt("PushTwoSidedStencil");
}

HRESULT CDevice::PopTwoSidedStencil()
{
    CheckRenderThread();
    ReportNotBuilt("PopTwoSidedStencil");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetTwoSidedStencil(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetTwoSidedStencil");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetCcwStencilFunc(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetCcwStencilFunc");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushCcwStencilFunc()
{
    CheckRenderThread();
    ReportNotBuilt("PushCcwStencilFunc");
}

HRESULT CDevice::PopCcwStencilFunc()
{
    CheckRenderThread();
    ReportNotBuilt("PopCcwStencilFunc");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetCcwStencilFunc(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetCcwStencilFunc");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetCcwStencilFail(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetCcwStencilFail");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushCcwStencilFail()
{
    CheckRenderThread();
    ReportNotBuilt("PushCcwStencilFail");
}

HRESULT CDevice::PopCcwStencilFail()
{
    CheckRenderThread();
    ReportNotBuilt("PopCcwStencilFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetCcwStencilFail(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetCcwStencilFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetCcwStencilZFail(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetCcwStencilZFail");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushCcwStencilZFail()
{
    CheckRenderThread();
    ReportNotBuilt("PushCcwStencilZFail");
}

HRESULT CDevice::PopCcwStencilZFail()
{
    CheckRenderThread();
    ReportNotBuilt("PopCcwStencilZFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetCcwStencilZFail(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetCcwStencilZFail");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetCcwStencilPass(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetCcwStencilPass");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushCcwStencilPass()
{
    CheckRenderThread();
    ReportNotBuilt("PushCcwStencilPass");
}

HRESULT CDevice::PopCcwStencilPass()
{
    CheckRenderThread();
    ReportNotBuilt("PopCcwStencilPass");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetCcwStencilPass(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetCcwStencilPass");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetMultisampleAntialias(bool)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetMultisampleAntialias");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushMultisampleAntialias()
{
    CheckRenderThread();
    ReportNotBuilt("PushMultisampleAntialias");
}

HRESULT CDevice::PopMultisampleAntialias()
{
    CheckRenderThread();
    ReportNotBuilt("PopMultisampleAntialias");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetMultisampleAntialias(bool, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetMultisampleAntialias");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::PushAndSetMultisampleMask(int32_t)
{
    CheckRenderThread();
    ReportNotBuilt("PushAndSetMultisampleMask");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::PushMultisampleMask()
{
    CheckRenderThread();
    ReportNotBuilt("PushMultisampleMask");
}

HRESULT CDevice::PopMultisampleMask()
{
    CheckRenderThread();
    ReportNotBuilt("PopMultisampleMask");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetMultisampleMask(int32_t, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetMultisampleMask");
    return D3DERR_NOTAVAILABLE;
}

void CDevice::SetCameraMatrix(const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("SetCameraMatrix");
}

const CMatrix* CDevice::GetCameraMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("GetCameraMatrix");
    return nullptr;
}

const CVector* CDevice::GetCameraPosition()
{
    CheckRenderThread();
    ReportNotBuilt("GetCameraPosition");
    return nullptr;
}

void CDevice::PushMultiplyViewMatrix(const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("PushMultiplyViewMatrix");
}

void CDevice::PushViewMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("PushViewMatrix");
}

void CDevice::PopViewMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("PopViewMatrix");
}

void CDevice::PreMultiplyViewMatrix(const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("PreMultiplyViewMatrix");
}

void CDevice::PostMultiplyViewMatrix(const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("PostMultiplyViewMatrix");
}

const CMatrix* CDevice::GetViewMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("GetViewMatrix");
    return nullptr;
}

const CMatrix* CDevice::GetInverseViewMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("GetInverseViewMatrix");
    return nullptr;
}

void CDevice::SetViewMatrix(const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("SetViewMatrix");
}

void CDevice::GetViewAxes(CVector*, CVector*, CVector*)
{
    CheckRenderThread();
    ReportNotBuilt("GetViewAxes");
}

const CVector* CDevice::GetEyePosition()
{
    CheckRenderThread();
    ReportNotBuilt("GetEyePosition");
    return nullptr;
}

const CVector* CDevice::GetViewTranslation()
{
    CheckRenderThread();
    ReportNotBuilt("GetViewTranslation");
    return nullptr;
}

void CDevice::SetWorldMatrix(const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("SetWorldMatrix");
}

const CMatrix* CDevice::GetWorldMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("GetWorldMatrix");
    return nullptr;
}

void CDevice::PushWorldMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("PushWorldMatrix");
}

void CDevice::PopWorldMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("PopWorldMatrix");
}

void CDevice::SetProjectionMatrix(const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("SetProjectionMatrix");
}

const CMatrix* CDevice::GetProjectionMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("GetProjectionMatrix");
    return nullptr;
}

void CDevice::PushProjectionMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("PushProjectionMatrix");
}

void CDevice::PopProjectionMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("PopProjectionMatrix");
}

const CMatrix* CDevice::GetTotalMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("GetTotalMatrix");
    return nullptr;
}

void CDevice::ScreenToRay(CVector*, float, float)
{
    CheckRenderThread();
    ReportNotBuilt("ScreenToRay");
}

void CDevice::EyeOffsetToScreen(float*, float*, float*, const CVector*)
{
    CheckRenderThread();
    ReportNotBuilt("EyeOffsetToScreen");
}

void CDevice::ProjectToViewport(CVector*, const CVector*)
{
    CheckRenderThread();
    ReportNotBuilt("ProjectToViewport");
}

void CDevice::SetTexGenPlanarXZ(int, float, float, float, float, float, bool, float, float, float, float)
{
    CheckRenderThread();
    ReportNotBuilt("SetTexGenPlanarXZ");
}

void CDevice::SetTexGenFromPosition2(int, const CMatrix*, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetTexGenFromPosition2");
}

void CDevice::SetTexGenFromPosition3(int, const CMatrix*, bool)
{
    CheckRenderThread();
    ReportNotBuilt("SetTexGenFromPosition3");
}

void CDevice::SetTextureTransformFlags(int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetTextureTransformFlags");
}

void CDevice::SetTexCoordIndex(int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetTexCoordIndex");
}

void CDevice::ResetTexCoords(int)
{
    CheckRenderThread();
    ReportNotBuilt("ResetTexCoords");
}

void CDevice::SetTextureMatrix(int, const CMatrix*)
{
    CheckRenderThread();
    ReportNotBuilt("SetTextureMatrix");
}

void CDevice::SetBumpEnvMatrix(int, uint32_t, uint32_t, uint32_t, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetBumpEnvMatrix");
}

bool CDevice::RenderToTexStart(TexHandle*, bool, TexHandle*)
{
    CheckRenderThread();
    ReportNotBuilt("RenderToTexStart");
    return false;
}

void CDevice::RenderToTexEnd()
{
    CheckRenderThread();
    ReportNotBuilt("RenderToTexEnd");
}

void CDevice::StretchRenderTargetToTexture(TexHandle*)
{
    CheckRenderThread();
    ReportNotBuilt("StretchRenderTargetToTexture");
}

void CDevice::RegisterResetCallback(IDeviceResetCallback*)
{
    CheckRenderThread();
    ReportNotBuilt("RegisterResetCallback");
}

void CDevice::UnregisterResetCallback(IDeviceResetCallback*)
{
    CheckRenderThread();
    ReportNotBuilt("UnregisterResetCallback");
}

void CDevice::SetTextureOp(int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetTextureOp");
}

void CDevice::SetStreamSourceFreq(int, int, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetStreamSourceFreq");
}

TexHandle CDevice::LoadTexture(TexHandle* handle, const CStr&, int)
{
    CheckRenderThread();
    ReportNotBuilt("LoadTexture");
    if (handle)
        *handle = -1;
    return -1;
}

TexHandle CDevice::CreateTexture(TexHandle* handle, const char*, int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("CreateTexture");
    if (handle)
        *handle = -1;
    return -1;
}

TexHandle CDevice::CreateRenderTargetTexture(const char*, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("CreateRenderTargetTexture");
    return -1;
}

TexHandle CDevice::GetBufferedRenderTarget(int)
{
    CheckRenderThread();
    ReportNotBuilt("GetBufferedRenderTarget");
    return -1;
}

TexHandle CDevice::GetFrameBufferTexture()
{
    CheckRenderThread();
    ReportNotBuilt("GetFrameBufferTexture");
    return -1;
}

int CDevice::ReloadTextures()
{
    CheckRenderThread();
    ReportNotBuilt("ReloadTextures");
    return 0;
}

bool CDevice::SaveTexturesInfo(const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveTexturesInfo");
    return false;
}

bool CDevice::SetTexture(int, TexHandle, double)
{
    CheckRenderThread();
    ReportNotBuilt("SetTexture");
    return false;
}

void CDevice::ResetTexture(int)
{
    CheckRenderThread();
    ReportNotBuilt("ResetTexture");
}

void CDevice::ResetTexture2(int)
{
    CheckRenderThread();
    ReportNotBuilt("ResetTexture2");
}

void CDevice::ResetTexture3(int)
{
    CheckRenderThread();
    ReportNotBuilt("ResetTexture3");
}

void CDevice::DisableTextureStage(int)
{
    CheckRenderThread();
    ReportNotBuilt("DisableTextureStage");
}

void CDevice::RestartTextureAnimation(TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("RestartTextureAnimation");
}

int CDevice::AddRefTexture(TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("AddRefTexture");
    return 0;
}

int CDevice::ReleaseTexture(TexHandle&)
{
    CheckRenderThread();
    ReportNotBuilt("ReleaseTexture");
    return 0;
}

void CDevice::SetTextureParam(TexHandle, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetTextureParam");
}

bool CDevice::GetTextureName(TexHandle, CStr& name)
{
    CheckRenderThread();
    ReportNotBuilt("GetTextureName");
    name = CStr();
    return false;
}

bool CDevice::WriteTexturePixels(TexHandle, int, int, const void*, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("WriteTexturePixels");
    return false;
}

void* CDevice::LockTexture(TexHandle, int, int*, int)
{
    CheckRenderThread();
    ReportNotBuilt("LockTexture");
    return nullptr;
}

void CDevice::UnlockTexture(TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("UnlockTexture");
}

bool CDevice::ReadTexturePixels(void*, TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("ReadTexturePixels");
    return false;
}

bool CDevice::ReadTexturePixelsScaled(void*, TexHandle, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("ReadTexturePixelsScaled");
    return false;
}

void CDevice::GetTextureSize(TexHandle, int* width, int* height)
{
    CheckRenderThread();
    ReportNotBuilt("GetTextureSize");
    if (width)
        *width = 0;
    if (height)
        *height = 0;
}

void CDevice::CopyTexture(TexHandle, TexHandle, bool)
{
    CheckRenderThread();
    ReportNotBuilt("CopyTexture");
}

void CDevice::GenerateTextureMips(TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("GenerateTextureMips");
}

void CDevice::PaintTextureMips()
{
    CheckRenderThread();
    ReportNotBuilt("PaintTextureMips");
}

bool CDevice::DrawFullScreenQuadEffect(IEffect*)
{
    CheckRenderThread();
    ReportNotBuilt("DrawFullScreenQuadEffect");
    return false;
}

bool CDevice::DrawFullScreenQuad(bool)
{
    CheckRenderThread();
    ReportNotBuilt("DrawFullScreenQuad");
    return false;
}

int CDevice::CreateIndexBuffer(int* handle, int, bool)
{
    CheckRenderThread();
    ReportNotBuilt("CreateIndexBuffer");
    if (handle)
        *handle = -1;
    return -1;
}

void CDevice::SetIbPoolFieldIndices(const IbPoolField&, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetIbPoolFieldIndices");
}

void CDevice::SetIndices(int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetIndices");
}

uint16_t* CDevice::LockIndexBuffer(int, int, int, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("LockIndexBuffer");
    return nullptr;
}

uint16_t* CDevice::LockIndexBufferStreaming(int, int, int*, bool*)
{
    CheckRenderThread();
    ReportNotBuilt("LockIndexBufferStreaming");
    return nullptr;
}

void CDevice::UnlockIndexBuffer(int)
{
    CheckRenderThread();
    ReportNotBuilt("UnlockIndexBuffer");
}

int CDevice::ReleaseIndexBuffer(int&)
{
    CheckRenderThread();
    ReportNotBuilt("ReleaseIndexBuffer");
    return 0;
}

int CDevice::AddRefIndexBuffer(int)
{
    CheckRenderThread();
    ReportNotBuilt("AddRefIndexBuffer");
    return 0;
}

IbPoolField CDevice::AddIbPoolField(int)
{
    CheckRenderThread();
    ReportNotBuilt("AddIbPoolField");
    return IbPoolField{0, 0, 0, -1};
}

void CDevice::ReleaseIbPoolField(IbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("ReleaseIbPoolField");
}

uint16_t* CDevice::LockIbPoolField(const IbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("LockIbPoolField");
    return nullptr;
}

void CDevice::UnlockIbPoolField(const IbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("UnlockIbPoolField");
}

bool CDevice::SaveIbInfo(const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveIbInfo");
    return false;
}

int CDevice::CreateVertexBuffer(int* handle, VertexType, int, const char*, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("CreateVertexBuffer");
    if (handle)
        *handle = -1;
    return -1;
}

void CDevice::SetVbPoolField(const VbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("SetVbPoolField");
}

void CDevice::SetVertexBuffer(int)
{
    CheckRenderThread();
    ReportNotBuilt("SetVertexBuffer");
}

void CDevice::SetStreamSourceVbPoolField(int, const VbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("SetStreamSourceVbPoolField");
}

void CDevice::SetStreamSource(int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetStreamSource");
}

void CDevice::SetInstancedStreamSources(int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetInstancedStreamSources");
}

void* CDevice::LockVertexBuffer(int, int, int, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("LockVertexBuffer");
    return nullptr;
}

void* CDevice::LockVertexBufferStreaming(int, int, int*, bool*)
{
    CheckRenderThread();
    ReportNotBuilt("LockVertexBufferStreaming");
    return nullptr;
}

void CDevice::UnlockVertexBuffer(int)
{
    CheckRenderThread();
    ReportNotBuilt("UnlockVertexBuffer");
}

int CDevice::AddRefVertexBuffer(int)
{
    CheckRenderThread();
    ReportNotBuilt("AddRefVertexBuffer");
    return 0;
}

int CDevice::ReleaseVertexBuffer(int&)
{
    CheckRenderThread();
    ReportNotBuilt("ReleaseVertexBuffer");
    return 0;
}

bool CDevice::SaveVbInfo(const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveVbInfo");
    return false;
}

VbPoolField CDevice::AddVbPoolField(VertexType, int)
{
    CheckRenderThread();
    ReportNotBuilt("AddVbPoolField");
    return VbPoolField{0, 0, 0, VertexType(0), -1};
}

void CDevice::ReleaseVbPoolField(VbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("ReleaseVbPoolField");
}

void* CDevice::LockVbPoolField(const VbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("LockVbPoolField");
    return nullptr;
}

void CDevice::UnlockVbPoolField(const VbPoolField&)
{
    CheckRenderThread();
    ReportNotBuilt("UnlockVbPoolField");
}

int CDevice::GetVbStreaming(VertexType)
{
    CheckRenderThread();
    ReportNotBuilt("GetVbStreaming");
    return -1;
}

bool CDevice::DrawIndexedPrimitive(int, int, int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("DrawIndexedPrimitive");
    return false;
}

bool CDevice::DrawPrimitive(int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("DrawPrimitive");
    return false;
}

HRESULT CDevice::LightEnable(int, bool)
{
    CheckRenderThread();
    ReportNotBuilt("LightEnable");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetLight(int, const DeviceLight&)
{
    CheckRenderThread();
    ReportNotBuilt("SetLight");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetMaterial(const D3DMATERIAL9&)
{
    CheckRenderThread();
    ReportNotBuilt("SetMaterial");
    return D3DERR_NOTAVAILABLE;
}

bool CDevice::CopyBackBufferToTexture(TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("CopyBackBufferToTexture");
    return false;
}

TexHandle CDevice::GrabBackBuffer(TexHandle* handle, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("GrabBackBuffer");
    if (handle)
        *handle = -1;
    return -1;
}

bool CDevice::Screenshot(const char*, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("Screenshot");
    return false;
}

bool CDevice::SaveTextureSurface(TexHandle, const char*)
{
    CheckRenderThread();
    ReportNotBuilt("SaveTextureSurface");
    return false;
}

bool CDevice::SaveTextureToFile(TexHandle, const char*, int)
{
    CheckRenderThread();
    ReportNotBuilt("SaveTextureToFile");
    return false;
}

void CDevice::SetClipPlane(int, float, float, float, float)
{
    CheckRenderThread();
    ReportNotBuilt("SetClipPlane");
}

void CDevice::EnableClipPlane(int, bool)
{
    CheckRenderThread();
    ReportNotBuilt("EnableClipPlane");
}

void CDevice::PrintEffectStatistics()
{
    CheckRenderThread();
    ReportNotBuilt("PrintEffectStatistics");
}

bool CDevice::OptimizeMeshToStrip(VertexType, const void*, int, const uint16_t*, int, int, void**, int*, uint32_t**, uint16_t**, int*)
{
    CheckRenderThread();
    ReportNotBuilt("OptimizeMeshToStrip");
    return false;
}

bool CDevice::OptimizeMesh(VertexType, const void*, int, const uint16_t*, int, int, void**, int*, uint32_t**, uint16_t**, int*)
{
    CheckRenderThread();
    ReportNotBuilt("OptimizeMesh");
    return false;
}

HRESULT CDevice::SetVertexShaderConstantF(uint32_t, const float*, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetVertexShaderConstantF");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetVertexShaderConstantI(uint32_t, const int32_t*, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetVertexShaderConstantI");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetVertexShaderConstantB(uint32_t, const BOOL*, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetVertexShaderConstantB");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPixelShaderConstantF(uint32_t, const float*, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetPixelShaderConstantF");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPixelShaderConstantI(uint32_t, const int32_t*, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetPixelShaderConstantI");
    return D3DERR_NOTAVAILABLE;
}

HRESULT CDevice::SetPixelShaderConstantB(uint32_t, const BOOL*, uint32_t)
{
    CheckRenderThread();
    ReportNotBuilt("SetPixelShaderConstantB");
    return D3DERR_NOTAVAILABLE;
}

IAsmShader* CDevice::LoadAsmShader(const char*, int)
{
    CheckRenderThread();
    ReportNotBuilt("LoadAsmShader");
    return nullptr;
}

IHlslShader* CDevice::LoadHlslShader(const char*, const char*, int, const Vector<int>&)
{
    CheckRenderThread();
    ReportNotBuilt("LoadHlslShader");
    return nullptr;
}

IEffect* CDevice::LoadEffect(const char*, bool, const Vector<int>&)
{
    CheckRenderThread();
    ReportNotBuilt("LoadEffect");
    return nullptr;
}

bool CDevice::ReloadShaders()
{
    CheckRenderThread();
    ReportNotBuilt("ReloadShaders");
    return false;
}

Query* CDevice::CreateQuery(D3DQUERYTYPE)
{
    CheckRenderThread();
    ReportNotBuilt("CreateQuery");
    return nullptr;
}

void CDevice::SetShaderMacro(const ShaderMacro&)
{
    CheckRenderThread();
    ReportNotBuilt("SetShaderMacro");
}

void CDevice::RemoveShaderMacro(const char*)
{
    CheckRenderThread();
    ReportNotBuilt("RemoveShaderMacro");
}

bool CDevice::DrawIndexedPrimitiveEffect(int, IEffect*, int, int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("DrawIndexedPrimitiveEffect");
    return false;
}

bool CDevice::DrawPrimitiveEffect(int, IEffect*, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("DrawPrimitiveEffect");
    return false;
}

bool CDevice::DrawIndexedPrimitiveInPass(int, int, int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("DrawIndexedPrimitiveInPass");
    return false;
}

bool CDevice::DrawPrimitiveInPass(int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("DrawPrimitiveInPass");
    return false;
}

bool CDevice::SetCursorCached(TexHandle, int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetCursorCached");
    return false;
}

void CDevice::SetCursorPosition(int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetCursorPosition");
}

void CDevice::ShowCursor(bool)
{
    CheckRenderThread();
    ReportNotBuilt("ShowCursor");
}

bool CDevice::UpdateCursor()
{
    CheckRenderThread();
    ReportNotBuilt("UpdateCursor");
    return false;
}

bool CDevice::CanUseHardwareCursor(TexHandle)
{
    CheckRenderThread();
    ReportNotBuilt("CanUseHardwareCursor");
    return false;
}

void CDevice::BeginStencilMask()
{
    CheckRenderThread();
    ReportNotBuilt("BeginStencilMask");
}

void CDevice::UseStencilMask()
{
    CheckRenderThread();
    ReportNotBuilt("UseStencilMask");
}

void CDevice::EndStencilMask()
{
    CheckRenderThread();
    ReportNotBuilt("EndStencilMask");
}

const CMatrix* CDevice::GetEffectWorldMatrix()
{
    CheckRenderThread();
    ReportNotBuilt("GetEffectWorldMatrix");
    return nullptr;
}

bool CDevice::SetCursor(TexHandle, int, int, int)
{
    CheckRenderThread();
    ReportNotBuilt("SetCursor");
    return false;
}

}  // namespace tkx
