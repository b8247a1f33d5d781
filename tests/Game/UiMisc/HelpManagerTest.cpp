// The help manager and the help windows' check box over an interface manager double whose
// shown windows lie under a window station of doubles: which window a help text opens, what the
// profile records, the box that switches automatic help off, and the cases without a profile,
// without a window and without the box's controls.
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Game/GameFixture.h"
#include "Game/GameNames.h"
#include "Game/UiMisc/HelpManager.h"
#include "Game/uiWindows/MiscWindows/HelpInMainGameInterfaceWnd.h"
#include "Game/uiWindows/MiscWindows/HelpSimpleMsgWnd.h"
#include "Game/uiWindows/MiscWindows/HelpWnd.h"
#include "support/ProfileGameLogic.h"
#include "support/RepositoryFile.h"
#include "support/ui/UiDoubles.h"

#include <algorithm>

namespace {

// Numbers of the profile parameters: 14 keeps whether automatic help is on, and 20 that the main
// help has been shown.
constexpr int kAutoHelpParam = 14, kMainHelpShownParam = 20;
constexpr const char* kMainHelp = "HELP_ID_MAIN_GAME_INTERFACE";

// The controls are found by these names: the box, its frame and its label. There is no
// wndHelpText, so the dialog suits a plain HelpWnd but not the windows that show a text.
constexpr const char* kHelpDialog =
    "<Prefabs><Node name='help' class='HelpWnd' org='200 200 400 200'>"
    "<Node name='checkDisableAutoHelp' class='CheckWnd' org='10 150 20 20'/>"
    "<Node name='checkDisableAutoHelp_emboss' class='Wnd' org='8 148 24 24'/>"
    "<Node name='lblDisableAutoHelp' class='Wnd' org='40 150 200 20'/></Node></Prefabs>";
// Only the label is left of the box's controls, which is enough to make Init fail.
constexpr const char* kBareHelpDialog =
    "<Prefabs><Node name='help' class='HelpWnd' org='200 200 400 200'>"
    "<Node name='lblDisableAutoHelp' class='Wnd' org='40 150 200 20'/></Node></Prefabs>";

// The registry's answers as the game's manager gives them: a window is open while it lies under
// the station, which showing and hiding attach it to and detach it from.
class HelpUiManager : public test::RecordingUiManager {
public:
    explicit HelpUiManager(WndStation& station) : m_station(station) {}
    bool ShowWindow(int id, bool show, bool force, bool overModal, bool pauseGame, int* result) override
    {
        // The base records the call before the lookup, so a request for an unknown window is still
        // listed although it returns false.
        test::RecordingUiManager::ShowWindow(id, show, force, overModal, pauseGame, result);
        const auto found = windows.find(id);
        if (found == windows.end())
            return false;
        Wnd* window = found->second.get();
        // The check on the parent makes repeated requests harmless: an open window is not added
        // twice, and a closed one is not removed again.
        if (show && !window->IsDescendantOf(&m_station))
            m_station.AddChild(window);
        else if (!show && window->IsDescendantOf(&m_station))
            m_station.RemoveChild(window);
        return true;
    }
    bool IsWindowOpen(int id) override
    {
        const auto found = windows.find(id);
        return found != windows.end() && found->second->IsDescendantOf(&m_station);
    }
    // Windows that ask the interface manager for the help manager reach the same object the tests
    // drive, so a box ticked in a window shows up in help.
    HelpManager* GetHelpManager() override { return &help; }

    HelpManager help;

private:
    // Held by reference, so the station has to exist for as long as windows are shown or hidden
    // through this manager.
    WndStation& m_station;
};

class HelpManagerTest : public gametest::GameTest {
protected:
    HelpManagerTest()
    {
        // The manager set up by the base fixture is released and replaced. The game is then
        // pointed at the new one, or it would go on using the old object.
        ui->Release();
        ui = helpUi = new HelpUiManager(station);
        ui->AddRef();
        game.ui = ui;
        EXPECT_TRUE(StartMedia());
        host.sendTo = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        // The strings come from the repository's own data, so texts expected below, such as
        // "Towns", change with that data.
        EXPECT_TRUE(station.Create(CStr(test::RepositoryFile("data/if/strings/ui_options.xml").c_str())));
    }
    ~HelpManagerTest() override
    {
        // The windows are let go before the media shut down and while the station, a member of
        // this class, still exists.
        ui->windows.clear();
        game.DoneMedia();
    }

