// The options screen: its controls, what they show of the configuration and the writes of the
// sliders and of the apply button.
#include "Game/UiWindows_kq/OptionsKq.h"

#include "Core/NumberText.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/VideoPresets.h"
#include "Game/uiWindows/MiscWindows/VideoTargets.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "sound/GroupVolume.h"
#include "sound/ISoundManager.h"

#include <cmath>

// Shows the stored configuration in sliders and lists and writes the player's changes back. Init
// binds the controls by name and fills them, and each attach reloads them from the configuration
// variables. Sliders take effect as they move: their change event leads to ApplyGamma or
// ApplyVolume. List selections wait for the apply button, so closing the screen without it drops
// them. Programmatic changes to the sliders are made under a SilentChange guard, so that showing a
// value is not mistaken for the player setting it.
tkx::Class OptionsKq::s_class = {"OptionsKq", sizeof(OptionsKq), tkx::CreateInstanceOf<OptionsKq>,
                                 &ModalWnd::StaticClass};

namespace {

using videopresets::Detail;

constexpr const char* kCustomCaption = "CustomQuality";
constexpr int kSliderMax = 100;
// The grass distance is a float, so it is matched to the listed values with some slack instead of
// exactly.
constexpr float kGrassTolerance = 0.001f;
// The details a quality preset sets besides the view distance.
constexpr Detail kQualityDetails[] = {Detail::kShadows, Detail::kAntialiasing, Detail::kFiltration, Detail::kBloom};

// The sound groups of the volume sliders.
enum SoundGroup : int { kMusicGroup = 0, k2dGroup = 1, k3dGroup = 2 };

// Selects the item whose data is data; without one the list shows the custom caption.
void SelectOrShowCustom(ComboBoxWnd& combo, int data)
{
    videopresets::SelectItemWithData(combo, data);
    // No selection after the call above means that no item carries this data. The caption is then
    // set by hand, under the guard so that it does not count as a choice by the player.
    if (combo.GetCurSel() < 0) {
        SilentChange silent(combo);
        combo.SetCaption(GetUiText(kCustomCaption));
    }
}

// The data of the selected item; -1 with no selection.
int SelectedData(const ComboBoxWnd& combo)
{
    const int item = combo.GetCurSel();
    return item >= 0 ? combo.GetItemData(item) : -1;
}

// The detail's choice whose value lies within the tolerance of the configured one; the choice
// count (the custom entry's place) when none does.
int ConfiguredChoice(Detail detail, float value, float tolerance)
{
    const videopresets::DetailChoices& choices = videopresets::ChoicesOf(detail);
    // The first choice within the tolerance wins. A tolerance of 0, as used for water, demands an
    // exact match.
    for (int choice = 0; choice < choices.count; ++choice)
        if (std::fabs(choices.values[choice] - value) <= tolerance)
            return choice;
    return choices.count;
}

int GameMode()
{
    // The -1 must differ from every real game mode: OnDetach uses APP0 without a null check once
    // the mode has matched.
    return tkx::APP0 ? tkx::APP0->GetGameMode() : -1;
}

}  // namespace

OptionsKq::OptionsKq() : m_targets(GameVideoTargets()) {}

OptionsKq::~OptionsKq() = default;

Object* OptionsKq::Clone() const
{
    // The clone takes over no bound controls; it has to bind its own children through Init.
    return FreshInstance<OptionsKq>();
}

bool OptionsKq::Init()
{
    if (HasStateFlag(kStateInitialised))
        return true;
    // Init returns true even when a control is missing. The window then stays without kStateValid,
    // and OnAttach and OnEvent check for that before touching any control.
    if (BindControls()) {
        SetStateFlag(kStateValid, true);
        FillControls();
    }
    return true;
}

