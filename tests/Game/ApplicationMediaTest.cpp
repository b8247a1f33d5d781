// The game's media start-up and shutdown in a folder without the game's data, with the recording
// interface manager: what the start-up announces and makes, the interface manager's absence and
// failures, and what the shutdown releases and ends, with and without a world.
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/world/World.h"
#include "Game/UiMisc/SavesManager.h"
#include "GameFixture.h"

#include <filesystem>

namespace applicationmediatest {

using gametest::SentEvent;
using Calls = std::vector<std::string>;

// The fixture does not start the media: every test calls StartMedia or InitMedia itself, because
// some must set a flag or check the game while there are no media yet.
class ApplicationMedia : public gametest::GameTest {};

TEST_F(ApplicationMedia, TheStartAnnouncesInitialisationOnceAndMakesTheMedia)
{
    ASSERT_TRUE(StartMedia());
    // Comparing the whole list proves that the event is sent exactly once. Its payload is the new
    // game mode and then the previous one, so 3, 0 is the step from mode 0 to initialisation.
    EXPECT_EQ(game.events, (std::vector<SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 3, 0}}));
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeInitialization);
    EXPECT_EQ(game.GetControlMode(), 3);
    EXPECT_EQ(ui->Take(), Calls{"Init"});
    EXPECT_EQ(game.GetUiManager(), ui);
    EXPECT_NE(game.GetPostEffects(), nullptr);
    EXPECT_NE(game.GetCrosshair(), nullptr);
    tkx::IConsole* console = tkx::EngineConsole();
    ASSERT_NE(console, nullptr);
    const tkx::CVar* fov = console->FindVariable(CStr("fov"));
    ASSERT_NE(fov, nullptr);
    EXPECT_STREQ(fov->GetS().c_str(), "90");
    for (const char* name : {"maxDist", "camFovChangeInertness", "cinematicFadePeriod"})
        EXPECT_NE(console->FindVariable(CStr(name)), nullptr) << name;
    EXPECT_TRUE(test::Logged(log, "--- Init Media ---"));
}

