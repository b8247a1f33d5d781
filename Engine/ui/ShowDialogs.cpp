/*
 * Runs the ready-made dialogs: each function fetches the window station, builds its dialog and
 * blocks in the station's modal loop until there is an answer. The message, picture and list
 * dialogs are handed to RunAndDelete, while the input dialog stays with its function because its
 * text is read after the loop.
 */
#include "Engine/ui/ShowDialogs.h"

#include "Engine/tkxapp.h"
#include "Engine/ui/ArtDlg.h"
#include "Engine/ui/DialogParts.h"
#include "Engine/ui/InputDlg.h"
#include "Engine/ui/ListDlg.h"
#include "Engine/ui/MsgBoxDlg.h"
#include "Engine/ui/WndStation.h"

#include <memory>

namespace {

constexpr float kShownWidth = 300, kShownHeight = 200;
// The same number as the answer "no", so a caller that only tests for "yes" treats a box that
// could not be made as a refusal.
constexpr int kNotMade = 2;

UiRect CentredInRoot(const WndStation& station)
{
    const UiRect root = station.GetRect();
    // A root of 1024 x 768 puts the dialog at (362, 284); a root narrower than 300 gives a
    // negative x.
    return {(root.width - kShownWidth) / 2, (root.height - kShownHeight) / 2, kShownWidth, kShownHeight};
}

// Runs the dialog modally and deletes it; its answer.
int RunAndDelete(WndStation& station, Wnd* dialog)
{
    const int result = station.DoModal(dialog);
    delete dialog;
    return result;
}

}  // namespace

int ShowMsgBoxDlg(const CStr& title, const CStr& text, int flags, bool pauseGame)
{
    WndStation* station = GetWndStation();
    auto* dialog = station ? NewByClassName<MsgBoxDlg>("MsgBoxDlg") : nullptr;
    if (!dialog)
        return kNotMade;
    dialog->Create(title, text, CentredInRoot(*station), flags | MsgBoxDlg::kCentreInParent,
                   MsgBoxDlg::kDefaultWrapWidth);
    // Paused only once the dialog exists, so the early return above can't leave the game paused.
    if (pauseGame && tkx::APP0)
        tkx::APP0->PauseGame();
    const int result = RunAndDelete(*station, dialog);
    if (pauseGame && tkx::APP0)
        tkx::APP0->ResumeGame();
    return result;
}

int ShowArtDlg(const CStr& title, const CStr& text, const CStr& pictureFile, const CStr& soundFile, int flags)
{
    WndStation* station = GetWndStation();
    auto* dialog = station ? NewByClassName<ArtDlg>("ArtDlg") : nullptr;
    if (!dialog)
        return kNotMade;
    dialog->Create(title, text, pictureFile, soundFile, CentredInRoot(*station), flags | MsgBoxDlg::kCentreInParent,
                   MsgBoxDlg::kDefaultWrapWidth);
    return RunAndDelete(*station, dialog);
}

CStr ShowInputDlg(const CStr& caption, const CStr& initialText, int* result)
{
    WndStation* station = GetWndStation();
    if (!station) {
        if (result)
            *result = 0;
        return initialText;
    }
    std::unique_ptr<InputDlg> dialog = std::make_unique<InputDlg>();
    dialog->Create(caption, CentredInRoot(*station));
    dialog->SetText(initialText);
    const int answer = station->DoModal(dialog.get());
    if (result)
        *result = answer;
    // The returned string is built before the dialog is destroyed at the end of the scope.
    return dialog->GetText();
}

int ShowListDlg(const CStr& caption, const tkx::Vector<CStr>& items, int flags)
{
    WndStation* station = GetWndStation();
    if (!station)
        return 0;
    auto* dialog = new ListDlg;
    // Placed at the origin, unlike the others; centring is left to the caller's flags.
    dialog->Create(caption, {0, 0, kShownWidth, kShownHeight}, flags, items);
    return RunAndDelete(*station, dialog);
}
