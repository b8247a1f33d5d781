/*
 * Keeps the server form and the current profile in step, in both directions. Showing the page runs
 * OnAttach, whose Refresh methods read parameters into the controls; a player's change enters
 * through OnEvent, whose table picks an action, and for the lists and sliders GuardedApply decides
 * whether the matching Apply method stores it. Both directions share m_echoes: a set that must not
 * be stored is counted before it is made, and its report uses the count up. Init has to bind the
 * controls first, since the handlers test the valid flag before they touch a control pointer.
 */
#include "Game/uiWindows/MiscWindows/ServerOptionsWnd.h"

#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/EditWidthLimit.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

tkx::Class ServerOptionsWnd::s_class = {"ServerOptionsWnd", sizeof(ServerOptionsWnd),
                                        tkx::CreateInstanceOf<ServerOptionsWnd>, &Wnd::StaticClass};

using namespace serveroptions;

namespace {

// The two ranges fit together: kMaxBots is one below kMaxPlayers, so ApplyBots can ask for bots +
// 1 players and stay in range (7 bots give 8 players), and kMinPlayers leaves room for one bot (2
// - 1 = 1).
constexpr int kMinPlayers = 2, kMaxPlayers = 8, kMinBots = 0, kMaxBots = 7;

void SetEnabled(Wnd* control, bool enabled) { control->Enable(enabled); }

}  // namespace

namespace serveroptions {

// Looked up anew on each call, so a switch of profile between two events is followed. Null when
// there is no manager, so callers have to test it.
ai::Profile* CurrentProfile()
{
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    return profiles ? profiles->GetCurProfile() : nullptr;
}

// Without a current profile the value is dropped silently, while the control goes on showing it.
// It is stored as an integer, which the Refresh methods read back with AsInt.
void StoreInt(int param, int value)
{
    if (ai::Profile* profile = CurrentProfile())
        profile->SetParam(param, tkx::AIParam(value));
}

// Maps and vehicles are stored by name, not by list position, so a list rebuilt in another order
// still leads back to the same entry.
void StoreText(int param, const CStr& text)
{
    if (ai::Profile* profile = CurrentProfile())
        profile->SetParam(param, tkx::AIParam(text));
}

}  // namespace serveroptions

Object* ServerOptionsWnd::Clone() const { return AssertNotCopied(); }

bool ServerOptionsWnd::BindControls()
{
    m_editGameDescription = BindControl<EditWnd>(this, "editGameDescription");
    m_cbGameType = BindControl<ComboBoxWnd>(this, "cbGameType");
    m_cbGameMap = BindControl<ComboBoxWnd>(this, "cbGameMap");
    m_btnMapDescription = BindControl<ButtonWnd>(this, "btnMapDescription");
    m_cbCarType = BindControl<ComboBoxWnd>(this, "cbCarType");
    m_btnCarDescription = BindControl<ButtonWnd>(this, "btnCarDescription");
    m_cbFragLimit = BindControl<ComboBoxWnd>(this, "cbFragLimit");
    m_cbTimeLimit = BindControl<ComboBoxWnd>(this, "cbTimeLimit");
    m_sliderNumPlayers = BindControl<SliderWnd>(this, "sliderNumPlayers");
    m_btnNumPlayersPrev = BindControl<ButtonWnd>(this, "btnNumPlayersPrev");
    m_btnNumPlayersNext = BindControl<ButtonWnd>(this, "btnNumPlayersNext");
    m_lblNumPlayers = BindControl<Wnd>(this, "lblNumPlayers");
    m_sliderNumBots = BindControl<SliderWnd>(this, "sliderNumBots");
    m_btnNumBotsPrev = BindControl<ButtonWnd>(this, "btnNumBotsPrev");
    m_btnNumBotsNext = BindControl<ButtonWnd>(this, "btnNumBotsNext");
    m_lblNumBots = BindControl<Wnd>(this, "lblNumBots");
    m_btnTeamOptions = BindControl<ButtonWnd>(this, "btnTeamOptions");
    m_btnServerDefault = BindControl<ButtonWnd>(this, "btnServerDefault");
    m_btnStartGame = BindControl<ButtonWnd>(this, "btnStartGame");
    m_checkFriendlyFire = BindControl<CheckWnd>(this, "checkFriendlyFire");
    m_lblFriendlyFire = BindControl<Wnd>(this, "lblFriendlyFire");
    // One control that is not found makes the whole page invalid, which is what lets the other
    // methods use the pointers after a single Valid() test. A control added to the class belongs
    // in this array too, or its absence goes unnoticed here.
    const Wnd* controls[] = {m_editGameDescription, m_cbGameType,        m_cbGameMap,        m_btnMapDescription,
                             m_cbCarType,           m_btnCarDescription, m_cbFragLimit,      m_cbTimeLimit,
                             m_sliderNumPlayers,    m_btnNumPlayersPrev, m_btnNumPlayersNext, m_lblNumPlayers,
                             m_sliderNumBots,       m_btnNumBotsPrev,    m_btnNumBotsNext,   m_lblNumBots,
                             m_btnTeamOptions,      m_btnServerDefault,  m_btnStartGame,     m_checkFriendlyFire,
                             m_lblFriendlyFire};
    for (const Wnd* control : controls)
        if (!control)
            return false;
    return true;
}

