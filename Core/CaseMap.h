// Case mapping of the engine's single-byte texts: ASCII plus the windows-1251 Cyrillic letters.
// Never the process locale, so paths and names compare the same on every machine. The table
// lives in this header alone so that the file layer under platform/ folds names with it too.
#pragma once
#include <array>

namespace tkx {

namespace casemap {
struct CaseTables {
    std::array<unsigned char, 256> lower {};
    std::array<unsigned char, 256> upper {};

    constexpr CaseTables()
    {
        for (int c = 0; c < 256; ++c)
            lower[c] = upper[c] = static_cast<unsigned char>(c);
        for (int c = 'A'; c <= 'Z'; ++c)
            Pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDF; ++c)  // А..Я -> а..я
            Pair(c, c + 32);
        // The other Cyrillic capitals of windows-1251 and their small letters.
        constexpr unsigned char pairs[][2] = {
            {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
            {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
            {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
        for (const auto& pair : pairs)
            Pair(pair[0], pair[1]);
    }

    constexpr void Pair(int capital, int small)
    {
        lower[capital] = static_cast<unsigned char>(small);
        upper[small] = static_cast<unsigned char>(capital);
    }
};

inline constexpr CaseTables kCaseTables;
}  // namespace casemap

inline char ToLowerChar(char c)
{
    return static_cast<char>(casemap::kCaseTables.lower[static_cast<unsigned char>(c)]);
}

inline char ToUpperChar(char c)
{
    return static_cast<char>(casemap::kCaseTables.upper[static_cast<unsigned char>(c)]);
}

}  // namespace tkx
