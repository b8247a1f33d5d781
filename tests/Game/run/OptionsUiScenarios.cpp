// The options windows in the running game, driven as a player drives them. The main menu's
// options button opens the options screen over the main-menu level: its plus buttons raise a
// volume at once, the quality Low waits for apply, and the configuration written at shutdown
// keeps both; in a game the screen is framed and closing it asks for the escape menu again.
// The main menu's credits button opens the credits, which scroll and close by themselves.
// The main menu's settings button opens the options window on its video page; the quality preset Low chosen in its combo box and
// applied takes the grass and the shadows off the main-menu level behind the dialog; an
// antialiasing count resets the device, under which the interface still draws; a change left
// unapplied is asked about when the sound tab is clicked and yes applies it; the window opened
// again recognises Low, and the settings reach the configuration the game writes at its shutdown.
// Its control tab rebinds keys in the key-binding list and sets the mouse, its sound and game tabs
// the volumes, automatic help and the difficulty. A new profile is asked for its difficulty, and
// a help shows its text in the help window.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"
#include "Game/GameNames.h"
#include "Game/uiWindows/MiscWindows/OptionTabButton.h"
#include "Game/uiWindows/MiscWindows/OptionsWnd.h"
#include "Game/UiWindows_kq/Credits.h"
#include "Game/uiWindows/MiscWindows/VideoPresets.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/uiWindows/MiscWindows/BindKeyButton.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameRun.h"
#include "sound/GroupVolume.h"
#include "sound/ISoundManager.h"
#include "UiScenario.h"
#include "platform/d3d9gl/AdapterProfile.h"
#include "platform/input/KeyCodes.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gamerun {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeviceReset = "Device reset ok";
// The frames before a picture once the level's first picture was taken: the clock stands, so
// only what the settings change moves.
constexpr int kSettleFrames = 5;
constexpr const char* kQuestion = "The settings were changed. Apply them?";

// The stopped clock, on an adapter that also claims 2 and 4 samples per pixel for the back buffer
// and the depth formats (the GL layer claims none of its own).
Launch MultisamplingAdapter()
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    launch.made = [] {
        AdapterProfile profile = DefaultAdapterProfile();
        for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16})
            for (D3DMULTISAMPLE_TYPE type : {D3DMULTISAMPLE_TYPE(2), D3DMULTISAMPLE_TYPE(4)})
                profile.multiSamples.push_back({format, type, 1});
        SetAdapterProfileOverride(&profile);
    };
    return launch;
}

UiTarget Page(const std::string& path)
{
    return {IW_WND_OPTIONS_VIDEO, path};
}

// The item of the combo box whose data is data; -1 when none has it.
int ItemWithData(const ComboBoxWnd* combo, int data)
{
    for (int item = 0; combo && item < combo->GetCount(); ++item)
        if (combo->GetItemData(item) == data)
            return item;
    return -1;
}

// Where the item lies in the combo box's drop-down list, in the list's coordinates.
CVector2 ListPoint(const ComboBoxWnd* combo, int item)
{
    const FormattedStringsListBoxWnd* list = combo ? combo->GetList() : nullptr;
    if (!list || item < 0)
        return {-1, -1};
    const UiRect rect = list->GetItemRect(item);
    const UiRect client = list->GetClientRect();
    return {client.x + rect.x + rect.width / 2, client.y + rect.y + rect.height / 2};
}

// Opens the window's combo box and picks its item whose data is data.
void Choose(UiSteps& steps, int window, const ComboBoxWnd* combo, const std::string& name, int data)
{
    steps.Click({window, name + "/#5"})
        .Frames(2)
        .ClickAt({window, name + "/#6"}, ListPoint(combo, ItemWithData(combo, data)));
}

void Choose(UiSteps& steps, const ComboBoxWnd* combo, const std::string& name, int data)
{
    Choose(steps, IW_WND_OPTIONS_VIDEO, combo, name, data);
}

// The key slot of the impulse's line on the key-binding page; null before the list is filled.
BindKeyButton* Slot(Wnd* list, int impulse, int slot)
{
    for (Object* child = list ? list->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
        auto* button = dynamic_cast<BindKeyButton*>(child);
        if (button && button->GetImpulse() == impulse && slot-- == 0)
            return button;
    }
    return nullptr;
}

