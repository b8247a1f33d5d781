// The countdown clock of the level scripts (window 36, the script global "HudTimer"): started
// with a number of seconds, it shows "mm:ss" under the HUD (window 34), its colour moving from
// startColor to finishColor while more than twinkleThreshold of the start time is left, then
// blinking between finishColor and twinkleColor. Running out or Stop detaches it and raises
// GE_TIMER_STOPPED from the local player; Init and Done stop it silently. It counts on the frame
// event 113, which reaches it off the screen too.
#pragma once
#include "Engine/ui/Wnd.h"

class TimerWnd : public Wnd {
public:
    static constexpr int kWindowId = 36;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The window keys and the colours, the threshold, the blinking and textRect; then the window
    // registers itself under its id.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The caption inside textRect.
    void DrawText(const UiDrawContext& context) override;
    bool Init() override;
    bool Done(int keepLevelData) override;
    // 113 counts down.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The script methods; those of an inactive timer but Start, Stop and the queries log.
    void Start(float seconds);
    void Stop();
    void Pause();
    void Unpause();
    void SetTime(float seconds);
    float GetTime() const;
    bool IsActive() const { return m_active; }
    bool IsPaused() const { return m_paused; }
    void Tick(float dt);

private:
    void Deactivate();
    void BlendColour();

    uint32_t m_startColor = 0xffffffffu, m_finishColor = 0xffffffffu, m_twinkleColor = 0xffffffffu;
    float m_twinkleThreshold = 0;
    float m_twinkleHalfPeriod = 0;
    UiRect m_textRect;
    float m_startTime = 0;
    float m_timeLeft = 0;
    bool m_active = false;
    bool m_paused = false;
    float m_twinkleElapsed = 0;
    bool m_twinkleOn = true;
};
