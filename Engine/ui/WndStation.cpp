// The station's life, its registry of live windows, focus, activation, hover, modal windows,
// forgetting windows that leave the tree, the deferred and delete queues, tooltips and the open
// combo box. Event routing: WndStationRouting.cpp; update and drawing: WndStationDraw.cpp.
#include "Engine/ui/WndStation.h"

#include "Core/Assert.h"
#include "Engine/ThreadChecks.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ComboBoxBaseWnd.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/ModalWnd.h"

#include <algorithm>

tkx::Class WndStation::s_class = {"WndStation", sizeof(WndStation), nullptr, &Wnd::StaticClass};

void SetWndStationGlobal(WndStation* station);

// Hover, focus and activation start at the station itself, so "no window" is expressed by the
// station rather than by null.
WndStation::WndStation(IWndHost* host)
    : m_host(host), m_hover(this), m_focus(this), m_active(this),
      m_curDefault(std::make_unique<tkx::Cursor>(host ? host->GetDevice() : nullptr)),
      m_currentCursor(host ? host->GetDevice() : nullptr)
{
    SetWndStationGlobal(this);
    m_style = 0;
    // The qualified call is needed: the station's own override of this Create asserts and creates
    // nothing.
    Wnd::Create(CStr("WndStation"), WS_NODRAW, {0, 0, 1024, 768}, 0);
    m_serial = 0;
}

WndStation::~WndStation()
{
    SetWndStationGlobal(nullptr);
    m_deleteQueue.clear();
    m_deferredQueue.clear();
    m_windowToSerial.clear();
    m_serialToWindow.clear();
    m_modalStack.clear();
}

bool WndStation::Create(const CStr&, uint32_t, const UiRect&, int)
{
    tkx::Assert(false, "0");
    return true;
}

bool WndStation::Init(const CStr& resourcePath, const CStr&)
{
    m_curDefault->Load(CStr(kDefaultCursorPath));
    m_currentCursor = *m_curDefault;
    // The defaults go in before the file is read, so its entries replace them. If the file can't
    // be read, the defaults stay and Init still returns true.
    InitDefaultStrings();
    Create(resourcePath);
    return true;
}

// Animations are ended first, while the windows are still in the tree and the registry, because
// ResetAnimations finds them through both.
void WndStation::Done()
{
    ResetAnimations();
    // Each pass takes the first child again, since the body unlinks it; a saved sibling pointer
    // could dangle after the delete.
    while (Object* child = GetFirstChild()) {
        if (Wnd* wnd = dynamic_cast<Wnd*>(child))
            DetachChild(wnd);
        else
            UnlinkChild(child);
        // A child that something else still references is left alive, merely out of the tree.
        if (child->GetRefCount() <= 0)
            delete child;
    }
    m_curDefault->ReleaseTexture();
    m_currentCursor.ReleaseTexture();
    m_gfx = nullptr;
    m_windowToSerial.clear();
    m_serialToWindow.clear();
}

// Serial -1 marks an unregistered window, so a second call changes nothing. Serials count up and
// are not handed out again, so an event posted for a destroyed window finds no window instead of a
// newer one.
void WndStation::RegisterWindow(Wnd* window)
{
    if (!window || window->GetSerial() != -1)
        return;
    window->SetSerial(m_nextSerial);
    m_windowToSerial[window] = m_nextSerial;
    m_serialToWindow[m_nextSerial] = window;
    ++m_nextSerial;
}

void WndStation::UnregisterWindow(Wnd* window)
{
    if (!window)
        return;
    // A modal window destroyed while not on top must not stay on the stack.
    RemoveFromModalStack(window);
    if (window->GetSerial() == -1)
        return;
    m_windowToSerial.erase(window);
    m_serialToWindow.erase(window->GetSerial());
    // Reset last, because the erase above still needs the old serial. With -1 the window could be
    // registered again.
    window->SetSerial(-1);
}

// The pointer serves as a lookup key and is not dereferenced, so a dangling one may be passed. The
// serial tells apart windows that reuse an address: if serial 7 was destroyed and serial 12 now
// lives there, asking for 7 gives false.
bool WndStation::IsAlive(const Wnd* window, int serial) const
{
    if (!window)
        return false;
    const auto found = m_windowToSerial.find(window);
    return found != m_windowToSerial.end() && (serial == -1 || found->second == serial);
}

Wnd* WndStation::GetWindowBySerial(int serial) const
{
    const auto found = m_serialToWindow.find(serial);
    return found == m_serialToWindow.end() ? nullptr : found->second;
}

