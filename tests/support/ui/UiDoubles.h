// A window station on doubles for widget and dialog-file tests, demonstrations and benchmarks:
// a host whose render device the user may set, an interface server that records what the
// windows draw and measure, and sounds that record what they play.
#pragma once
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/IWndSounds.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/UiClasses.h"
#include "Engine/ui/UiSkins.h"
#include "Engine/ui/WndStation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dlgtest {

struct Posted {
    int type, i0, i1, i2;
    tkx::AIParam param;
};

// A mouse event for WndStation::OnEvent at (x, y) in interface units; the third and fourth
// payload halves hold the button state (1 pressed) and the Ctrl flag for a button, the movement
// for a move, the notches for the wheel.
inline tkx::ApplicationEvent MouseEvent(int type, float x, float y, int third = 0, int fourth = 0)
{
    tkx::ApplicationEvent event;
    event.m_type = type;
    event.m_payload.s[0] = int16_t(x);
    event.m_payload.s[1] = int16_t(y);
    event.m_payload.s[2] = int16_t(third);
    event.m_payload.s[3] = int16_t(fourth);
    return event;
}

// A key press or release of the program's key code.
inline tkx::ApplicationEvent KeyEvent(int key, bool down)
{
    tkx::ApplicationEvent event;
    event.m_type = down ? tkx::AE_KEY_DOWN : tkx::AE_KEY_UP;
    event.m_payload.s[0] = int16_t(key);
    return event;
}

// A host with no application behind it: posted and sent events go nowhere and the mouse stays
// at the origin; the frame clock (frameStart, frameLength in ms) and the render device are the
// user's. A nested run plays nestedRun once when set (a demo drives a modal window there) and
// returns; the station then ends the modal run itself.
class IdleHost : public IWndHost {
public:
    void PostEvent(int, int, int, int, int, const CStr&, const tkx::AIParam&) override {}
    int SendEvent(int, int, int, int, int, const CStr&, const tkx::AIParam&) override { return 0; }
    void RunNested() override
    {
        if (nestedRun)
            nestedRun();
    }
    void RequestQuit() override {}
    int GetMouseX() override { return 0; }
    int GetMouseY() override { return 0; }
    bool IsSystemCursor() override { return true; }
    void ScreenToUi(float&, float&) override {}
    uint32_t GetFrameStart() override { return frameStart; }
    int GetFrameLength() override { return frameLength; }
    tkx::IDevice* GetDevice() override { return device; }
    tkx::GameImpulse* GetImpulses() override { return nullptr; }
    void DrawUiSpriteRect(float, float, float, float, uint32_t) override {}

    tkx::IDevice* device = nullptr;
    uint32_t frameStart = 1000;
    int frameLength = 0;
    std::function<void()> nestedRun;
};

// The idle host that keeps every event posted or sent, in order. Given a station (sendTo), it
// hands sent events to it at once, as the application does, and DeliverPosted hands it the
// queue; without one, sent events wait in the queue beside the posted ones.
class HostDouble final : public IdleHost {
public:
    static constexpr int kDeliveryCap = 1000;

    void PostEvent(int type, int i0, int i1, int i2, int, const CStr&, const tkx::AIParam& param) override
    {
        queue.push_back({type, i0, i1, i2, param});
        log.push_back({type, i0, i1, i2, param});
    }
    int SendEvent(int type, int i0, int i1, int i2, int, const CStr&, const tkx::AIParam& param) override
    {
        log.push_back({type, i0, i1, i2, param});
        if (!sendTo) {
            queue.push_back({type, i0, i1, i2, param});
            return 0;
        }
        return sendTo->OnEvent(Event({type, i0, i1, i2, param}));
    }
    // The queued events, and those posted meanwhile, to sendTo; false when the cap ends an
    // endless chain.
    bool DeliverPosted()
    {
        for (int delivered = 0; sendTo && !queue.empty(); ++delivered) {
            if (delivered == kDeliveryCap)
                return false;
            const Posted posted = queue.front();
            queue.pop_front();
            sendTo->OnEvent(Event(posted));
        }
        return true;
    }
    static tkx::ApplicationEvent Event(const Posted& posted)
    {
        tkx::ApplicationEvent event;
        event.m_type = posted.type;
        event.m_payload.i[0] = posted.i0;
        event.m_payload.i[1] = posted.i1;
        event.m_payload.i[2] = posted.i2;
        event.m_payload.i[3] = 0;
        event.m_param = posted.param;
        return event;
    }

    std::deque<Posted> queue;
    // Every event posted or sent, in order.
    std::vector<Posted> log;
    WndStation* sendTo = nullptr;
};

