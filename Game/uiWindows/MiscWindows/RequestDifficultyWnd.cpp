/*
 * Offers the difficulty levels in a combo box and stores the one chosen in the current profile.
 * Each attach refills the list and selects the application's current level; each hide reads the
 * selection back and stores its item data.
 */
#include "Game/uiWindows/MiscWindows/RequestDifficultyWnd.h"

#include "Core/AIParam.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Game/UiManager/WndControls.h"
#include "Game/uiWindows/MiscWindows/DifficultyLevels.h"
#include "Game/uiWindows/ProfileParams.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

tkx::Class RequestDifficultyWnd::s_class = {"RequestDifficultyWnd", sizeof(RequestDifficultyWnd),
                                            tkx::CreateInstanceOf<RequestDifficultyWnd>, &ModalWnd::StaticClass};

Object* RequestDifficultyWnd::Clone() const
{
    return FreshInstance<RequestDifficultyWnd>();
}

bool RequestDifficultyWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return IsValid();
    m_cbDifficultyLevels = BindControl<ComboBoxWnd>(this, "cbDifficultyLevels");
    return FinishInit(this, m_cbDifficultyLevels != nullptr, "RequestDifficultyWnd");
}

bool RequestDifficultyWnd::OnAttach()
{
    FillList();
    return ModalWnd::OnAttach();
}

void RequestDifficultyWnd::FillList()
{
    if (!IsValid())
        return;
    m_cbDifficultyLevels->ResetContent();
    m_cbDifficultyLevels->SetCaption(CStr());
    AddDifficultyLevels(*m_cbDifficultyLevels);
    // Cleared before the search, so that an empty list ends without a selection and OnHide stores
    // nothing.
    m_cbDifficultyLevels->SetCurSel(-1);
    // Level 0 is sought when there is no application. A level not in the list gives a negative
    // item, which falls back on the first entry.
    int item = FindDifficultyItem(*m_cbDifficultyLevels, tkx::APP0 ? tkx::APP0->GetDifficultyLevel() : 0);
    if (item < 0 && m_cbDifficultyLevels->GetCount() > 0)
        item = 0;
    if (item >= 0)
        m_cbDifficultyLevels->SetCurSel(item);
}

bool RequestDifficultyWnd::OnHide()
{
    const bool result = ModalWnd::OnHide();
    // The -1 for an invalid window keeps the unbound combo box from being used.
    const int item = IsValid() ? m_cbDifficultyLevels->GetCurSel() : -1;
    ai::Profile* profile = ai::GetCurrentProfile();
    if (item >= 0 && profile)
        profile->SetParam(kProfileParamDifficultyLevel, tkx::AIParam(m_cbDifficultyLevels->GetItemData(item)));
    return result;
}
