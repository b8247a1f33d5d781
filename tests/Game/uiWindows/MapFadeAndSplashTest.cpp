// The fade before the next map and the splash dialog on the game without a start-up, over the
// recording interface manager and the kernel clock stepped by the test: the fade's opacity over
// its game time and its restart; the splash's buttons with a recording "xdg-open" first on PATH,
// the addresses it refuses, and the music and sounds it stops.
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MiscWindows/DemoSplashWnd.h"
#include "Game/uiWindows/MiscWindows/FadePanelBeforeNextMap.h"
#include "platform/Desktop.h"
#include "support/CVarOverride.h"
#include "support/FixedStepClock.h"
#include "support/LogCapture.h"
#include "support/sound/FakeSoundManager.h"
#include "tests/Game/GameFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace mapfadeandsplashtest {
namespace {

namespace fs = std::filesystem;

// The fade is driven by game time: a test steps the clock, sends a frame event and reads the
// panel's colour, whose top byte is the opacity. The clock is a member and so stands before the
// constructor's body starts the media.
class MapFadeTest : public gametest::GameTest {
protected:
    MapFadeTest() { EXPECT_TRUE(StartMedia()); }
    test::FixedStepClock clock;
};

TEST_F(MapFadeTest, TheScreenTurnsBlackOverTheFadeTimeAndASecondPassageRestarts)
{
    const test::CVarOverride fadeTime(CVAR(fadingTimeBeforeNextMap), "2");
    FadePanelBeforeNextMap panel;
    panel.SetRegistryId(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP);
    // One frame of the fade: the time is moved on first, then the frame event makes the panel work
    // out its colour from the new time.
    const auto alphaAfter = [&](int milliseconds) {
        clock.Advance(milliseconds);
        EXPECT_TRUE(panel.OnInterfaceEvent(UiEventParam{}, UIE_FRAME_SHOWN));
        return panel.GetFadeColour() >> 24;
    };
    // Some time passes before the passage starts; it must not count, as the first frame still has
    // an opacity of 1.
    clock.Advance(40);
    ui->Take();
    EXPECT_TRUE(panel.OnInterfaceEvent(UiEventParam{}, UIE_MAP_PASSAGE_STARTED));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 24 1 0 0 0 0"});
    // With a fade of 2000 ms the values lie on 1 + 254 * t / 2000: 1 at the start, 1 + 127 = 128
    // after 1000 ms and 255 after 2000 ms. Later frames stay at 255, where a further step would
    // overflow the byte.
    EXPECT_EQ(alphaAfter(0), 1u) << "the first frame";
    EXPECT_EQ(alphaAfter(1000), 128u) << "one second";
    EXPECT_EQ(alphaAfter(1000), 255u) << "two seconds";
    EXPECT_EQ(alphaAfter(1000), 255u) << "and on";
    EXPECT_EQ(panel.GetFadeColour() & 0xFFFFFFu, 0u) << "black";
    EXPECT_TRUE(panel.OnInterfaceEvent(UiEventParam{}, UIE_MAP_PASSAGE_STARTED));
    EXPECT_EQ(alphaAfter(0), 1u) << "a second passage restarts";
    EXPECT_TRUE(panel.OnInterfaceEvent(UiEventParam{}, UIE_LEVEL_STARTED));
    EXPECT_EQ(panel.GetFadeColour() >> 24, 1u) << "another event changes nothing";
}

// A recording "xdg-open" in a folder first on PATH: each run writes its name and arguments.
class SplashTest : public gametest::GameTest {
protected:
    // An unset PATH gives a null pointer, from which no string may be made, so it is kept as an
    // empty one.
    SplashTest() : m_path(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        EXPECT_TRUE(StartMedia());
        game.UseSound(&sound);
        const fs::path bin = folder.path() / "bin";
        fs::create_directories(bin);
        std::ofstream opener(bin / "xdg-open");
        // The script writes its name and each argument on a line of its own. A call with one
        // address makes exactly two lines; an address split into several arguments would make
        // more.
        opener << "#!/bin/sh\nprintf '%s\\n' \"$(basename \"$0\")\" \"$@\" >> \"" << m_calls.string() << "\"\n";
        // Closed before use, so that the whole script is on disk and no longer open for writing
        // when it is run.
        opener.close();
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        ::setenv("PATH", (bin.string() + ":" + m_path).c_str(), 1);
        // No "Orlet URL"; "Pell URL" no web address.
        const fs::path strings = folder.path() / "splash_strings.xml";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when the root window reads it.
        std::ofstream(strings) << "<resource>\n"
                                  "<string id=\"Dustrover URL\" value=\"https://dustrover.example.org/\" />\n"
                                  "<string id=\"Pell URL\" value=\"file:///etc/passwd\" />\n"
                                  "</resource>\n";
        EXPECT_TRUE(game.GetRootWindow()->Create(CStr(strings.string().c_str())));
    }
    ~SplashTest() override
    {
        ::setenv("PATH", m_path.c_str(), 1);
        // The sound double is a member of this class and is destroyed before the base's game,
        // which must not keep a pointer to it.
        game.UseSound(nullptr);
    }

