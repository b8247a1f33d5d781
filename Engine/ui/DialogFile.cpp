/*
 * Reads a window tree from an XML dialog file, and converts the number, colour and font forms that
 * window keys use. Both loaders parse the file, find its top node and pass file and node to
 * ReadFromXmlNode; they differ in whether the window is made here or handed in. File and node
 * handle live in ref_ptr locals, so both are let go on every return path. The parse and format
 * helpers share no state and can be called in any order.
 */
#include "Engine/ui/DialogFile.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "Core/TextConvert.h"
#include "Core/ref_ptr.h"
#include "Core/rtClass.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndServices.h"

#include <cstdio>

using tkx::cmn::XML_ELEMENT;
using tkx::cmn::XML_EMPTY;
using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// Font lookup by a name of the fonts file, falling back to another size, then any font.
constexpr int kFontByName = 1, kFontAnyFallback = 2;

// The parsed document, or null after logging the reader's error.
XmlFile* ReadDialogFile(const CStr& path)
{
    CStr error;
    XmlFile* file = tkx::cmn::ReadXmlFile(path.c_str(), &error);
    if (!file)
        tkx::LogLine(tkx::LOG_INFO, CStr("LoadDialog: ") + error);
    return file;
}

// The first "Node" element under the "Prefabs" root into the handle; false when either is
// missing.
bool FindTopNode(const XmlFile* file, XmlNode* handle)
{
    if (!file->FirstChild(handle, "Prefabs") || !handle->IsType(XML_ELEMENT))
        return false;
    // One handle serves as both the position and the result of the search, so it moves along the
    // siblings. A match that is not an element is passed over.
    for (bool found = handle->FirstChild(handle, "Node"); found; found = handle->NextSibling(handle, "Node"))
        if (handle->IsType(XML_ELEMENT))
            return true;
    return false;
}

bool ClassOrBaseNamed(const tkx::Class* cl, const char* name)
{
    // The walk starts at the class itself, so an exact match counts as well as a base. A null
    // class gives false.
    for (; cl; cl = cl->GetParent())
        if (CStr(cl->m_name) == name)
            return true;
    return false;
}

}  // namespace

Object* LoadDialog(const CStr& path)
{
    ref_ptr<XmlFile> file = ReadDialogFile(path);
    if (!file)
        return nullptr;
    ref_ptr<XmlNode> node = file->CreateNode(XML_EMPTY);
    if (!node || !FindTopNode(file.get(), node.get()))
        return nullptr;
    const char* className = node->GetAttribute("class");
    if (!className)
        return nullptr;
    // The class name comes from the file, so the kernel decides which window type is built; the
    // caller gets it as a plain Object.
    Object* object = tkx::g_Kernel->New(className);
    if (!object)
        return nullptr;
    object->ReadFromXmlNode(file.get(), node.get());
    return object;
}

bool LoadExistingDialog(Wnd* window, const CStr& path)
{
    ref_ptr<XmlFile> file = ReadDialogFile(path);
    if (!file)
        return false;
    ref_ptr<XmlNode> node = file->CreateNode(XML_EMPTY);
    // From here on the result is true even if nothing is read: the file did parse, and the window
    // keeps the state it had.
    if (!node || !FindTopNode(file.get(), node.get()))
        return true;
    const char* className = node->GetAttribute("class");
    if (!className || !window)
        return true;
    // An EditWnd filled from a node of class "Wnd" passes silently, because Wnd is its base. The
    // reverse logs the mismatch and still reads the node.
    if (!ClassOrBaseNamed(window->GetClass(), className))
        tkx::LogLine(tkx::LOG_INFO, CStr("LoadExistingDialog (") + path + "): warning! classes mismatches, existing: " +
                                        window->GetClass()->m_name + " being loaded " + className);
    window->ReadFromXmlNode(file.get(), node.get());
    return true;
}

Vec4 ParseVec4(const char* text)
{
    Vec4 value;
    // sscanf stops at the first piece that is no number and leaves the rest at 0: "1 2" gives 1 2
    // 0 0, and "1,2" gives 1 0 0 0.
    if (text)
        std::sscanf(text, "%f %f %f %f", &value.v[0], &value.v[1], &value.v[2], &value.v[3]);
    return value;
}

Vec2 ParseVec2(const char* text)
{
    Vec2 value;
    if (text)
        std::sscanf(text, "%f %f", &value.v[0], &value.v[1]);
    return value;
}

CStr FormatVec4(const Vec4& value)
{
    char text[200];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", value.v[0], value.v[1], value.v[2], value.v[3]);
    return CStr(text);
}

CStr FormatVec2(const Vec2& value)
{
    char text[100];
    std::snprintf(text, sizeof text, "%.3f %.3f", value.v[0], value.v[1]);
    return CStr(text);
}

tkx::Vector<float> ParseFloatList(const char* text)
{
    tkx::Vector<float> list;
    tkx::ParseFloatList(text, list);
    return list;
}

CStr FormatFloatList(const float* values, int count)
{
    CStr text;
    for (int i = 0; i < count; ++i) {
        char number[64];
        // The blank goes before every number but the first, so 1 and 2.5 give "1.000 2.500" with
        // none at the end. A count of 0 gives an empty text.
        std::snprintf(number, sizeof number, i ? " %.3f" : "%.3f", values[i]);
        text += CStr(number);
    }
    return text;
}

void WriteDialogColour(XmlNode* node, const char* name, uint32_t colour, bool padded)
{
    char text[16];
    std::snprintf(text, sizeof text, padded ? "%08x" : "%x", colour);
    node->SetAttribute(name, text);
}

bool ReadDialogFont(int& font, const XmlNode* node, const char* nameKey, const char* sizeKey)
{
    CStr name;
    if (!tkx::cmn::ReadXmlString(name, node, nameKey))
        return false;
    float size = 0;
    tkx::cmn::ReadXmlFloat(size, node, sizeKey);
    IWndGfx* gfx = StationGfx();
    // Without an interface server the id becomes -1, yet the result is still true: it tells that
    // the name key was there, not that a font was found.
    font = gfx ? gfx->GetFont(name, size, kFontByName, kFontAnyFallback, 0) : -1;
    return true;
}
