// Rectangles of the interface toolkit and the drawing context the window station builds for
// each window it draws. All values are floats in the 1024 x 768 interface space; a window's own
// rectangle is relative to its parent, the context's rectangles are in root coordinates.
#pragma once

class Wnd;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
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
