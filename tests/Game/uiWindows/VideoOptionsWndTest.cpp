// The video page on a window station of doubles: what it shows of the configuration, gamma
// applied while the slider moves, a preset put into the controls and written by apply with the
// video-mode command, the quality turned custom by a detail, the step buttons, the question when
// the page is left, and a page whose dialog lacks a control.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Engine/tkxapp.h"
#include "VideoOptionsFixture.h"
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/RecordingDevice.h"

#include <algorithm>
#include <cmath>

namespace videooptionstest {

// The page asks a device on the recording backend what it supports (pixel shader 3.0, no
// multisampling) and gives it the gamma.
class VideoOptionsWndTest : public VideoOptionsTest {
protected:
    // The game gets the device before a test loads a page, because the page asks it for its
    // capabilities.
    VideoOptionsWndTest()
    {
        EXPECT_NE(device.Get(), nullptr);
        game.UseDevice(device.Get());
    }
    // The device is a member of this class and is destroyed before the base destructor ends the
    // media, so the game has to let go of it first.
    ~VideoOptionsWndTest() override { game.UseDevice(nullptr); }

    // The page shown: attached under the station.
    ref_ptr<VideoOptionsWnd> Show()
    {
        // The video-mode command reaches the game.
        game.RegisterConsoleCommands();
        // Loading initialises the page and registers it, but the controls take on the
        // configuration when the page is attached. Take then clears the interface manager's
        // record, so a test sees only its own calls.
        ref_ptr<VideoOptionsWnd> page = LoadVideoPage();
        station.AddChild(page.get());
        ui->Take();
        return page;
    }
    template <class T> static T& Control(Wnd& page, const char* name)
    {
        T* control = dynamic_cast<T*>(page.FindChild(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    static std::string Caption(Wnd& page, const char* name) { return Control<Wnd>(page, name).GetCaption().c_str(); }
    static bool Enabled(Wnd& page, const char* name) { return Control<Wnd>(page, name).IsEnabled(); }
    static void Click(VideoOptionsWnd& page, const char* button)
    {
        auto& control = Control<ButtonWnd>(page, button);
        // The event goes straight to the page, with no mouse involved and no check here that the
        // button is enabled.
        page.OnEvent(&control, control.GetId(), WE_CLICK, nullptr);
    }
    // The display-mode switches the console's video-mode command asked for: width, height and
    // the full-screen flag.
    std::vector<std::vector<int>> DisplaySwitches()
    {
        // The console command only queues an event, and dispatching brings it to the game's
        // received list.
        game.DispatchEvents();
        std::vector<std::vector<int>> switches;
        for (const tkx::ApplicationEvent& event : game.received)
            if (event.m_type == tkx::AE_SWITCH_DISPLAY_MODE)
                switches.push_back({event.m_payload.i[0], event.m_payload.i[1], event.m_payload.i[2]});
        // Emptying the list makes each call return only the switches asked for since the previous
        // one.
        game.received.clear();
        return switches;
    }

    testsupport::RecordingDevice device;
};

TEST_F(VideoOptionsWndTest, TheControlsShowTheConfigurationWhenThePageIsShown)
{
    ref_ptr<VideoOptionsWnd> page = Show();
    EXPECT_EQ(Caption(*page, "cbResolution"), "1024 x 768");
    // The default grass distance of 150, for one, belongs to no preset.
    EXPECT_EQ(Caption(*page, "cbGraphicQuality"), "Custom") << "the defaults are no preset";
    EXPECT_EQ(Caption(*page, "cbGrass"), "Custom");
    EXPECT_EQ(Control<ComboBoxWnd>(*page, "cbGrass").GetCurSel(), -1);
    EXPECT_EQ(Caption(*page, "cbShadows"), "Custom") << "the default shadow record is none of the levels";
    EXPECT_EQ(Caption(*page, "cbWaterQuality"), "High");
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderGamma").GetPos(), 100);
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderFarDistance").GetPos(), 100);
    EXPECT_FALSE(Enabled(*page, "btnApply"));
    EXPECT_FALSE(page->IsChanged());
    EXPECT_EQ(std::count_if(host.queue.begin(), host.queue.end(),
                            [](const dlgtest::Posted& posted) { return posted.type == UE_WND_EVENT; }),
              0)
        << "reading the configuration notifies nobody";

    // A size of no item is its caption, and apply then switches nothing; settings far outside
    // the sliders' range show at their ends.
    station.RemoveChild(page.get());
    // The variables change while the page is detached, and attaching it again makes it read them.
    CVAR(r_desiredWidth).SetInt(1366, true);
    CVAR(gammaGamma).SetFromString("1e30", true);
    CVAR(lsViewDistanceDivider).SetFromString("-1e30", true);
    station.AddChild(page.get());
    // A slider position is the setting times 100 held within 0 to 100, so 1e30 ends at 100 and
    // -1e30 at 0.
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderGamma").GetPos(), 100);
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderFarDistance").GetPos(), 0);
    EXPECT_EQ(Caption(*page, "cbResolution"), "1366 x 768");
    EXPECT_EQ(Control<ComboBoxWnd>(*page, "cbResolution").GetCurSel(), -1);
    // The bloom only gives apply something to write. The resolution box has no selection, so no
    // mode is asked for.
    Choose(*page, "cbBloom", 0);
    Click(*page, "btnApply");
    EXPECT_EQ(CVAR(g_postEffectBloom).GetI(), 0);
    EXPECT_TRUE(DisplaySwitches().empty());
}

TEST_F(VideoOptionsWndTest, GammaIsAppliedWhileTheSliderMovesAndLeavesNothingToApply)
{
    // The fixture sets brightness to 1.0. With 0.6 the expected ramp value shows that the
    // brightness is passed on along with the gamma.
    test::CVarOverride brightness(CVAR(gammaBrightness), "0.6");
    ref_ptr<VideoOptionsWnd> page = Show();
    Control<SliderWnd>(*page, "sliderGamma").SetPos(73);
    Deliver();
    EXPECT_STREQ(CVAR(gammaGamma).GetS().c_str(), "0.73");
    // Entry 128 stands at 0.5 of the ramp. With gamma 0.73 it is 0.5 to the power 0.77, about
    // 0.586, and brightness 0.6 adds 0.1, giving about 0.686 of 65535. The settings are floats, so
    // widening 0.73f and 0.6f to double repeats their rounding and the result can be compared
    // exactly.
    const uint16_t expected = uint16_t((std::pow(0.5, 1.5 - double(0.73f)) + (double(0.6f) - 0.5)) * 65535.0);
    EXPECT_EQ(device.Get()->GetGammaRamp().red[128], expected) << "gamma 0.73, brightness 0.6, contrast 1";
    EXPECT_FALSE(page->IsChanged());
    EXPECT_FALSE(Enabled(*page, "btnApply"));
    // Gamma is already in its variable, so leaving succeeds without a message box.
    EXPECT_TRUE(page->Apply(false));
    EXPECT_TRUE(ui->Take().empty()) << "nothing to ask";
}

TEST_F(VideoOptionsWndTest, APresetFillsTheControlsAndApplyWritesEverySetting)
{
    test::CVarOverride fullScreen(CVAR(r_fullScreen), "yes");
    ref_ptr<VideoOptionsWnd> page = Show();
    // Item 0 is Low. Its values go into the other controls only, and the variables keep the
    // defaults until the button is clicked.
    Choose(*page, "cbGraphicQuality", 0);
    EXPECT_EQ(Caption(*page, "cbGrass"), "None");
    EXPECT_EQ(Caption(*page, "cbFiltration"), "Bilinear");
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderFarDistance").GetPos(), 50);
    EXPECT_TRUE(Enabled(*page, "btnApply"));
    EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), 150.0f) << "nothing is written before apply";

    // The second round applies the same values again, to show that the mode command is sent even
    // when the resolution has not changed.
    for (int apply = 0; apply < 2; ++apply) {
        Click(*page, "btnApply");
        EXPECT_STREQ(CVAR(lsViewDistanceDivider).GetS().c_str(), "0.50");
        EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), 0.0f);
        EXPECT_FALSE(CVAR(dsShadows).GetB());
        EXPECT_EQ(CVAR(r_waterQuality).GetI(), 1);
        EXPECT_EQ(CVAR(g_postEffectBloom).GetI(), 0);
        EXPECT_FALSE(Enabled(*page, "btnApply"));
        EXPECT_EQ(DisplaySwitches(), (std::vector<std::vector<int>>{{1024, 768, 1}})) << "on every apply";
        // Choosing the bloom already selected still counts as a change and enables the button for
        // the next round. After the last round the pending change is dropped when the page is
        // detached.
        Choose(*page, "cbBloom", 0);
    }

