/*
 * Measures interface text and breaks it into lines, with the inline codes taking no width.
 * BuildTextLines takes tokens from TokenAt, measures them with MeasureText and starts a new line
 * where one does not fit or follows a bar; GetWrappedTextExtent runs it twice to find a size. The
 * token search looks back with EscapedAt to see whether a code is literal, while the measuring and
 * colour scans carry a flag forward, and the two ways have to agree.
 */
#include "Engine/ui/TextLayout.h"

#include "Engine/ui/Font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tkx {

namespace {

// Pixels per interface unit of the font.
float Ratio(const Font& font)
{
    // Both fallbacks give 1, so callers can divide by the result. A height of 24 over a virtual
    // height of 16 gives 1.5.
    const float ratio = font.GetHeightVirtual() > 0 ? font.GetHeight() / font.GetHeightVirtual() : 1.0f;
    return ratio > 0 ? ratio : 1.0f;
}

float HeightOfA(const Font& font)
{
    const Glyph* glyph = font.GetGlyph('A');
    return glyph ? glyph->height / Ratio(font) : 0.0f;
}

// IsEscapedChar on a text of n characters: the run of "#" just before p decides, so the test
// looks back only over that run.
bool EscapedAt(const char* s, int n, int p)
{
    if (p <= 0 || p >= n)
        return false;
    int run = 0;
    while (run < p && s[p - 1 - run] == kEscape)
        ++run;
    // Escapes pair up from the left: in "#|" the run is 1 and the bar is literal; in "##|" it is
    // 2, a literal "#" followed by a line break.
    return run % 2 == 1;
}

bool IsUnescapedBar(const char* s, int n, int p)
{
    return p >= 0 && p < n && s[p] == kBar && !EscapedAt(s, n, p);
}

// GetTextToken on a text of n characters.
void TokenAt(const char* s, int n, int p, int mode, CStr& token, int& length)
{
    if (mode == kWrapChars) {
        // One character per token, except that an escape pair (2) and a colour code (9) stay
        // whole, since a line break inside would separate a code from its characters. A bar gives
        // an empty token of length 0, and the caller steps over it.
        length = 1;
        if (p < n && !EscapedAt(s, n, p)) {
            if (s[p] == kEscape && p + 1 < n)
                length = 2;
            else if (s[p] == kColourCode && n - p >= kColourDigits + 1)
                length = kColourDigits + 1;
            else if (s[p] == kBar)
                length = 0;
        }
    } else {
        // A space is a token of its own, and a word ends before a space or an unescaped bar: "ab
        // cd|e" gives "ab", " ", "cd" and then "e" with length -1.
        length = -1;
        for (int q = p; q < n; ++q) {
            if (s[q] == ' ') {
                length = q == p ? 1 : q - p;
                break;
            }
            if (s[q] == kBar && !EscapedAt(s, n, q)) {
                length = q - p;
                break;
            }
        }
    }
    const int from = std::clamp(p, 0, n);
    token = CStr(s + from, length < 0 ? n - from : std::min(length, n - from));
}

}  // namespace

uint32_t ParseColourCode(const char* digits)
{
    // Copied to end the string after eight digits, since the text may run on with more characters
    // that read as hex. If no digit can be read the result is 0.
    char copy[kColourDigits + 1] = {};
    std::memcpy(copy, digits, kColourDigits);
    unsigned value = 0;
    return std::sscanf(copy, "%x", &value) == 1 ? value : 0u;
}

bool IsEscapedChar(const CStr& text, int p)
{
    return EscapedAt(text.c_str(), text.Length(), p);
}

bool IsUiCodeChar(char c)
{
    return c == kEscape || c == kColourCode || c == kBar || c == kSign || c == kCountBar;
}

CStr EscapeUiText(const CStr& text)
{
    CStr escaped;
    for (const char* c = text.c_str(); *c; ++c) {
        if (IsUiCodeChar(*c))
            escaped += CStr(kEscape);
        escaped += CStr(*c);
    }
    return escaped;
}

