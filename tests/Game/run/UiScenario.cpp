#include "UiScenario.h"

#include "Core/Kernel.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/IUiManager.h"
#include "GameRun.h"
#include "dxrender9/IDevice.h"
#include "support/MouseEvents.h"

#include <SDL.h>

#include <sstream>

namespace gamerun {

namespace {

// Each direct child of the path below the window; "#id" finds one by control id.
Wnd* Descend(Wnd* window, const std::string& path, std::string& reason)
{
    std::istringstream names(path);
    for (std::string name; window && std::getline(names, name, '/');) {
        Wnd* child = name.size() > 1 && name[0] == '#' ? window->FindChildById(std::stoi(name.substr(1)))
                                                         : dynamic_cast<Wnd*>(window->FindChild(name.c_str()));
        if (!child)
            reason = "no control \"" + name + "\"";
        window = child;
    }
    return window;
}

// Whether a person could use the window: it and every ancestor below the root shown, none
// disabled.
bool Usable(const Wnd* window, std::string& reason)
{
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
    const UiRect r = window->GetRect();
    const CVector2 centre {r.x + r.width / 2, r.y + r.height / 2};
    const Wnd* parent = window->GetParentWnd();
    return parent ? parent->ClientToScreen(centre) : centre;
}

std::string Describe(const UiTarget& target)
{
    return "window " + std::to_string(target.window) + (target.path.empty() ? "" : " \"" + target.path + "\"");
}

}  // namespace

Wnd* FindUiControl(UiDriver& driver, const UiTarget& target, std::string& reason)
{
    Wnd* window = driver.FindWindow(target.window);
    if (!window || !driver.IsAttached(window)) {
        reason = window ? "not attached" : "no such window";
        return nullptr;
    }
    Wnd* control = target.path.empty() ? window : Descend(window, target.path, reason);
    return control && Usable(control, reason) ? control : nullptr;
}

UiSteps& UiSteps::Add(const std::string& what, std::function<bool(UiDriver&, std::string&)> run)
{
    m_steps.push_back({what, std::move(run)});
    return *this;
}

UiSteps& UiSteps::AddWait(const std::string& what, std::function<bool(UiDriver&, std::string&)> run, int cap)
{
    m_steps.push_back({what, std::move(run), cap, 0, true});
    return *this;
}

UiSteps& UiSteps::Aim(const std::string& what, const UiTarget& target, std::shared_ptr<CVector2> at)
{
    return Add(what, [target, at](UiDriver& driver, std::string& failure) {
        Wnd* control = FindUiControl(driver, target, failure);
        if (!control)
            return false;
        *at = Centre(control);
        driver.PushMouse(SDL_MOUSEMOTION, at->x, at->y, 0, 0);
        return true;
    });
}

UiSteps& UiSteps::Button(const std::string& what, std::shared_ptr<CVector2> at, int button, bool pressed, int clicks)
{
    return Add(what, [at, button, pressed, clicks](UiDriver& driver, std::string&) {
        driver.PushMouse(pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, at->x, at->y, button, clicks);
        return true;
    });
}

// The mouse moves onto the control, then each press and release comes in a pass of its own, as
// the input layer reads them.
UiSteps& UiSteps::Mouse(const std::string& what, const UiTarget& target, int button, int clicks)
{
    const std::string name = what + " " + Describe(target);
    auto at = std::make_shared<CVector2>(0.0f, 0.0f);
    Aim(name, target, at);
    for (int click = 1; click <= clicks; ++click)
        Button(name, at, button, true, click).Button(name, at, button, false, click);
    return *this;
}

UiSteps& UiSteps::Click(const UiTarget& target) { return Mouse("click", target, SDL_BUTTON_LEFT, 1); }
UiSteps& UiSteps::DoubleClick(const UiTarget& target) { return Mouse("double click", target, SDL_BUTTON_LEFT, 2); }
UiSteps& UiSteps::RightClick(const UiTarget& target) { return Mouse("right click", target, SDL_BUTTON_RIGHT, 1); }
UiSteps& UiSteps::MoveTo(const UiTarget& target) { return Mouse("move to", target, 0, 0); }

UiSteps& UiSteps::Drag(const UiTarget& from, const UiTarget& to)
{
    const std::string name = "drag " + Describe(from) + " to " + Describe(to);
    auto start = std::make_shared<CVector2>(0.0f, 0.0f), end = std::make_shared<CVector2>(0.0f, 0.0f);
    return Aim(name, from, start)
        .Button(name, start, SDL_BUTTON_LEFT, true, 1)
        .Aim(name, to, end)
        .Button(name, end, SDL_BUTTON_LEFT, false, 1);
}

UiSteps& UiSteps::Wheel(const UiTarget& target, int notches)
{
    return Add("wheel " + Describe(target), [target, notches](UiDriver& driver, std::string& failure) {
        Wnd* control = FindUiControl(driver, target, failure);
        if (!control)
            return false;
        const CVector2 at = Centre(control);
        driver.PushMouse(SDL_MOUSEMOTION, at.x, at.y, 0, 0);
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
    if (front.waits) {
        std::string failure;
        if (front.run(driver, failure)) {
            m_steps.pop_front();
        } else if (++front.passes >= front.cap) {
            Fail(driver, front.what, "not reached in " + std::to_string(front.cap) + " frames");
        }
        return;
    }
    // Taken off before it runs: what it starts may run the next steps in a nested loop.
    const Step step = std::move(front);
    m_steps.pop_front();
    std::string failure;
    if (!step.run(driver, failure))
        Fail(driver, step.what, failure);
}

// The running game as the steps see it.
class GameDriver final : public UiDriver {
public:
    using TakePicture = std::function<void(const std::string& name, bool golden)>;
    GameDriver(ScenarioGame& game, TakePicture picture) : m_game(game), m_picture(std::move(picture)) {}

    Wnd* FindWindow(int id) override
    {
        ref_ptr<Wnd> window;
        if (IUiManager* ui = m_game.GetUiManager())
            ui->GetWindow(window, id);
        return window.get();
    }
    bool IsAttached(const Wnd* window) override
    {
        return m_game.GetRootWindow() && m_game.GetRootWindow()->Contains(window);
    }
    void PushMouse(int type, float x, float y, int button, int clicks) override
    {
        ToPixels(x, y);
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = Window();
            event.motion.x = int(x);
            event.motion.y = int(y);
            event.motion.xrel = 1;
        } else {
            event.button.windowID = Window();
            event.button.button = uint8_t(button);
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = uint8_t(clicks);
            event.button.x = int(x);
            event.button.y = int(y);
        }
        EXPECT_EQ(SDL_PushEvent(&event), 1);
    }
    void PushWheel(float, float, int notches) override
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = Window();
        event.wheel.y = notches;
        EXPECT_EQ(SDL_PushEvent(&event), 1);
    }
    void PushKey(int scancode, int modifiers, bool pressed) override
    {
        SDL_Event event{};
        event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = Window();
        event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_Scancode(scancode);
        event.key.keysym.mod = uint16_t(modifiers);
        EXPECT_EQ(SDL_PushEvent(&event), 1);
    }
    void PushText(const std::string& text) override
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = Window();
        text.copy(event.text.text, sizeof(event.text.text) - 1);
        EXPECT_EQ(SDL_PushEvent(&event), 1);
    }
    void Console(const std::string& line) override { gamerun::Console(line); }
    bool Script(const std::string& text, std::string& error) override
    {
        ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
        const int result = scripts ? scripts->Execute(text.c_str(), "ui scenario") : SCRIPT_OK - 1;
        if (result == SCRIPT_OK)
            return true;
        error = scripts ? scripts->GetErrorText(result).c_str() : "no script server";
        return false;
    }
    void Picture(const std::string& name, bool golden) override
    {
        if (m_picture)
            m_picture(name, golden);
    }
    void EndAllModals() override
    {
        if (WndStation* root = m_game.GetRootWindow())
            root->EndAllModals();
    }

private:
    uint32_t Window() { return SDL_GetWindowID(static_cast<SDL_Window*>(m_game.GetWindowHandle())); }
    void ToPixels(float& x, float& y)
    {
        if (m_game.GetDevice())
            m_game.GetDevice()->VirtualToScreen(x, y);
    }

