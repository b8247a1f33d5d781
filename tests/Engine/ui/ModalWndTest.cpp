// Modal dialogs run by the station in a nested loop: how they are added and removed, nesting,
// the keys Tab, Enter and Escape, answer clicks, consent and destruction while running.
#include "Engine/ui/ModalWnd.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include "input_di8/KeyWord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// A dialog whose consent a test can switch off. Each result passed to OnEndModal is kept, so a
// test sees both the value and how many times the dialog was ended.
class Dialog final : public ModalWnd {
public:
    bool CanEndModal() override { return canEnd; }
    void OnEndModal(int result) override { ended.push_back(result); }
    bool canEnd = true;
    std::vector<int> ended;
};

// Records the keys it gets.
class Button final : public Wnd {
public:
    bool OnKey(int key, int, bool down) override
    {
        // Key and direction in one string: key 32 pressed gives "32d", released "32u". Returning
        // true reports the key as consumed.
        keys.push_back(std::to_string(key) + (down ? "d" : "u"));
        return true;
    }
    std::vector<std::string> keys;
};

class ModalWndTest : public ::testing::Test {
protected:
    // Host and station need each other: the station is constructed with the host's address, and
    // the host gets the station's here.
    ModalWndTest() { host.station = &station; }
    ~ModalWndTest() override { station.Done(); }

    // The dialog comes back without a parent. A test that leaves it so deletes it itself; one
    // added to a window is left to that window.
    Dialog* NewDialog()
    {
        Dialog* dialog = new Dialog;
        dialog->Create(CStr("dialog"), 0, {100, 100, 300, 200}, 0);
        return dialog;
    }
    // The parent takes the child over, so tests don't delete it. The order is set before AddChild,
    // and style only adds to the two flags every child gets.
    template <class T = Wnd> T* Child(Wnd* parent, int id, uint32_t style = 0, int order = -1)
    {
        T* child = new T;
        child->Create(CStr("child"), style | WS_VISIBLE | WS_NOTIFY, {0, 0, 50, 20}, id);
        child->SetOrder(order);
        parent->AddChild(child);
        return child;
    }

    // Declared before the station, so destroyed after it: the station keeps a pointer to the host.
    uitest::LoopHost host;
    uitest::Station station {&host};
};

TEST_F(ModalWndTest, ADialogWithoutParentIsAddedForTheRunOnly)
{
    Dialog* dialog = NewDialog();
    // Posted before the run starts, since DoModal returns only once something ends the dialog. The
    // key waits for the nested loop to fetch it.
    host.PostKey(tkx::KEYCHAR_ESCAPE);
    EXPECT_EQ(station.DoModal(dialog), ModalWnd::kAnswerCancel);
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_FALSE(station.HasModal());
    EXPECT_EQ(dialog->ended, std::vector<int> {3});
    delete dialog;

    Wnd* panel = Child(&station, 0);
    Dialog* placed = NewDialog();
    // A dialog that already has a parent must stay with it after the run, unlike the one above,
    // which is detached again.
    panel->AddChild(placed);
    host.PostKey(tkx::KEYCHAR_ESCAPE);
    EXPECT_EQ(station.DoModal(placed), 3);
    EXPECT_EQ(placed->GetParent(), panel);
}

TEST_F(ModalWndTest, NestedRunsReturnInReverseOrderAndOnlyTheTopEnds)
{
    Dialog* outer = NewDialog();
    Dialog* inner = NewDialog();
    std::vector<int> returns;
    // depth is the nesting level of the loop, 1 for the outer run, and frame counts within it.
    // Without the test for frame 0 the inner dialog would be started again on later frames.
    host.onFrame = [&](int depth, int frame) {
        if (depth == 1 && frame == 0) {
            host.PostKey(tkx::KEYCHAR_ESCAPE);  // for the inner run, which is on top when it arrives
            returns.push_back(station.DoModal(inner));
            // Sent only after the inner run has returned, and addressed by the outer dialog's
            // serial. Its 1 becomes the outer result, which gives {3, 1}.
            host.PostEvent(UE_END_MODAL, outer->GetSerial(), 1, 0, 0, CStr(), tkx::AIParam());
        }
        if (depth == 2 && frame == 0) {
            // The outer dialog is running but not on top, so this call must change nothing: 9
            // appears in neither result.
            station.EndModalNow(outer, 9);
            EXPECT_TRUE(station.IsModal(outer));
            EXPECT_EQ(station.GetTopModal(), inner);
        }
    };
    returns.push_back(station.DoModal(outer));
    EXPECT_EQ(returns, (std::vector<int> {3, 1}));
    EXPECT_TRUE(host.quit.empty());
    delete outer;
    delete inner;
}

TEST_F(ModalWndTest, EndAllModalsEndsEveryRunWithZero)
{
    Dialog* outer = NewDialog();
    Dialog* inner = NewDialog();
    std::vector<int> returns;
    // The call comes from the inner run's frame, yet both loops have to unwind. Each dialog is
    // told once, with 0, which the two ended lists confirm.
    host.onFrame = [&](int depth, int frame) {
        if (depth == 1 && frame == 0)
            returns.push_back(station.DoModal(inner));
        if (depth == 2 && frame == 0)
            station.EndAllModals();
    };
    returns.push_back(station.DoModal(outer));
    EXPECT_EQ(returns, (std::vector<int> {0, 0}));
    EXPECT_EQ(inner->ended, std::vector<int> {0});
    EXPECT_EQ(outer->ended, std::vector<int> {0});
    delete outer;
    delete inner;
}

