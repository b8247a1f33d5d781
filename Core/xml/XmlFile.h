// XML documents. Every XML file of the engine (properties, prototypes, levels, dialogs, object
// trees, settings, saves) is read and written through this interface and the handles of
// XmlNode.h; no caller touches the parser underneath. A document is made by
// Kernel::CreateXmlFile, read from any file object (loose file or archive entry) with Load and
// written with Save in the engine's own layout: a windows-1251 declaration, every element on a
// new line indented by tabs, one attribute per line, an empty line between sibling elements.
// Most code reads files with ReadXmlFile and writes them with WriteXmlFile instead.
//
// Text content keeps its white space as written. A document is reference counted from 0 and
// owns its whole node tree; it is not locked and must not be used by two threads at once.
#pragma once
#include "Core/xml/XmlNode.h"

class CStr;

namespace tkx {
class IFile;
}

namespace tkx::cmn {

class XmlFile {
public:
    virtual ~XmlFile() = default;
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual int Reserved(int) = 0;

    // Reads the whole file and parses it, adding to what the document holds; true without a
    // parse error. A file of white space only gives an empty document without error.
    virtual bool Load(IFile* file) = 0;
    // Adds the default declaration when there is none and prints the document; true when every
    // byte was written and no parse error is recorded.
    virtual bool Save(IFile* file) = 0;
    // The parser's description of the last parse error, or null.
    virtual const char* GetErrorText() const = 0;

    // A new handle (count 0) owning a new node of the kind: 0 empty handle, 2 element named by
    // the text, 3 comment, 4 unknown, 5 text node holding the text. Null for any other kind.
    virtual XmlNode* CreateNode(int kind, const char* text = nullptr) = 0;

    // The document's top-level nodes, as the XmlNode operations of the same names.
    virtual bool FirstChild(XmlNode* out, const char* name = nullptr) const = 0;
    virtual bool LastChild(XmlNode* out, const char* name = nullptr) const = 0;
    virtual bool AppendChild(XmlNode* child) = 0;
    virtual bool InsertBefore(XmlNode* reference, XmlNode* child) = 0;
    virtual bool InsertAfter(XmlNode* reference, XmlNode* child) = 0;
    virtual bool RemoveChild(XmlNode* child) = 0;

    // Both add the default declaration (1.0, windows-1251, yes) when there is none. Get fills each
    // given text whose declaration field is not empty; Set replaces each field given.
    virtual void GetDeclaration(CStr* version, CStr* encoding, CStr* standalone) = 0;
    virtual void SetDeclaration(const char* version, const char* encoding, const char* standalone) = 0;
};

}  // namespace tkx::cmn
