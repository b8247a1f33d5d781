// Creation, the child list, coordinates, notifications, tab order, sizing and the default
// virtual operations of every window. Input defaults, dragging and tooltips: WndInput.cpp;
// drawing: WndDraw.cpp.
#include "Engine/ui/Wnd.h"

#include "Core/Assert.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/Cursor.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cstdio>

tkx::Class Wnd::s_class = {"Wnd", sizeof(Wnd), tkx::CreateInstanceOf<Wnd>, &Object::StaticClass};

namespace {

WndStation* g_station = nullptr;

// Eight hex digits after the sign, zero-padded, so 0xff7f7f7f becomes "@ff7f7f7f": nine characters
// and the terminator, well inside the buffer.
CStr ColorPrefix(uint32_t argb)
{
    char text[16];
    std::snprintf(text, sizeof text, "@%08x", argb);
    return CStr(text);
}

void ReleaseBackTexture(int& handle)
{
    if (handle < 0)
        return;
    if (tkx::IDevice* device = StationDevice())
        device->ReleaseTexture(handle);
    // The handle is cleared even without a device, so a second call does nothing.
    handle = -1;
}

}  // namespace

WndStation* GetWndStation() { return g_station; }

// The station's constructor and destructor install and clear the global.
void SetWndStationGlobal(WndStation* station) { g_station = station; }

// The two colour prefixes spell the default text colours directly; the setters pass theirs through
// StationColour first.
Wnd::Wnd()
    : m_textColorPrefix("@ffffffff"), m_textColorDisabledPrefix("@ff7f7f7f"), m_paneName("defaultWnd"),
      m_scrollPaneName("Scroll1")
{
    tkx::WaitForRenderThread();
}

Wnd::~Wnd()
{
    tkx::WaitForRenderThread();
    // The subclass part is already destroyed here, so virtual calls that come back to this window,
    // such as OnDetach from the parent's DetachChild, reach Wnd's own versions. A subclass has to
    // undo its own work in its own destructor.
    if (Object* parent = GetParent()) {
        if (Wnd* parentWnd = dynamic_cast<Wnd*>(parent))
            parentWnd->DetachChild(this);
        else
            parent->UnlinkChild(this);
    }
    // Children leave at once: a hide animation can't be waited for here.
    while (Object* child = GetFirstChild()) {
        if (Wnd* childWnd = dynamic_cast<Wnd*>(child))
            DetachChild(childWnd);
        else
            UnlinkChild(child);
        // A child that others still hold a reference to lives on without a parent; only an
        // unreferenced one is deleted with the window.
        if (child->GetRefCount() <= 0)
            delete child;
    }
    SetCursor(nullptr);
    DestroyTooltip();
    ReleaseBackTexture(m_backTexture);
    ReleaseSound();
    // The station is itself a Wnd: when this destructor runs for it, its derived part is gone and
    // it must not be called.
    if (WndStation* station = GetWndStation(); station && station != this) {
        station->UnregisterWindow(this);
        station->UnqueueDeferred(this);
    }
    m_created = 0;
}

Object* Wnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

bool Wnd::SetParam(int id, const void* value)
{
    // Object gets the first try, so only ids it turns down are compared with the tooltip id. A
    // null value is refused.
    if (Object::SetParam(id, value))
        return true;
    if (id != kTooltipParam || !value)
        return false;
    m_tip = *static_cast<const CStr*>(value);
    return true;
}

bool Wnd::GetParam(int id, void* value)
{
    if (Object::GetParam(id, value))
        return true;
    if (id != kTooltipParam || !value)
        return false;
    *static_cast<CStr*>(value) = m_tip;
    return true;
}

bool Wnd::GetParamIds(tkx::Set<int>& ids)
{
    if (!Object::GetParamIds(ids))
        return false;
    ids.insert(kTooltipParam);
    return true;
}

// The station counts as attached to itself; without a station no window is attached.
bool Wnd::IsAttached() const
{
    WndStation* station = GetWndStation();
    return station && (this == station || IsDescendantOf(station));
}

Wnd* Wnd::GetParentWnd() const { return dynamic_cast<Wnd*>(GetParent()); }

bool Wnd::Contains(const Wnd* window) const
{
    return window && (window == this || window->IsDescendantOf(this));
}