// The middle of the slot in the list's coordinates, where the list has drawn it.
std::function<CVector2()> SlotPoint(std::function<Wnd*()> list, int impulse, int slot)
{
    return [=] {
        const BindKeyButton* button = Slot(list(), impulse, slot);
        const UiRect rect = button ? button->GetRect() : UiRect{};
        return CVector2{rect.x + rect.width / 2, rect.y + rect.height / 2};
    };
}

// Where a press on the slider sets the value, in the slider's coordinates.
std::function<CVector2()> SliderPoint(std::function<Wnd*()> control, int value)
{
    return [=] {
        const auto* slider = dynamic_cast<const SliderWnd*>(control());
        if (!slider || slider->GetMax() == slider->GetMin())
            return CVector2{-1, -1};
        const UiRect rect = slider->GetRect();
        const float t = (float(value - slider->GetMin()) + 0.5f) / float(slider->GetMax() - slider->GetMin());
        return CVector2{slider->GetThumbWidth() / 2 + t * (rect.width - slider->GetThumbWidth()), rect.height / 2};
    };
}

}  // namespace

TEST_F(GameRun, UiVideoOptions)
{
    StartFrontEnd(MultisamplingAdapter());
    const auto combo = [&](const char* name) { return dynamic_cast<ComboBoxWnd*>(UiControl(Page(name))); };
    int resets = 0;
    // The largest sample count the device offers (the antialiasing list's last choice).
    const ComboBoxWnd* antialiasing = combo("cbAntialiasing");
    ASSERT_NE(antialiasing, nullptr);
    const int samplesChoice = antialiasing->GetItemData(antialiasing->GetCount() - 1);
    const int samples = int(videopresets::ChoicesOf(videopresets::Detail::kAntialiasing).values[samplesChoice]);
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the device offers ") + CStr(samples) + " samples at most");
    ASSERT_EQ(samples, 4) << "the adapter's claims reach the list";
    // The page's tab is the only one selected.
    const auto tabShown = [&](int page) {
        const auto* options = dynamic_cast<const OptionsWnd*>(UiWindow(IW_WND_OPTIONS));
        if (!options || options->GetCurPage() != page)
            return false;
        for (int tab = 0; tab < OptionsWnd::kPageCount; ++tab)
            if (options->GetTabButton(tab)->IsSelected() != (tab == page))
                return false;
        return true;
    };

    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Click({IW_MAIN_MENU, "settings"})
        .WaitOpen(IW_WND_OPTIONS, 20)
        .Check("the video page on its tab", [&] { return tabShown(0) && IsOpen(IW_WND_OPTIONS_VIDEO); })
        .Check("the defaults are no preset", [&] { return Caption(Page("cbGraphicQuality")) == "Custom"; })
        .Check("grass shows its custom caption",
               [&] { return Caption(Page("cbGrass")) == "Custom" && Selection(Page("cbGrass")) == -1; })
        .Check("nothing to apply", [&] { return !IsEnabled(Page("btnApply")); })
        .Frames(kShotFrames)
        .Shot("page");
    Choose(steps, combo("cbGraphicQuality"), "cbGraphicQuality", videopresets::kLow);
    steps.WaitUntil("Low is in the controls",
                    [&] { return Caption(Page("cbGrass")) == "None" && Caption(Page("cbShadows")) == "None"; }, 10)
        .Check("apply is enabled", [&] { return IsEnabled(Page("btnApply")); })
        .Click(Page("btnApply"))
        .WaitUntil("Low is configured",
                   [&] { return CVAR(g_grassDrawDist).GetF() == 0.0f && !CVAR(dsShadows).GetB(); }, 10)
        .Check("applied", [&] { return !IsEnabled(Page("btnApply")); })
        .Frames(kSettleFrames)
        .Shot("low");
    Choose(steps, antialiasing, "cbAntialiasing", samplesChoice);
    steps.WaitUntil("the count is chosen", [&] { return IsEnabled(Page("btnApply")); }, 10)
        .Check("the quality turned custom", [&] { return Caption(Page("cbGraphicQuality")) == "Custom"; })
        .Do("count the resets", [&] { resets = CountInLog(kDeviceReset); })
        .Click(Page("btnApply"))
        .WaitUntil("the count is configured", [&] { return CVAR(r_multiSamplesNum).GetI() == samples; }, 10)
        .Check("the device was reset", [&] { return CountInLog(kDeviceReset) == resets + 1; })
        .Frames(kSettleFrames)
        .Picture("after_reset");
    // Leaving the page with a change asks; Enter answers yes, which applies before the switch to
    // the sound tab.
    Choose(steps, antialiasing, "cbAntialiasing", 0);
    steps.WaitUntil("none is chosen", [&] { return IsEnabled(Page("btnApply")); }, 10)
        .Click({IW_WND_OPTIONS, "tabBtnSound"})
        .WaitUntil("leaving asks", [&] { return Caption({TopModalId(), "wndMsg"}) == kQuestion; }, 20)
        .Frames(kSettleFrames)
        .Shot("question")
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("yes applied and switched", [&] { return tabShown(1) && CVAR(r_multiSamplesNum).GetI() == 0; }, 20)
        .Check("the sound page in place of the video page",
               [&] { return !IsOpen(IW_WND_OPTIONS_VIDEO) && IsOpen(IW_WND_OPTIONS_SOUND); })
        .Click({IW_WND_OPTIONS, "tabBtnVideo"})
        .WaitUntil("the video page again", [&] { return tabShown(0); }, 20)
        .Click({IW_WND_OPTIONS, "close"})
        .WaitClosed(IW_WND_OPTIONS, 20)
        .Click({IW_MAIN_MENU, "settings"})
        .WaitOpen(IW_WND_OPTIONS, 20)
        .Check("reopened, Low is recognised", [&] { return Caption(Page("cbGraphicQuality")) == "Low"; })
        .Check("grass none, filtering bilinear",
               [&] { return Caption(Page("cbGrass")) == "None" && Caption(Page("cbFiltration")) == "Bilinear"; })
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitClosed(IW_WND_OPTIONS, 20);
    RunUi(steps, 600);

    Finish();
    SetAdapterProfileOverride(nullptr);
    const std::string config = ReadText(Folder() / "data/config.cfg");
    for (const char* setting : {R"(g_grassDrawDist="0.00")", R"(lsViewDistanceDivider="0.50")",
                                R"(g_texturesFilter="4")", R"(g_postEffectBloom="0")", R"(dsShadows="false")",
                                R"(r_multiSamplesNum="0")"})
        EXPECT_NE(config.find(setting), std::string::npos) << setting << " in\n" << config;
}