bool ServerOptionsWnd::Init()
{
    // A second call must not bind or fill again; it passes on the state the first one left.
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, Valid(), "ServerOptionsWnd");
    if (!FinishInit(this, BindControls(), "ServerOptionsWnd"))
        return false;
    // The range comes before the buttons, because UpdateSliderButtons compares the position with
    // both ends of it. It also has to follow FinishInit: on a page not yet valid it returns
    // without doing anything.
    m_sliderNumPlayers->SetRange(kMinPlayers, kMaxPlayers);
    UpdateSliderButtons(m_sliderNumPlayers, m_btnNumPlayersPrev, m_btnNumPlayersNext);
    m_sliderNumBots->SetRange(kMinBots, kMaxBots);
    UpdateSliderButtons(m_sliderNumBots, m_btnNumBotsPrev, m_btnNumBotsNext);
    FillGameTypes();
    FillFragLimits();
    FillTimeLimits();
    FillCars();
    FillMaps();
    return true;
}

bool ServerOptionsWnd::OnAttach()
{
    // The sliders are read before the game type, because RefreshGameType sets the step buttons
    // from the slider positions. Without a profile or with controls missing the form stays as it
    // is and the base class still attaches.
    if (ai::Profile* profile = CurrentProfile(); profile && Valid()) {
        RefreshSlider(*profile, kPlayersParam, m_sliderNumPlayers, m_lblNumPlayers, kPlayersEcho);
        RefreshSlider(*profile, kBotsParam, m_sliderNumBots, m_lblNumBots, kBotsEcho);
        RefreshGameType(*profile);
        RefreshLimit(*profile, kFragLimitParam, &ServerOptionsWnd::FillFragLimits, m_cbFragLimit, kFragEcho,
                     "unknown fraglimit type: ");
        RefreshLimit(*profile, kTimeLimitParam, &ServerOptionsWnd::FillTimeLimits, m_cbTimeLimit, kTimeEcho,
                     "unknown timelimit type: ");
        RefreshCar(*profile);
        RefreshMap(*profile);
        RefreshFriendlyFire(*profile);
        RefreshDescription(*profile);
    }
    return Wnd::OnAttach();
}

