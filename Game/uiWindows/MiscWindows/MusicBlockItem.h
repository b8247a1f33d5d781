// The music player's list (MusicPlayerWnd.h): one MusicBlockItem row per music block, a check box
// (checked: the block may play) on an embossed frame and the block's title, the UI string
// "music_" + the block's name. The rows are child windows of the list (RowListBoxWnd.h);
// MusicBlockItemsList is made at run time in the place of the dialog's pattern list.
#pragma once
#include "Game/uiWindows/RowListBoxWnd.h"

#include <vector>

class CheckWnd;

class MusicBlockItem : public Wnd {
public:
    static constexpr float kRowHeight = 40, kCheckSize = 32, kTitleGap = 14;
    static constexpr uint32_t kTitleColour = 0xff404040;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The row of the block, named after it, as wide as the list; false for an empty name or a
    // part that could not be made.
    bool Create(const CStr& name, bool checked, float width);
    // False unless the row was made and its box is checked.
    bool IsChecked() const;
    const CStr& GetName() const { return m_name; }
    CheckWnd* GetCheck() const { return m_check; }

private:
    bool AddCheck(bool checked);
    bool AddFrame();
    bool AddTitle(float width);

    CheckWnd* m_check = nullptr;
    Wnd* m_label = nullptr;
    CStr m_name;
};

// The rows draw themselves: the list's own text of one is empty.
CStr ListItemText(MusicBlockItem* const& row);

extern template class ListBoxWnd<MusicBlockItem*>;

class MusicBlockItemsList : public RowListBoxWnd<MusicBlockItem> {
public:
    ~MusicBlockItemsList() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Made with the pattern list's style, id, place and look on top of its parent; the pattern
    // goes when replace is set.
    bool CreateFromPattern(Wnd* pattern, bool replace);
    // A row per name, checked by its flag; a row that can't be made is left out.
    void RebuildItems(const tkx::Vector<CStr>& names, const std::vector<bool>& checked);
    // The row of the index; null outside the rows.
    MusicBlockItem* GetRow(int index) const;
};
