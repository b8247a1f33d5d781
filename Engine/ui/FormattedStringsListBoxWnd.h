// FormattedStringsListBoxWnd: the list box of laid-out text lines (TextLayout.h), each with its
// own colour and alignment (ListBoxWnd.h). The combo box's drop-down list and the text box are
// made of it. Setting the window's text colour or format rewrites every line's.
#pragma once
#include "Engine/ui/ListBoxWnd.h"

class FormattedStringsListBoxWnd : public ListBoxWnd<tkx::TextLine> {
public:
    // Font 1.
    FormattedStringsListBoxWnd();

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    void SetFormat(int format) override;
    void SetTextColor(uint32_t colour) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Appends a copy of the line; its index.
    int AddItem(const tkx::TextLine& line) { return Append(line); }
    // Before the index (at the end for the count); -1 for an index outside [0, count].
    int InsertItem(const tkx::TextLine& line, int index);
    // Replaces the line of the item, which is measured again; an invalid index asserts.
    void ReplaceItem(int index, const tkx::TextLine& line);
    // Removing the last item selects the new last one. False, with an assertion, for an index
    // outside the items.
    bool DeleteItem(int index);
    // The item's data; 0 outside the items, where setting does nothing.
    int GetItemData(int index) const;
    void SetItemData(int index, int data);
    // -1 outside the items, where setting does nothing.
    uint32_t GetItemColor(int index) const;
    void SetItemColor(int index, uint32_t colour);
    // The line's alignment; 0 outside the items, where setting does nothing.
    int GetItemFormat(int index) const;
    void SetItemFormat(int index, int format);

private:
    bool IsItem(int index) const { return index >= 0 && index < GetCount(); }
};
