// The fade before the next map (window 24): a rectangle over the whole window that turns the
// screen black when the player passes to another map. A passage that is not immediate posts
// application event 66566, which reaches the panel as interface event 96: the panel shows itself
// on top with the cursor hidden and darkens, on the interface's frame tick (112), over
// fadingTimeBeforeNextMap seconds of the kernel timer's scaled time, while the game completes the
// passage after as many seconds of real time. It stays black until the new map hides it. Main
// thread only.
#pragma once
#include "Engine/ui/Wnd.h"

#include <cstdint>

class FadePanelBeforeNextMap : public Wnd {
public:
    FadePanelBeforeNextMap();

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // 96 starts the fade, 112 steps it; every event answers 1.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;
    bool Draw(const UiDrawContext& context) override;

    // The black with the opacity rounded into 1..255.
    uint32_t GetFadeColour() const;
    float GetFadeAlpha() const { return m_fadeAlpha; }

private:
    void StartFade();

    float m_fadeAlpha = 0;
    uint32_t m_fadeStart = 0;
    float m_fadeTime = 2.0f;
    uint32_t m_fadeColor = 0xFF000000u;
};
