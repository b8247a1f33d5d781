// Tokenizer splits a command line into tokens at one separator character (the console passes a
// blank) and hands them out by position as text, integer or float. Console commands, the
// application's commands and the game's command handler read their arguments through it.
//
// Runs of separators make no empty tokens. A token that begins with a double quote is returned
// without its quotes up to the closing quote, separators included; the counting and the
// positions of later tokens still treat those inner separators as separators.
#pragma once

namespace tkx {

class Tokenizer {
public:
    explicit Tokenizer(const char* text);
    ~Tokenizer();
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;

    // Takes a copy of the text (null is the empty line) and forgets the token count.
    void Assign(const char* text);
    // The number of tokens, at least 1. Counted once: the separator of the first call counts.
    int CountTokens(char separator = ' ');
    // Copies token index (from 0) into the buffer, cut to bufferSize - 1 characters and always
    // terminated; empty when there is no such token. A buffer size of 0 receives nothing.
    char* GetToken(int index, char* buffer, int bufferSize, char separator = ' ') const;
    // The same into one shared buffer of 1024 characters, valid until the next such call; for the
    // main thread.
    const char* GetToken(int index, char separator = ' ') const;
    // atoi and atof of the token; 0 when it is missing.
    int GetTokenInt(int index, char separator = ' ') const;
    float GetTokenFloat(int index, char separator = ' ') const;

private:
    const char* FindToken(int index, char separator) const;

    char* m_text = nullptr;
    int m_capacity = 0;
    int m_tokenCount = 0;  // 0 until counted
};

}  // namespace tkx
