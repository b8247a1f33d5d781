// One entry of the save and load windows' list: a button showing a saved game's name and the time
// it was made, or, first in the save window's list, the entry of a new save of the running game
// (no folder; the level's name proposed, the time now). The entries are made from three pattern
// windows of the browser's dialog, siblings of the list's pattern laid out where the first entry
// would be: the button "SaveButton" and its texts "wndSaveName" and "wndTime". A
// SaveButtonPatterns takes them out of the dialog once and keeps them for the entries its list
// makes. A name wider than its text window wraps, and the entry grows to hold it.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"

#include <cstdint>

struct SaveInfoRecord;

class SaveButtonPatterns {
public:
    // Takes the three patterns out of the parent once, the texts placed relative to the button
    // and the button at the origin; false after the failure's line (a text window that is found
    // is still taken).
    bool Load(Wnd* parent);
    // The button and both texts are held and created.
    bool IsLoaded() const;
    ButtonWnd* Button() const { return m_button.get(); }
    Wnd* Name() const { return m_name.get(); }
    Wnd* Time() const { return m_time.get(); }

private:
    void Release();

    ref_ptr<ButtonWnd> m_button;
    ref_ptr<Wnd> m_name;
    ref_ptr<Wnd> m_time;
};

class SaveButton : public ButtonWnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The entry of a saved game; false when this button was made already or its patterns are
    // missing.
    bool InitFromSave(const SaveButtonPatterns& patterns, const SaveInfoRecord& save);
    // The new save's entry with the proposed name, at the time now; false as above or for an
    // empty name.
    bool InitAsNewSave(const SaveButtonPatterns& patterns, const CStr& name, const CStr& levelName,
                       const tkx::Vector<int>& gameDate);

    // Both texts in the colour.
    void SetTextsColour(uint32_t colour);

    const CStr& GetFolderName() const { return m_folderName; }
    const CStr& GetSaveName() const { return m_saveName; }
    uint64_t GetFileTime() const { return m_fileTime; }
    const tkx::Vector<int>& GetGameDate() const { return m_gameDate; }
    const CStr& GetLevelName() const { return m_levelName; }
    const Wnd* GetNameWnd() const { return m_wndSaveName; }

private:
    bool CreateFromPattern(const SaveButtonPatterns& patterns);
    bool CreateChildren(const SaveButtonPatterns& patterns);
    void ShowTexts();
    // A name taller than its window makes the window and the button taller by the difference.
    void GrowToName();

    Wnd* m_wndSaveName = nullptr;
    Wnd* m_wndTime = nullptr;
    CStr m_folderName;
    CStr m_saveName;
    uint64_t m_fileTime = 0;
    tkx::Vector<int> m_gameDate;
    CStr m_levelName;
};
