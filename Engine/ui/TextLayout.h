// Measuring and line breaking of interface texts. Texts carry inline codes that take no room:
// "@" and eight hex digits switch the colour (ARGB), "#" makes the next character literal, a
// vertical bar breaks the line, "$" is ignored, "&" makes the next bar count as a character when
// measuring, and control characters (1-31) are skipped. The UI server measures and lays out its
// strings here (GfxServer::GetTextExtent, GfxServer::DrawString); the text box lays out with
// BuildTextLines directly. Sizes and positions are in interface units; glyph metrics are the
// font's pixels, divided by the font's height / heightVirtual.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/math/CVector2.h"
#include "Core/stringtkx.h"
#include "Engine/ui/UiDrawContext.h"

#include <cstdint>

namespace tkx {

class Font;

constexpr uint32_t kNoLineColour = 0xffffffffu;

// The inline codes (see above).
constexpr char kEscape = '#';
constexpr char kColourCode = '@';
constexpr char kBar = '|';
constexpr char kSign = '$';
constexpr char kCountBar = '&';
constexpr int kColourDigits = 8;

// Alignments of a laid-out line.
enum TextAlign { kAlignCentre = 0, kAlignLeft = 1, kAlignRight = 2, kAlignJustify = 3 };
// Wrap modes: none, between any two characters, between words (any other value).
enum TextWrap { kWrapNone = 0, kWrapChars = 1, kWrapWords = 2 };

struct TextLine {
    // -1 (white) while no colour code came before the line.
    uint32_t colour = kNoLineColour;
    CStr text;
    float x = 0, y = 0;
    int alignment = kAlignLeft;
    int flag = 0;
};

// Optional outputs of a measure against a fit rectangle (relative to the text's start): the
// last character lying wholly left of it and the character where the text leaves it on the
// right. Each pointer may be null.
struct TextFit {
    UiRect rect;
    int* indexBefore = nullptr;
    int* indexAfter = nullptr;
    CStr* textBefore = nullptr;
    CStr* textAfter = nullptr;
};

// True when an odd run of "#" precedes position p.
bool IsEscapedChar(const CStr& text, int p);
// Whether the character is one of the inline codes "|", "@", "$", "#" and "&".
bool IsUiCodeChar(char c);
// The text with "#" before each inline code, so that it shows as it is: for texts from outside
// (a peer's names) that must neither colour, break nor hide a line.
CStr EscapeUiText(const CStr& text);
// The value of the last complete colour code, 0 when there is none.
uint32_t GetLastColorCode(const CStr& text);
// The colour of the eight hex digits at digits ("%x"); the caller checks that they exist.
uint32_t ParseColourCode(const char* digits);
// The token at p for the wrap mode; length -1 runs to the end of the text.
void GetTextToken(const CStr& text, int p, int mode, CStr& token, int& length);

// Single-line size of the text in the font; the number of measured characters. Without a font
// the result is 0 and size is left as it was; an empty text measures 0 x 0.
int MeasureText(const Font* font, const CStr& text, CVector2& size, const TextFit* fit = nullptr);
// Lays the text out from the pen within the context's client rectangle. False without a font.
bool BuildTextLines(const Font* font, Vector<TextLine>& lines, const CVector2& pen, const CStr& text,
                    const UiDrawContext& context, int wrap, int align);
// Size of the text laid out within the width (one line for wrap mode 0).
bool GetWrappedTextExtent(const Font* font, const CStr& text, CVector2& size, float width, int wrap);

}  // namespace tkx