    // The dialog's buttons; "btnVostel" only with it.
    void MakeDialog(bool withVostel)
    {
        splash.Create(CStr(), WS_VISIBLE, {0, 0, 500, 400}, 0);
        for (int id : {300100, 300101, 300102, 300110}) {
            auto* button = new ButtonWnd;
            button->Create(CStr(), WS_VISIBLE, {0, 0, 100, 30}, id);
            // Init looks for the first button by its name, while clicks arrive by number. Leaving
            // out only the name makes Init fail with the button still there to be clicked.
            if (id == 300100 && withVostel)
                button->SetName("btnVostel");
            splash.AddChild(button);
        }
    }
    bool Click(int id) { return splash.OnEvent(nullptr, id, 1, nullptr); }
    // What the recorder wrote, once its child has run (at most a few seconds).
    std::string Calls(int expectedLines)
    {
        // The opener runs as a separate process, so its file may be missing or half written at
        // first. It is read anew every 10 ms, 300 times or about 3 seconds, until it has enough
        // lines; after that the empty result fails the comparison.
        for (int wait = 0; wait < 300; ++wait) {
            std::ifstream file(m_calls);
            std::stringstream text;
            text << file.rdbuf();
            const std::string calls = text.str();
            if (std::count(calls.begin(), calls.end(), '\n') >= expectedLines)
                return calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    DemoSplashWnd splash;
    test::FakeSoundManager sound;

private:
    std::string m_path;
    fs::path m_calls = folder.path() / "calls.txt";
};

TEST_F(SplashTest, TheFirstButtonOpensItsAddressAsOneArgumentWithoutAShell)
{
    MakeDialog(true);
    EXPECT_TRUE(splash.Init());
    EXPECT_TRUE(Click(300100));
    EXPECT_EQ(Calls(2), "xdg-open\nhttps://dustrover.example.org/\n");
    EXPECT_TRUE(Click(300110)) << "the close button";
    EXPECT_TRUE(Click(300102)) << "a missing string: closes, opens nothing";
    EXPECT_TRUE(Click(300101)) << "an address that is not http(s): closes, opens nothing";
    EXPECT_FALSE(Click(300111));
    // The second click comes after the three that must open nothing, so a call made by one of them
    // would show up among the four lines awaited here.
    EXPECT_TRUE(Click(300100));
    EXPECT_EQ(Calls(4), "xdg-open\nhttps://dustrover.example.org/\nxdg-open\nhttps://dustrover.example.org/\n")
        << "one call a click of the first button, none of the others";
}

TEST(OpenUrl, OnlyWebAddressesArePassedOn)
{
    // The scheme counts in any case, but something has to follow it, and a space anywhere refuses
    // the address. The text that stands in for a missing string is refused as well, which is why a
    // button without its string opens nothing.
    const struct {
        const char* address;
        bool web;
    } cases[] = {{"https://a.example.org/", true}, {"HTTP://a.example.org/x?y=1", true},
                 {"http://", false},               {"file:///etc/passwd", false},
                 {"ftp://a.example.org", false},   {"https://a.example.org/ x", false},
                 {"Orlet URLMISSING!", false},     {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsWebAddress(c.address), c.web) << c.address;
    EXPECT_FALSE(platform::OpenUrl("javascript:alert(1)"));
}

TEST_F(SplashTest, WithoutItsButtonTheDialogLogsAnErrorAndItsButtonsStillWork)
{
    test::LogCapture lines;
    MakeDialog(false);
    EXPECT_FALSE(splash.Init());
    EXPECT_EQ(lines.LetterOf("DemoSplashWnd: error - fail to init because of a bad resource"), 'E');
    // Init has failed, yet the click is matched by the button's number and does not depend on what
    // Init found.
    EXPECT_TRUE(Click(300100));
    EXPECT_EQ(Calls(2), "xdg-open\nhttps://dustrover.example.org/\n");
}

TEST_F(SplashTest, BecomingActiveStopsTheMusicAndWithSoundOnEverySound)
{
    const test::CVarOverride music(CVAR(mus_Enable), "1");
    MakeDialog(true);
    splash.OnActivate(true);
    EXPECT_EQ(sound.stoppedGroups, std::vector<int>{0}) << "the music group";
    EXPECT_EQ(sound.stopAllCalls, 1);
    // This override joins the one for the music, which stays on to the end of the test, so the
    // second activation differs only in the sound setting.
    const test::CVarOverride off(CVAR(snd_Enable), "0");
    splash.OnActivate(true);
    // The double adds to its record: a second 0 means the music was stopped again, while the
    // unchanged count of 1 shows that the other sounds were not.
    EXPECT_EQ(sound.stoppedGroups, (std::vector<int>{0, 0})) << "the music stops with sound off too";
    EXPECT_EQ(sound.stopAllCalls, 1) << "the sounds are left alone";
}

}  // namespace
}  // namespace mapfadeandsplashtest
