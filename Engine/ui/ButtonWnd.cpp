/*
 * Turns mouse, key and focus events into a pressed bit and a highlight flag, from which GetLook
 * derives the look to draw. That look selects either one of four textures or a state of the named
 * pane. Each of the four image slots holds its own texture reference, even when several slots show
 * the same texture, so whatever fills a slot must add a reference and ReleaseImages drops one per
 * slot. The pressed bit serves both mouse and keyboard.
 */
#include "Engine/ui/ButtonWnd.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/IWndSounds.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/UiSkins.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

#include <cstdio>

tkx::Class ButtonWnd::s_class = {"ButtonWnd", sizeof(ButtonWnd), tkx::CreateInstanceOf<ButtonWnd>, &Wnd::StaticClass};

namespace {

constexpr int kEnterKey = 4, kSpaceKey = 32;

// In the order of the images: normal, pressed, highlighted, disabled.
const char* const kImageKeys[] = {"btnImage", "btnImageDown", "btnImageIn", "btnImageDisabled"};

}  // namespace

ButtonWnd::ButtonWnd()
{
    m_style = kButtonStyle;
    m_wrap = 0;
    m_format = 0;
    m_paneName = "defaultBtn";
    m_paneFlags = 7;
}

ButtonWnd::~ButtonWnd() { ReleaseImages(); }

Object* ButtonWnd::Clone() const
{
    // Image references belong to one button, and there is no code here to share them with a copy.
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

bool ButtonWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    if (!Wnd::Create(caption, style, rect, id))
        return false;
    m_style |= WS_NOTIFY;
    return true;
}

// Callers either assign all four slots afterwards or are destroying the button.
void ButtonWnd::ReleaseImages()
{
    ReleaseUiTexture(m_imageNormal);
    ReleaseUiTexture(m_imageDown);
    ReleaseUiTexture(m_imageIn);
    ReleaseUiTexture(m_imageDisabled);
}

void ButtonWnd::FallBackToNormalImage()
{
    // Every slot filled here takes a reference of its own, to match the release per slot. With
    // normal 7 and the others -1, all four become 7 and three references are added.
    for (int* image : {&m_imageDown, &m_imageIn, &m_imageDisabled})
        if (*image < 0) {
            *image = m_imageNormal;
            AddRefUiTexture(*image);
        }
}

bool ButtonWnd::SetImages(int normal, int down, int in, int disabled)
{
    tkx::WaitForRenderThread();
    m_imaged = 1;
    // The new textures are referenced before the old ones are released. In the other order,
    // passing a texture the button already holds could drop its last reference and free it.
    for (int handle : {normal, down, in, disabled})
        AddRefUiTexture(handle);
    ReleaseImages();
    m_imageNormal = normal;
    m_imageDown = down;
    m_imageIn = in;
    m_imageDisabled = disabled;
    FallBackToNormalImage();
    return true;
}

ButtonWnd::Look ButtonWnd::GetLook() const
{
    if (m_style & WS_DISABLED)
        return LOOK_DISABLED;
    if (m_pressed & kLeftPressed)
        return LOOK_PRESSED;
    return m_highlighted ? LOOK_HIGHLIGHTED : LOOK_NORMAL;
}

int ButtonWnd::ImageOfLook(Look look) const
{
    switch (look) {
    case LOOK_DISABLED:
        return m_imageDisabled;
    case LOOK_PRESSED:
        return m_imageDown;
    case LOOK_HIGHLIGHTED:
        return m_imageIn;
    default:
        return m_imageNormal;
    }
}

bool ButtonWnd::HasOwnDisabledLook() const
{
    // FallBackToNormalImage copies the normal handle into an empty disabled slot, so an equal
    // handle means that there is no image of its own. For a pane, a missing drawing interface or
    // an unknown pane gives false, and Draw then tints the button.
    if (m_imaged)
        return m_imageDisabled >= 0 && m_imageDisabled != m_imageNormal;
    IWndGfx* gfx = StationGfx();
    const tkx::PaneSkin* pane = gfx ? gfx->GetPane(m_paneName) : nullptr;
    return pane && (pane->frames[LOOK_DISABLED] || pane->backgrounds[LOOK_DISABLED]);
}

