// The options screen on a window station of doubles, over a device on the recording backend:
// what it shows of the configuration, the sliders and their buttons acting at once on the
// variables, the gamma ramp and the sound groups, the lists waiting for apply, the water list
// following the device, the pane and the escape-menu event by game mode, and a dialog that
// lacks a control.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiWindows_kq/OptionsKq.h"
#include "Game/uiWindows/MiscWindows/VideoPresets.h"
#include "Game/uiWindows/VideoOptionsFixture.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/AdapterProfile.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/sound/FakeSoundManager.h"

#include <memory>

namespace videooptionstest {
namespace {

class OptionsKqTest : public VideoOptionsTest {
protected:
    // The game gets a plain pointer to a member of this fixture, so the destructor must take it
    // back before the members go.
    OptionsKqTest() { game.UseSound(&sound); }
    ~OptionsKqTest() override
    {
        game.UseSound(nullptr);
        // The game lets go of the device before it is destroyed. The profile override is not tied
        // to this object and is cleared, or the next test would start with it.
        game.UseDevice(nullptr);
        device.reset();
        SetAdapterProfileOverride(nullptr);
    }

    // The device comes up with pixel shaders 3.0, or 1.1 (no water above the lowest).
    void MakeDevice(bool shaders = true)
    {
        // Starts from the default profile and lowers just the pixel shader version to 1.1. The
        // override is set before the device is created, because the device comes up with the
        // profile in force at that moment.
        AdapterProfile profile = DefaultAdapterProfile();
        if (!shaders)
            profile.caps.PixelShaderVersion = 0xFFFF0101u;
        SetAdapterProfileOverride(&profile);
        device = std::make_unique<testsupport::RecordingDevice>();
        ASSERT_NE(device->Get(), nullptr);
        game.UseDevice(device->Get());
    }
    // The screen read from the dialog, initialised as the interface manager does it and shown.
    ref_ptr<OptionsKq> Show(const std::string& dialog = "data/if/dialogs/options_kq.xml")
    {
        // A test that needs weaker hardware calls MakeDevice itself first; the others get the full
        // device here.
        if (!device)
            MakeDevice();
        game.RegisterConsoleCommands();
        ref_ptr<OptionsKq> screen(new OptionsKq);
        EXPECT_TRUE(LoadExistingDialog(screen.get(), CStr(test::RepositoryFile(dialog).c_str())));
        // The order follows the life of a real screen: controls are looked up and filled in Init,
        // the screen is then marked and registered, and attaching it to the station shows it.
        screen->Init();
        screen->SetStateFlag(Wnd::kStateInitialised, true);
        screen->SetRegistryId(IW_OPTIONS);
        ui->windows[IW_OPTIONS] = screen;
        station.AddChild(screen.get());
        // Drops the calls made while the screen was set up, so a test sees its own.
        ui->Take();
        return screen;
    }
    template <class T> static T& Control(Wnd& screen, const char* name)
    {
        // The cast makes a control of the wrong class fail in the same way as a missing one.
        T* control = dynamic_cast<T*>(screen.FindChild(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    static std::string Caption(Wnd& screen, const char* name) { return Control<Wnd>(screen, name).GetCaption().c_str(); }
    static int Selection(Wnd& screen, const char* name) { return Control<ComboBoxWnd>(screen, name).GetCurSel(); }
    static bool Enabled(Wnd& screen, const char* name) { return Control<Wnd>(screen, name).IsEnabled(); }
    // Hands the click straight to the screen without a mouse, then delivers what the click has
    // posted, so the effects are complete on return.
    void Click(OptionsKq& screen, const char* button)
    {
        auto& control = Control<ButtonWnd>(screen, button);
        screen.OnEvent(&control, control.GetId(), WE_CLICK, nullptr);
        Deliver();
    }
    // Gives the first number of every display switch, the width, and empties the received events
    // so that a later call starts afresh.
    std::vector<int> DisplaySwitches()
    {
        game.DispatchEvents();
        std::vector<int> switches;
        for (const tkx::ApplicationEvent& event : game.received)
            if (event.m_type == tkx::AE_SWITCH_DISPLAY_MODE)
                switches.push_back(event.m_payload.i[0]);
        game.received.clear();
        return switches;
    }

    test::FakeSoundManager sound;
    std::unique_ptr<testsupport::RecordingDevice> device;
};

TEST_F(OptionsKqTest, TheListsShowTheConfigurationOrTheirCustomCaption)
{
    // The grass cases lie on both sides of the tolerance: 100.0005 still counts as the entry for
    // 100, while 100.01 does not and is shown as Custom.
    struct Case {
        int width, height;
        const char* grass;
        const char* resolution;
        bool resolutionSelected;
        bool grassSelected;
    } cases[] = {
        {1024, 768, "100.0005", "1024 x 768", true, true},
        {1440, 900, "100.01", "1440 x 900", false, false},
    };
    for (const Case& c : cases) {
        // The overrides last for one round of the loop, so the second case does not build on the
        // first.
        test::CVarOverride width(CVAR(r_desiredWidth), std::to_string(c.width).c_str());
        test::CVarOverride height(CVAR(r_desiredHeight), std::to_string(c.height).c_str());
        test::CVarOverride grass(CVAR(g_grassDrawDist), c.grass);
        ref_ptr<OptionsKq> screen = Show();
        EXPECT_EQ(Caption(*screen, "cbResolution"), c.resolution);
        EXPECT_EQ(Selection(*screen, "cbResolution") >= 0, c.resolutionSelected) << c.resolution;
        EXPECT_EQ(Caption(*screen, "cbGrass"), c.grassSelected ? "Near" : "Custom") << c.grass;
        EXPECT_EQ(Selection(*screen, "cbGrass") >= 0, c.grassSelected) << c.grass;
        EXPECT_EQ(Caption(*screen, "cbGraphicQuality"), "Custom") << "the defaults are no preset";
        EXPECT_EQ(Caption(*screen, "cbWater"), "High");

        Click(*screen, "btnApply");
        // Apply asks for a display switch just for a resolution that is selected in the list; 1440
        // x 900 has a caption but no selection.
        EXPECT_EQ(DisplaySwitches(), c.resolutionSelected ? std::vector<int>{c.width} : std::vector<int>{})
            << "a mode outside the table is left alone";
        // A selected entry writes its own value, so 100.0005 becomes exactly 100. Without a
        // selection 100.01 stays.
        EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), c.grassSelected ? 100.0f : 100.01f);
        station.RemoveChild(screen.get());
    }
}

TEST_F(OptionsKqTest, SlidersActAtOnceAndTheirButtonsStopAtTheEnds)
{
    // The music starts at its lower end to show a disabled minus button. Both switches are on,
    // because with the sound off the sound manager would not be called.
    test::CVarOverride volume(CVAR(snd_2dVolume), "60");
    test::CVarOverride music(CVAR(mus_Volume), "0");
    test::CVarOverride soundOn(CVAR(snd_Enable), "yes");
    test::CVarOverride musicOn(CVAR(mus_Enable), "yes");
    ref_ptr<OptionsKq> screen = Show();
    EXPECT_EQ(Control<SliderWnd>(*screen, "slGamma").GetPos(), 100);
    EXPECT_FALSE(Enabled(*screen, "btnGammaPlus")) << "gamma at 100";
    EXPECT_TRUE(Enabled(*screen, "btnGammaMinus"));
    EXPECT_FALSE(Enabled(*screen, "btnMusicMinus")) << "music at 0";

    for (int click = 0; click < 5; ++click)
        Click(*screen, "btn2dSoundsPlus");
    // Five clicks of one step each, 60 to 65, without apply.
    EXPECT_EQ(CVAR(snd_2dVolume).GetI(), 65);
    ASSERT_FALSE(sound.groupVolumes.empty());
    // The sound manager's volumes fit a scale of 255, rounded down: 65 x 255 / 100 = 165.75 gives
    // 165, and the music's 1 x 255 / 100 = 2.55 gives 2.
    EXPECT_EQ(sound.groupVolumes.back(), (std::pair<int, int>{1, 165})) << "the 2D group at 65 of 100";
    Click(*screen, "btnMusicPlus");
    EXPECT_EQ(sound.groupVolumes.back(), (std::pair<int, int>{0, 2})) << "the music group at 1 of 100";
    // The music volume goes out twice, to its group and to the music itself.
    EXPECT_EQ(sound.musicVolumes, std::vector<int>{2});
    EXPECT_TRUE(Enabled(*screen, "btnMusicMinus"));

    Control<SliderWnd>(*screen, "slGamma").SetPos(0);
    // The slider's notification is posted, so the variable and the buttons follow only once it is
    // delivered.
    Deliver();
    EXPECT_STREQ(CVAR(gammaGamma).GetS().c_str(), "0.00");
    EXPECT_FALSE(Enabled(*screen, "btnGammaMinus")) << "gamma at 0";
    EXPECT_TRUE(Enabled(*screen, "btnGammaPlus"));

    // With the sound switched off the value is kept and the sound manager is left alone.
    CVAR(snd_Enable).SetFromString("no", true);
    // The number of calls so far is kept, because the list still holds those of the clicks above.
    const size_t groupCalls = sound.groupVolumes.size();
    Click(*screen, "btn3dSoundsMinus");
    EXPECT_EQ(sound.groupVolumes.size(), groupCalls);
    EXPECT_EQ(CVAR(snd_3dVolume).GetI(), Control<SliderWnd>(*screen, "sl3dSounds").GetPos());
}

TEST_F(OptionsKqTest, APresetWaitsForApplyAndTheCustomEntryChangesNothing)
{
    ref_ptr<OptionsKq> screen = Show();
    // Choosing Custom and applying it must leave the defaults, which the three variables below
    // stand for.
    Choose(*screen, "cbGraphicQuality", videopresets::kCustom);
    Click(*screen, "btnApply");
    EXPECT_STREQ(CVAR(lsViewDistanceDivider).GetS().c_str(), "1.0");
    EXPECT_TRUE(CVAR(dsShadows).GetB());
    EXPECT_EQ(CVAR(g_postEffectBloom).GetI(), 1);

    // Set away from 0 first, so that the 0 found after apply is known to come from the preset.
    CVAR(r_multiSamplesNum).SetFromString("4", true);
    Choose(*screen, "cbGraphicQuality", videopresets::kLow);
    EXPECT_STREQ(CVAR(lsViewDistanceDivider).GetS().c_str(), "1.0") << "nothing before apply";
    Click(*screen, "btnApply");
    EXPECT_STREQ(CVAR(lsViewDistanceDivider).GetS().c_str(), "0.50");
    EXPECT_FALSE(CVAR(dsShadows).GetB());
    EXPECT_EQ(CVAR(r_multiSamplesNum).GetI(), 0);
    EXPECT_EQ(CVAR(g_texturesFilter).GetI(), 4);
    EXPECT_EQ(CVAR(g_postEffectBloom).GetI(), 0);
    EXPECT_EQ(CVAR(g_grassDrawDist).GetF(), 150.0f) << "grass has its own list";

    // Attaching the same screen again makes it compare the variables with the presets, which now
    // match Low.
    station.RemoveChild(screen.get());
    station.AddChild(screen.get());
    EXPECT_EQ(Caption(*screen, "cbGraphicQuality"), "Low") << "shown again, the preset is recognised";
}

TEST_F(OptionsKqTest, ADeviceWithoutPixelShaders14ListsOnlyTheLowestWater)
{
    // Must come before Show, which would otherwise create the device with shaders 3.0.
    MakeDevice(false);
    ref_ptr<OptionsKq> screen = Show();
    EXPECT_EQ(Control<ComboBoxWnd>(*screen, "cbWater").GetCount(), 1);
    EXPECT_EQ(Caption(*screen, "cbWater"), "Custom") << "the stored 3 is not listed";
    EXPECT_EQ(Selection(*screen, "cbWater"), -1);
    // The stored 3 survives an apply on a device that cannot list it, because a list without a
    // selection is skipped.
    Click(*screen, "btnApply");
    EXPECT_EQ(CVAR(r_waterQuality).GetI(), 3) << "no selection writes nothing";
}

TEST_F(OptionsKqTest, ThePaneAndTheEscapeMenuFollowTheGameMode)
{
    struct Case {
        int mode;
        bool pane;
        bool escapeMenu;
    } cases[] = {{CTessark3d::kGameModeMainMenu, false, false}, {CTessark3d::kGameModeGame, true, true}};
    for (const Case& c : cases) {
        // The mode is set before the screen is created and shown, so all it does here happens in
        // that mode.
        game.SetGameMode(c.mode, -1);
        ref_ptr<OptionsKq> screen = Show();
        gfx.ClearDraws();
        screen->DrawPane(UiDrawContext{}, 0xffffffffu);
        EXPECT_EQ(gfx.panes.size(), c.pane ? 1u : 0u) << c.mode;
        // Events from showing the screen are dropped; those looked at below come from closing it.
        game.received.clear();
        Click(*screen, "btnClose");
        EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 47 0 0 0 0 0"}) << c.mode;
        station.RemoveChild(screen.get());
        // Dispatched after both the click and the removal, so an event posted by either is seen.
        game.DispatchEvents();
        const bool posted = std::any_of(game.received.begin(), game.received.end(), [](const auto& event) {
            return event.m_type == CTessark3d::AE_GAME_MENU;
        });
        EXPECT_EQ(posted, c.escapeMenu) << c.mode;
    }
}

TEST_F(OptionsKqTest, AScreenWithoutAControlStaysInert)
{
    // One control is right, one has the right name but the wrong class, and the others are absent.
    const std::string dialog =
        folder.Write("screen.xml", "<Prefabs><Node name='s' class='OptionsKq' org='0 0 400 400'>"
                                   "<Node name='cbResolution' class='ComboBoxWnd' org='0 0 200 0'/>"
                                   "<Node name='slGamma' class='ButtonWnd' org='0 40 200 20' id='1001'/>"
                                   "</Node></Prefabs>");
    ref_ptr<OptionsKq> screen(new OptionsKq);
    ASSERT_TRUE(LoadExistingDialog(screen.get(), CStr(dialog.c_str())));
    EXPECT_TRUE(screen->Init()) << "Init answers true in every case";
    // Init's answer does not tell success from failure; the valid flag does, and it stays off
    // here.
    EXPECT_FALSE(screen->HasStateFlag(Wnd::kStateValid));
    EXPECT_TRUE(Logged("Get control error: control slGamma is not found or incorrect type")) << "a mistyped control";
    EXPECT_TRUE(Logged("Get control error: control cbWater is not found or incorrect type"));
    // Even the list that was found stays empty: with a control lacking, nothing is filled.
    EXPECT_EQ(Control<ComboBoxWnd>(*screen, "cbResolution").GetCount(), 0);
    station.AddChild(screen.get());
    // The apply id would normally be handled. On a screen that is not valid the click is refused,
    // and attaching such a screen does no harm either.
    EXPECT_FALSE(screen->OnEvent(&Control<Wnd>(*screen, "slGamma"), OptionsKq::kApplyId, WE_CLICK, nullptr));
}

}  // namespace
}  // namespace videooptionstest