bool ServerOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // Forwarding does not replace the page's own handling: the table below is searched in either
    // case.
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    struct Action {
        int id;
        int type;
        void (*run)(ServerOptionsWnd& page);
    };
    using Page = MultiplayerOptionsWnd;
    // One row for each pair of control and event type. The lambdas capture nothing, so they
    // convert to plain function pointers and the table can be constexpr; the page reaches them as
    // an argument.
    static constexpr Action kActions[] = {
        {kDescriptionId, WE_CHANGED, [](ServerOptionsWnd& w) { w.OnDescriptionChanged(); }},
        {kGameTypeId, WE_CHANGED,
         [](ServerOptionsWnd& w) { w.GuardedApply(kGameTypeEcho, &ServerOptionsWnd::ApplyGameType); }},
        {kMapId, WE_CHANGED, [](ServerOptionsWnd& w) { w.GuardedApply(kMapEcho, &ServerOptionsWnd::ApplyMap); }},
        {kMapDescriptionId, WE_CLICK, [](ServerOptionsWnd&) { Page::GoToPage(Page::kMapPage); }},
        {kCarId, WE_CHANGED, [](ServerOptionsWnd& w) { w.GuardedApply(kCarEcho, &ServerOptionsWnd::ApplyCar); }},
        {kCarDescriptionId, WE_CLICK, [](ServerOptionsWnd&) { Page::GoToPage(Page::kCarPage); }},
        {kFragLimitId, WE_CHANGED,
         [](ServerOptionsWnd& w) { w.GuardedApply(kFragEcho, &ServerOptionsWnd::ApplyFragLimit); }},
        {kTimeLimitId, WE_CHANGED,
         [](ServerOptionsWnd& w) { w.GuardedApply(kTimeEcho, &ServerOptionsWnd::ApplyTimeLimit); }},
        {kPlayersId, WE_CHANGED,
         [](ServerOptionsWnd& w) {
             // Done outside the guard, because an echo moves the slider as well: the buttons must
             // follow the new position even when nothing is stored.
             w.UpdateSliderButtons(w.m_sliderNumPlayers, w.m_btnNumPlayersPrev, w.m_btnNumPlayersNext);
             w.GuardedApply(kPlayersEcho, &ServerOptionsWnd::ApplyPlayers);
         }},
        {kPlayersPrevId, WE_CLICK, [](ServerOptionsWnd& w) { w.StepSlider(w.m_sliderNumPlayers, -1); }},
        {kPlayersNextId, WE_CLICK, [](ServerOptionsWnd& w) { w.StepSlider(w.m_sliderNumPlayers, 1); }},
        {kTeamOptionsId, WE_CLICK, [](ServerOptionsWnd&) { Page::GoToPage(Page::kTeamsPage); }},
        {kDefaultsId, WE_CLICK, [](ServerOptionsWnd& w) { w.SetDefaults(); }},
        {kStartId, WE_CLICK, [](ServerOptionsWnd& w) { w.StartGame(); }},
        {kFriendlyFireId, WE_CLICK, [](ServerOptionsWnd& w) { w.ApplyFriendlyFire(); }},
        {kBotsId, WE_CHANGED,
         [](ServerOptionsWnd& w) {
             w.UpdateSliderButtons(w.m_sliderNumBots, w.m_btnNumBotsPrev, w.m_btnNumBotsNext);
             w.GuardedApply(kBotsEcho, &ServerOptionsWnd::ApplyBots);
         }},
        {kBotsPrevId, WE_CLICK, [](ServerOptionsWnd& w) { w.StepSlider(w.m_sliderNumBots, -1); }},
        {kBotsNextId, WE_CLICK, [](ServerOptionsWnd& w) { w.StepSlider(w.m_sliderNumBots, 1); }},
    };
    for (const Action& action : kActions)
        if (action.id == senderId && action.type == type) {
            action.run(*this);
            return true;
        }
    // A known control with another event type ends here too, for example a click reported by a
    // list.
    return false;
}

// With a count of 0 the report is the player's and is applied; with a count of 1 it is swallowed
// and the count falls to 0, so the next report is applied again. The count is used up even while
// the page is not under the UI root, otherwise a leftover would swallow a real change later.
void ServerOptionsWnd::GuardedApply(Echo echo, Step apply)
{
    if (!Valid())
        return;
    if (IsUnderUiRoot(*this) && m_echoes[echo] == 0)
        (this->*apply)();
    if (m_echoes[echo] > 0)
        --m_echoes[echo];
}

