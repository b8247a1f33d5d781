// ButtonWnd: the push button. It tells its parent of a click (notification 1) when the left
// button is released over it after a press, or when Enter or Space is released while it has
// the focus; a mouse press plays the interface click sound. It draws its pane in four states
// (normal, pressed, highlighted, disabled) or, once given images, one texture per state.
// CheckWnd and GlyphButton derive from it, and so do game buttons and the arrows of scroll
// bars. Dialog files set it up with "btnIsImaged" and the four image names.
#pragma once
#include "Engine/ui/Wnd.h"

class ButtonWnd : public Wnd {
public:
    static constexpr uint32_t kButtonStyle = WS_VISIBLE | WS_CENTER_H | WS_CENTER_V | WS_FOCUS_ON_ACTIVATE |
                                            WS_TABSTOP | WS_NOTIFY;
    static constexpr const char* kClickSound = "CONTROL_SOUND_BUTTON_CLICK_DEFAULT";
    // Looks, as pane states: what the button shows, highest priority first disabled, pressed,
    // highlighted.
    enum Look : int { LOOK_NORMAL = 0, LOOK_PRESSED = 1, LOOK_HIGHLIGHTED = 2, LOOK_DISABLED = 3 };

    ButtonWnd();
    // Releases the image references.
    ~ButtonWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Wnd::Create, then the button always notifies its parent.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    bool Draw(const UiDrawContext& context) override;
    bool OnMouseEnter() override;
    bool OnMouseLeave() override;
    bool OnLeftButton(int state, const CVector2& point) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnKillFocus() override;
    void OnSetFocus() override;
    // 0 for an imaged button.
    float GetFrameSize() const override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Makes the button imaged with the four textures, each valid one with a reference of the
    // button; pressed, highlighted and disabled fall back to the normal image. Always true.
    bool SetImages(int normal, int down, int in, int disabled);
    int GetImage() const { return m_imageNormal; }
    int GetImageIn() const { return m_imageIn; }
    int GetImageDown() const { return m_imageDown; }
    int GetImageDisabled() const { return m_imageDisabled; }
    bool IsImaged() const { return m_imaged != 0; }
    // Back to the pane; the images and their references stay.
    void ClearImaged() { m_imaged = 0; }
    bool IsHighlighted() const { return m_highlighted != 0; }
    void SetClickSound(bool play) { m_clickSound = play; }
    bool HasClickSound() const { return m_clickSound; }
    Look GetLook() const;

protected:
    // Whether the disabled look differs from the normal one: a distinct disabled image, or a
    // pane with a disabled frame or background. Without one a disabled button is tinted.
    bool HasOwnDisabledLook() const;
    int ImageOfLook(Look look) const;
    void ReleaseImages();
    // Pressed, highlighted and disabled images that are missing take the normal one.
    void FallBackToNormalImage();

    int m_imaged = 0;
    int m_highlighted = 0;
    int m_imageNormal = -1;
    int m_imageIn = -1;
    int m_imageDown = -1;
    int m_imageDisabled = -1;
    bool m_clickSound = true;
};