// Setting the flag leaves the descendants' own pending flags alone and only tells them that an
// ancestor is going. Clearing it also clears their pending flags, so the whole subtree is back to
// normal.
void Wnd::MarkPendingRemoval(bool pending)
{
    m_pendingRemoval = pending;
    m_ancestorHiding = false;
    // A struct local to a member function may use Wnd's protected members, and its static function
    // can call itself for the levels below.
    struct Walk {
        static void Below(Object* node, bool hiding)
        {
            for (Object* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
                if (Wnd* wnd = dynamic_cast<Wnd*>(child)) {
                    if (!hiding)
                        wnd->m_pendingRemoval = false;
                    wnd->m_ancestorHiding = hiding;
                }
                Below(child, hiding);
            }
        }
    };
    Walk::Below(this, pending);
}

bool Wnd::AddChild(Object* child)
{
    tkx::WaitForRenderThread();
    Wnd* wnd = dynamic_cast<Wnd*>(child);
    if (!wnd)
        return false;
    // The child is still linked here and waits for its hide animation. Adding it again cancels the
    // removal and plays the show animation from where the window stands now, without a second
    // OnAttach or OnShow.
    if (wnd->m_pendingRemoval && wnd->GetParent() == this) {
        wnd->MarkPendingRemoval(false);
        WndStation* station = GetWndStation();
        if (station && station->AreAnimationsEnabled() && wnd->m_showAnimation.IsActive())
            wnd->StartAnimation(wnd->m_showAnimation, true);
        return true;
    }
    const bool attached = IsAttached();
    // OnAttach runs before the child is linked, so a refusal leaves the tree as it was. OnShow
    // comes after linking, because an animation starts only in an attached window with a parent.
    if (attached && !wnd->OnAttach())
        return false;
    Object::AddChild(wnd);
    if (attached)
        wnd->OnShow();
    return true;
}

// False for a direct child window means that the removal is held, not refused: the child stays
// linked and marked as pending until a later call finds that OnHide agrees. Use DetachChild where
// the child must leave at once.
bool Wnd::RemoveChild(Object* child)
{
    tkx::WaitForRenderThread();
    Wnd* wnd = dynamic_cast<Wnd*>(child);
    if (!wnd)
        return Object::RemoveChild(child);
    if (!IsDirectChild(wnd))
        return false;
    const bool attached = IsAttached();
    if (attached && !wnd->OnHide()) {
        wnd->MarkPendingRemoval(true);
        return false;
    }
    wnd->MarkPendingRemoval(false);
    // The station drops the window while it is still linked; OnDetach follows the unlinking and
    // runs only if this window was attached.
    if (WndStation* station = GetWndStation())
        station->ForgetWindow(this, wnd);
    UnlinkChild(wnd);
    if (attached)
        wnd->OnDetach();
    return true;
}

// The same steps as RemoveChild without asking OnHide, so no animation can delay it. It fails only
// for null or for a window that is not a direct child.
bool Wnd::DetachChild(Wnd* child)
{
    tkx::WaitForRenderThread();
    if (!child || !IsDirectChild(child))
        return false;
    const bool attached = IsAttached();
    child->MarkPendingRemoval(false);
    if (WndStation* station = GetWndStation())
        station->ForgetWindow(this, child);
    UnlinkChild(child);
    if (attached)
        child->OnDetach();
    return true;
}

namespace {

// Calls the operation on every child window, ANDing the results; a child that is not a window
// is reported.
template <class Operation> bool AllChildren(Object* parent, Operation operation)
{
    bool result = true;
    for (Object* child = parent->GetFirstChild(); child;) {
        // The next sibling is read first, because the operation may unlink the child.
        Object* next = child->GetNextSibling();
        Wnd* wnd = dynamic_cast<Wnd*>(child);
        // The operation stands to the left of the && so that it runs for every child window, even
        // after one has returned false.
        if (tkx::Assert(wnd != nullptr, "child->IsKindOf( ((::tkx::Class*)(&Wnd::m_classWnd)) )"))
            result = operation(wnd) && result;
        child = next;
    }
    return result;
}

}  // namespace

bool Wnd::OnAttach() { return AllChildren(this, [](Wnd* w) { return w->OnAttach(); }); }

namespace {

bool AnimationsEnabled()
{
    WndStation* station = GetWndStation();
    return station && station->AreAnimationsEnabled();
}

}  // namespace

// The children show first. A show animation that already runs is not restarted; if another one
// runs, such as a hide, the show starts from the window's current position instead of jumping to
// its start point.
bool Wnd::OnShow()
{
    const bool children = AllChildren(this, [](Wnd* w) { return w->OnShow(); });
    const bool showing = IsAnimating() && m_runningAnimation.direction == WA_SHOW;
    if (!showing && AnimationsEnabled() && m_showAnimation.IsActive())
        StartAnimation(m_showAnimation, IsAnimating());
    return children;
}