bool OptionsKq::BindControls()
{
    m_cbResolution = BindControl<ComboBoxWnd>(this, "cbResolution");
    m_sliders[kGammaSlider] = {BindControl<SliderWnd>(this, "slGamma"), BindControl<ButtonWnd>(this, "btnGammaMinus"),
                               BindControl<ButtonWnd>(this, "btnGammaPlus")};
    m_cbGraphicQuality = BindControl<ComboBoxWnd>(this, "cbGraphicQuality");
    m_cbGrass = BindControl<ComboBoxWnd>(this, "cbGrass");
    m_cbWater = BindControl<ComboBoxWnd>(this, "cbWater");
    m_sliders[k2dSoundsSlider] = {BindControl<SliderWnd>(this, "sl2dSounds"),
                                  BindControl<ButtonWnd>(this, "btn2dSoundsMinus"),
                                  BindControl<ButtonWnd>(this, "btn2dSoundsPlus")};
    m_sliders[kMusicSlider] = {BindControl<SliderWnd>(this, "slMusic"), BindControl<ButtonWnd>(this, "btnMusicMinus"),
                               BindControl<ButtonWnd>(this, "btnMusicPlus")};
    m_sliders[k3dSoundsSlider] = {BindControl<SliderWnd>(this, "sl3dSounds"),
                                  BindControl<ButtonWnd>(this, "btn3dSoundsMinus"),
                                  BindControl<ButtonWnd>(this, "btn3dSoundsPlus")};
    // One missing control makes the whole screen invalid: four lists, and a slider with its minus
    // and plus buttons for each setting. This check is why the other methods use these pointers
    // without testing them.
    bool bound = m_cbResolution && m_cbGraphicQuality && m_cbGrass && m_cbWater;
    for (const SliderControls& controls : m_sliders)
        bound = bound && controls.slider && controls.minus && controls.plus;
    return bound;
}

void OptionsKq::FillControls()
{
    videopresets::FillResolutionList(*m_cbResolution);
    for (int slider = 0; slider < kSliderCount; ++slider) {
        {
            // kStateValid is already set at this point, so a notification caused by the new range
            // could pass for a move by the player. The inner braces end the guard before the
            // buttons are updated.
            SilentChange silent(*m_sliders[slider].slider);
            m_sliders[slider].slider->SetRange(0, kSliderMax);
        }
        UpdateSliderButtons(Slider(slider));
    }
    videopresets::FillQualityList(*m_cbGraphicQuality);
    videopresets::FillChoices(*m_cbGrass, Detail::kGrass, m_targets);
    // The device is asked once the render thread has finished its frame.
    tkx::WaitForRenderThread();
    videopresets::FillChoices(*m_cbWater, Detail::kWater, m_targets);
}

bool OptionsKq::OnAttach()
{
    const bool result = ModalWnd::OnAttach();
    // Reloading on each attach discards list selections that were made earlier but not applied.
    if (IsValid())
        RefreshAll();
    return result;
}

bool OptionsKq::OnDetach()
{
    const bool result = ModalWnd::OnDetach();
    // During a game, closing the options leads back to the game menu through a posted event, sent
    // after the base class has detached the window.
    if (GameMode() == CTessark3d::kGameModeGame)
        tkx::APP0->PostEvent(CTessark3d::AE_GAME_MENU);
    return result;
}

void OptionsKq::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    // In main menu mode the pane is left out; in any other mode, or with no application, the base
    // class draws it.
    if (GameMode() != CTessark3d::kGameModeMainMenu)
        ModalWnd::DrawPane(context, colour);
}

void OptionsKq::RefreshAll()
{
    videopresets::SelectConfiguredResolution(*m_cbResolution);
    // Gamma is stored as a fraction and shown in hundredths, so 0.85 puts the slider at 85.
    // Rounding matters because a product such as 56.99999 would otherwise be cut to 56.
    SetSliderSilently(kGammaSlider, int(std::rint(CVAR(gammaGamma).GetF() * 100.0f)));
    SelectOrShowCustom(*m_cbGraphicQuality, DetectQuality());
    SelectOrShowCustom(*m_cbGrass, ConfiguredChoice(Detail::kGrass, CVAR(g_grassDrawDist).GetF(), kGrassTolerance));
    SelectOrShowCustom(*m_cbWater, ConfiguredChoice(Detail::kWater, float(CVAR(r_waterQuality).GetI()), 0.0f));
    SetSliderSilently(k2dSoundsSlider, CVAR(snd_2dVolume).GetI());
    SetSliderSilently(kMusicSlider, CVAR(mus_Volume).GetI());
    SetSliderSilently(k3dSoundsSlider, CVAR(snd_3dVolume).GetI());
}

