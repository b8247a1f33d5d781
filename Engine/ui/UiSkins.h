// The theme records the UI server reads from the themes file: backgrounds, frames (the border
// of a pane: four edges, four corners, four tab-button corners), panes (a window look in four
// states: 0 normal, 1 pressed, 2 mouse over, 3 disabled), scroll-bar skins, and the named UI
// sounds of the schema. Skins own their texture handles (one reference each); panes point at
// frames and backgrounds they don't own.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/math/CVector2.h"
#include "Core/stringtkx.h"

namespace tkx {

namespace cmn {
class XmlNode;
}  // namespace cmn

class IDevice;

struct BackgroundSkin : public KernelHeap {
    CStr name;
    int repeatU = 0;
    int repeatV = 0;
    int texture = -1;

    // False for an item without a name.
    bool Read(const cmn::XmlNode* item, IDevice& device);
    void Release(IDevice& device);
};

struct FrameSkin : public KernelHeap {
    CStr name;
    int bar_l = -1, bar_t = -1, bar_r = -1, bar_b = -1;
    int corner_tl = -1, corner_tr = -1, corner_bl = -1, corner_br = -1;
    int tabbtn_corner_tl = -1, tabbtn_corner_tr = -1, tabbtn_corner_bl = -1, tabbtn_corner_br = -1;
    int barRepeat = 0;
    int barTexWidth = 0;
    int barUsedWidth = 0;
    int cornerSize = 0;
    int roundCornerSize = 0;

    bool Read(const cmn::XmlNode* item, IDevice& device);
    void Release(IDevice& device);
};

struct PaneSkin : public KernelHeap {
    static constexpr int kStates = 4;
    CStr name;
    FrameSkin* frames[kStates] = {};
    BackgroundSkin* backgrounds[kStates] = {};
    bool innerBg = false;

    // Frame and background names resolve against the skins read so far (the last of a name).
    bool Read(const cmn::XmlNode* item, const Vector<FrameSkin*>& allFrames,
              const Vector<BackgroundSkin*>& allBackgrounds);
};

struct ScrollSkin : public KernelHeap {
    CStr name;
    int thumb = -1;
    CStr barPane = "PaneScrollBarDefault";
    CStr prevButtonPane = "PaneScrollBtnPrevDefault";
    CStr nextButtonPane = "PaneScrollBtnNextDefault";
    float barWidth = 20;
    CVector2 thumbSize{0, 0};
    CVector2 buttonSize{0, 0};
    float space = 0;

    bool Read(const cmn::XmlNode* item, IDevice& device);
    void Release(IDevice& device);
    // The largest of the button width, the thumb width and the bar width.
    float GetWidth() const;
};

struct SoundInfo : public KernelHeap {
    CStr name;
    CStr file;
    int sound = -1;
    bool looped = false;
};

}  // namespace tkx