// True lets the removal go ahead, false holds it. The first call starts the hide animation and
// returns false; once the window is marked as pending, later calls only ask whether it and its
// children have finished.
bool Wnd::OnHide()
{
    const bool children = AllChildren(this, [](Wnd* w) { return w->OnHide(); });
    if (m_pendingRemoval)
        return children && !IsAnimating();
    if (IsAnimating() && m_runningAnimation.direction == WA_HIDE)
        return false;
    // Below a window that is being removed no new animation starts. Otherwise each repeated
    // removal would start a child's finished hide animation again, and the parent would never get
    // its true.
    if (m_ancestorHiding || !AnimationsEnabled())
        return children;
    // The window's own animation starts even while its children already hold the removal.
    if (m_hideAnimation.IsActive())
        return !StartAnimation(m_hideAnimation, IsAnimating()) && children;
    return children;
}

bool Wnd::OnDetach()
{
    const bool result = AllChildren(this, [](Wnd* w) { return w->OnDetach(); });
    ReleaseSound();
    return result;
}

void Wnd::SetPaneName(const CStr& name)
{
    if (!name.IsEmpty())
        m_paneName = name;
}

// A style of 0 keeps the current bits, by default visible and notifying, so an empty style has to
// be set with SetStyle. The window is registered last, when its caption, rectangle and id are in
// place.
bool Wnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    m_created = 1;
    WndStation* station = GetWndStation();
    SetCaption(station ? station->ExpandStrings(caption) : caption);
    m_rect = rect;
    m_baseOrigin = {rect.x, rect.y};
    m_id = id;
    if (style != 0)
        m_style = style;
    if (station)
        station->RegisterWindow(this);
    return true;
}

bool Wnd::SetCaption(const CStr& text)
{
    m_caption = text;
    return true;
}

UiRect Wnd::GetClientRect() const { return ClientRectWithEdges(m_clientEdges); }

// With a width of 100, a frame of 4 and left and right edges of 10, x is 14 and the width 100 - 8
// - 20 = 72. With a width of 20 the result would be -8, so the client gets width 0 at x 10.
UiRect Wnd::ClientRectWithEdges(const float edges[4]) const
{
    const float frame = GetFrameSize();
    UiRect client;
    client.x = edges[0] + frame;
    client.y = edges[1] + frame;
    client.width = m_rect.width - 2 * frame - (edges[0] + edges[2]);
    client.height = m_rect.height - 2 * frame - (edges[1] + edges[3]);
    // Client rectangles are in the window's own coordinates: a collapsed one sits at its centre.
    if (client.width < 0) {
        client.width = 0;
        client.x = m_rect.width / 2;
    }
    if (client.height < 0) {
        client.height = 0;
        client.y = m_rect.height / 2;
    }
    return client;
}

// Without moveBase only the current rectangle changes, and the base origin still holds the place
// that ResetAnimation can return the window to.
void Wnd::SetRect(const UiRect& rect, bool moveBase)
{
    m_rect = rect;
    if (moveBase)
        m_baseOrigin = {rect.x, rect.y};
}

void Wnd::SetClientEdges(const float edges[4]) { std::copy(edges, edges + 4, m_clientEdges); }

void Wnd::SetClientEdges(float left, float top, float right, float bottom)
{
    m_clientEdges[0] = left;
    m_clientEdges[1] = top;
    m_clientEdges[2] = right;
    m_clientEdges[3] = bottom;
}

// The window takes a reference of its own, so the caller keeps the one it has. A negative handle
// just removes the background and returns false.
bool Wnd::SetBackTexture(int handle)
{
    tkx::WaitForRenderThread();
    // The file name is dropped because the new texture was not loaded from it.
    m_backImage = CStr();
    ReleaseBackTexture(m_backTexture);
    m_backTexture = handle;
    if (handle < 0)
        return false;
    if (tkx::IDevice* device = StationDevice()) {
        device->AddRefTexture(handle);
        device->SetTextureParam(handle, 3, 3);
        device->SetTextureParam(handle, 4, 3);
    }
    return true;
}

// The name is kept even if loading fails or there is no device; the result tells whether a texture
// is there. Unlike SetBackTexture it adds no reference to the loaded handle.
bool Wnd::SetBackImage(const CStr& fileName)
{
    tkx::WaitForRenderThread();
    m_backImage = fileName;
    ReleaseBackTexture(m_backTexture);
    tkx::IDevice* device = StationDevice();
    if (fileName.IsEmpty() || !device)
        return false;
    device->LoadTexture(&m_backTexture, fileName, 4);
    if (m_backTexture < 0) {
        m_backTexture = -1;
        return false;
    }
    device->SetTextureParam(m_backTexture, 3, 3);
    device->SetTextureParam(m_backTexture, 4, 3);
    return true;
}

