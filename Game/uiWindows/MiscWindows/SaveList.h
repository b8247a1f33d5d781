// The list of the save and load windows: the saved games of the current profile, one SaveButton
// each, read from the saves folder every time the list is shown and sorted by name or by time,
// either way round, as the current profile keeps it. In the save window the entry of a new save
// comes first and stays first. The selected entry's texts show in the button's text colour, the
// others in its disabled text colour, the new save's always in red.
//
// The list is made at run time from the dialog's pattern list "wndSaveList" (a
// StringsListBoxWnd), whose place, id and look it takes; the entries' patterns are its siblings
// (SaveButton.h).
#pragma once
#include "Game/uiWindows/RowListBoxWnd.h"
#include "Game/uiWindows/MiscWindows/SaveButton.h"

#include <vector>

class SavesManager;

// The running game's saves manager; null without one.
SavesManager* RunningSavesManager();

class SaveList : public RowListBoxWnd<SaveButton> {
public:
    // Sort keys and directions; other values leave the entries in folder order.
    static constexpr int kSortByName = 0, kSortByTime = 1;
    static constexpr int kAscending = 0, kDescending = 1;
    static constexpr uint32_t kNewSaveColour = 0x80ff0000;

    SaveList();
    // The entries go with the list; the patterns with it.
    ~SaveList() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Made like the pattern list, added on top of its parent with the entries' patterns taken
    // from there, and as wide as one entry plus the bar; the pattern goes when asked.
    bool CreateFromPattern(Wnd* pattern, bool removePattern);
    // Every entry made again from the saves folder, sorted, the first selected; false when an
    // entry could not be made or the folders could not be listed.
    bool Refill();
    // The order; the entries are sorted again at once while the list is on screen.
    bool SetSort(int key, int descending);
    // The order from the current profile, and the entries again while the list is on screen.
    bool ReloadFromProfile();
    // The save window's list holds the new-save entry.
    void SetNewSaveEntry(bool shown) { m_noNewSaveEntry = shown ? 0 : 1; }
    bool HasNewSaveEntry() const { return m_noNewSaveEntry == 0; }
    int GetSortKey() const { return m_sortKey; }
    int GetSortDescending() const { return m_sortDescending; }
    // The entry of the index; null outside the entries.
    SaveButton* GetEntry(int index) const;

    // Refill, then the base.
    bool OnAttach() override;
    // The selection, then the texts' colours.
    void SetCurSel(int index) override;

private:
    bool IsNewSaveEntry(int index) const { return index == 0 && HasNewSaveEntry(); }
    SaveButton* MakeNewSaveEntry() const;
    // The entries of the saves folder, in folder order; ok false when one could not be made.
    std::vector<SaveButton*> MakeSaveEntries(bool& ok) const;
    void Sort(std::vector<SaveButton*>& entries) const;
    // The new-save entry (when given) and the others sorted become the entries, the first
    // selected.
    void Place(SaveButton* newSave, std::vector<SaveButton*> entries);
    void Add(SaveButton* entry);
    void Recolour();

    int m_sortKey = kSortByTime;
    int m_sortDescending = kDescending;
    int m_noNewSaveEntry = 1;
    SaveButtonPatterns m_patterns;
};
