// The engine's own layout of XML files, used by XmlFile::Save. The top-level nodes are printed up
// to and including the root element; an element at depth d is
//
//     LF, d TABs, "<name", then per attribute LF, d + 1 TABs, name="value";
//     without children " />", with children ">" + the children at depth d + 1 + the closing tag,
//     preceded by d TABs unless a child is text; and a final LF.
//
// so every element starts on a new line, each attribute has a line of its own and sibling
// elements are separated by an empty line. Text, comments and unknown nodes add no line breaks,
// and an element among text (a child of an element with text) gets no LF and no TABs around it,
// since they would become part of the text when the file is read back; a text of white space
// alone is not printed (the parser drops it). Saving what was loaded therefore gives the same
// bytes again. Texts and attribute values escape '&', '<' and '>'; a value holding a double quote
// is put between single quotes, or uses "&quot;" when it holds both quote kinds. Comments are
// printed as they are, since the parser reads them back verbatim.
//
// A document the reader would refuse is not printed: an element or attribute name that is no XML
// name (Core/xml/XmlName.h), elements nested deeper or with more attributes than the reader
// takes (Core/xml/XmlNesting.h). Print then fails and logs why, once.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstddef>

class TiXmlDocument;
class TiXmlNode;
class TiXmlElement;
class TiXmlDeclaration;

namespace tkx::cmn {

// Where printed bytes go; false when they could not all be taken.
class XmlOutput {
public:
    virtual ~XmlOutput() = default;
    virtual bool Write(const char* bytes, size_t count) = 0;
};

class XmlPrinter {
public:
    explicit XmlPrinter(XmlOutput& output) : m_output(output), m_buffer(kBufferBytes) {}
    XmlPrinter(const XmlPrinter&) = delete;
    XmlPrinter& operator=(const XmlPrinter&) = delete;

    // True when every byte reached the output.
    bool Print(const TiXmlDocument& document);

private:
    // inText: the node sits among text, so no layout white space may be added around it.
    void PrintNode(const TiXmlNode& node, int depth, bool inText);
    void PrintElement(const TiXmlElement& element, int depth, bool inText);
    void PrintDeclaration(const TiXmlDeclaration& declaration);
    void PrintAttributeValue(const char* value);
    // False, after Refuse, for an element the reader would not read back.
    bool CanBeRead(const TiXmlElement& element, int depth);
    void Refuse(const CStr& reason);

    void Put(const char* text);
    void Put(char c);
    void PutTabs(int count);
    // quote is the delimiter to escape as "&quot;", or 0.
    void PutEscaped(const char* text, char quote);
    void Flush();

    static constexpr size_t kBufferBytes = 64 * 1024;

    XmlOutput& m_output;
    bool m_failed = false;
    size_t m_used = 0;
    Vector<char> m_buffer;
};

}  // namespace tkx::cmn
