// The player's controls without a start-up: a confusion of the controls lasts only for its level.
#include "GameFixture.h"

namespace playercontrolstest {

using PlayerControls = gametest::GameTest;

TEST_F(PlayerControls, SwappedControlsEndWithTheLevel)
{
    game.SetControlsSwapped(true);
    EXPECT_TRUE(game.AreControlsSwapped());
    game.UnloadLevel(false, true);
    EXPECT_FALSE(game.AreControlsSwapped());
    game.SetControlsSwapped(true);
    game.UnloadLevel(true, true);
    EXPECT_FALSE(game.AreControlsSwapped()) << "a passage ends the level too";
}

}  // namespace playercontrolstest
