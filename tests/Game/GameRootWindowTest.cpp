// The root window of the game without a start-up: who holds the mouse when a capture is given up,
// and which cursor is used.
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/WndStation.h"
#include "GameFixture.h"
#include "support/CVarOverride.h"

namespace gamerootwindowtest {

using GameRootWindow = gametest::GameTest;

// The cursor goes to the interface's middle (no device: (512, 384) as it is) unless the still or
// chase camera aims with it.
TEST_F(GameRootWindow, AGivenUpCaptureReturnsToTheRootWithTheCursorInTheMiddle)
{
    game.SetSystemCursor(false);
    for (int mode = 1; mode <= 6; ++mode) {
        SCOPED_TRACE(mode);
        game.SetMousePos(3.0f, 4.0f);
        game.GetGameCamera().cameraMode = mode;
        game.GetRootWindow()->SetCapture(nullptr);
        EXPECT_EQ(game.GetRootWindow()->GetCapture(), game.GetRootWindow());
        const bool aims = mode == 4 || mode == 6;
        EXPECT_EQ(game.GetMouseX(), aims ? 3 : 512);
        EXPECT_EQ(game.GetMouseY(), aims ? 4 : 384);
    }
}

TEST_F(GameRootWindow, TheSystemCursorIsUsedUnlessLookingBackOrAimingWithTheDrawnOne)
{
    const struct {
        const char* dxCursor;
        bool lookingBack;
        bool rootCaptures;
        int mode;
        bool system;
    } cases[] = {
        {"1", false, false, 2, true}, {"1", false, true, 2, false}, {"1", false, true, 6, true},
        {"1", false, true, 4, true},  {"1", true, false, 6, false}, {"0", false, false, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dxCursor << c.lookingBack << c.rootCaptures << c.mode);
        test::CVarOverride dxCursor(CVAR(r_dxcursor), c.dxCursor);
        game.GetGameCamera().lookingBack = c.lookingBack;
        game.GetGameCamera().cameraMode = c.mode;
        game.GetRootWindow()->WndStation::SetCapture(c.rootCaptures ? game.GetRootWindow() : nullptr);
        game.UpdateCursorMode();
        EXPECT_EQ(game.IsSystemCursor(), c.system);
    }
}

}  // namespace gamerootwindowtest
