// ModelTurner is the turning that the model views share: a pitch and a yaw, turned by the real
// frame time while nothing holds the model and by left-button drags with the mouse captured for
// the view. Its rotation is RotationY(yaw) x RotationX(pitch) with the row-vector matrices of
// CMatrix. Main thread only: starting and ending a drag wait for the render thread.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector2.h"
#include "Core/math/Quaternion.h"

#include <numbers>

class Wnd;

class ModelTurner {
public:
    static constexpr float kInitialPitch = -std::numbers::pi_v<float> / 6.0f;
    static constexpr float kAutoRotateSpeed = std::numbers::pi_v<float> / 18.0f;
    static constexpr float kDragSensitivity = std::numbers::pi_v<float> / 180.0f;

    // A press starts a drag of the view when either drag axis is on; any other state ends one.
    void OnLeftButton(Wnd& view, int state);
    // Ends a drag in progress and releases the view's capture.
    void EndDrag(Wnd& view);
    // While dragging, the enabled angles turn against the movement; true when dragging.
    bool Drag(const CVector2& delta);
    // Turns the yaw by the speed over the real frame time; false (nothing) while off or dragging.
    bool AutoTurn(int realFrameMs);
    // With vertical dragging on, the pitch goes back to the initial one.
    void OnAttach();
    // The initial pitch and no yaw.
    void Reset();

    CMatrix GetRotationMatrix() const;
    Quaternion GetRotation() const;

    void SetAutoRotate(bool on) { m_autoRotate = on; }
    bool IsAutoRotate() const { return m_autoRotate; }
    void SetAutoRotateSpeed(float radiansPerSecond) { m_autoRotateSpeed = radiansPerSecond; }
    float GetAutoRotateSpeed() const { return m_autoRotateSpeed; }
    void SetDragSensitivity(float radiansPerUnit) { m_dragSensitivity = radiansPerUnit; }
    float GetDragSensitivity() const { return m_dragSensitivity; }
    void SetDragPitch(bool on) { m_dragPitch = on; }
    bool IsDragPitch() const { return m_dragPitch; }
    void SetDragYaw(bool on) { m_dragYaw = on; }
    bool IsDragYaw() const { return m_dragYaw; }
    void SetInitialPitch(float pitch) { m_initialPitch = pitch; }
    float GetInitialPitch() const { return m_initialPitch; }
    float GetPitch() const { return m_pitch; }
    float GetYaw() const { return m_yaw; }
    bool IsDragging() const { return m_dragging; }

private:
    float m_pitch = kInitialPitch;
    float m_yaw = 0.0f;
    float m_autoRotateSpeed = kAutoRotateSpeed;
    float m_dragSensitivity = kDragSensitivity;
    bool m_autoRotate = true;
    bool m_dragPitch = false;
    bool m_dragYaw = true;
    bool m_dragging = false;
    float m_initialPitch = kInitialPitch;
};

// The real (unscaled) frame time of the kernel's timer in milliseconds; 0 without a timer.
int RealFrameMs();
