// GlyphButton: a button showing a small square picture (a glyph of the theme's "GlyphButtons"
// list, or any texture) followed by its caption, the two centred together in the button. The
// message dialogs make their answer buttons with CreateStandard, the tab control its tabs with
// Create (kind 4) and FitToText. Without a glyph it draws as a plain ButtonWnd.
#pragma once
#include "Engine/ui/ButtonWnd.h"

class GlyphButton : public ButtonWnd {
public:
    // Kinds of CreateStandard: the answer buttons; KIND_TAB is the tab control's.
    enum Kind : int { KIND_OK = 0, KIND_CANCEL = 1, KIND_YES = 2, KIND_NO = 3, KIND_TAB = 4 };
    static constexpr float kDefaultGlyphGap = 5;

    // The glyph side from the interface server's schema (15 without one).
    GlyphButton();
    // Releases the glyph references.
    ~GlyphButton() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Draw(const UiDrawContext& context) override;

    // The answer button of the kind: the theme's glyph of its name, its caption from the string
    // table and its answer id (ok and yes 1, no 2, cancel 3); another kind gives no glyph, no
    // caption and id 0.
    virtual bool CreateStandard(const UiRect& rect, int kind);
    // The caption key CreateStandard gives the kind ("^ok^"); empty for another kind.
    static const char* GetStandardCaption(int kind);
    // With id -1, a valid glyph, no caption and a kind other than KIND_TAB: the standard button
    // of the kind (the glyphs given are not used) with the style when it is not 0. Otherwise a
    // button of the caption and id holding the two glyphs.
    virtual bool Create(uint32_t style, const UiRect& rect, int kind, const CStr& caption, int id, int glyph,
                        int disabledGlyph);
    // Create with the glyphs loaded from the two files; the button keeps only the references
    // Create takes.
    virtual bool CreateWithGlyphFiles(uint32_t style, const UiRect& rect, int kind, const CStr& caption, int id,
                                      const CStr& glyphFile, const CStr& disabledGlyphFile);
    using ButtonWnd::Create;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Each valid new glyph gets a reference, each valid old one is released. -1 for no
    // disabled glyph tints the glyph instead.
    void SetGlyphs(int glyph, int disabledGlyph);
    // Loads both files; the button keeps the loads' references. True when the glyph loaded.
    bool SetGlyphFiles(const CStr& glyphFile, const CStr& disabledGlyphFile);
    int GetGlyph() const { return m_glyph; }
    int GetDisabledGlyph() const { return m_disabledGlyph; }
    float GetGlyphSize() const { return m_glyphSize; }
    void SetGlyphSize(float size) { m_glyphSize = size; }
    float GetGlyphGap() const { return m_glyphGap; }
    // Resizes the button around its centre to hold the frame, the client edges, the glyph, the
    // gap and the caption measured within maxWidth. The base origin stays.
    void FitToText(float maxWidth);
    using Wnd::FitToText;

private:
    void ReleaseGlyphs();

    int m_glyph = -1;
    int m_disabledGlyph = -1;
    float m_glyphSize;
    float m_glyphGap = kDefaultGlyphGap;
};
