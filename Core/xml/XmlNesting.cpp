#include "Core/xml/XmlNesting.h"

#include "Core/xml/XmlName.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace tkx::cmn {

namespace {

constexpr size_t kStop = std::string_view::npos;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    return true;
}

size_t SkipSpace(std::string_view text, size_t at)
{
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

// The position just past the first occurrence of end at or after from; length when none.
size_t PastEnd(std::string_view text, size_t from, std::string_view end)
{
    const size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

// The position after the character at at, which is '&': a numeric reference runs to the first
// ';' after it, whatever lies between, when the digits read backwards from there are valid.
size_t PastCharacter(std::string_view text, size_t at)
{
    if (at + 2 >= text.size() || text[at + 1] != '#')
        return at + 1;
    const bool hex = text[at + 2] == 'x';
    const size_t semicolon = text.find(';', at + (hex ? 3 : 2));
    if (semicolon == std::string_view::npos)
        return kStop;
    const char mark = hex ? 'x' : '#';
    for (size_t q = semicolon - 1; text[q] != mark; --q)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(text[q])) : std::isdigit(static_cast<unsigned char>(text[q]))))
            return kStop;
    return semicolon + 1;
}

// Past the character data starting at at, up to the next byte equal to end.
size_t PastText(std::string_view text, size_t at, char end)
{
    while (at != kStop && at < text.size() && text[at] != end)
        at = text[at] == '&' ? PastCharacter(text, at) : at + 1;
    return at;
}

// Past one name="value" pair starting at at.
size_t PastAttribute(std::string_view text, size_t at)
{
    if (at >= text.size() || !IsXmlNameStart(text[at]))
        return kStop;
    while (at < text.size() && IsXmlNameChar(text[at]))
        ++at;
    at = SkipSpace(text, at);
    if (at >= text.size() || text[at] != '=')
        return kStop;
    at = SkipSpace(text, at + 1);
    if (at >= text.size())
        return kStop;
    const char quote = text[at];
    if (quote == '"' || quote == '\'') {
        at = PastText(text, at + 1, quote);
        return at == kStop || at >= text.size() ? kStop : at + 1;
    }
    for (; at < text.size() && !IsSpace(text[at]) && text[at] != '/' && text[at] != '>'; ++at)
        if (text[at] == '"' || text[at] == '\'')
            return kStop;
    return at;
}

// Past a declaration starting at at (just after "<?xml"): it ends at the first '>' outside the
// values of its version, encoding and standalone fields.
size_t PastDeclaration(std::string_view text, size_t at)
{
    while (at < text.size()) {
        if (text[at] == '>')
            return at + 1;
        at = SkipSpace(text, at);
        if (StartsWithNoCase(text, at, "version") || StartsWithNoCase(text, at, "encoding") ||
            StartsWithNoCase(text, at, "standalone")) {
            at = PastAttribute(text, at);
            if (at == kStop)
                return kStop;
        } else {
            while (at < text.size() && text[at] != '>' && !IsSpace(text[at]))
                ++at;
        }
    }
    return kStop;
}

struct Tag {
    size_t end = kStop;
    bool opens = false;
    int attributes = 0;
};

// The start tag of an element starting at at (just after '<').
Tag ReadStartTag(std::string_view text, size_t at)
{
    Tag tag;
    while (at < text.size() && IsXmlNameChar(text[at]))
        ++at;
    for (;;) {
        at = SkipSpace(text, at);
        if (at >= text.size())
            return tag;
        if (text[at] == '/') {
            if (at + 1 < text.size() && text[at + 1] == '>')
                tag.end = at + 2;
            return tag;
        }
        if (text[at] == '>') {
            tag.end = at + 1;
            tag.opens = true;
            return tag;
        }
        if (++tag.attributes > kMaxXmlAttributes)
            return tag;
        at = PastAttribute(text, at);
        if (at == kStop)
            return tag;
    }
}

}  // namespace

XmlShape ScanXmlShape(const char* bytes, size_t length)
{
    // The parser stops at the first zero byte.
    const std::string_view text(bytes, strnlen(bytes, length));
    int depth = 0;
    size_t i = SkipSpace(text, 0);
    while (i != kStop && i < text.size()) {
        if (text[i] != '<') {
            // Text ends the document at the top level; inside an element it runs to the next '<'.
            if (depth == 0)
                break;
            i = PastText(text, i, '<');
        } else if (text.substr(i).starts_with("</") && depth > 0) {
            --depth;
            i = PastEnd(text, i + 2, ">");
        } else if (StartsWithNoCase(text, i, "<?xml")) {
            i = PastDeclaration(text, i + 5);
        } else if (text.substr(i).starts_with("<!--")) {
            i = PastEnd(text, i + 4, "-->");
        } else if (text.substr(i).starts_with("<![CDATA[")) {
            i = PastEnd(text, i + 9, "]]>");
        } else if (i + 1 < text.size() && IsXmlNameStart(text[i + 1])) {
            // The parser makes the element, empty or not, one level below the open ones.
            if (depth >= kMaxXmlNesting)
                return XmlShape::TooDeep;
            const Tag tag = ReadStartTag(text, i + 1);
            if (tag.attributes > kMaxXmlAttributes)
                return XmlShape::TooManyAttributes;
            depth += tag.opens;
            i = tag.end;
        } else {
            // Any other markup, end tags at the top level among them, ends at the first '>'.
            i = PastEnd(text, i + 1, ">");
        }
        if (depth == 0 && i != kStop)
            i = SkipSpace(text, i);
    }
    return XmlShape::Fits;
}

}  // namespace tkx::cmn
