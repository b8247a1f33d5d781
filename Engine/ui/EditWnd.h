// EditWnd: the one-line text input. Its text is the caption, which may hold the inline codes of
// interface text (TextLayout.h); the box edits the characters that are shown: the caret, the
// length and the keys count shown characters, and a typed "|", "@", "$", "#" or "&" is stored
// escaped ("#" before it) so that the caption shows what was typed. Every key that changes the
// caption notifies the parent (5, queued). With style WS_DIGITS_ONLY only "0".."9" are typed;
// with WS_SELECT_ALL_ON_ACTIVATE entering the box offers the whole text for replacement. The caret
// blinks: shown for 499 ms of every second of the frame clock.
#pragma once
#include "Engine/ui/Wnd.h"

class EditWnd : public Wnd {
public:
    static constexpr uint32_t kEditStyle =
        WS_NOTIFY | WS_TABSTOP | WS_FOCUS_ON_ACTIVATE | WS_CENTER_V | WS_VISIBLE;

    EditWnd();

    Object* Clone() const override;
    // "cursorColor", then "cursorFont" or "cursorFontName" with "cursorFontSize".
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The box notifies always; the caret goes to the end.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The caret goes to the end; no notification.
    bool SetCaption(const CStr& text) override;
    bool Draw(const UiDrawContext& context) override;
    // A press ends a pending select-all; the caret stays.
    bool OnLeftButton(int state, const CVector2& point) override;
    // Handled unless style WS_MOUSE_TO_PARENT, whatever the key.
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnActivate(bool active) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    CStr GetShownText() const;
    int GetTextLength() const;
    // Where the shown character's bytes begin in the caption (at its "#" when escaped); the
    // caption's length at or past the shown length, 0 below 0.
    int ShownToRaw(int shown) const;
    // Removes the shown character's one or two bytes; nothing outside [0, shown length).
    void DeleteChar(int shown);
    int GetCursorPos() const { return m_caret; }
    // Outside [0, shown length] the caret goes to the end and the result is false.
    bool SetCursorPos(int index);
    // False, and the caret unchanged, at the end it moves towards.
    bool MoveCursorLeft();
    bool MoveCursorRight();
    void SetCursorColor(uint32_t colour);
    uint32_t GetCursorColor() const { return m_cursorColor; }
    void SetCursorFont(int font) { m_cursorFont = font; }
    int GetCursorFont() const { return m_cursorFont; }
    void SetSelectAll(bool pending) { m_selectAllPending = pending; }
    bool GetSelectAll() const { return m_selectAllPending; }

private:
    // Where each shown character's bytes begin in the caption, and the caption's length last.
    tkx::Vector<int> ShownStarts() const;
    // The key's edit of the caption and the caret (a press).
    void HandleKey(int keyCode);
    void InsertChar(char c);

    bool m_selectAllPending = false;
    int m_caret = 0;
    uint32_t m_cursorColor = 1;
    CStr m_cursorColorPrefix;
    int m_cursorFont = 0;
};
