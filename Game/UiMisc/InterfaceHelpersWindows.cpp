// Interface helpers: windows cloned from patterns, fonts, text in a rectangle and world points
// on the interface screen.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/Font.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

// The interface is laid out on a fixed 1024 by 768 screen; ProjectToScreen converts device pixels
// to it.
constexpr float kUiWidth = 1024.0f;
constexpr float kUiHeight = 768.0f;

bool CreateLike(const Wnd& pattern, Wnd& copy)
{
    return copy.Create(pattern.GetCaption(), pattern.GetStyle(), pattern.GetRect(), pattern.GetId());
}

// The pictures of the two classes whose look lies outside the window attributes.
void CopyPictures(const Wnd& pattern, Wnd& copy)
{
    // The classes are compared exactly, so a class derived from ButtonWnd or ImageWnd gets no
    // pictures here. The casts of the copy rely on it being of the pattern's class, which
    // CloneChild ensures by creating it from the child's class name.
    if (pattern.GetClass() == ButtonWnd::StaticClass()) {
        const auto& from = static_cast<const ButtonWnd&>(pattern);
        auto& to = static_cast<ButtonWnd&>(copy);
        if (from.IsImaged())
            to.SetImages(from.GetImage(), from.GetImageDown(), from.GetImageIn(), from.GetImageDisabled());
        else
            to.ClearImaged();
    } else if (pattern.GetClass() == ImageWnd::StaticClass()) {
        static_cast<ImageWnd&>(copy).SetTexture(static_cast<const ImageWnd&>(pattern).GetTexture());
    }
}

// A new window of the child's class made like it; null when it can't be made.
Wnd* CloneChild(Wnd& child)
{
    Object* made = tkx::g_Kernel ? tkx::g_Kernel->New(child.GetClassName()) : nullptr;
    auto* copy = dynamic_cast<Wnd*>(made);
    if (!copy || !CreateLike(child, *copy)) {
        // Deletes through made and not copy, because copy is null when the kernel produced an
        // object that is no window.
        delete made;
        return nullptr;
    }
    CopyWndLook(child, *copy);
    CopyPictures(child, *copy);
    return copy;
}

}  // namespace

void LogMissingAttribute(const char* reader, const char* name, bool invalidFormat)
{
    tkx::LogLine(tkx::LOG_INFO, FormatStr("%s - cannot find attribute \"%s\"%s", reader, name,
                                          invalidFormat ? " or invalid format" : ""));
}

// logName replaces the attribute's name in the log line only; the reading uses name.
bool ReadXmlRect(const tkx::cmn::XmlNode* node, const char* name, UiRect& rect, const char* reader, const char* logName)
{
    const bool read = ReadXmlRect(node, name, rect);
    if (!read)
        LogMissingAttribute(reader, logName ? logName : name);
    return read;
}

bool ReadXmlColour(const tkx::cmn::XmlNode* node, const char* name, uint32_t& colour, const char* reader)
{
    const bool read = tkx::cmn::ReadXmlHex(colour, node, name);
    if (!read)
        LogMissingAttribute(reader, name);
    return read;
}

bool ReadXmlSize(const tkx::cmn::XmlNode* node, const char* name, float& width, float& height, const char* reader)
{
    // Read into a local array first, so that width and height keep their old values when the
    // attribute can't be read.
    float size[2];
    const bool read = ReadXmlFloats(node, name, size, 2);
    if (read) {
        width = size[0];
        height = size[1];
    } else {
        LogMissingAttribute(reader, name);
    }
    return read;
}

// Zero is accepted, while negative, infinite and NaN values are refused and logged like a missing
// attribute. On failure seconds keeps the value the caller gave it.
bool ReadXmlSeconds(const tkx::cmn::XmlNode* node, const char* name, float& seconds, const char* reader)
{
    float read = 0;
    if (tkx::cmn::ReadXmlFloat(read, node, name) && std::isfinite(read) && read >= 0) {
        seconds = read;
        return true;
    }
    LogMissingAttribute(reader, name);
    return false;
}

// The size is read from a second attribute named after the first: "font" goes with "fontSize". The
// size must be finite and above zero before ReadDialogFont is called. The node must not be null,
// as it is used at once.
bool ReadXmlFont(const tkx::cmn::XmlNode* node, const char* name, int& font, const char* reader)
{
    const CStr sizeName = CStr(name) + "Size";
    float size = 0;
    if (!node->GetAttribute(name))
        LogMissingAttribute(reader, name, false);
    else if (!tkx::cmn::ReadXmlFloat(size, node, sizeName.c_str()) || !std::isfinite(size) || size <= 0)
        LogMissingAttribute(reader, sizeName.c_str());
    else
        return ReadDialogFont(font, node, name, sizeName.c_str());
    return false;
}

void CopyWndLook(Wnd& pattern, Wnd& copy)
{
    copy.SetStyle(pattern.GetStyle());
    copy.SetCaption(pattern.GetCaption());
    copy.SetName(pattern.GetName());
    copy.SetRect(pattern.GetRect(), true);
    copy.SetFont(pattern.GetFont());
    copy.SetWrap(pattern.GetWrap());
    copy.SetFormat(pattern.GetFormat());
    copy.SetWndColor(pattern.GetWndColor());
    copy.SetTextColor(pattern.GetTextColor());
    copy.SetTextColorDisabled(pattern.GetTextColorDisabled());
    copy.SetClientEdges(pattern.GetClientEdges());
    copy.SetPaneName(pattern.GetPaneName());
    copy.SetPaneFlags(pattern.GetPaneFlags());
    copy.SetScrollPaneName(pattern.GetScrollPaneName());
    copy.SetBackTexture(pattern.GetBackTexture());
    CStr tip;
    // The tooltip is set only when the pattern has one, so a copy without it doesn't end up with
    // an empty tooltip parameter.
    if (pattern.GetParam(Wnd::kTooltipParam, &tip))
        copy.SetParam(Wnd::kTooltipParam, &tip);
    copy.SetShowAnimation(*pattern.GetShowAnimation());
    copy.SetHideAnimation(*pattern.GetHideAnimation());
}

