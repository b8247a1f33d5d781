// Documents for tests of XML code: made from a text, printed to a string, held handles that
// release themselves, and an element's attributes as a map.
#pragma once
#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "support/StringFile.h"

#include <map>
#include <memory>
#include <string>

namespace test {

struct ReleaseXml {
    template <class T> void operator()(T* object) const { object->Release(); }
};
template <class T> using XmlHeld = std::unique_ptr<T, ReleaseXml>;

template <class T> XmlHeld<T> Hold(T* object)
{
    if (object)
        object->AddRef();
    return XmlHeld<T>(object);
}

inline XmlHeld<tkx::cmn::XmlFile> NewDocument() { return Hold(tkx::g_Kernel->CreateXmlFile()); }

// A document loaded from the text; Load's result in loaded.
inline XmlHeld<tkx::cmn::XmlFile> ParseDocument(const std::string& text, bool* loaded = nullptr)
{
    auto document = NewDocument();
    StringFile file(text);
    const bool ok = document->Load(&file);
    if (loaded)
        *loaded = ok;
    return document;
}

inline std::string SaveToString(tkx::cmn::XmlFile& document)
{
    StringFile file;
    file.Open("", tkx::FILE_WRITE);
    document.Save(&file);
    return file.bytes();
}

inline XmlHeld<tkx::cmn::XmlNode> NewHandle(tkx::cmn::XmlFile& document, int kind = 0, const char* text = nullptr)
{
    return Hold(document.CreateNode(kind, text));
}

// The element's attributes by name.
inline std::map<std::string, std::string> AttributesOf(const tkx::cmn::XmlNode* node)
{
    std::map<std::string, std::string> attributes;
    auto attribute = Hold(node->CreateAttributeHandle());
    for (bool found = node->FirstAttribute(attribute.get()); found; found = attribute->Next(attribute.get()))
        attributes[attribute->GetName()] = attribute->GetValue();
    return attributes;
}

}  // namespace test
