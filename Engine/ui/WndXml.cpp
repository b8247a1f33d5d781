// The keys every window reads from and writes to its dialog file node (DialogFile.h). Keys
// the node lacks keep the window's value, except those the key table resets: the rectangle,
// caption, tip, pane flags, font and text colours.
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/ui/Cursor.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"

#include <cstdio>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr const char* kAnimations = "Animations";
constexpr const char* kOnShow = "AnimationOnShow";
constexpr const char* kOnHide = "AnimationOnHide";
// Indexes handed to StationColour for the colours used when a node names none.
constexpr uint32_t kSchemaTextColour = 0, kSchemaDisabledTextColour = 4;

CStr Expand(const CStr& text)
{
    WndStation* station = GetWndStation();
    // Without a station there is no string table, so the text keeps its ^id^ marks.
    return station ? station->ExpandStrings(text) : text;
}

// Writes the value as an unsigned decimal, so a style with the top bit set, such as 0x80000000,
// becomes 2147483648 and not a negative number. Ten digits and the terminator fit the buffer
// easily.
void WriteUnsigned(XmlNode* node, const char* name, uint32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u", value);
    node->SetAttribute(name, text);
}

// The show and hide records of the node's "Animations" element.
bool ReadAnimations(Wnd& window, XmlFile* file, XmlNode* node)
{
    ref_ptr<XmlNode> animations = file->CreateNode(tkx::cmn::XML_EMPTY);
    ref_ptr<XmlNode> element = file->CreateNode(tkx::cmn::XML_EMPTY);
    // A handle that can't be made fails the read as a failing child does.
    if (!animations || !element)
        return false;
    // The element is optional: without it the read succeeds and the window keeps the animations it
    // has.
    if (!node->FirstChild(animations.get(), kAnimations))
        return true;
    if (animations->FirstChild(element.get(), kOnShow)) {
        // The record starts from the defaults of WndAnimation, not from the window's current
        // animation.
        WndAnimation record;
        record.ReadFromXmlNode(file, element.get());
        window.SetShowAnimation(record);
    }
    if (animations->FirstChild(element.get(), kOnHide)) {
        WndAnimation record;
        record.ReadFromXmlNode(file, element.get());
        window.SetHideAnimation(record);
    }
    return true;
}

}  // namespace

// Works in three stages: the plain keys go into members, Create runs with those members, and then
// the back image, cursor and animations are applied to the created window. The Object part is read
// last, so a failure in ReadAnimations returns before it, with the window already changed.
bool Wnd::ReadFromXmlNode(XmlFile* file, XmlNode* node)
{
    using namespace tkx::cmn;
    const Vec4 org = ParseVec4(node->GetAttribute("org"));
    m_rect = {org.v[0], org.v[1], org.v[2], org.v[3]};
    // The base origin follows the rectangle's corner unless the node has its own key: an org of
    // 10, 20, 300, 40 gives 10, 20.
    m_baseOrigin = {m_rect.x, m_rect.y};
    if (const char* base = node->GetAttribute("baseOrigin")) {
        const Vec2 origin = ParseVec2(base);
        m_baseOrigin = {origin.v[0], origin.v[1]};
    }

    // ReadXmlInt fills a signed int, so the style passes through a temporary and the cast keeps
    // its bits. Without the key, m_style is not touched.
    int number = 0;
    if (ReadXmlInt(number, node, "style"))
        m_style = static_cast<uint32_t>(number);
    ReadXmlInt(m_order, node, "order");
    ReadXmlInt(m_id, node, "id");

    // Both start empty, so a missing key clears the old text. The marks are expanded here at load,
    // and m_tip holds the expanded text, which is also what WriteToXmlNode saves.
    CStr caption, tip;
    ReadXmlString(caption, node, "caption");
    ReadXmlString(tip, node, "tip");
    SetCaption(Expand(caption));
    m_tip = Expand(tip);

    // The result is kept because SetBackImage has to wait until after Create, and then runs only
    // if the node named an image.
    const bool hasBackImage = ReadXmlString(m_backImage, node, "backimage");
    ReadXmlString(m_paneName, node, "paneName");
    int paneFlags = 0;
    ReadXmlInt(paneFlags, node, "paneFlags");
    SetPaneFlags(paneFlags);
    ReadXmlInt(m_wrap, node, "wrap");
    ReadXmlInt(m_format, node, "format");

    int font = 0;
    // A numeric font key takes precedence; the name and size keys are looked at only when it can't
    // be read.
    if (!ReadXmlInt(font, node, "font"))
        ReadDialogFont(font, node, "fontName", "fontSize");
    SetFont(font);

    const tkx::Vector<float> edges = ::ParseFloatList(node->GetAttribute("clientEdges"));
    // Only a list of exactly four numbers is taken, since SetClientEdges gets a bare pointer
    // without a count. With three or five numbers the edges stay as they were.
    if (edges.size() == 4)
        SetClientEdges(edges.data());

    ReadXmlString(m_scrollPaneName, node, "scrollPaneName");
    ReadXmlHex(m_wndColor, node, "wndColor");
    // Loaded with the station's colour first, so a missing key falls back to that and not to the
    // window's old colour. The variable is loaded again before the disabled colour, which would
    // otherwise inherit the normal one.
    uint32_t colour = StationColour(kSchemaTextColour);
    ReadXmlHex(colour, node, "textColor");
    SetTextColor(colour);
    colour = StationColour(kSchemaDisabledTextColour);
    ReadXmlHex(colour, node, "textColorDisabled");
    SetTextColorDisabled(colour);

    // Caption, style, rectangle and id are passed from the members, so their keys must have been
    // read by this point.
    Create(m_caption, m_style, m_rect, m_id);

    if (hasBackImage)
        SetBackImage(m_backImage);
    CStr cursorScript;
    if (ReadXmlString(cursorScript, node, "cursor")) {
        auto* cursor = new tkx::Cursor;
        cursor->Load(cursorScript);
        SetCursor(cursor);
    }
    if (!ReadAnimations(*this, file, node))
        return false;
    return Object::ReadFromXmlNode(file, node);
}

