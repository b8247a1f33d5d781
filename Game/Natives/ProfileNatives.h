// Global natives that read and write the visual-effect settings of the current profile: motion
// blur and bloom ("yes" or "no") and the motion blur's alpha. Each needs a current profile.
#pragma once

struct sArgStack;

int n_GetProfileMotionBlur(sArgStack& stack);
int n_GetProfileMotionBlurAlpha(sArgStack& stack);
int n_GetProfileBloom(sArgStack& stack);
int n_SetProfileMotionBlur(sArgStack& stack);
int n_SetProfileMotionBlurAlpha(sArgStack& stack);
int n_SetProfileBloom(sArgStack& stack);
