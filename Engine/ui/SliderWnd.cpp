/*
 * Holds a whole number in a range and maps it to and from a thumb position. Presses and drags pass
 * through OnMouseMove, which turns the pointer's x into a value; SetPos is the one place that
 * stores the value, and it limits it and notifies the parent. SetRange ends there too, so setting
 * a range also notifies. Draw places the thumb with GetTrackFraction, the reverse of the mouse
 * mapping.
 */
#include "Engine/ui/SliderWnd.h"

#include "Core/Assert.h"
#include "Core/math/MathUtil.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

tkx::Class SliderWnd::s_class = {"SliderWnd", sizeof(SliderWnd), tkx::CreateInstanceOf<SliderWnd>, &Wnd::StaticClass};

namespace {

constexpr int kDefaultMin = 0, kDefaultMax = 10;

// The width of the texture in interface units; 0 without the texture or a device.
float TextureWidthInUi(int texture)
{
    tkx::IDevice* device = StationDevice();
    if (!device || texture < 0)
        return 0;
    int width = 0, height = 0;
    device->GetTextureSize(texture, &width, &height);
    float x = float(width), y = float(height);
    // Converts both coordinates in place, so the height goes along although only the width is
    // returned.
    device->ScreenToVirtual(x, y);
    return x;
}

}  // namespace

SliderWnd::SliderWnd() { m_style = kSliderStyle; }

Object* SliderWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

bool SliderWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    if (!Wnd::Create(caption, style, rect, id))
        return false;
    // Added after the base call, since a style given by the caller may lack it.
    m_style |= WS_NOTIFY;
    SetRange(kDefaultMin, kDefaultMax);
    IWndGfx* gfx = StationGfx();
    // A ratio of 0.5 and a height of 20 give a thumb 10 wide; without the schema the width is 0.
    m_thumbWidth = (gfx ? gfx->GetSliderNotchWidthRatio() : 0) * rect.height;
    return true;
}

bool SliderWnd::CreateDefault(float width, int id)
{
    IWndGfx* gfx = StationGfx();
    return Create(CStr(), 0, {0, 0, width, gfx ? gfx->GetSliderHeight() : 0}, id);
}

void SliderWnd::SetPos(int value)
{
    m_value = std::clamp(value, m_minValue, m_maxValue);
    const tkx::AIParam none;
    NotifyParent(WE_CHANGED, &none, false);
}

void SliderWnd::SetRange(int minValue, int maxValue)
{
    m_minValue = minValue;
    // SetRange(5, 3) becomes 5 to 5. The clamp in SetPos needs the minimum not to exceed the
    // maximum, so both bounds are settled before it is called.
    m_maxValue = std::max(maxValue, minValue);
    SetPos(m_value);
}

float SliderWnd::GetTrackFraction() const
{
    if (m_maxValue == m_minValue)
        return 0;
    // Subtracted as doubles because the span of two ints may not fit an int. The value 3 in 0 to
    // 10 gives 0.3.
    return float((double(m_value) - m_minValue) / (double(m_maxValue) - m_minValue));
}

bool SliderWnd::OnLeftButton(int state, const CVector2& point)
{
    tkx::WaitForRenderThread();
    // Bit 1 is the button; bit 2 only says that Ctrl is held.
    m_thumbDragging = (state & 1) != 0;
    if (WndStation* station = GetWndStation()) {
        // The capture must be taken before the move handler runs below, as that one ends any drag
        // whose capture is not held by this slider.
        if (m_thumbDragging)
            station->SetCapture(this);
        else if (station->GetCapture() == this)
            station->SetCapture(nullptr);
    }
    SliderWnd::OnMouseMove(point, {0, 0});
    return true;
}

bool SliderWnd::OnMouseMove(const CVector2& point, const CVector2&)
{
    WndStation* station = GetWndStation();
    if (!station || station->GetCapture() != this)
        m_thumbDragging = false;
    if (!m_thumbDragging)
        return true;
    // A track no longer than the thumb has no room to move it: the value stays at the minimum.
    const float track = m_rect.width - m_thumbWidth;
    // The thumb's centre follows the pointer. With a width of 110 and a thumb of 10 the track is
    // 100, so x 55 gives 0.5, x 5 or less gives 0 and x 105 or more gives 1.
    const float t = track > 0 ? std::clamp((point.x - m_thumbWidth / 2) / track, 0.0f, 1.0f) : 0.0f;
    SetPos(tkx::TruncateToInt(double(m_minValue) + (double(m_maxValue) - m_minValue) * t));
    return true;
}

bool SliderWnd::Draw(const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    using tkx::GfxServer;
    const uint32_t colour = (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) ? kDisabledColour : m_wndColor;
    const float w = m_rect.width, h = m_rect.height;
    const int left = gfx->GetSliderTexture(GfxServer::kSliderLeft);
    const float e = TextureWidthInUi(left);
    gfx->DrawTexture(context, {0, 0, e, h}, colour, left);
    // The right cap takes the left one's width.
    gfx->DrawTexture(context, {w - e, 0, e, h}, colour, gfx->GetSliderTexture(GfxServer::kSliderRight));
    // The body repeats every h units along the track.
    const float body = w - 2 * e;
    gfx->DrawTextureEx(context, {e, 0, body, h}, colour, gfx->GetSliderTexture(GfxServer::kSliderBody), 0, 0,
                       h > 0 ? body / h : 0, 1);
    // Drawn last, over the track. At fraction 0.5 a thumb of 10 in a width of 110 starts at 50,
    // which centres it on 55.
    gfx->DrawTexture(context, {(w - m_thumbWidth) * GetTrackFraction(), 0, m_thumbWidth, h}, colour,
                     gfx->GetSliderTexture(GfxServer::kSliderThumb));
    return true;
}
