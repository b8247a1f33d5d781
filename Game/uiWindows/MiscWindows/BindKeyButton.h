// A key slot of the key-binding list: a button that shows a key combination of its impulse and,
// once clicked, captures a new one. While it captures, its caption blinks, the other slots are
// dimmed and the next key (a modifier counts on its release), key with held modifiers, or
// mouse button becomes the captured combination; the list then applies it. The button tells
// its parent (the list) 22 when a capture starts, 23 when it ends, 21 when a key was captured
// and, as every button, 1, 2 and 3 for a left, right and middle click. It is no class of the
// registry: its class record and copy guard are ButtonWnd's. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ui/ButtonWnd.h"

namespace tkx {
class GameImpulse;
}

// The impulse system whose bindings the key slots show and change; null without the
// application.
tkx::GameImpulse* KeyBindingImpulses();

class BindKeyButton : public ButtonWnd {
public:
    // The id of every key button, and its notifications beyond the clicks.
    static constexpr int kId = 700004;
    static constexpr int kKeyCaptured = 21, kCaptureStarted = 22, kCaptureEnded = 23;
    // A combination holds at most three codes.
    static constexpr int kMaxCodes = 3;
    static constexpr uint32_t kNormalColor = 0xFF404040, kBlinkColor = 0xF0FF0000, kHighlightColor = 0xFFFFCC00;
    static constexpr uint32_t kBlinkPeriod = 300;
    static constexpr const char* kEmptyText = "---";

    BindKeyButton();

    void SetImpulse(int impulse) { m_impulse = impulse; }
    int GetImpulse() const { return m_impulse; }
    // Ends a capture (the focus goes back to the list) and shows the combination.
    void SetKey(const tkx::Vector<int>& key);
    // Another button captures: this one stops without telling the list and is dimmed, or no
    // longer dimmed.
    void StopCapturing();
    void SetDimmed(bool dimmed) { m_dimmed = dimmed; }

    const tkx::Vector<int>& GetKey() const { return m_key; }
    const tkx::Vector<int>& GetCaptured() const { return m_captured; }
    bool IsCapturing() const { return m_capturing; }
    bool IsDimmed() const { return m_dimmed; }

    // Highlighted (hovered or capturing, not dimmed): the button's rectangle is filled.
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    // While capturing, the caption blinks.
    void DrawText(const UiDrawContext& context) override;
    bool OnLeftButton(int state, const CVector2& point) override;
    bool OnRightButton(int state, const CVector2& point) override;
    bool OnMiddleButton(int state, const CVector2& point) override;
    bool OnWheel(int notches, const CVector2& point) override;
    // Every key is handled.
    bool OnKey(int keyCode, int scanCode, bool down) override;

private:
    // The captions of the codes' key names joined by " + "; kEmptyText for none.
    CStr KeyCaption() const;
    void FocusList();

    int m_impulse = -1;
    tkx::Vector<int> m_key;
    tkx::Vector<int> m_captured;
    bool m_capturing = false;
    bool m_dimmed = false;
    uint32_t m_lastBlink = 0;
};