// The target must exist but not be created yet. Creation is the last of the checks, so a refusal
// by the earlier ones leaves it untouched. When a child fails later, the target stays created with
// the children added so far.
bool CloneWndFromPattern(Wnd* pattern, Wnd* target)
{
    if (!pattern || !target || target->IsCreated() || !CreateLike(*pattern, *target))
        return false;
    CopyWndLook(*pattern, *target);
    // Only direct children are cloned, since CloneChild doesn't go down to their own children. A
    // child that is no window makes the whole call fail.
    for (Object* child = pattern->GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* childWnd = dynamic_cast<Wnd*>(child);
        Wnd* copy = childWnd ? CloneChild(*childWnd) : nullptr;
        if (!copy)
            return false;
        target->AddChild(copy);
    }
    return true;
}

// Asks for the same face and style as an existing font at another size. Gives -1 when there is no
// graphics server or the id is unknown; without the application the code page is 0.
int MakeUiFont(int fontId, int size)
{
    tkx::GfxServer* gfx = tkx::GfxServer::Instance();
    const tkx::Font* font = gfx ? gfx->GetFontById(fontId) : nullptr;
    if (!font)
        return -1;
    const unsigned codePage = tkx::APP0 ? unsigned(tkx::APP0->GetCodePageInfo().codePage) : 0;
    return gfx->GetFont(font->GetName(), float(size), !font->IsFromFile(), font->GetStyle(), codePage);
}

void DrawTextInRect(const UiDrawContext& context, const CStr& text, int font, uint32_t colour, int format)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    // The colour travels inside the text as a prefix of eight hex digits: 0xff00ff00 becomes
    // "@ff00ff00". The extent is measured on this same string, with the same wrapping as the
    // drawing.
    const CStr coloured = FormatStr("@%08x", colour) + text;
    const float width = context.clientRect.width;
    const CVector2 size = gfx->GetTextExtent(coloured, font, tkx::kWrapWords, width);
    // Centres the text vertically: text 40 high in a rectangle of 100 starts at 30. Text taller
    // than the rectangle gets a negative y and sticks out equally above and below.
    const float y = (context.clientRect.height - size.y) * 0.5f;
    // This x is the point the text is aligned to, not its left edge. For a width of 200 it is 100
    // for centred text, 200 for right-aligned and 0 otherwise.
    const float x = format == tkx::kAlignCentre ? std::clamp(width * 0.5f, 0.0f, width)
                    : format == tkx::kAlignRight ? width
                                                 : 0.0f;
    gfx->DrawString(context, {x, y}, coloured, font, tkx::kWrapWords, format);
}

// Gives (0, 0) when there is no device or the viewport is empty.
CVector2 ProjectToScreen(const CVector& worldPoint)
{
    tkx::IDevice* device = tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
    if (!device)
        return {0, 0};
    // The device takes an offset from the eye, so the camera position has to come off the world
    // point first.
    const CVector offset = worldPoint - *device->GetCameraPosition();
    float x = 0, y = 0, depth = 0;
    device->EyeOffsetToScreen(&x, &y, &depth, &offset);
    D3DVIEWPORT9 viewport{};
    device->GetViewport(&viewport);
    if (viewport.Width == 0 || viewport.Height == 0)
        return {0, 0};
    // On a viewport of 1920 by 1080 the pixel (960, 540) becomes (512, 384). The two axes scale
    // separately, so the result fits the interface screen at any aspect ratio.
    return {x * kUiWidth / float(viewport.Width), y * kUiHeight / float(viewport.Height)};
}

// A missing attribute gives -1 without a log line. Otherwise a reference to the texture is added
// on the caller's behalf.
int ReadIconAttribute(const tkx::cmn::XmlNode* node, const char* name)
{
    CStr icon;
    if (!tkx::cmn::ReadXmlString(icon, node, name))
        return -1;
    const int texture = GetIconByName(icon, 0);
    // The render thread is waited for before the reference is added, just as ~LevelInfo waits
    // before its releases.
    tkx::WaitForRenderThread();
    AddRefUiTexture(texture);
    return texture;
}

// A negative handle draws nothing, so a failed icon lookup needs no check by the caller.
void DrawUiTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture)
{
    IWndGfx* gfx = StationGfx();
    if (gfx && texture >= 0)
        gfx->DrawTexture(context, rect, colour, texture);
}

void DrawUiTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture, float u0, float v0,
                     float u1, float v1)
{
    IWndGfx* gfx = StationGfx();
    if (gfx && texture >= 0)
        gfx->DrawTextureEx(context, rect, colour, texture, u0, v0, u1, v1);
}

float UiTextureWidth(int texture)
{
    tkx::IDevice* device = StationDevice();
    // These zeros are the answer when there is no device or the handle is negative.
    int width = 0, height = 0;
    if (device && texture >= 0)
        device->GetTextureSize(texture, &width, &height);
    return float(width);
}