TEST_F(GameRun, UiOptionsAreKept)
{
    Launch launch;
    launch.variables = {kStoppedClock, {"snd_2dVolume", "60"}};
    StartFrontEnd(launch);
    const auto* quality = dynamic_cast<ComboBoxWnd*>(UiControl({IW_OPTIONS, "cbGraphicQuality"}));
    ASSERT_NE(quality, nullptr) << "the options screen is made at start-up";

    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Click({IW_MAIN_MENU, "options"})
        .WaitOpen(IW_OPTIONS, 20)
        .Check("the volume's slider", [&] { return Caption({IW_OPTIONS, "lbl2dSounds"}) == "Sounds"; })
        .Frames(kShotFrames)
        .Shot("options");
    for (int click = 0; click < 5; ++click)
        steps.Click({IW_OPTIONS, "btn2dSoundsPlus"}).Frames(1);
    steps.WaitUntil("the volume is up by 5", [&] { return CVAR(snd_2dVolume).GetI() == 65; }, 10);
    Choose(steps, IW_OPTIONS, quality, "cbGraphicQuality", videopresets::kLow);
    steps.WaitUntil("Low is chosen", [&] { return Caption({IW_OPTIONS, "cbGraphicQuality"}) == "Low"; }, 10)
        .Check("nothing is written before apply", [&] { return CVAR(dsShadows).GetB(); })
        .Click({IW_OPTIONS, "btnApply"})
        .WaitUntil("Low is configured",
                   [&] { return CVAR(lsViewDistanceDivider).GetS() == "0.50" && !CVAR(dsShadows).GetB(); }, 10)
        .Click({IW_OPTIONS, "btnClose"})
        .WaitClosed(IW_OPTIONS, 20)
        .Check("back in the main menu", [&] { return IsOpen(IW_MAIN_MENU); });
    RunUi(steps, 300);

    Finish();
    const std::string config = ReadText(Folder() / "data/config.cfg");
    for (const char* setting : {R"(snd_2dVolume="65")", R"(lsViewDistanceDivider="0.50")", R"(dsShadows="false")"})
        EXPECT_NE(config.find(setting), std::string::npos) << setting << " in\n" << config;
}