Wnd* WndStation::SetCapture(Wnd* window)
{
    Wnd* previous = m_capture;
    m_capture = window;
    return previous;
}

// Null moves the focus to the station, so m_focus stays non-null. The old window is told while
// m_focus still names it, the new one after m_focus has changed; both calls run even when the
// window already has the focus.
Wnd* WndStation::SetFocus(Wnd* window)
{
    Wnd* previous = m_focus;
    if (previous)
        previous->OnKillFocus();
    m_focus = window ? window : this;
    m_focus->OnSetFocus();
    return previous;
}

bool WndStation::SetActiveWindow(Wnd* window)
{
    // Raising windows below reorders child lists that the drawing walk reads, so the render thread
    // has to finish first.
    tkx::WaitForRenderThread();
    if (!window)
        window = this;
    if (window == m_active)
        return false;
    Wnd* previous = m_active;
    if (previous) {
        previous->OnActivate(false);
        // A window that took the focus by being activated gives it up to the station before the
        // new window can claim it.
        if (previous->GetStyle() & WS_FOCUS_ON_ACTIVATE) {
            m_focus->OnKillFocus();
            m_focus = this;
            OnSetFocus();
        }
    }
    m_active = window;
    window->OnActivate(true);
    if (window->GetStyle() & WS_FOCUS_ON_ACTIVATE)
        SetFocus(window);
    // Raises the window and each of its ancestors among their siblings; raising the window alone
    // would leave it hidden behind a sibling of its parent.
    for (Wnd* w = window; w; w = w->GetParentWnd())
        if (Wnd* parent = w->GetParentWnd())
            parent->BringChildToTop(w);
    return true;
}

void WndStation::SetHoverWindow(Wnd* window)
{
    if (window == m_hover)
        return;
    Wnd* previous = m_hover;
    if (previous)
        previous->OnMouseLeave();
    // The focused window is also told that the mouse is elsewhere, unless it is the old hover
    // window (already told above), the new one, or an ancestor of the new one.
    if (m_focus && m_focus != previous && m_focus != window && !(window && window->IsDescendantOf(m_focus)))
        m_focus->OnMouseLeave();
    m_hover = window;
    if (window)
        window->OnMouseEnter();
}

bool WndStation::IsModal(const Wnd* window) const
{
    return window && std::find(m_modalStack.begin(), m_modalStack.end(), window) != m_modalStack.end();
}

void WndStation::RemoveFromModalStack(const Wnd* window)
{
    m_modalStack.erase(std::remove(m_modalStack.begin(), m_modalStack.end(), window), m_modalStack.end());
}

// Blocks in a nested run of the host until EndModalNow asks that run to quit, then returns the
// result stored there.
int WndStation::DoModal(Wnd* window)
{
    tkx::WaitForRenderThread();
    if (!window)
        return 0;
    m_modalStack.push_back(window);
    m_capture = nullptr;
    Wnd* parent = window->GetParentWnd();
    // Records whether the window is in the tree just for this call, so that EndModalNow takes out
    // what was put in. A child of the station that is already on its way out counts as absent and
    // is added again.
    window->SetAddedByDoModal(!window->GetParent() || (parent == this && window->IsPendingRemoval()));
    if (window->IsAddedByDoModal())
        AddChild(window);
    if (ModalWnd* modal = dynamic_cast<ModalWnd*>(window))
        modal->OnBeginModal();
    SetActiveWindow(window);
    // Read before the nested loop, because the window may be gone afterwards and another may
    // occupy its address.
    const int serial = window->GetSerial();
    if (m_host)
        m_host->RunNested();
    // The loop may have destroyed the window; then it ended with 0 already.
    if (IsAlive(window, serial) && IsModal(window))
        EndModalNow(window, 1);
    return m_modalResult;
}

// Accepts just the top of the stack; a call for a modal window lower down is ignored, so nested
// loops unwind in the reverse order of their start.
void WndStation::EndModalNow(Wnd* window, int result)
{
    tkx::WaitForRenderThread();
    if (!window || GetTopModal() != window)
        return;
    // Runs while the window is still on the stack, so the handler sees it as the top modal.
    if (ModalWnd* modal = dynamic_cast<ModalWnd*>(window))
        modal->OnEndModal(result);
    // Popped before RemoveChild, since ForgetWindow asserts that a window leaving the tree is not
    // modal.
    m_modalStack.pop_back();
    m_modalResult = result;
    m_capture = nullptr;
    HideTooltip();
    if (window->IsAddedByDoModal())
        RemoveChild(window);
    if (m_host)
        m_host->RequestQuit();
}

