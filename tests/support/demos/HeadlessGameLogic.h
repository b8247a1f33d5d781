// The frame of the headless checks (tests/headless): the game folder of the command line
// ([GAME_FOLDER], the build tree's game/ by default) entered, a device application over a
// recording device that logs to Skidrail.log, the animated-models server holding the models the
// check names, the landscape and game classes registered and the game logic made and
// initialised. The check runs on the game logic; then the game logic goes and the server leaves
// the application.
#pragma once
#include <functional>
#include <vector>

class AnimatedModelsServer;

namespace ai {
class GameLogic;
}

namespace testsupport {

// The same frame over a server that an application of the caller's already holds (a drawing
// demonstration's, on a real device): the models read into it, the classes registered, the game
// logic made and initialised for the check and destroyed after it.
bool RunGameLogic(AnimatedModelsServer& server, const std::vector<const char*>& models,
                  const std::function<bool(ai::GameLogic&)>& check);

// What the check answered; false when the game folder can't be entered. The kernel's clock runs
// on a fixed step for the check (each HeadlessLevel::Step advances it by its frame).
bool RunHeadlessGameLogic(int argc, char** argv, const char* program, const std::vector<const char*>& models,
                          const std::function<bool(ai::GameLogic&)>& check);

}  // namespace testsupport
