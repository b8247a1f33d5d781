// Rectangles of the interface toolkit and the drawing context the window station builds for
// each window it draws. All values are floats in the 1024 x 768 interface space; a window's own
// rectangle is relative to its parent, the context's rectangles are in root coordinates.
#pragma once
#include "Core/math/CVector2.h"

class Wnd;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    // {x0, y0, x1 - x0, y1 - y0}; the corners are not reordered.
    static UiRect FromCorners(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
    // The size at the origin.
    static UiRect SizeOnly(const UiRect& r) { return {0, 0, r.width, r.height}; }
    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    // The right and bottom edges lie outside.
    bool Contains(const CVector2& p) const { return x <= p.x && p.x < Right() && y <= p.y && p.y < Bottom(); }
    // Both sides 0 (IsRectEmpty in UiTypes.h counts any side <= 0).
    bool IsEmpty() const { return width == 0 && height == 0; }
};

struct UiDrawContext {
    Wnd* window = nullptr;
    UiRect rect;
    // rect cut by the clip rectangle.
    UiRect visibleRect;
    UiRect clientRect;
    // clientRect cut by the clip rectangle.
    UiRect visibleClientRect;
};
