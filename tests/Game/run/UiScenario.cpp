/*
 * Lets a test run a queue of interface steps against the running game. GameDriver turns each step
 * into SDL events, window lookups, script calls or pictures, and the GameRun methods start the
 * game, install a hook on its loop pass and step frames. StepsHook advances the queue on each pass
 * and counts passes. FinishUi keeps stepping until the queue is empty or the cap is passed, then
 * removes the hook, which holds references to the caller's locals. The query methods at the end
 * read window state directly, without the queue.
 */
#include "UiScenario.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "GameRun.h"
#include "dxrender9/IDevice.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/SdlInputEvent.h"
#include "support/MouseEvents.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>
#include <SDL_video.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>


namespace gamerun {

// The running game as the steps see it.
class GameDriver final : public UiDriver {
public:
    using TakePicture = std::function<void(const std::string& name, bool golden)>;
    GameDriver(ScenarioGame& game, TakePicture picture) : m_game(game), m_picture(std::move(picture)) {}

    // The local reference ends with the call, so the caller gets a borrowed pointer that must not
    // be kept across frames without a check. Null when there is no interface manager.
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
    void PushMouse(Mouse input, float x, float y, int button, int clicks) override
    {
        // Steps speak in layout units, so the point is converted before it is cut to whole pixels:
        // in a 512 x 384 window the point (600, 400) of the 1024 x 768 layout becomes (300, 200).
        ToPixels(x, y);
        SDL_Event event{};
        event.type = input == Mouse::kMove ? SDL_MOUSEMOTION
                                           : (input == Mouse::kPress ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
        if (input == Mouse::kMove) {
            event.motion.windowID = Window();
            event.motion.x = int(x);
            event.motion.y = int(y);
            // A fixed relative motion, not the distance from the last position; yrel stays 0.
            event.motion.xrel = 1;
        } else {
            event.button.windowID = Window();
            event.button.button = uint8_t(button);
            event.button.state = input == Mouse::kPress ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = uint8_t(clicks);
            event.button.x = int(x);
            event.button.y = int(y);
        }
        // SDL copies the event into its queue, so a local one is enough. The result is 1 only when
        // it was queued; a filtered event gives 0 and an error a negative value.
        EXPECT_EQ(SDL_PushEvent(&event), 1);
    }
    // The coordinates are ignored and the event carries only the notches, so a step that cares
    // where the pointer is has to move it first.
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
        // Only the scan code and modifiers are filled in; keysym.sym stays 0, so a reader of key
        // symbols would see no key here.
        event.key.keysym.scancode = SDL_Scancode(scancode);
        event.key.keysym.mod = uint16_t(modifiers);
        EXPECT_EQ(SDL_PushEvent(&event), 1);
    }
    // The game reads characters from key presses in its US keyboard table: each character is
    // typed by its key, with the left Shift held where the table needs it.
    void PushText(const std::string& text) override
    {
        for (char c : text) {
            const auto [scancode, shift] = KeyOfCharacter(c);
            EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << "no key types '" << c << "'";
            // The expectation above records the failure without leaving the loop, so the character
            // is skipped here and the rest of the text is still typed.
            if (scancode == SDL_SCANCODE_UNKNOWN)
                continue;
            // 'A' gives four events: Shift down, A down and A up with the Shift modifier, Shift up
            // with none. Releasing Shift for each character keeps it from leaking into the next
            // one.
            if (shift)
                PushKey(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, true);
            PushKey(scancode, shift ? KMOD_LSHIFT : 0, true);
            PushKey(scancode, shift ? KMOD_LSHIFT : 0, false);
            if (shift)
                PushKey(SDL_SCANCODE_LSHIFT, 0, false);
        }
    }
    // Reads only the first binding of the impulse in the current control mode. An empty result
    // means either no binding or one that the keyboard cannot produce.
    std::vector<int> KeysOfImpulse(int impulse) override
    {
        tkx::Vector<tkx::Vector<int>> bindings;
        if (tkx::GameImpulse* impulses = m_game.GetImpulses())
            impulses->GetBindings(bindings, impulse, m_game.GetControlMode());
        std::vector<int> keys;
        for (int code : bindings.empty() ? tkx::Vector<int>() : bindings.front()) {
            const int scancode = SdlScancodeOf(code);
            // One code without a scan code voids the whole binding, since pressing only part of a
            // key combination would be a different input.
            if (scancode < 0)
                return {};
            keys.push_back(scancode);
        }
        return keys;
    }
    // The qualified name is needed: a plain Console(line) would call this method again without
    // end.
    void Console(const std::string& line) override { gamerun::Console(line); }
    bool Script(const std::string& text, std::string& error) override
    {
        ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
        // Without a script server the result is simply made different from SCRIPT_OK, so that
        // control reaches the error branch below.
        const int result = scripts ? scripts->Execute(text.c_str(), "ui scenario") : SCRIPT_OK - 1;
        if (result == SCRIPT_OK)
            return true;
        error = scripts ? scripts->GetErrorText(result).c_str() : "no script server";
        return false;
    }
    // Does nothing when the driver was built without a callback, as UiWindow and UiControl do.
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
    // The SDL scan code of an engine key code (the merged Ctrl, Alt and Shift as their left
    // keys); -1 for a code off the keyboard.
    static int SdlScancodeOf(int code)
    {
        static const std::pair<int, int> kMerged[] = {
            {tkx::KEY_CONTROL, tkx::KEY_LCONTROL}, {tkx::KEY_ALT, tkx::KEY_LALT}, {tkx::KEY_SHIFT, tkx::KEY_LSHIFT}};
        for (const auto& [merged, left] : kMerged)
            if (code == merged)
                code = left;
        // The known mapping runs from SDL to engine codes, so it is inverted by search; the lowest
        // matching scan code wins. The search starts at 1 because 0 is SDL's unknown key.
        for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode)
            if (platform::ScanCodeFromSdl(scancode) == code)
                return scancode;
        return -1;
    }
    // The key of a character on a US keyboard and whether Shift goes with it.
    static std::pair<SDL_Scancode, bool> KeyOfCharacter(char c)
    {
        // The two strings are parallel and must keep the same length and order: '!' is at index 1
        // of the first and gives '1', '?' is at index 20 and gives '/'.
        static constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?", kUnshifted = "`1234567890-=[]\\;',./";
        bool shift = false;
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
            shift = true;
        } else if (const size_t at = kShifted.find(c); at != std::string_view::npos) {
            c = kUnshifted[at];
            shift = true;
        }
        // The cast through unsigned char keeps bytes above 127 from turning into negative key
        // codes. A character without a key gives SDL_SCANCODE_UNKNOWN, which PushText reports.
        return {SDL_GetScancodeFromKey(SDL_Keycode(static_cast<unsigned char>(c))), shift};
    }
    uint32_t Window() { return SDL_GetWindowID(static_cast<SDL_Window*>(m_game.GetWindowHandle())); }
    void ToPixels(float& x, float& y)
    {
        if (m_game.GetDevice())
            m_game.GetDevice()->VirtualToScreen(x, y);
    }

    ScenarioGame& m_game;
    TakePicture m_picture;
};

// With passLoadingWait false, this may return either in the main menu or with the loading screen
// still waiting for its key. A failed ASSERT leaves only this method, so callers go on unless they
// check for it.
void GameRun::StartFrontEnd(Launch launch, bool passLoadingWait)
{
    ASSERT_TRUE(Start(UiLaunch(std::move(launch), {{"profile", "tester"}})));
    StepWhile([&] { return game().GetGameMode() != CTessark3d::kGameModeMainMenu && !IsLoadingScreenWaiting(); },
              kUiStartCap);
    if (!passLoadingWait)
        return;
    PassLoadingWait();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
}

void GameRun::StartTesterOnWithUi(const std::string& level, Launch launch)
{
    // Replaces any arguments the caller put into the launch; the caller's variables are kept and
    // override the ones given below.
    launch.arguments = {"-con", "-map", level};
    ASSERT_TRUE(Start(UiLaunch(std::move(launch), {{"profile", "tester"}, {"timer_timestepvalue", "40"}})));
    PassLoadingWait();
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
}

bool GameRun::IsLoadingScreenWaiting()
{
    // The cast gives null both for a missing window and for one of another type, so either counts
    // as not waiting.
    const auto* screen = dynamic_cast<const LoadingScreen*>(UiWindow(LoadingScreen::kWindowId));
    return screen && screen->IsWaitingForKey();
}

void GameRun::PassLoadingWait()
{
    // Makes the call harmless when no loading screen is up.
    if (!dynamic_cast<const LoadingScreen*>(UiWindow(LoadingScreen::kWindowId)))
        return;
    StepWhile([&] { return !IsLoadingScreenWaiting(); }, kUiStartCap);
    // StepWhile can also end at its cap, so the state is checked before the key is sent; a key
    // tapped too early would not answer the wait.
    ASSERT_TRUE(IsLoadingScreenWaiting()) << "the loading screen waits for a key";
    TapKey(SDL_SCANCODE_SPACE);
    StepWhile([&] { return IsOpen(LoadingScreen::kWindowId); }, kUiStartCap);
    // The closed screen's event 70 sets the game mode back.
    StepFrames(2);
}

Launch GameRun::UiLaunch(Launch launch, const testsupport::ConfigVariables& start)
{
    launch.interface = Interface::kRegistry;
    testsupport::ConfigVariables variables = WindowVariables(kUiWidth, kUiHeight);
    variables.emplace_back("autoPlayVideo", "no");
    variables.insert(variables.end(), start.begin(), start.end());
    // The scenario's own settings come last and so win.
    variables.insert(variables.end(), launch.variables.begin(), launch.variables.end());
    launch.variables = variables;
    // The earlier callback is captured by value, because this assignment replaces it and the
    // launch is returned to the caller. It runs after the profile is written, so a scenario can
    // still change that profile.
    launch.prepare = [prepare = launch.prepare](const std::filesystem::path& folder) {
        WriteTesterProfile(folder);
        if (prepare)
            prepare(folder);
    };
    return launch;
}

testsupport::ConfigVariables GameRun::WindowVariables(int width, int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return {{"r_width", w}, {"r_height", h}, {"r_desiredWidth", w}, {"r_desiredHeight", h}};
}

// Appending puts this size after the caller's own variables and, once UiLaunch has merged them,
// after its 512 x 384 too, so 320 x 240 wins. ShotOfUi expects the larger width, so such a run
// cannot take interface pictures.
Launch GameRun::UnseenUi(Launch launch)
{
    const testsupport::ConfigVariables window = WindowVariables(kUnseenUiWidth, kUnseenUiHeight);
    launch.variables.insert(launch.variables.end(), window.begin(), window.end());
    return launch;
}

namespace {

// The per-pass hook that runs the steps; the pass after the cap fails them.
std::function<void()> StepsHook(UiSteps& steps, UiDriver& driver, int& passes, int frameCap)
{
    // Steps, driver and counter are held by reference and must outlive the hook. Passes of nested
    // modal loops count too, so a step stuck inside a dialog still meets the cap.
    return [&steps, &driver, &passes, frameCap] {
        // With a cap of 200, pass 201 abandons the steps. The check for an existing failure keeps
        // the first message from being overwritten.
        if (++passes > frameCap && !steps.Failure().size())
            steps.Abandon(driver, "the run reached its cap of " + std::to_string(frameCap) + " frames");
        steps.RunPass(driver);
    };
}

}  // namespace

void GameRun::RunUi(UiSteps& steps, int frameCap)
{
    GameDriver driver(game(), [this](const std::string& name, bool golden) { ShotOfUi(name, golden); });
    int passes = 0;
    game().onLoopPass = StepsHook(steps, driver, passes, frameCap);
    FinishUi(steps, driver, passes, frameCap);
}

void GameRun::StartFrontEndWithUi(Launch launch, UiSteps& steps, int frameCap)
{
    std::unique_ptr<GameDriver> driver;
    int passes = 0;
    // The hook is installed from this callback so that steps can already run while the game
    // starts; those passes count towards frameCap. The earlier callback is moved into the new one
    // and still runs first. Locals are captured by reference, so the callback must not run after
    // this method returns.
    launch.made = [&, made = std::move(launch.made)] {
        if (made)
            made();
        driver = std::make_unique<GameDriver>(
            game(), [this](const std::string& name, bool golden) { ShotOfUi(name, golden); });
        game().onLoopPass = StepsHook(steps, *driver, passes, frameCap);
    };
    StartFrontEnd(std::move(launch));
    // The driver is null if the start failed before the callback ran. Otherwise FinishUi runs even
    // after a failed start, because the hook refers to locals of this method and has to be
    // removed.
    if (driver)
        FinishUi(steps, *driver, passes, frameCap);
}

void GameRun::FinishUi(UiSteps& steps, UiDriver& driver, int& passes, int frameCap)
{
    // The comparison lets pass frameCap + 1 happen, the one in which the hook itself gives up.
    // Step returning false ends the loop early.
    while (!steps.Empty() && passes <= frameCap && Step()) {
    }
    if (!steps.Empty())
        steps.Abandon(driver, "the run reached its cap of " + std::to_string(frameCap) + " frames");
    // A modal window ended by the failure closes at the next dispatches.
    StepFrames(2);
    // Cleared only after the two closing frames, which still run the hook, and before the driver
    // and counter go out of scope in the caller.
    game().onLoopPass = nullptr;
    EXPECT_TRUE(steps.Failure().empty()) << steps.Failure();
}

// The picture is named after the running test in lower case plus the step: test OpensMap with step
// "menu" gives "opensmap_menu". It needs a running test, since current_test_info() is null outside
// one.
void GameRun::ShotOfUi(const std::string& step, bool golden)
{
    EXPECT_EQ(CVAR(r_width).GetI(), kUiWidth) << step << ": an interface picture needs the interface's window";
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    Shot(name + "_" + step, golden, kUiWidth, kUiHeight);
}

Wnd* GameRun::UiWindow(int id)
{
    GameDriver driver(game(), nullptr);
    return driver.FindWindow(id);
}

// An empty path means the window itself. The reason for a failed descent is dropped, so callers
// see only the returned pointer.
Wnd* GameRun::UiControl(const UiTarget& target)
{
    GameDriver driver(game(), nullptr);
    std::string reason;
    Wnd* window = driver.FindWindow(target.window);
    return window && !target.path.empty() ? DescendUiPath(window, target.path, reason) : window;
}

bool GameRun::IsOpen(int id) { return game().GetUiManager() && game().GetUiManager()->IsWindowOpen(id); }

int GameRun::TopModalId()
{
    WndStation* root = game().GetRootWindow();
    Wnd* top = root ? root->GetTopModal() : nullptr;
    return top ? top->GetRegistryId() : -1;
}

// Predicts the id after the highest one in use, but never below kFixedIdLimit: a highest id of
// kFixedIdLimit + 4 gives kFixedIdLimit + 5, and lower ids give the limit itself. Nothing is
// reserved, so a window opened in between makes the answer stale.
int GameRun::NextUiWindowId()
{
    const auto* registry = dynamic_cast<const GameUiManager*>(game().GetUiManager());
    const std::vector<int> ids = registry ? registry->GetWindowIds() : std::vector<int>();
    return std::max(BrakkUiManager::kFixedIdLimit, ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end()) + 1);
}

// A missing control and a blank caption both give an empty string.
std::string GameRun::Caption(const UiTarget& target)
{
    Wnd* control = UiControl(target);
    return control ? control->GetCaption().c_str() : "";
}

// False for a missing control as well, so a false result alone does not prove that the control is
// there and disabled.
bool GameRun::IsEnabled(const UiTarget& target)
{
    Wnd* control = UiControl(target);
    return control && !(control->GetStyle() & WS_DISABLED);
}

// Tries each list type in turn, because the selection is read through the concrete class; -1 also
// stands for a missing control or one of another type.
int GameRun::Selection(const UiTarget& target)
{
    Wnd* control = UiControl(target);
    if (const auto* list = dynamic_cast<const StringsListBoxWnd*>(control))
        return list->GetCurSel();
    if (const auto* list = dynamic_cast<const FormattedStringsListBoxWnd*>(control))
        return list->GetCurSel();
    if (const auto* combo = dynamic_cast<const ComboBoxWnd*>(control))
        return combo->GetCurSel();
    return -1;
}

bool GameRun::IsChecked(const UiTarget& target)
{
    auto* check = dynamic_cast<CheckWnd*>(UiControl(target));
    return check && check->IsChecked();
}

// Only queues the steps: open the list, give it two frames, click the entry, check the caption.
// The lambdas copy combo and text because they run later, when the caller's arguments may be gone.
void GameRun::PickEntry(UiSteps& steps, const UiTarget& combo, const std::string& text)
{
    steps.Click({combo.window, combo.path + "/#" + std::to_string(ComboBoxWnd::kToggleId)})
        .Frames(2)
        .ClickAt({combo.window, combo.path + "/#" + std::to_string(ComboBoxWnd::kListId)},
                 [this, combo, text] { return EntryPoint(combo, text); })
        .Check(combo.path + " shows " + text, [this, combo, text] { return Caption(combo) == text; });
}

// Called when the click is due, so the point comes from the list as it then stands. The first
// entry with equal text wins; a missing combo, list or entry gives (0, 0).
CVector2 GameRun::EntryPoint(const UiTarget& combo, const std::string& text)
{
    const auto* box = dynamic_cast<ComboBoxWnd*>(UiControl(combo));
    if (!box || !box->GetList())
        return {0, 0};
    for (int i = 0; i < box->GetCount(); ++i)
        if (box->GetString(i) == text.c_str()) {
            const UiRect line = box->GetList()->GetItemRect(i);
            const UiRect client = box->GetList()->GetClientRect();
            // The line's rectangle is added to the client area's origin, then the point goes 10
            // units in and to mid-height: client (100, 200) with a line at (0, 32) of height 16
            // gives (110, 240).
            return {client.x + line.x + 10, client.y + line.y + line.height / 2};
        }
    return {0, 0};
}

}  // namespace gamerun