    ScenarioGame& m_game;
    TakePicture m_picture;
};

void GameRun::StartFrontEnd(Launch launch)
{
    launch.interface = Interface::kRegistry;
    launch.variables = WithUiDefaults(launch.variables, {{"profile", "tester"}});
    const auto prepare = launch.prepare;
    launch.prepare = [prepare](const std::filesystem::path& folder) {
        WriteTesterProfile(folder);
        if (prepare)
            prepare(folder);
    };
    ASSERT_TRUE(Start(launch));
    StepWhile([&] { return game().GetGameMode() != CTessark3d::kGameModeMainMenu; }, kUiStartCap);
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
}

void GameRun::StartTesterOnWithUi(const std::string& level, Launch launch)
{
    launch.interface = Interface::kRegistry;
    launch.variables = WithUiDefaults(launch.variables, {{"profile", "tester"}, {"timer_timestepvalue", "40"}});
    launch.arguments = {"-con", "-map", level};
    const auto prepare = launch.prepare;
    launch.prepare = [prepare](const std::filesystem::path& folder) {
        WriteTesterProfile(folder);
        if (prepare)
            prepare(folder);
    };
    ASSERT_TRUE(Start(launch));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
}

testsupport::ConfigVariables GameRun::WithUiDefaults(const testsupport::ConfigVariables& own,
                                                     const testsupport::ConfigVariables& start)
{
    const std::string width = std::to_string(kUiWidth), height = std::to_string(kUiHeight);
    testsupport::ConfigVariables variables = {{"autoPlayVideo", "no"},  {"r_width", width},
                                              {"r_height", height},      {"r_desiredWidth", width},
                                              {"r_desiredHeight", height}};
    variables.insert(variables.end(), start.begin(), start.end());
    // The scenario's own settings come last and so win.
    variables.insert(variables.end(), own.begin(), own.end());
    return variables;
}