void WndStation::EndAllModals()
{
    // Goes from the top down because EndModalNow refuses any window but the top one. The posted
    // event names the window by serial, and the zero after it becomes the modal result.
    for (auto it = m_modalStack.rbegin(); it != m_modalStack.rend(); ++it) {
        if (ModalWnd* modal = dynamic_cast<ModalWnd*>(*it))
            modal->EndModal(0);
        else if (m_host)
            m_host->PostEvent(UE_END_MODAL, (*it)->GetSerial(), 0, 0, 0, CStr(), tkx::AIParam());
    }
}

// Focus falls back to the station, while hover and, for a non-modal window, activation pass to the
// parent. This has to run while the subtree is still linked, as the Contains tests depend on it.
void WndStation::ForgetWindow(Wnd* parent, Wnd* window)
{
    if (!window)
        return;
    if (!tkx::Assert(!IsModal(window), "!IsModal( RT_DYNCAST( wnd, ModalWnd ) )"))
        RemoveFromModalStack(window);
    // A WS_MODAL window hands activation to the modal window beneath it, or to the station if
    // there is none. The field is set directly, so no OnActivate call is made and nothing is
    // raised.
    if (window->Contains(m_active))
        m_active = (window->GetStyle() & WS_MODAL) ? (GetTopModal() ? GetTopModal() : this) : parent;
    // Carries the serial instead of the pointer, because the window may be deleted before the
    // event is handled.
    if (m_host)
        m_host->PostEvent(UE_WND_FORGOTTEN, window->GetSerial(), 0, 0, 0, CStr(), tkx::AIParam());
    if (window->Contains(m_focus)) {
        m_focus->OnKillFocus();
        m_focus = this;
        OnSetFocus();
    }
    if (window->Contains(m_capture))
        m_capture = nullptr;
    if (window->Contains(m_hover)) {
        // The old hover window is told that the mouse left; the parent takes its place without an
        // OnMouseEnter.
        m_hover->OnMouseLeave();
        m_hover = parent;
    }
    if (window->Contains(m_tooltipOwner))
        HideTooltip();
    if (window->Contains(m_clickWnd))
        ResetClickDetection();
    if (window->Contains(m_openComboBox))
        m_openComboBox = nullptr;
}

// Windows travel as serials so that one destroyed before delivery is noticed. A null sender or
// target becomes -1, which matches no registered window, and DeliverWndEvent then drops the event.
int WndStation::PostWndEvent(Wnd* sender, Wnd* target, int type, const tkx::AIParam* param, bool immediate)
{
    if (!m_host)
        return 1;
    const int senderSerial = sender ? sender->GetSerial() : -1, targetSerial = target ? target->GetSerial() : -1;
    const tkx::AIParam value = param ? *param : tkx::AIParam();
    if (immediate)
        m_host->SendEvent(UE_WND_EVENT, senderSerial, targetSerial, type, 0, CStr(), value);
    else
        m_host->PostEvent(UE_WND_EVENT, senderSerial, targetSerial, type, 0, CStr(), value);
    return 1;
}

int WndStation::PressKey(Wnd* window, int key, int scan)
{
    if (window) {
        window->OnKey(key, scan, true);
        window->OnKey(key, scan, false);
    }
    return 1;
}

void WndStation::QueueDeferred(Wnd* window)
{
    tkx::AssertMainThread();
    // The flag keeps a window from being in the queue twice, and spares a search of the queue.
    if (!window || window->IsQueued())
        return;
    m_deferredQueue.push_back(window);
    window->SetQueued(true);
}

void WndStation::UnqueueDeferred(Wnd* window)
{
    tkx::AssertMainThread();
    if (!window || !window->IsQueued())
        return;
    m_deferredQueue.erase(std::remove(m_deferredQueue.begin(), m_deferredQueue.end(), window), m_deferredQueue.end());
    window->SetQueued(false);
}

void WndStation::DeleteLater(Object* object)
{
    if (!object)
        return;
    // The object may already be deleted on return, so callers must not touch it after this call.
    if (m_flushingDeletes || m_destroyAtOnce)
        delete object;
    else
        m_deleteQueue.push_back(object);
}

