// TextBoxWnd: a read-only block of text. The caption is laid out into lines with word wrap
// (TextLayout.h) and each line becomes an item of the list; there is no selection bar, and the
// keys and the wheel scroll the view by one line. The lines take the window's text colour, or
// keep the colours of the text's own colour codes with style WS_KEEP_TEXT_COLOURS while enabled.
#pragma once
#include "Engine/ui/FormattedStringsListBoxWnd.h"

class TextBoxWnd : public FormattedStringsListBoxWnd {
public:
    // Format 3 (justified).
    TextBoxWnd();

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // Lays the new caption out.
    bool SetCaption(const CStr& text) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The creation without a caption.
    bool Create(const UiRect& rect, uint32_t style, int id);
    // The view at the percentage (at most 100) of the range; false without a bar.
    bool SetScrollPercent(unsigned percent);
    // Lays the caption out into the items again.
    void Rebuild();
};
