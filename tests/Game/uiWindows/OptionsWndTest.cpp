// The options window on a window station of doubles, with the video page of its dialog and a
// plain window standing for the sound page (the control and game pages are missing): the page
// shown first and again, tab clicks, the video page's question before it is left or the window
// closes, the menu event after closing in a game, and a dialog that lacks a tab pattern.
#include "Engine/ui/ButtonWnd.h"
#include "Game/Application/CTessark3d.h"
#include "Game/uiWindows/MiscWindows/OptionTabButton.h"
#include "Game/uiWindows/MiscWindows/OptionsWnd.h"
#include "VideoOptionsFixture.h"

namespace videooptionstest {

constexpr int kSoundPage = 1;

// The video page is real because the frame asks it about unapplied changes, and the sound page
// only needs to be something to switch to. Both are in place before any frame is initialised,
// since a frame doesn't show a page that was missing then.
class OptionsWndTest : public VideoOptionsTest {
protected:
    OptionsWndTest()
    {
        // The interface manager registers the tab class with the window classes.
        if (!tkx::g_Kernel->FindClass(OptionTabButton::s_class.m_name))
            tkx::g_Kernel->RegisterClass(OptionTabButton::StaticClass());
        video = LoadVideoPage();
        sound = new Wnd;
        sound->Create(CStr("sound"), WS_VISIBLE, {20, 100, 760, 400}, 0);
        ui->windows[IW_WND_OPTIONS_SOUND] = sound;
    }
    ref_ptr<OptionsWnd> LoadFrame(const std::string& dialog)
    {
        ref_ptr<OptionsWnd> frame(new OptionsWnd);
        EXPECT_TRUE(LoadExistingDialog(frame.get(), CStr(dialog.c_str())));
        // The result is ignored, so that a test can load a bad dialog here and look at the flags
        // and the log afterwards.
        frame->Init();
        frame->SetStateFlag(Wnd::kStateInitialised, true);
        return frame;
    }
    // Each call makes a new frame, which starts with the video page again; only reopening the same
    // frame brings back its last page. Requests made while opening are dropped.
    ref_ptr<OptionsWnd> Open()
    {
        ref_ptr<OptionsWnd> frame = LoadFrame(test::RepositoryFile("data/if/dialogs/options.xml"));
        station.AddChild(frame.get());
        ui->Take();
        return frame;
    }
    // Gives whether the frame consumed the click, not whether the page changed.
    static bool ClickTab(OptionsWnd& frame, int page)
    {
        return frame.OnEvent(frame.GetTabButton(page), OptionsWnd::kTabId, WE_CLICK, nullptr);
    }
    // The page shown and the tabs selected, as "page:tabs" ("0:1000").
    static std::string Shown(const OptionsWnd& frame)
    {
        // With no page shown the number is 4, one past the last index, as in "4:0000". A tab that
        // was never made counts as unselected.
        std::string shown = std::to_string(frame.GetCurPage()) + ":";
        for (int page = 0; page < OptionsWnd::kPageCount; ++page)
            shown += frame.GetTabButton(page) && frame.GetTabButton(page)->IsSelected() ? "1" : "0";
        // Each page the frame knows must be its child exactly when it is the current one. Any
        // other state adds a text that no expected value contains, so every comparison of Shown
        // checks the attachment as well.
        for (int page = 0; page < OptionsWnd::kPageCount; ++page)
            if (frame.GetPage(page) && frame.IsDirectChild(frame.GetPage(page)) != (page == frame.GetCurPage()))
                shown += " page " + std::to_string(page) + " attached wrongly";
        return shown;
    }
    std::vector<int> PostedMenuEvents()
    {
        // Dispatches the queue and then empties the record, so a call made just before an action
        // discards what came earlier.
        game.DispatchEvents();
        std::vector<int> posted;
        for (const gametest::SentEvent& event : game.events)
            if (event.type == CTessark3d::AE_GAME_MENU)
                posted.push_back(event.type);
        game.events.clear();
        return posted;
    }

