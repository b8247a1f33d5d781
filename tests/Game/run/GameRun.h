// The acceptance test of the running game: each scenario is a test of the fixture GameRun and
// runs in a process of its own (GameRunMain.cpp), in a temporary copy of the game folder's data
// with the test configuration tests/data/game/config.cfg and the scenario's own settings. The
// game is started as the executable starts it (GameEntry.h), with a recording interface manager
// unless the scenario asks for another; the scenario then steps the main loop a pass at a time,
// runs console lines, presses keys, takes screenshots and reads the game's log. At its end the
// log, the screenshots (PNG) and the profiles are left in the scenario's output folder.
//
// A new scenario: TEST_F(GameRun, Name) { Start({...}); ... }.
#pragma once
#include "Game/Application/CTessark3d.h"
#include "Screenshot.h"
#include "UiScenario.h"
#include "support/game/GameFolderCopy.h"
#include "support/game/RecordingUiManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class WeatherManager;
namespace ai {
class Vehicle;
}
namespace tkx {
class ISoundManager;
}

namespace gamerun {

// What the test program was given.
struct RunOptions {
    std::filesystem::path game;    // the assembled game folder
    std::filesystem::path source;  // the repository
    std::filesystem::path out;     // the scenarios' output folders go below it
    bool updateGolden = false;     // the screenshots become the golden pictures
};
RunOptions& Options();

// The frames the scenarios step before a screenshot of a level.
inline constexpr int kShotFrames = 30;
// The frames of 40 ms (StepFramesInTime) in which the chase camera swings round behind the
// player's vehicle once the scenario has set it down or turned it, before its picture.
inline constexpr int kChaseFrames = 60;
// How far a loaded vehicle may stand from where it was saved.
inline constexpr float kLoadedPlaceTolerance = 0.01f;
// A second of the scenarios' fixed step: 25 frames of 40 ms.
inline constexpr int kSecondOfFrames = 25;
// A fixed step of 0 ms: the game's clock stands at 0, so the water, the grass and the sky of a
// picture are the same however many frames came before it.
inline const std::pair<std::string, std::string> kStoppedClock{"timer_timestepvalue", "0"};
// The line run by the game's console as typed.
void Console(const std::string& line);
// The hauler at rest on the ground at (x, z), facing -z (Dust Town's gate from the road).
void PlaceHauler(ai::Vehicle& hauler, float x, float z);
// The unit direction of v in the ground plane (its height dropped).
CVector GroundDirection(CVector v);
// The level's clear weather instead of the one drawn at its load, so that no rain crosses the
// pictures; null without a weather manager.
WeatherManager* ClearWeather();
// The whole file, empty when it can't be read.
std::string ReadText(const std::filesystem::path& path);
// Whether the sound manager's channel dump, the last lines of the log ("channel: sound" after
// its heading), holds a sound of the music group.
bool DumpShowsMusic(const std::vector<std::string>& log, tkx::ISoundManager& sound);
// The value text of the parameter in the text of a profile file; "(none)" when it lacks it.
std::string ProfileValue(const std::string& profile, const std::string& param);
// The profile "tester" on record in the game folder (a Launch's prepare).
void WriteTesterProfile(const std::filesystem::path& folder);
// The test script bonus_pickup.lua (MoveHaulerOnto) in the game folder's scripts (a Launch's
// prepare).
void CopyBonusScript(const std::filesystem::path& folder);

// Which interface manager the game gets.
enum class Interface {
    kRecording,    // the recording manager of the fixture
    kNotMade,      // a registered class whose object can't be made
    kFailingInit,  // the recording manager, whose Init fails
    kRegistry,     // whatever the class registry holds, as in the game
};

struct Launch {
    // Settings on top of the test configuration.
    testsupport::ConfigVariables variables;
    // The program's arguments.
    std::vector<std::string> arguments;
    Interface interface = Interface::kRecording;
    // Runs in the game folder before the game is made.
    std::function<void(const std::filesystem::path& folder)> prepare;
    // Runs once the game is made, before its start-up (its console is there).
    std::function<void()> made;
    // Runs just before the game logic is made.
    std::function<void()> beforeGameLogic;
};

struct SentEvent {
    int type;
    int i0;
    int i1;
    bool operator==(const SentEvent&) const = default;
};

class ScenarioGame final : public CTessark3d {
public:
    static constexpr uint32_t kRandomSeed = 1;

    ScenarioGame(const Launch& launch, test::RecordingUiManager& ui) : m_launch(launch), m_ui(ui) {}

    bool CreateUiManager(IUiManager*& manager) override;
    // The game's media, then the generator seeded with kRandomSeed (the game seeds it from the
    // clock); every change of the game mode, which comes before each level load, seeds it again,
    // so that a level draws the same weather whenever it loads.
    bool InitMedia() override;
    bool PreInit() override;
    int OnEvent(const tkx::ApplicationEvent& event) override;
    // The pass hook of the main loop and of every nested loop, then the game's own.
    void OnLoopPass() override;

    // Runs at the start of every pass while set (the interface kit's queue).
    std::function<void()> onLoopPass;

    // The game-defined events the application was sent or dispatched, in order.
    std::vector<SentEvent> events;

private:
    const Launch& m_launch;
    test::RecordingUiManager& m_ui;
};

class GameRun : public ::testing::Test {
protected:
    GameRun();
    ~GameRun() override;

