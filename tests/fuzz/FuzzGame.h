// What the game targets share: the game itself, brought up once per run as the headless checks
// bring it up (support/demos/HeadlessGameLogic.h, HeadlessLevel.h): the build tree's game folder
// entered, the kernel heap's blocks on the C heap, an application over the recording device, the
// demo hauler's models, the game logic with every prototype of the game folder, and the demo
// level flat_test on the game side with its objects cleared. It stays to the end of the process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ai {
class GameLogic;
}

namespace fuzz {

ai::GameLogic& StartGameRun();
// One frame of the level.
void StepGame();
// Every object of the level gone, as the run left it.
void ClearGame();
// The input as a file of this name in the run's own folder, written again for each input.
std::string WriteGameFile(const uint8_t* data, size_t size, const char* name);

}  // namespace fuzz
