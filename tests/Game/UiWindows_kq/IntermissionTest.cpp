// The intermission over its dialog of the game's data, inside the game application with the
// recording interface manager (whose showing runs no modal loop) and plain pages: opened by a
// script or from the play screen, the tabs and the start, keys and buttons over the results'
// fade, and the start's event coming back.
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/Intermission.h"
#include "Game/UiWindows_kq/Results.h"
#include "Game/UiWindows_kq/TabButton.h"
#include "support/ProfileGameLogic.h"
#include "Game/UiWindows_kq/GameWindowFixture.h"

#include <string>
#include <vector>

namespace intermissiontest {

constexpr int kEscape = 1, kSpace = 32;

// Uses the real Intermission, Results and tab buttons, with plain windows in place of the garage
// and the briefing. The screen finds its pages through the manager's window map, so the tests
// switch tabs by clicks and look at which page became its child.
class IntermissionTest : public gamewindowtest::GameWindowTest {
protected:
    IntermissionTest() : GameWindowTest("data/if/strings/ui_missions.xml")
    {
        for (tkx::Class* cl : {Intermission::StaticClass(), TabButton::StaticClass(), Results::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        // The pages must be in the map before Init, which already opens the garage.
        for (int id : {IW_GARAGE, IW_BRIEFING})
            ui->windows[id] = Page(id);
        // The results are the real window, as their fade is under test; the typed reference gives
        // access to it.
        results = ref_ptr<Results>(new Results);
        results->SetRegistryId(IW_RESULTS);
        ui->windows[IW_RESULTS] = results;
        screen = ref_ptr<Intermission>(new Intermission);
        EXPECT_TRUE(LoadExistingDialog(screen.get(), CStr(test::RepositoryFile("data/if/dialogs/intermission.xml").c_str())));
        screen->SetRegistryId(IW_INTERMISSION);
        ui->windows[IW_INTERMISSION] = screen;
        screen->Init();
    }
    ~IntermissionTest() override
    {
        // A test may have put the screen on the station, which belongs to the base class and
        // outlives this destructor. The screen is taken off, then the map's reference and the
        // fixture's own are dropped, all before the base shuts the media down.
        if (screen->GetParent())
            station.DetachChild(screen.get());
        ui->windows.clear();
        screen = nullptr;
    }
    static ref_ptr<Wnd> Page(int id)
    {
        ref_ptr<Wnd> page(new Wnd);
        page->Create(CStr(), WS_VISIBLE, {0, 72, 1024, 624}, 0);
        page->SetRegistryId(id);
        return page;
    }
    void Click(int id)
    {
        screen->OnEvent(screen->FindChildById(id), id, WE_CLICK, nullptr);
    }
    // The tabs' state: the results tab a child or not, then each tab's selection, then the start.
    std::string Tabs() const
    {
        // For example, "R100 no start" means that the results tab is there and selected, briefing
        // and garage are not, and the start is disabled. A "-" in front means that the results tab
        // is no child of any window.
        std::string state = screen->GetResultsButton()->GetParent() ? "R" : "-";
        for (const TabButton* tab : {screen->GetResultsButton(), screen->GetBriefingButton(), screen->GetGarageButton()})
            state += tab->IsSelected() ? "1" : "0";
        return state + (screen->GetStartButton()->IsEnabled() ? " start" : " no start");
    }

    // Declared before the windows, so that it is destroyed after them.
    test::ProfileGameLogic logic;
    ref_ptr<Results> results;
    ref_ptr<Intermission> screen;
};

TEST_F(IntermissionTest, FromAScriptTheResultsFirstAndTheStartOnlyAfterTheBriefing)
{
    ASSERT_TRUE(screen->HasStateFlag(Wnd::kStateValid));
    EXPECT_EQ(screen->GetPageId(), IW_GARAGE) << "the garage at Init";
    screen->Show("demo2", "arrive", 90);
    EXPECT_EQ(screen->GetPageId(), IW_RESULTS);
    EXPECT_EQ(Tabs(), "R100 no start");
    EXPECT_EQ(screen->GetMainMenuButton()->GetCaption(), "Main menu");
    // The button is disabled without a player, yet the click below still switches the tab, because
    // Click calls the screen's handler directly.
    EXPECT_FALSE(screen->GetGarageButton()->IsEnabled()) << "no player";
    Click(Intermission::kGarageTab);
    EXPECT_EQ(Tabs(), "R001 no start");
    // The window map keeps the page alive, so the pointer can still be used after the page has
    // left the screen.
    Wnd* garage = screen->GetPage();
    Click(Intermission::kGarageTab);
    EXPECT_EQ(screen->GetPage(), garage) << "the shown tab keeps its page";
    EXPECT_EQ(garage->GetParent(), screen.get());
    Click(Intermission::kBriefingTab);
    EXPECT_EQ(Tabs(), "R010 start");
    EXPECT_EQ(garage->GetParent(), nullptr) << "the old page leaves";
    // Show is only recorded, so the screen is attached by hand; otherwise there would be no parent
    // for Escape to leave in place.
    station.AddChild(screen.get());
    EXPECT_TRUE(screen->OnKey(kEscape, 0, true)) << "Escape is swallowed";
    EXPECT_EQ(screen->GetParent(), &station);
}

TEST_F(IntermissionTest, FromThePlayScreenTheBriefingReadyToStartAndBack)
{
    // Registered before Show, so that the screen has a play screen to go back to.
    ui->windows[IW_PLAY_SCREEN] = Page(IW_PLAY_SCREEN);
    screen->Show("m2", "", 0);
    EXPECT_EQ(screen->GetPageId(), IW_BRIEFING);
    EXPECT_EQ(Tabs(), "-010 start");
    EXPECT_EQ(screen->GetMainMenuButton()->GetCaption(), "Back");
    // Drops the calls made by Show, so that the first one read after the click is the hiding of
    // window 52.
    ui->Take();
    Click(Intermission::kMainMenuButton);
    EXPECT_EQ(ui->Take().front().rfind("ShowWindow 52 0", 0), 0u);
    game.DispatchEvents();
    // Looks through every event sent so far, as the point is that the passage to the main menu is
    // absent.
    for (const gametest::SentEvent& event : game.events)
        EXPECT_NE(event.type, CTessark3d::AE_MAIN_MENU) << "back to the play screen, no passage";
    // A map name goes to "/map" as one token or not at all.
    screen->Show("m2 quit", "", 0);
    screen->GoToMap(true);
    EXPECT_TRUE(test::Logged(log, "Intermission::GoToMap - invalid map name \"m2 quit\""));
}

TEST_F(IntermissionTest, AKeyOrAPressDuringTheResultsFadeShowsEveryRow)
{
    screen->Show("demo2", "arrive", 0);
    // 0 stands for the key and 1 for the right mouse button. The presentation is started anew for
    // each, since the previous input has ended it.
    for (const int input : {0, 1}) {
        results->StartPresentation();
        // Confirms that the fade is running, without which the check after the input would prove
        // nothing.
        ASSERT_TRUE(results->IsPresenting());
        if (input == 0)
            screen->OnKey(kSpace, 0, true);
        else
            screen->OnRightButton(1, {10, 10});
        EXPECT_FALSE(results->IsPresenting()) << input;
    }
}

}  // namespace intermissiontest