uint32_t GetLastColorCode(const CStr& text)
{
    const char* s = text.c_str();
    const int n = text.Length();
    uint32_t last = 0;
    bool escaped = false;
    for (int i = 0; i < n; ++i) {
        if (!escaped && s[i] == kEscape) {
            escaped = true;
            continue;
        }
        // Only a code with all eight digits present counts, and the index then jumps over them. A
        // code of eight zeros gives the same 0 as no code.
        if (!escaped && s[i] == kColourCode && i + kColourDigits < n) {
            last = ParseColourCode(s + i + 1);
            i += kColourDigits;
        }
        escaped = false;
    }
    return last;
}

void GetTextToken(const CStr& text, int p, int mode, CStr& token, int& length)
{
    TokenAt(text.c_str(), text.Length(), p, mode, token, length);
}

int MeasureText(const Font* font, const CStr& text, CVector2& size, const TextFit* fit)
{
    // The texts are cleared before the early returns, so they are empty even without a font; the
    // indexes keep their old values unless a character matches.
    if (fit && fit->textAfter)
        *fit->textAfter = CStr();
    if (fit && fit->textBefore)
        *fit->textBefore = CStr();
    if (text.IsEmpty()) {
        size = {0, 0};
        return 0;
    }
    if (!font)
        return 0;
    const float ratio = Ratio(*font);
    const char* s = text.c_str();
    const int n = text.Length();
    bool escaped = false, countBar = false;
    float width = 0, height = 0;
    int measured = 0;
    for (int i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 128 up do not compare as below 32 and get skipped as
        // control characters.
        const auto c = uint8_t(s[i]);
        if (c == 0)
            break;
        if (c < 32) {
            escaped = false;
            continue;
        }
        if (!escaped) {
            if (c == kEscape) {
                escaped = true;
                continue;
            }
            if (c == kCountBar) {
                countBar = true;
                continue;
            }
            if (c == kSign)
                continue;
            if (c == kColourCode) {
                // A code cut short by the end of the text takes the rest of it.
                i += kColourDigits;
                continue;
            }
            if (c == kBar) {
                if (!countBar)
                    continue;
                countBar = false;
            }
        }
        escaped = false;
        // Tested before the glyph is added, so it finds the first character that starts past the
        // right edge: with the edge at 25, a ratio of 1 and advances of 10, that is index 3, at
        // width 30. The scan ends there, and size covers only the characters before it.
        if (fit && fit->indexAfter && width / ratio > fit->rect.x + fit->rect.width) {
            *fit->indexAfter = i;
            if (fit->textAfter)
                *fit->textAfter += CStr(char(c));
            break;
        }
        if (const Glyph* glyph = font->GetGlyph(c)) {
            width += glyph->advance;
            height = std::max(height, glyph->height);
        }
        // Overwritten while characters still end left of the rectangle, so the last one remains: a
        // left edge at 25 with advances of 10 leaves index 1.
        if (fit && fit->indexBefore && fit->rect.x > width / ratio) {
            *fit->indexBefore = i;
            if (fit->textBefore)
                *fit->textBefore += CStr(char(c));
        }
        ++measured;
    }
    // A text made only of codes still gets the height of a line.
    if (measured == 0)
        height = HeightOfA(*font) * ratio;
    size = {width / ratio, height / ratio};
    return measured;
}

