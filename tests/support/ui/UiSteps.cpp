/*
 * Turns user actions into queued closures that act on the interface through a UiDriver. The public
 * calls append through Add or AddWait without touching the driver; controls, points and predicates
 * are looked up when RunPass reaches the step. A plain step leaves the queue before it runs, while
 * a waiting step stays at the front until it answers true, gives a reason or uses up its cap.
 * Mouse gestures become an Aim step and Button steps that share one point. Failures go through
 * Fail, which keeps the first one and empties the queue.
 */
#include "support/ui/UiSteps.h"

#include "Engine/ui/UiTypes.h"
#include "Engine/ui/Wnd.h"

#include <sstream>

namespace gamerun {

// An empty path yields no names, so the window itself comes back. A null window also comes back as
// null, but with the reason left as it was.
Wnd* DescendUiPath(Wnd* window, const std::string& path, std::string& reason)
{
    std::istringstream names(path);
    for (std::string name; window && std::getline(names, name, '/');) {
        // "#1000" is looked up as control id 1000; a lone "#" is too short for that and is looked
        // up as a name. What follows the "#" must start with a number, since std::stoi throws
        // otherwise.
        Wnd* child = name.size() > 1 && name[0] == '#' ? window->FindChildById(std::stoi(name.substr(1)))
                                                         : dynamic_cast<Wnd*>(window->FindChild(name.c_str()));
        if (!child)
            reason = "no control \"" + name + "\"";
        // A missing child makes the window null, which ends the loop, so the reason names the
        // first part of the path that failed.
        window = child;
    }
    return window;
}

namespace {

// Whether a person could use the window: it and every ancestor below the root shown, none
// disabled.
bool Usable(const Wnd* window, std::string& reason)
{
    // The walk stops at the window that has no parent, so the root's own state is not tested. The
    // reason names the nearest unusable window, and "hidden" wins when it is both hidden and
    // disabled.
    for (const Wnd* w = window; w && w->GetParentWnd(); w = w->GetParentWnd()) {
        if (!w->IsVisible() || (w->GetStyle() & WS_DISABLED)) {
            reason = std::string(w->IsVisible() ? "disabled" : "hidden") + " (\"" + w->GetName().c_str() + "\")";
            return false;
        }
    }
    return true;
}

// The centre of the window's rectangle on the interface screen.
CVector2 Centre(const Wnd* window)
{
    // The rectangle is in the parent's coordinates, hence the parent's ClientToScreen below; a
    // window without a parent is taken to be in screen coordinates already. With x 10 and width 40
    // the centre lies at x 30.
    const UiRect r = window->GetRect();
    const CVector2 centre {r.x + r.width / 2, r.y + r.height / 2};
    const Wnd* parent = window->GetParentWnd();
    return parent ? parent->ClientToScreen(centre) : centre;
}

std::string Describe(const UiTarget& target)
{
    return "window " + std::to_string(target.window) + (target.path.empty() ? "" : " \"" + target.path + "\"");
}

// A fixed point of a step's name.
std::string AtPoint(const CVector2& point)
{
    // The cast drops the fraction, so 12.7 shows as 12; only the name is rounded, not the point
    // used for input.
    return " at (" + std::to_string(int(point.x)) + ", " + std::to_string(int(point.y)) + ")";
}

}  // namespace

// Checks run from the outside in: the window exists, it is attached, the path resolves, the
// control is usable. The first that fails gives the reason.
Wnd* FindUiControl(UiDriver& driver, const UiTarget& target, std::string& reason)
{
    Wnd* window = driver.FindWindow(target.window);
    if (!window || !driver.IsAttached(window)) {
        reason = window ? "not attached" : "no such window";
        return nullptr;
    }
    Wnd* control = target.path.empty() ? window : DescendUiPath(window, target.path, reason);
    return control && Usable(control, reason) ? control : nullptr;
}

UiSteps& UiSteps::Add(const std::string& what, std::function<bool(UiDriver&, std::string&)> run)
{
    m_steps.push_back({what, std::move(run)});
    return *this;
}

// The cap counts passes in which the step answered false, starting from 0 when the step first
// reaches the front.
UiSteps& UiSteps::AddWait(const std::string& what, std::function<bool(UiDriver&, std::string&)> run, int cap)
{
    m_steps.push_back({what, std::move(run), cap, 0, true});
    return *this;
}

// Must be queued before the Button steps that use the same point, because the point is written
// only when this step runs. If the control can't be found, the step fails and the queue is
// emptied, so those buttons are never pushed.
UiSteps& UiSteps::Aim(const std::string& what, const UiTarget& target, std::shared_ptr<CVector2> at,
                      std::function<CVector2()> point)
{
    return Add(what, [target, at, point](UiDriver& driver, std::string& failure) {
        Wnd* control = FindUiControl(driver, target, failure);
        if (!control)
            return false;
        *at = point ? control->ClientToScreen(point()) : Centre(control);
        driver.PushMouse(UiDriver::Mouse::kMove, at->x, at->y, 0, 0);
        return true;
    });
}

// Uses the stored point without looking the control up again, so a release lands where its press
// did even if the control has moved or closed in between.
UiSteps& UiSteps::Button(const std::string& what, std::shared_ptr<CVector2> at, int button, bool pressed, int clicks)
{
    return Add(what, [at, button, pressed, clicks](UiDriver& driver, std::string&) {
        driver.PushMouse(pressed ? UiDriver::Mouse::kPress : UiDriver::Mouse::kRelease, at->x, at->y, button, clicks);
        return true;
    });
}

// The mouse moves onto the control, then each press and release comes in a pass of its own, as
// the input layer reads them.
UiSteps& UiSteps::Mouse(const std::string& what, const UiTarget& target, int button, int clicks,
                        std::function<CVector2()> point, const std::string& where)
{
    const std::string name = what + " " + Describe(target) + where;
    auto at = std::make_shared<CVector2>(0.0f, 0.0f);
    Aim(name, target, at, point);
    // Two clicks give five steps: the move, press 1, release 1, press 2, release 2, with the click
    // number passed on to the driver. Zero clicks leave only the move, which is how MoveTo works.
    for (int click = 1; click <= clicks; ++click)
        Button(name, at, button, true, click).Button(name, at, button, false, click);
    return *this;
}

UiSteps& UiSteps::Click(const UiTarget& target) { return Mouse("click", target, UiDriver::kLeftButton, 1); }

UiSteps& UiSteps::ClickAt(const UiTarget& target, const CVector2& point)
{
    return Mouse("click", target, UiDriver::kLeftButton, 1, [point] { return point; }, AtPoint(point));
}
UiSteps& UiSteps::ClickAt(const UiTarget& target, std::function<CVector2()> point)
{
    return Mouse("click", target, UiDriver::kLeftButton, 1, std::move(point), " at its point");
}
UiSteps& UiSteps::DoubleClickAt(const UiTarget& target, const CVector2& point)
{
    return Mouse("double click", target, UiDriver::kLeftButton, 2, [point] { return point; }, AtPoint(point));
}
UiSteps& UiSteps::DoubleClick(const UiTarget& target) { return Mouse("double click", target, UiDriver::kLeftButton, 2); }
UiSteps& UiSteps::RightClick(const UiTarget& target) { return Mouse("right click", target, UiDriver::kRightButton, 1); }
UiSteps& UiSteps::MoveTo(const UiTarget& target) { return Mouse("move to", target, 0, 0); }

// Four steps under one name. The second Aim looks up its target after the press has been pushed,
// so that control needs to be usable only by then.
UiSteps& UiSteps::Drag(const UiTarget& from, const UiTarget& to)
{
    const std::string name = "drag " + Describe(from) + " to " + Describe(to);
    auto start = std::make_shared<CVector2>(0.0f, 0.0f), end = std::make_shared<CVector2>(0.0f, 0.0f);
    return Aim(name, from, start)
        .Button(name, start, UiDriver::kLeftButton, true, 1)
        .Aim(name, to, end)
        .Button(name, end, UiDriver::kLeftButton, false, 1);
}

UiSteps& UiSteps::Wheel(const UiTarget& target, int notches)
{
    return Add("wheel " + Describe(target), [target, notches](UiDriver& driver, std::string& failure) {
        Wnd* control = FindUiControl(driver, target, failure);
        if (!control)
            return false;
        const CVector2 at = Centre(control);
        // The move goes first in the same pass, so the pointer is already over the control when
        // the wheel input follows.
        driver.PushMouse(UiDriver::Mouse::kMove, at.x, at.y, 0, 0);
        driver.PushWheel(at.x, at.y, notches);
        return true;
    });
}

// The press and the release in passes of their own, as a person types.
UiSteps& UiSteps::Key(int scancode, int modifiers) { return KeyDown(scancode, modifiers).KeyUp(scancode, modifiers); }

UiSteps& UiSteps::KeyDown(int scancode, int modifiers)
{
    return Add("key down " + std::to_string(scancode), [scancode, modifiers](UiDriver& driver, std::string&) {
        driver.PushKey(scancode, modifiers, true);
        return true;
    });
}

UiSteps& UiSteps::KeyUp(int scancode, int modifiers)
{
    return Add("key up " + std::to_string(scancode), [scancode, modifiers](UiDriver& driver, std::string&) {
        driver.PushKey(scancode, modifiers, false);
        return true;
    });
}

UiSteps& UiSteps::Type(const std::string& text)
{
    return Add("type \"" + text + "\"", [text](UiDriver& driver, std::string&) {
        driver.PushText(text);
        return true;
    });
}

UiSteps& UiSteps::Impulse(int impulse)
{
    struct Presses {
        bool started = false;
        std::vector<int> keys;
        size_t done = 0;
    };
    // The closure can't change its own captures, so the progress from pass to pass lives in this
    // shared state.
    auto presses = std::make_shared<Presses>();
    constexpr int kMostKeys = 3;
    return AddWait("impulse " + std::to_string(impulse),
                   [impulse, presses](UiDriver& driver, std::string& failure) {
                       if (!presses->started) {
                           presses->started = true;
                           // Asked on the first pass rather than when queued, so bindings changed
                           // by earlier steps count.
                           presses->keys = driver.KeysOfImpulse(impulse);
                           if (presses->keys.empty()) {
                               failure = "no key is bound to it";
                               return false;
                           }
                       }
                       // The downs in binding order, then the ups the other way round.
                       const std::vector<int>& keys = presses->keys;
                       // With two keys A and B, steps 0 and 1 press A and B; step 2 takes index 4
                       // - 1 - 2 = 1 and releases B, and step 3 takes index 0 and releases A.
                       const size_t step = presses->done++;
                       if (step < keys.size())
                           driver.PushKey(keys[step], 0, true);
                       else
                           driver.PushKey(keys[2 * keys.size() - 1 - step], 0, false);
                       // True on the last release. Three keys need six passes, exactly the cap; a
                       // longer binding would run into it.
                       return presses->done == 2 * keys.size();
                   },
                   2 * kMostKeys);
}

UiSteps& UiSteps::Console(const std::string& line)
{
    return Add("console " + line, [line](UiDriver& driver, std::string&) {
        driver.Console(line);
        return true;
    });
}

UiSteps& UiSteps::Script(const std::string& text)
{
    return Add("script " + text, [text](UiDriver& driver, std::string& failure) { return driver.Script(text, failure); });
}

UiSteps& UiSteps::Shot(const std::string& name)
{
    return Add("shot " + name, [name](UiDriver& driver, std::string&) {
        driver.Picture(name, true);
        return true;
    });
}

UiSteps& UiSteps::Picture(const std::string& name)
{
    return Add("picture " + name, [name](UiDriver& driver, std::string&) {
        driver.Picture(name, false);
        return true;
    });
}

// Asks the predicate once, when its turn comes; WaitUntil is the one that keeps asking.
UiSteps& UiSteps::Check(const std::string& what, std::function<bool()> predicate)
{
    return Add("check " + what, [predicate](UiDriver&, std::string& failure) {
        if (predicate())
            return true;
        failure = "does not hold";
        return false;
    });
}

UiSteps& UiSteps::Do(const std::string& what, std::function<void()> action)
{
    return Add(what, [action](UiDriver&, std::string&) {
        action();
        return true;
    });
}

// Holds the queue for n passes and finishes on the next. With n = 2 the counter reads 2, 1, 0 and
// the third pass answers true; the cap of n + 1 is therefore not reached.
UiSteps& UiSteps::Frames(int n)
{
    auto left = std::make_shared<int>(n);
    return AddWait("frames " + std::to_string(n), [left](UiDriver&, std::string&) { return (*left)-- <= 0; }, n + 1);
}

UiSteps& UiSteps::WaitUntil(const std::string& what, std::function<bool()> predicate, int cap)
{
    return AddWait("wait until " + what, [predicate](UiDriver&, std::string&) { return predicate(); }, cap);
}

UiSteps& UiSteps::WaitOpen(int window, int cap)
{
    return AddWait("wait until window " + std::to_string(window) + " is open",
                   [window](UiDriver& driver, std::string&) {
                       Wnd* found = driver.FindWindow(window);
                       return found && driver.IsAttached(found);
                   },
                   cap);
}

// A window missing from the registry counts as closed, just like one that is detached.
UiSteps& UiSteps::WaitClosed(int window, int cap)
{
    return AddWait("wait until window " + std::to_string(window) + " is closed",
                   [window](UiDriver& driver, std::string&) {
                       Wnd* found = driver.FindWindow(window);
                       return !found || !driver.IsAttached(found);
                   },
                   cap);
}

void UiSteps::Fail(UiDriver& driver, const std::string& what, const std::string& reason)
{
    // Built before the queue is cleared, because the name may be a reference into the front step,
    // which the clear destroys.
    if (m_failure.empty())
        m_failure = "step \"" + what + "\": " + reason;
    m_steps.clear();
    driver.EndAllModals();
}

void UiSteps::Abandon(UiDriver& driver, const std::string& reason)
{
    Fail(driver, m_steps.empty() ? std::string("(none left)") : m_steps.front().what, reason);
}

void UiSteps::RunPass(UiDriver& driver)
{
    if (m_steps.empty())
        return;
    Step& front = m_steps.front();
    // A waiting step runs while still at the front, so its closure must not start a nested pass:
    // that pass would run the same step again.
    if (front.waits) {
        std::string failure;
        if (front.run(driver, failure)) {
            m_steps.pop_front();
        } else if (!failure.empty()) {
            // A reason means the wait can't succeed, so it fails at once; false without a reason
            // only uses up a pass.
            Fail(driver, front.what, failure);
        } else if (++front.passes >= front.cap) {
            // With a cap of 3 the condition is asked three times, and the third false fails the
            // step.
            Fail(driver, front.what, "not reached in " + std::to_string(front.cap) + " frames");
        }
        return;
    }
    // Taken off before it runs: what it starts may run the next steps in a nested loop.
    const Step step = std::move(front);
    // The step was moved into a local, so its closure and name outlive this pop and any clearing
    // of the queue by a nested pass.
    m_steps.pop_front();
    std::string failure;
    if (!step.run(driver, failure))
        Fail(driver, step.what, failure);
}

}  // namespace gamerun
