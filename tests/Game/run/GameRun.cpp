/*
 * Runs the game inside the test process, one loop pass at a time, and gathers what a scenario can
 * check. Start writes the config into the run folder, builds the game and initialises it; Step
 * then pumps, polls, dispatches and draws a single pass, and the other stepping helpers go through
 * it. ScenarioGame puts the scenario's hooks in front of the game's own start-up and loop, records
 * game events and reseeds the random numbers. Start has to come before anything that touches the
 * game. Results come back as pictures, recorded events and the log file, which is read afresh at
 * each question.
 */
#include "GameRun.h"

#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/EngineConsole.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/Application/GameEntry.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"
#include "dxrender9/IDevice.h"
#include "sound/ISoundManager.h"
#include "support/GlTestEnvironment.h"
#include "support/LogCapture.h"
#include "support/MouseEvents.h"

#include <SDL_video.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gamerun {

namespace fs = std::filesystem;

namespace {

constexpr int kShotWidth = 320, kShotHeight = 240;

// GoogleTest has a current test only while one runs, so this must not be called from static
// initialisation.
std::string TestName()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

}  // namespace

void Console(const std::string& line)
{
    tkx::EngineConsole()->ExecuteCommand(CStr(line.c_str()));
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Searches backwards, so only the latest dump in the log counts, not an earlier one.
bool DumpShowsMusic(const std::vector<std::string>& log, tkx::ISoundManager& sound)
{
    constexpr int kMusicGroup = 0;
    const auto heading = std::find(log.rbegin(), log.rend(), "Channels playing now: ");
    if (heading == log.rend())
        return false;
    // base() of a reverse iterator points one past the element found: with the heading at index 5,
    // reading starts at index 6. Lines that do not parse as two numbers are passed over.
    for (auto line = heading.base(); line != log.end(); ++line) {
        int channel = 0, id = 0;
        if (std::sscanf(line->c_str(), "%d: %d", &channel, &id) == 2 && sound.GetSoundGroup(id) == kMusicGroup)
            return true;
    }
    return false;
}

void PlaceHauler(ai::Vehicle& hauler, float x, float z)
{
    hauler.SetDirection(CVector(0.0f, 0.0f, -1.0f));
    hauler.SetPosition(ai::PlaceOnGround(x, z, false) + CVector(0.0f, 1.0f, 0.0f));
    hauler.SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
}

// Drops the height before normalising, so (3, 5, 4) gives (0.6, 0, 0.8). The input needs a
// horizontal part.
CVector GroundDirection(CVector v)
{
    v.y = 0.0f;
    return v.Normalized();
}

WeatherManager* ClearWeather()
{
    World* world = GetGameWorld();
    WeatherManager* weather = world ? world->GetWeatherManager() : nullptr;
    if (weather) {
        weather->SetWeatherByName(CStr("clear"));
        weather->ApplyCurrentWeather();
    }
    return weather;
}

// Plain text search, not XML parsing: it takes the first value attribute after the matching Id, so
// the value has to follow the Id in the profile's text. Without a match the result is "(none)".
std::string ProfileValue(const std::string& profile, const std::string& param)
{
    const size_t at = profile.find("Id=\"" + param + "\"");
    const std::string key = "GAIParam_Value=\"";
    const size_t value = at == std::string::npos ? at : profile.find(key, at);
    if (value == std::string::npos)
        return "(none)";
    const size_t begin = value + key.size();
    return profile.substr(begin, profile.find('"', begin) - begin);
}

void WriteTesterProfile(const fs::path& folder)
{
    fs::create_directories(folder / "profiles/tester");
    std::ofstream(folder / "profiles/tester/profile.xml") << "<Profile Name=\"tester\"/>";
}

// Needs a living kernel for the file server, and the data/scripts folder already in place, since
// copy_file makes no directories.
void CopyBonusScript(const fs::path& folder)
{
    fs::copy_file(Options().source / "tests/data/game/scripts/bonus_pickup.lua",
                  folder / "data/scripts/bonus_pickup.lua", fs::copy_options::overwrite_existing);
    tkx::g_Kernel->GetFileServer()->AddFile(R"(data\scripts\bonus_pickup.lua)");
}

RunOptions& Options()
{
    static RunOptions options;
    return options;
}

// The recording manager belongs to the fixture and is lent to the game; a failing init is the same
// object told to report failure. AddRef gives the game a reference of its own to release.
bool ScenarioGame::CreateUiManager(IUiManager*& manager)
{
    switch (m_launch.interface) {
    case Interface::kRegistry:
        return CTessark3d::CreateUiManager(manager);
    case Interface::kNotMade:
        manager = nullptr;
        return false;
    case Interface::kFailingInit:
        m_ui.initResult = false;
        break;
    case Interface::kRecording:
        break;
    }
    manager = &m_ui;
    manager->AddRef();
    return true;
}

bool ScenarioGame::InitMedia()
{
    const bool started = CTessark3d::InitMedia();
    // Seeded after the media start, so random draws made during it do not shift the sequence the
    // scenario sees.
    tkx::SRand(kRandomSeed);
    return started;
}

void ScenarioGame::OnLoopPass()
{
    if (onLoopPass)
        onLoopPass();
    CTessark3d::OnLoopPass();
}

bool ScenarioGame::PreInit()
{
    if (m_launch.beforeGameLogic)
        m_launch.beforeGameLogic();
    return CTessark3d::PreInit();
}

int ScenarioGame::OnEvent(const tkx::ApplicationEvent& event)
{
    if (event.m_type >= tkx::AE_GAME_FIRST)
        events.push_back({event.m_type, event.m_payload.i[0], event.m_payload.i[1]});
    // Reseeded before the base class handles the mode change, so whatever it draws there starts
    // from the same seed.
    if (event.m_type == AE_GAME_MODE_CHANGED)
        tkx::SRand(kRandomSeed);
    return CTessark3d::OnEvent(event);
}

GameRun::GameRun() : m_output(Options().out / TestName()), m_folder(Options().game)
{
    ui->AddRef();
    fs::remove_all(m_output);
    fs::create_directories(m_output);
}

// The game goes before the fixture's reference to the interface, which it may still use while
// being destroyed. Outputs are copied last, when the log is complete and the run folder still
// exists.
GameRun::~GameRun()
{
    if (m_game && !m_finished)
        Finish();
    m_game.reset();
    ui->Release();
    KeepOutputs();
}

bool GameRun::Start(const Launch& launch)
{
    m_launch = launch;
    m_folder.WriteConfig(Options().source / "tests/data/game/config.cfg", m_launch.variables);
    if (m_launch.prepare)
        m_launch.prepare(m_folder.path());
    m_game = std::make_unique<ScenarioGame>(m_launch, *ui);
    if (m_launch.made)
        m_launch.made();
    std::vector<std::string> arguments{"skidrail"};
    arguments.insert(arguments.end(), m_launch.arguments.begin(), m_launch.arguments.end());
    // argv points into the argument strings, so the list must be complete before this loop and
    // outlive InitGame.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    const bool started = m_game->IsConstructed() && InitGame(*m_game, int(argv.size()), argv.data());
    // The video driver stays loaded: what it keeps for the process is no leak.
    testsupport::PinLoadedLibraries();
    // A failed start-up runs neither the loop nor the shutdown.
    m_finished = !started;
    return started;
}

void GameRun::StartTesterOn(const std::string& level)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, {"timer_timestepvalue", "40"}},
                       .arguments = {"-con", "-map", level},
                       .prepare = [](const fs::path& folder) { WriteTesterProfile(folder); }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
}

