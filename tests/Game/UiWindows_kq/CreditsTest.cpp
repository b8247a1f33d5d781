// The credits on a window station of doubles: the records read from a credits file (types,
// gaps, fonts, heights), the scroll from the rectangle's bottom until the last line has left
// its top, closing by mode, Escape and the button, and the path variable shared by every
// credits window.
#include "Core/console/IConsole.h"
#include "Core/cvar/CVar.h"
#include "Engine/EngineConsole.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/WndKeys.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameFixture.h"
#include "Game/GameNames.h"
#include "Game/UiWindows_kq/Credits.h"
#include "support/ConsolePrints.h"
#include "support/ui/UiDoubles.h"

#include <algorithm>
#include <cstdio>

namespace {

// Scroll rectangle 100 .. 300, 10 pixels a second, lines 20 high unless they say; the default
// fonts are missing, so a record's own font is the only one that is not 0.
constexpr const char* kDialog =
    "<Prefabs><Node name='credits' class='Credits' org='0 0 1024 768' scrollSpeed='%s' defaultRecordHeight='20'"
    " titleRecordTextColor='ffffd040' nameRecordTextColor1='ff808080' nameRecordTextColor2='ffffffff'"
    " scrollRect='0 100 1024 200' text1Right='500' text2Left='524'>"
    "<Node name='close' class='ButtonWnd' org='900 700 100 30' id='1000'/></Node></Prefabs>";

// Each test writes its records and a dialog to files, loads them with Make and, where it needs the
// window on screen, attaches it with Open. What the window asks of the interface manager is
// recorded as text in `ui`, which Take hands out and empties, so a test sees only the calls made
// since the last Take.
class CreditsTest : public gametest::GameTest {
protected:
    CreditsTest()
    {
        EXPECT_TRUE(StartMedia());
        host.sendTo = &station;
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
    }
    ~CreditsTest() override
    {
        // The map holds a reference to the last credits made. It is dropped first, so that a
        // window kept only by the map is gone before the media shuts down.
        ui->windows.clear();
        game.DoneMedia();
    }

