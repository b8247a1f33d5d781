// The sound and game pages of the options window and the difficulty request, from their
// dialogs, over a sound manager that records the volumes, a help manager and a current profile:
// what the pages show of the settings without writing them, what a change writes, and the
// difficulty lists with the demo levels and without any.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/UiMisc/HelpManager.h"
#include "Game/uiWindows/MiscWindows/GameOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/RequestDifficultyWnd.h"
#include "Game/uiWindows/MiscWindows/SoundOptionsWnd.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Profile.h"
#include "VideoOptionsFixture.h"
#include "support/ProfileGameLogic.h"
#include "sound/GroupVolume.h"
#include "support/sound/FakeSoundManager.h"

namespace videooptionstest {

namespace {

// Drives the sound page, the game page and the difficulty request through their real dialogs and
// checks what reaches the settings and the profile. The fixture puts in a recording sound manager,
// a help manager, a new profile and three difficulty levels. Open() loads a window and shows it on
// the station; Click() and Slide() then change a control and deliver what was posted. Settings are
// read from the console variables, sound calls from the recorder and the rest from the profile's
// numbered parameters. Adding to and removing from the station count as showing and hiding, so
// their order matters.
constexpr int kRadioRepliesParam = 9, kAutoHelpParam = 14, kDifficultyParam = 15, kMainHelpShownParam = 20;

}  // namespace

class SoundGameOptionsTest : public VideoOptionsTest {
protected:
    // The global levels are copied into m_levels before the body replaces them, and the destructor
    // puts them back.
    SoundGameOptionsTest() : m_levels(ai::g_GlobalProperties.m_difficultyLevels)
    {
        game.UseSound(&sound);
        ui->help = &help;
        profiles.SelectNewProfile("player");
        ai::g_GlobalProperties.m_difficultyLevels = {{CStr("Easy")}, {CStr("Normal")}, {CStr("Hard")}};
    }
    ~SoundGameOptionsTest() override
    {
        ai::g_GlobalProperties.m_difficultyLevels = m_levels;
        // The help and sound managers are members of this fixture and are destroyed right after
        // this body, so ui and game must let go of them first.
        ui->help = nullptr;
        game.UseSound(nullptr);
    }
    // Posted events are delivered twice, once for what loading left behind and once for what
    // showing the window caused, so the caller finds the page settled. The returned reference
    // keeps the window alive after it leaves the station.
    template <class T> ref_ptr<T> Open(const char* dialog, int id)
    {
        ref_ptr<T> window = LoadWindow<T>(dialog, id);
        Deliver();
        station.AddChild(window.get());
        Deliver();
        return window;
    }
    // The dialog must have a control of this name and of type T, since the result of the cast is
    // used at once.
    template <class T> static T& Control(Wnd& window, const char* name) { return *dynamic_cast<T*>(window.FindChild(name)); }
    // Hands the click straight to the window as if the control had sent it. The control itself is
    // not pressed: a check box keeps its state, and a disabled button's click still arrives.
    void Click(Wnd& window, const char* name)
    {
        Wnd& control = Control<Wnd>(window, name);
        window.OnEvent(&control, control.GetId(), WE_CLICK, nullptr);
        Deliver();
    }
    void Slide(Wnd& window, const char* name, int position)
    {
        Control<SliderWnd>(window, name).SetPos(position);
        Deliver();
    }
    // Asks the current profile afresh at each call, so it shows what is stored and not what a page
    // displays.
    static tkx::AIParam Param(int id)
    {
        tkx::AIParam value;
        ai::GetCurrentProfile()->GetParam(id, value);
        return value;
    }
    static void SetParam(int id, const tkx::AIParam& value) { ai::GetCurrentProfile()->SetParam(id, value); }
    // Pairs each row's text with its item data, so a list is compared with both its order and the
    // level numbers behind it.
    static std::vector<std::pair<std::string, int>> Items(const ComboBoxWnd& combo)
    {
        std::vector<std::pair<std::string, int>> items;
        for (int item = 0; item < combo.GetCount(); ++item)
            items.emplace_back(combo.GetString(item).c_str(), combo.GetItemData(item));
        return items;
    }

