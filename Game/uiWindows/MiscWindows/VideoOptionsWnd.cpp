// The video page: its controls, what they show of the configuration and the apply step.
#include "Game/uiWindows/MiscWindows/VideoOptionsWnd.h"

#include "Core/NumberText.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/SliderStepButtons.h"
#include "Game/uiWindows/MiscWindows/VideoPresets.h"
#include "Game/uiWindows/MiscWindows/VideoTargets.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>
#include <cmath>

tkx::Class VideoOptionsWnd::s_class = {"VideoOptionsWnd", sizeof(VideoOptionsWnd),
                                       tkx::CreateInstanceOf<VideoOptionsWnd>, &Wnd::StaticClass};

namespace {

using videopresets::Detail;

constexpr const char* kClassName = "VideoOptionsWnd";
constexpr const char* kQuestion = "OptionsChanged";
constexpr int kThreeButtons = 3;
// Any other answer of the message box lets Apply go on and write the settings.
constexpr int kAnswerNo = 2, kAnswerCancel = 3;
constexpr int kSliderMax = 100;

// A slider position of a setting shown in hundredths; a value that is no finite number shows 0.
int HundredthsOf(float value)
{
    // Has to come first: std::clamp lets a NaN through, and std::lround has no defined result for
    // it.
    if (!std::isfinite(value))
        return 0;
    // Rounded to the nearest step and kept on the slider: 0.756 gives 76, 1.3 gives 100, a
    // negative value 0.
    return int(std::lround(std::clamp(value * 100.0f, 0.0f, float(kSliderMax))));
}

void SetSliderSilently(SliderWnd& slider, int position)
{
    // Keeps a position set by the page from being taken for the player's change. The step buttons
    // miss the notification too, so callers update them themselves.
    SilentChange silent(slider);
    slider.SetPos(position);
}

}  // namespace

VideoOptionsWnd::VideoOptionsWnd() : m_targets(GameVideoTargets()) {}

VideoOptionsWnd::~VideoOptionsWnd() = default;

Object* VideoOptionsWnd::Clone() const
{
    return FreshInstance<VideoOptionsWnd>();
}

bool VideoOptionsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return IsValid();
    // The lists are filled only on a valid page, because FillLists dereferences the controls
    // without testing them.
    if (!FinishInit(this, BindControls(), kClassName))
        return false;
    FillLists();
    return true;
}

bool VideoOptionsWnd::BindControls()
{
    m_cbResolution = BindControl<ComboBoxWnd>(this, "cbResolution");
    m_sliderGamma = BindControl<SliderWnd>(this, "sliderGamma");
    m_cbGraphicQuality = BindControl<ComboBoxWnd>(this, "cbGraphicQuality");
    m_sliderFarDistance = BindControl<SliderWnd>(this, "sliderFarDistance");
    m_cbGrass = BindControl<ComboBoxWnd>(this, "cbGrass");
    m_cbShadows = BindControl<ComboBoxWnd>(this, "cbShadows");
    m_cbWaterQuality = BindControl<ComboBoxWnd>(this, "cbWaterQuality");
    m_cbAntialiasing = BindControl<ComboBoxWnd>(this, "cbAntialiasing");
    m_cbFiltration = BindControl<ComboBoxWnd>(this, "cbFiltration");
    m_cbBloom = BindControl<ComboBoxWnd>(this, "cbBloom");
    m_btnGammaPrev = BindControl<ButtonWnd>(this, "btnGammaPrev");
    m_btnGammaNext = BindControl<ButtonWnd>(this, "btnGammaNext");
    m_btnFarDistancePrev = BindControl<ButtonWnd>(this, "btnFarDistancePrev");
    m_btnFarDistanceNext = BindControl<ButtonWnd>(this, "btnFarDistanceNext");
    m_btnApply = BindControl<ButtonWnd>(this, "btnApply");
    // All fifteen controls are required; a single missing one makes the whole page invalid.
    return m_cbResolution && m_sliderGamma && m_cbGraphicQuality && m_sliderFarDistance && m_cbGrass && m_cbShadows &&
           m_cbWaterQuality && m_cbAntialiasing && m_cbFiltration && m_cbBloom && m_btnGammaPrev && m_btnGammaNext &&
           m_btnFarDistancePrev && m_btnFarDistanceNext && m_btnApply;
}

// The order must match videopresets::kDetails, as callers use one index for both. The index is not
// checked and must lie in 0 to kDetailCount - 1.
ComboBoxWnd* VideoOptionsWnd::DetailCombo(int detail) const
{
    ComboBoxWnd* const combos[videopresets::kDetailCount] = {m_cbGrass,        m_cbShadows,    m_cbWaterQuality,
                                                             m_cbAntialiasing, m_cbFiltration, m_cbBloom};
    return combos[detail];
}

