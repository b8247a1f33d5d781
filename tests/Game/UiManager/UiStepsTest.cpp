// The interface scenarios' steps on a driver double and a fake pass loop, without a game: the
// queue goes on inside a step's nested loop, a capped wait fails naming its step and ends the
// run, and a person could not click a hidden or disabled control.
#include "support/ui/UiSteps.h"
#include "tests/Engine/ui/UiHostDouble.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace uistepstest {

using gamerun::UiDriver;
using gamerun::UiSteps;

// Windows by id on a station; input is recorded as text.
class Driver final : public UiDriver {
public:
    // The count comes first because operator[] alone would insert a null entry for an unknown id.
    Wnd* FindWindow(int id) override { return windows.count(id) ? windows[id] : nullptr; }
    // Being listed in windows is not enough: a window counts as attached only when the station
    // contains it.
    bool IsAttached(const Wnd* window) override { return station && station->Contains(window); }
    void PushMouse(Mouse input, float x, float y, int button, int) override
    {
        // The table is indexed by the value of Mouse, so its order has to follow that enum.
        const char* names[] = {"move", "press", "release"};
        // Coordinates are cut to whole numbers, and a move is recorded without its button, which
        // gives "move 130,130" but "press 130,130 1".
        input_.push_back(std::string(names[int(input)]) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                         (input == Mouse::kMove ? "" : " " + std::to_string(button)));
    }
    void PushWheel(float, float, int notches) override { input_.push_back("wheel " + std::to_string(notches)); }
    void PushKey(int scancode, int, bool pressed) override
    {
        input_.push_back((pressed ? "down " : "up ") + std::to_string(scancode));
    }
    void PushText(const std::string& text) override { input_.push_back("text " + text); }
    // Impulse 66 has two keys, which lets a test see their order. Any other impulse counts as
    // unbound.
    std::vector<int> KeysOfImpulse(int impulse) override { return impulse == 66 ? std::vector<int>{224, 24} : std::vector<int>{}; }
    void Console(const std::string& line) override { input_.push_back("console " + line); }
    bool Script(const std::string&, std::string& error) override
    {
        error = "no scripts here";
        return false;
    }
    void Picture(const std::string& name, bool) override { input_.push_back("picture " + name); }
    void EndAllModals() override { ++modalsEnded; }

    WndStation* station = nullptr;
    // Plain pointers that the driver does not delete; a window put here without a place on the
    // station must be freed by the test.
    std::map<int, Wnd*> windows;
    std::vector<std::string> input_;
    int modalsEnded = 0;
};

class UiStepsTest : public ::testing::Test {
protected:
    UiStepsTest() { driver.station = &station; }
    // The station is shut down in the destructor's body, while the host it points to and the
    // driver are still alive.
    ~UiStepsTest() override { station.Done(); }

    // A panel of id 5 on the station with a button "ok" at (10, 20, 40, 20) inside it.
    Wnd* Panel()
    {
        auto* panel = new Wnd;
        panel->Create(CStr("panel"), WS_VISIBLE, {100, 100, 200, 100}, 0);
        auto* button = new Wnd;
        button->Create(CStr("ok"), WS_VISIBLE, {10, 20, 40, 20}, 7);
        button->SetName(CStr("ok"));
        panel->AddChild(button);
        station.AddChild(panel);
        // A second call puts the new panel in place of the old one under id 5, so a click on
        // window 5 goes to the latest panel.
        driver.windows[5] = panel;
        return button;
    }
    // Passes until the queue is empty, at most cap.
    int Run(UiSteps& steps, int cap)
    {
        // The cap keeps a queue that never empties from hanging the test. The number of passes is
        // returned because some tests check how many frames a step took.
        int passes = 0;
        while (!steps.Empty() && passes < cap) {
            steps.RunPass(driver);
            ++passes;
        }
        return passes;
    }

    uitest::LoopHost host;
    uitest::Station station {&host};
    Driver driver;
};

