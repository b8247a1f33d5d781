// LineWnd is a horizontal or vertical separator line drawn with a pane skin ("line3" unless
// given another): its thickness is the bar width of the pane's normal frame, forced on the
// window's height (horizontal) or width (vertical) at creation and at every draw; the pane's
// normal state draws the horizontal look and its pressed state the vertical one. The line
// draws only its background and is never a mouse target. Dialog files give "lineDirection"
// (0 horizontal, any other value vertical).
#pragma once
#include "Engine/ui/Wnd.h"

class LineWnd : public Wnd {
public:
    static constexpr uint32_t kLineStyle = WS_VISIBLE | WS_NOT_TARGET;
    enum Direction : int { HORIZONTAL = 0, VERTICAL = 1 };

    // Pane "line3" with its background only, as thick as that pane's line.
    LineWnd();
    ~LineWnd() override = default;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // A line always draws its background only.
    void SetPaneFlags(int) override;
    // A horizontal line; the caption and id are not used.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // Forces the thickness, then the pane in the direction's state.
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    // The pane unless 0x40; no caption.
    bool Draw(const UiDrawContext& context) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The rectangle with the pane's thickness across the direction; style 0 gives kLineStyle;
    // id 0 and no caption.
    virtual bool Create(const UiRect& rect, uint32_t style, int direction);
    // A new direction swaps the width and the height.
    void SetLineDirection(int direction);
    int GetLineDirection() const { return m_lineDirection; }
    bool IsVertical() const { return m_lineDirection != HORIZONTAL; }
    // The bar width of the pane's normal frame; 0 without the pane or its frame.
    float GetThickness() const;

private:
    void ForceThickness();

    int m_lineDirection = HORIZONTAL;
};