void VideoOptionsWnd::FillLists()
{
    videopresets::FillResolutionList(*m_cbResolution);
    {
        // The silence ends with the braces, before the step buttons are brought in line by hand.
        SilentChange silent(*m_sliderGamma);
        m_sliderGamma->SetRange(0, kSliderMax);
    }
    UpdateStepButtons(*m_sliderGamma, *m_btnGammaPrev, *m_btnGammaNext);
    videopresets::FillQualityList(*m_cbGraphicQuality);
    {
        SilentChange silent(*m_sliderFarDistance);
        m_sliderFarDistance->SetRange(0, kSliderMax);
    }
    UpdateStepButtons(*m_sliderFarDistance, *m_btnFarDistancePrev, *m_btnFarDistanceNext);
    for (int detail = 0; detail < videopresets::kDetailCount; ++detail)
        videopresets::FillChoices(*DetailCombo(detail), videopresets::kDetails[detail], m_targets);
}

bool VideoOptionsWnd::OnAttach()
{
    ReadSettings();
    // Reached on an invalid page as well, where the button may not have been bound.
    if (m_btnApply)
        m_btnApply->Enable(false);
    return Wnd::OnAttach();
}

bool VideoOptionsWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    // Choices not applied are dropped here; the next attach reads the configuration again. Gamma
    // is the exception, being written as its slider moves.
    SetChanged(false);
    return result;
}

// Keeps the flag and the Apply button in step, so the button is enabled just when there is
// something to write.
void VideoOptionsWnd::SetChanged(bool changed)
{
    m_changed = changed;
    if (m_btnApply)
        m_btnApply->Enable(changed);
}

void VideoOptionsWnd::ReadSettings()
{
    if (!IsValid())
        return;
    videopresets::SelectConfiguredResolution(*m_cbResolution);
    SetSliderSilently(*m_sliderGamma, HundredthsOf(CVAR(gammaGamma).GetF()));
    UpdateStepButtons(*m_sliderGamma, *m_btnGammaPrev, *m_btnGammaNext);
    // The quality shown is worked out from the present state by DetectPreset, not read from a
    // setting of its own.
    videopresets::SelectItemWithData(*m_cbGraphicQuality, videopresets::DetectPreset(m_targets));
    SetSliderSilently(*m_sliderFarDistance, HundredthsOf(CVAR(lsViewDistanceDivider).GetF()));
    UpdateStepButtons(*m_sliderFarDistance, *m_btnFarDistancePrev, *m_btnFarDistanceNext);
    for (int detail = 0; detail < videopresets::kDetailCount; ++detail)
        videopresets::SelectChoice(*DetailCombo(detail), videopresets::kDetails[detail],
                                   videopresets::kFromConfiguration, m_targets);
}

// Changes the controls only; the configuration waits for WriteSettings. Resolution and gamma are
// not touched by a preset. The distance slider is silenced, since its notification would switch
// the quality just chosen to custom.
void VideoOptionsWnd::ApplyPresetToControls(int preset)
{
    SetSliderSilently(*m_sliderFarDistance, HundredthsOf(videopresets::PresetOf(preset).viewDistance));
    UpdateStepButtons(*m_sliderFarDistance, *m_btnFarDistancePrev, *m_btnFarDistanceNext);
    for (int detail = 0; detail < videopresets::kDetailCount; ++detail)
        videopresets::SelectChoice(*DetailCombo(detail), videopresets::kDetails[detail], preset, m_targets);
}

void VideoOptionsWnd::SelectCustomQuality()
{
    if (!IsValid())
        return;
    // The row is found by its data, not by a fixed position. If the list has no such row, the
    // selection stays as it is.
    for (int item = 0; item < m_cbGraphicQuality->GetCount(); ++item) {
        if (m_cbGraphicQuality->GetItemData(item) == videopresets::kCustom) {
            SilentChange silent(*m_cbGraphicQuality);
            m_cbGraphicQuality->SetCurSel(item);
            return;
        }
    }
}

// Separates the player's changes from those made while the page is out of the window tree, which
// neither mark it as changed nor write anything.
bool VideoOptionsWnd::IsShown() const
{
    return IsUnderUiRoot(*this);
}

bool VideoOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // This one test lets the handlers below use the controls without checking them.
    if (!IsValid())
        return false;
    if (type == WE_CHANGED)
        return OnControlChanged(senderId);
    return type == WE_CLICK && OnButtonClicked(senderId);
}