int OptionsKq::DetectQuality()
{
    // Presets are tried from kLow upwards and the first that fits completely is reported. A single
    // differing detail rules a preset out, and when none is left the result is kCustom.
    for (int preset = videopresets::kLow; preset <= videopresets::kMax; ++preset) {
        // The comparison is exact, while ApplyQuality stores the distance as text with two
        // decimals. A preset's distance must therefore survive that rounding: 0.75 does, 0.125
        // would no longer be recognised.
        bool holds = CVAR(lsViewDistanceDivider).GetF() == videopresets::PresetOf(preset).viewDistance;
        for (Detail detail : kQualityDetails)
            holds = holds && videopresets::HoldsPresetChoice(detail, preset, m_targets);
        if (holds)
            return preset;
    }
    return videopresets::kCustom;
}

bool OptionsKq::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // The base class goes first, and what it handles is not looked at again here.
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    // Events that arrive while the window is not under the interface root, or is not fully bound,
    // must not write to the configuration.
    if (!IsUnderUiRoot(*this) || !IsValid())
        return false;
    if (type == WE_CLICK && dynamic_cast<ButtonWnd*>(sender))
        return OnButtonClicked(senderId);
    // Only sliders act on a change. A changed list is not handled here, since its selection is
    // read when apply is clicked.
    if (type == WE_CHANGED && dynamic_cast<SliderWnd*>(sender))
        return OnSliderChanged(senderId);
    return false;
}

bool OptionsKq::OnSliderChanged(int senderId)
{
    switch (senderId) {
    case kGammaId:
        ApplyGamma();
        return true;
    case k2dSoundsId:
        ApplyVolume(k2dSoundsSlider);
        return true;
    case kMusicId:
        ApplyVolume(kMusicSlider);
        return true;
    case k3dSoundsId:
        ApplyVolume(k3dSoundsSlider);
        return true;
    default:
        return false;
    }
}

bool OptionsKq::OnButtonClicked(int senderId)
{
    if (senderId == kApplyId) {
        ApplyVideo();
        return true;
    }
    if (senderId == kCloseId) {
        HideSelf(this);
        return true;
    }
    // Ties a plus or minus button to its slider and the direction it moves; a new slider needs two
    // rows in the table below.
    struct StepButton {
        int id;
        Slider slider;
        int step;
    };
    static constexpr StepButton kStepButtons[] = {
        {kGammaMinusId, kGammaSlider, -1},       {kGammaPlusId, kGammaSlider, 1},
        {k2dSoundsMinusId, k2dSoundsSlider, -1}, {k2dSoundsPlusId, k2dSoundsSlider, 1},
        {kMusicMinusId, kMusicSlider, -1},       {kMusicPlusId, kMusicSlider, 1},
        {k3dSoundsMinusId, k3dSoundsSlider, -1}, {k3dSoundsPlusId, k3dSoundsSlider, 1},
    };
    for (const StepButton& button : kStepButtons) {
        if (button.id == senderId) {
            // The slider's own notification applies the value.
            SliderWnd& slider = *m_sliders[button.slider].slider;
            // Notification must be on before SetPos, or the slider would move without its setting
            // being written. With music at 40, the plus button sets 41, the change event reaches
            // OnSliderChanged, and ApplyVolume stores "41".
            slider.SetNotifyParent(true);
            slider.SetPos(slider.GetPos() + button.step);
            return true;
        }
    }
    return false;
}

