// The world, view and projection stacks, the camera matrix and the matrices derived from them.
// View and world reach Direct3D only before fixed-function draws (FlushTransforms); the
// projection is sent at once. The inverse view, the total matrix and the effect world matrix
// are recomputed only after a change of what they are made of.
#include "dxrender9/CDevice.h"

#include "Core/math/MathUtil.h"

#include <cstring>

namespace tkx {

namespace {

// Keeps the view, projection and world matrices on stacks and derives other matrices from their
// tops on demand. A setter changes the top and raises flags; pending flags lead to a send in
// FlushTransforms, and dirty flags to a new product or inverse in the getter that needs it. The
// camera matrix is held apart from the view stack, and its inverse serves to take the camera back
// out of the view. Vectors are rows, so in a product the left matrix acts first.
CVector TranslationRow(const CMatrix& matrix)
{
    return {matrix.m41, matrix.m42, matrix.m43};
}

}  // namespace

// Raises all the flags because anything derived from the old stacks is stale. The camera matrix is
// left alone, and nothing is sent to Direct3D here.
void CDevice::ResetTransforms()
{
    m_viewStack.Reset(CMatrix::Identity());
    m_projectionStack.Reset(CMatrix::Identity());
    m_worldStack.Reset(CMatrix::Identity());
    m_bViewPending = m_bWorldPending = m_bInverseViewDirty = true;
    m_bViewProjectionChanged = m_bTotalWorldChanged = m_bEffectWorldChanged = true;
}

// Sends on each call, without a comparison. With no device it fails before the statistics count
// the change.
HRESULT CDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const CMatrix& matrix)
{
    if (!m_pDevice)
        return D3DERR_INVALIDCALL;
    ++m_frameStatistics.transformChanges;
    D3DMATRIX sent;
    static_assert(sizeof sent == sizeof(CMatrix));
    // The two matrix types share one layout of 16 floats; the assertion above guards the size of
    // this raw copy.
    std::memcpy(&sent, matrix.Data(), sizeof sent);
    return m_pDevice->SetTransform(state, &sent);
}

// Several changes between two draws cost one send, since only the top at this moment goes out.
void CDevice::FlushTransforms()
{
    if (m_bWorldPending) {
        m_bWorldPending = false;
        SetTransform(D3DTS_WORLD, m_worldStack.Top());
    }
    if (m_bViewPending) {
        m_bViewPending = false;
        SetTransform(D3DTS_VIEW, m_viewStack.Top());
    }
}

// Every change of the view stack must come through here, or the inverse view, total and effect
// world matrices would keep old values.
void CDevice::MarkViewChanged()
{
    m_bViewPending = m_bInverseViewDirty = m_bViewProjectionChanged = m_bEffectWorldChanged = true;
}

void CDevice::SetCameraMatrix(const CMatrix* matrix)
{
    CheckRenderThread();
    m_cameraMatrix = *matrix;
    // The inverse must be taken first: the position is its translation row, and
    // GetEffectWorldMatrix multiplies by it.
    m_inverseCamera = m_cameraMatrix.AffineInverse();
    m_cameraPosition = TranslationRow(m_inverseCamera);
    UpdateClipSpacePlanes();
    m_bEffectWorldChanged = true;
}

const CMatrix* CDevice::GetCameraMatrix()
{
    CheckRenderThread();
    return &m_cameraMatrix;
}

const CVector* CDevice::GetCameraPosition()
{
    CheckRenderThread();
    return &m_cameraPosition;
}

// Multiplies the new top after the push, so a matching PopViewMatrix takes the change away again.
void CDevice::PushMultiplyViewMatrix(const CMatrix* matrix)
{
    CheckRenderThread();
    PushViewMatrix();
    PreMultiplyViewMatrix(matrix);
}

void CDevice::PushViewMatrix()
{
    CheckRenderThread();
    m_viewStack.Push();
    // A push on a full stack replaces the top, so the inverse is recomputed too.
    MarkViewChanged();
}

