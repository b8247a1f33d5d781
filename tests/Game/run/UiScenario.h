// The interface scenarios' kit for game_run: the steps (support/ui/UiSteps.h) driving the running
// game, whose per-pass hook runs the queue, so that it goes on inside the nested loop of a modal
// window that has not returned yet; GameRun's StartFrontEnd, StartTesterOnWithUi, RunUi and the
// queries of what a person sees are defined in UiScenario.cpp.
//
//   UiSteps steps;
//   steps.Do("open the dialog", [&] { result = ShowDialog(); }).Click({29, "no"}).Check("answered", ...);
//   RunUi(steps, 200);
#pragma once
#include "support/ui/UiSteps.h"

namespace gamerun {

// The size of the game window of interface scenarios and of their pictures, taken unscaled: the
// interface lays itself out in 1024 x 768 units whatever the window's pixels
// (CDevice::VirtualToScreen) and its fonts follow r_width, so this window shows the whole layout.
inline constexpr int kUiWidth = 512;
inline constexpr int kUiHeight = 384;
// The window of the interface scenarios that take no picture of the layout (GameRun::UnseenUi),
// the level scenarios' size: what they check holds there too, and the software renderer fills
// fewer pixels of each frame and of each loading-screen frame.
inline constexpr int kUnseenUiWidth = 320;
inline constexpr int kUnseenUiHeight = 240;

}  // namespace gamerun