    // The help window of the class from the game's dialog of it.
    template <class T> ref_ptr<T> AddGameHelpWindow(int id, const char* dialog)
    {
        ref_ptr<T> window(new T);
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(test::RepositoryFile(dialog).c_str())));
        // The result is dropped here; the tests using this helper check kStateValid themselves.
        // The initialised flag is then set by hand.
        window->Init();
        window->SetStateFlag(Wnd::kStateInitialised, true);
        window->SetRegistryId(id);
        // The map keeps one reference and the caller another, so a test can go on using the window
        // after it is hidden.
        ui->windows[id] = window;
        return window;
    }
    static std::string Text(Wnd& window, const char* name)
    {
        // The cast is not checked, so the name must be that of a window in the dialog.
        return dynamic_cast<Wnd*>(window.FindChild(name))->GetCaption().c_str();
    }
    ref_ptr<HelpWnd> AddHelpWindow(int id, const char* dialog = kHelpDialog)
    {
        ref_ptr<HelpWnd> window(new HelpWnd);
        // The dialog text goes through a temporary file because the loader takes a path. Each call
        // writes the same help.xml again, just before it is read.
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(folder.Write("help.xml", dialog).c_str())));
        window->Init();
        window->SetStateFlag(Wnd::kStateInitialised, true);
        window->SetRegistryId(id);
        ui->windows[id] = window;
        return window;
    }
    // The showing and hiding of windows asked of the manager since the last call.
    std::vector<std::string> Shows()
    {
        std::vector<std::string> shows;
        // Take hands over the recorded calls, so calling Shows and ignoring its result discards
        // what happened so far.
        for (const std::string& call : ui->Take())
            if (call.rfind("ShowWindow", 0) == 0)
                shows.push_back(call);
        return shows;
    }
    bool Param(int id) const
    {
        // False stands both for a parameter that is absent and for one that is 0. The profile is
        // used without a check, so only tests with a current profile may call this.
        tkx::AIParam value;
        return ai::GetCurrentProfile()->GetParam(id, value) && value.AsInt() != 0;
    }
    static CheckWnd& Box(HelpWnd& window) { return *dynamic_cast<CheckWnd*>(window.FindChild("checkDisableAutoHelp")); }
    bool Logged(const std::string& text) const
    {
        // The list is kept in a local so that both iterators surely come from the same vector.
        const std::vector<std::string> texts = log.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station{&host};
    // The same object as ui under its own type, which gives access to the help member.
    HelpUiManager* helpUi = nullptr;
    test::ProfileGameLogic profiles;
};

// The tests with a current profile, new for the test.
class HelpWithProfileTest : public HelpManagerTest {
protected:
    // Tests built directly on HelpManagerTest skip this step and run with no current profile.
    HelpWithProfileTest() { profiles.SelectNewProfile("helper"); }
};

TEST_F(HelpWithProfileTest, TheMainHelpOpensItsWindowAndIsRecordedUntilReset)
{
    HelpManager& help = helpUi->help;
    AddHelpWindow(IW_WND_HELP_SIMPLE_MSG);
    AddHelpWindow(IW_WND_HELP_MAIN_GAME_INTERFACE);
    EXPECT_TRUE(help.IsAutoHelpEnabled()) << "a new profile has automatic help on";
    EXPECT_FALSE(help.IsHelpShown(HelpManager::kMainGameInterfaceHelp));

    // The second argument says whether the window may offer the box that switches automatic help
    // off; false leaves it out.
    help.ShowHelp(kMainHelp, false);
    // Window 27 is the main help's and 26 the default one. The number after the id is the show
    // flag, so both are hidden, although neither was open, before 27 is shown.
    EXPECT_EQ(Shows(), (std::vector<std::string>{"ShowWindow 27 0 0 0 0 0", "ShowWindow 26 0 0 0 0 0",
                                                 "ShowWindow 27 1 0 1 1 0"}))
        << "the help windows are hidden first";
    EXPECT_TRUE(ui->IsWindowOpen(IW_WND_HELP_MAIN_GAME_INTERFACE));
    EXPECT_TRUE(Param(kMainHelpShownParam));

    // The record is made by showing the help and taken back by the reset, which allows the main
    // help to count as new again.
    help.ResetAutoHelp();
    EXPECT_FALSE(Param(kMainHelpShownParam));
}

