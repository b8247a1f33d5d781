/*
 * Keeps the face size in step with the rectangle given and leaves the rest to the base and the
 * subclass's Relayout.
 */
#include "Game/uiWindows/MiscWindows/PickerBoxWnd.h"

bool PickerBoxWnd::CreatePicker(uint32_t style, const UiRect& rect, int id, uint32_t comboStyle, float maxListHeight,
                                std::initializer_list<Wnd*> parts)
{
    m_faceSize = {rect.width, rect.height};
    return CreateBox(style, rect, id, comboStyle, maxListHeight, parts);
}

void PickerBoxWnd::SetRect(const UiRect& rect, bool moveBase)
{
    // Only the width: rect.height may count the open list.
    m_faceSize.x = rect.width;
    ComboBoxBaseWnd::SetRect(rect, moveBase);
}

void PickerBoxWnd::SetComboStyle(uint32_t style)
{
    m_comboStyle = style;
    Relayout();
}