void CDevice::PopViewMatrix()
{
    CheckRenderThread();
    m_viewStack.Pop();
    MarkViewChanged();
}

// The matrix acts before the view, on points still in world space; PostMultiplyViewMatrix acts
// after it, in camera space.
void CDevice::PreMultiplyViewMatrix(const CMatrix* matrix)
{
    CheckRenderThread();
    m_viewStack.Top() = CMatrix::Multiply(*matrix, m_viewStack.Top());
    MarkViewChanged();
}

void CDevice::PostMultiplyViewMatrix(const CMatrix* matrix)
{
    CheckRenderThread();
    m_viewStack.Top() = CMatrix::Multiply(m_viewStack.Top(), *matrix);
    MarkViewChanged();
}

// The pointer refers to the stack's top and is not a snapshot, so copy the matrix if it must
// outlive a change of the view.
const CMatrix* CDevice::GetViewMatrix()
{
    CheckRenderThread();
    return &m_viewStack.Top();
}

// Computed at the first request after a view change and reused until the next one. AffineInverse
// expects a view without a projective part.
const CMatrix* CDevice::GetInverseViewMatrix()
{
    CheckRenderThread();
    if (m_bInverseViewDirty) {
        m_inverseView = m_viewStack.Top().AffineInverse();
        m_bInverseViewDirty = false;
    }
    return &m_inverseView;
}

void CDevice::SetViewMatrix(const CMatrix* matrix)
{
    CheckRenderThread();
    m_viewStack.Top() = *matrix;
    MarkViewChanged();
}

void CDevice::GetViewAxes(CVector* right, CVector* up, CVector* forward)
{
    CheckRenderThread();
    m_viewStack.Top().GetAxes(*right, *up, *forward);
}

// Follows the view stack, unlike GetCameraPosition, which follows the matrix given to
// SetCameraMatrix. The result lives in a member that the next call overwrites.
const CVector* CDevice::GetEyePosition()
{
    CheckRenderThread();
    m_eyePosition = TranslationRow(*GetInverseViewMatrix());
    return &m_eyePosition;
}

// This is the translation row of the view itself, not the position of the eye.
const CVector* CDevice::GetViewTranslation()
{
    CheckRenderThread();
    m_viewTranslation = TranslationRow(m_viewStack.Top());
    return &m_viewTranslation;
}

void CDevice::SetWorldMatrix(const CMatrix* matrix)
{
    CheckRenderThread();
    m_worldStack.Top() = *matrix;
    m_bWorldPending = m_bTotalWorldChanged = m_bEffectWorldChanged = true;
}

const CMatrix* CDevice::GetWorldMatrix()
{
    CheckRenderThread();
    return &m_worldStack.Top();
}

void CDevice::PushWorldMatrix()
{
    CheckRenderThread();
    m_worldStack.Push();
    m_bWorldPending = true;
}

void CDevice::PopWorldMatrix()
{
    CheckRenderThread();
    m_worldStack.Pop();
    m_bWorldPending = m_bTotalWorldChanged = m_bEffectWorldChanged = true;
}

// Unlike view and world, the projection is sent at once, so FlushTransforms has no flag for it.
void CDevice::SetProjectionMatrix(const CMatrix* matrix)
{
    CheckRenderThread();
    m_projectionStack.Top() = *matrix;
    SetTransform(D3DTS_PROJECTION, m_projectionStack.Top());
    m_bViewProjectionChanged = true;
    UpdateClipSpacePlanes();
}

const CMatrix* CDevice::GetProjectionMatrix()
{
    CheckRenderThread();
    return &m_projectionStack.Top();
}

void CDevice::PushProjectionMatrix()
{
    CheckRenderThread();
    m_projectionStack.Push();
    m_bViewProjectionChanged = true;
    UpdateClipSpacePlanes();
}

