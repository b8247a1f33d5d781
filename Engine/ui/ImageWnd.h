// ImageWnd draws one picture over its client rectangle, with its pane as a frame on top when
// it has pane flags (none by default). The picture comes from a file (loaded with clamp
// addressing) or from a texture handle; the window holds one reference to it and fills its
// client rectangle with its window colour while it has none. Dialog files give "image". It is
// the base of the 3D views (ModelViewWnd.h) and of the game's picture windows.
#pragma once
#include "Engine/ui/Wnd.h"

class ImageWnd : public Wnd {
public:
    // Visible and without a pane; id 4.
    static constexpr uint32_t kImageStyle = WS_VISIBLE | WS_NOPANE;
    static constexpr int kImageId = 4;

    ImageWnd();
    ~ImageWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The picture (or the window colour), then the pane over it when there are pane flags.
    bool Draw(const UiDrawContext& context) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Creates the window with kImageStyle and holds one reference to the texture.
    virtual bool CreateWithTexture(const UiRect& rect, int texture);
    // Creates the window and loads the picture; true once created, whether the file loaded or not.
    virtual bool CreateWithImage(const UiRect& rect, const CStr& fileName);

    // Replace the picture; true when the new handle is valid.
    bool SetImage(const CStr& fileName);
    bool SetTexture(int texture);
    int GetTexture() const { return m_texture; }
    const CStr& GetImageName() const { return m_imageName; }

protected:
    // The file's picture with clamp addressing, holding the load's reference; -1 when it fails.
    static int LoadClampedImage(const CStr& fileName);
    // The picture over the client rectangle (window colour without one) and the pane frame.
    void DrawPictureAndFrame(const UiDrawContext& context, bool withoutPicture);

    CStr m_imageName;
    int m_texture = -1;
};
