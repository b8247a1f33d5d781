/*
 * Keeps a private copy of a command line and finds tokens by scanning it from the start on each
 * request. The copy is never cut, so tokens can be asked for in any order and with different
 * separators. FindToken locates a token's first character, and both the counting and the copying
 * into a buffer build on it.
 */
#include "Core/Tokenizer.h"

#include "Core/Allocate.h"

#include <cstdlib>
#include <cstring>

namespace tkx {

namespace {
constexpr int kTokenBufferSize = 1024;
char g_tokenBuffer[kTokenBufferSize];
}  // namespace

Tokenizer::Tokenizer(const char* text)
{
    Assign(text);
}

Tokenizer::~Tokenizer()
{
    Release(m_text);
}

void Tokenizer::Assign(const char* text)
{
    if (!text)
        text = "";
    const int needed = static_cast<int>(std::strlen(text)) + 1;
    // The buffer only grows; a shorter line reuses it.
    if (m_capacity < needed) {
        Release(m_text);
        m_text = static_cast<char*>(Allocate(static_cast<size_t>(needed)));
        // After a failed allocation capacity 0 makes the next Assign try again, and FindToken
        // reports no tokens for the null text.
        m_capacity = m_text ? needed : 0;
    }
    if (m_text)
        std::memcpy(m_text, text, static_cast<size_t>(needed));
    m_tokenCount = 0;
}

int Tokenizer::CountTokens(char separator)
{
    if (m_tokenCount == 0) {
        int starts = 0;
        while (FindToken(starts, separator))
            ++starts;
        // Stored as at least 1 because 0 means not yet counted.
        m_tokenCount = starts > 0 ? starts : 1;
    }
    return m_tokenCount;
}

const char* Tokenizer::FindToken(int index, char separator) const
{
    if (!m_text || index < 0)
        return nullptr;
    bool afterSeparator = true;
    int number = 0;
    for (const char* p = m_text; *p; ++p) {
        if (*p == separator) {
            afterSeparator = true;
            continue;
        }
        // The number advances only at a token's first character, so in "a  b" index 1 is "b".
        if (afterSeparator && number++ == index)
            return p;
        afterSeparator = false;
    }
    return nullptr;
}

char* Tokenizer::GetToken(int index, char* buffer, int bufferSize, char separator) const
{
    if (!buffer || bufferSize <= 0)
        return buffer;
    int length = 0;
    if (const char* token = FindToken(index, separator)) {
        char end = separator;
        // For the line say "a b" c, token 1 is a b, token 2 is b" and token 3 is c.
        if (*token == '"') {
            end = '"';
            ++token;
        }
        while (token[length] && token[length] != end && length < bufferSize - 1) {
            buffer[length] = token[length];
            ++length;
        }
    }
    buffer[length] = 0;
    return buffer;
}

const char* Tokenizer::GetToken(int index, char separator) const
{
    return GetToken(index, g_tokenBuffer, kTokenBufferSize, separator);
}

int Tokenizer::GetTokenInt(int index, char separator) const
{
    // A local buffer, so reading a number leaves text returned from the shared buffer intact.
    char token[kTokenBufferSize];
    return std::atoi(GetToken(index, token, kTokenBufferSize, separator));
}

float Tokenizer::GetTokenFloat(int index, char separator) const
{
    char token[kTokenBufferSize];
    return static_cast<float>(std::atof(GetToken(index, token, kTokenBufferSize, separator)));
}

}  // namespace tkx
