// A tab of the intermission: a button that draws its own selected picture ("btnImageSel", a
// texture file) over its whole rectangle while its tab is shown, and its ordinary look otherwise.
#pragma once
#include "Engine/ui/ButtonWnd.h"

class TabButton : public ButtonWnd {
public:
    // Releases the selected picture.
    ~TabButton() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The button keys, then "btnImageSel" (a picture that can't be loaded is logged).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    int GetSelectedTexture() const { return m_selTex; }

private:
    bool m_selected = false;
    int m_selTex = -1;
};
