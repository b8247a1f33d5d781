// Name fields that must never grow wider than their box (profile, save and player names, the
// server's description). A window calls LimitEditTextWidth on every change notification of such
// a field: while the text, measured unwrapped in the field's font, is wider than the field's
// client area, its last shown character goes (a code character with its escape), and the caret
// is kept within the text. A character typed past the edge therefore goes again at once, and a
// pasted text is cut until it fits.
#pragma once

class EditWnd;

// True when characters were removed; false for a null field, a text that fits, or without the
// interface server (nothing can be measured then).
bool LimitEditTextWidth(EditWnd* edit);