    // The credits of the file, registered as window 55 and shown.
    ref_ptr<Credits> Make(const std::string& records, const char* speed = "10")
    {
        // The window comes first because its construction registers "pathToCredits". The path must
        // then be set before the dialog is loaded: the records are expected as soon as Make
        // returns, without any show.
        ref_ptr<Credits> credits(new Credits);
        const std::string file = folder.Write("credits.xml", "<Credits>" + records + "</Credits>");
        tkx::CVar* path = tkx::EngineConsole()->FindVariable("pathToCredits");
        // gtest's ASSERT macros cannot be used in a function that returns a value, so the check is
        // an EXPECT and the pointer is tested again before use.
        EXPECT_NE(path, nullptr) << "the window registers the path";
        if (path)
            path->SetFromString(file.c_str(), true);
        // snprintf cuts the text at 1023 characters, so a dialog grown beyond that would be loaded
        // as broken XML.
        char dialog[1024];
        std::snprintf(dialog, sizeof dialog, kDialog, speed);
        EXPECT_TRUE(LoadExistingDialog(credits.get(), CStr(folder.Write("credits_wnd.xml", dialog).c_str())));
        credits->SetRegistryId(IW_CREDITS);
        ui->windows[IW_CREDITS] = credits;
        return credits;
    }
    // Attaches the window and calls OnShow by hand, since the recording manager shows nothing
    // itself. The Take at the end drops what was recorded up to then, so a later Closed sees only
    // the closing.
    void Open(Credits& credits)
    {
        station.AddChild(&credits);
        credits.OnShow();
        ui->Take();
    }
    // Compares whole messages, so an expected text must match the log entry to the last character.
    bool Logged(const std::string& text) const
    {
        const std::vector<std::string> texts = log.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The whole list must be this one hide call: a second call, or one for another window, gives
    // false. Asking also empties the record, so it answers once for each closing.
    bool Closed() { return ui->Take() == std::vector<std::string>{"ShowWindow 55 0 0 0 0 0"}; }
    // Posted events reach `received` only through DispatchEvents, so that runs first. The list is
    // emptied afterwards, so an event of one case is not counted in the next.
    bool PostedMainMenu()
    {
        game.DispatchEvents();
        const bool posted = std::any_of(game.received.begin(), game.received.end(), [](const auto& event) {
            return event.m_type == CTessark3d::AE_MAIN_MENU;
        });
        game.received.clear();
        return posted;
    }

    // Members are destroyed in reverse order, so the station goes before the host and the graphics
    // double it points to.
    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station{&host};
};

TEST_F(CreditsTest, RecordsAreTitlesNameLinesAndGapsInFileOrder)
{
    // The six records cover the rules of reading: type names are case-sensitive, a record without
    // a type is a name line, and a TITLE without text turns into a gap that keeps the title's
    // colour.
    ref_ptr<Credits> credits = Make("<Record type='TITLE' text='Crew' fontName='Face' fontSize='30' height='40'/>"
                                    "<Record type='Title' text='dropped'/>"
                                    "<Record text1='Driver' text2='One' fontName2='Face'/>"
                                    "<Record type='TITLE'/>"
                                    "<Record type='EMPTY' height='50'/>"
                                    "<Record type='NAME' text1='Gunner' color1='ff00ff00' height='-5'/>");
    const std::vector<Credits::Record>& records = credits->GetRecords();
    // This has to stop the test: the loop below indexes `wants`, which has five entries, by the
    // number of records.
    ASSERT_EQ(records.size(), 5u) << "the unknown type is left out";
    struct Want {
        int type;
        const char* text1;
        float height, y;
        int font1, font2;
        uint32_t color1;
    } wants[] = {
        {Credits::kTitle, "Crew", 40, 0, 7, 0, 0xffffd040u},
        {Credits::kName, "Driver", 20, 40, 0, 0, 0xff808080u},
        {Credits::kEmpty, "", 20, 60, 0, 0, 0xffffd040u},
        {Credits::kEmpty, "", 50, 80, 0, 0, 0},
        {Credits::kName, "Gunner", 20, 130, 0, 0, 0xff00ff00u},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].type, wants[i].type) << i;
        EXPECT_STREQ(records[i].text1.c_str(), wants[i].text1) << i;
        EXPECT_EQ(records[i].height, wants[i].height) << i << " (a negative height keeps the default)";
        // Each y is the sum of the heights before it: 0, then 40, 40 + 20 = 60, 60 + 20 = 80 and
        // 80 + 50 = 130.
        EXPECT_EQ(records[i].y, wants[i].y) << i;
        // Only the first record gives both a face and a size for its first text, so only it has a
        // font other than 0.
        EXPECT_EQ(records[i].font1, wants[i].font1) << i;
        EXPECT_EQ(records[i].font2, wants[i].font2) << i << " (a face without a size keeps the default)";
        EXPECT_EQ(records[i].color1, wants[i].color1) << i;
    }
    EXPECT_TRUE(Logged("Credits::Record::ReadFromXmlNode: invalid type - \"Title\""));
    EXPECT_TRUE(Logged("Credits::Record::ReadFromXmlNode - cannot find attribute \"fontSize2\""));
    EXPECT_TRUE(Logged("Credits::ReadDrawInfoFromXml - cannot find attribute \"titleRecordFont\""));
}

TEST_F(CreditsTest, LinesEnterFromTheBottomAndTheLastOneLeavingTheTopCloses)
{
    game.SetGameMode(CTessark3d::kGameModeMainMenu, -1);
    ref_ptr<Credits> credits = Make("<Record type='TITLE' text='Crew'/><Record text1='Driver' text2='One'/>");
    Open(*credits);
    // The rectangle starts at 100 and is 200 high, so its bottom edge is at 300.
    EXPECT_EQ(credits->GetScrollOffset(), 300.0f) << "the first line starts at the bottom edge";
    // One second moves the offset to 290. The second line then starts at 290 + 20 = 310, still
    // below the edge at 300.
    credits->Scroll(1.0f);
    EXPECT_EQ(credits->GetLastVisible(), 0) << "the second line is still below";
    // Another 15 pixels bring the offset to 275 and the second line's top to 295, just inside the
    // rectangle.
    credits->Scroll(1.5f);
    EXPECT_EQ(credits->GetLastVisible(), 1);
    EXPECT_EQ(credits->GetScrollOffset(), 275.0f);
    // 210 pixels more give an offset of 65: the first line ends at 85, above the top at 100, and
    // the second spans 85 to 105.
    credits->Scroll(21.0f);
    EXPECT_EQ(credits->GetFirstVisible(), 1) << "the first line has left the top";
    EXPECT_TRUE(ui->Take().empty()) << "the last line's bottom is 5 below the top";
    // At an offset of 60 the last line ends exactly at 100. Touching the edge is enough to count
    // as gone, and -1 then says that no line is left.
    credits->Scroll(0.5f);
    EXPECT_EQ(credits->GetFirstVisible(), -1);
    EXPECT_TRUE(Closed()) << "closed once the last line's bottom reached the top";
    EXPECT_FALSE(PostedMainMenu()) << "the main menu only hides the credits";
}

