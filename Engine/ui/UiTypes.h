// Value types shared by the windows, the window station and the interface drawing: rectangle
// helpers (the rectangles and the drawing context are in UiDrawContext.h), the notifications a
// window sends its parent, the style bits and the application event types of the toolkit.
#pragma once
#include "Engine/ui/UiDrawContext.h"

#include <cstdint>

// The overlap; rectangles that only touch give a width or height of 0, rectangles apart
// {0, 0, 0, 0}.
UiRect IntersectRects(const UiRect& a, const UiRect& b);
inline bool IsRectEmpty(const UiRect& r) { return r.width <= 0 || r.height <= 0; }
// Grows the rectangle by dx on the left and the right and by dy at the top and the bottom;
// negative values shrink it.
inline void RectInflate(UiRect& r, float dx, float dy)
{
    r.x -= dx;
    r.y -= dy;
    r.width += 2 * dx;
    r.height += 2 * dy;
}
// Centres the rectangle in a box of the outer size; the outer origin is not used.
inline void RectCenterIn(UiRect& r, const UiRect& outer)
{
    r.x = (outer.width - r.width) / 2;
    r.y = (outer.height - r.height) / 2;
}

// Notifications a window sends to its parent (Wnd::NotifyParent); the parent gets them in Wnd::OnEvent.
enum WndEventType : int {
    WE_CLICK = 1,
    WE_RCLICK = 2,
    WE_MCLICK = 3,
    WE_DBLCLICK = 4,
    WE_CHANGED = 5,
    WE_CHANGING = 6,
    WE_MOUSE_ENTER = 7,
    WE_MOUSE_LEAVE = 8,
};

// Style bits of Wnd::GetStyle.
enum WndStyle : uint32_t {
    WS_NODRAW = 0x1,
    WS_DISABLED = 0x2,
    WS_DRAGGABLE = 0x8,
    WS_DRAG_INSIDE_PARENT = 0x10,
    WS_MOUSE_TO_PARENT = 0x20,
    WS_NOPANE = 0x40,
    WS_DIGITS_ONLY = 0x80,
    WS_NOT_TARGET = 0x100,
    WS_VISIBLE = 0x200,
    WS_CENTER_H = 0x400,
    WS_CENTER_V = 0x800,
    WS_FOCUS_ON_ACTIVATE = 0x1000,
    WS_TABSTOP = 0x2000,
    WS_MODAL = 0x4000,
    WS_SHADOW = 0x8000,
    WS_DEFAULT_BUTTON = 0x10000,
    WS_DBLCLICKS = 0x20000,
    WS_NOTIFY = 0x40000,
    WS_DISABLED_LOOK = 0x80000,
    WS_FORWARD_EVENTS = 0x100000,
    WS_SELECT_ALL_ON_ACTIVATE = 0x200000,
    WS_NOTIFY_AT_ONCE = 0x400000,
    WS_KEEP_TEXT_COLOURS = 0x800000,
};

// Application events of the toolkit. Every window they name travels as its serial number
// (WndStation::GetWindowBySerial), never as a pointer.
enum UiEventType : int {
    UE_DBLCLICK_ON_STATION = 13,
    UE_CLICK_ON_STATION = 14,
    UE_END_MODAL = 39,       // i0 window, i1 result
    UE_WND_EVENT = 40,       // i0 sender, i1 target, i2 WndEventType; the parameter
    UE_WND_FORGOTTEN = 41,   // i0 window
    UE_ANIMATION_ENDED = 42, // i0 window
    UE_RESET_LAYOUT = 43,
    UE_SHOW_TOOLTIP = 44,    // i0 window
    UE_HIDE_TOOLTIP = 45,    // i0 window
    UE_COMBO_OPENED = 47,    // i0 combo box
    UE_COMBO_CLOSED = 48,    // i0 combo box
};
