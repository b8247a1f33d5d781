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

class FormattedStringsListBoxWnd;

class ComboBoxWnd : public ComboBoxBaseWnd {
public:
    // Child id of the text row; the button's and the list's are the base's.
    static constexpr int kTextId = 0;
    // comboStyle bit, beside the base's.
    static constexpr uint32_t kFixedTextHeight = 4;
    static constexpr uint32_t kComboStyle = WS_NOTIFY | WS_VISIBLE | WS_NOPANE;

    // Style kComboStyle, font 1.
    ComboBoxWnd();
    // The button, the list and the text window go first.
    ~ComboBoxWnd() override;

    // A new box with the constructor's defaults.
    Object* Clone() const override;
    // Without "state" the box is closed again (and says so).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }
    // CreateEx with combo style, list height and fixed height 0, then the caption.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The text row's caption; the box's own stays empty.
    bool SetCaption(const CStr& text) override;
    CStr GetCaption() const override;
    void SetScrollPaneName(const CStr& name) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Makes the parts and the box (style 0 gives kComboStyle); false when a part can't be made.
    virtual bool CreateEx(uint32_t style, const UiRect& rect, int id, int comboStyle, float maxListHeight,
                          float selTextFixedHeight);
    // The rectangles in the box's coordinates: the text row, the open list (whole items up to
    // maxListHeight), the list at its largest, and the bounds of the row with either.
    virtual UiRect GetTextRect() const;
    UiRect GetListRect() const override;
    virtual UiRect GetMaxListRect() const;
    virtual UiRect GetOpenBounds() const;
    virtual UiRect GetMaxBounds() const;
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
    void Layout() override;
    // The row's height and the list's.
    void UpdateHeight() override;
    // The selected item's text into the row, the owner notified (queued), the list closed.
    void OnListSelect() override;
    // The list and the text row take the pane, the font and the colours.
    std::vector<Wnd*> PaneParts() const override { return {m_list, m_textWnd}; }
    std::vector<Wnd*> LookParts() const override { return {m_list, m_textWnd}; }

    int GetComboStyle() const { return int(m_comboStyle); }
    void SetComboStyle(int flags);
    FormattedStringsListBoxWnd* GetList() const;
    Wnd* GetTextWnd() const { return m_textWnd; }

private:
    bool MakeParts();
    void DestroyParts();
    tkx::TextLine LineOf(const CStr& text) const;

    Wnd* m_textWnd = nullptr;
    float m_textMargin = 2;
    float m_selTextFixedHeight = 35;
};
