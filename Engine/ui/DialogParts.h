// The child windows that the message, picture, input and list dialogs make for themselves when
// they start modally: windows made by class name through the kernel, never written into dialog
// files, and the row of standard answer buttons (GlyphButton::CreateStandard) sized from the
// schema's button metrics.
#pragma once
#include "Core/Kernel.h"
#include "Engine/ui/Wnd.h"

#include <span>

class GlyphButton;

// A new object of the registered class as a T; null when the class can't be made or is no T.
template <class T> T* NewByClassName(const char* className)
{
    Object* object = tkx::g_Kernel->New(className);
    T* made = dynamic_cast<T*>(object);
    if (!made)
        delete object;
    return made;
}

// A new window of the class, marked as a part of its dialog; null when the class can't be made.
template <class T> T* NewDialogPart(const char* className)
{
    T* part = NewByClassName<T>(className);
    if (part)
        part->SetSaveWithParent(false);
    return part;
}

// A plain window showing the caption, created in the rectangle with id 0, sized to its text in
// the font within wrapWidth, with tab order -1 and added to the dialog; null when it can't be made.
Wnd* AddDialogText(Wnd* dialog, const CStr& caption, uint32_t style, const UiRect& rect, int font, float wrapWidth);

// The schema's button width, grown to the widest single-line extent (font 0) of the kinds'
// caption keys as written ("^ok^", not the looked-up text), truncated to an integer.
float AnswerButtonWidth(std::span<const int> kinds);
// The schema's button height (0 without an interface server).
float AnswerButtonHeight();

// The standard answer button of the kind in the rectangle with the tab order, added to the
// dialog; null when it can't be made.
GlyphButton* AddAnswerButton(Wnd* dialog, int kind, const UiRect& rect, int order);
// The ok and cancel buttons of the input and list dialogs, 20 apart and centred in the
// dialog's width (no lower limit) with their top at rowTop, tab orders 1 and 2.
void AddOkCancelRow(Wnd* dialog, float rowTop, GlyphButton* (&buttons)[2]);

// Moves the dialog to the centre of its parent's rectangle; nothing without a parent.
void CentreInParent(Wnd* dialog);