TEST_F(HelpWithProfileTest, OtherTextsShareTheDefaultWindowAndRecordNothing)
{
    HelpManager& help = helpUi->help;
    AddHelpWindow(IW_WND_HELP_SIMPLE_MSG);
    AddHelpWindow(IW_WND_HELP_MAIN_GAME_INTERFACE);
    EXPECT_EQ(help.GetHelpTitle("HELP_DEMO_TOWN"), CStr("Towns"));
    // An empty id gives an empty title and not the table's text for an unknown key.
    EXPECT_EQ(help.GetHelpTitle(""), CStr());

    help.ShowHelp(kMainHelp, false);
    // Discards the calls made for the main help, so the next check sees only those of the second
    // one.
    Shows();
    help.ShowHelp("HELP_DEMO_TOWN", false);
    EXPECT_EQ(Shows(), (std::vector<std::string>{"ShowWindow 27 0 0 0 0 0", "ShowWindow 26 0 0 0 0 0",
                                                 "ShowWindow 26 1 0 1 1 0"}))
        << "the main help's window goes before the default one opens";
    EXPECT_FALSE(ui->IsWindowOpen(IW_WND_HELP_MAIN_GAME_INTERFACE));
    // The main help above has set its parameter. Clearing it here lets the later check prove that
    // the other text did not set it.
    help.ResetAutoHelp();

    help.ShowHelp("ANOTHER_TEXT", false);
    EXPECT_TRUE(Shows().empty()) << "the open default window takes the text in place";
    EXPECT_FALSE(Param(kMainHelpShownParam)) << "no parameter records other texts";
    // With no help window open the answer is -1, as the check after CloseHelp shows.
    EXPECT_EQ(help.GetOpenHelpWindow(), IW_WND_HELP_SIMPLE_MSG);
    help.CloseHelp();
    EXPECT_EQ(help.GetOpenHelpWindow(), -1);
}

TEST_F(HelpManagerTest, WithoutItsWindowAHelpShowsNothing)
{
    // No window is registered in this test. The manager finds that out beforehand and does not
    // even ask for one to be shown, so the list of calls stays empty.
    helpUi->help.ShowHelp("HELP_DEMO_TOWN", true);
    helpUi->help.ShowHelpById(true, HelpManager::kUnknownHelp);
    EXPECT_TRUE(Shows().empty());
}

TEST_F(HelpWithProfileTest, TheBoxSwitchesAutomaticHelpOffWhenTickedAndClosed)
{
    HelpManager& help = helpUi->help;
    ref_ptr<HelpWnd> window = AddHelpWindow(IW_WND_HELP_SIMPLE_MSG);
    help.ShowHelp("HELP_DEMO_TOWN", true);
    ASSERT_TRUE(Box(*window).IsVisible()) << "offered while automatic help is on";
    EXPECT_FALSE(Box(*window).IsChecked());
    // Closing is the moment at which the box is read; an unticked box leaves the setting as it
    // was.
    help.HideHelpWindows();
    EXPECT_TRUE(help.IsAutoHelpEnabled()) << "closed unticked";

    help.ShowHelp("HELP_DEMO_TOWN", true);
    // The tick alone is not the end of it: the test hides the window before it expects the setting
    // to change.
    Box(*window).SetChecked(true);
    help.HideHelpWindows();
    EXPECT_FALSE(help.IsAutoHelpEnabled()) << "closed ticked";

    // With automatic help off the box is not offered, and closing leaves the setting.
    help.ShowHelp("HELP_DEMO_TOWN", true);
    // The label goes together with the box, so no text is left beside an empty place.
    EXPECT_FALSE(Box(*window).IsVisible());
    EXPECT_FALSE(dynamic_cast<Wnd*>(window->FindChild("lblDisableAutoHelp"))->IsVisible());
    help.HideHelpWindows();
    EXPECT_FALSE(help.IsAutoHelpEnabled());
    // Reads the parameter straight from the profile, which shows that the switch was stored there
    // and not just remembered by the manager.
    EXPECT_FALSE(Param(kAutoHelpParam));
}

