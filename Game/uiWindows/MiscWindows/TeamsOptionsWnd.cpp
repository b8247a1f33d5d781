/*
 * Carries team names and colours between the page's controls and the current profile's team list.
 * Attaching fills the controls with their notifications silenced; later changes arrive through
 * OnEvent and are stored straight away. The profile holds plain colours and no scheme number, so a
 * picker's row is found again by comparing all three colours. Each operation fetches the team list
 * anew through ProfileTeams, and without one the controls still work but nothing is stored.
 */
#include "Game/uiWindows/MiscWindows/TeamsOptionsWnd.h"

#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/MiscWindows/ShemeBoxWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Profile.h"

#include <algorithm>

tkx::Class TeamsOptionsWnd::s_class = {"TeamsOptionsWnd", sizeof(TeamsOptionsWnd),
                                       tkx::CreateInstanceOf<TeamsOptionsWnd>, &Wnd::StaticClass};

// The cast also gives null when the profile has no team list or holds one of another type, so
// callers need only one test.
ai::NetTeamManager* ProfileTeams()
{
    const ai::Profile* profile = serveroptions::CurrentProfile();
    return profile ? dynamic_cast<ai::NetTeamManager*>(profile->GetNetTeams()) : nullptr;
}

namespace {

// The row of the picker with these colours; -1 when none has them.
int RowWithColours(const ShemeBoxWnd& picker, const std::array<uint32_t, 3>& colours)
{
    // The first match wins, so of two schemes with equal colours the later row is never reported.
    for (int row = 0; row < picker.GetSchemeCount(); ++row)
        if (picker.GetScheme(row).colors == colours)
            return row;
    return -1;
}

}  // namespace

Object* TeamsOptionsWnd::Clone() const { return FreshInstance<TeamsOptionsWnd>(); }

bool TeamsOptionsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, Valid(), "TeamsOptionsWnd");
    m_btnTeamsBack = BindControl<ButtonWnd>(this, "btnTeamsBack");
    m_btnTeamsDefault = BindControl<ButtonWnd>(this, "btnTeamsDefault");
    bool bound = m_btnTeamsBack && m_btnTeamsDefault;
    for (int i = 0; i < kTeamCount; ++i) {
        // Control names count from 1 while the arrays count from 0: index 0 is "clrShemeBox1",
        // index 7 "clrShemeBox8".
        m_schemeBoxes[i] = BindControl<ShemeBoxWnd>(this, (CStr("clrShemeBox") + CStr(i + 1)).c_str());
        bound = bound && m_schemeBoxes[i];
    }
    for (int i = 0; i < kTeamCount; ++i) {
        m_nameEdits[i] = BindControl<EditWnd>(this, (CStr("editBox") + CStr(i + 1)).c_str());
        bound = bound && m_nameEdits[i];
    }
    if (!FinishInit(this, bound, "TeamsOptionsWnd"))
        return false;
    // Must follow FinishInit, because ResetPicker does nothing until the page is marked valid.
    for (int i = 0; i < kTeamCount; ++i)
        ResetPicker(i);
    return true;
}

void TeamsOptionsWnd::ResetPicker(int team)
{
    if (!Valid())
        return;
    // The page reads its pickers; their echoes would store what it read.
    const SilentChange quiet(*m_schemeBoxes[team]);
    // Filling leaves no row selected, so the default row, the one with the team's own index, is
    // chosen after it.
    ShemeBoxWnd::FillSchemes(*m_schemeBoxes[team]);
    m_schemeBoxes[team]->SetSelected(team);
}

bool TeamsOptionsWnd::OnAttach()
{
    LoadTeams();
    return Wnd::OnAttach();
}

void TeamsOptionsWnd::LoadTeams()
{
    if (!Valid())
        return;
    const ai::NetTeamManager* teams = ProfileTeams();
    // Teams beyond the eighth are ignored. Without a team list the count is 0 and every picker
    // just shows its default row.
    const int count = teams ? std::min(teams->GetTeamCount(), int(kTeamCount)) : 0;
    for (int i = 0; i < kTeamCount; ++i) {
        // Done before the search, so a team whose stored colours match no scheme keeps its default
        // row.
        ResetPicker(i);
        if (i >= count)
            continue;
        if (const int row = RowWithColours(*m_schemeBoxes[i], teams->GetTeam(i).skinColors); row >= 0) {
            const SilentChange quiet(*m_schemeBoxes[i]);
            m_schemeBoxes[i]->SetSelected(row);
        }
    }
    for (int i = 0; i < count; ++i) {
        const SilentChange quiet(*m_nameEdits[i]);
        m_nameEdits[i]->SetCaption(teams->GetTeam(i).name);
    }
}

