#include "Game/uiWindows/EditWidthLimit.h"

#include "Engine/ui/EditWnd.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"

namespace {

float TextWidth(IWndGfx& gfx, const EditWnd& edit)
{
    return gfx.GetTextExtent(edit.GetCaption(), edit.GetFont(), tkx::kWrapNone, kUnlimitedWidth).x;
}

}  // namespace

bool LimitEditTextWidth(EditWnd* edit)
{
    IWndGfx* gfx = StationGfx();
    if (!edit || !gfx)
        return false;
    const float width = edit->GetClientRect().width;
    bool removed = false;
    // Each pass removes one shown character, so the loop ends with the text at the latest.
    for (int length = edit->GetTextLength(); length > 0 && TextWidth(*gfx, *edit) > width; --length) {
        edit->DeleteChar(length - 1);
        if (edit->GetCursorPos() > length - 1)
            edit->MoveCursorLeft();
        removed = true;
    }
    return removed;
}
