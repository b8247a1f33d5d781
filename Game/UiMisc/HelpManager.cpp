// The help manager: the help tables, the help windows and the profile's help settings.
#include "Game/UiMisc/HelpManager.h"

#include "Core/AIParam.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/uiWindows/MiscWindows/HelpSimpleMsgWnd.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

namespace {

// Turns a text id into a help id, the help id into a window and a profile parameter, and drives
// those windows through the interface manager. Two constant tables and a map filled in the
// constructor hold these links, so the open window and the flags are asked of the interface
// manager and the profile each time and not cached here. Script calls go through small adapters
// that unpack arguments and call the same methods as C++ code. ShowHelp is the centre: it resolves
// the window, fills it, hides the others, opens it and records the help as shown.
constexpr int kAutoHelpEnabledParam = 14;
constexpr int kMainHelpShownParam = 20;

struct HelpName {
    const char* name;
    int helpId;
};
// Searched in both directions, by name and by id. A further help needs a row here, a row in
// kHelpShownParams if it is to be remembered as shown, and an entry in the constructor's map if it
// has its own window. Its id can't be 1, which is kUnknownHelp.
constexpr HelpName kHelpNames[] = {{"HELP_ID_MAIN_GAME_INTERFACE", HelpManager::kMainGameInterfaceHelp}};

struct HelpShownParam {
    int helpId;
    int param;
};
constexpr HelpShownParam kHelpShownParams[] = {{HelpManager::kMainGameInterfaceHelp, kMainHelpShownParam}};

// False has three causes that callers can't tell apart: no current profile, a parameter that can't
// be read, or a stored 0.
bool ReadProfileFlag(int param)
{
    const ai::Profile* profile = ai::GetCurrentProfile();
    tkx::AIParam value;
    return profile && profile->GetParam(param, value) && value.AsInt() != 0;
}

void WriteProfileFlag(int param, bool on)
{
    if (ai::Profile* profile = ai::GetCurrentProfile())
        profile->SetParam(param, tkx::AIParam(on ? 1 : 0));
}

// Argument 0 is the script object itself, so the adapters below read their own arguments from
// index 1.
HelpManager* Self(ScriptContext& context) { return static_cast<HelpManager*>(context.GetObject(0, "HelpManager")); }

int ScriptShowHelp(ScriptContext& context)
{
    const char* text = context.GetString(1);
    // A null string becomes an empty text, which matches no table name and so goes to the default
    // window.
    Self(context)->ShowHelp(text ? CStr(text) : CStr(), context.GetBool(2));
    return 0;
}

int ScriptEnableAutoHelp(ScriptContext& context)
{
    Self(context)->EnableAutoHelp(context.GetBool(1));
    return 0;
}

int ScriptIsAutoHelpEnabled(ScriptContext& context)
{
    context.PushBool(Self(context)->IsAutoHelpEnabled());
    // The adapters return the number of values they pushed: 1 here, 0 for the void methods.
    return 1;
}

int ScriptResetAutoHelp(ScriptContext& context)
{
    Self(context)->ResetAutoHelp();
    return 0;
}

// The table is handed over without a count, so the row of nulls has to stay last.
const ScriptMethod kScriptMethods[] = {
    {"ShowHelp", SCRIPT_METHOD_CONTEXT, {ScriptShowHelp}, 0, "void", "const CStr& strHelpId, bool bAllowDisableAutoHelp",
     "Show a help window with the text specified by the first param. Second param - allow disabling autohelp from "
     "help window"},
    {"EnableAutoHelp", SCRIPT_METHOD_CONTEXT, {ScriptEnableAutoHelp}, 0, "void", "bool bEnable",
     "Enable/disable autohelp. If autohelp is disabled then msgs are do not sended to triggers on interface events."},
    {"IsAutoHelpEnabled", SCRIPT_METHOD_CONTEXT, {ScriptIsAutoHelpEnabled}, 0, "bool", "void",
     "Returns if autohelp is enabled or not"},
    {"ResetAutoHelp", SCRIPT_METHOD_CONTEXT, {ScriptResetAutoHelp}, 0, "void", "void",
     "Mark all help messages as unshown, so they can be shown automatically again"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace

tkx::Class HelpManager::s_class = {"HelpManager", sizeof(HelpManager), tkx::CreateInstanceOf<HelpManager>,
                                   &Object::StaticClass, -1, kScriptMethods};

HelpManager::HelpManager() { m_windowByHelpId[kMainGameInterfaceHelp] = IW_WND_HELP_MAIN_GAME_INTERFACE; }

void HelpManager::ShowHelp(const CStr& textId, bool allowDisable)
{
    const int helpId = GetHelpIdByName(textId);
    int windowId = GetHelpWindow(helpId);
    // Example: a text outside the table gets help id 1, the map has no entry for it, GetHelpWindow
    // gives -1 and the default window is used.
    if (windowId == -1)
        windowId = IW_WND_HELP_SIMPLE_MSG;
    IUiManager* manager = GetGameUiManager();
    ref_ptr<Wnd> window;
    if (manager)
        manager->GetWindow(window, windowId);
    // The window can only be set through the manager, so this test also covers a null manager for
    // the calls below.
    if (!window)
        return;
    // Only the simple window is given the text; another help window receives just the check box
    // setting.
    if (auto* simple = dynamic_cast<HelpSimpleMsgWnd*>(window.get()))
        simple->SetMessage(allowDisable, textId);
    else if (auto* help = dynamic_cast<HelpWnd*>(window.get()))
        help->SetAllowDisableAutoHelp(allowDisable);
    // The open window has already been updated above, so it is neither reopened nor recorded as
    // shown again.
    if (windowId == GetOpenHelpWindow())
        return;
    // Hiding comes first because it covers every help window, the target included; after
    // ShowWindow it would close the one just opened.
    HideHelpWindows();
    manager->ShowWindow(windowId, true, false, true, true, nullptr);
    SetHelpShown(helpId);
}

void HelpManager::EnableAutoHelp(bool enable)
{
    WriteProfileFlag(kAutoHelpEnabledParam, enable);
}

bool HelpManager::IsAutoHelpEnabled() const
{
    return ReadProfileFlag(kAutoHelpEnabledParam);
}

void HelpManager::ResetAutoHelp()
{
    // Clears only the shown flags; the setting that switches automatic help on or off keeps its
    // value.
    for (const HelpShownParam& entry : kHelpShownParams)
        WriteProfileFlag(entry.param, false);
}

int HelpManager::GetHelpIdByName(const CStr& name)
{
    for (const HelpName& entry : kHelpNames)
        if (name == entry.name)
            return entry.helpId;
    return kUnknownHelp;
}

CStr HelpManager::GetHelpNameById(int helpId)
{
    for (const HelpName& entry : kHelpNames)
        if (entry.helpId == helpId)
            return entry.name;
    return CStr();
}

CStr HelpManager::GetHelpTitle(const CStr& textId) const
{
    // Without this an empty id would look up the bare suffix "_title".
    if (textId.IsEmpty())
        return CStr();
    const WndStation* station = GetWndStation();
    const CStr titleId = textId + m_titleSuffix;
    return station ? station->GetStringValue(titleId) : titleId;
}

int HelpManager::GetHelpProfileParam(int helpId)
{
    for (const HelpShownParam& entry : kHelpShownParams)
        if (entry.helpId == helpId)
            return entry.param;
    return ai::PP_NONE;
}

bool HelpManager::IsHelpShown(int helpId) const
{
    const int param = GetHelpProfileParam(helpId);
    return param != ai::PP_NONE && ReadProfileFlag(param);
}

void HelpManager::SetHelpShown(int helpId)
{
    // A help without a parameter, such as kUnknownHelp, is skipped, so ShowHelp can call this for
    // any text.
    if (const int param = GetHelpProfileParam(helpId); param != ai::PP_NONE)
        WriteProfileFlag(param, true);
}

std::vector<int> HelpManager::GetHelpWindowIds() const
{
    std::vector<int> ids;
    for (const auto& [helpId, windowId] : m_windowByHelpId)
        ids.push_back(windowId);
    ids.push_back(IW_WND_HELP_SIMPLE_MSG);
    return ids;
}

int HelpManager::GetOpenHelpWindow() const
{
    IUiManager* manager = GetGameUiManager();
    if (!manager)
        return -1;
    // With both windows open the main help's is reported, as the default window comes last in the
    // list.
    for (int windowId : GetHelpWindowIds())
        if (manager->IsWindowOpen(windowId))
            return windowId;
    return -1;
}

void HelpManager::ShowHelpById(bool allowDisable, int helpId)
{
    // Unknown help has no name to show. Any other id missing from the name table still passes and
    // opens the default window with an empty text.
    if (helpId != kUnknownHelp)
        ShowHelp(GetHelpNameById(helpId), allowDisable);
}

void HelpManager::CloseHelp()
{
    if (GetOpenHelpWindow() != -1)
        HideHelpWindows();
}

int HelpManager::GetHelpWindow(int helpId) const
{
    const auto found = m_windowByHelpId.find(helpId);
    return found == m_windowByHelpId.end() ? -1 : found->second;
}

void HelpManager::HideHelpWindows()
{
    IUiManager* manager = GetGameUiManager();
    if (!manager)
        return;
    // Sent to each help window whether it is open or not.
    for (int windowId : GetHelpWindowIds())
        manager->ShowWindow(windowId, false, false, false, false, nullptr);
}

HelpManager* RunningHelpManager()
{
    IUiManager* manager = GetGameUiManager();
    return manager ? manager->GetHelpManager() : nullptr;
}
