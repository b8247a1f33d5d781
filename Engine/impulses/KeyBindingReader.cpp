/*
 * Reads a bindings file as data, accepting only the few Lua forms such a file needs and running
 * none of it. ReadBindingCalls loops over the statements; ReadStatement takes the object's name
 * and goes on to ReadHeader after '=' or to ReadCall after ':'. All of them share one
 * BindingLexer, which holds the position, the line and the first failure. A false travels straight
 * up, and the line and failure text are then taken from the lexer.
 */
#include "Engine/impulses/KeyBindingReader.h"

#include <cstring>

namespace tkx {

namespace {

constexpr const char* kObjectName = "IMPULSES";
constexpr const char* kGetObject = "GET_GLOBAL_OBJECT";

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Lua's escapes of one letter.
char EscapedLetter(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    // Covers quotes and the backslash, and leaves a letter without a meaning of its own as it is:
    // \q gives q.
    default: return c;
    }
}

// Reads the text token by token; every failure ends the reading with the line where it was.
class BindingLexer {
public:
    // Keeps pointers into the caller's text, which must outlive the lexer; no closing zero byte is
    // needed.
    BindingLexer(const char* text, size_t size) : m_text(text), m_end(text + size) {}

    int Line() const { return m_line; }
    const CStr& Failure() const { return m_failure; }

    // Skips blanks, line breaks and comments; true when text is left.
    bool More()
    {
        SkipSpace();
        return m_text < m_end;
    }
    // The next byte without taking it (0 at the end).
    char Peek()
    {
        SkipSpace();
        // A zero byte in the text looks like the end here, but More still reports text left, so
        // the next statement fails instead of the reading ending early.
        return m_text < m_end ? *m_text : '\0';
    }
    // On a miss the character stays, but the blanks before it are gone, so Line() may already be
    // that of the next token.
    bool Accept(char c)
    {
        if (Peek() != c)
            return false;
        ++m_text;
        return true;
    }
    bool Expect(char c)
    {
        if (Accept(c))
            return true;
        return Fail(CStr("'") + CStr(c) + "' expected");
    }
    bool Name(CStr& name)
    {
        if (!IsNameStart(Peek()))
            return Fail("a name expected");
        const char* start = m_text;
        while (m_text < m_end && IsNameChar(*m_text))
            ++m_text;
        name = CStr(start, static_cast<int>(m_text - start));
        return true;
    }
    bool String(CStr& value)
    {
        const char quote = Peek();
        if (quote != '"' && quote != '\'')
            return Fail("a quoted text expected");
        ++m_text;
        Vector<char> bytes;
        // Only the opening kind of quote ends the text, so 'a"b' holds a double quote.
        while (m_text < m_end && *m_text != quote) {
            if (*m_text == '\n' || *m_text == '\r' || *m_text == '\0')
                return Fail("unfinished text");
            if (*m_text == '\\') {
                if (!Escape(bytes))
                    return false;
            } else {
                bytes.push_back(*m_text++);
            }
        }
        if (m_text == m_end)
            return Fail("unfinished text");
        ++m_text;
        value = CStr(bytes.data(), static_cast<int>(bytes.size()));
        return true;
    }
    bool Fail(const CStr& what)
    {
        // The first failure is the one reported; a later one does not overwrite it.
        if (m_failure.IsEmpty())
            m_failure = what;
        return false;
    }

private:
    void SkipSpace()
    {
        while (m_text < m_end) {
            const char c = *m_text;
            if (c == '\n') {
                ++m_line;
                ++m_text;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++m_text;
            } else if (c == '-' && m_end - m_text > 1 && m_text[1] == '-') {
                // Stops before the line feed, so that the next pass counts the line.
                while (m_text < m_end && *m_text != '\n')
                    ++m_text;
            } else {
                return;
            }
        }
    }
    // After a backslash: a letter, a quote or backslash, a line break or up to three decimals.
    bool Escape(Vector<char>& bytes)
    {
        ++m_text;
        if (m_text == m_end)
            return Fail("unfinished text");
        if (*m_text == '\n') {
            ++m_line;
            bytes.push_back(*m_text++);
            return true;
        }
        if (!IsDigit(*m_text)) {
            bytes.push_back(EscapedLetter(*m_text++));
            return true;
        }
        int value = 0;
        // Takes at most three digits: \0651 gives 65, the letter A, and the 1 is read as an
        // ordinary character.
        for (int digits = 0; digits < 3 && m_text < m_end && IsDigit(*m_text); ++digits)
            value = value * 10 + (*m_text++ - '0');
        if (value == 0)
            return Fail("a zero byte in a text");
        // Three digits reach 999, and the cast to char would cut 256 down to the zero byte refused
        // above.
        if (value > 255)
            return Fail("escape sequence too large");
        bytes.push_back(static_cast<char>(value));
        return true;
    }

    const char* m_text;
    const char* m_end;
    int m_line = 1;
    CStr m_failure;
};

// IMPULSES = GET_GLOBAL_OBJECT "IMPULSES", after the object's name.
bool ReadHeader(BindingLexer& lexer)
{
    CStr function;
    CStr object;
    if (!lexer.Name(function))
        return false;
    if (function != kGetObject)
        return lexer.Fail(CStr("only ") + kObjectName + " = " + kGetObject + " \"" + kObjectName + "\" may be assigned");
    const bool parenthesised = lexer.Accept('(');
    // The parentheses are optional, but an opened one must be closed.
    if (!lexer.String(object) || (parenthesised && !lexer.Expect(')')))
        return false;
    if (object != kObjectName)
        return lexer.Fail(CStr("only the object \"") + kObjectName + "\" may be fetched");
    return true;
}

// IMPULSES:Method("text", ...), after the object's name.
bool ReadCall(BindingLexer& lexer, BindingCall& call)
{
    if (!lexer.Name(call.method) || !lexer.Expect('('))
        return false;
    // The empty list is handled first because the loop wants a text after each comma, which also
    // refuses a trailing comma.
    if (lexer.Accept(')'))
        return true;
    do {
        CStr argument;
        if (!lexer.String(argument))
            return false;
        call.arguments.push_back(argument);
    } while (lexer.Accept(','));
    return lexer.Expect(')');
}

bool ReadStatement(BindingLexer& lexer, Vector<BindingCall>& calls)
{
    CStr object;
    // More has already skipped the blanks, so this is the line where the statement begins, even if
    // its arguments run over several lines.
    const int line = lexer.Line();
    if (!lexer.Name(object))
        return false;
    if (object != kObjectName)
        return lexer.Fail(CStr("'") + object + "' is no call on " + kObjectName);
    if (lexer.Accept('='))
        return ReadHeader(lexer);
    if (!lexer.Expect(':'))
        return false;
    BindingCall call;
    call.line = line;
    if (!ReadCall(lexer, call))
        return false;
    calls.push_back(call);
    return true;
}

}  // namespace

// Appends to calls without clearing it, and calls read before a failure remain there.
bool ReadBindingCalls(const char* text, size_t size, Vector<BindingCall>& calls, BindingReadError& error)
{
    BindingLexer lexer(text, size);
    while (lexer.More()) {
        if (!ReadStatement(lexer, calls)) {
            error.line = lexer.Line();
            error.what = lexer.Failure();
            return false;
        }
        // The semicolon is optional and no line break is required, so several statements may share
        // a line.
        lexer.Accept(';');
    }
    return true;
}

}  // namespace tkx
