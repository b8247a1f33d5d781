// SliderWnd picks a whole number in a range by dragging a thumb along a horizontal track,
// drawn from the four slider textures of the interface schema (left cap, body, right cap,
// thumb). A press anywhere on the slider jumps the value to the press and starts a drag that
// holds the mouse capture until the release; every change of the value through SetPos tells the
// parent (notification 5, queued), also when the value stays. The game's option windows read it
// with GetPos. Created with Create or CreateDefault; dialog files use the window keys only.
#pragma once
#include "Engine/ui/Wnd.h"

class SliderWnd : public Wnd {
public:
    static constexpr uint32_t kSliderStyle = WS_VISIBLE | WS_FOCUS_ON_ACTIVATE | WS_TABSTOP | WS_NOTIFY;

    SliderWnd();
    ~SliderWnd() override = default;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // Wnd::Create (style 0 keeps the current style), then notifying, the range [0, 10] and the
    // thumb as wide as the schema's ratio of the height.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The caps, the body repeating along the track and the thumb; no caption.
    bool Draw(const UiDrawContext& context) override;
    bool OnMouseMove(const CVector2& point, const CVector2& delta) override;
    // A press starts the drag and sets the value; no click notification.
    bool OnLeftButton(int state, const CVector2& point) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // A slider of the width and the schema's slider height at the origin.
    virtual bool CreateDefault(float width, int id);
    // The value limited to the range; notifies.
    virtual void SetPos(int value);
    // The maximum is raised to the minimum; the value is limited to the new range (notifies).
    virtual void SetRange(int minValue, int maxValue);

    int GetPos() const { return m_value; }
    int GetMin() const { return m_minValue; }
    int GetMax() const { return m_maxValue; }
    float GetThumbWidth() const { return m_thumbWidth; }
    bool IsThumbDragging() const { return m_thumbDragging; }
    // Where along the track the value stands, 0 at the minimum and 1 at the maximum; 0 for a
    // range of one value.
    float GetTrackFraction() const;

private:
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_value = 0;
    bool m_thumbDragging = false;
    float m_thumbWidth = 0;
};
