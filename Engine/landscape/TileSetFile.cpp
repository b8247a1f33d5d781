/*
 * Loads the land-type catalogue from XML into a list of entries and builds the same tree again for
 * saving. Reading parses the whole file first and then walks root, list and types through Child;
 * writing attaches elements from the root down through AppendElement and hands the finished
 * document to the XML writer. Element and attribute names must match between the two directions.
 */
#include "Engine/landscape/TileSetFile.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// "Типы почвы" ("land types") in windows-1251, the code page the XML files declare; the XML
// layer writes bytes as they are.
constexpr const char* kLandTypesName = "\xD2\xE8\xEF\xFB \xEF\xEE\xF7\xE2\xFB";

// Looks among the parent's children, or at the document's top level when parent is null. A fresh
// node is passed for FirstChild to fill in, and a failed search gives a null reference.
ref_ptr<XmlNode> Child(XmlFile& document, const XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> child(document.CreateNode(0));
    if (parent ? !parent->FirstChild(child.get(), name) : !document.FirstChild(child.get(), name))
        return ref_ptr<XmlNode>();
    return child;
}

// A null parent attaches the element to the document itself, which makes it the root.
ref_ptr<XmlNode> AppendElement(XmlFile& document, XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> element(document.CreateNode(tkx::cmn::XML_ELEMENT, name));
    if (parent)
        parent->AppendChild(element.get());
    else
        document.AppendChild(element.get());
    return element;
}

// Null with the log line when the file does not open or parse.
XmlFile* ParseTileSet(const char* path)
{
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(path, tkx::FILE_READ) || !file->IsOpen()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("TileSet: cannot open resources ") + path);
        return nullptr;
    }
    XmlFile* document = tkx::g_Kernel->CreateXmlFile();
    document->Load(file.get());
    file->Close();
    // The error text comes from the document, so it is logged before the document is released. On
    // success the document goes back unreleased, and ReadTileSet puts it in a ref_ptr.
    if (const char* parseError = document->GetErrorText()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("TileSet: cannot parse resources ( ") + parseError + " ) " + path);
        document->Release();
        return nullptr;
    }
    return document;
}

}  // namespace

bool ReadTileSet(const char* path, tkx::Vector<TileSetEntry>& entries)
{
    ref_ptr<XmlFile> document(ParseTileSet(path));
    if (!document)
        return false;
    // Clearing only after the parse keeps the caller's entries when the file fails. A parsed file
    // without the root or the list still returns true, with no entries.
    entries.clear();
    ref_ptr<XmlNode> root = Child(*document, nullptr, "TileSetName");
    ref_ptr<XmlNode> list = root ? Child(*document, root.get(), "LandTypes") : ref_ptr<XmlNode>();
    if (!list)
        return true;
    ref_ptr<XmlNode> type(document->CreateNode(0));
    // The same node is both the position and the output of NextSibling, so everything needed from
    // a type must be read before the loop advances.
    for (bool found = list->FirstChild(type.get(), "type"); found; found = type->NextSibling(type.get(), "type")) {
        // A new entry for each type keeps the previous file name from carrying over when a type
        // has no tile child.
        TileSetEntry entry;
        tkx::cmn::ReadXmlInt(entry.passmask, type.get(), "passmask");
        tkx::cmn::ReadXmlString(entry.name, type.get(), "name");
        if (ref_ptr<XmlNode> tile = Child(*document, type.get(), "tile"))
            tkx::cmn::ReadXmlString(entry.file, tile.get(), "file");
        entries.push_back(entry);
    }
    return true;
}

bool WriteTileSet(const char* path, const tkx::Vector<TileSetEntry>& entries, CStr& error)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "TileSetName");
    ref_ptr<XmlNode> list = AppendElement(*document, root.get(), "LandTypes");
    // ReadTileSet does not read this attribute.
    list->SetAttribute("name", kLandTypesName);
    for (const TileSetEntry& entry : entries) {
        ref_ptr<XmlNode> type = AppendElement(*document, list.get(), "type");
        type->SetAttribute("name", entry.name.c_str());
        tkx::cmn::WriteXmlAttrInt(type.get(), "passmask", entry.passmask);
        ref_ptr<XmlNode> tile = AppendElement(*document, type.get(), "tile");
        tile->SetAttribute("file", entry.file.c_str());
    }
    return tkx::WriteXmlFile(path, document.get(), error);
}
