/*
 * Looks up interface strings and shows them in untitled message boxes, and tests typed names
 * against the forbidden characters.
 */
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"

#include "Engine/ui/ModalWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

namespace {

constexpr const char* kForbiddenCharsText = "ServiceSymbolsUsed";

}  // namespace

int ShowTextMsgBox(const CStr& text, int buttons)
{
    IUiManager* ui = RunningUiManager();
    return ui ? ui->ShowMsgBox(CStr(), text, buttons, false) : ModalWnd::kAnswerCancel;
}

int ShowStringMsgBox(const char* stringId, int buttons)
{
    return ShowTextMsgBox(GetUiText(CStr(stringId)), buttons);
}

bool HasForbiddenNameChar(const CStr& name)
{
    // FindOneOf gives a position, so 0, a forbidden character at the very start, must count as
    // found.
    return name.FindOneOf(GetForbiddenNameChars().c_str()) >= 0;
}

CStr ForbiddenNameCharsMessage()
{
    return FormatStringTableText(GetUiText(CStr(kForbiddenCharsText)), GetForbiddenNameCharsText());
}