    // Shown again, the page recognises Low.
    station.RemoveChild(page.get());
    // Recognition works from the variables alone: the written "0.50" and the details are compared
    // with the presets again.
    station.AddChild(page.get());
    EXPECT_EQ(Caption(*page, "cbGraphicQuality"), "Low");
    EXPECT_FALSE(page->IsChanged());
}

TEST_F(VideoOptionsWndTest, ADetailTurnsTheQualityCustomAndTheCustomItemDoesNothing)
{
    ref_ptr<VideoOptionsWnd> page = Show();
    Choose(*page, "cbGraphicQuality", 2);
    // Marks the end of the log, so that the notifications sent by the preset are not counted
    // below.
    const size_t before = host.log.size();
    Choose(*page, "cbGrass", 1);
    EXPECT_EQ(Caption(*page, "cbGraphicQuality"), "Custom");
    EXPECT_EQ(Caption(*page, "cbGrass"), "Near");
    EXPECT_EQ(std::count_if(host.log.begin() + long(before), host.log.end(),
                            [&](const dlgtest::Posted& posted) {
                                // The log holds notifications for every window, and i1 is the
                                // serial of the one addressed.
                                return posted.type == UE_WND_EVENT && posted.i1 == page->GetSerial();
                            }),
              1)
        << "the grass told the page; the quality's change did not";

    station.RemoveChild(page.get());
    // Detaching dropped the preset and the grass choice, so the page shows the configuration
    // again, with grass at 150.
    station.AddChild(page.get());
    // Item 3 is Custom, which stands for no set of values, so the details stay and there is
    // nothing to apply.
    Choose(*page, "cbGraphicQuality", 3);
    EXPECT_FALSE(Enabled(*page, "btnApply"));
    EXPECT_FALSE(page->IsChanged());
    EXPECT_EQ(Caption(*page, "cbGrass"), "Custom");
}

