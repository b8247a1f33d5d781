/*
 * Serialises a TinyXML document through a fixed buffer that goes to the output whenever it fills.
 * Print walks the top-level nodes up to and including the first element; PrintNode dispatches on
 * the kind, and PrintElement calls it again for the children. Names, nesting and attribute counts
 * are checked on the way, and one violation fails the whole print. Refusals and write errors share
 * one failure flag: once it is set, text is still formatted but Flush discards it.
 */
#include "Core/xml/XmlPrinter.h"

#include "Core/Log.h"
#include "Core/xml/XmlName.h"
#include "Core/xml/XmlNesting.h"

#include <tinyxml.h>

#include <cstring>

namespace tkx::cmn {

namespace {

// The parser drops a text of white space alone, so printing one would not survive a load.
bool IsBlankText(const TiXmlNode& node)
{
    const TiXmlText* text = node.ToText();
    // An empty text counts as blank too, since the span then ends at once on the terminator.
    return text && text->Value()[std::strspn(text->Value(), " \t\n\v\f\r")] == '\0';
}

bool HasTextChild(const TiXmlNode& node)
{
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
        if (child->ToText() && !IsBlankText(*child))
            return true;
    return false;
}

bool HasPrintedChild(const TiXmlNode& node)
{
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
        if (!IsBlankText(*child))
            return true;
    return false;
}

}  // namespace

bool XmlPrinter::Print(const TiXmlDocument& document)
{
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        PrintNode(*node, 0, false);
        if (node->ToElement())
            break;
    }
    Flush();
    return !m_failed;
}

void XmlPrinter::PrintNode(const TiXmlNode& node, int depth, bool inText)
{
    switch (node.Type()) {
    case TiXmlNode::TINYXML_ELEMENT:
        PrintElement(*node.ToElement(), depth, inText);
        break;
    case TiXmlNode::TINYXML_DECLARATION:
        PrintDeclaration(*node.ToDeclaration());
        break;
    case TiXmlNode::TINYXML_TEXT:
        if (!IsBlankText(node))
            PutEscaped(node.Value(), 0);
        break;
    case TiXmlNode::TINYXML_COMMENT:
        Put("<!--");
        Put(node.Value());
        Put("-->");
        break;
    case TiXmlNode::TINYXML_UNKNOWN:
        Put('<');
        Put(node.Value());
        Put('>');
        break;
    default:
        break;
    }
}

bool XmlPrinter::CanBeRead(const TiXmlElement& element, int depth)
{
    // The top element has depth 0, so depths 0 to 1999 pass and the limit of 2000 means 2000
    // levels, as in ScanXmlShape.
    if (depth >= kMaxXmlNesting) {
        Refuse(FormatStr("elements nest deeper than %d levels", kMaxXmlNesting));
        return false;
    }
    if (!IsXmlName(element.Value())) {
        Refuse(CStr("the element name \"") + element.Value() + "\" is no XML name");
        return false;
    }
    int attributes = 0;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (!IsXmlName(attribute->Name())) {
            Refuse(CStr("the attribute name \"") + attribute->Name() + "\" of " + element.Value() + " is no XML name");
            return false;
        }
        if (++attributes > kMaxXmlAttributes) {
            Refuse(CStr("the element ") + element.Value() + FormatStr(" has more than %d attributes", kMaxXmlAttributes));
            return false;
        }
    }
    return true;
}

void XmlPrinter::Refuse(const CStr& reason)
{
    // Only the first failure is logged; after a failed write, a refusal is silent as well.
    if (!m_failed)
        LogLine(LOG_ERROR, CStr("XmlFile: the document is not written: ") + reason);
    m_failed = true;
}

void XmlPrinter::PrintElement(const TiXmlElement& element, int depth, bool inText)
{
    // The check comes before any output of the element, and a refusal also skips its subtree,
    // which bounds the recursion.
    if (!CanBeRead(element, depth))
        return;
    // Among text, line breaks and tabs would become part of the text on the next load.
    if (!inText) {
        Put('\n');
        PutTabs(depth);
    }
    Put('<');
    Put(element.Value());
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        Put('\n');
        PutTabs(depth + 1);
        Put(attribute->Name());
        Put('=');
        PrintAttributeValue(attribute->Value());
    }
    // Blank text children do not count, so an element holding nothing else gets the short form.
    if (!HasPrintedChild(element)) {
        Put(" />");
    } else {
        // Each element decides this anew from its direct children, so an element inside text may
        // still put its own children on separate lines.
        const bool hasText = HasTextChild(element);
        Put('>');
        for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling())
            PrintNode(*child, depth + 1, hasText);
        if (!hasText)
            PutTabs(depth);
        Put("</");
        Put(element.Value());
        Put('>');
    }
    // Together with the newline that a following sibling element starts with, this makes the empty
    // line between the two.
    if (!inText)
        Put('\n');
}

void XmlPrinter::PrintAttributeValue(const char* value)
{
    const bool hasDouble = std::strchr(value, '"') != nullptr;
    const bool hasSingle = std::strchr(value, '\'') != nullptr;
    // Single quotes serve only values with double quotes and no single ones: a"b is printed as
    // 'a"b'. A value with both kinds goes in double quotes, and its inner double quotes are
    // escaped.
    const char quote = hasDouble && !hasSingle ? '\'' : '"';
    Put(quote);
    PutEscaped(value, quote == '"' ? '"' : 0);
    Put(quote);
}

void XmlPrinter::PrintDeclaration(const TiXmlDeclaration& declaration)
{
    const struct {
        const char* name;
        const char* text;
    } fields[] = {
        {"version", declaration.Version()},
        // The text is windows-1251 whatever a loaded declaration said, and says so.
        {"encoding", *declaration.Encoding() ? declaration.Encoding() : "windows-1251"},
        {"standalone", declaration.Standalone()},
    };
    Put("<?xml ");
    for (const auto& field : fields) {
        if (!*field.text)
            continue;
        Put(field.name);
        Put("=\"");
        PutEscaped(field.text, '"');
        Put("\" ");
    }
    Put("?>");
}

void XmlPrinter::PutEscaped(const char* text, char quote)
{
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&':
            // An ampersand is escaped even where the text already looks like a reference, so such
            // text is loaded again as the same characters.
            Put("&amp;");
            break;
        case '<':
            Put("&lt;");
            break;
        case '>':
            Put("&gt;");
            break;
        default:
            if (quote && *c == quote)
                Put("&quot;");
            else
                Put(*c);
            break;
        }
    }
}

void XmlPrinter::PutTabs(int count)
{
    for (int i = 0; i < count; ++i)
        Put('\t');
}

void XmlPrinter::Put(const char* text)
{
    for (const char* c = text; *c; ++c)
        Put(*c);
}

void XmlPrinter::Put(char c)
{
    // Flushing before the store keeps the index inside the buffer; a buffer that has just filled
    // waits for the next character or for the end of Print.
    if (m_used == kBufferBytes)
        Flush();
    m_buffer[m_used++] = c;
}

void XmlPrinter::Flush()
{
    if (m_used && !m_failed)
        m_failed = !m_output.Write(m_buffer.data(), m_used);
    // The buffer is emptied even after a failure; otherwise Put would go on to store past its end.
    m_used = 0;
}

}  // namespace tkx::cmn
