// StringsListBoxWnd: the list box of plain texts, drawn in the window's font, text colour and
// format (ListBoxWnd.h). The game's profile, save, key and music lists and the list dialog use it.
#pragma once
#include "Engine/ui/ListBoxWnd.h"

class StringsListBoxWnd : public ListBoxWnd<CStr> {
public:
    // Font 1.
    StringsListBoxWnd();

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Appends the text; its index.
    int AddString(const CStr& text) { return Append(text); }
    // Empty, with an assertion, for an index outside the items.
    CStr GetString(int index) const;
};