void TeamsOptionsWnd::SaveScheme(int team)
{
    ai::NetTeamManager* teams = ProfileTeams();
    const ShemeBoxWnd& picker = *m_schemeBoxes[team];
    // Without a selection there is no scheme to store.
    if (teams && picker.GetSelected() >= 0)
        teams->SetTeamColors(team, picker.GetScheme(picker.GetSelected()).colors);
}

void TeamsOptionsWnd::OnSchemeChanged(int team)
{
    // Changes made while the page is not attached do not come from the player and must not reach
    // the profile.
    if (!Valid() || !IsAttached())
        return;
    SaveScheme(team);
    ShemeBoxWnd& chosen = *m_schemeBoxes[team];
    const std::array<uint32_t, 3> colours = chosen.GetScheme(chosen.GetSelected()).colors;
    // Nothing was given up when the colours stay (the same scheme again, or two schemes of equal
    // colours, which would otherwise pass the swap back and forth for ever).
    if (chosen.GetPrevSelected() < 0 || chosen.GetScheme(chosen.GetPrevSelected()).colors == colours)
        return;
    for (int other = 0; other < kTeamCount; ++other) {
        if (other == team)
            continue;
        ShemeBoxWnd& picker = *m_schemeBoxes[other];
        // Compares colours, not rows. If team 0 goes from row 0 to row 3 while team 3 holds row 3,
        // team 3 gets row 0. The nested notification for team 3 then looks for another holder of
        // row 0 and finds none, as long as the schemes were distinct, so the swap ends there.
        if (picker.GetScheme(picker.GetSelected()).colors == colours) {
            // Its own notification stores it again.
            picker.SetSelected(chosen.GetPrevSelected());
            SaveScheme(other);
            return;
        }
    }
}

void TeamsOptionsWnd::OnNameChanged(int team)
{
    if (!Valid() || !IsAttached())
        return;
    if (ai::NetTeamManager* teams = ProfileTeams())
        teams->SetTeamName(team, m_nameEdits[team]->GetCaption());
}

void TeamsOptionsWnd::SetDefaults()
{
    if (!Valid())
        return;
    const tkx::Vector<ai::TeamColorScheme>& schemes = ai::g_GlobalProperties.m_teamColorSchemes;
    // Bounded by both counts: with fewer than eight schemes configured, the remaining teams keep
    // their colours.
    for (int i = 0; i < kTeamCount && i < int(schemes.size()); ++i) {
        std::array<uint32_t, 3> colours {};
        std::copy(std::begin(schemes[i].m_colors), std::end(schemes[i].m_colors), colours.begin());
        if (const int row = RowWithColours(*m_schemeBoxes[i], colours); row >= 0) {
            // Silenced because OnSchemeChanged would swap schemes with teams not yet reset. That
            // also holds back the storing, hence the direct SaveScheme below, which stores the old
            // selection if no row matched.
            const SilentChange quiet(*m_schemeBoxes[i]);
            m_schemeBoxes[i]->SetSelected(row);
        }
        SaveScheme(i);
    }
    // The names shown are stored too, so that the page shows what the profile holds.
    ai::NetTeamManager* teams = ProfileTeams();
    for (int i = 0; i < kTeamCount; ++i) {
        const CStr name = GetUiText(CStr("Team") + CStr(i + 1));
        const SilentChange quiet(*m_nameEdits[i]);
        m_nameEdits[i]->SetCaption(name);
        // Stored by hand, since the silenced edit box does not lead to OnNameChanged.
        if (teams)
            teams->SetTeamName(i, name);
    }
}

bool TeamsOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // The upper bound is exclusive: pickers are 10840 to 10847, and 10848 is already the Default
    // button.
    if (type == WE_CHANGED && senderId >= kFirstSchemeId && senderId < kFirstSchemeId + kTeamCount) {
        OnSchemeChanged(senderId - kFirstSchemeId);
        return true;
    }
    if (type == WE_CHANGED && senderId >= kFirstNameId && senderId < kFirstNameId + kTeamCount) {
        OnNameChanged(senderId - kFirstNameId);
        return true;
    }
    if (type == WE_CLICK && senderId == kDefaultId) {
        SetDefaults();
        return true;
    }
    if (type == WE_CLICK && senderId == kBackId) {
        MultiplayerOptionsWnd::GoToPage(MultiplayerOptionsWnd::kServerPage);
        return true;
    }
    return false;
}
