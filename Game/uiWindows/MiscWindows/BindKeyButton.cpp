/*
 * Turns clicks and key events into a captured combination of up to three codes and shows the
 * slot's current one. A first left press starts the capture and takes the focus; later input fills
 * m_captured, and a notification has the parent list read it. The button never changes a binding
 * itself: the list settles the capture, and SetKey ends it with the combination to show. The list
 * also keeps the other slots in step through StopCapturing and SetDimmed.
 */
#include "Game/uiWindows/MiscWindows/BindKeyButton.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/impulses/GameImpulse.h"
#include "platform/input/KeyCodes.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiMisc/InterfaceHelpers.h"

namespace {

// The modifier bits of a key code and the code each adds to a combination.
struct ModifierBits {
    // One set bit of the mask is enough, so a mask of two bits stands for one modifier.
    int bits;
    int code;
};
constexpr ModifierBits kModifierBits[] = {
    {0x2000, tkx::KEY_SHIFT}, {0xC00, tkx::KEY_ALT}, {0xC000, tkx::KEY_CONTROL}};

// The scan codes of the modifier keys alone, which count on their release.
struct ModifierKey {
    int scanCode;
    int code;
};
// The left and right key of a pair give the same code, so a combination doesn't tell them apart.
constexpr ModifierKey kModifierKeys[] = {
    {tkx::KEY_LCONTROL, tkx::KEY_CONTROL}, {tkx::KEY_RCONTROL, tkx::KEY_CONTROL}, {tkx::KEY_LSHIFT, tkx::KEY_SHIFT},
    {tkx::KEY_RSHIFT, tkx::KEY_SHIFT},     {tkx::KEY_LALT, tkx::KEY_ALT},         {tkx::KEY_RALT, tkx::KEY_ALT}};

uint32_t RealTimeNow()
{
    // Needs a running kernel with a timer, and so does making a button, since the constructor
    // reads the time.
    return tkx::g_Kernel->GetTimer()->GetRealTime();
}

}  // namespace

tkx::GameImpulse* KeyBindingImpulses()
{
    return tkx::APP0 ? tkx::APP0->GetImpulses() : nullptr;
}

BindKeyButton::BindKeyButton() : m_lastBlink(RealTimeNow()) {}

void BindKeyButton::SetKey(const tkx::Vector<int>& key)
{
    m_capturing = false;
    // Focus and notification go out even when no capture was running, so each refresh of a slot
    // gives the focus to the list and ends the dimming of the others.
    FocusList();
    const tkx::AIParam none;
    NotifyParent(kCaptureEnded, &none);
    // The parameter must not be a reference to this button's own m_captured: it would be emptied
    // here before it is copied.
    m_captured.clear();
    m_key = key;
    SetCaption(KeyCaption());
    SetTextColor(kNormalColor);
}

void BindKeyButton::StopCapturing()
{
    // No notification here: the list answers a capture's end by lifting the dimming of the other
    // slots, which would undo the last line. The caption needs no change, as a capture doesn't
    // touch it.
    m_capturing = false;
    SetTextColor(kNormalColor);
    m_captured.clear();
    m_dimmed = true;
}

CStr BindKeyButton::KeyCaption() const
{
    tkx::GameImpulse* impulses = KeyBindingImpulses();
    CStr caption;
    for (size_t i = 0; impulses && i < m_key.size(); ++i) {
        const CStr name = impulses->KeyName(m_key[i]);
        if (name.IsEmpty())
            continue;
        if (i > 0)
            caption += " + ";
        caption += GetUiText(name);
    }
    return caption.IsEmpty() ? CStr(kEmptyText) : caption;
}

void BindKeyButton::FocusList()
{
    WndStation* station = GetWndStation();
    if (Wnd* list = GetParentWnd(); station && list)
        station->SetFocus(list);
}

void BindKeyButton::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    IWndGfx* gfx = StationGfx();
    // A dimmed slot ignores the mouse hovering over it, so only the capturing one stands out.
    if ((IsHovered() || m_capturing) && !m_dimmed && gfx)
        gfx->FillRect(context, {0, 0, m_rect.width, m_rect.height}, kHighlightColor);
    else
        ButtonWnd::DrawPane(context, colour);
}

void BindKeyButton::DrawText(const UiDrawContext& context)
{
    if (m_capturing) {
        const uint32_t now = RealTimeNow();
        // The unsigned difference holds when the clock wraps: from 0xFFFFFF00 to 0x40 is 320,
        // which is over the period of 300. A draw changes the colour at most once, however late it
        // comes.
        if (now - m_lastBlink >= kBlinkPeriod) {
            SetTextColor(GetTextColor() == kNormalColor ? kBlinkColor : kNormalColor);
            m_lastBlink = now;
        }
    }
    ButtonWnd::DrawText(context);
}

bool BindKeyButton::OnLeftButton(int state, const CVector2& point)
{
    const bool press = (state & 1) != 0;
    if (press && !m_capturing) {
        m_capturing = true;
        m_dimmed = false;
        if (WndStation* station = GetWndStation())
            station->SetFocus(this);
        const tkx::AIParam none;
        NotifyParent(kCaptureStarted, &none);
        // The press that starts a capture doesn't reach the base and isn't recorded, so it can't
        // become the captured button itself.
        return true;
    }
    if (press)
        m_captured = {tkx::KEY_LBUTTON};
    return ButtonWnd::OnLeftButton(state, point);
}

bool BindKeyButton::OnRightButton(int state, const CVector2& point)
{
    if (state & 1)
        m_captured = {tkx::KEY_RBUTTON};
    return Wnd::OnRightButton(state, point);
}

bool BindKeyButton::OnMiddleButton(int state, const CVector2& point)
{
    if (state & 1)
        m_captured = {tkx::KEY_MBUTTON};
    return Wnd::OnMiddleButton(state, point);
}

bool BindKeyButton::OnWheel(int notches, const CVector2& point)
{
    // The wheel over a slot scrolls the list, with the point turned into the list's coordinates.
    // During a capture it is swallowed, so the slot stays in place.
    if (!m_capturing)
        if (Wnd* list = GetParentWnd())
            list->OnWheel(notches, PointInParent(point));
    return true;
}

bool BindKeyButton::OnKey(int keyCode, int scanCode, bool down)
{
    if (!m_capturing)
        return true;
    m_captured.clear();
    bool modifier = false;
    for (const ModifierKey& key : kModifierKeys) {
        if (key.scanCode == scanCode) {
            modifier = true;
            // The press of a modifier leaves m_captured empty and sends nothing, which leaves time
            // for another key to make a combination with it.
            if (!down)
                m_captured.push_back(key.code);
        }
    }
    if (!modifier) {
        m_captured.push_back(scanCode);
        for (const ModifierBits& bits : kModifierBits)
            if ((keyCode & bits.bits) && int(m_captured.size()) < kMaxCodes)
                m_captured.push_back(bits.code);
    }
    if (!m_captured.empty()) {
        const tkx::AIParam none;
        // The list may call SetKey from inside this call, which empties m_captured, so nothing may
        // read it afterwards.
        NotifyParent(kKeyCaptured, &none);
    }
    return true;
}