void CDevice::PopProjectionMatrix()
{
    CheckRenderThread();
    m_projectionStack.Pop();
    // The restored matrix must be sent again, since Direct3D still holds the one set before the
    // pop.
    SetTransform(D3DTS_PROJECTION, m_projectionStack.Top());
    m_bViewProjectionChanged = true;
    UpdateClipSpacePlanes();
}

// World, then view, then projection. View changes arrive through the view-projection flag, so both
// flags are tested and cleared together.
const CMatrix* CDevice::GetTotalMatrix()
{
    CheckRenderThread();
    if (m_bTotalWorldChanged || m_bViewProjectionChanged) {
        m_totalMatrix = CMatrix::Multiply(CMatrix::Multiply(m_worldStack.Top(), m_viewStack.Top()),
                                          m_projectionStack.Top());
        m_bTotalWorldChanged = m_bViewProjectionChanged = false;
    }
    return &m_totalMatrix;
}

// World times view times inverse camera. If the view is the camera matrix C, the camera cancels
// out and the world matrix remains; if it is E * C after PushMultiplyViewMatrix with E, the result
// is world * E.
const CMatrix* CDevice::GetEffectWorldMatrix()
{
    CheckRenderThread();
    if (m_bEffectWorldChanged) {
        m_effectWorldMatrix =
            CMatrix::Multiply(CMatrix::Multiply(m_worldStack.Top(), m_viewStack.Top()), m_inverseCamera);
        m_bEffectWorldChanged = false;
    }
    return &m_effectWorldMatrix;
}

// Takes just the scales m11 and m22 from the projection and the size from the viewport.
void CDevice::ScreenToRay(CVector* direction, float x, float y)
{
    CheckRenderThread();
    const CMatrix& projection = m_projectionStack.Top();
    *direction = ScreenPointToRay(m_viewStack.Top(), projection.m11, projection.m22, int(m_viewport.Width),
                                  int(m_viewport.Height), CVector2 {x, y});
}

void CDevice::EyeOffsetToScreen(float* x, float* y, float* depth, const CVector* offset)
{
    CheckRenderThread();
    const CMatrix& projection = m_projectionStack.Top();
    const CVector screen = ProjectPoint(m_viewStack.Top(), projection.m11, projection.m22, int(m_viewport.Width),
                                        int(m_viewport.Height), *offset);
    *x = screen.x;
    *y = screen.y;
    *depth = screen.z;
}

// The caller must make sure that w is not 0. A point behind the eye of a perspective projection
// has a negative w and still yields coordinates, so it has to be rejected elsewhere.
void CDevice::ProjectToViewport(CVector* out, const CVector* point)
{
    CheckRenderThread();
    // The point through view and projection (no world matrix), divided by w, then mapped onto
    // the viewport with y pointing down and depth into [MinZ, MaxZ].
    const CMatrix m = CMatrix::Multiply(m_viewStack.Top(), m_projectionStack.Top());
    const CVector& p = *point;
    // The point is a row vector with an implied fourth component of 1, which is why the m4x
    // elements are added unscaled.
    const float x = p.x * m.m11 + p.y * m.m21 + p.z * m.m31 + m.m41;
    const float y = p.x * m.m12 + p.y * m.m22 + p.z * m.m32 + m.m42;
    const float z = p.x * m.m13 + p.y * m.m23 + p.z * m.m33 + m.m43;
    const float w = p.x * m.m14 + p.y * m.m24 + p.z * m.m34 + m.m44;
    const D3DVIEWPORT9& v = m_viewport;
    // In an 800x600 viewport at 0, 0, x / w = 0.5 gives 800 * 1.5 * 0.5 = 600, and y / w = 0.5
    // gives 600 * 0.5 * 0.5 = 150.
    out->x = float(v.X) + float(v.Width) * (1.0f + x / w) * 0.5f;
    out->y = float(v.Y) + float(v.Height) * (1.0f - y / w) * 0.5f;
    out->z = v.MinZ + (v.MaxZ - v.MinZ) * (z / w);
}

}  // namespace tkx
