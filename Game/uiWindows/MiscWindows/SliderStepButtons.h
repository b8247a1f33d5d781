// The two step buttons beside a slider of the option pages: the one that steps down is enabled
// while the slider stands above its minimum, the one that steps up while it stands below its
// maximum. The pages update them after every position change they see.
#pragma once

class ButtonWnd;
class SliderWnd;

void UpdateStepButtons(const SliderWnd& slider, ButtonWnd& prev, ButtonWnd& next);
