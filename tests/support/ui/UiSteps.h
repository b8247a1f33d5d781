// The interface steps of the interface scenarios: a queue of steps that drive a game's interface
// as a person would, run one pass at a time from the game's per-pass hook, so that the queue goes
// on inside the nested loop of a modal window that has not returned yet. A step counts as done
// when it starts: a Click or a Do that opens a modal window lets the following steps run inside
// that window's loop. Input goes to the game's window through the driver; a target is a
// registry window and a path of direct-child names below it. A step that fails, or a run that
// reaches its cap, records the failure naming the step, empties the queue and ends every modal
// window. game_run drives the running game through it (tests/Game/run/UiScenario.h).
#pragma once
#include "Core/math/CVector2.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Wnd;

namespace gamerun {

// A window of the registry and a path of direct-child names joined by "/" ("" the window itself,
// "#1000" the child of that control id).
struct UiTarget {
    int window;
    std::string path;
};

// What the steps act on: the running game, or a test's double.
class UiDriver {
public:
    virtual ~UiDriver() = default;
    // The registry's window of the id, null when there is none.
    virtual Wnd* FindWindow(int id) = 0;
    // Whether the window lies under the interface root.
    virtual bool IsAttached(const Wnd* window) = 0;
    enum class Mouse { kMove, kPress, kRelease };
    // Mouse buttons as SDL numbers them.
    static constexpr int kLeftButton = 1, kRightButton = 3;
    // Input at the point (x, y) of the interface screen.
    virtual void PushMouse(Mouse input, float x, float y, int button, int clicks) = 0;
    virtual void PushWheel(float x, float y, int notches) = 0;
    virtual void PushKey(int scancode, int modifiers, bool pressed) = 0;
    virtual void PushText(const std::string& text) = 0;
    // The keys (SDL scan codes) of the impulse's first binding in the current binding mode;
    // empty when it has none on the keyboard.
    virtual std::vector<int> KeysOfImpulse(int impulse) = 0;
    virtual void Console(const std::string& line) = 0;
    // False with the error text when the script fails.
    virtual bool Script(const std::string& text, std::string& error) = 0;
    // A picture of the frame drawn last; golden compares it with its golden picture.
    virtual void Picture(const std::string& name, bool golden) = 0;
    virtual void EndAllModals() = 0;
};

// Each direct child of the path below the window ("#id" one by control id); null with the
// reason when a name is not found.
Wnd* DescendUiPath(Wnd* window, const std::string& path, std::string& reason);
// The control of the target, or null with the reason: the window missing or not attached, a
// name not found, the control hidden or disabled.
Wnd* FindUiControl(UiDriver& driver, const UiTarget& target, std::string& reason);

class UiSteps {
public:
    // Steps that end their pass at once.
    UiSteps& Click(const UiTarget& target);
    // A click at the point of the target's control, in the control's own coordinates.
    UiSteps& ClickAt(const UiTarget& target, const CVector2& point);
    // A click at the point the function gives when the step runs: a list laid out meanwhile.
    UiSteps& ClickAt(const UiTarget& target, std::function<CVector2()> point);
    UiSteps& DoubleClick(const UiTarget& target);
    UiSteps& DoubleClickAt(const UiTarget& target, const CVector2& point);
    UiSteps& RightClick(const UiTarget& target);
    UiSteps& MoveTo(const UiTarget& target);
    UiSteps& Drag(const UiTarget& from, const UiTarget& to);
    UiSteps& Wheel(const UiTarget& target, int notches);
    // SDL scan codes with SDL key modifiers.
    UiSteps& Key(int scancode, int modifiers = 0);
    UiSteps& KeyDown(int scancode, int modifiers = 0);
    UiSteps& KeyUp(int scancode, int modifiers = 0);
    UiSteps& Type(const std::string& text);
    // Presses the keys the current bindings give the impulse, one a pass, and releases them;
    // fails when the impulse has none.
    UiSteps& Impulse(int impulse);
    UiSteps& Console(const std::string& line);
    UiSteps& Script(const std::string& text);
    UiSteps& Shot(const std::string& name);
    UiSteps& Picture(const std::string& name);
    UiSteps& Check(const std::string& what, std::function<bool()> predicate);
    UiSteps& Do(const std::string& what, std::function<void()> action);
    // Steps that hold the queue until their condition holds, at most cap passes.
    UiSteps& Frames(int n);
    UiSteps& WaitUntil(const std::string& what, std::function<bool()> predicate, int cap);
    UiSteps& WaitOpen(int window, int cap);
    UiSteps& WaitClosed(int window, int cap);

    // One pass of the queue: the waiting step at its front, or the next step. Re-entrant: a step
    // that runs a nested loop lets the passes inside it run the steps after it.
    void RunPass(UiDriver& driver);
    bool Empty() const { return m_steps.empty(); }
    // The name of the step at the front; empty when none is.
    std::string Current() const { return m_steps.empty() ? std::string() : m_steps.front().what; }
    // The first failure: the step's name and its reason; empty while none failed.
    const std::string& Failure() const { return m_failure; }
    // Fails the run at the front step (the run's cap was reached).
    void Abandon(UiDriver& driver, const std::string& reason);

private:
    struct Step {
        std::string what;
        // True when done; a waiting step answers false until its condition holds.
        std::function<bool(UiDriver&, std::string& failure)> run;
        int cap = 0;
        int passes = 0;
        bool waits = false;
    };

    UiSteps& Add(const std::string& what, std::function<bool(UiDriver&, std::string&)> run);
    UiSteps& AddWait(const std::string& what, std::function<bool(UiDriver&, std::string&)> run, int cap);
    // At the point of the target's control when given, else at its centre; where ends the name.
    UiSteps& Mouse(const std::string& what, const UiTarget& target, int button, int clicks,
                   std::function<CVector2()> point = nullptr, const std::string& where = "");
    // The mouse onto the target's centre, or onto the point of it when given (asked when the step
    // runs), kept in at for the presses after it.
    UiSteps& Aim(const std::string& what, const UiTarget& target, std::shared_ptr<CVector2> at,
                 std::function<CVector2()> point = nullptr);
    UiSteps& Button(const std::string& what, std::shared_ptr<CVector2> at, int button, bool pressed, int clicks);
    void Fail(UiDriver& driver, const std::string& what, const std::string& reason);

    std::deque<Step> m_steps;
    std::string m_failure;
};

}  // namespace gamerun