void ServerOptionsWnd::RefreshSlider(ai::Profile& profile, int param, SliderWnd* slider, Wnd* label, Echo echo)
{
    tkx::AIParam value;
    if (!profile.GetParam(param, value))
        return;
    // Counted before SetPos, since the report may arrive during that call. If it were applied
    // while the players are refreshed, ApplyPlayers could pull down and store a bot count the page
    // has not read yet.
    CountEcho(echo);
    slider->SetPos(value.AsInt());
    // The swallowed echo skips the Apply method that normally writes the label, so it is written
    // here.
    label->SetCaption(CStr(value.AsInt()));
}

void ServerOptionsWnd::RefreshGameType(ai::Profile& profile)
{
    FillGameTypes();
    tkx::AIParam value;
    if (!profile.GetParam(kGameTypeParam, value))
        return;
    // This count covers the clearing set below; SelectByData counts its own.
    CountEcho(kGameTypeEcho);
    m_cbGameType->SetCurSel(-1);
    if (SelectByData(m_cbGameType, kGameTypeEcho, value.AsInt())) {
        ShowGameType(m_cbGameType->GetCurSel());
    } else {
        // A type the list does not know is shown as text with nothing selected. ApplyGameType
        // ignores an empty selection, so the profile keeps its value.
        m_cbGameType->SetCaption(CStr("unknown game type: ") + value.ToString());
        UpdateSliderButtons(m_sliderNumPlayers, m_btnNumPlayersPrev, m_btnNumPlayersNext);
    }
}

void ServerOptionsWnd::RefreshLimit(ai::Profile& profile, int param, Step fill, ComboBoxWnd* list, Echo echo,
                                    const char* unknownText)
{
    (this->*fill)();
    tkx::AIParam value;
    if (!profile.GetParam(param, value))
        return;
    // Same scheme as the game type: one count for clearing the selection, and an unlisted limit
    // appears in the caption without being replaced in the profile.
    CountEcho(echo);
    list->SetCurSel(-1);
    if (!SelectByData(list, echo, value.AsInt()))
        list->SetCaption(CStr(unknownText) + value.ToString());
}

void ServerOptionsWnd::RefreshCar(ai::Profile& profile)
{
    // The list is filled first, because RefreshNamed searches the names that belong to its
    // entries.
    FillCars();
    RefreshNamed(profile, kCarParam, m_cbCarType, kCarEcho, m_carNames);
}

void ServerOptionsWnd::RefreshMap(ai::Profile& profile)
{
    FillMaps();
    RefreshNamed(profile, kMapParam, m_cbGameMap, kMapEcho, m_mapNames);
}

// The entry of the stored name; the first entry, whose echo stores it, when the name is not listed.
void ServerOptionsWnd::RefreshNamed(ai::Profile& profile, int param, ComboBoxWnd* list, Echo echo,
                                    const tkx::Vector<CStr>& names)
{
    tkx::AIParam value;
    if (!profile.GetParam(param, value))
        return;
    const CStr name = value.AsString();
    // The position in names is the item data to look for. If the name is missing, the search ends
    // at names.size(): with 3 names index is 3, which ApplyNamed would refuse as well.
    int index = 0;
    while (index < int(names.size()) && names[index] != name)
        ++index;
    CountEcho(echo);
    list->SetCurSel(-1);
    // This set is left uncounted on purpose, so that its report passes GuardedApply and the
    // replacement reaches the profile. An empty list stays unselected and stores nothing.
    if (!SelectByData(list, echo, index) && list->GetCount() > 0)
        list->SetCurSel(0);
}

// No echo is counted, because the table reacts to a click on the box and not to a change report.
void ServerOptionsWnd::RefreshFriendlyFire(ai::Profile& profile)
{
    tkx::AIParam value;
    if (profile.GetParam(kFriendlyFireParam, value))
        m_checkFriendlyFire->SetChecked(value.AsInt() != 0);
}