TEST_F(ModalWndTest, AnswerClicksEndTheDialogWithTheirIds)
{
    for (int id : {1, 2, 3}) {
        Dialog* dialog = NewDialog();
        Wnd* other = Child(dialog, 4);
        Wnd* answer = Child(dialog, id);
        // The click from id 4 comes a frame earlier than the check, so that anything it set off
        // has had its chance to end the run.
        host.onFrame = [&](int, int frame) {
            if (frame == 0)
                other->NotifyParent(WE_CLICK, nullptr);
            if (frame == 1) {
                EXPECT_TRUE(station.IsModal(dialog)) << "a click from id 4 ended it";
                answer->NotifyParent(WE_CLICK, nullptr);
            }
        };
        EXPECT_EQ(station.DoModal(dialog), id);
        delete dialog;
    }
}

TEST_F(ModalWndTest, EndWithoutConsentIsIgnored)
{
    Dialog* dialog = NewDialog();
    // Consent is refused at frame 0 and given at frame 1. The refused 2 must not be remembered:
    // the run ends with the 1 of the second call.
    dialog->canEnd = false;
    host.onFrame = [&](int, int frame) {
        if (frame == 0)
            dialog->EndModal(2);
        if (frame == 1) {
            EXPECT_TRUE(station.IsModal(dialog));
            dialog->canEnd = true;
            dialog->EndModal(1);
        }
    };
    EXPECT_EQ(station.DoModal(dialog), 1);
    delete dialog;
}

TEST_F(ModalWndTest, DestroyingARunningDialogEndsItWithZero)
{
    Dialog* dialog = NewDialog();
    Child(dialog, 1);
    // The dialog is deleted from within its own run, so DoModal must not touch it on the way out.
    // Afterwards the pointer dangles, and only the station is examined.
    host.onFrame = [&](int, int frame) {
        if (frame == 0)
            delete dialog;
    };
    EXPECT_EQ(station.DoModal(dialog), 0);
    EXPECT_FALSE(station.HasModal());
    EXPECT_EQ(station.GetActiveWindow(), &station);
}

TEST_F(ModalWndTest, TabWalksTheOrdersBothWaysAndWraps)
{
    Dialog* dialog = NewDialog();
    station.AddChild(dialog);
    Wnd* stops[3];
    for (int order = 0; order < 3; ++order)
        stops[order] = Child(dialog, 10 + order, WS_TABSTOP, order);
    // Activating the dialog passes the activation on to the stop with the lowest order, where the
    // walk below starts.
    station.SetActiveWindow(dialog);
    ASSERT_EQ(station.GetActiveWindow(), stops[0]);
    // Each step goes on from the window the last one left active: Tab gives 0, 1, 2, 0, then
    // Shift+Tab gives 2, 1, 0. The shift state is or-ed into the key, and either shift key
    // reverses the direction.
    const struct {
        int key;
        int active;
    } steps[] = {{tkx::KEYCHAR_TAB, 1}, {tkx::KEYCHAR_TAB, 2}, {tkx::KEYCHAR_TAB, 0}, {tkx::KEYCHAR_TAB | int(tkx::KEYWORD_RSHIFT), 2}, {tkx::KEYCHAR_TAB | int(tkx::KEYWORD_LSHIFT), 1}, {tkx::KEYCHAR_TAB | int(tkx::KEYWORD_RSHIFT), 0}};
    for (const auto& step : steps) {
        EXPECT_TRUE(dialog->OnKey(step.key, 15, true));
        EXPECT_EQ(station.GetActiveWindow(), stops[step.active]) << "key " << step.key;
    }
    // Only the press moves the activation; the release is left unconsumed.
    EXPECT_FALSE(dialog->OnKey(tkx::KEYCHAR_TAB, 15, false));
}

TEST_F(ModalWndTest, EnterPressesTheDefaultButtonOrGoesOn)
{
    Dialog* dialog = NewDialog();
    station.AddChild(dialog);
    EXPECT_FALSE(dialog->OnKey(tkx::KEYCHAR_ENTER, 28, true)) << "Enter without a default button was consumed";
    // Escape ends only a running dialog.
    EXPECT_FALSE(dialog->OnKey(tkx::KEYCHAR_ESCAPE, 1, true));
    EXPECT_EQ(host.Count(UE_END_MODAL), 0u);

    Button* plain = Child<Button>(dialog, 5);
    Button* button = Child<Button>(dialog, 1, WS_DEFAULT_BUTTON);
    EXPECT_TRUE(dialog->OnKey(tkx::KEYCHAR_ENTER, 28, true));
    // The default button gets Enter as a press and a release of key 32, both within the one OnKey
    // call. The button without the style gets neither.
    EXPECT_EQ(button->keys, (std::vector<std::string> {"32d", "32u"}));
    EXPECT_TRUE(plain->keys.empty());
    // With a shift bit the key no longer equals plain Enter, so it goes on even though a default
    // button exists.
    EXPECT_FALSE(dialog->OnKey(tkx::KEYCHAR_ENTER | int(tkx::KEYWORD_RSHIFT), 28, true));
}

}  // namespace
