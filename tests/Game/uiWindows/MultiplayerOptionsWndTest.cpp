// The multiplayer dialog's frame: the page of each opening, the tabs, the pages' moves, the end of
// the modal run and the event of a closing in play, over plain page windows (page 2, the
// player's options, is missing, as it is until its window comes).
#include "Game/GameNames.h"
#include "Game/uiWindows/MultiplayerPageFixture.h"

#include <array>

namespace multiplayertest {

namespace {

constexpr int kMenuClosedInPlay = 65696;

// The frame and its pages meet through the interface manager's table of windows: the pages are
// entered by their window ids, the frame by its own. The tests open and close the frame on the
// station and then look at which page hangs under it.
class MultiplayerOptionsWndTest : public MultiplayerPageTest {
protected:
    MultiplayerOptionsWndTest()
    {
        // The pages are entered before the frame is loaded, as Load also initialises it.
        for (int page = 0; page < MultiplayerOptionsWnd::kPageCount; ++page)
            if (page != 2) {
                pages[page] = ref_ptr<Wnd>(new Wnd);
                ui->windows[MultiplayerOptionsWnd::PageWindowId(page)] = pages[page];
            }
        frame = Load<MultiplayerOptionsWnd>("mp_options.xml");
        frame->SetRegistryId(IW_WND_MULTIPLAYER_OPTIONS);
        // GoToPage is static and reaches the frame through this entry; once it is erased, the call
        // moves nothing.
        ui->windows[IW_WND_MULTIPLAYER_OPTIONS] = frame;
    }
    // The page that is the frame's child; -1 for none, -2 for more than one.
    int ShownPage() const
    {
        // The first page found gives its index and a second one turns it into -2, which further
        // pages leave as it is. Pages 1 and 5 together give -2. The empty entry of page 2 is
        // skipped, so choosing that page gives -1.
        int shown = -1;
        for (int page = 0; page < MultiplayerOptionsWnd::kPageCount; ++page)
            if (pages[page] && frame->IsDirectChild(pages[page].get()))
                shown = shown == -1 ? page : -2;
        return shown;
    }
    std::vector<bool> Tabs() const
    {
        std::vector<bool> selected;
        for (int i = 0; i < MultiplayerOptionsWnd::kTabCount; ++i)
            selected.push_back(frame->GetTabButton(i)->IsSelected());
        return selected;
    }
    void Open() { station.AddChild(frame.get()); }
    void Close() { station.RemoveChild(frame.get()); }