void ServerOptionsWnd::RefreshDescription(ai::Profile& profile)
{
    tkx::AIParam value;
    if (!profile.GetParam(kDescriptionParam, value))
        return;
    m_editGameDescription->SetCaption(value.AsString());
    // Called directly so that the start button and the width limit match the new text at once. The
    // description has no echo counter; ApplyDescription compares the texts instead.
    OnDescriptionChanged();
}

void ServerOptionsWnd::ApplyGameType()
{
    const int selected = m_cbGameType->GetCurSel();
    if (selected < 0)
        return;
    const int gameType = m_cbGameType->GetItemData(selected);
    // The item data is stored, not the row, so the order of the entries may change without
    // altering what a stored type means.
    StoreInt(kGameTypeParam, gameType);
    ShowGameType(gameType);
}

void ServerOptionsWnd::ApplyMap() { ApplyNamed(m_cbGameMap, m_mapNames, kMapParam); }

void ServerOptionsWnd::ApplyCar() { ApplyNamed(m_cbCarType, m_carNames, kCarParam); }

// The name the selected entry's data indexes.
void ServerOptionsWnd::ApplyNamed(const ComboBoxWnd* list, const tkx::Vector<CStr>& names, int param)
{
    const int selected = list->GetCurSel();
    // No selection becomes -1 and fails the range test below, as does data past the end of names;
    // in both cases the stored name stays.
    const int index = selected < 0 ? -1 : list->GetItemData(selected);
    if (index >= 0 && index < int(names.size()))
        StoreText(param, names[index]);
}

void ServerOptionsWnd::ApplyFragLimit() { ApplyData(m_cbFragLimit, kFragLimitParam); }

void ServerOptionsWnd::ApplyTimeLimit() { ApplyData(m_cbTimeLimit, kTimeLimitParam); }

void ServerOptionsWnd::ApplyData(const ComboBoxWnd* list, int param)
{
    // A cleared selection stores nothing, which keeps an unlisted limit in the profile.
    if (const int selected = list->GetCurSel(); selected >= 0)
        StoreInt(param, list->GetItemData(selected));
}

void ServerOptionsWnd::ApplyPlayers()
{
    const int players = m_sliderNumPlayers->GetPos();
    StoreInt(kPlayersParam, players);
    m_lblNumPlayers->SetCaption(CStr(players));
    // Keeps bots at or below players - 1. With 4 players and 5 bots, 3 < 5 moves the bots to 3.
    // That set is not counted, so its report runs ApplyBots, which stores the 3 and finds 4 - 1 <
    // 3 false, and the exchange ends.
    if (players - 1 < m_sliderNumBots->GetPos())
        m_sliderNumBots->SetPos(players - 1);
}

void ServerOptionsWnd::ApplyBots()
{
    const int bots = m_sliderNumBots->GetPos();
    StoreInt(kBotsParam, bots);
    m_lblNumBots->SetCaption(CStr(bots));
    // The same rule from the other side: 6 bots with 4 players raise the players to 7.
    // ApplyPlayers then sees 6 < 6 and leaves the bots alone.
    if (m_sliderNumPlayers->GetPos() - 1 < bots)
        m_sliderNumPlayers->SetPos(bots + 1);
}

// Reached without GuardedApply, hence its own Valid() test.
void ServerOptionsWnd::ApplyFriendlyFire()
{
    if (Valid())
        StoreInt(kFriendlyFireParam, m_checkFriendlyFire->IsChecked() ? 1 : 0);
}

// A showing reads the description back through here: the text the profile holds is not written
// again.
void ServerOptionsWnd::ApplyDescription()
{
    ai::Profile* profile = CurrentProfile();
    tkx::AIParam stored;
    const CStr description = m_editGameDescription->GetCaption();
    if (profile && (!profile->GetParam(kDescriptionParam, stored) || stored.AsString() != description))
        StoreText(kDescriptionParam, description);
}

