// The cinema fade panel (window 2): a full-screen black rectangle that darkens the screen before
// and after a cinematic and clears it again. While it follows the cinematic its opacity comes from
// the cinematic object's phase and clock (darkening in the phases 0, 2, 3, 5, clearing in 1 and 4);
// a fade of its own (StartFade) runs on the kernel timer's real time, holds the mouse for the UI
// root meanwhile and, when it clears, hides the panel and gives the mouse back at its end. The
// application starts it with StartWithCinematic; it makes itself full screen and needs no dialog
// file. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

#include <cstdint>

class CinemaFadePanel : public Wnd {
public:
    static constexpr int kWindowId = 2;

    CinemaFadePanel();

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Draw(const UiDrawContext& context) override;

    // Shown on top of its parent, following the cinematic from its phase start with its
    // cinematicFadePeriod.
    void StartWithCinematic();
    // A fade of its own over the seconds: direction 0 clears from black, 1 darkens, any other
    // keeps the last one.
    void StartFade(int direction, float seconds);

    // The black's opacity now, 1..255.
    float GetOpacity() const;
    bool IsFollowingCinematic() const { return m_followCinematic; }

    // The opacity of a fade: elapsed is the unsigned difference of the clocks, clearing runs from
    // 255 down; a period of 0 or less has finished at once. Clamped to 1..255.
    static float FadeOpacity(uint32_t elapsed, float periodSeconds, bool clearing);

private:
    // The fade's start on its clock: the cinematic's phase start, or the own fade's.
    uint32_t StartTime() const;
    void EndOwnFade();

    bool m_followCinematic = true;
    float m_fadePeriod = 1.0f;
    uint32_t m_startTime = 0xFFFFFFFFu;
    int m_direction = 2;
};