TEST_F(UiStepsTest, StepsAfterOneThatRunsANestedLoopRunInsideIt)
{
    Panel();
    UiSteps steps;
    std::vector<std::string> order;
    // This step does not return until its own loop has drained the queue, so the click and the
    // "inside" step must run from within it. If the queue waited for the step to return, "modal
    // returned" would come first in the order.
    steps.Do("a modal run", [&] {
             // The nested loop of a modal window: its passes go on with the queue.
             for (int pass = 0; pass < 10 && !steps.Empty(); ++pass)
                 steps.RunPass(driver);
             order.push_back("modal returned");
         })
        .Click({5, "ok"})
        .Do("inside", [&] { order.push_back("inside"); });
    Run(steps, 20);
    EXPECT_EQ(order, (std::vector<std::string>{"inside", "modal returned"}));
    // The rectangle of the button is relative to its panel: 100 + 10 + 40 / 2 = 130 across and 100
    // + 20 + 20 / 2 = 130 down.
    EXPECT_EQ(driver.input_, (std::vector<std::string>{"move 130,130", "press 130,130 1", "release 130,130 1"}))
        << "the centre of the button, each input in a pass of its own";
    EXPECT_TRUE(steps.Failure().empty()) << steps.Failure();
}

TEST_F(UiStepsTest, AnImpulsePressesItsKeysInTurnAndFailsWithoutAny)
{
    UiSteps steps;
    steps.Impulse(66);
    // Two keys need two presses and two releases, one input a pass, which makes four passes. The
    // releases run in reverse, so the key pressed first is held longest.
    EXPECT_EQ(Run(steps, 10), 4);
    EXPECT_EQ(driver.input_, (std::vector<std::string>{"down 224", "down 24", "up 24", "up 224"}));
    UiSteps unbound;
    unbound.Impulse(3);
    Run(unbound, 10);
    EXPECT_EQ(unbound.Failure(), "step \"impulse 3\": no key is bound to it");
}

TEST_F(UiStepsTest, ACappedWaitFailsWithItsNameAndEndsTheRun)
{
    UiSteps steps;
    bool after = false;
    // The driver knows no window 12, so the wait can never succeed and uses up its limit of 5
    // passes.
    steps.WaitOpen(12, 5).Do("after", [&] { after = true; });
    EXPECT_EQ(Run(steps, 100), 5);
    // The failure empties the queue. That is why the "after" step never runs, and the open modal
    // windows are ended once.
    EXPECT_TRUE(steps.Empty());
    EXPECT_FALSE(after);
    EXPECT_EQ(steps.Failure(), "step \"wait until window 12 is open\": not reached in 5 frames");
    EXPECT_EQ(driver.modalsEnded, 1);
}

TEST_F(UiStepsTest, HiddenOrDisabledControlsCannotBeClicked)
{
    struct Case {
        const char* name;
        uint32_t style;
        const char* path;
        const char* failure;
    };
    // A style of 0 lacks WS_VISIBLE and so means hidden. The path "#7" looks the button up by its
    // id instead of its name, and an empty failure text means the click went through.
    const Case cases[] = {
        {"hidden", 0, "ok", "step \"click window 5 \"ok\"\": hidden (\"ok\")"},
        {"disabled", WS_VISIBLE | WS_DISABLED, "ok", "step \"click window 5 \"ok\"\": disabled (\"ok\")"},
        {"missing", WS_VISIBLE, "cancel", "step \"click window 5 \"cancel\"\": no control \"cancel\""},
        {"by id", WS_VISIBLE, "#7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, so the style set in one case does not reach the next.
        Wnd* button = Panel();
        button->SetStyle(c.style);
        UiSteps steps;
        steps.Click({5, c.path});
        Run(steps, 10);
        EXPECT_EQ(steps.Failure(), c.failure);
    }
    // The driver can find this window, but it is never added to the station, so the click fails on
    // attachment. The empty path aims at the window itself, and the step's name then quotes no
    // control.
    driver.windows[6] = new Wnd;
    UiSteps steps;
    steps.Click({6, ""});
    Run(steps, 10);
    EXPECT_EQ(steps.Failure(), "step \"click window 6\": not attached");
    // No parent owns this window, so the test frees it.
    delete driver.windows[6];
}

}  // namespace uistepstest
