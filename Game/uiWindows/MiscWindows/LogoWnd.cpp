/*
 * Paints a background icon and then the texture a page has set, looking the icon up again at every
 * draw.
 */
#include "Game/uiWindows/MiscWindows/LogoWnd.h"

#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class LogoWnd::s_class = {"LogoWnd", sizeof(LogoWnd), tkx::CreateInstanceOf<LogoWnd>, &Wnd::StaticClass};

namespace {

constexpr const char* kBackgroundIcon = "DarkgreenBg";
constexpr uint32_t kUntinted = 0xffffffffu;

}  // namespace

Object* LogoWnd::Clone() const { return AssertNotCopied(); }

bool LogoWnd::Draw(const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    // The rectangle starts at 0, 0 and takes only its size from m_rect, so it is relative to the
    // window. The loop's order is the painting order: background first, picture over it.
    const UiRect whole {0, 0, m_rect.width, m_rect.height};
    IUiManager* ui = RunningUiManager();
    // A missing texture draws nothing, not a plain quad.
    for (const int texture : {ui ? ui->GetIcon(CStr(kBackgroundIcon), 0) : -1, m_logoTexture})
        if (texture >= 0)
            gfx->DrawTexture(context, whole, kUntinted, texture);
    return true;
}