void OptionsKq::ApplyGamma()
{
    // The wait comes before the gamma ramp is changed, so the render thread is not in the middle
    // of a frame.
    tkx::WaitForRenderThread();
    // Position 85 is stored as "0.85", which RefreshAll turns back into 85.
    CVAR(gammaGamma).SetFromString(tkx::FormatFixed(m_sliders[kGammaSlider].slider->GetPos() * 0.01, 2).c_str(), true);
    // The ramp is built from all three values, so the configured brightness and contrast are
    // passed along unchanged.
    m_targets.SetGammaRamp(CVAR(gammaGamma).GetF(), CVAR(gammaBrightness).GetF(), CVAR(gammaContrast).GetF());
    UpdateSliderButtons(kGammaSlider);
}

void OptionsKq::ApplyVolume(Slider slider)
{
    struct VolumeTarget {
        tkx::CVar& volume;
        tkx::CVar& enabled;
        int group;
    };
    // Whatever is neither music nor 2D is treated as 3D, so this must not be called with
    // kGammaSlider. The 2D and 3D volumes share one enable switch, while music has its own.
    const VolumeTarget target = slider == kMusicSlider       ? VolumeTarget{CVAR(mus_Volume), CVAR(mus_Enable), kMusicGroup}
                                : slider == k2dSoundsSlider ? VolumeTarget{CVAR(snd_2dVolume), CVAR(snd_Enable), k2dGroup}
                                                            : VolumeTarget{CVAR(snd_3dVolume), CVAR(snd_Enable), k3dGroup};
    const int position = m_sliders[slider].slider->GetPos();
    // The setting is stored even while sound is switched off; only the call to the sound manager
    // depends on the switch.
    target.volume.SetFromString(FormatStr("%d", position).c_str(), true);
    tkx::ISoundManager* sound = tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr;
    if (sound && target.enabled.GetB()) {
        sound->SetGroupVolume(target.group, tkx::GroupVolumeFromSetting(position));
        // Music has a volume of its own besides that of its group, and both are set from the same
        // position.
        if (slider == kMusicSlider)
            sound->SetMusicVolume(tkx::GroupVolumeFromSetting(position));
    }
    UpdateSliderButtons(slider);
}

void OptionsKq::ApplyVideo()
{
    videopresets::ApplyResolution(*m_cbResolution);
    ApplyQuality();
    // Grass and water are written from their own lists, separately from the quality preset. A list
    // showing the custom caption has no selection, so WriteChoice receives -1.
    videopresets::WriteChoice(Detail::kGrass, SelectedData(*m_cbGrass), m_targets);
    videopresets::WriteChoice(Detail::kWater, SelectedData(*m_cbWater), m_targets);
}

void OptionsKq::ApplyQuality()
{
    const int preset = SelectedData(*m_cbGraphicQuality);
    // With the custom caption showing, or any other data outside the presets, nothing is written
    // and the player's individual settings stay as they are.
    if (preset < videopresets::kLow || preset > videopresets::kMax)
        return;
    const videopresets::Preset& values = videopresets::PresetOf(preset);
    CVAR(lsViewDistanceDivider).SetFromString(tkx::FormatFixed(values.viewDistance, 2).c_str(), true);
    videopresets::WriteChoice(Detail::kShadows, values.choices[int(Detail::kShadows)], m_targets);
    CVAR(r_multiSamplesNum).SetFromString("0", true);
    videopresets::WriteChoice(Detail::kFiltration, values.choices[int(Detail::kFiltration)], m_targets);
    videopresets::WriteChoice(Detail::kBloom, values.choices[int(Detail::kBloom)], m_targets);
}

void OptionsKq::UpdateSliderButtons(Slider slider)
{
    const SliderControls& controls = m_sliders[slider];
    // At either end of the range the button that would step past it is disabled: at 0 only plus
    // works, at 100 only minus.
    controls.minus->Enable(controls.slider->GetMin() < controls.slider->GetPos());
    controls.plus->Enable(controls.slider->GetPos() < controls.slider->GetMax());
}

void OptionsKq::SetSliderSilently(Slider slider, int position)
{
    {
        // The guard must be gone before the buttons are updated. That update is made explicitly
        // because a silent move does not reach ApplyGamma or ApplyVolume, which otherwise do it.
        SilentChange silent(*m_sliders[slider].slider);
        m_sliders[slider].slider->SetPos(position);
    }
    UpdateSliderButtons(slider);
}