    // Indexed by page; the references let a test recognise a page after the frame has let it go.
    std::array<ref_ptr<Wnd>, MultiplayerOptionsWnd::kPageCount> pages;
    ref_ptr<MultiplayerOptionsWnd> frame;
};

}  // namespace

TEST_F(MultiplayerOptionsWndTest, EachOpeningShowsThePageLastShown)
{
    ASSERT_TRUE(frame->HasStateFlag(Wnd::kStateValid));
    Open();
    EXPECT_EQ(ShownPage(), 0) << "the server page first";
    EXPECT_EQ(Tabs(), (std::vector<bool>{true, false, false}));
    EXPECT_STREQ(frame->GetTabButton(0)->GetPaneName().c_str(), "PaneBtnOptionsSel");
    EXPECT_STREQ(frame->GetTabButton(1)->GetPaneName().c_str(), "PaneBtnOptionsUnsel");
    // The map page has index 5, beyond the three tabs, so all of them end up unselected.
    MultiplayerOptionsWnd::GoToPage(MultiplayerOptionsWnd::kMapPage);
    EXPECT_EQ(ShownPage(), 5);
    EXPECT_EQ(Tabs(), (std::vector<bool>{false, false, false})) << "no tab for a sub-page";
    Close();
    EXPECT_EQ(ShownPage(), -1) << "the page goes with the frame";
    // The current page is reset by closing, while the last page is remembered apart from it and
    // used by the next opening.
    EXPECT_EQ(frame->GetCurPage(), MultiplayerOptionsWnd::kNoPage);
    Open();
    EXPECT_EQ(ShownPage(), 5);
    EXPECT_EQ(Tabs(), (std::vector<bool>{false, false, false}));
}

TEST_F(MultiplayerOptionsWndTest, TabsSwitchPagesAndAMissingPageShowsNothing)
{
    Open();
    MultiplayerOptionTabButton* client = frame->GetTabButton(1);
    // The tabs share one id, so the frame tells the page from the sender and not from the id.
    EXPECT_TRUE(frame->OnEvent(client, MultiplayerOptionsWnd::kTabButton, WE_CLICK, nullptr));
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(Tabs(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(frame->OnEvent(client, MultiplayerOptionsWnd::kTabButton, WE_CLICK, nullptr));
    EXPECT_EQ(ShownPage(), 1) << "the current tab changes nothing";
    // A button of another class carries no page: its click is consumed but moves nothing.
    ButtonWnd plain;
    EXPECT_TRUE(frame->OnEvent(&plain, MultiplayerOptionsWnd::kTabButton, WE_CLICK, nullptr)) << "consumed";
    EXPECT_EQ(ShownPage(), 1);
    // Page 1 is put away even though there is nothing to put in its place.
    EXPECT_TRUE(frame->OnEvent(frame->GetTabButton(2), MultiplayerOptionsWnd::kTabButton, WE_CLICK, nullptr));
    EXPECT_EQ(ShownPage(), -1) << "no player page yet";
    EXPECT_EQ(Tabs(), (std::vector<bool>{false, false, true})) << "its tab still works";
    // A click with an id the frame doesn't handle is left to others.
    EXPECT_FALSE(frame->OnEvent(client, 10002, WE_CLICK, nullptr));
    ui->windows.erase(IW_WND_MULTIPLAYER_OPTIONS);
    // Page 0 exists and would be shown if the frame were still found.
    MultiplayerOptionsWnd::GoToPage(0);
    EXPECT_EQ(ShownPage(), -1) << "no frame, no move";
}

TEST_F(MultiplayerOptionsWndTest, TheCloseButtonHidesTheFrameThroughTheInterface)
{
    Open();
    // The sender is null, so the id alone has to identify the close button. The recording manager
    // only notes the request: the window's id, then 0 for hiding.
    EXPECT_TRUE(frame->OnEvent(nullptr, MultiplayerOptionsWnd::kCloseButton, WE_CLICK, nullptr));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 15 0 0 0 0 0"});
}

// Escape ends the modal run; the frame puts its page away before it ends, and keeps it for the
// next opening.
TEST_F(MultiplayerOptionsWndTest, EscapePutsThePageAwayBeforeTheModalRunEnds)
{
    // Starts at a value other than the expected -1, so the test fails if the nested run never
    // happens.
    int shownAtTheEnd = 0;
    // This runs inside DoModal. The page is read after the posted notifications are delivered but
    // before DoModal returns, which is what shows the order.
    host.nestedRun = [&] {
        MultiplayerOptionsWnd::GoToPage(MultiplayerOptionsWnd::kClientAddPage);
        frame->OnKey(1, 1, true);
        frame->OnKey(1, 1, false);
        Deliver();
        shownAtTheEnd = ShownPage();
    };
    station.DoModal(frame.get());
    EXPECT_EQ(shownAtTheEnd, -1);
    EXPECT_EQ(frame->GetLastPage(), MultiplayerOptionsWnd::kClientAddPage);
    Open();
    EXPECT_EQ(ShownPage(), 4);
}

TEST_F(MultiplayerOptionsWndTest, AClosingInPlayPostsItsEvent)
{
    for (const int mode : {int(CTessark3d::kGameModeGame), int(CTessark3d::kGameModeMainMenu)}) {
        game.SetGameMode(mode, -1);
        Open();
        // The events of the opening are flushed and dropped, so only what the closing posts is
        // counted.
        game.FlushEvents();
        game.events.clear();
        Close();
        game.DispatchEvents();
        // Exactly one event may arrive, and it must be of this type.
        const bool posted = game.events.size() == 1 && game.events.front().type == kMenuClosedInPlay;
        EXPECT_EQ(posted, mode == CTessark3d::kGameModeGame) << "game mode " << mode;
    }
}

TEST_F(MultiplayerOptionsWndTest, AMissingTabPatternLeavesTheFrameInvalid)
{
    // Only the server tab has its pattern. The dialog itself loads; it is Init that fails, after
    // naming both of the missing tabs.
    const std::string path = folder.Write("frame.xml", "<Prefabs><Node name='f' class='MultiplayerOptionsWnd' "
                                                       "org='0 0 800 600'><Node name='tabBtnServer' "
                                                       "class='ButtonWnd' id='10001'/></Node></Prefabs>");
    ref_ptr<MultiplayerOptionsWnd> broken(new MultiplayerOptionsWnd);
    ASSERT_TRUE(LoadExistingDialog(broken.get(), CStr(path.c_str())));
    EXPECT_FALSE(broken->Init());
    const std::vector<std::string> lines = log.texts();
    // The lines are looked up anywhere in the log, which may hold others.
    for (const char* line : {"Make control error: control tabBtnClient is not found or incorrect type",
                             "Make control error: control tabBtnOptions is not found or incorrect type",
                             "MultiplayerOptionsWnd: error - fail to init because of a bad resource"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // This frame was never entered in the table of windows, but the pages were, and that is enough
    // for it to show the first one.
    station.AddChild(broken.get());
    EXPECT_TRUE(broken->IsDirectChild(pages[0].get())) << "the pages still show";
    station.RemoveChild(broken.get());
}

}  // namespace multiplayertest