// Null without game logic, a player or a vehicle. Ask again after a map change instead of keeping
// the old pointer.
ai::Vehicle* GameRun::PlayerVehicle() const
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().size() == 0)
        return nullptr;
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    return player ? player->GetVehicle() : nullptr;
}

// False means the loop has ended, either at the message pump, with no frame run, or at the frame
// itself.
bool GameRun::Step()
{
    if (!m_game->PumpMessages())
        return false;
    m_game->PollInput();
    m_game->OnLoopPass();
    m_game->DispatchEvents();
    return m_game->Frame();
}

// Returns the completed passes: if the third Step ends the loop, the result is 2. A result below
// the limit can mean either a met condition or an ended loop, so callers check the condition
// again.
int GameRun::StepWhile(const std::function<bool()>& condition, int limit)
{
    int passes = 0;
    while (passes < limit && condition() && Step())
        ++passes;
    return passes;
}

void GameRun::StepFrames(int n)
{
    StepWhile([] { return true; }, n);
}

// Leaves the clock stopped whatever the step was before, including the 40 set by StartTesterOn.
void GameRun::StepFramesInTime(int n)
{
    Console("/timer_timestepvalue 40");
    StepFrames(n);
    Console("/timer_timestepvalue 0");
}

Picture GameRun::Shot(const std::string& name, bool golden) { return Shot(name, golden, kShotWidth, kShotHeight); }