void ServerOptionsWnd::OnDescriptionChanged()
{
    if (!Valid())
        return;
    SetEnabled(m_btnStartGame, !m_editGameDescription->GetCaption().IsEmpty());
    // The width is limited before the text is stored, because ApplyDescription reads the caption
    // again and should see the final text.
    LimitEditTextWidth(m_editGameDescription);
    ApplyDescription();
}

void ServerOptionsWnd::ShowGameType(int gameType)
{
    const bool deathMatch = gameType == 0;
    SetEnabled(m_btnTeamOptions, !deathMatch);
    // Has to come before the slider update, because it enables both bot buttons whatever the
    // position is; the update then turns off the one at an end of the range. For other types the
    // update is skipped, as it would enable buttons just switched off.
    SwitchBotControls(deathMatch);
    if (deathMatch)
        UpdateSliderButtons(m_sliderNumBots, m_btnNumBotsPrev, m_btnNumBotsNext);
    UpdateSliderButtons(m_sliderNumPlayers, m_btnNumPlayersPrev, m_btnNumPlayersNext);
}

void ServerOptionsWnd::SwitchBotControls(bool on)
{
    // The casts give the list one element type, which the loop needs to deduce it.
    for (Wnd* control : {static_cast<Wnd*>(m_btnNumBotsPrev), static_cast<Wnd*>(m_btnNumBotsNext),
                         static_cast<Wnd*>(m_sliderNumBots), m_lblNumBots})
        SetEnabled(control, on);
    // Bots and friendly fire exclude each other: one group is enabled when the other is not, and
    // the shared label names the group in use.
    SetEnabled(m_checkFriendlyFire, !on);
    m_lblFriendlyFire->SetCaption(GetUiText(on ? "NumBots" : "FriendlyFire"));
}

void ServerOptionsWnd::UpdateSliderButtons(const SliderWnd* slider, ButtonWnd* previous, ButtonWnd* next)
{
    if (!Valid())
        return;
    // With the range 2 to 8, position 2 disables the previous button, 8 disables the next one, and
    // 5 leaves both on.
    SetEnabled(previous, slider->GetMin() < slider->GetPos());
    SetEnabled(next, slider->GetPos() < slider->GetMax());
}

// The set is not counted, so the slider's report is applied like a drag by the player.
void ServerOptionsWnd::StepSlider(SliderWnd* slider, int step)
{
    if (Valid())
        slider->SetPos(slider->GetPos() + step);
}

// Resets the type, vehicle, limits, players, bots and friendly fire; the map and the description
// are left alone.
void ServerOptionsWnd::SetDefaults()
{
    if (!Valid())
        return;
    tkx::AIParam players, bots;
    ai::Profile::SetParamsDefault(kPlayersParam, players);
    ai::Profile::SetParamsDefault(kBotsParam, bots);
    const std::pair<ComboBoxWnd*, Step> lists[] = {{m_cbGameType, &ServerOptionsWnd::ApplyGameType},
                                                    {m_cbCarType, &ServerOptionsWnd::ApplyCar},
                                                    {m_cbFragLimit, &ServerOptionsWnd::ApplyFragLimit},
                                                    {m_cbTimeLimit, &ServerOptionsWnd::ApplyTimeLimit}};
    for (const auto& [list, apply] : lists) {
        // The apply is called directly afterwards, so the first entry is stored even if
        // GuardedApply swallows the report.
        list->SetCurSel(0);
        (this->*apply)();
    }
    // Players go before bots, so the bots have the last word: ApplyPlayers may lower the old bot
    // count, then the default bots are set and ApplyBots raises the players if they do not fit.
    m_sliderNumPlayers->SetPos(players.AsInt());
    ApplyPlayers();
    m_sliderNumBots->SetPos(bots.AsInt());
    ApplyBots();
    m_checkFriendlyFire->SetChecked(true);
    ApplyFriendlyFire();
}
