// The tab button of the options window: a button that stands for one page of the window and is
// drawn with the pane "PaneBtnOptionsSel" while its page is shown, "PaneBtnOptionsUnsel"
// otherwise. The window makes each tab from a button pattern of its dialog (CreateFromPattern)
// and gives it its page index; a click reaches the window as the pattern's id.
#pragma once
#include "Engine/ui/ButtonWnd.h"

class OptionTabButton : public ButtonWnd {
public:
    // The tab index of no page.
    static constexpr int kNoTab = 4;

    OptionTabButton() = default;

    // A fresh tab: not selected, no page.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // kNoTab is refused (false); any other index is kept and the pane follows the selection.
    bool SetTabIndex(int index);
    int GetTabIndex() const { return m_tabIndex; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);
    void UpdatePane();
    // Made like the button pattern (caption, style, rectangle, id, look and images) on top of the
    // pattern's parent; with replace the pattern goes. False, with a line, for a pattern that is
    // missing or no button, a button that can't be made or a pattern without a parent.
    bool CreateFromPattern(Wnd* pattern, bool replace);

private:
    bool m_selected = false;
    int m_tabIndex = kNoTab;
};
