// The loading screen on a station of doubles with a render device on the recording backend:
// the bar over the stages, the black-and-white picture's alpha, the tips, the frames it draws
// itself during a load, the blink of "press any key" and the input that does not end the wait.
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/FixedStepClock.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace loadingscreentest {

// Loads a LoadingScreen from a dialog file written by the test, puts it on the station and drives
// it with progress reports and shown frames. Time moves only through the stepped clock, so alphas
// can be checked at exact moments. The constructor has to register the class and fill the strings
// before Make loads the dialog. The screen is declared last and so released first, while the
// device, the station and the clock still exist.
class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest()
    {
        // The kernel is global, so the class may already be registered by an earlier test of the
        // same run.
        if (!tkx::g_Kernel->FindClass(LoadingScreen::StaticClass()->m_name))
            tkx::g_Kernel->RegisterClass(LoadingScreen::StaticClass());
        ui.host.device = device.Get();
        ui.station.Create(CStr(folder.Write("strings.xml", R"(<resource>
            <string id="PressAnyKey" value="press any key" />
            <string id="LoadTip_00" value="tip zero" />
            <string id="LoadTip_01" value="tip one" />
            <string id="LoadTip_02" value="tip two" />
        </resource>)").c_str()));
    }
    // The screen of a dialog with the attributes, on the station.
    LoadingScreen& Make(const std::string& attributes)
    {
        // The attributes of the test land in the element of the screen itself, and the bar is its
        // child.
        const std::string path = folder.Write("screen.xml", R"(<Prefabs><Node name="s" class="LoadingScreen" org="0 0 1024 768" )" +
                                                                attributes +
                                                                R"(><Node name="bar" class="ProgressBarWnd" org="0 700 1024 20" /></Node></Prefabs>)");
        screen = ref_ptr<LoadingScreen>(dynamic_cast<LoadingScreen*>(LoadDialog(path.c_str())));
        EXPECT_TRUE(screen);
        ui.station.AddChild(screen.get());
        return *screen;
    }
    void Tick(int milliseconds)
    {
        // The clock moves before the event, so the screen sees the new time when it handles the
        // frame.
        clock.Advance(milliseconds);
        screen->OnInterfaceEvent({}, UIE_FRAME_SHOWN);
    }

    test::TempFolder folder;
    testsupport::RecordingDevice device;
    dlgtest::UiBench ui;
    test::FixedStepClock clock;
    test::CVarOverride level {CVAR(levFileName), "data\\maps\\demo.ssl"};
    ref_ptr<LoadingScreen> screen;
};

TEST_F(LoadingScreenTest, TheBarRunsOverAllStages)
{
    LoadingScreen& s = Make("maxTips=\"0\"");
    s.Begin(2);
    // Progress is (finished stages x 100 + percent) / stages. "A" at 50 gives 50 / 2 = 25. A new
    // name finishes the stage before it, even one that only reported 0, so "C" starts at 200 / 3.
    // It is also one more than Begin announced and raises the count to 3. Percentages are held
    // within 0 to 100: -5 changes nothing and 140 gives 300 / 3 = 100.
    const struct {
        int percent;
        const char* stage;
        float progress;
        int stages;
    } reports[] = {{50, "A", 25, 2}, {100, "A", 50, 2}, {0, "B", 50, 2}, {0, "C", 200.0f / 3, 3},
                   {-5, "C", 200.0f / 3, 3}, {140, "C", 100, 3}};
    for (const auto& report : reports) {
        s.SetProgress(report.percent, report.stage);
        EXPECT_FLOAT_EQ(s.GetProgress(), report.progress) << report.stage << " " << report.percent;
        EXPECT_EQ(s.GetStageCount(), report.stages);
    }
    EXPECT_EQ(s.GetBwAlpha(), 1) << "the black-and-white picture never goes quite away";
    // Begin starts the count over: the same name "A" is a first stage again, and no progress means
    // full alpha.
    s.Begin(1);
    s.SetProgress(0, "A");
    EXPECT_EQ(s.GetBwAlpha(), 255);
    EXPECT_TRUE(s.GetBottomText().IsEmpty()) << "no tips with maxTips 0";
}

TEST_F(LoadingScreenTest, EachReportDrawsOneFrame)
{
    LoadingScreen& s = Make("");
    device.Log().SetKeeping(true);
    s.Begin(3);
    // Counted after Begin, so that only frames drawn by the three reports enter the difference.
    const size_t before = device.Log().Count("Present");
    for (int percent : {0, 50, 100})
        s.SetProgress(percent, "stage");
    EXPECT_EQ(device.Log().Count("Present") - before, 3u);
    EXPECT_EQ(device.Log().Count("BeginScene"), device.Log().Count("EndScene"));
}

TEST_F(LoadingScreenTest, TheSecondTipDiffersAndOneTipDoesNotHang)
{
    // The tips are picked at random, and with three of them two independent picks would agree
    // about once in three. Nineteen seeds make it very unlikely that a repeat goes unnoticed.
    for (int seed = 1; seed < 20; ++seed) {
        tkx::SRand(seed);
        LoadingScreen& s = Make("maxTips=\"3\"");
        s.Begin(1);
        s.SetProgress(0, "A");
        // Copied into a string, because the text of the screen changes with a later report.
        const std::string first = s.GetBottomText().c_str();
        s.SetProgress(60, "A");
        const std::string second = s.GetBottomText().c_str();
        EXPECT_NE(first, second) << "seed " << seed;
        s.SetProgress(90, "A");
        EXPECT_EQ(s.GetBottomText().c_str(), second) << "the second tip is picked once";
    }
    // With a single tip there is no different one to pick, so a search that insists on a
    // difference would never end. The text is searched for the tip, which allows for other text
    // around it.
    LoadingScreen& one = Make("maxTips=\"1\"");
    one.Begin(1);
    one.SetProgress(0, "A");
    one.SetProgress(60, "A");
    EXPECT_NE(std::string(one.GetBottomText().c_str()).find("tip zero"), std::string::npos);
}

TEST_F(LoadingScreenTest, TheFirstMainMenuLoadShowsNoTips)
{
    // The same path as the level set by the fixture: loading the main menu level suppresses the
    // tips even with maxTips 3 and at a progress where the other test already has its second tip.
    test::CVarOverride menu(CVAR(mainMenuLevelName), "data\\maps\\demo.ssl");
    LoadingScreen& s = Make("maxTips=\"3\"");
    s.Begin(1);
    s.SetProgress(60, "A");
    EXPECT_TRUE(s.GetBottomText().IsEmpty());
}

TEST_F(LoadingScreenTest, PressAnyKeyBlinksOncePerPeriodAndOnlyAPressEndsTheWait)
{
    LoadingScreen& s = Make("pressKeyTwinkleTime=\"2\"");
    s.Begin(1);
    s.SetProgress(100, "A");
    Tick(40);
    ASSERT_TRUE(s.IsWaitingForKey());
    int highest = 0;
    // The period of 2 seconds is one rise and one fall. Four steps of 250 ms make the rising
    // second.
    for (int step = 0; step < 4; ++step) {
        Tick(250);
        highest = std::max(highest, s.GetTwinkleAlpha());
    }
    EXPECT_EQ(s.GetTwinkleAlpha(), 255) << "up in one second";
    for (int step = 0; step < 3; ++step)
        Tick(250);
    // A straight fall from 255 stands near 64 after three of its four steps, which is below the
    // bound of 80. The lowest value is 1, not 0.
    EXPECT_LT(s.GetTwinkleAlpha(), 80);
    Tick(250);
    EXPECT_EQ(s.GetTwinkleAlpha(), 1) << "and down in the next";

    ui.station.OnEvent(dlgtest::MouseEvent(tkx::AE_MOUSE_MOVE, 100, 100, 1, 1));
    s.OnKey('A', 30, false);
    EXPECT_TRUE(s.IsWaitingForKey()) << "a move and a release leave the wait";
}

TEST_F(LoadingScreenTest, WithoutABlinkPeriodTheTextStaysAtFullAlpha)
{
    LoadingScreen& s = Make("");
    s.Begin(1);
    s.SetProgress(100, "A");
    // The first frame brings the screen into the wait, the second shows that the alpha does not
    // move with time.
    Tick(40);
    Tick(40);
    EXPECT_EQ(s.GetTwinkleAlpha(), 255);
}

}  // namespace loadingscreentest