void WndStation::ProcessDeferred()
{
    m_inDeferred = true;
    m_flushingDeletes = true;
    // A deletion may queue further ones: they run at once (flushingDeletes).
    tkx::Vector<Object*> deletes;
    // Deletions come before the deferred work, so no window is processed just to be destroyed in
    // the same frame.
    deletes.swap(m_deleteQueue);
    for (Object* object : deletes)
        delete object;
    m_flushingDeletes = false;

    m_inDeferredQueue = true;
    // Windows queued meanwhile wait for the next frame; windows destroyed meanwhile leave the queue.
    tkx::Vector<Wnd*> queued;
    queued.swap(m_deferredQueue);
    for (size_t i = 0; i < queued.size(); ++i) {
        Wnd* window = queued[i];
        // UnqueueDeferred can't reach this local list, so the registry check is what skips a
        // window destroyed by an earlier entry.
        if (!window || !IsAlive(window))
            continue;
        // Cleared before the call, so that the window can queue itself again for the next frame.
        window->SetQueued(false);
        window->ProcessDeferred();
    }
    m_inDeferredQueue = false;

    // Windows may have moved, appeared or gone without any mouse event, so the hover window is
    // worked out again from the last known position. With a modal window open, anything outside it
    // counts as the modal window.
    Wnd* hover = MouseTarget(m_mousePos);
    if (Wnd* top = GetTopModal(); top && !top->Contains(hover))
        hover = top;
    if (hover)
        SetHoverWindow(hover);
    if (m_tooltipOwner && m_tooltipOwner != m_hover)
        HideTooltip();
    m_inDeferred = false;
}

void WndStation::HideTooltip()
{
    if (m_tooltipOwner) {
        if (Wnd* tooltip = m_tooltipOwner->GetTooltipWnd()) {
            // The tooltip becomes a child of the station when it is shown; one that was made but
            // not yet shown has nothing to be detached from. The owner drops its pointer before
            // the delete.
            if (IsDirectChild(tooltip))
                DetachChild(tooltip);
            m_tooltipOwner->ClearTooltipWnd();
            delete tooltip;
        }
    }
    m_tooltipOwner = nullptr;
}

bool WndStation::IsInStation(const Wnd* window) const { return window && window->IsDescendantOf(this); }

// Keeps at most one box open by closing the previous one first. Null is ignored here; the
// reference is cleared by UE_COMBO_CLOSED or ForgetWindow.
void WndStation::SetOpenComboBox(Wnd* box)
{
    if (!box || box == m_openComboBox || !IsAlive(box) || !IsInStation(box))
        return;
    if (m_openComboBox && IsAlive(m_openComboBox) && IsInStation(m_openComboBox))
        if (auto* open = dynamic_cast<ComboBoxBaseWnd*>(m_openComboBox); open && open->IsOpen())
            open->Close();
    m_openComboBox = box;
}

// Visits parents before their children and leaves out root itself. The next sibling is read after
// the visit, so a visitor must not unlink or delete windows.
void WndStation::ForEachBelow(Wnd* root, void (*visit)(Wnd*, void*), void* data)
{
    for (Object* child = root->GetFirstChild(); child; child = child->GetNextSibling())
        if (Wnd* wnd = dynamic_cast<Wnd*>(child)) {
            visit(wnd, data);
            ForEachBelow(wnd, visit, data);
        }
}

void WndStation::ResetAnimations()
{
    // Collected first: the end events may detach windows from the tree being walked.
    tkx::Vector<Wnd*> windows;
    ForEachBelow(this, [](Wnd* window, void* list) { static_cast<tkx::Vector<Wnd*>*>(list)->push_back(window); },
                 &windows);
    // Checked again for each window, because the end event of an earlier one may have destroyed
    // it.
    for (Wnd* window : windows)
        if (IsAlive(window))
            window->ResetAnimation(true);
}

namespace {

bool AnimatesBelow(const Wnd* window)
{
    if (window->IsAnimating())
        return true;
    for (const Object* child = window->GetFirstChild(); child; child = child->GetNextSibling())
        if (const Wnd* wnd = dynamic_cast<const Wnd*>(child); wnd && AnimatesBelow(wnd))
            return true;
    return false;
}

}  // namespace

// Climbs from the window whose animation ended, since an ancestor may have been waiting for just
// that. With a removed panel and its removed button, the button is detached first and then, if
// nothing else in it moves, the panel.
void WndStation::CompleteRemovals(Wnd* window)
{
    if (!IsAlive(window))
        return;
    for (Wnd* w = window; w && w != this;) {
        // Read first, because detaching cuts the link to the parent.
        Wnd* parent = w->GetParentWnd();
        if (w->IsPendingRemoval()) {
            // The window leaves once nothing in its subtree still animates.
            if (AnimatesBelow(w))
                return;
            if (parent)
                parent->DetachChild(w);
        }
        w = parent;
    }
}