bool Wnd::OnKey(int, int, bool) { return false; }

bool Wnd::OnKillFocus()
{
    m_focused = false;
    m_pressed = 0;
    return true;
}

// False even after forwarding: the parent's answer is not passed back.
bool Wnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    return false;
}

// An activated modal window hands the activation on to its child with tab order 0, if it has one.
bool Wnd::OnActivate(bool active)
{
    if (active && (m_style & WS_MODAL)) {
        if (Wnd* first = FindNextFocusable(nullptr, false))
            if (WndStation* station = GetWndStation())
                station->SetActiveWindow(first);
    }
    return true;
}

// Only the style bit changes; OnShow and OnHide, and with them the animations, belong to AddChild
// and RemoveChild.
void Wnd::Show(bool show) { m_style = show ? m_style | WS_VISIBLE : m_style & ~uint32_t(WS_VISIBLE); }

void Wnd::Enable(bool enable) { m_style = enable ? m_style & ~uint32_t(WS_DISABLED) : m_style | WS_DISABLED; }

void Wnd::SetFontByName(const CStr& face, float size, int byName, int style, int codePage)
{
    if (IWndGfx* gfx = StationGfx())
        m_font = gfx->GetFont(face, size, byName, style, codePage);
}

void Wnd::SetTextColor(uint32_t colour)
{
    // The colour is stored as given, while the prefix holds the value StationColour makes of it.
    m_textColor = colour;
    m_textColorPrefix = ColorPrefix(StationColour(colour));
}

void Wnd::SetTextColorDisabled(uint32_t colour)
{
    m_textColorDisabled = colour;
    m_textColorDisabledPrefix = ColorPrefix(StationColour(colour));
}

// An empty name keeps the current one but still passes it to the bars, which brings bars made
// since the last call into line.
void Wnd::SetScrollPaneName(const CStr& name)
{
    if (!name.IsEmpty())
        m_scrollPaneName = name;
    for (ScrollWnd* bar : {m_vScroll, m_hScroll})
        if (bar)
            bar->SetScrollPaneName(m_scrollPaneName);
}

CVector2 Wnd::GetScrollPos() const
{
    return {m_hScroll ? m_hScroll->GetPos() : 0.0f, m_vScroll ? m_vScroll->GetPos() : 0.0f};
}

float Wnd::GetFrameSize() const
{
    // A window with a background texture has no frame, even if its pane has one.
    if ((m_style & WS_NOPANE) || !(m_paneFlags & 2) || m_backTexture != -1)
        return 0;
    IWndGfx* gfx = StationGfx();
    return gfx ? gfx->GetPaneFrameSize(m_paneName) : 0;
}

void Wnd::SetCursor(tkx::Cursor* cursor)
{
    // Setting the same cursor again must stop here, or the code below would delete it and keep the
    // dead pointer.
    if (cursor == m_cursor)
        return;
    // A cursor's texture reference belongs to its owner.
    if (m_cursor)
        m_cursor->ReleaseTexture();
    delete m_cursor;
    m_cursor = cursor;
}

void Wnd::BringChildToTop(Wnd* child)
{
    if (!tkx::Assert(child != nullptr, "wnd") || !tkx::Assert(this == child->GetParent(), "this == wnd->GetParent()") ||
        !tkx::Assert(IsDirectChild(child), "IsDirectChild( wnd )"))
        return;
    if (GetFirstChild() != child)
        Object::AddChildFront(child);
}

void Wnd::SendChildToBottom(Wnd* child)
{
    if (!tkx::Assert(child != nullptr, "wnd") || !tkx::Assert(this == child->GetParent(), "this == wnd->GetParent()") ||
        !tkx::Assert(IsDirectChild(child), "IsDirectChild( wnd )"))
        return;
    if (GetLastChild() == child)
        return;
    UnlinkChild(child);
    // Object's version is called by name: Wnd::AddChild would run OnAttach and OnShow again for a
    // window that only changes its place.
    Object::AddChild(child);
}

// Searches direct children only; if several share the id, the topmost one wins.
Wnd* Wnd::FindChildById(int id) const
{
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (Wnd* wnd = dynamic_cast<Wnd*>(child); wnd && wnd->m_id == id)
            return wnd;
    return nullptr;
}

