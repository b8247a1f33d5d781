// PickerBoxWnd: what the colour and the paint-scheme pickers add to the drop-down machinery
// (ComboBoxBaseWnd). Closed, the picker shows its face (a field over the control's width, as high
// as the rectangle it was created with) with the toggle button at the right end; open, its list
// lies below the face. With combo style 1 any left button report toggles, a release with Control
// held too. The subclass makes the list and its face, lays them out (Relayout), sizes the control
// (UpdateSize) and answers a choice (OnListChoice).
#pragma once
#include "Engine/ui/ComboBoxBaseWnd.h"

class PickerBoxWnd : public ComboBoxBaseWnd {
public:
    // Takes x, y and the width; the height follows the face and the open list.
    void SetRect(const UiRect& rect, bool moveBase) override;
    void Layout() override { Relayout(); }
    void UpdateHeight() override { UpdateSize(); }
    void OnListSelect() override { OnListChoice(); }

    void SetComboStyle(uint32_t style);
    uint32_t GetComboStyle() const { return m_comboStyle; }

    // The parts' places: the button, the face, the list and the control's size.
    virtual void Relayout() = 0;
    virtual void UpdateSize() = 0;
    // The list's selection changed.
    virtual void OnListChoice() = 0;

protected:
    // The box created with the rectangle's size as the face's.
    bool CreatePicker(uint32_t style, const UiRect& rect, int id, uint32_t comboStyle, float maxListHeight,
                      std::initializer_list<Wnd*> parts);
    bool TogglesOn(int buttonState) const override { return buttonState != 0; }

    // The closed control's size: the field or face the list drops below.
    CVector2 m_faceSize {0, 0};
    float m_inset = 2;
};