class TestStation final : public WndStation {
public:
    explicit TestStation(IWndHost* host) : WndStation(host) {}
    int OnUnhandledEvent(const tkx::ApplicationEvent&) override { return 0; }
};

struct TextureDraw {
    UiDrawContext context;
    UiRect rect;
    uint32_t colour;
    int texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
struct PaneDraw {
    UiRect rect;
    uint32_t colour;
    int flags;
    std::string pane;
    int state;
};
struct StringDraw {
    UiDrawContext context;
    CVector2 position;
    std::string text;
    int format;
};
struct FontLookup {
    std::string face;
    float size;
    int byName, mode;
};

// A rectangle as its four numbers, for comparing with a list.
inline std::vector<float> RectValues(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

struct FillDraw {
    UiRect rect;
    uint32_t colour;
};
// A tab strip: its tabs and their textures (none for tabs drawn as panes).
struct TabStripDraw {
    UiRect rect;
    float rowHeight;
    std::vector<UiRect> tabs;
    std::vector<int> textures;
    int selected, flags;
    std::string pane;
    int state;
};

// Schema colour i is 0xff0000i0 (so 0 and 4 differ from every ARGB a test writes); every
// non-empty text measures textExtent, or charWidth per byte when that is set, and with
// wrapAtWidth a wrapped measure is no wider than the width it is given (and with wrapLines as
// many lines high as that width needs). Texts are laid
// out into one line per "|"-separated piece, textExtent.y apart, each in the colour of the last
// colour code before its end (the line colour of no code otherwise).
class GfxDouble final : public IWndGfx {
public:
    CVector2 GetTextExtent(const CStr& text, int, int wrap, float width) override
    {
        if (text.IsEmpty())
            return {0, 0};
        CVector2 extent = charWidth > 0 ? CVector2 {charWidth * float(text.Length()), textExtent.y} : textExtent;
        if (wrapAtWidth && wrap != 0 && extent.x > width && width > 0) {
            if (wrapLines)
                extent.y *= std::ceil(extent.x / width);
            extent.x = width;
        }
        return extent;
    }
    bool BuildTextLines(tkx::Vector<tkx::TextLine>& lines, const CVector2& pen, const CStr& text, const UiRect&, int,
                        int, int align) override
    {
        const std::string all = text.c_str();
        for (size_t start = 0, end = 0; start <= all.size() && !all.empty(); start = end + 1) {
            end = std::min(all.find('|', start), all.size());
            tkx::TextLine line;
            line.text = CStr(all.substr(start, end - start).c_str());
            const uint32_t code = tkx::GetLastColorCode(CStr(all.substr(0, end).c_str()));
            line.colour = code ? code : tkx::kNoLineColour;
            line.x = pen.x;
            line.y = pen.y + textExtent.y * float(lines.size());
            line.alignment = align;
            lines.push_back(line);
        }
        return true;
    }
    float GetCornerSize() override { return 0; }
    float GetPaneFrameSize(const CStr&) override { return frameSize; }
    uint32_t GetColor(uint32_t colour) override { return colour < 255 ? 0xff000000u | (colour << 4) : colour; }
    // A font of size 0 can't be had, as in the font manager.
    int GetFont(const CStr& face, float size, int byName, int mode, int) override
    {
        fonts.push_back({face.c_str(), size, byName, mode});
        return size > 0 ? 7 : -1;
    }
    void FillRect(const UiDrawContext&, const UiRect& rect, uint32_t colour) override { fills.push_back({rect, colour}); }
    void DrawTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture) override
    {
        textures.push_back({context, rect, colour, texture});
    }
    void DrawTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture, float u0,
                       float v0, float u1, float v1) override
    {
        textures.push_back({context, rect, colour, texture, u0, v0, u1, v1});
    }
    void DrawTabButtons(const UiDrawContext&, const UiRect& rect, uint32_t, float rowHeight,
                        const tkx::Vector<UiRect>& tabs, int selected, int flags, const CStr& paneName,
                        int state) override
    {
        tabStrips.push_back(
            {rect, rowHeight, {tabs.begin(), tabs.end()}, {}, selected, flags, paneName.c_str(), state});
    }
    void DrawTabImages(const UiDrawContext&, const UiRect& rect, uint32_t, float rowHeight,
                       const tkx::Vector<UiRect>& tabs, const tkx::Vector<int>& images, int selected, int flags,
                       const CStr& paneName, int state) override
    {
        tabStrips.push_back({rect, rowHeight, {tabs.begin(), tabs.end()}, {images.begin(), images.end()}, selected,
                             flags, paneName.c_str(), state});
    }
    void DrawPane(const UiDrawContext&, const UiRect& rect, uint32_t colour, int flags, const CStr& paneName,
                  int state) override
    {
        panes.push_back({rect, colour, flags, paneName.c_str(), state});
    }
    void DrawString(const UiDrawContext& context, const CVector2& position, const CStr& text, int, int,
                    int format) override
    {
        strings.push_back({context, position, text.c_str(), format});
    }
    void OnDrawWindow(Wnd*) override {}
    tkx::PaneSkin* GetPane(const CStr& name) const override
    {
        const auto found = skins.find(name.c_str());
        return found == skins.end() ? nullptr : found->second;
    }
    tkx::ScrollSkin* GetScroll(const CStr& name) const override
    {
        auto found = scrolls.find(name.c_str());
        if (found == scrolls.end())
            found = scrolls.find("Scroll1");
        return found == scrolls.end() ? nullptr : found->second;
    }
    int GetGlyphButtonTexture(const CStr& name) const override
    {
        const auto found = glyphs.find(name.c_str());
        return found == glyphs.end() ? -1 : found->second;
    }
    float GetGlyphHeight() const override { return glyphHeight; }
    int GetSliderTexture(int slot) const override
    {
        const auto found = sliderTextures.find(slot);
        return found == sliderTextures.end() ? -1 : found->second;
    }
    float GetSliderHeight() const override { return sliderHeight; }
    float GetSliderNotchWidthRatio() const override { return sliderNotchWidthRatio; }
    float GetTabBtnMinWidth() const override { return tabStyle[0]; }
    float GetTabBtnMaxWidth() const override { return tabStyle[1]; }
    float GetTabBtnHeight() const override { return tabStyle[2]; }
    float GetTabBtnSpace() const override { return tabStyle[3]; }
    int GetBtnWidth() const override { return btnWidth; }
    int GetBtnHeight() const override { return btnHeight; }
    void ClearDraws()
    {
        textures.clear();
        panes.clear();
        strings.clear();
        fills.clear();
        tabStrips.clear();
    }

