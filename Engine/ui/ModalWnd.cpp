/*
 * Turns keys and child clicks into the end of a modal dialog. OnKey and OnEvent lead to EndModal,
 * which only posts an event carrying the window's serial and the result, so the window is still
 * modal when EndModal returns. The destructor ends the state at once instead, because a posted
 * event would be dispatched after the window is gone.
 */
#include "Engine/ui/ModalWnd.h"

#include "Engine/ui/IWndHost.h"
#include "Engine/ui/WndKeys.h"
#include "Engine/ui/WndStation.h"

tkx::Class ModalWnd::s_class = {"ModalWnd", sizeof(ModalWnd), tkx::CreateInstanceOf<ModalWnd>, &Wnd::StaticClass};

namespace {

constexpr int kScanSpace = 57;

}  // namespace

ModalWnd::ModalWnd() { m_style |= WS_MODAL; }

ModalWnd::~ModalWnd()
{
    if (WndStation* station = GetWndStation(); station && station->IsModal(this))
        station->EndModalNow(this, 0);
}

bool ModalWnd::EndModal(int result)
{
    if (WndStation* station = GetWndStation(); station && station->GetHost())
        station->GetHost()->PostEvent(UE_END_MODAL, m_serial, result, 0, 0, CStr(), tkx::AIParam());
    return true;
}

bool ModalWnd::OnKey(int keyCode, int, bool down)
{
    WndStation* station = GetWndStation();
    if (!station || !down)
        return false;
    if ((m_style & WS_MODAL) && (keyCode & ~kShiftBits) == kKeyTab) {
        // Focus moves only when the active window lies inside this dialog, but Tab counts as
        // handled either way.
        Wnd* active = station->GetActiveWindow();
        if (Contains(active))
            if (Wnd* next = FindNextFocusable(active, (keyCode & kShiftBits) != 0); next && next != active)
                station->SetActiveWindow(next);
        return true;
    }
    if (keyCode == kKeyEnter) {
        // Without a default button Enter goes on to the parent.
        for (Object* child = GetFirstChild(); child; child = child->GetNextSibling())
            if (Wnd* wnd = dynamic_cast<Wnd*>(child); wnd && (wnd->GetStyle() & WS_DEFAULT_BUTTON)) {
                // The first default button in child order gets a space key press, so Enter takes
                // the button's own key path.
                station->PressKey(wnd, kKeySpace, kScanSpace);
                return true;
            }
    }
    if (keyCode == kKeyEscape && station->IsModal(this)) {
        EndModal(kAnswerCancel);
        return true;
    }
    return false;
}

bool ModalWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // An id from 1 to 3 counts as handled even when the dialog is not modal; other clicks are left
    // unhandled.
    if (type != WE_CLICK || senderId < kAnswerOk || senderId > kAnswerCancel)
        return false;
    if (WndStation* station = GetWndStation(); station && station->IsModal(this))
        EndModal(senderId);
    return true;
}