TEST_F(VideoOptionsWndTest, StepButtonsMoveByOneAndStopAtTheEnds)
{
    ref_ptr<VideoOptionsWnd> page = Show();
    struct Case {
        const char *slider, *prev, *next;
    } cases[] = {{"sliderGamma", "btnGammaPrev", "btnGammaNext"},
                 {"sliderFarDistance", "btnFarDistancePrev", "btnFarDistanceNext"}};
    for (const Case& c : cases) {
        auto& slider = Control<SliderWnd>(*page, c.slider);
        // Both settings default to 1.0, which is position 100, so there is no further step up.
        EXPECT_FALSE(Enabled(*page, c.next)) << c.slider << " at 100";
        Click(*page, c.prev);
        Deliver();
        EXPECT_EQ(slider.GetPos(), 99) << c.slider;
        EXPECT_TRUE(Enabled(*page, c.next)) << c.slider;
        // Jumping to 0 reaches the lower end without a hundred clicks. One step up then gives 1
        // and enables the other button again.
        slider.SetPos(0);
        Deliver();
        EXPECT_FALSE(Enabled(*page, c.prev)) << c.slider << " at 0";
        Click(*page, c.next);
        Deliver();
        EXPECT_EQ(slider.GetPos(), 1) << c.slider;
        EXPECT_TRUE(Enabled(*page, c.prev)) << c.slider;
    }
    // Position 1 is stored as a hundredth, and for gamma that happens without apply.
    EXPECT_STREQ(CVAR(gammaGamma).GetS().c_str(), "0.01");
    EXPECT_TRUE(page->IsChanged()) << "the view distance waits for apply";
}

TEST_F(VideoOptionsWndTest, LeavingWithChangesAsksWhetherToApply)
{
    // Answer 1 applies and leaves, so the grass becomes 100. Answer 2 leaves without writing, and
    // answer 3 stays on the page, both keeping 150.
    struct Case {
        int answer;
        bool left;
        float grass;
    } cases[] = {{1, true, 100.0f}, {2, true, 150.0f}, {3, false, 150.0f}};
    for (const Case& c : cases) {
        // The first case writes 100, so the starting value has to be restored before the page is
        // shown again.
        CVAR(g_grassDrawDist).SetFloat(150.0f, true);
        ref_ptr<VideoOptionsWnd> page = Show();
        Choose(*page, "cbGrass", 1);
        // The answer has to be set beforehand, because Apply asks and acts on the reply within one
        // call.
        ui->msgBoxAnswer = c.answer;
        EXPECT_EQ(page->Apply(false), c.left) << c.answer;
        EXPECT_EQ(ui->Take(), (std::vector<std::string>{
                                  "ShowMsgBox \"\" \"The settings were changed. Apply them?\" 3 0"}))
            << c.answer;
        EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), c.grass) << c.answer;
        station.RemoveChild(page.get());
        EXPECT_FALSE(page->IsChanged()) << "detaching drops what was not applied";
    }
}

TEST_F(VideoOptionsWndTest, APageWithoutAControlFillsNothingAndAgreesToLeave)
{
    // The dialog holds the resolution box alone, so the gamma slider is the first control reported
    // missing.
    const std::string dialog =
        folder.Write("page.xml", "<Prefabs><Node name='page' class='VideoOptionsWnd' org='0 0 760 400'>"
                                 "<Node name='cbResolution' class='ComboBoxWnd' org='0 0 200 0'/></Node></Prefabs>");
    ref_ptr<VideoOptionsWnd> page(new VideoOptionsWnd);
    ASSERT_TRUE(LoadExistingDialog(page.get(), CStr(dialog.c_str())));
    EXPECT_FALSE(page->Init());
    EXPECT_TRUE(Logged("Get control error: control sliderGamma is not found or incorrect type"));
    EXPECT_TRUE(Logged("VideoOptionsWnd: error - fail to init because of a bad resource"));
    // The box itself was found, yet it stays empty: no control is filled unless all of them are
    // there.
    EXPECT_EQ(Control<ComboBoxWnd>(*page, "cbResolution").GetCount(), 0);
    station.AddChild(page.get());
    // A page that failed to initialise can still be attached and sent events, and it has to refuse
    // them.
    EXPECT_FALSE(page->OnEvent(nullptr, VideoOptionsWnd::kGrassId, WE_CHANGED, nullptr));
    EXPECT_FALSE(page->IsChanged());
    ui->Take();
    // Answer 3 would keep the page open, so a true result also shows that the question was never
    // asked.
    ui->msgBoxAnswer = 3;
    EXPECT_TRUE(page->Apply(false));
    EXPECT_TRUE(ui->Take().empty()) << "nothing is asked";
}

}  // namespace videooptionstest