    test::FakeSoundManager sound;
    HelpManager help;
    test::ProfileGameLogic profiles;

private:
    tkx::Vector<ai::DifficultyLevel> m_levels;
};

TEST_F(SoundGameOptionsTest, TheSoundPageShowsTheSettingsAndWritesOnlyChanges)
{
    const test::CVarOverride music(CVAR(mus_Volume), "40");
    const test::CVarOverride effects(CVAR(snd_3dVolume), "100");
    const test::CVarOverride speech(CVAR(snd_2dVolume), "18");
    ref_ptr<SoundOptionsWnd> page = Open<SoundOptionsWnd>("data/if/dialogs/options_sound.xml", IW_WND_OPTIONS_SOUND);
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderMusicVolume").GetPos(), 40);
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderEffectsVolume").GetPos(), 100);
    EXPECT_TRUE(sound.groupVolumes.empty()) << "showing the settings writes nothing";
    // The effects volume is already at 100, so there is no further step up.
    EXPECT_FALSE(Control<ButtonWnd>(*page, "btnEffectsVolumeNext").IsEnabled());

    // The variable is changed behind the page's back, while the slider still stands at 100. If the
    // click wrote nothing, the 99 would remain; reading 100 proves that the value was written
    // again.
    CVAR(snd_3dVolume).SetFromString("99", true);
    Click(*page, "btnEffectsVolumeNext");
    EXPECT_EQ(CVAR(snd_3dVolume).GetS(), "100") << "clamped, written again";
    // One call in all so far: group 2 gets 255, the full volume.
    EXPECT_EQ(sound.groupVolumes, (std::vector<std::pair<int, int>>{{2, 255}}));

    Slide(*page, "sliderMusicVolume", 50);
    EXPECT_EQ(CVAR(mus_Volume).GetI(), 50);
    EXPECT_EQ(sound.groupVolumes.back(), (std::pair<int, int>{0, tkx::GroupVolumeFromSetting(50)}));
    // The music volume goes two ways, to group 0 and to the music itself, both as 127 for a
    // setting of 50.
    EXPECT_EQ(sound.musicVolumes, std::vector<int>{tkx::GroupVolumeFromSetting(50)});
    Click(*page, "btnSpeakVolumePrev");
    // One step down from the 18 set above; speech goes to group 1.
    EXPECT_EQ(CVAR(snd_2dVolume).GetI(), 17);
    EXPECT_EQ(sound.groupVolumes.back(), (std::pair<int, int>{1, tkx::GroupVolumeFromSetting(17)}));

    const test::CVarOverride off(CVAR(snd_Enable), "no");
    // The number of calls is noted before the slider moves, so any further call to a group would
    // show.
    const size_t calls = sound.groupVolumes.size();
    Slide(*page, "sliderEffectsVolume", 30);
    EXPECT_EQ(CVAR(snd_3dVolume).GetI(), 30) << "written with the sound off";
    EXPECT_EQ(sound.groupVolumes.size(), calls) << "the sound manager is left alone";
    station.RemoveChild(page.get());
}

TEST(GroupVolume, SettingsRunFrom0To100)
{
    EXPECT_EQ(tkx::GroupVolumeFromSetting(0), 0);
    // 50 of 100 is 127.5 on the scale to 255, and the fraction is dropped.
    EXPECT_EQ(tkx::GroupVolumeFromSetting(50), 127);
    EXPECT_EQ(tkx::GroupVolumeFromSetting(100), 255);
    EXPECT_EQ(tkx::GroupVolumeFromSetting(200), 255) << "held to the range";
    EXPECT_EQ(tkx::GroupVolumeFromSetting(-5), 0);
}

TEST_F(SoundGameOptionsTest, TheGamePageShowsTheProfileAndStoresChanges)
{
    // A share of 0.35 in the profile stands for slider position 35. The values are stored before
    // the page opens, because it reads them when it is shown.
    SetParam(kRadioRepliesParam, tkx::AIParam(0.35f));
    SetParam(kDifficultyParam, tkx::AIParam(2));
    SetParam(kMainHelpShownParam, tkx::AIParam(1));
    ref_ptr<GameOptionsWnd> page = Open<GameOptionsWnd>("data/if/dialogs/options_game.xml", IW_WND_OPTIONS_GAME);
    const auto& difficulty = Control<ComboBoxWnd>(*page, "cbGameDifficulty");
    EXPECT_EQ(Items(difficulty), (std::vector<std::pair<std::string, int>>{{"Easy", 0}, {"Normal", 1}, {"Hard", 2}}));
    EXPECT_EQ(difficulty.GetCaption(), "Hard");
    EXPECT_EQ(Control<SliderWnd>(*page, "sliderNumReplies").GetPos(), 35);
    EXPECT_EQ(Param(kRadioRepliesParam).AsFloat(), 0.35f) << "showing stores nothing";
    EXPECT_EQ(Param(kDifficultyParam).AsInt(), 2);
    // The test sets nothing for kAutoHelpParam, so the tick is what a newly selected profile
    // gives.
    EXPECT_TRUE(Control<CheckWnd>(*page, "checkAutoHelp").IsChecked());

    Slide(*page, "sliderNumReplies", 36);
    EXPECT_EQ(Param(kRadioRepliesParam).AsFloat(), 0.36f);
    Slide(*page, "sliderNumReplies", 100);
    // The slider is already at its end, so the step is held at 100, stored as 1.0.
    Click(*page, "btnNumRepliesNext");
    EXPECT_EQ(Param(kRadioRepliesParam).AsFloat(), 1.0f) << "held at 100 and stored again";
    Control<ComboBoxWnd>(*page, "cbGameDifficulty").SetCurSel(0);
    Deliver();
    EXPECT_EQ(Param(kDifficultyParam).AsInt(), 0);

    auto& check = Control<CheckWnd>(*page, "checkAutoHelp");
    // Click() does not toggle the box, so its new state is set first and the click then makes the
    // page store it.
    check.SetChecked(false);
    Click(*page, "checkAutoHelp");
    EXPECT_EQ(Param(kAutoHelpParam).AsInt(), 0);
    EXPECT_EQ(Param(kMainHelpShownParam).AsInt(), 1) << "switching off resets nothing";
    check.SetChecked(true);
    Click(*page, "checkAutoHelp");
    EXPECT_EQ(Param(kAutoHelpParam).AsInt(), 1);
    EXPECT_EQ(Param(kMainHelpShownParam).AsInt(), 0) << "switching on shows the main help again";
    station.RemoveChild(page.get());
}

TEST_F(SoundGameOptionsTest, WithoutLevelsTheListsStayEmptyAndTheRequestStoresNothing)
{
    // The levels must go before the page opens, since it fills its list from them.
    ai::g_GlobalProperties.m_difficultyLevels.clear();
    SetParam(kDifficultyParam, tkx::AIParam(1));
    ref_ptr<GameOptionsWnd> page = Open<GameOptionsWnd>("data/if/dialogs/options_game.xml", IW_WND_OPTIONS_GAME);
    EXPECT_EQ(Control<ComboBoxWnd>(*page, "cbGameDifficulty").GetCount(), 0);
    // With no row to show, the caption names the stored number instead.
    EXPECT_EQ(Control<ComboBoxWnd>(*page, "cbGameDifficulty").GetCaption(), "unknown level: 1");

    ref_ptr<RequestDifficultyWnd> request =
        Open<RequestDifficultyWnd>("data/if/dialogs/request_difficulty.xml", IW_WND_REQUEST_DIFFICULTY_LEVEL);
    EXPECT_EQ(Control<ComboBoxWnd>(*request, "cbDifficultyLevels").GetCount(), 0);
    // The profile is changed while the request is open, so a store on hiding would overwrite the 7
    // and be noticed.
    SetParam(kDifficultyParam, tkx::AIParam(7));
    station.RemoveChild(request.get());
    EXPECT_EQ(Param(kDifficultyParam).AsInt(), 7) << "nothing selected, nothing stored";
    station.RemoveChild(page.get());
}

TEST_F(SoundGameOptionsTest, TheRequestSelectsTheProfilesLevelAndStoresItsSelectionOnEveryHide)
{
    // A chosen value of -1 means that the selection is left as the request set it.
    struct Case {
        int stored, shown, chosen;
    } cases[] = {{1, 1, -1}, {2, 2, 0}, {9, 0, -1}};
    // Stored 2 shows row 2; choosing row 0 stores 0. Stored 9 is not among the three levels, so
    // row 0 is shown, and hiding stores that 0 over the 9 although nothing was picked.
    for (const Case& c : cases) {
        SetParam(kDifficultyParam, tkx::AIParam(c.stored));
        ref_ptr<RequestDifficultyWnd> request =
            Open<RequestDifficultyWnd>("data/if/dialogs/request_difficulty.xml", IW_WND_REQUEST_DIFFICULTY_LEVEL);
        auto& levels = Control<ComboBoxWnd>(*request, "cbDifficultyLevels");
        EXPECT_EQ(levels.GetCount(), 3) << c.stored;
        EXPECT_EQ(levels.GetCurSel(), c.shown) << "a level the list lacks shows the first: " << c.stored;
        if (c.chosen >= 0)
            levels.SetCurSel(c.chosen);
        // Leaving the station is the hide. The level is read straight afterwards without a
        // delivery, so it has to be stored during this call.
        station.RemoveChild(request.get());
        EXPECT_EQ(Param(kDifficultyParam).AsInt(), c.chosen >= 0 ? c.chosen : c.shown) << c.stored;
    }
}

}  // namespace videooptionstest