    // Prepares the folder and starts the game; false when the start-up failed.
    bool Start(const Launch& launch);
    // The level started from the command line for the profile "tester" (no intro, steps of
    // 40 ms) and one pass run; a fatal failure unless the game plays it.
    void StartTesterOn(const std::string& level);
    void StartTesterOnDemo() { StartTesterOn("demo"); }

    // Interface scenarios (UiScenario.cpp): the game with the interface manager of the class
    // registry in a window of kUiWidth x kUiHeight, the profile "tester" current, no intro.
    // StartFrontEnd steps until the main-menu level runs; StartTesterOnWithUi plays the level.
    // Both press a key once the loading screen waits for one; without passLoadingWait the front
    // end stops at that wait.
    void StartFrontEnd(Launch launch, bool passLoadingWait = true);
    void StartTesterOnWithUi(const std::string& level, Launch launch = {});
    // The launch of an interface scenario that takes no picture of the interface's layout (none,
    // or of a fade measured by its brightness), in the window of kUnseenUiWidth x
    // kUnseenUiHeight; ShotOfUi fails in it.
    static Launch UnseenUi(Launch launch = {});
    // The loading screen (window 41) waits for a key; false without one.
    bool IsLoadingScreenWaiting();
    // Steps until the loading screen waits, presses a key and steps until it has closed;
    // nothing when window 41 is no loading screen.
    void PassLoadingWait();
    // Steps passes until the queue is empty; a step that fails or the cap fails the scenario.
    void RunUi(UiSteps& steps, int frameCap);
    // StartFrontEnd whose steps run from the game's first pass, inside the modal windows the
    // start-up shows before the main menu (a first start's new-profile dialog), and on until
    // they are done.
    void StartFrontEndWithUi(Launch launch, UiSteps& steps, int frameCap);
    // The picture <scenario>_<step>.png of the frame drawn last, the kUiWidth x kUiHeight window
    // unscaled.
    void ShotOfUi(const std::string& step, bool golden);
    // The registry's window, a control below it (null when missing), and what a person sees of
    // it.
    Wnd* UiWindow(int id);
    Wnd* UiControl(const UiTarget& target);
    bool IsOpen(int id);
    // The registry id of the station's top modal window; -1 without one.
    int TopModalId();
    // The registry's id that the next window added in play takes: the one after the highest
    // taken, at least the first id the registry hands out.
    int NextUiWindowId();
    std::string Caption(const UiTarget& target);
    bool IsEnabled(const UiTarget& target);
    bool IsChecked(const UiTarget& target);
    // The selected item of a list or combo box; -1 for none or another control.
    int Selection(const UiTarget& target);
    // A click on the combo box's toggle opens its list, a click on the entry of the text picks it
    // once the list is laid out.
    void PickEntry(UiSteps& steps, const UiTarget& combo, const std::string& text);
    // The middle of the entry's line in the combo box's list, in the list's coordinates; the
    // list's corner when it has none.
    CVector2 EntryPoint(const UiTarget& combo, const std::string& text);
    // The vehicle of the game's first player; null without one.
    ai::Vehicle* PlayerVehicle() const;
    // One pass of the main loop; false once the game quits.
    bool Step();
    // Passes while the condition holds, at most limit; the passes run.
    int StepWhile(const std::function<bool()>& condition, int limit);
    // n passes, fewer once the game quits.
    void StepFrames(int n);
    // n passes of 40 ms, the clock stopped again after them: the chase camera moves only while
    // time runs.
    void StepFramesInTime(int n);
    // The frame drawn last as <name>.png in the output folder; with golden, compared with the
    // golden picture of that name (or made it with --update-golden).
    Picture Shot(const std::string& name, bool golden);
    Picture Shot(const std::string& name, bool golden, int width, int height);
    // A key of the SDL scan code pressed and released in the window.
    void TapKey(int scancode);
    // Only the press, or only the release.
    void PressKey(int scancode, bool pressed);
    // The shutdown, as the executable runs it after its main loop.
    void Finish();

    // The texts of the game's log lines.
    std::vector<std::string> Log() const;
    int CountInLog(const std::string& text) const;
    // Whether lines beginning with the texts appear in the log in this order (others between
    // them).
    bool LoggedInOrder(const std::vector<std::string>& texts) const;

    ScenarioGame& game() { return *m_game; }
    const std::filesystem::path& Folder() const { return m_folder.path(); }

    test::RecordingUiManager* ui = new test::RecordingUiManager;

private:
    // The passes an interface start may take to reach the main-menu level.
    static constexpr int kUiStartCap = 400;
    // The launch with the registry's interface manager, the interface window's settings and the
    // start's before the scenario's own, and the profile "tester" on record.
    static Launch UiLaunch(Launch launch, const testsupport::ConfigVariables& start);
    // The settings of a game window of the size.
    static testsupport::ConfigVariables WindowVariables(int width, int height);
    void KeepOutputs() const;
    // The passes after the steps' start until they are done or fail; then the hook goes.
    void FinishUi(UiSteps& steps, UiDriver& driver, int& passes, int frameCap);

    std::filesystem::path m_output;
    testsupport::GameFolderCopy m_folder;
    Launch m_launch;
    std::unique_ptr<ScenarioGame> m_game;
    bool m_finished = false;
};

}  // namespace gamerun
