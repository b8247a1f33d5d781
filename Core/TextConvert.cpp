/*
 * Converts between text and numbers, flags, colours, vectors and lists. The fixed-size values go
 * straight through sscanf, which leaves a target untouched once an item fails to read, so each
 * function fills in its defaults first. The lists all pass through ForEachItem, which cuts a
 * scratch copy at the separators and hands each piece to a callback that stores it.
 */
#include "Core/TextConvert.h"

#include "Core/Allocate.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace tkx {

namespace {
// Unlike the XML lists below, these hold no "1" or "0".
constexpr const char* kCVarTrueWords[] = {"yes", "yeah", "yep", "true"};
constexpr const char* kCVarFalseWords[] = {"no", "nope", "none", "false"};
constexpr const char* kXmlTrueWords[] = {"true", "1", "yes", "yeah", "yep"};
constexpr const char* kXmlFalseWords[] = {"false", "0", "no", "nope", "none"};

char FoldAscii(char c)
{
    // Plain arithmetic rather than tolower, so the result does not depend on the locale; bytes
    // outside A to Z pass unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool EqualsIgnoringAsciiCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (FoldAscii(*a) != FoldAscii(*b))
            return false;
    // Equal only if both texts ended together: "no" against "nope" stops with 0 against 'p' and
    // fails.
    return *a == *b;
}

template <size_t N> bool IsOneOf(const char* text, const char* const (&words)[N])
{
    if (!text)
        return false;
    for (const char* word : words)
        if (EqualsIgnoringAsciiCase(text, word))
            return true;
    return false;
}

int ClampComponent(int value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

// Calls visit for each separator-free run of the text, cut in one scratch copy.
template <class Visit> void ForEachItem(const char* text, const char* separators, Visit visit)
{
    const size_t length = std::strlen(text);
    char* scratch = static_cast<char*>(Allocate(length + 1));
    // When the copy cannot be allocated no item is visited, so the callers' lists stay empty.
    if (!scratch)
        return;
    std::memcpy(scratch, text, length + 1);
    char* cursor = scratch;
    while (*cursor) {
        cursor += std::strspn(cursor, separators);
        if (!*cursor)
            break;
        char* item = cursor;
        cursor += std::strcspn(cursor, separators);
        // At the end of the text the cursor stays on the terminator so that the loop stops;
        // otherwise the separator becomes the item's terminator. "(1, 2)" yields "1" and "2".
        if (*cursor)
            *cursor++ = 0;
        // The item points into the scratch copy and is valid only during the call; a visitor that
        // keeps it must copy it.
        visit(static_cast<const char*>(item));
    }
    Release(scratch);
}

// The format must match T, because sscanf stores through the pointer without checking its type.
template <class T> void ParseNumberList(const char* text, Vector<T>& list, const char* format)
{
    list.clear();
    if (!text)
        return;
    ForEachItem(text, kListSeparators, [&](const char* item) {
        T value {};
        // A bad item still takes its place, so later items keep their positions: "1 x 3" gives 1,
        // 0, 3.
        if (std::sscanf(item, format, &value) != 1)
            value = T {};
        list.push_back(value);
    });
}
}  // namespace

bool IsTrueWord(const char* text) { return IsOneOf(text, kCVarTrueWords); }
bool IsFalseWord(const char* text) { return IsOneOf(text, kCVarFalseWords); }

bool ReadBoolWord(const char* text, bool& value)
{
    if (IsOneOf(text, kXmlTrueWords)) {
        value = true;
        return true;
    }
    if (IsOneOf(text, kXmlFalseWords)) {
        value = false;
        return true;
    }
    return false;
}

uint32_t ParseColor(const char* text, uint32_t defaultColor)
{
    int red = static_cast<int>((defaultColor >> 16) & 0xFF);
    int green = static_cast<int>((defaultColor >> 8) & 0xFF);
    int blue = static_cast<int>(defaultColor & 0xFF);
    int alpha = static_cast<int>(defaultColor >> 24);
    // Reading stops at the first component that fails, and the rest keep the default. "300 -5"
    // over opaque white gives red 255, green 0, blue 255, alpha 255, which packs to 0xFFFF00FF.
    if (text)
        std::sscanf(text, "%d %d %d %d", &red, &green, &blue, &alpha);
    // The casts come before the shifts because an alpha of 128 or more shifted by 24 does not fit
    // a signed int.
    return static_cast<uint32_t>(ClampComponent(alpha)) << 24 | static_cast<uint32_t>(ClampComponent(red)) << 16 |
           static_cast<uint32_t>(ClampComponent(green)) << 8 | static_cast<uint32_t>(ClampComponent(blue));
}

CStr ColorToStr(uint32_t color)
{
    // Alpha is written last although it sits in the top bits, matching ParseColor's order:
    // 0x80FF4000 becomes "255 64 0 128".
    return FormatStr("%u %u %u %u", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, color >> 24);
}

CVector StrToVector(const char* text)
{
    CVector v(0, 0, 0);
    if (text)
        std::sscanf(text, "%f %f %f", &v.x, &v.y, &v.z);
    return v;
}

Quaternion StrToQuaternion(const char* text)
{
    if (!text || !*text)
        return {};
    // Starts from four zeros, not the identity, so "1" gives (1, 0, 0, 0).
    Quaternion q(0, 0, 0, 0);
    std::sscanf(text, "%f %f %f %f", &q.x, &q.y, &q.z, &q.w);
    return q;
}

CVector2 StrToVector2(const char* text)
{
    CVector2 v {0, 0};
    if (text)
        std::sscanf(text, "%f %f", &v.x, &v.y);
    return v;
}

void SplitString(const char* text, Vector<CStr>& list, const char* separators)
{
    if (!text || !*text)
        return;
    list.clear();
    ForEachItem(text, separators, [&](const char* item) { list.push_back(CStr(item)); });
}

void SplitParamList(const char* text, Vector<CStr>& list)
{
    // Needed because SplitString returns before clearing when the text is null or empty.
    list.clear();
    SplitString(text, list, kListSeparators);
}

CStr JoinStrings(const Vector<CStr>& list)
{
    CStr joined;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            joined += CStr(" ");
        joined += list[i];
    }
    return joined;
}

CStr IntListToStr(const Vector<int>& list)
{
    CStr text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += CStr(" ");
        text += CStr(list[i]);
    }
    return text;
}

void ParseIntList(const char* text, Vector<int>& list) { ParseNumberList(text, list, "%d"); }
void ParseHexList(const char* text, Vector<uint32_t>& list) { ParseNumberList(text, list, "%x"); }
void ParseFloatList(const char* text, Vector<float>& list) { ParseNumberList(text, list, "%f"); }

void ParseHexTriple(const char* text, uint32_t (&words)[3])
{
    Vector<uint32_t> values;
    ParseHexList(text, values);
    // All or nothing: "A B" changes no word, while "A B C D" stores 10, 11, 12 and ignores the
    // fourth item.
    if (values.size() < std::size(words))
        return;
    for (size_t i = 0; i < std::size(words); ++i)
        words[i] = values[i];
}

}  // namespace tkx