bool VideoOptionsWnd::OnControlChanged(int senderId)
{
    switch (senderId) {
    case kResolutionId:
        if (IsShown())
            SetChanged(true);
        return true;
    case kGammaId:
        UpdateStepButtons(*m_sliderGamma, *m_btnGammaPrev, *m_btnGammaNext);
        // Gamma takes effect while the slider moves, so it neither enables Apply nor marks the
        // page as changed.
        if (IsShown())
            ApplyGamma();
        return true;
    case kQualityId:
        if (const int item = m_cbGraphicQuality->GetCurSel(); IsShown() && item >= 0) {
            const int preset = m_cbGraphicQuality->GetItemData(item);
            // A row whose data lies outside the presets leaves the other controls and the changed
            // flag alone.
            if (preset >= videopresets::kLow && preset <= videopresets::kMax) {
                ApplyPresetToControls(preset);
                SetChanged(true);
            }
        }
        return true;
    case kFarDistanceId:
        UpdateStepButtons(*m_sliderFarDistance, *m_btnFarDistancePrev, *m_btnFarDistanceNext);
        // The view distance is part of a preset too, so moving it also marks the page and turns
        // the quality to custom.
        [[fallthrough]];
    case kGrassId:
    case kShadowsId:
    case kWaterId:
    case kAntialiasingId:
    case kFiltrationId:
    case kBloomId:
        if (IsShown()) {
            SetChanged(true);
            SelectCustomQuality();
        }
        return true;
    default:
        return false;
    }
}

bool VideoOptionsWnd::OnButtonClicked(int senderId)
{
    if (senderId == kApplyId) {
        Apply(true);
        // Needed besides Apply, which returns early without touching the button when nothing has
        // changed.
        m_btnApply->Enable(false);
        return true;
    }
    struct StepButton {
        int id;
        // Pointers to members let one static table serve every instance of the page.
        SliderWnd* VideoOptionsWnd::*slider;
        int step;
    };
    static constexpr StepButton kStepButtons[] = {
        {kGammaPrevId, &VideoOptionsWnd::m_sliderGamma, -1},
        {kGammaNextId, &VideoOptionsWnd::m_sliderGamma, 1},
        {kFarDistancePrevId, &VideoOptionsWnd::m_sliderFarDistance, -1},
        {kFarDistanceNextId, &VideoOptionsWnd::m_sliderFarDistance, 1},
    };
    for (const StepButton& button : kStepButtons) {
        if (button.id == senderId) {
            SliderWnd& slider = *(this->*button.slider);
            // The slider's change notification does the rest: a gamma step is applied at once, a
            // distance step waits for Apply.
            slider.SetPos(slider.GetPos() + button.step);
            return true;
        }
    }
    return false;
}

// Tells the caller whether it may go on: false only when the question was cancelled. Answering no
// returns true but writes nothing and keeps the changed flag. With force set, nothing is asked.
bool VideoOptionsWnd::Apply(bool force)
{
    tkx::WaitForRenderThread();
    if (!m_changed)
        return true;
    if (!force) {
        IUiManager* manager = GetGameUiManager();
        // Without a UI manager nobody can be asked, which counts as a cancel, so the changes are
        // neither written nor dropped.
        const int answer =
            manager ? manager->ShowMsgBox(CStr(), GetUiText(kQuestion), kThreeButtons, false) : kAnswerCancel;
        if (answer == kAnswerNo)
            return true;
        if (answer == kAnswerCancel)
            return false;
    }
    if (IsValid())
        WriteSettings();
    // Cleared even on an invalid page, where nothing was written.
    SetChanged(false);
    if (tkx::APP0)
        tkx::APP0->SetSystemCursor(CVAR(r_dxcursor).GetB());
    return true;
}

void VideoOptionsWnd::WriteSettings()
{
    videopresets::ApplyResolution(*m_cbResolution);
    // Already written while the slider moved; repeated here so that the ramp is set again after
    // the resolution has been applied.
    ApplyGamma();
    ApplyFarDistance();
    for (int detail = 0; detail < videopresets::kDetailCount; ++detail)
        videopresets::ApplyChoice(*DetailCombo(detail), videopresets::kDetails[detail], m_targets);
}

void VideoOptionsWnd::ApplyGamma()
{
    if (!IsValid())
        return;
    tkx::WaitForRenderThread();
    // Two decimals hold every slider step: position 75 is stored as "0.75", and HundredthsOf turns
    // that back into 75.
    CVAR(gammaGamma).SetFromString(tkx::FormatFixed(m_sliderGamma->GetPos() * 0.01, 2).c_str(), true);
    // Brightness and contrast have no control on this page, so the ramp takes them from the
    // configuration.
    m_targets.SetGammaRamp(CVAR(gammaGamma).GetF(), CVAR(gammaBrightness).GetF(), CVAR(gammaContrast).GetF());
}

void VideoOptionsWnd::ApplyFarDistance()
{
    // Stored in hundredths like gamma, but nothing is called besides setting the variable.
    CVAR(lsViewDistanceDivider).SetFromString(tkx::FormatFixed(m_sliderFarDistance->GetPos() * 0.01, 2).c_str(), true);
}