    CVector2 textExtent {40, 12};
    float charWidth = 0;
    bool wrapAtWidth = false;
    bool wrapLines = false;
    // The frame of every pane.
    float frameSize = 0;
    float glyphHeight = 15;
    // The slider's textures by GfxServer slot, its height and thumb ratio; the tab buttons'
    // minimum and maximum width, height and gap.
    std::map<int, int> sliderTextures;
    float sliderHeight = 32;
    float sliderNotchWidthRatio = 0.75f;
    float tabStyle[4] = {10, 50, 30, 5};
    // The dialogs' answer buttons.
    int btnWidth = 50, btnHeight = 20;
    std::map<std::string, tkx::PaneSkin*> skins;
    std::map<std::string, tkx::ScrollSkin*> scrolls;
    std::map<std::string, int> glyphs;
    std::vector<FontLookup> fonts;
    std::vector<TextureDraw> textures;
    std::vector<PaneDraw> panes;
    std::vector<StringDraw> strings;
    std::vector<FillDraw> fills;
    std::vector<TabStripDraw> tabStrips;
};

// A window that keeps the notifications its children send or forward to it.
class RecordingWnd final : public Wnd {
public:
    struct Received {
        int senderId, type;
        tkx::AIParam param;
    };
    bool OnEvent(Wnd*, int senderId, int type, const tkx::AIParam* param) override
    {
        received.push_back({senderId, type, param ? *param : tkx::AIParam()});
        return true;
    }
    // The types received from the sender id, in order, taken out of the record.
    std::vector<int> TakeTypes(int senderId)
    {
        std::vector<int> types;
        std::vector<Received> others;
        for (const Received& r : received) {
            if (r.senderId == senderId)
                types.push_back(r.type);
            else
                others.push_back(r);
        }
        received = others;
        return types;
    }
    std::vector<Received> received;
};

// Records the names of the sounds played.
class SoundsDouble final : public IWndSounds {
public:
    int PlaySound(const CStr& name, const bool*) override
    {
        played.push_back(name.c_str());
        return 1;
    }
    void StopSound(int) override {}
    std::vector<std::string> played;
};

// The station with both doubles and the toolkit's classes registered.
struct UiBench {
    UiBench()
    {
        RegisterUiClasses();
        station.SetGfx(&gfx);
        station.SetSounds(&sounds);
        station.InitDefaultStrings();
    }
    HostDouble host;
    GfxDouble gfx;
    SoundsDouble sounds;
    TestStation station {&host};
};

}  // namespace dlgtest