// The class not registered leaves the game without interface windows; a registered class whose
// object can't be made, or whose Init fails, ends the start-up with what it made released.
TEST_F(ApplicationMedia, TheInterfaceManagerIsOptionalButMustStartWhenThere)
{
    // The first two flags set up the interface manager: whether its object can be made, and what
    // its Init returns. The last is the result expected of InitMedia.
    const struct {
        const char* name;
        bool made;
        bool initResult;
        bool started;
    } cases[] = {
        {"made", true, true, true},
        {"not made", false, true, false},
        {"failed Init", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a game of its own, since a start-up leaves state behind. The interface
        // manager is the fixture's and is shared by all three, so its calls and references must be
        // back to their initial state after each pass.
        gametest::TestGame subject;
        test::AssertRecorder subjectAsserts;
        subject.ui = c.made ? ui : nullptr;
        subject.uiMade = c.made;
        ui->initResult = c.initResult;
        test::LogCapture caseLog;
        EXPECT_EQ(subject.InitMedia(), c.started);
        // The effects fail to initialise in the successful case too, so this failure alone does
        // not end the start-up. It is also recorded when the interface manager fails.
        EXPECT_EQ(subjectAsserts.texts(), Calls{"m_postEffect->Initialize()"});
        subjectAsserts.clear();
        EXPECT_EQ(test::Logged(caseLog, "Fail to create interface manager"), !c.started);
        EXPECT_EQ(subject.GetPostEffects() != nullptr, c.started);
        // One reference is held outside the game and the game adds its own, which makes 2 after a
        // good start. A failed Init must give the game's reference back, which leaves 1.
        EXPECT_EQ(ui->References(), c.started ? 2 : 1);
        // A failed start has already released what it made, so only a started game is shut down.
        if (c.started)
            subject.DoneMedia();
        EXPECT_EQ(ui->References(), 1);
        ui->Take();
    }
}

TEST_F(ApplicationMedia, WithoutTheClassTheStartGoesOnWithoutInterface)
{
    // This must be set before StartMedia: it makes the game look for the registered class instead
    // of taking the recording manager.
    game.useRegisteredUiManager = true;
    ASSERT_TRUE(StartMedia());
    EXPECT_TRUE(test::Logged(log, "Interface manager class BrakkUiManager is not registered: the game runs without "
                                  "interface windows"));
    EXPECT_EQ(game.GetUiManager(), nullptr);
    // Nothing is checked afterwards: the shutdown only has to get through with a null interface
    // manager.
    game.DoneMedia();
}

// The loading progress and the post effects go to their managers while there are some.
TEST_F(ApplicationMedia, LoadingProgressAndPostEffectsAreForwarded)
{
    // Before the start there is no manager to forward to, and both calls report that with false
    // instead of failing.
    EXPECT_FALSE(game.DrawLoadingScreen(30, "Loading"));
    float value = 0.0f;
    EXPECT_FALSE(game.SetPostEffectParam(CStr("SepiaIntensity"), 0.25f));
    ASSERT_TRUE(StartMedia());
    ui->Take();
    EXPECT_TRUE(game.DrawLoadingScreen(30, "Loading"));
    EXPECT_EQ(ui->Take(), Calls{"SetLoadingProgress 30 Loading"});

    EXPECT_TRUE(game.SetPostEffectParam(CStr("SepiaIntensity"), 0.25f));
    EXPECT_TRUE(game.GetPostEffectParam(CStr("SepiaIntensity"), value));
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Parameter names are case-sensitive: the same name in lower case is not found.
    EXPECT_FALSE(game.GetPostEffectParam(CStr("sepiaintensity"), value));
    game.StartPostEffect(CStr("BWFadeIn"), 1.5f);
    game.KillPostEffect(CStr("Shift"));
    // Starting and killing an effect are both kept as requests, which gives the 2 counted here.
    EXPECT_EQ(game.GetPostEffects()->GetRequestCount(), 2u);
    game.ReloadPostEffects();
    EXPECT_EQ(asserts.texts(), Calls{"m_postEffect->Reload()"}) << "no effects file here";
    asserts.clear();
}

TEST_F(ApplicationMedia, TheShutdownWithoutAWorldReleasesTheMedia)
{
    ASSERT_TRUE(StartMedia());
    ui->Take();
    game.DoneMedia();
    // Without a world the window query is the only call. Closing window 24 and dispatching key 109
    // are added when there is a world to end.
    EXPECT_EQ(ui->Take(), Calls{"IsWindowOpen 41"});
    EXPECT_EQ(ui->References(), 1);
    EXPECT_EQ(game.GetUiManager(), nullptr);
    EXPECT_EQ(game.GetPostEffects(), nullptr);
    EXPECT_EQ(game.GetBlockMusic(), nullptr);
    EXPECT_EQ(game.GetRadio(), nullptr);
    EXPECT_EQ(game.GetCrosshair(), nullptr);
    EXPECT_STREQ(CVAR(levFileName).GetS().c_str(), "Empty");
    const std::vector<std::string> lines = log.texts();
    const auto done = std::find(lines.begin(), lines.end(), "--- Done Media ---");
    ASSERT_NE(done, lines.end());
    // The search begins at the opening line, not at the start of the log, so it also proves that
    // the closing line comes after it.
    EXPECT_NE(std::find(done, lines.end(), "--- Done Media: Ok ---"), lines.end());
}

// The events queued before are delivered first; the interface hears of the level's end while the
// world and the game still run; the events queued meanwhile are dropped with the world.
TEST_F(ApplicationMedia, TheShutdownEndsTheWorldAndTheGameInOrder)
{
    test::ProfileGameLogic logic;
    logic.logic->Init();
    // The game's global properties are missing here.
    EXPECT_EQ(asserts.texts(), Calls{"!\"Critical error, see log\""});
    asserts.clear();
    ASSERT_TRUE(StartMedia());
    game.UseWorld(true);
    ui->Take();
    bool gameRanAtTheEnd = false;
    // This runs inside the shutdown, at the moment the interface is told of the level's end. The
    // flag becomes true only for key 109 with both the scene and the world holder still there, and
    // the event posted here arrives while the shutdown is under way.
    ui->onDispatch = [&](int key) {
        gameRanAtTheEnd = key == 109 && ai::g_GameLogic->GetDynamicScene() && game.GetWorldHolder();
        game.PostEvent(70001);
    };
    game.PostEvent(70000);
    // Event 70000 is only queued at this point, so clearing the list of sent events does not lose
    // it. If it is in the list later, DoneMedia delivered it.
    game.events.clear();
    game.DoneMedia();
    const auto delivered = [&](int type) {
        return std::find_if(game.events.begin(), game.events.end(), [&](const SentEvent& e) { return e.type == type; }) !=
               game.events.end();
    };
    EXPECT_TRUE(delivered(70000));
    EXPECT_FALSE(delivered(70001));
    EXPECT_EQ(ui->Take(), (Calls{"IsWindowOpen 41", "ShowWindow 24 0 0 0 0 0", "DispatchEvent 109 3"}));
    EXPECT_TRUE(gameRanAtTheEnd);
    EXPECT_EQ(ai::g_GameLogic->GetDynamicScene(), nullptr);
    // Together with the check that 70001 was not delivered, an empty queue shows that the event
    // was dropped and not left for later.
    EXPECT_EQ(game.QueuedEventCount(), 0);
    EXPECT_EQ(game.GetWorldHolder(), nullptr);
    EXPECT_FALSE(game.IsGameInited());
}

TEST_F(ApplicationMedia, TheShutdownEmptiesTheTemporaryMapsAlsoWithoutAWorld)
{
    test::ProfileGameLogic logic;
    // The folder for temporary maps belongs to the current profile, so one must be selected before
    // the path is asked for.
    logic.SelectNewProfile("tester");
    ASSERT_TRUE(StartMedia());
    const CStr maps = SavesManager::GetPathForTemporaryMaps();
    ASSERT_FALSE(maps.IsEmpty());
    const std::filesystem::path mapFile = folder.path() / "data/profiles/tester/__temp_maps/canyon.xml";
    folder.Write("data/profiles/tester/__temp_maps/canyon.xml", "<DynamicScene/>");
    game.DoneMedia();
    EXPECT_FALSE(std::filesystem::exists(mapFile));
    // Only the contents go: the folder itself must outlive the shutdown.
    EXPECT_TRUE(std::filesystem::is_directory(mapFile.parent_path()));
}

}  // namespace applicationmediatest
