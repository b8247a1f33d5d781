/*
 * Keeps one texture and, for pictures from a file, the file name that is written back to dialog
 * files. Creation, the setters and the XML reader all release the old texture before storing the
 * new handle. A loaded handle already carries its reference, whereas a handle passed in by a
 * caller gets one added. Drawing puts the picture down first and the pane over it.
 */
#include "Engine/ui/ImageWnd.h"

#include "Core/Assert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

tkx::Class ImageWnd::s_class = {"ImageWnd", sizeof(ImageWnd), tkx::CreateInstanceOf<ImageWnd>, &Wnd::StaticClass};

// Zero flags make DrawPictureAndFrame skip the pane until a caller or a dialog file sets some.
ImageWnd::ImageWnd() { m_paneFlags = 0; }

ImageWnd::~ImageWnd() { ReleaseUiTexture(m_texture); }

Object* ImageWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

int ImageWnd::LoadClampedImage(const CStr& fileName)
{
    const int texture = LoadUiTexture(fileName, tkx::kUncompressedTexture);
    if (texture >= 0)
        if (tkx::IDevice* device = StationDevice()) {
            // Clamping keeps filtering at the picture's borders from blending in texels of the
            // opposite edge.
            device->SetTextureParam(texture, tkx::kAddressU, tkx::kClamp);
            device->SetTextureParam(texture, tkx::kAddressV, tkx::kClamp);
        }
    return texture;
}

bool ImageWnd::CreateWithTexture(const UiRect& rect, int texture)
{
    if (!Wnd::Create(CStr(), kImageStyle, rect, kImageId))
        return false;
    ReleaseUiTexture(m_texture);
    m_texture = texture < 0 ? -1 : texture;
    // The caller keeps its own reference, so the window adds one for the destructor to release.
    AddRefUiTexture(m_texture);
    return true;
}

bool ImageWnd::CreateWithImage(const UiRect& rect, const CStr& fileName)
{
    if (!Wnd::Create(CStr(), kImageStyle, rect, kImageId))
        return false;
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_texture);
    // The name is kept even if the load fails, so WriteToXmlNode still writes it.
    m_imageName = fileName;
    m_texture = LoadClampedImage(fileName);
    return true;
}

bool ImageWnd::SetImage(const CStr& fileName)
{
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_texture);
    m_imageName = fileName;
    m_texture = LoadClampedImage(fileName);
    return m_texture >= 0;
}

bool ImageWnd::SetTexture(int texture)
{
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_texture);
    // A bare handle has no file, so the old name must not be written out with it.
    m_imageName = CStr();
    m_texture = texture < 0 ? -1 : texture;
    AddRefUiTexture(m_texture);
    return m_texture >= 0;
}

void ImageWnd::DrawPictureAndFrame(const UiDrawContext& context, bool evenWithoutPicture)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    // Without a picture the handle passed on is -1, which leaves the rectangle in the window
    // colour.
    if (m_texture >= 0 || evenWithoutPicture)
        gfx->DrawTexture(context, GetClientRect(), m_wndColor, m_texture);
    if (m_paneFlags != 0) {
        // The disabled colour applies to the pane only; the picture keeps the window colour.
        const uint32_t colour = (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) ? kDisabledColour : m_wndColor;
        gfx->DrawPane(context, {0, 0, m_rect.width, m_rect.height}, colour, m_paneFlags, m_paneName, m_paneState);
    }
}

bool ImageWnd::Draw(const UiDrawContext& context)
{
    DrawPictureAndFrame(context, true);
    return true;
}

bool ImageWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    // A node without an image name is still a successful read and leaves the texture alone, and so
    // is one whose file does not load.
    if (!tkx::cmn::ReadXmlString(m_imageName, node, "image") || m_imageName.IsEmpty())
        return true;
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_texture);
    m_texture = LoadClampedImage(m_imageName);
    return true;
}

bool ImageWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    node->SetAttribute("image", m_imageName.c_str());
    return true;
}
