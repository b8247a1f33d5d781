/*
 * Converts names between windows-1251 and UTF-8 and folds their case. ASCII bytes are copied
 * directly in both directions; the rest go through one shared table, built on first use and
 * read-only afterwards. Conversion to UTF-8 cannot fail, while the way back stops at the first
 * character the table does not hold.
 */
#include "platform/fs/NameEncoding.h"

#include "Core/CaseMap.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <unordered_map>

namespace platform::fs {

namespace {

// The upper half of windows-1251 in UTF-8, taken once from the C library's converter, and the
// way back keyed by the UTF-8 bytes of each character.
class CodePageTable {
public:
    // If the converter cannot be opened, both maps stay empty: ToSystemName then passes high bytes
    // through unchanged, and FromSystemName accepts ASCII names only.
    CodePageTable()
    {
        iconv_t converter = iconv_open("UTF-8", "CP1251");
        if (converter == reinterpret_cast<iconv_t>(-1))
            return;
        for (int byte = 0x80; byte < 0x100; ++byte) {
            char in = static_cast<char>(byte);
            char out[8] = {};
            char* inPointer = &in;
            char* outPointer = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            // A byte the converter rejects keeps an empty string, which ToSystemName takes as the
            // sign to copy the byte as it is.
            if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1))
                continue;
            const std::string utf8(out, outPointer);
            m_toUtf8[byte - 0x80] = utf8;
            m_fromUtf8.emplace(Key(utf8), in);
        }
        iconv_close(converter);
    }

    // Valid only for bytes from 0x80 up; a lower one would index before the array.
    const std::string& ToUtf8(unsigned char byte) const { return m_toUtf8[byte - 0x80]; }

    bool FromUtf8(std::string_view sequence, char& byte) const
    {
        const auto found = m_fromUtf8.find(Key(sequence));
        if (found == m_fromUtf8.end())
            return false;
        byte = found->second;
        return true;
    }

private:
    // Packs up to four bytes into one number, first byte highest: D0 90 becomes 0xD090. Longer
    // input would lose its leading bytes.
    static uint32_t Key(std::string_view sequence)
    {
        uint32_t key = 0;
        for (unsigned char c : sequence)
            key = (key << 8) | c;
        return key;
    }

    std::array<std::string, 128> m_toUtf8;
    std::unordered_map<uint32_t, char> m_fromUtf8;
};

const CodePageTable& Table()
{
    static const CodePageTable table;
    return table;
}

// Bytes of the UTF-8 sequence that starts with lead; 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead)
{
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF are continuation bytes, so
    // neither range is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

}  // namespace

std::string ToSystemName(std::string_view ansiName)
{
    std::string name;
    name.reserve(ansiName.size() * 2);
    for (char c : ansiName) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            name += c;
            continue;
        }
        const std::string& utf8 = Table().ToUtf8(byte);
        if (utf8.empty())
            name += c;
        else
            name += utf8;
    }
    return name;
}

bool FromSystemName(std::string_view systemName, std::string& ansiName)
{
    ansiName.clear();
    for (size_t i = 0; i < systemName.size();) {
        const auto lead = static_cast<unsigned char>(systemName[i]);
        if (lead < 0x80) {
            ansiName += systemName[i++];
            continue;
        }
        const size_t length = SequenceLength(lead);
        char byte = 0;
        // Continuation bytes need no check of their own, because a malformed sequence has no entry
        // in the table. On failure ansiName keeps the part converted so far.
        if (length == 0 || i + length > systemName.size() || !Table().FromUtf8(systemName.substr(i, length), byte))
            return false;
        ansiName += byte;
        i += length;
    }
    return true;
}

std::string FoldedName(std::string_view ansiName)
{
    std::string folded(ansiName);
    for (char& c : folded)
        c = tkx::ToLowerChar(c);
    return folded;
}

}  // namespace platform::fs