// With orders 0, 1 and 2, going forwards from 2 gives 3, which wraps to 0, and going backwards
// from 0 gives -1, which wraps to 2. With orders 0, 1 and 3, the step from 1 looks for 2 and
// returns null. A null current starts at 0.
Wnd* Wnd::FindNextFocusable(const Wnd* current, bool backwards) const
{
    int largest = 0;
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (Wnd* wnd = dynamic_cast<Wnd*>(child); wnd && (wnd->m_style & WS_TABSTOP))
            largest = std::max(largest, wnd->m_order);
    int next = current ? current->m_order + (backwards ? -1 : 1) : 0;
    if (next < 0)
        next = largest;
    if (next > largest)
        next = 0;
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (Wnd* wnd = dynamic_cast<Wnd*>(child); wnd && (wnd->m_style & WS_TABSTOP) && wnd->m_order == next)
            return wnd;
    return nullptr;
}

// The point is relative to the window's corner, not to its client rectangle. For a window at (10,
// 20) in a parent at (100, 50), the point (1, 1) becomes (111, 71) if nothing above adds an
// offset. The walk ends at the first ancestor that is not a window.
CVector2 Wnd::ClientToScreen(const CVector2& point) const
{
    CVector2 result = point;
    for (const Object* node = this; node; node = node->GetParent()) {
        const Wnd* wnd = dynamic_cast<const Wnd*>(node);
        if (!wnd)
            break;
        result.x += wnd->m_rect.x;
        result.y += wnd->m_rect.y;
    }
    return result;
}

CVector2 Wnd::ClientToParent(const CVector2& point) const
{
    const CVector2 screen = ClientToScreen(point);
    const Wnd* parent = GetParentWnd();
    // Without a parent window the result is the point plus the window's own corner.
    if (!parent)
        return screen;
    const CVector2 origin = parent->ClientToScreen({0, 0});
    return {screen.x - origin.x, screen.y - origin.y};
}

CVector2 Wnd::ScreenToClient(const CVector2& point) const
{
    const CVector2 origin = ClientToScreen({0, 0});
    return {point.x - origin.x, point.y - origin.y};
}

CVector2 Wnd::PointInParent(const CVector2& point) const { return {point.x + m_rect.x, point.y + m_rect.y}; }

int Wnd::NotifyParent(int type, const tkx::AIParam* param, bool immediate)
{
    Wnd* parent = GetParentWnd();
    WndStation* station = GetWndStation();
    // Without the notify bit, a parent window or a station the notification is dropped, and the 0
    // returned doesn't show it.
    if (!(m_style & WS_NOTIFY) || !parent || !station)
        return 0;
    station->PostWndEvent(this, parent, type, param, immediate || (m_style & WS_NOTIFY_AT_ONCE));
    return 0;
}

// The original sender and its id are passed on unchanged, so an ancestor reached through several
// forwarding windows still sees where the event began.
int Wnd::ForwardEventToParent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (Wnd* parent = GetParentWnd())
        parent->OnEvent(sender, senderId, type, param);
    return 0;
}

// Without a caption or the drawing interface the window becomes 5 x 5, the bare margin. The
// position stays.
void Wnd::FitToText(int font, float maxWidth)
{
    CVector2 extent {0, 0};
    if (!m_caption.IsEmpty())
        if (IWndGfx* gfx = StationGfx())
            extent = gfx->GetTextExtent(m_caption, font, m_wrap, maxWidth);
    m_rect.width = extent.x + 5;
    m_rect.height = extent.y + 5;
}

// With a corner size of 10 the integer division gives a shift of 2: a lone child of 100 x 20 at
// (0, 0) moves to (2, 2) and the window becomes 110 x 30. Each call shifts the children again, so
// it should run once per layout.
void Wnd::FitToChildren()
{
    IWndGfx* gfx = StationGfx();
    const int corner = gfx ? static_cast<int>(gfx->GetCornerSize()) : 0;
    const float shift = static_cast<float>(corner / 4);
    float right = 0, bottom = 0;
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        Wnd* wnd = dynamic_cast<Wnd*>(child);
        if (!wnd)
            continue;
        UiRect rect = wnd->GetRect();
        // The extents are taken before the shift; the corner size added below makes room for it.
        right = std::max(right, rect.x + rect.width);
        bottom = std::max(bottom, rect.y + rect.height);
        rect.x += shift;
        rect.y += shift;
        wnd->SetRect(rect, true);
    }
    UiRect own = m_rect;
    own.width = static_cast<float>(corner) + right;
    own.height = static_cast<float>(corner) + bottom;
    SetRect(own, true);
}

UiRect IntersectRects(const UiRect& a, const UiRect& b)
{
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Strict comparisons let touching rectangles through: {0, 0, 10, 10} and {10, 0, 5, 5} give
    // {10, 0, 0, 5}, which IsRectEmpty reports as empty.
    if (right < left || bottom < top)
        return {};
    return {left, top, right - left, bottom - top};
}
