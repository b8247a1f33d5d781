// A game window showing and hiding itself through the interface manager by its registry id.
#include "Engine/ui/WndStation.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "tests/Game/GameFixture.h"

namespace toggleselftest {

// Adds nothing to the game fixture and only names the suite.
class ToggleSelfTest : public gametest::GameTest {};

TEST_F(ToggleSelfTest, AWindowTogglesAndHidesItselfByItsId)
{
    Wnd window;
    window.SetRegistryId(12);
    EXPECT_FALSE(ToggleSelf(&window)) << "no interface manager before the media start";
    ASSERT_TRUE(StartMedia());
    // Drops the calls recorded so far, so the final comparison sees only the three made below.
    ui->Take();
    EXPECT_TRUE(ToggleSelf(&window));
    game.GetRootWindow()->AddChild(&window);
    EXPECT_TRUE(ToggleSelf(&window));
    EXPECT_TRUE(HideSelf(&window));
    // The window is a local variable, so it leaves the root before it is destroyed.
    game.GetRootWindow()->DetachChild(&window);
    // The second toggle hides because the window is attached by then.
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{"ShowWindow 12 1 1 1 1 0", "ShowWindow 12 0 0 0 0 0",
                                                         "ShowWindow 12 0 0 0 0 0"}))
        << "shown while away from the root, hidden under it";
}

}  // namespace toggleselftest