TEST_F(HelpWithProfileTest, AWindowWithoutTheBoxControlsOffersNothing)
{
    ref_ptr<HelpWnd> window = AddHelpWindow(IW_WND_HELP_SIMPLE_MSG, kBareHelpDialog);
    // The helper has already run Init once; it is run again here to see its result.
    EXPECT_FALSE(window->Init());
    EXPECT_TRUE(Logged("Get control error: control checkDisableAutoHelp is not found or incorrect type"));
    EXPECT_TRUE(Logged("HelpWnd: error - fail to init because of a bad resource"));
    helpUi->help.ShowHelp("HELP_DEMO_TOWN", true);
    EXPECT_TRUE(ui->IsWindowOpen(IW_WND_HELP_SIMPLE_MSG)) << "the text is shown all the same";
    // Permission to offer the box is kept apart from whether the box exists. Hiding the window
    // must therefore cope with a box that was never bound, and leaves automatic help on.
    EXPECT_TRUE(window->IsDisableAutoHelpAllowed());
    helpUi->help.HideHelpWindows();
    EXPECT_TRUE(helpUi->help.IsAutoHelpEnabled());
}

TEST_F(HelpManagerTest, WithoutAProfileReadsAreFalseAndNothingIsWritten)
{
    ASSERT_EQ(ai::GetCurrentProfile(), nullptr);
    HelpManager& help = helpUi->help;
    EXPECT_FALSE(help.IsAutoHelpEnabled());
    // Had this been kept anywhere outside a profile, the second read of IsAutoHelpEnabled would be
    // true.
    help.EnableAutoHelp(true);
    help.SetHelpShown(HelpManager::kMainGameInterfaceHelp);
    help.ResetAutoHelp();
    EXPECT_FALSE(help.IsAutoHelpEnabled());
    EXPECT_FALSE(help.IsHelpShown(HelpManager::kMainGameInterfaceHelp));
}

// The default window shows the help manager's text and title; a text the table lacks shows the
// table's missing text, an empty one empties both, and the clearing of the interface empties them.
TEST_F(HelpWithProfileTest, TheDefaultWindowShowsTheTextAndTitleOfTheHelp)
{
    ref_ptr<HelpSimpleMsgWnd> window =
        AddGameHelpWindow<HelpSimpleMsgWnd>(IW_WND_HELP_SIMPLE_MSG, "data/if/dialogs/help_simple.xml");
    // Stops the test early if a control of the dialog did not bind; the captions below depend on
    // it.
    ASSERT_TRUE(window->HasStateFlag(Wnd::kStateValid));
    helpUi->help.ShowHelp("HELP_DEMO_TOWN", true);
    EXPECT_EQ(Text(*window, "wndTitle"), "Towns");
    EXPECT_EQ(Text(*window, "wndHelpText"), "Hold H in front of a town's gate to drive in and trade.");
    EXPECT_TRUE(Box(*window).IsVisible());

    // A key the table lacks comes back followed by "MISSING!". The title's key is the text's id
    // plus "_title", so this one message yields two such captions.
    window->SetMessage(false, "NO_SUCH_HELP");
    EXPECT_EQ(Text(*window, "wndHelpText"), "NO_SUCH_HELPMISSING!");
    EXPECT_EQ(Text(*window, "wndTitle"), "NO_SUCH_HELP_titleMISSING!");
    EXPECT_FALSE(Box(*window).IsVisible()) << "the open window follows the flag at once";
    // An empty id is not looked up as a missing key: the captions end up empty, without
    // "MISSING!".
    window->SetMessage(true, "");
    EXPECT_EQ(Text(*window, "wndHelpText"), "");
    EXPECT_EQ(Text(*window, "wndTitle"), "");

    // Puts a text back first, so that Done has something to clear.
    window->SetMessage(false, "HELP_DEMO_TOWN");
    EXPECT_TRUE(window->Done(0));
    EXPECT_EQ(Text(*window, "wndHelpText"), "");
    EXPECT_EQ(Text(*window, "wndTitle"), "");
}

