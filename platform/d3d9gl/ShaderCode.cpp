/*
 * Turns a compiled shader into a flat run of 32-bit words and back. The writer puts down tag,
 * total length, stage, source and constants, and the reader takes the same fields in the same
 * order, so a change to one side needs the same change on the other. The length is known only at
 * the end and is filled in last. Decoding checks values as it goes and accepts a block only when
 * its words are used up exactly.
 */
#include "platform/d3d9gl/ShaderCode.h"

#include "platform/d3d9gl/Counted.h"

#include <cstring>

namespace d3d9gl {

namespace {

constexpr uint32_t kTag = MakeFourCC('S', 'K', 'G', 'L');

class Writer {
public:
    void Word(uint32_t value) { m_words.push_back(value); }
    // Stored as the length in bytes and then the bytes in whole words, the rest filled with zeros:
    // "abcde" takes one word for the 5 and two for the text.
    void Text(const std::string& text)
    {
        Word(uint32_t(text.size()));
        const size_t start = m_words.size();
        m_words.resize(start + (text.size() + 3) / 4, 0);
        std::memcpy(m_words.data() + start, text.data(), text.size());
    }
    void Float(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Word(bits);
    }
    std::vector<uint32_t>& Words() { return m_words; }

private:
    std::vector<uint32_t> m_words;
};

class Reader {
public:
    Reader(const uint32_t* words, uint32_t count) : m_words(words), m_count(count) {}
    bool Word(uint32_t& value)
    {
        if (m_next >= m_count)
            return false;
        value = m_words[m_next++];
        return true;
    }
    bool Text(std::string& text)
    {
        uint32_t size = 0;
        // m_next never passes m_count, so the difference is the number of words left.
        if (!Word(size) || (size_t(size) + 3) / 4 > m_count - m_next)
            return false;
        text.assign(reinterpret_cast<const char*>(m_words + m_next), size);
        m_next += (size + 3) / 4;
        return true;
    }
    bool Float(float& value)
    {
        uint32_t bits = 0;
        if (!Word(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool AtEnd() const { return m_next == m_count; }

private:
    const uint32_t* m_words;
    uint32_t m_count;
    // Starts behind the tag and the length, which DecodeShaderCode has checked itself.
    uint32_t m_next = 2;
};

class LayerBuffer : public Counted<ID3DXBuffer> {
public:
    LayerBuffer(const void* data, size_t size) : m_bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}
    void* GetBufferPointer() override { return m_bytes.data(); }
    uint32_t GetBufferSize() override { return uint32_t(m_bytes.size()); }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace

std::vector<uint32_t> EncodeShaderCode(const ShaderCode& code)
{
    Writer writer;
    writer.Word(kTag);
    writer.Word(0);
    writer.Word(uint32_t(code.stage));
    writer.Text(code.source);
    writer.Word(uint32_t(code.constants.size()));
    for (const ShaderConstant& constant : code.constants) {
        writer.Text(constant.name);
        for (uint32_t value : {uint32_t(constant.set), constant.registerIndex, constant.rows, constant.columns,
                               constant.elements, uint32_t(constant.matrix), uint32_t(constant.defaults.size())})
            writer.Word(value);
        for (float value : constant.defaults)
            writer.Float(value);
    }
    // Counts the tag and this word too: a shader with an empty source and no constants takes 5
    // words.
    writer.Words()[1] = uint32_t(writer.Words().size());
    return std::move(writer.Words());
}

// On false, code may be partly filled and must not be used.
bool DecodeShaderCode(const uint32_t* words, ShaderCode& code)
{
    if (!words || words[0] != kTag || words[1] < 3)
        return false;
    Reader reader(words, words[1]);
    uint32_t stage = 0, count = 0;
    if (!reader.Word(stage) || stage > 1 || !reader.Text(code.source) || !reader.Word(count))
        return false;
    code.stage = ShaderStage(stage);
    code.constants.clear();
    for (uint32_t i = 0; i < count; ++i) {
        ShaderConstant constant;
        uint32_t set = 0, matrix = 0, defaults = 0;
        // The limit on defaults comes before the resize below, so a damaged count can't demand a
        // huge allocation.
        if (!reader.Text(constant.name) || !reader.Word(set) || set > D3DXRS_FLOAT4 ||
            !reader.Word(constant.registerIndex) || !reader.Word(constant.rows) || !reader.Word(constant.columns) ||
            !reader.Word(constant.elements) || !reader.Word(matrix) || !reader.Word(defaults) || defaults > 4096)
            return false;
        constant.set = D3DXREGISTER_SET(set);
        constant.matrix = matrix != 0;
        constant.defaults.resize(defaults);
        for (float& value : constant.defaults) {
            if (!reader.Float(value))
                return false;
        }
        code.constants.push_back(std::move(constant));
    }
    // Words left over mean that the block isn't what the encoder wrote.
    return reader.AtEnd();
}

ID3DXBuffer* CreateBuffer(const void* data, size_t size)
{
    return new LayerBuffer(data, size);
}

}  // namespace d3d9gl
