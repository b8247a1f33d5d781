// The control page: the mouse settings and the key-binding page it holds.
#include "Game/uiWindows/MiscWindows/ControlOptionsWnd.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/BindKeysWnd.h"
#include "Game/uiWindows/MiscWindows/SliderStepButtons.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>
#include <cmath>

tkx::Class ControlOptionsWnd::s_class = {"ControlOptionsWnd", sizeof(ControlOptionsWnd),
                                         tkx::CreateInstanceOf<ControlOptionsWnd>, &Wnd::StaticClass};

namespace {

// A sensitivity as a slider position; a value that is no finite number gives 0.
int Hundredths(float value)
{
    // The clamp comes before the multiplication so that the product stays within 1e8 and fits an
    // int; 1.25 gives 125. The finite test is needed because std::clamp hands a NaN through.
    return std::isfinite(value) ? int(std::lround(std::clamp(value, -1e6f, 1e6f) * 100.0f)) : 0;
}

}  // namespace

ControlOptionsWnd::ControlOptionsWnd() = default;

ControlOptionsWnd::~ControlOptionsWnd() = default;

Object* ControlOptionsWnd::Clone() const
{
    return FreshInstance<ControlOptionsWnd>();
}

bool ControlOptionsWnd::Init()
{
    // A repeated call only reports the state, so the controls are not bound and the page is not
    // added as a child a second time.
    if (HasStateFlag(kStateInitialised))
        return IsValid();
    m_sliderMouseSensitivity = BindControl<SliderWnd>(this, "sliderMouseSensitivity");
    m_btnMouseSensitivityPrev = BindControl<ButtonWnd>(this, "btnMouseSensitivityPrev");
    m_btnMouseSensitivityNext = BindControl<ButtonWnd>(this, "btnMouseSensitivityNext");
    m_checkMouseFlipY = BindControl<CheckWnd>(this, "checkMouseFlipY");
    m_checkMouseFlipX = BindControl<CheckWnd>(this, "checkMouseFlipX");
    const bool bound = m_sliderMouseSensitivity && m_btnMouseSensitivityPrev && m_btnMouseSensitivityNext &&
                       m_checkMouseFlipY && m_checkMouseFlipX;
    ref_ptr<Wnd> bindKeys;
    if (IUiManager* ui = RunningUiManager())
        ui->GetWindow(bindKeys, IW_DLG_BINDKEYS);
    // No manager, no window and a window of another class all end in a null cast here, so one test
    // of m_bindKeysWnd below covers the three.
    if (auto* page = dynamic_cast<BindKeysWnd*>(bindKeys.get())) {
        m_bindKeysWnd = page;
        AddChild(page);
    }
    // Fails even when all five controls were bound; CanLeave relies on this, as it uses
    // m_bindKeysWnd after testing the valid flag alone.
    if (!m_bindKeysWnd)
        return FinishInit(this, false, "ControlOptionsWnd");
    if (!FinishInit(this, bound, "ControlOptionsWnd"))
        return false;
    {
        // Silent because OnEvent would take a change event from here for the player's own move of
        // the slider.
        SilentChange silent(*m_sliderMouseSensitivity);
        m_sliderMouseSensitivity->SetRange(Hundredths(CVAR(mouseMinSensitivity).GetF()),
                                           Hundredths(CVAR(mouseMaxSensitivity).GetF()));
    }
    UpdateButtons();
    return true;
}

bool ControlOptionsWnd::OnAttach()
{
    ReadSettings();
    return Wnd::OnAttach();
}

void ControlOptionsWnd::ReadSettings()
{
    if (!IsValid() || !tkx::APP0)
        return;
    // The slider holds whole hundredths, so an event from this move would write a rounded value
    // back: 1.234 becomes position 123 and would be stored as 1.23.
    SetSliderSilently(Hundredths(tkx::APP0->GetMouseSensitivity()));
    // The silent move skips the OnEvent branch that refreshes the step buttons, so it is done by
    // hand.
    UpdateButtons();
    m_checkMouseFlipY->SetChecked(tkx::APP0->GetMouseYAxisFlip());
    m_checkMouseFlipX->SetChecked(tkx::APP0->GetMouseXAxisFlip());
}

void ControlOptionsWnd::SetSliderSilently(int position)
{
    SilentChange silent(*m_sliderMouseSensitivity);
    m_sliderMouseSensitivity->SetPos(position);
}

bool ControlOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // Forwarded before the filter below, so the parent also hears the events this page doesn't
    // handle.
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // The slider counts on WE_CHANGED, the other four controls on WE_CLICK. The range test needs
    // the ids to stay consecutive, and it leaves kFlipXId as the one id that reaches the default
    // case.
    const int wanted = senderId == kSensitivityId ? WE_CHANGED : WE_CLICK;
    if (senderId < kSensitivityId || senderId > kFlipXId || type != wanted)
        return false;
    if (!IsValid() || !tkx::APP0)
        return true;
    switch (senderId) {
    case kSensitivityId:
        UpdateButtons();
        // A slider change while the page is outside the interface's tree refreshes the buttons but
        // stores nothing.
        if (IsUnderUiRoot(*this))
            tkx::APP0->SetMouseSensitivity(float(m_sliderMouseSensitivity->GetPos()) / 100.0f);
        break;
    case kSensitivityPrevId:
    case kSensitivityNextId:
        // Deliberately not silent: nothing is stored here, so the step relies on the slider's
        // change event coming back as kSensitivityId. From 120, Next gives 121, which is then
        // stored as 1.21.
        m_sliderMouseSensitivity->SetPos(m_sliderMouseSensitivity->GetPos() +
                                         (senderId == kSensitivityPrevId ? -1 : 1));
        break;
    case kFlipYId:
        tkx::APP0->SetMouseYAxisFlip(m_checkMouseFlipY->IsChecked());
        break;
    default:
        tkx::APP0->SetMouseXAxisFlip(m_checkMouseFlipX->IsChecked());
        break;
    }
    return true;
}

bool ControlOptionsWnd::CanLeave()
{
    return !IsValid() || m_bindKeysWnd->ConfirmChanges(false);
}

void ControlOptionsWnd::UpdateButtons()
{
    // Dereferences the three controls unchecked, so callers must have made sure that the page is
    // valid.
    UpdateStepButtons(*m_sliderMouseSensitivity, *m_btnMouseSensitivityPrev, *m_btnMouseSensitivityNext);
}