bool ButtonWnd::Draw(const UiDrawContext& context)
{
    if (!(m_style & WS_NOPANE)) {
        uint32_t colour = m_wndColor;
        if ((m_style & (WS_DISABLED | WS_DISABLED_LOOK)) && !HasOwnDisabledLook())
            colour = kDisabledColour;
        DrawPane(context, colour);
    }
    DrawText(context);
    return true;
}

void ButtonWnd::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    // Only the size of m_rect is used and the origin is 0,0. CheckWnd relies on this: it changes
    // m_rect for a moment to get a square pane.
    const UiRect whole {0, 0, m_rect.width, m_rect.height};
    const Look look = GetLook();
    if (m_imaged)
        gfx->DrawTexture(context, whole, colour, ImageOfLook(look));
    else
        gfx->DrawPane(context, whole, colour, m_paneFlags, m_paneName, look);
}

float ButtonWnd::GetFrameSize() const { return m_imaged ? 0 : Wnd::GetFrameSize(); }

bool ButtonWnd::OnMouseEnter()
{
    m_highlighted = 1;
    return Wnd::OnMouseEnter();
}

bool ButtonWnd::OnMouseLeave()
{
    // Mouse and focus share this flag, so the latest event of either kind decides: a focused
    // button loses its highlight when the mouse leaves.
    m_highlighted = 0;
    return Wnd::OnMouseLeave();
}

void ButtonWnd::OnSetFocus()
{
    m_highlighted = 1;
    Wnd::OnSetFocus();
}

bool ButtonWnd::OnKillFocus()
{
    m_highlighted = 0;
    return Wnd::OnKillFocus();
}

bool ButtonWnd::OnLeftButton(int state, const CVector2& point)
{
    // State 1 or 3 is a press and plays the sound; state 2, a release with Ctrl held, does not.
    // The base class then handles the press itself.
    tkx::WaitForRenderThread();
    // Bit 1 is the press; bit 2 only says that Ctrl is held.
    if ((state & 1) && m_clickSound && CVAR(snd_Enable).GetB())
        if (WndStation* station = GetWndStation(); station && station->GetSounds()) {
            const bool looped = false;
            station->GetSounds()->PlaySound(kClickSound, &looped);
        }
    return Wnd::OnLeftButton(state, point);
}

// The click goes out on release and only if this button saw the key go down, so a repeating
// key-down gives one click, and a key pressed elsewhere and released here gives none. A disabled
// button reports every key as handled.
bool ButtonWnd::OnKey(int keyCode, int, bool down)
{
    if (m_style & WS_DISABLED)
        return true;
    // Only the low byte counts: 0x120 is still Space (0x20).
    const int key = keyCode & 0xff;
    if (key != kEnterKey && key != kSpaceKey)
        return false;
    if (down) {
        m_pressed |= kLeftPressed;
        return true;
    }
    if (m_pressed & kLeftPressed) {
        const tkx::AIParam none;
        NotifyParent(WE_CLICK, &none, false);
    }
    m_pressed &= ~kLeftPressed;
    return true;
}

bool ButtonWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    // Starts from 0, not from the button's earlier state.
    m_imaged = 0;
    tkx::cmn::ReadXmlInt(m_imaged, node, "btnIsImaged");
    if (!m_imaged)
        return true;
    tkx::WaitForRenderThread();
    // The old references must go before the loop overwrites their handles.
    ReleaseImages();
    int* images[] = {&m_imageNormal, &m_imageDown, &m_imageIn, &m_imageDisabled};
    for (int i = 0; i < 4; ++i) {
        CStr fileName;
        tkx::cmn::ReadXmlString(fileName, node, kImageKeys[i]);
        *images[i] = LoadUiTexture(fileName, tkx::kUncompressedTexture);
    }
    FallBackToNormalImage();
    return true;
}

bool ButtonWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    char text[32];
    std::snprintf(text, sizeof text, "%d", m_imaged);
    node->SetAttribute("btnIsImaged", text);
    if (!m_imaged)
        return true;
    tkx::IDevice* device = StationDevice();
    // Slots filled by the fallback hold the normal handle, so a button with only a normal image is
    // saved with that name under all four keys. Without a device the flag is written but no names.
    const int images[] = {m_imageNormal, m_imageDown, m_imageIn, m_imageDisabled};
    for (int i = 0; i < 4; ++i) {
        CStr fileName;
        if (images[i] >= 0 && device && device->GetTextureName(images[i], fileName))
            node->SetAttribute(kImageKeys[i], fileName.c_str());
    }
    return true;
}
