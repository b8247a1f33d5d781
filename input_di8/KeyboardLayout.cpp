/*
 * Holds the built-in keyboard layouts and answers the input device's lookups in them. A setting's
 * name first becomes a layout id through LayoutNameToKlid, and FindKeyboardLayout turns that id
 * into a table. A key is then translated in two steps, from scan code to virtual key and from
 * virtual key and Shift state to a one-byte character. The tables are constant and searched from
 * the front, so scan codes and virtual keys must each be unique within a table. Zero or null
 * reports that nothing was found.
 */
#include "input_di8/KeyboardLayout.h"

#include <cstring>
#include <span>

namespace tkx {

// One key of a layout table; outside the file-local names because KeyboardLayout holds them.
struct LayoutKey {
    uint8_t scanCode;
    uint8_t virtualKey;
    uint8_t normal;   // character without Shift, 0 none
    uint8_t shifted;  // character with Shift, 0 none
};

namespace {

// Virtual keys of the public Windows numbering that the tables use besides '0'..'9' and 'A'..'Z'.
enum VirtualKey : int {
    VK_SPACE = 0x20,
    VK_F13 = 0x7C,
    VK_F14 = 0x7D,
    VK_F15 = 0x7E,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB,
    VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
    VK_OEM_102 = 0xE2,
};

// Keys that the input device's special-key table does not already answer.
constexpr LayoutKey kUsKeys[] = {
    {2, '1', '1', '!'},   {3, '2', '2', '@'},   {4, '3', '3', '#'},   {5, '4', '4', '$'},
    {6, '5', '5', '%'},   {7, '6', '6', '^'},   {8, '7', '7', '&'},   {9, '8', '8', '*'},
    {10, '9', '9', '('},  {11, '0', '0', ')'},  {12, VK_OEM_MINUS, '-', '_'},
    {13, VK_OEM_PLUS, '=', '+'},
    {16, 'Q', 'q', 'Q'},  {17, 'W', 'w', 'W'},  {18, 'E', 'e', 'E'},  {19, 'R', 'r', 'R'},
    {20, 'T', 't', 'T'},  {21, 'Y', 'y', 'Y'},  {22, 'U', 'u', 'U'},  {23, 'I', 'i', 'I'},
    {24, 'O', 'o', 'O'},  {25, 'P', 'p', 'P'},  {26, VK_OEM_4, '[', '{'},
    {27, VK_OEM_6, ']', '}'},
    {30, 'A', 'a', 'A'},  {31, 'S', 's', 'S'},  {32, 'D', 'd', 'D'},  {33, 'F', 'f', 'F'},
    {34, 'G', 'g', 'G'},  {35, 'H', 'h', 'H'},  {36, 'J', 'j', 'J'},  {37, 'K', 'k', 'K'},
    {38, 'L', 'l', 'L'},  {39, VK_OEM_1, ';', ':'},  {40, VK_OEM_7, '\'', '"'},
    {41, VK_OEM_3, '`', '~'},  {43, VK_OEM_5, '\\', '|'},
    {44, 'Z', 'z', 'Z'},  {45, 'X', 'x', 'X'},  {46, 'C', 'c', 'C'},  {47, 'V', 'v', 'V'},
    {48, 'B', 'b', 'B'},  {49, 'N', 'n', 'N'},  {50, 'M', 'm', 'M'},
    {51, VK_OEM_COMMA, ',', '<'},  {52, VK_OEM_PERIOD, '.', '>'},  {53, VK_OEM_2, '/', '?'},
    {57, VK_SPACE, ' ', ' '},  {70, VK_SCROLL, 0, 0},  {86, VK_OEM_102, '\\', '|'},
    {100, VK_F13, 0, 0},  {101, VK_F14, 0, 0},  {102, VK_F15, 0, 0},
};

// The Russian layout over the same keys; letters in windows-1251 (lower case 0xE0..0xFF and
// 0xB8, upper case 0x20 below them and 0xA8), 0xB9 the numero sign.
constexpr LayoutKey kRussianKeys[] = {
    {2, '1', '1', '!'},   {3, '2', '2', '"'},   {4, '3', '3', 0xB9},  {5, '4', '4', ';'},
    {6, '5', '5', '%'},   {7, '6', '6', ':'},   {8, '7', '7', '?'},   {9, '8', '8', '*'},
    {10, '9', '9', '('},  {11, '0', '0', ')'},  {12, VK_OEM_MINUS, '-', '_'},
    {13, VK_OEM_PLUS, '=', '+'},
    {16, 'Q', 0xE9, 0xC9},  {17, 'W', 0xF6, 0xD6},  {18, 'E', 0xF3, 0xD3},  {19, 'R', 0xEA, 0xCA},
    {20, 'T', 0xE5, 0xC5},  {21, 'Y', 0xED, 0xCD},  {22, 'U', 0xE3, 0xC3},  {23, 'I', 0xF8, 0xD8},
    {24, 'O', 0xF9, 0xD9},  {25, 'P', 0xE7, 0xC7},  {26, VK_OEM_4, 0xF5, 0xD5},
    {27, VK_OEM_6, 0xFA, 0xDA},
    {30, 'A', 0xF4, 0xD4},  {31, 'S', 0xFB, 0xDB},  {32, 'D', 0xE2, 0xC2},  {33, 'F', 0xE0, 0xC0},
    {34, 'G', 0xEF, 0xCF},  {35, 'H', 0xF0, 0xD0},  {36, 'J', 0xEE, 0xCE},  {37, 'K', 0xEB, 0xCB},
    {38, 'L', 0xE4, 0xC4},  {39, VK_OEM_1, 0xE6, 0xC6},  {40, VK_OEM_7, 0xFD, 0xDD},
    {41, VK_OEM_3, 0xB8, 0xA8},  {43, VK_OEM_5, '\\', '/'},
    {44, 'Z', 0xFF, 0xDF},  {45, 'X', 0xF7, 0xD7},  {46, 'C', 0xF1, 0xD1},  {47, 'V', 0xEC, 0xCC},
    {48, 'B', 0xE8, 0xC8},  {49, 'N', 0xF2, 0xD2},  {50, 'M', 0xFC, 0xDC},
    {51, VK_OEM_COMMA, 0xE1, 0xC1},  {52, VK_OEM_PERIOD, 0xFE, 0xDE},  {53, VK_OEM_2, '.', ','},
    {57, VK_SPACE, ' ', ' '},  {70, VK_SCROLL, 0, 0},  {86, VK_OEM_102, '\\', '/'},
    {100, VK_F13, 0, 0},  {101, VK_F14, 0, 0},  {102, VK_F15, 0, 0},
};

}  // namespace

// The span only views one of the key arrays above, which live as long as the program, so a layout
// owns nothing and several ids can share one array.
struct KeyboardLayout {
    const char* klid;
    std::span<const LayoutKey> keys;
};

namespace {

// Three of the ids lead to the same US keys, among them both targets of the alias table. An id
// added here becomes available to the settings without further code.
constexpr KeyboardLayout kLayouts[] = {
    {"00000409", kUsKeys},
    {"00000400", kUsKeys},
    {"00000800", kUsKeys},
    {"00000419", kRussianKeys},
};

struct LayoutAlias {
    const char* name;
    const char* klid;
};

// Each id here needs an entry in kLayouts, or the alias resolves to a layout that cannot be found.
constexpr LayoutAlias kAliases[] = {
    {"userDefault", "00000400"},
    {"default", "00000400"},
    {"systemDefault", "00000800"},
};

}  // namespace

CStr LayoutNameToKlid(const CStr& name)
{
    for (const LayoutAlias& alias : kAliases) {
        if (std::strcmp(name.c_str(), alias.name) == 0)
            return CStr(alias.klid);
    }
    // Other names, the empty one included, come back unchanged, so a setting may hold an id such
    // as "00000419" directly. The match is exact, including case.
    return name;
}

// Gives a pointer into the constant table, which the caller must not free and may keep. The whole
// id must match: "419" finds nothing.
const KeyboardLayout* FindKeyboardLayout(const CStr& klid)
{
    for (const KeyboardLayout& layout : kLayouts) {
        if (std::strcmp(klid.c_str(), layout.klid) == 0)
            return &layout;
    }
    return nullptr;
}

int ScanCodeToVirtualKey(const KeyboardLayout& layout, int scanCode)
{
    for (const LayoutKey& key : layout.keys) {
        if (key.scanCode == scanCode)
            return key.virtualKey;
    }
    // No table entry uses virtual key 0, so 0 clearly means that the layout lacks the key.
    return 0;
}

// Takes the virtual key found by ScanCodeToVirtualKey in the same layout. Scan code 3 gives
// virtual key '2' in both tables; with Shift that becomes '@' in the US layout and a double quote
// in the Russian one.
uint8_t VirtualKeyToChar(const KeyboardLayout& layout, int virtualKey, bool shift)
{
    for (const LayoutKey& key : layout.keys) {
        if (key.virtualKey == virtualKey)
            return shift ? key.shifted : key.normal;
    }
    // The same 0 is returned above for a listed key without a character, such as F13, so the
    // caller cannot tell the two cases apart.
    return 0;
}

}  // namespace tkx
