// flat_test with its box (LevelBox.h) for the checks that drop objects on the box: the level
// brought up headless (HeadlessLevel.h) on flat terrain at the ground height, the box made on
// it, and the frames stepped: the kernel, the game logic and the collision cells.
#pragma once
#include "support/demos/HeadlessLevel.h"
#include "support/demos/LevelBox.h"

class World;

namespace ai {
class GameLogic;
}

namespace testsupport {

class FlatTestBox {
public:
    FlatTestBox(ai::GameLogic& logic, World& world);

    // The level and the box on the ground; false with a line when either is missing.
    bool Start(const char* program, float ground);
    // One frame of the seconds.
    void Step(float dt);

    const LevelBox& GetBox() const { return m_box; }

private:
    HeadlessLevel m_level;
    LevelBox m_box;
};

}  // namespace testsupport