void GameRun::RunUi(UiSteps& steps, int frameCap)
{
    GameDriver driver(game(), [this](const std::string& name, bool golden) { ShotOfUi(name, golden); });
    int passes = 0;
    game().onLoopPass = [&] {
        if (++passes > frameCap && !steps.Failure().size())
            steps.Abandon(driver, "the run reached its cap of " + std::to_string(frameCap) + " frames");
        steps.RunPass(driver);
    };
    while (!steps.Empty() && passes <= frameCap && Step()) {
    }
    if (!steps.Empty())
        steps.Abandon(driver, "the run reached its cap of " + std::to_string(frameCap) + " frames");
    // A modal window ended by the failure closes at the next dispatches.
    StepFrames(2);
    game().onLoopPass = nullptr;
    EXPECT_TRUE(steps.Failure().empty()) << steps.Failure();
}

void GameRun::ShotOfUi(const std::string& step, bool golden)
{
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    Shot(name + "_" + step, golden, kUiShotWidth, kUiShotHeight);
}

Wnd* GameRun::UiWindow(int id)
{
    GameDriver driver(game(), nullptr);
    return driver.FindWindow(id);
}

Wnd* GameRun::UiControl(const UiTarget& target)
{
    GameDriver driver(game(), nullptr);
    std::string reason;
    Wnd* window = driver.FindWindow(target.window);
    return window && !target.path.empty() ? Descend(window, target.path, reason) : window;
}

bool GameRun::IsOpen(int id) { return game().GetUiManager() && game().GetUiManager()->IsWindowOpen(id); }

int GameRun::TopModalId()
{
    WndStation* root = game().GetRootWindow();
    Wnd* top = root ? root->GetTopModal() : nullptr;
    return top ? top->GetRegistryId() : -1;
}

std::string GameRun::Caption(const UiTarget& target)
{
    Wnd* control = UiControl(target);
    return control ? control->GetCaption().c_str() : "";
}

bool GameRun::IsEnabled(const UiTarget& target)
{
    Wnd* control = UiControl(target);
    return control && !(control->GetStyle() & WS_DISABLED);
}

bool GameRun::IsChecked(const UiTarget& target)
{
    auto* check = dynamic_cast<CheckWnd*>(UiControl(target));
    return check && check->IsChecked();
}

}  // namespace gamerun