// Saves the Object part first, the reverse of the reading order. A false result can leave the node
// partly written, because attributes set before the failure are not taken back.
bool Wnd::WriteToXmlNode(XmlFile* file, XmlNode* node)
{
    if (!Object::WriteToXmlNode(file, node))
        return false;
    // Same order as the read takes them: x, y, width, height.
    node->SetAttribute("org", FormatVec4({{m_rect.x, m_rect.y, m_rect.width, m_rect.height}}).c_str());
    WriteUnsigned(node, "style", m_style);
    tkx::cmn::WriteXmlAttrInt(node, "order", m_order);
    WriteUnsigned(node, "id", static_cast<uint32_t>(m_id));
    node->SetAttribute("caption", m_caption.c_str());
    node->SetAttribute("tip", m_tip.c_str());
    node->SetAttribute("backimage", m_backImage.c_str());
    node->SetAttribute("paneName", m_paneName.c_str());
    node->SetAttribute("scrollPaneName", m_scrollPaneName.c_str());
    tkx::cmn::WriteXmlAttrInt(node, "paneFlags", m_paneFlags);
    tkx::cmn::WriteXmlAttrInt(node, "wrap", m_wrap);
    tkx::cmn::WriteXmlAttrInt(node, "format", m_format);
    tkx::cmn::WriteXmlAttrInt(node, "font", m_font);
    node->SetAttribute("clientEdges", FormatFloatList(m_clientEdges, 4).c_str());
    WriteDialogColour(node, "wndColor", m_wndColor);
    WriteDialogColour(node, "textColor", m_textColor);
    WriteDialogColour(node, "textColorDisabled", m_textColorDisabled);

    ref_ptr<XmlNode> animations = file->CreateNode(tkx::cmn::XML_ELEMENT, kAnimations);
    if (!animations)
        return false;
    // Attached even if both animations are disabled. The empty element reads back without error,
    // because ReadAnimations skips a missing child.
    node->AppendChild(animations.get());
    const struct {
        const char* name;
        const WndAnimation& record;
    } records[] = {{kOnShow, m_showAnimation}, {kOnHide, m_hideAnimation}};
    for (const auto& [name, record] : records) {
        // A disabled animation leaves no trace in the node, so reading it back does not switch off
        // one the window already has.
        if (!record.enabled)
            continue;
        ref_ptr<XmlNode> element = file->CreateNode(tkx::cmn::XML_ELEMENT, name);
        if (!element)
            return false;
        record.WriteToXmlNode(file, element.get());
        animations->AppendChild(element.get());
    }
    return true;
}
