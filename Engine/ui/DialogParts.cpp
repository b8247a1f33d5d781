/*
 * Builds the text and answer buttons that dialogs add to themselves, and works out their sizes and
 * places. Parts are made through NewDialogPart, set up, and only then added to the dialog. Row
 * layout takes its sizes from the interface server and the dialog's current width, so the dialog
 * needs its rectangle before the row is added.
 */
#include "Engine/ui/DialogParts.h"

#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/WndServices.h"

namespace {

constexpr float kOkCancelPadding = 20, kOkCancelGap = 20;

}  // namespace

Wnd* AddDialogText(Wnd* dialog, const CStr& caption, uint32_t style, const UiRect& rect, int font, float wrapWidth)
{
    Wnd* text = NewDialogPart<Wnd>("Wnd");
    if (!text)
        return nullptr;
    text->Create(caption, style, rect, 0);
    // The fit follows Create because it works on the caption and rectangle set there.
    text->FitToText(font, wrapWidth);
    text->SetOrder(-1);
    dialog->AddChild(text);
    return text;
}

float AnswerButtonWidth(std::span<const int> kinds)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return 0;
    float width = static_cast<float>(gfx->GetBtnWidth());
    for (int kind : kinds) {
        const float extent = gfx->GetTextExtent(CStr(GlyphButton::GetStandardCaption(kind)), 0, 0, kUnlimitedWidth).x;
        // With a button width of 80, an extent of 83.7 makes the row 83 wide; an extent of 75
        // changes nothing.
        if (extent > width)
            width = static_cast<float>(static_cast<int>(extent));
    }
    return width;
}

float AnswerButtonHeight()
{
    IWndGfx* gfx = StationGfx();
    return gfx ? static_cast<float>(gfx->GetBtnHeight()) : 0;
}

GlyphButton* AddAnswerButton(Wnd* dialog, int kind, const UiRect& rect, int order)
{
    GlyphButton* button = NewDialogPart<GlyphButton>("GlyphButton");
    if (!button)
        return nullptr;
    button->CreateStandard(rect, kind);
    button->SetOrder(order);
    dialog->AddChild(button);
    return button;
}

void AddOkCancelRow(Wnd* dialog, float rowTop, GlyphButton* (&buttons)[2])
{
    constexpr int kinds[] = {GlyphButton::KIND_OK, GlyphButton::KIND_CANCEL};
    const float width = AnswerButtonWidth(kinds) + kOkCancelPadding, height = AnswerButtonHeight();
    const float pitch = width + kOkCancelGap;
    // In a dialog 400 wide with buttons of 100, first is (400 - 220) / 2 = 90 and the second
    // button starts at 210, leaving 90 on both sides.
    const float first = (dialog->GetRect().width - (2 * width + kOkCancelGap)) / 2;
    for (int i = 0; i < 2; ++i)
        buttons[i] = AddAnswerButton(dialog, kinds[i], {first + static_cast<float>(i) * pitch, rowTop, width, height},
                                     i + 1);
}

void CentreInParent(Wnd* dialog)
{
    const Wnd* parent = dialog->GetParentWnd();
    if (!parent)
        return;
    const UiRect area = parent->GetRect();
    UiRect own = dialog->GetRect();
    // Only the parent's size enters, not its position: a 300 by 200 dialog in an 800 by 600 parent
    // goes to 250, 200.
    own.x = (area.width - own.width) / 2;
    own.y = (area.height - own.height) / 2;
    dialog->SetRect(own, true);
}
