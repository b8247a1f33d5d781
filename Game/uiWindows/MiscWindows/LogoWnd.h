// LogoWnd: a picture frame that pages make as a control and give a texture: it draws the icon
// "DarkgreenBg" over its whole area and the texture over that; its pane, caption and colours are
// never drawn. Texture -1 (the start) draws no picture.
#pragma once
#include "Engine/ui/Wnd.h"

class LogoWnd : public Wnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Draw(const UiDrawContext& context) override;

    void SetLogoTexture(int texture) { m_logoTexture = texture; }
    int GetLogoTexture() const { return m_logoTexture; }

private:
    int m_logoTexture = -1;
};