TEST_F(CreditsTest, WithoutSpeedTheyNeverCloseThemselves)
{
    ref_ptr<Credits> credits = Make("<Record type='TITLE' text='Crew'/>", "0");
    Open(*credits);
    const float second = 1.0f;
    // At the usual 10 pixels a second these 100 seconds would cover 1000 pixels, while the line
    // needs only 220 to leave the top.
    for (int frame = 0; frame < 100; ++frame)
        credits->OnInterfaceEvent(UiEventParam{nullptr, nullptr, &second}, 112);
    EXPECT_TRUE(ui->Take().empty());
    EXPECT_EQ(credits->GetFirstVisible(), 0);
}

TEST_F(CreditsTest, EscapeAndTheButtonCloseAndFromAGameLeaveForTheMainMenu)
{
    // The mode alone decides whether the main menu event is posted. The way of closing varies
    // between the cases so that both Escape and the button are seen to lead there.
    struct Case {
        int mode;
        bool escape;
        bool mainMenu;
    } cases[] = {{CTessark3d::kGameModeGame, true, true},
                 {CTessark3d::kGameModeMainMenu, true, false},
                 {CTessark3d::kGameModeCinematic, false, true}};
    for (const Case& c : cases) {
        game.SetGameMode(c.mode, -1);
        ref_ptr<Credits> credits = Make("<Record type='TITLE' text='Crew'/>");
        Open(*credits);
        if (c.escape) {
            EXPECT_TRUE(credits->OnKey(kKeyEscape, 0, true));
        } else {
            Wnd* close = credits->FindChildById(Credits::kCloseId);
            ASSERT_NE(close, nullptr);
            EXPECT_TRUE(credits->OnEvent(close, Credits::kCloseId, WE_CLICK, nullptr));
        }
        EXPECT_TRUE(Closed()) << c.mode;
        EXPECT_EQ(PostedMainMenu(), c.mainMenu) << c.mode;
        // The closing is only recorded, so the window is still a child of the station and has to
        // be taken off before the next case adds its own.
        station.RemoveChild(credits.get());
    }
}

TEST_F(CreditsTest, TheScriptShowsThemOverAGameAndAssertsTheMode)
{
    game.SetGameMode(CTessark3d::kGameModeCinematic, -1);
    ref_ptr<Credits> credits = Make("<Record type='TITLE' text='Crew'/>");
    ui->Take();
    credits->Show();
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 55 1 1 1 1 0"}) << "forced, over modal, pausing";
    // Stands in for the showing that was only recorded. From here the window has a parent, which
    // is how the next Show is expected to find it on screen.
    station.AddChild(credits.get());
    credits->Show();
    EXPECT_TRUE(ui->Take().empty()) << "shown already";
    station.RemoveChild(credits.get());

    // A mode outside the two allowed records an assertion but does not stop Show, so both the
    // assertion text and the usual call are expected.
    game.SetGameMode(CTessark3d::kGameModeMainMenu, -1);
    credits->Show();
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"gameMode == GS_GAME || gameMode == GS_CINEMATIC"});
    asserts.clear();
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 55 1 1 1 1 0"}) << "and goes on";
}

TEST_F(CreditsTest, EveryCreditsWindowSharesOnePathVariable)
{
    // The names the console lists that are the path's.
    const auto registrations = [&] {
        // The capture must exist before the command runs, or its output would be missed. Only
        // lines equal to the whole name are counted.
        test::ConsolePrints prints;
        tkx::EngineConsole()->ExecuteCommand("/conCVarList");
        const std::vector<std::string> lines = prints.Lines();
        return std::count(lines.begin(), lines.end(), "pathToCredits");
    };
    {
        ref_ptr<Credits> first(new Credits);
        // The first window goes while the clone lives, then the clone goes at the end of the
        // block. This separates "a window was destroyed" from "the last window was destroyed":
        // only the second may remove the variable.
        ref_ptr<Object> second(first->Clone());
        ASSERT_TRUE(second);
        EXPECT_EQ(registrations(), 1) << "the clone does not register the name again";
        first.reset();
        ASSERT_NE(tkx::EngineConsole()->FindVariable("pathToCredits"), nullptr) << "the clone still uses it";
    }
    EXPECT_EQ(tkx::EngineConsole()->FindVariable("pathToCredits"), nullptr) << "the last window takes it out";
}

}  // namespace