Picture GameRun::Shot(const std::string& name, bool golden, int width, int height)
{
    Picture picture;
    const fs::path tga = m_folder.path() / (name + ".tga");
    EXPECT_TRUE(m_game->GetDevice() && m_game->GetDevice()->Screenshot(tga.c_str(), width, height)) << name;
    EXPECT_TRUE(ReadPicture(tga.string(), picture)) << name;
    EXPECT_TRUE(WritePng((m_output / (name + ".png")).string(), picture)) << name;
    if (!golden)
        return picture;
    const fs::path goldenPath = Options().source / "tests/data/game/golden" / (name + ".png");
    // An updating run overwrites the golden picture and skips the comparison, so it cannot fail on
    // a difference.
    if (Options().updateGolden) {
        EXPECT_TRUE(WritePng(goldenPath.string(), picture)) << goldenPath;
        return picture;
    }
    Picture expected;
    if (!ReadPicture(goldenPath.string(), expected)) {
        ADD_FAILURE() << "no golden picture " << goldenPath << " (--update-golden makes it)";
        return picture;
    }
    const Comparison comparison = Compare(expected, picture);
    EXPECT_TRUE(comparison.Matches()) << name << ": " << comparison.Describe();
    return picture;
}

// Both events are pushed before the next Step pumps messages.
void GameRun::TapKey(int scancode)
{
    PressKey(scancode, true);
    PressKey(scancode, false);
}

void GameRun::PressKey(int scancode, bool pressed)
{
    const uint32_t window = SDL_GetWindowID(static_cast<SDL_Window*>(m_game->GetWindowHandle()));
    EXPECT_EQ(testsupport::PushKeyEvent(window, scancode, pressed), 1);
}

void GameRun::Finish()
{
    m_game->Shutdown();
    m_finished = true;
}

std::vector<std::string> GameRun::Log() const
{
    std::vector<std::string> texts;
    std::istringstream lines(ReadText(m_folder.path() / CTessark3d::kLogFileName));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            texts.push_back(test::LogLineText(line));
    return texts;
}

// Counts whole lines equal to the text, unlike LoggedInOrder, which matches beginnings.
int GameRun::CountInLog(const std::string& text) const
{
    const std::vector<std::string> texts = Log();
    return int(std::count(texts.begin(), texts.end(), text));
}

// Other lines may stand between the matches: for lines A, B, C the texts A, C succeed and C, A
// fail.
bool GameRun::LoggedInOrder(const std::vector<std::string>& texts) const
{
    const std::vector<std::string> lines = Log();
    auto from = lines.begin();
    for (const std::string& text : texts) {
        from = std::find_if(from, lines.end(), [&](const std::string& line) { return line.rfind(text, 0) == 0; });
        if (from == lines.end())
            return false;
        // Moves past the match, so one line cannot serve two texts.
        ++from;
    }
    return true;
}

void GameRun::KeepOutputs() const
{
    // Copy errors are swallowed, because this runs in the destructor and a failed start may have
    // left no log.
    std::error_code error;
    fs::copy_file(m_folder.path() / CTessark3d::kLogFileName, m_output / CTessark3d::kLogFileName,
                  fs::copy_options::overwrite_existing, error);
    if (fs::exists(m_folder.path() / "profiles"))
        fs::copy(m_folder.path() / "profiles", m_output / "profiles", fs::copy_options::recursive, error);
}

}  // namespace gamerun
