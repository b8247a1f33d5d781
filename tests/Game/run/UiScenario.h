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

// The size of the game window of interface scenarios, where interface units are pixels.
inline constexpr int kUiWidth = 1024;
inline constexpr int kUiHeight = 768;
// The size of their pictures.
inline constexpr int kUiShotWidth = 512;
inline constexpr int kUiShotHeight = 384;
// The window of the interface scenarios that take no picture of the layout (GameRun::UnseenUi):
// the interface lays itself out in kUiWidth x kUiHeight units whatever the window's pixels
// (CDevice::VirtualToScreen), so what they check holds at the level scenarios' size, where the
// software renderer fills a tenth of the pixels of each frame and of each loading-screen frame.
inline constexpr int kUnseenUiWidth = 320;
inline constexpr int kUnseenUiHeight = 240;

}  // namespace gamerun