// The escape menu's Options opens the screen framed over the paused level (the menu gives way),
// closing it brings the escape menu back, and Back returns to play.
TEST_F(GameRun, UiOptionsFromTheEscapeMenu)
{
    StartTesterOnWithUi("demo");
    UiSteps steps;
    steps.Frames(kChaseFrames)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitOpen(IW_ESC_MENU, 20)
        .Click({IW_ESC_MENU, "options"})
        .WaitOpen(IW_OPTIONS, 20)
        .Check("the menu gave way", [&] { return !IsOpen(IW_ESC_MENU); })
        .Frames(5)
        .Shot("framed")
        .Click({IW_OPTIONS, "btnClose"})
        .WaitClosed(IW_OPTIONS, 20)
        .WaitOpen(IW_ESC_MENU, 20)
        .Check("still in the paused game", [&] { return game().IsPaused() && game().GetGameMode() == CTessark3d::kGameModeGame; })
        .Click({IW_ESC_MENU, "back"})
        .WaitClosed(IW_ESC_MENU, 20)
        .Check("play goes on", [&] { return !game().IsPaused(); });
    RunUi(steps, 400);
}

// The settings button opens the options window; the control tab shows the key-binding list and
// the mouse settings. The horn's first slot takes K, a key no impulse has; its second slot refuses
// J, the journal's only key. Another tab asks about the unsaved bindings, and cancel stays; Save
// writes them to the profile. The sensitivity (125 hundredths within one: a pixel of the window
// is 1.3 of them), the music volume, automatic help and the difficulty are set on their pages;
// the window opened again shows the game tab, and in the demo level K sounds the horn. The
// configuration and the profile the shutdown writes keep the settings.
TEST_F(GameRun, UiKeyBindings)
{
    StartFrontEnd({.variables = {kStoppedClock}});
    const auto list = [&] { return UiControl({IW_DLG_BINDKEYS, "lstBindings"}); };
    const auto slotCaption = [&](int slot) {
        const BindKeyButton* button = Slot(list(), IM_CAR_HORN, slot);
        return button ? std::string(button->GetCaption().c_str()) : std::string("(no slot)");
    };
    const auto impulseOf = [&](int key) {
        tkx::GameImpulse* impulses = game().GetImpulses();
        return impulses ? impulses->FindImpulseByKeys({key}, 0) : -2;
    };
    const auto page = [&] {
        const auto* options = dynamic_cast<const OptionsWnd*>(UiWindow(IW_WND_OPTIONS));
        return options ? options->GetCurPage() : -1;
    };
    const auto* difficulty = dynamic_cast<ComboBoxWnd*>(UiControl({IW_WND_OPTIONS_GAME, "cbGameDifficulty"}));
    ASSERT_NE(difficulty, nullptr) << "the game page is made at start-up";
    const int existsOnlyBox = NextUiWindowId(), leaveBox = existsOnlyBox + 1;
    const fs::path profile = Folder() / "profiles/tester";
    int sensitivity = 0;

    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Click({IW_MAIN_MENU, "settings"})
        .WaitOpen(IW_WND_OPTIONS, 20)
        .Click({IW_WND_OPTIONS, "tabBtnControl"})
        .WaitUntil("the control page with the bindings", [&] { return page() == 2 && IsOpen(IW_DLG_BINDKEYS); }, 20)
        .WaitUntil("the horn's line shows H", [&] { return slotCaption(0) == "H"; }, 10)
        .Check("sensitivity 1.0 shows 100",
               [&] { return dynamic_cast<SliderWnd*>(UiControl({IW_WND_OPTIONS_CONTROL, "sliderMouseSensitivity"}))->GetPos() == 100; })
        .Frames(kShotFrames)
        .Shot("control")
        .ClickAt({IW_DLG_BINDKEYS, "lstBindings"}, SlotPoint(list, IM_CAR_HORN, 0))
        .WaitUntil("the slot captures", [&] { return Slot(list(), IM_CAR_HORN, 0)->IsCapturing(); }, 10)
        .Key(SDL_SCANCODE_K)
        .WaitUntil("the horn's line shows K", [&] { return slotCaption(0) == "K"; }, 20)
        .Check("K is the horn's, H no one's", [&] { return impulseOf(tkx::KEY_K) == IM_CAR_HORN && impulseOf(tkx::KEY_H) == -1; })
        .Check("save is enabled", [&] { return IsEnabled({IW_DLG_BINDKEYS, "btnSave"}); })
        .ClickAt({IW_DLG_BINDKEYS, "lstBindings"}, SlotPoint(list, IM_CAR_HORN, 1))
        .Key(SDL_SCANCODE_J)
        .WaitUntil("the journal's only key is refused", [&] { return TopModalId() == existsOnlyBox; }, 20)
        .Check("its message names the journal",
               [&] { return Caption({existsOnlyBox, "wndMsg"}) == "The key is the only key of \"Journal\" and stays there."; })
        .Frames(kSettleFrames)
        .Shot("exists_only")
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("the slot shows its old key again", [&] { return TopModalId() == IW_WND_OPTIONS && slotCaption(1) == "---"; }, 20)
        .Check("J stays the journal's", [&] { return impulseOf(tkx::KEY_J) == IM_UI_JOURNAL; })
        .Click({IW_WND_OPTIONS, "tabBtnSound"})
        .WaitUntil("leaving with unsaved bindings asks",
                   [&] { return Caption({leaveBox, "wndMsg"}) == "The key bindings were changed. Save them?"; }, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitUntil("cancel keeps the control page", [&] { return TopModalId() == IW_WND_OPTIONS && page() == 2; }, 20)
        .Click({IW_DLG_BINDKEYS, "btnSave"})
        .WaitUntil("the profile's bindings hold K",
                   [&] { return ReadText(profile / "KeyBindings.lua").find(R"("KEY_K","IM_CAR_HORN")") != std::string::npos; },
                   10)
        .ClickAt({IW_WND_OPTIONS_CONTROL, "sliderMouseSensitivity"},
                 SliderPoint([&] { return UiControl({IW_WND_OPTIONS_CONTROL, "sliderMouseSensitivity"}); }, 125))
        .WaitUntil("the sensitivity slider stands at 125 within a pixel",
                   [&] {
                       sensitivity = dynamic_cast<SliderWnd*>(UiControl({IW_WND_OPTIONS_CONTROL, "sliderMouseSensitivity"}))->GetPos();
                       return std::abs(sensitivity - 125) <= 1;
                   },
                   10)
        .Check("the sensitivity follows the slider", [&] { return game().GetMouseSensitivity() == float(sensitivity) / 100.0f; })
        .Click({IW_WND_OPTIONS, "tabBtnSound"})
        .WaitUntil("the sound page", [&] { return page() == 1 && IsOpen(IW_WND_OPTIONS_SOUND); }, 20)
        .ClickAt({IW_WND_OPTIONS_SOUND, "sliderMusicVolume"},
                 SliderPoint([&] { return UiControl({IW_WND_OPTIONS_SOUND, "sliderMusicVolume"}); }, 40))
        .WaitUntil("the music volume is 40", [&] { return CVAR(mus_Volume).GetI() == 40; }, 10)
        .Check("the music group follows",
               [&] { return !game().GetSoundManager() || game().GetSoundManager()->GetGroupVolume(0) == tkx::GroupVolumeFromSetting(40); })
        .Frames(kSettleFrames)
        .Picture("sound")
        .Click({IW_WND_OPTIONS, "tabBtnGame"})
        .WaitUntil("the game page", [&] { return page() == 3 && IsOpen(IW_WND_OPTIONS_GAME); }, 20)
        .Check("automatic help is on", [&] { return IsChecked({IW_WND_OPTIONS_GAME, "checkAutoHelp"}); })
        .Click({IW_WND_OPTIONS_GAME, "checkAutoHelp"})
        .Click({IW_WND_OPTIONS_GAME, "cbGameDifficulty/#5"})
        .Frames(2)
        .ClickAt({IW_WND_OPTIONS_GAME, "cbGameDifficulty/#6"}, [=] { return ListPoint(difficulty, ItemWithData(difficulty, 2)); })
        .WaitUntil("Hard is chosen", [&] { return Caption({IW_WND_OPTIONS_GAME, "cbGameDifficulty"}) == "Hard"; }, 10)
        .Frames(kSettleFrames)
        .Picture("game")
        .Click({IW_WND_OPTIONS, "close"})
        .WaitClosed(IW_WND_OPTIONS, 20)
        .Click({IW_MAIN_MENU, "settings"})
        .WaitOpen(IW_WND_OPTIONS, 20)
        .Check("opened again on the game tab", [&] { return page() == 3; })
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitClosed(IW_WND_OPTIONS, 20)
        .Console("/map demo")
        .WaitUntil("the demo level loads and waits for a key", [&] { return IsLoadingScreenWaiting(); }, 300)
        .Key(SDL_SCANCODE_SPACE)
        .WaitUntil("the demo level plays", [&] { return game().GetGameMode() == CTessark3d::kGameModeGame && PlayerVehicle(); }, 50)
        .KeyDown(SDL_SCANCODE_K)
        .Frames(3)
        .Check("K sounds the horn", [&] { return PlayerVehicle()->GetHorn(); })
        .KeyUp(SDL_SCANCODE_K);
    RunUi(steps, 1200);

    Finish();
    EXPECT_NE(ReadText(Folder() / "data/config.cfg").find(R"(mus_Volume="40")"), std::string::npos);
    const std::string profileText = ReadText(profile / "profile.xml");
    char saved[16];
    std::snprintf(saved, sizeof saved, "%.3f", double(sensitivity) / 100.0);
    EXPECT_EQ(ProfileValue(profileText, "PP_MOUSE_SENSITIVITY"), saved);
    EXPECT_EQ(ProfileValue(profileText, "PP_AUTOHELP_ENABLED"), "0");
    EXPECT_EQ(ProfileValue(profileText, "PP_DIFFICULTY_LEVEL"), "2");
}

// A first start: once "Pilot" is created, its difficulty is asked over the new-profile dialog with
// a new profile's level, Normal, selected; Easy chosen and OK keep level 0 in the profile.
TEST_F(GameRun, UiNewProfileDifficulty)
{
    Launch launch;
    launch.variables = {kStoppedClock, {"profile", ""}};
    launch.prepare = [](const fs::path& folder) { fs::remove_all(folder / "profiles"); };
    const auto levels = [&] {
        return dynamic_cast<const ComboBoxWnd*>(UiControl({IW_WND_REQUEST_DIFFICULTY_LEVEL, "cbDifficultyLevels"}));
    };
    UiSteps start;
    start.WaitOpen(IW_WND_NEW_PROFILE, 200)
        .Type("Pilot")
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("the difficulty is asked", [&] { return TopModalId() == IW_WND_REQUEST_DIFFICULTY_LEVEL; }, 20)
        .Check("the three levels, Normal selected",
               [&] { return levels()->GetCount() == 3 && Caption({IW_WND_REQUEST_DIFFICULTY_LEVEL, "cbDifficultyLevels"}) == "Normal"; })
        .Frames(kShotFrames)
        .Shot("request")
        .Click({IW_WND_REQUEST_DIFFICULTY_LEVEL, "cbDifficultyLevels/#5"})
        .Frames(2)
        .ClickAt({IW_WND_REQUEST_DIFFICULTY_LEVEL, "cbDifficultyLevels/#6"},
                 [&] { return ListPoint(levels(), ItemWithData(levels(), 0)); })
        .WaitUntil("Easy is chosen", [&] { return Caption({IW_WND_REQUEST_DIFFICULTY_LEVEL, "cbDifficultyLevels"}) == "Easy"; }, 10)
        .Click({IW_WND_REQUEST_DIFFICULTY_LEVEL, "btnOk"})
        .WaitClosed(IW_WND_NEW_PROFILE, 20)
        .Check("both dialogs are closed", [&] { return !IsOpen(IW_WND_REQUEST_DIFFICULTY_LEVEL); });
    StartFrontEndWithUi(launch, start, 400);
    Finish();
    EXPECT_EQ(ProfileValue(ReadText(Folder() / "profiles/Pilot/profile.xml"), "PP_DIFFICULTY_LEVEL"), "0");
}

// In the demo level a script's help (as the automatic help shows one) opens the help window with
// its title and text and the box that switches automatic help off; ticked and closed, it leaves
// automatic help off in the profile.
TEST_F(GameRun, UiHelp)
{
    StartTesterOnWithUi("demo");
    const auto autoHelp = [] {
        tkx::AIParam value;
        const ai::Profile* profile = ai::GetCurrentProfile();
        return profile && profile->GetParam(14, value) ? value.AsInt() : -1;
    };
    UiSteps steps;
    steps.Check("automatic help is on", [&] { return autoHelp() == 1; })
        .Script("HelpManager:ShowHelp('HELP_DEMO_TOWN', true)")
        .WaitOpen(IW_WND_HELP_SIMPLE_MSG, 20)
        .Check("the town help's title and text",
               [&] {
                   return Caption({IW_WND_HELP_SIMPLE_MSG, "wndTitle"}) == "Towns" &&
                          Caption({IW_WND_HELP_SIMPLE_MSG, "wndHelpText"}) == "Hold H in front of a town's gate to drive in and trade.";
               })
        .Check("the box is offered, unticked", [&] { return !IsChecked({IW_WND_HELP_SIMPLE_MSG, "checkDisableAutoHelp"}); })
        .Frames(kShotFrames)
        .Shot("simple")
        .Click({IW_WND_HELP_SIMPLE_MSG, "checkDisableAutoHelp"})
        .WaitUntil("ticked", [&] { return IsChecked({IW_WND_HELP_SIMPLE_MSG, "checkDisableAutoHelp"}); }, 10)
        .Click({IW_WND_HELP_SIMPLE_MSG, "btnClose"})
        .WaitClosed(IW_WND_HELP_SIMPLE_MSG, 20)
        .Check("automatic help is off", [&] { return autoHelp() == 0; });
    RunUi(steps, 300);
}

// The short credits file of the tests scrolls in 20 seconds of the game's clock; frames of
// 250 ms pass them in 80 frames.
TEST_F(GameRun, UiCreditsRunToTheEnd)
{
    Launch launch;
    launch.variables = {{"timer_timestepvalue", "250"}, {"pathToCredits", "data\\if\\diz\\fast_credits.xml"}};
    launch.prepare = [](const std::filesystem::path& folder) {
        std::filesystem::copy_file(Options().source / "tests/data/ui/credits/fast_credits.xml",
                                   folder / "data/if/diz/fast_credits.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        tkx::g_Kernel->GetFileServer()->AddFile(R"(data\if\diz\fast_credits.xml)");
    };
    StartFrontEnd(launch);
    const auto* credits = dynamic_cast<const Credits*>(UiWindow(IW_CREDITS));
    ASSERT_NE(credits, nullptr) << "the credits are made at start-up";
    ASSERT_EQ(credits->GetRecords().size(), 5u) << "the fast credits file is read";

    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Click({IW_MAIN_MENU, "credits"})
        .WaitOpen(IW_CREDITS, 20)
        .WaitUntil("every line is inside the rectangle", [&] { return credits->GetLastVisible() == 4; }, 40)
        .Frames(4)
        .Shot("scrolling")
        .WaitClosed(IW_CREDITS, 80)
        .WaitUntil("the main menu is on screen again", [&] { return IsOpen(IW_MAIN_MENU); }, 10)
        .Check("still the main menu", [&] { return game().GetGameMode() == CTessark3d::kGameModeMainMenu; });
    RunUi(steps, 300);
}

}  // namespace gamerun