bool BuildTextLines(const Font* font, Vector<TextLine>& lines, const CVector2& pen, const CStr& text,
                    const UiDrawContext& context, int wrap, int align)
{
    if (!font)
        return false;
    const UiRect& area = context.clientRect;
    float available = 0;
    if (align == kAlignCentre)
        available = area.width;
    else if (align == kAlignLeft || align == kAlignJustify)
        available = area.width - (pen.x - area.x);
    else if (align == kAlignRight)
        available = pen.x - area.x;
    // The slack keeps rounding from breaking a line that exactly fills the room, as happens when
    // GetWrappedTextExtent lays out at the widest line's width.
    const float threshold = available + 0.01f;
    const bool words = wrap != kWrapChars;
    const char* s = text.c_str();
    const int n = text.Length();

    CStr line;
    int tokens = 0;
    float lineWidth = 0, lineHeight = 0;
    uint32_t colour = kNoLineColour;
    CVector2 linePen = pen;
    CStr previous;
    bool hasPrevious = false;
    const auto spaceBetween = [&](const CStr& token) {
        return words && !line.IsEmpty() && previous != " " && token != " ";
    };

    int p = 0;
    while (p < n) {
        CStr token;
        int length = 0;
        TokenAt(s, n, p, wrap, token, length);
        // The token after an unescaped bar starts a new line whatever its width. In "a||b" the
        // empty token between the bars becomes a blank line, giving "a", "" and "b".
        const bool forced = hasPrevious && p - 1 >= 0 && s[p - 1] == kBar && !EscapedAt(s, n, p - 1);
        const int from = p;
        if (length < 0) {
            p = n;
        } else {
            p += length;
            // The bar is consumed together with the token before it; the other step keeps an empty
            // token from stalling the loop.
            if (IsUnescapedBar(s, n, p))
                ++p;
            else if (p == from)
                ++p;
        }
        const CStr candidate = spaceBetween(token) ? token + " " : token;
        CVector2 candidateSize{};
        MeasureText(font, candidate, candidateSize);

        if (lineWidth + candidateSize.x > threshold || forced) {
            TextLine emitted;
            emitted.x = linePen.x;
            emitted.y = linePen.y;
            // With no tokens gathered, the current one goes out as a line by itself, even if wider
            // than the room; otherwise it opens the next line.
            emitted.text = tokens > 0 ? line : token;
            emitted.colour = colour;
            // A line ended by a bar closes a paragraph and is not stretched; the last line of the
            // text is treated the same way.
            emitted.alignment = align == kAlignJustify && forced ? kAlignLeft : align;
            lines.push_back(emitted);
            // The next line starts in the colour this one ended with; 0 means no code was found,
            // and the earlier colour carries on.
            if (const uint32_t last = GetLastColorCode(emitted.text))
                colour = last;
            if (lineHeight == 0)
                lineHeight = candidateSize.y;
            linePen.y += lineHeight;
            if (tokens > 0) {
                line = token;
                tokens = 1;
            } else {
                line = CStr();
                tokens = 0;
            }
            CVector2 lineSize{};
            MeasureText(font, line, lineSize);
            lineWidth = lineSize.x;
            lineHeight = lineSize.y;
        } else {
            if (spaceBetween(token))
                line += CStr(" ");
            line += token;
            ++tokens;
            CVector2 lineSize{};
            MeasureText(font, line, lineSize);
            lineWidth = lineSize.x;
            lineHeight = std::max(lineHeight, lineSize.y);
        }
        previous = token;
        hasPrevious = true;
    }
    if (!line.IsEmpty()) {
        TextLine last;
        last.x = linePen.x;
        last.y = linePen.y;
        last.text = line;
        last.colour = colour;
        last.alignment = align == kAlignJustify ? kAlignLeft : align;
        lines.push_back(last);
    }
    return true;
}

bool GetWrappedTextExtent(const Font* font, const CStr& text, CVector2& size, float width, int wrap)
{
    if (wrap == kWrapNone) {
        MeasureText(font, text, size);
        return true;
    }
    if (!font)
        return false;
    UiDrawContext context;
    context.clientRect = {0, 0, width, 0};
    Vector<TextLine> lines;
    BuildTextLines(font, lines, {0, 0}, text, context, wrap, kAlignLeft);
    float widest = 0;
    for (const TextLine& line : lines) {
        CVector2 lineSize{};
        MeasureText(font, line.text, lineSize);
        widest = std::max(widest, lineSize.x);
    }
    // The second layout breaks at the widest line found, so the size belongs to lines laid out at
    // that width: a limit of 100 with a widest line of 82 is laid out again at 82.
    context.clientRect.width = widest;
    // BuildTextLines appends, so the lines of the first pass would otherwise be counted too.
    lines.clear();
    BuildTextLines(font, lines, {0, 0}, text, context, wrap, kAlignLeft);
    size = {0, 0};
    for (const TextLine& line : lines) {
        // MeasureText gives an empty line no height, so blank lines take the height of the letter
        // A.
        if (line.text.IsEmpty()) {
            size.y += HeightOfA(*font);
            continue;
        }
        CVector2 lineSize{};
        MeasureText(font, line.text, lineSize);
        size.x = std::max(size.x, lineSize.x);
        size.y += lineSize.y;
    }
    return true;
}

}  // namespace tkx
