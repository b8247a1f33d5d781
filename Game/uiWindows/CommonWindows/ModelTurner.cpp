/*
 * Keeps two angles that change either by dragging or by time, not both at once: a press sets
 * m_dragging, which enables Drag and holds AutoTurn back until EndDrag clears it. A view reads the
 * angles back through GetRotation.
 */
#include "Game/uiWindows/CommonWindows/ModelTurner.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndStation.h"

void ModelTurner::OnLeftButton(Wnd& view, int state)
{
    if (state == 0) {
        EndDrag(view);
        return;
    }
    if (!m_dragPitch && !m_dragYaw)
        return;
    tkx::WaitForRenderThread();
    m_dragging = true;
    if (WndStation* station = GetWndStation())
        station->SetCapture(&view);
}

void ModelTurner::EndDrag(Wnd& view)
{
    if (!m_dragging)
        return;
    tkx::WaitForRenderThread();
    m_dragging = false;
    WndStation* station = GetWndStation();
    // The capture is dropped only while this view still holds it, so one that has passed to
    // another window stays.
    if (station && station->GetCapture() == &view)
        station->SetCapture(nullptr);
}

bool ModelTurner::Drag(const CVector2& delta)
{
    if (!m_dragging)
        return false;
    if (m_dragPitch)
        m_pitch -= delta.y * m_dragSensitivity;
    if (m_dragYaw)
        m_yaw -= delta.x * m_dragSensitivity;
    return true;
}

bool ModelTurner::AutoTurn(int realFrameMs)
{
    if (!m_autoRotate || m_dragging)
        return false;
    // Speed is per second, time in milliseconds: pi/18 over a 20 ms frame adds about 0.0035
    // radians, or 0.2 degrees.
    m_yaw += m_autoRotateSpeed * float(realFrameMs) * 0.001f;
    return true;
}

void ModelTurner::OnAttach()
{
    if (m_dragPitch)
        m_pitch = m_initialPitch;
}

void ModelTurner::Reset()
{
    m_pitch = m_initialPitch;
    m_yaw = 0.0f;
}

CMatrix ModelTurner::GetRotationMatrix() const
{
    // With row vectors the yaw applies first, so the model spins about its own Y axis and the
    // pitch then tilts the result.
    return CMatrix::Multiply(CMatrix::RotationY(m_yaw), CMatrix::RotationX(m_pitch));
}

Quaternion ModelTurner::GetRotation() const
{
    Quaternion rotation;
    rotation.FromMatrix(GetRotationMatrix());
    return rotation;
}

int RealFrameMs()
{
    const tkx::Timer* timer = tkx::g_Kernel ? tkx::g_Kernel->GetTimer() : nullptr;
    return timer ? timer->GetRealFrameTime() : 0;
}
