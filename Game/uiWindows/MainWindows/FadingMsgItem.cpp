// One fading message: its window made for the list's kind, its life and its fade.
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/MainWindows/FadingMsg.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>
#include <cmath>
#include <string>

tkx::Class FadingMsgItem::s_class = {"FadingMsgItem", sizeof(FadingMsgItem), tkx::CreateInstanceOf<FadingMsgItem>,
                                     &Wnd::StaticClass};

namespace {

constexpr FadingMsgStyle kStyle = kFadingMsgStyle;

// Replaces the top byte and keeps the colour: 0xffffffff with alpha 128 becomes 0x80ffffff.
uint32_t WithAlpha(uint32_t colour, int alpha) { return (uint32_t(alpha) << 24) | (colour & 0x00ffffffu); }

}  // namespace

// Falls linearly: 750 of 1500 ms leaves 0.5 * 255 = 127.5, rounded to 128. At 1499 ms the value
// rounds to 0 and is raised to 1. fadeTime must not be zero.
int FadingAlpha(int elapsed, int fadeTime)
{
    const float left = 1.0f - float(elapsed) / float(fadeTime);
    return std::clamp(int(std::lround(left * 255.0f)), 1, 255);
}

// Overwrites two characters in place, so the length and later positions hold: alpha 128 turns
// "@ff00ff00" into "@8000ff00". The search goes on behind the eight characters of a code.
CStr ApplyAlphaToColourCodes(const CStr& caption, int alpha)
{
    std::string text = caption.c_str();
    const CStr digits = FormatStr("%02x", unsigned(alpha) & 0xffu);
    constexpr size_t kDigits = 8;
    for (size_t at = text.find('@'); at != std::string::npos && at + kDigits < text.size();
         at = text.find('@', at + kDigits + 1)) {
        text[at + 1] = digits[0];
        text[at + 2] = digits[1];
    }
    return CStr(text.c_str());
}

Object* FadingMsgItem::Clone() const { return FreshInstance<FadingMsgItem>(); }

// Measures the text first, because the window is created with its final height. On false the
// caller still owns the item and deletes it.
bool FadingMsgItem::Setup(int importance, const CStr& text, const CVector2& anchor, float width)
{
    if (importance != FadingMsgList::kOrdinary && importance != FadingMsgList::kImportant)
        return false;
    m_important = importance;
    const bool important = importance == FadingMsgList::kImportant;
    WndStation* station = GetWndStation();
    IWndGfx* gfx = station ? station->GetGfx() : nullptr;
    const int font = !important ? kStyle.fontOrdinary
                     : gfx      ? gfx->GetFont(kStyle.importantFontFace, kStyle.importantFontSize, 1, 2, 0)
                                : -1;
    SetFont(font);
    SetWrap(2);
    // Wraps within the list's width less both side edges: 300 leaves 280 for the text.
    const CVector2 extent = gfx ? gfx->GetTextExtent(text, font, 2, width - 2 * kStyle.edgeX) : CVector2{0, 0};
    const float height =
        std::max(2 * kStyle.edgeY + extent.y, important ? kStyle.minHeightImportant : kStyle.minHeightOrdinary);
    const UiRect rect = important ? UiRect{anchor.x, anchor.y, width, height}
                                  : UiRect{anchor.x, anchor.y - height, width, height};
    if (!Create(text, important ? kStyle.styleImportant : kStyle.styleOrdinary, rect, 0))
        return false;
    IUiManager* ui = RunningUiManager();
    SetBackTexture(ui ? ui->GetIcon(kStyle.bgIconName, 0) : -1);
    // The background keeps the icon's own colours; the fade then only lowers their alpha.
    SetWndColor(kStyle.backgroundColour);
    SetClientEdges(kStyle.edgeX, kStyle.edgeY, kStyle.edgeX, kStyle.edgeY);
    SetTextColor(important ? kStyle.textColorImportant : kStyle.textColorOrdinary);
    SetFormat(important ? kStyle.formatImportant : kStyle.formatOrdinary);
    m_state = kShown;
    return true;
}

void FadingMsgItem::StartFading()
{
    if (m_state == kFading)
        return;
    m_state = kFading;
    // m_elapsed counts the time within the current state, so it restarts with the fade.
    m_elapsed = 0;
}

// Time beyond the display limit is dropped when the fade begins, and the first fade step comes
// with the next call. Once finished, the state no longer changes here; the list removes the
// message.
void FadingMsgItem::Update(int milliseconds)
{
    m_elapsed += milliseconds;
    if (m_state == kShown && m_elapsed >= kStyle.displayTime) {
        m_state = kFading;
        m_elapsed = 0;
    } else if (m_state == kFading) {
        if (m_elapsed < kStyle.fadeTime)
            Fade();
        else
            m_state = kFinished;
    }
}

// Sets the alpha anew from the elapsed time instead of scaling the current one, so repeated calls
// on the same colours and caption do not add up.
void FadingMsgItem::Fade()
{
    const int alpha = FadingAlpha(m_elapsed, kStyle.fadeTime);
    SetTextColor(WithAlpha(GetTextColor(), alpha));
    SetCaption(ApplyAlphaToColourCodes(GetCaption(), alpha));
    SetWndColor(WithAlpha(GetWndColor(), alpha));
}
