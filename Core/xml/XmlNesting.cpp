#include "Core/xml/XmlNesting.h"

#include <cstring>
#include <string_view>

namespace tkx::cmn {

namespace {

// The position just past the first occurrence of end at or after from; length when none.
size_t PastEnd(std::string_view text, size_t from, std::string_view end)
{
    const size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

// The position just past the '>' that closes a tag starting at from, stepping over quoted
// attribute values; selfClosing tells whether the tag ended with "/>".
size_t PastTag(std::string_view text, size_t from, bool& selfClosing)
{
    selfClosing = false;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos)
                return text.size();
            i = close;
        } else if (c == '>') {
            selfClosing = i > from && text[i - 1] == '/';
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

bool NestsWithin(const char* bytes, size_t length, int limit)
{
    const std::string_view text(bytes, length);
    int depth = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            i = PastEnd(text, i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = PastEnd(text, i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = PastEnd(text, i + 2, "?>");
        } else if (rest.starts_with("<!")) {
            i = PastEnd(text, i + 2, ">");
        } else if (rest.starts_with("</")) {
            --depth;
            i = PastEnd(text, i + 2, ">");
        } else {
            bool selfClosing = false;
            i = PastTag(text, i + 1, selfClosing);
            if (!selfClosing && ++depth > limit)
                return false;
        }
    }
    return true;
}

}  // namespace tkx::cmn
