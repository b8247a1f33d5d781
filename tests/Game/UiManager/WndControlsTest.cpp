// Binding a window's controls: direct children by exact name and class, and the valid bit.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ModalWnd.h"
#include "Game/UiManager/WndControls.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(WndControlsTest, ControlsAreDirectChildrenOfTheirNameAndClass)
{
    Wnd owner;
    auto* button = new ButtonWnd;
    button->SetName(CStr("ok"));
    owner.AddChild(button);
    auto* inner = new ButtonWnd;
    inner->SetName(CStr("deep"));
    // A grandchild of the owner: its name and class are right, but it lies one level too deep to
    // be bound.
    button->AddChild(inner);

    test::LogCapture log;
    EXPECT_EQ(BindControl<ButtonWnd>(&owner, "ok"), button);
    // A base class binds too, because the check asks whether the control is a Wnd and not whether
    // that is its exact type.
    EXPECT_EQ(BindControl<Wnd>(&owner, "ok"), button);
    // Names are compared with their case, so "OK" does not find "ok".
    EXPECT_EQ(BindControl<ButtonWnd>(&owner, "OK"), nullptr);
    EXPECT_EQ(BindControl<ButtonWnd>(&owner, "deep"), nullptr);
    EXPECT_EQ(BindControl<ModalWnd>(&owner, "ok"), nullptr);
    // The two successful binds log nothing. A wrong name, a wrong depth and a wrong class share
    // one message, so the log does not tell them apart.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Get control error: control OK is not found or incorrect type",
                               "Get control error: control deep is not found or incorrect type",
                               "Get control error: control ok is not found or incorrect type",
                           }));

    // FinishInit returns the flag it is given and writes it to the valid bit. The second call
    // shows that a failure also clears a bit set earlier.
    EXPECT_TRUE(FinishInit(&owner, true, "Garage"));
    EXPECT_TRUE(owner.HasStateFlag(Wnd::kStateValid));
    EXPECT_FALSE(FinishInit(&owner, false, "Garage"));
    EXPECT_FALSE(owner.HasStateFlag(Wnd::kStateValid));
    EXPECT_EQ(log.texts().back(), "Garage: error - fail to init because of a bad resource");
}

}  // namespace
