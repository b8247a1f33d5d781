/*
 * Compares the slider's position strictly with both ends, so a range of one value disables both
 * buttons.
 */
#include "Game/uiWindows/MiscWindows/SliderStepButtons.h"

#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/SliderWnd.h"

void UpdateStepButtons(const SliderWnd& slider, ButtonWnd& prev, ButtonWnd& next)
{
    prev.Enable(slider.GetMin() < slider.GetPos());
    next.Enable(slider.GetPos() < slider.GetMax());
}