    ref_ptr<VideoOptionsWnd> video;
    ref_ptr<Wnd> sound;
};

TEST_F(OptionsWndTest, TheFirstOpeningShowsTheVideoPageAndLaterOnesTheLastPage)
{
    ref_ptr<OptionsWnd> frame = Open();
    EXPECT_EQ(Shown(*frame), "0:1000");
    EXPECT_EQ(frame->GetTabButton(0)->GetPaneName(), "PaneBtnOptionsSel");
    EXPECT_EQ(frame->GetTabButton(1)->GetPaneName(), "PaneBtnOptionsUnsel");
    EXPECT_EQ(frame->GetTabButton(2)->GetTabIndex(), 2);
    // The tab took over the pattern's name, so a search by that name finds the tab.
    EXPECT_EQ(frame->FindChild("tabBtnVideo"), frame->GetTabButton(0)) << "the tab replaced its pattern";

    EXPECT_TRUE(ClickTab(*frame, kSoundPage));
    EXPECT_EQ(Shown(*frame), "1:0100");
    // Closing clears the current page and the tabs, yet the frame remembers the sound page for the
    // next opening.
    station.RemoveChild(frame.get());
    EXPECT_EQ(Shown(*frame), "4:0000");
    station.AddChild(frame.get());
    EXPECT_EQ(Shown(*frame), "1:0100");

    // A page that was missing when the window initialised: the page shown is left, none shown.
    ClickTab(*frame, 3);
    EXPECT_EQ(Shown(*frame), "3:0001");
    for (const std::string& text : log.texts())
        EXPECT_EQ(text.find("Options"), std::string::npos) << "no message of the missing page: " << text;
}

TEST_F(OptionsWndTest, AClickOnTheCurrentTabOrFromAPlainButtonChangesNothing)
{
    ref_ptr<OptionsWnd> frame = Open();
    // An unapplied change makes the video page ask when it is left, so the silence below shows
    // that the page was not left at all.
    Choose(*video, "cbGrass", 1);
    EXPECT_TRUE(ClickTab(*frame, 0));
    ButtonWnd plain;
    // A plain button has no page: the click is consumed without effect, while an event other than
    // a click is not consumed.
    EXPECT_TRUE(frame->OnEvent(&plain, OptionsWnd::kTabId, WE_CLICK, nullptr));
    EXPECT_EQ(Shown(*frame), "0:1000");
    EXPECT_TRUE(ui->Take().empty()) << "nothing asked";
    EXPECT_FALSE(frame->OnEvent(&plain, OptionsWnd::kTabId, WE_CHANGED, nullptr));
}

TEST_F(OptionsWndTest, LeavingTheVideoPageWithChangesAsksFirst)
{
    // Answer 3 stays on the page, 2 leaves and drops the change so that the distance remains 150,
    // and 1 applies it, giving 100, before leaving.
    struct Case {
        int answer;
        const char* shown;
        float grass;
    } cases[] = {{3, "0:1000", 150.0f}, {2, "1:0100", 150.0f}, {1, "1:0100", 100.0f}};
    for (const Case& c : cases) {
        // Set for each case, as answer 1 leaves 100 behind and the choice would then be no change.
        CVAR(g_grassDrawDist).SetFloat(150.0f, true);
        ref_ptr<OptionsWnd> frame = Open();
        Choose(*video, "cbGrass", 1);
        ui->msgBoxAnswer = c.answer;
        EXPECT_TRUE(ClickTab(*frame, kSoundPage)) << c.answer;
        EXPECT_EQ(ui->Take().size(), 1u) << "asked once, answer " << c.answer;
        EXPECT_EQ(Shown(*frame), c.shown) << c.answer;
        EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), c.grass) << c.answer;
        // Any question that taking the frame away still raises is answered by dropping the change.
        // After answer 3 the change is still pending, and applying it would spoil the next case.
        ui->msgBoxAnswer = 2;
        station.RemoveChild(frame.get());
    }
}

TEST_F(OptionsWndTest, ClosingWithChangesAsksAndCancelKeepsTheWindowOpen)
{
    ref_ptr<OptionsWnd> frame = Open();
    Choose(*video, "cbGrass", 1);
    ui->msgBoxAnswer = 3;
    // The check is not a mere query: when it allows the end, it has already applied or dropped the
    // change and put the page away.
    EXPECT_FALSE(frame->CanEndModal());
    EXPECT_EQ(Shown(*frame), "0:1000");
    ui->msgBoxAnswer = 1;
    EXPECT_TRUE(frame->CanEndModal());
    EXPECT_EQ(Shown(*frame), "4:0000");
    EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), 100.0f);
    // Drops the questions asked so far, so that the next Take holds just the request of the close
    // button.
    ui->Take();

    // The close button hides the window through the interface manager, which ends the modal run.
    auto* close = dynamic_cast<ButtonWnd*>(frame->FindChild("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(frame->OnEvent(close, OptionsWnd::kCloseId, WE_CLICK, nullptr));
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{"ShowWindow " + std::to_string(frame->GetRegistryId()) +
                                                    " 0 0 0 0 0"}));
}

TEST_F(OptionsWndTest, ClosingInAGamePostsTheMenuEvent)
{
    // The event is expected only when a level is being played, not in the main menu.
    struct Case {
        int mode;
        size_t posted;
    } cases[] = {{CTessark3d::kGameModeGame, 1}, {CTessark3d::kGameModeMainMenu, 0}};
    for (const Case& c : cases) {
        game.SetGameMode(c.mode, -1);
        ref_ptr<OptionsWnd> frame = Open();
        // Discards the events of the opening and of the change of mode.
        PostedMenuEvents();
        station.RemoveChild(frame.get());
        EXPECT_EQ(PostedMenuEvents().size(), c.posted) << "game mode " << c.mode;
    }
}

TEST_F(OptionsWndTest, AMissingTabPatternLeavesTheWindowInvalidWithItsPages)
{
    // Two tabs fail in different ways: the sound pattern exists but is a plain window instead of a
    // button, and the game pattern is absent. Both give the same message.
    const std::string dialog = folder.Write(
        "options.xml", "<Prefabs><Node name='options' class='OptionsWnd' org='0 0 800 560'>"
                       "<Node name='tabBtnVideo' class='ButtonWnd' org='0 0 100 30' id='10001'/>"
                       "<Node name='tabBtnSound' class='Wnd' org='100 0 100 30' id='10001'/>"
                       "<Node name='tabBtnControl' class='ButtonWnd' org='200 0 100 30' id='10001'/>"
                       "</Node></Prefabs>");
    ref_ptr<OptionsWnd> frame = LoadFrame(dialog);
    EXPECT_FALSE(frame->HasStateFlag(Wnd::kStateValid));
    for (const char* line : {"Make control error: control tabBtnSound is not found or incorrect type",
                             "Make control error: control tabBtnGame is not found or incorrect type",
                             "OptionsWnd: error - fail to init because of a bad resource"})
        EXPECT_TRUE(Logged(line)) << line;
    station.AddChild(frame.get());
    // The pages don't depend on the tabs, so the first one is still attached.
    EXPECT_EQ(Shown(*frame), "0:0000") << "the page is shown, no tab selected";
    // With this change pending, a valid window would ask before leaving the page.
    Choose(*video, "cbGrass", 1);
    ui->Take();
    EXPECT_TRUE(frame->CanLeavePage(0));
    EXPECT_TRUE(ui->Take().empty()) << "an invalid window asks nothing";
}

}  // namespace videooptionstest
