// The toolkit's ready-made modal dialogs in one call each: the dialog is made 300 x 200 (the
// message, picture and input dialogs centred in the window station's root window), run modally
// through the station, deleted, and its answer id returned: 1 ok or yes, 2 no, 3 cancel or
// Escape. The application's message box (tkxApplication::ShowMsgBox) is ShowMsgBoxDlg. Main
// thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

// Flags as MsgBoxDlg's (the answer set in the low two bits), always centred. With pauseGame the
// application's game is paused while the box is open. 2 when no message box can be made.
int ShowMsgBoxDlg(const CStr& title, const CStr& text, int flags, bool pauseGame);
// The message box with the picture on its left and the sound playing while it is open (flag 16
// loops it). 2 when no picture dialog can be made.
int ShowArtDlg(const CStr& title, const CStr& text, const CStr& pictureFile, const CStr& soundFile, int flags);
// The edited text after ok, else initialText; the answer goes to *result when given (0 when no
// dialog could be run). caption is a string table id.
CStr ShowInputDlg(const CStr& caption, const CStr& initialText, int* result);
// Chooses among the items (flag 8 centres the dialog); 1 when an item was taken, 3 when
// cancelled, 0 when no dialog could be run. The choice itself stays in the dialog (ListDlg.h).
int ShowListDlg(const CStr& caption, const tkx::Vector<CStr>& items, int flags);
