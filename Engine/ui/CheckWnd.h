// CheckWnd: the check box. A mouse press toggles its state before the parent hears the click
// on the release; Enter and Space click it without toggling. It shows the state through its
// pane: a square box as high as the window on the left, drawn with the checked or the
// unchecked pane, and the caption to the right of it.
#pragma once
#include "Engine/ui/ButtonWnd.h"

class CheckWnd : public ButtonWnd {
public:
    CheckWnd();
    ~CheckWnd() override = default;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Wnd::Create, then notifying, caption not centred horizontally, wrap 2, unchecked.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The box: the button's pane in the square of the window's height.
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    // The caption right of the box, 4 units short of the client area's right edge.
    void DrawText(const UiDrawContext& context) override;
    bool OnLeftButton(int state, const CVector2& point) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool IsChecked() const { return m_checked != 0; }
    // Sets the state and the pane that shows it; no notification.
    void SetChecked(bool checked);
    // The names only: the current pane changes with the next state change.
    void SetCheckedPaneName(const CStr& name) { m_checkedPaneName = name; }
    void SetUncheckedPaneName(const CStr& name) { m_uncheckedPaneName = name; }
    const CStr& GetCheckedPaneName() const { return m_checkedPaneName; }
    const CStr& GetUncheckedPaneName() const { return m_uncheckedPaneName; }
    // {x, y, height, height} of the window's rectangle.
    UiRect GetCheckBoxRect() const;

private:
    int m_checked = 0;
    CStr m_checkedPaneName;
    CStr m_uncheckedPaneName;
};
