// ComboBoxWnd: the text combo box. It shows the selected text in a row with a toggle button at
// its right; opening it places a drop-down list (a FormattedStringsListBoxWnd) below the row and
// grows the box over it, so that the box covers its list and the station keeps it open while the
// mouse is pressed on it. Choosing an item writes its text into the row, notifies the owner (5,
// queued) and closes the list. The three parts are children made by the box (never written to
// dialog files); until CreateEx has made them every operation answers 0, -1 or an empty text.
//
// The row is as high as the font's "Ap" plus the margins and the pane's frame, or a fixed height
// with combo style 4; the list shows whole items up to maxListHeight and scrolls for the rest.
// Dialog files give the keys "state", "comboStyle", "maxListHeight", "selTextFixedHeight",
// "toggleBtnOpenPane", "toggleBtnClosePane", "selTextColor" and "selColor".
#pragma once
#include "Engine/ui/ComboBoxBaseWnd.h"
#include "Engine/ui/TextLayout.h"

class ButtonWnd;
class FormattedStringsListBoxWnd;

class ComboBoxWnd : public ComboBoxBaseWnd {
public:
    // Child ids of the parts.
    static constexpr int kTextId = 0, kToggleId = 5, kListId = 6;
    // comboStyle bits.
    static constexpr int kToggleOnPress = 1, kButtonNotInset = 2, kFixedTextHeight = 4;
    static constexpr uint32_t kComboStyle = WS_NOTIFY | WS_VISIBLE | WS_NOPANE;

    // Style kComboStyle, font 1.
    ComboBoxWnd();
    // The button, the list and the text window go first.
    ~ComboBoxWnd() override;

    // A new box with the constructor's defaults.
    Object* Clone() const override;
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }
    // CreateEx with combo style, list height and fixed height 0, then the caption.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The text row's caption; the box's own stays empty.
    bool SetCaption(const CStr& text) override;
    CStr GetCaption() const override;
    // Takes x, y and the width; the height follows the row and the open list.
    void SetRect(const UiRect& rect, bool moveBase) override;
    bool OnShow() override;
    bool OnDetach() override;
    bool OnLeftButton(int state, const CVector2& point) override;
    // The button's click toggles (without combo style 1); the list's change selects.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The look is passed on to the list and the row once they exist.
    void SetPaneName(const CStr& name) override;
    void SetFontByName(const CStr& face, float size, int byName, int style, int codePage) override;
    void SetFont(int id) override;
    void SetTextColor(uint32_t colour) override;
    void SetTextColorDisabled(uint32_t colour) override;
    void SetWndColor(uint32_t colour) override;
    void SetScrollPaneName(const CStr& name) override;
    void Open() override { SetState(1, false); }
    void Close() override { SetState(0, false); }
    bool IsOpen() const override { return m_state == 1; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Makes the parts and the box (style 0 gives kComboStyle); false when a part can't be made.
    virtual bool CreateEx(uint32_t style, const UiRect& rect, int id, int comboStyle, float maxListHeight,
                          float selTextFixedHeight);
    // The rectangles in the box's coordinates: the text row, the open list (whole items up to
    // maxListHeight), the list at its largest, and the bounds of the row with either.
    virtual UiRect GetTextRect() const;
    virtual UiRect GetListRect() const;
    virtual UiRect GetMaxListRect() const;
    virtual UiRect GetOpenBounds() const;
    virtual UiRect GetMaxBounds() const;
    virtual void SetMaxListHeight(float height);
    virtual float GetSelTextFixedHeight() const { return m_selTextFixedHeight; }
    virtual void SetSelTextFixedHeight(float height);

    // Items: lines in the box's text colour and format, kept by the list.
    virtual int AddString(const CStr& text);
    // An invalid index gives an empty text (or changes nothing) with an assertion.
    virtual CStr GetString(int index) const;
    virtual void SetString(int index, const CStr& text);
    virtual int InsertString(const CStr& text, int index);
    virtual void DeleteString(int index);
    virtual void ResetContent();
    virtual int GetCount() const;
    virtual int GetItemData(int index) const;
    virtual void SetItemData(int index, int data);
    virtual int GetCurSel() const;
    // The list's selection, which writes the text, notifies and closes.
    virtual void SetCurSel(int index);
    // The item under the point of the box's coordinates, -1 when none.
    virtual int HitTest(const CVector2& point) const;
    virtual void SetListDrawFlags(int flags);
    virtual int GetListDrawFlags() const;
    virtual uint32_t GetItemColor(int index) const;
    virtual void SetItemColor(int index, uint32_t colour);
    virtual int GetItemFormat(int index) const;
    virtual void SetItemFormat(int index, int format);

    // Sizes the row and the button, then places the list and the box's height.
    virtual void Layout();
    virtual void PlaceList();
    virtual void UpdateHeight();
    // 1 open, anything else closed; a change (or force) posts 47 or 48.
    virtual void SetState(int state, bool force);
    virtual void OnListSelect();
    virtual void Toggle();

    float GetMaxListHeight() const { return m_maxListHeight; }
    int GetComboStyle() const { return m_comboStyle; }
    void SetComboStyle(int flags);
    // Nothing before creation.
    void SetTogglePanes(const CStr& openPane, const CStr& closePane);
    void UpdateTogglePane();
    ButtonWnd* GetToggleButton() const { return m_toggleButton; }
    FormattedStringsListBoxWnd* GetList() const { return m_list; }
    Wnd* GetTextWnd() const { return m_textWnd; }

private:
    bool HasParts() const { return IsCreated() && m_list && m_toggleButton && m_textWnd; }
    bool MakeParts();
    void DestroyParts();
    tkx::TextLine LineOf(const CStr& text) const;

    FormattedStringsListBoxWnd* m_list = nullptr;
    ButtonWnd* m_toggleButton = nullptr;
    Wnd* m_textWnd = nullptr;
    float m_textMargin = 2;
    int m_state = 0;
    float m_maxListHeight = 100;
    float m_selTextFixedHeight = 35;
    int m_comboStyle = 0;
    CStr m_toggleBtnOpenPane;
    CStr m_toggleBtnClosePane;
};
