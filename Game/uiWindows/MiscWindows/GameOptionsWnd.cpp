// The game page: automatic help, the radio replies and the difficulty, kept in the profile.
#include "Game/uiWindows/MiscWindows/GameOptionsWnd.h"

#include "Core/AIParam.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/HelpManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/DifficultyLevels.h"
#include "Game/uiWindows/MiscWindows/SliderStepButtons.h"
#include "Game/uiWindows/ProfileParams.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <algorithm>
#include <cmath>

// Shows the settings when the page is attached and stores a change as soon as its control reports
// it. Init binds the controls, and without a valid page neither the reading nor the events touch
// them. ReadSettings sets controls from code, which can come back through OnEvent like a user's
// change; the two skip counters let the handlers tell these apart, so a count is raised before its
// control is set. Slider and difficulty go into the profile here, automatic help to the help
// manager.
tkx::Class GameOptionsWnd::s_class = {"GameOptionsWnd", sizeof(GameOptionsWnd), tkx::CreateInstanceOf<GameOptionsWnd>,
                                      &Wnd::StaticClass};

namespace {

constexpr int kSliderMax = 100;

void StoreProfileParam(int param, const tkx::AIParam& value)
{
    if (ai::Profile* profile = ai::GetCurrentProfile())
        profile->SetParam(param, value);
}

}  // namespace

Object* GameOptionsWnd::Clone() const
{
    return FreshInstance<GameOptionsWnd>();
}

bool GameOptionsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return IsValid();
    m_checkAutoHelp = BindControl<CheckWnd>(this, "checkAutoHelp");
    m_sliderNumReplies = BindControl<SliderWnd>(this, "sliderNumReplies");
    m_btnNumRepliesPrev = BindControl<ButtonWnd>(this, "btnNumRepliesPrev");
    m_btnNumRepliesNext = BindControl<ButtonWnd>(this, "btnNumRepliesNext");
    m_cbGameDifficulty = BindControl<ComboBoxWnd>(this, "cbGameDifficulty");
    const bool bound =
        m_checkAutoHelp && m_sliderNumReplies && m_btnNumRepliesPrev && m_btnNumRepliesNext && m_cbGameDifficulty;
    if (!FinishInit(this, bound, "GameOptionsWnd"))
        return false;
    m_sliderNumReplies->SetRange(0, kSliderMax);
    UpdateButtons();
    FillDifficultyList();
    return true;
}

void GameOptionsWnd::FillDifficultyList()
{
    if (!IsValid() || !HasDifficultyLevels())
        return;
    m_cbGameDifficulty->ResetContent();
    AddDifficultyLevels(*m_cbGameDifficulty);
}

bool GameOptionsWnd::OnAttach()
{
    ReadSettings();
    return Wnd::OnAttach();
}

void GameOptionsWnd::ReadSettings()
{
    if (!IsValid())
        return;
    if (const ai::Profile* profile = ai::GetCurrentProfile()) {
        tkx::AIParam value;
        if (profile->GetParam(kProfileParamAutoHelpEnabled, value))
            m_checkAutoHelp->SetChecked(value.AsInt() != 0);
        // NaN would pass the clamp and has no defined rounding, so it is refused first.
        if (profile->GetParam(kProfileParamNumRadioRepliesCoeff, value) && std::isfinite(value.AsFloat())) {
            ++m_skipNumReplies;
            // 0.357 becomes 35.7 and then position 36; 1.7 is held at 100.
            m_sliderNumReplies->SetPos(int(std::lround(std::clamp(value.AsFloat() * 100.0f, 0.0f, float(kSliderMax)))));
        }
    }
    // Asked of the application, so it runs without a profile too.
    ReadDifficulty();
}

void GameOptionsWnd::ReadDifficulty()
{
    FillDifficultyList();
    const int level = tkx::APP0 ? tkx::APP0->GetDifficultyLevel() : 0;
    // One count for each SetCurSel: a level found in the list raises the count by two. Clearing
    // the selection first lets a level that isn't listed, say 7, end with none and show "unknown
    // level: 7".
    ++m_skipDifficulty;
    m_cbGameDifficulty->SetCurSel(-1);
    if (const int item = FindDifficultyItem(*m_cbGameDifficulty, level); item >= 0) {
        ++m_skipDifficulty;
        m_cbGameDifficulty->SetCurSel(item);
    }
    if (m_cbGameDifficulty->GetCurSel() < 0)
        m_cbGameDifficulty->SetCaption(CStr("unknown level: ") + CStr(level));
}

bool GameOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // Comes before the filter, so the parent also gets events this page doesn't handle.
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    const int wanted = senderId == kNumRepliesId || senderId == kDifficultyId ? WE_CHANGED : WE_CLICK;
    // Relies on the five ids being consecutive, 10301 to 10305; the default case below counts on
    // it too.
    const bool known = senderId >= kNumRepliesId && senderId <= kDifficultyId;
    if (!known || type != wanted)
        return false;
    if (!IsValid())
        return true;
    switch (senderId) {
    case kNumRepliesId:
        OnNumRepliesChanged();
        break;
    case kNumRepliesPrevId:
    case kNumRepliesNextId:
        // From 40 the buttons lead to 39 or 41. Nothing is stored here; that is left to
        // OnNumRepliesChanged.
        m_sliderNumReplies->SetPos(m_sliderNumReplies->GetPos() + (senderId == kNumRepliesPrevId ? -1 : 1));
        break;
    case kAutoHelpId:
        OnAutoHelpClicked();
        break;
    default:
        OnDifficultyChanged();
        break;
    }
    return true;
}

void GameOptionsWnd::OnNumRepliesChanged()
{
    UpdateButtons();
    // Position 40 is stored as 0.4, the reverse of ReadSettings.
    if (IsUnderUiRoot(*this) && m_skipNumReplies == 0)
        StoreProfileParam(kProfileParamNumRadioRepliesCoeff, tkx::AIParam(float(m_sliderNumReplies->GetPos()) / 100.0f));
    // Lowered after the test: with a count of 1 this notification is still skipped and the next
    // one stored.
    if (m_skipNumReplies > 0)
        --m_skipNumReplies;
}

void GameOptionsWnd::OnAutoHelpClicked()
{
    HelpManager* help = RunningHelpManager();
    if (!help)
        return;
    const bool on = m_checkAutoHelp->IsChecked();
    help->EnableAutoHelp(on);
    if (on)
        help->ResetAutoHelp();
}

void GameOptionsWnd::OnDifficultyChanged()
{
    const int item = m_cbGameDifficulty->GetCurSel();
    // The level stored is the item's data, not its place in the list; a negative item means
    // nothing is selected.
    if (IsUnderUiRoot(*this) && m_skipDifficulty == 0 && item >= 0)
        StoreProfileParam(kProfileParamDifficultyLevel, tkx::AIParam(m_cbGameDifficulty->GetItemData(item)));
    if (m_skipDifficulty > 0)
        --m_skipDifficulty;
}

void GameOptionsWnd::UpdateButtons()
{
    UpdateStepButtons(*m_sliderNumReplies, *m_btnNumRepliesPrev, *m_btnNumRepliesNext);
}