TEST_F(HelpWithProfileTest, AMessageSetWhileHiddenOffersTheBoxWhenShown)
{
    ref_ptr<HelpSimpleMsgWnd> window =
        AddGameHelpWindow<HelpSimpleMsgWnd>(IW_WND_HELP_SIMPLE_MSG, "data/if/dialogs/help_simple.xml");
    // The window is attached and detached directly, without the manager, so the test covers what
    // the window does by itself when it is shown or hidden.
    station.AddChild(window.get());
    window->SetMessage(false, "HELP_DEMO_TOWN");
    station.RemoveChild(window.get());
    // The message now allows the box, but the window is off the station, so the change waits until
    // it is attached again.
    window->SetMessage(true, "HELP_DEMO_TOWN");
    EXPECT_FALSE(Box(*window).IsVisible()) << "nothing changes while hidden";
    station.AddChild(window.get());
    EXPECT_TRUE(Box(*window).IsVisible());
    Box(*window).SetChecked(true);
    // Detaching counts as closing, and the ticked box writes the switch to the profile.
    station.RemoveChild(window.get());
    EXPECT_FALSE(Param(kAutoHelpParam)) << "closed ticked";
}

TEST_F(HelpWithProfileTest, AnInvalidHelpWindowIgnoresItsMessages)
{
    ref_ptr<HelpSimpleMsgWnd> window(new HelpSimpleMsgWnd);
    // This dialog has the box's controls but no wndHelpText. The base's part therefore binds, and
    // the failure comes from the derived window, as its own name in the log shows.
    ASSERT_TRUE(LoadExistingDialog(window.get(), CStr(folder.Write("help.xml", kHelpDialog).c_str())));
    EXPECT_FALSE(window->Init());
    EXPECT_TRUE(Logged("Get control error: control wndHelpText is not found or incorrect type"));
    EXPECT_TRUE(Logged("HelpSimpleMsgWnd: error - fail to init because of a bad resource"));
    // The flag would be true if the message had been taken; the invalid window drops it whole.
    // Done still succeeds on such a window.
    window->SetMessage(true, "HELP_DEMO_TOWN");
    EXPECT_FALSE(window->IsDisableAutoHelpAllowed());
    EXPECT_TRUE(window->Done(0));

    ref_ptr<HelpInMainGameInterfaceWnd> main(new HelpInMainGameInterfaceWnd);
    // Here the box is absent too, so the base's part fails first and the derived class never gets
    // to log an error of its own.
    ASSERT_TRUE(LoadExistingDialog(main.get(), CStr(folder.Write("bare.xml", kBareHelpDialog).c_str())));
    EXPECT_FALSE(main->Init());
    EXPECT_FALSE(Logged("HelpInMainGameInterfaceWnd: error - fail to init because of a bad resource"))
        << "the base's failure ends it at once";
}

TEST_F(HelpWithProfileTest, TheMainInterfaceHelpShowsItsDialogsTexts)
{
    ref_ptr<HelpInMainGameInterfaceWnd> window = AddGameHelpWindow<HelpInMainGameInterfaceWnd>(
        IW_WND_HELP_MAIN_GAME_INTERFACE, "data/if/dialogs/help_main_interface.xml");
    ASSERT_TRUE(window->HasStateFlag(Wnd::kStateValid));
    helpUi->help.ShowHelp(kMainHelp, true);
    // This title belongs to the dialog, unlike the default window's, which is looked up by the id
    // of the help.
    EXPECT_EQ(Text(*window, "wndTitle"), "Your hauler");
    EXPECT_TRUE(Box(*window).IsVisible());
}

}  // namespace

