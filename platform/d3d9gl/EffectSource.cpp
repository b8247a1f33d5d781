/*
 * Turns effect text into an EffectSource in two steps. The Preprocessor resolves includes and
 * conditionals into a flat list of kept lines, each with its file and line number, and collects
 * the macros in the effect's own define list. The Parser then joins these lines into one string
 * and reads declarations from it by recursive descent, appending to the effect. Names are resolved
 * to indices while reading, so a parameter or stage must be declared above its first use. Both
 * steps stop at the first error and keep its message.
 */
#include "platform/d3d9gl/EffectSource.h"

#include "platform/Truncate.h"
#include "platform/d3d9gl/EffectStates.h"
#include "platform/d3d9gl/IncludeLimits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace d3d9gl {

namespace {

// The error texts spell out this limit and the two below as 1024, 7 and 8, so a change here needs
// the messages changed too. The index limit is inclusive.
constexpr uint32_t kMaxArrayElements = 1024;
constexpr uint32_t kMaxIndex = 7;
constexpr size_t kMaxSamplers = 8;

// A kept line with its origin. Directives and skipped lines leave gaps and includes mix files, so
// the position in the list alone can't give the place for an error message.
struct SourceLine {
    std::string text;
    std::string file;
    int line;
};

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// #include, #define and the #ifdef family over the whole file, line by line.
class Preprocessor {
public:
    // The define list belongs to the caller and is changed in place: it brings in the caller's
    // macros and takes the #defines found in the text, which the parser later reads for array
    // sizes.
    Preprocessor(ID3DXInclude* include, std::vector<std::pair<std::string, std::string>>& defines)
        : m_include(include), m_defines(defines)
    {
    }

    // Calls itself through Include for nested files. The conditional stack is local to one call,
    // so an #ifdef must be closed in the file that opened it, while lines, defines and the include
    // count carry on across files.
    bool Run(const std::string& text, const std::string& file, int depth)
    {
        struct Conditional {
            // active says whether lines at this level are kept; parentActive remembers the level
            // around it, which #else needs so that it can't switch on lines inside a skipped
            // block.
            bool active, parentActive, elseSeen;
            int line;
        };
        std::vector<Conditional> conditionals;
        size_t start = 0;
        int number = 0;
        // With <= a text that ends in a newline yields one last empty line, and an empty text
        // yields one line. The loop still ends, because the last step sets start to size + 1.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            ++number;
            const bool active = conditionals.empty() || conditionals.back().active;
            const std::string trimmed = Trim(line);
            // This test also sees the GLSL inside stage bodies, so a # line there is taken as a
            // directive of the effect file and doesn't reach the stage text.
            if (trimmed.empty() || trimmed[0] != '#') {
                // The untrimmed line is kept, so offsets and stage text match the source; a
                // trailing \r counts as white space in the parser.
                if (active)
                    lines.push_back({line, file, number});
                continue;
            }
            std::string rest = Trim(trimmed.substr(1));
            const size_t wordEnd = std::min(rest.find_first_of(" \t"), rest.size());
            const std::string word = rest.substr(0, wordEnd);
            rest = Trim(rest.substr(wordEnd));
            if (word == "ifdef" || word == "ifndef") {
                const bool defined = Defined(rest);
                // Conditionals are pushed in skipped text as well, so that their #endif finds its
                // partner. An #ifdef inside a skipped block pushes active false and parentActive
                // false.
                conditionals.push_back({active && (word == "ifdef" ? defined : !defined), active, false, number});
            } else if (word == "else") {
                if (conditionals.empty() || conditionals.back().elseSeen)
                    return Fail(file, number, "#else without #ifdef");
                Conditional& open = conditionals.back();
                open.elseSeen = true;
                // With parentActive true, an #ifdef that failed (active false) becomes active
                // here. With parentActive false the result stays false whichever way the test
                // went.
                open.active = open.parentActive && !open.active;
            } else if (word == "endif") {
                if (conditionals.empty())
                    return Fail(file, number, "#endif without #ifdef");
                conditionals.pop_back();
            } else if (!active) {
                // Past this point come directives with an effect, so a #define or #include in a
                // skipped block does nothing and an unknown directive there is no error.
                continue;
            } else if (word == "define") {
                const size_t nameEnd = std::min(rest.find_first_of(" \t"), rest.size());
                if (nameEnd == 0)
                    return Fail(file, number, "#define without a name");
                // No text is replaced in the lines. The pair serves the #ifdef tests and, later,
                // the parser's lookup of array sizes.
                Define(rest.substr(0, nameEnd), Trim(rest.substr(nameEnd)));
            } else if (word == "include") {
                if (!Include(rest, file, number, depth))
                    return false;
            } else {
                return Fail(file, number, "unsupported directive '#" + word + "'");
            }
        }
        // Names the line of the innermost block still open, since the end of the file would not
        // help to find it.
        if (!conditionals.empty())
            return Fail(file, conditionals.back().line, "#ifdef without #endif");
        return true;
    }

    std::vector<SourceLine> lines;
    std::string error;

private:
    bool Fail(const std::string& file, int line, const std::string& message)
    {
        if (error.empty())
            error = file + " line " + std::to_string(line) + ": " + message;
        return false;
    }
    bool Defined(const std::string& name) const
    {
        return std::any_of(m_defines.begin(), m_defines.end(), [&](const auto& define) { return define.first == name; });
    }
    void Define(const std::string& name, const std::string& value)
    {
        // A repeated #define overwrites the earlier value in place, so the last one wins, also
        // over a macro passed in by the caller.
        for (auto& define : m_defines) {
            if (define.first == name) {
                define.second = value;
                return;
            }
        }
        m_defines.emplace_back(name, value);
    }
    bool Include(const std::string& argument, const std::string& file, int line, int depth)
    {
        // The size test keeps a lone quote from passing as both the opening and the closing one,
        // and keeps the length in the substr below from wrapping.
        const bool quoted = argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
        const bool system = argument.size() >= 2 && argument.front() == '<' && argument.back() == '>';
        if (!quoted && !system)
            return Fail(file, line, "#include needs \"name\" or <name>");
        const std::string name = argument.substr(1, argument.size() - 2);
        // The effect itself runs at depth 0. The check comes before the file is opened, so a file
        // that includes itself ends in this error and not in endless recursion.
        if (depth >= kMaxIncludeDepth)
            return Fail(file, line, "includes nest deeper than 16 at '" + name + "'");
        // Counts every include of the whole run, and a file included twice counts twice. This
        // bounds wide include trees, which the depth limit alone would let grow.
        if (++m_includedFiles > kMaxIncludedFiles)
            return Fail(file, line, "more than 256 include files at '" + name + "'");
        const void* data = nullptr;
        uint32_t bytes = 0;
        // A missing handler is treated like a file that can't be opened, so an effect without
        // includes needs no handler.
        if (!m_include ||
            Failed(m_include->Open(system ? D3DXINC_SYSTEM : D3DXINC_LOCAL, name.c_str(), nullptr, &data, &bytes)) ||
            !data)
            return Fail(file, line, "cannot open include file '" + name + "'");
        // The text is copied so that the handler's buffer can be closed before the nested run,
        // which may open further files.
        const std::string text(static_cast<const char*>(data), bytes);
        m_include->Close(data);
        // The nested run appends to the same line list, so the included lines land exactly where
        // the #include stood.
        return Run(text, name, depth + 1);
    }

    ID3DXInclude* m_include;
    std::vector<std::pair<std::string, std::string>>& m_defines;
    int m_includedFiles = 0;
};

// End marks the end of the text and also a failure to read a token; in the second case the
// parser's error is already set.
enum class TokenKind { End, Identifier, Number, String, Symbol };

// The offset points into the parser's joined text and is what error messages are traced back from.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    size_t offset = 0;
};

struct TypeName {
    const char* name;
    EffectType type;
};

// These are the types a parameter can have. String is absent because it is accepted in
// annotations, which do their own matching.
constexpr TypeName kTypes[] = {
    {"bool", EffectType::Bool},     {"int", EffectType::Int},       {"float", EffectType::Float},
    {"float2", EffectType::Float2}, {"float3", EffectType::Float3}, {"float4", EffectType::Float4},
    {"float4x4", EffectType::Float4x4}, {"texture", EffectType::Texture},
};

struct SamplerTypeName {
    const char* name;
    const char* glsl;
};

// Maps the sampler keyword of the effect file to the GLSL type name; they differ for samplerCUBE.
constexpr SamplerTypeName kSamplerTypes[] = {
    {"sampler2D", "sampler2D"}, {"samplerCUBE", "samplerCube"}, {"sampler3D", "sampler3D"}};

bool IsFloatType(EffectType type)
{
    return type == EffectType::Float || type == EffectType::Float2 || type == EffectType::Float3 ||
           type == EffectType::Float4 || type == EffectType::Float4x4;
}

bool IsScalarType(EffectType type)
{
    return type == EffectType::Bool || type == EffectType::Int || type == EffectType::Float;
}

class Parser {
public:
    // Records where each line begins in the joined text. The starts rise steadily, which the
    // binary searches in Where and ParseStage rely on. The added newline ends a // comment and
    // keeps words on neighbouring lines apart.
    Parser(const std::vector<SourceLine>& lines, EffectSource& effect) : m_lines(lines), m_effect(effect)
    {
        for (const SourceLine& line : lines) {
            m_starts.push_back(m_text.size());
            m_text += line.text;
            m_text += '\n';
        }
    }

    bool Parse()
    {
        for (Token token = Next(); token.kind != TokenKind::End; token = Next()) {
            // Stray semicolons are allowed between declarations, such as one after the closing
            // brace of a stage or technique, where none is required.
            if (token.kind == TokenKind::Symbol && token.text == ";")
                continue;
            if (token.text == "technique") {
                if (!ParseTechnique(token))
                    return false;
            } else if (token.text == "vertex" || token.text == "pixel") {
                if (!ParseStage(token))
                    return false;
            } else if (SamplerType(token.text)) {
                if (!ParseSampler(token))
                    return false;
            } else if (token.kind == TokenKind::Identifier) {
                // Whatever identifier is left is read as the start of a parameter, so a misspelled
                // keyword is reported as an unknown type.
                if (!ParseParameter(token))
                    return false;
            } else {
                return Fail(token, "unexpected '" + token.text + "'");
            }
        }
        // The loop also ends when an unterminated comment or string yields an End token, so the
        // stored error decides whether the real end was reached.
        return m_error.empty();
    }

    const std::string& Error() const { return m_error; }

private:
    // Line of an offset into the joined text: "file line N".
    std::string Where(size_t offset) const
    {
        // upper_bound finds the first line that starts after the offset, so the one before it
        // holds the offset. With starts 0, 10 and 25, offset 12 gives index 2 and thus m_lines[1].
        // An offset at the very end gives the last line.
        const size_t index = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), offset) - m_starts.begin());
        if (index == 0 || m_lines.empty())
            return "effect line 1";
        const SourceLine& line = m_lines[index - 1];
        return line.file + " line " + std::to_string(line.line);
    }
    bool Fail(size_t offset, const std::string& message)
    {
        // The first message is kept, as it is nearest the cause: after an unterminated string, the
        // End token makes callers report an unterminated block too, and that later text is
        // dropped.
        if (m_error.empty())
            m_error = Where(offset) + ": " + message;
        return false;
    }
    bool Fail(const Token& token, const std::string& message)
    {
        return Fail(token.kind == TokenKind::End ? m_text.size() : token.offset, message);
    }

    // Skips white space and both kinds of comment. It answers false just for a block comment
    // without an end, with the error set and the position left there, so another call fails the
    // same way.
    bool SkipSpace()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_pos;
            } else if (m_text.compare(m_pos, 2, "//") == 0) {
                // Stops at the newline itself, which the next turn skips; min covers a comment on
                // the last line, where find answers npos.
                m_pos = std::min(m_text.find('\n', m_pos), m_text.size());
            } else if (m_text.compare(m_pos, 2, "/*") == 0) {
                const size_t end = m_text.find("*/", m_pos + 2);
                if (end == std::string::npos)
                    return Fail(m_pos, "unterminated comment");
                m_pos = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Reads one token and moves past it. It has no failure result of its own: trouble sets the
    // error and comes back as an End token, which callers refuse or stop at.
    Token Next()
    {
        Token token;
        if (!SkipSpace() || m_pos >= m_text.size()) {
            token.offset = m_text.size();
            return token;
        }
        token.offset = m_pos;
        const char c = m_text[m_pos];
        auto isWord = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            token.kind = TokenKind::Identifier;
            while (m_pos < m_text.size() && isWord(m_text[m_pos]))
                token.text += m_text[m_pos++];
        } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && m_pos + 1 < m_text.size() &&
                                                                   std::isdigit(static_cast<unsigned char>(m_text[m_pos + 1])))) {
            token.kind = TokenKind::Number;
            // Takes in more than valid numbers, so that 0x1F, 1.5f and 1e-3 each form one token;
            // ToNumber refuses the rest, such as 2abc. A sign belongs to the token just after e or
            // E, so 2-1 is three tokens. The look back at m_pos - 1 stays inside the token, which
            // begins with a digit or a dot.
            while (m_pos < m_text.size() && (isWord(m_text[m_pos]) || m_text[m_pos] == '.' ||
                                             ((m_text[m_pos] == '-' || m_text[m_pos] == '+') &&
                                              (m_text[m_pos - 1] == 'e' || m_text[m_pos - 1] == 'E'))))
                token.text += m_text[m_pos++];
        } else if (c == '"') {
            // Strings have no escapes and can't span lines: a newline before the closing quote is
            // an error.
            const size_t end = m_text.find_first_of("\"\n", m_pos + 1);
            if (end == std::string::npos || m_text[end] != '"') {
                Fail(m_pos, "unterminated string");
                // Jumping to the end makes every later read answer End, so parsing doesn't resume
                // in the middle of the broken string.
                m_pos = m_text.size();
                token.offset = m_pos;
                return token;
            }
            token.kind = TokenKind::String;
            token.text = m_text.substr(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
        } else {
            // Any other character is a token by itself, so there are no symbols of two characters,
            // and a sign comes apart from its number.
            token.kind = TokenKind::Symbol;
            token.text = std::string(1, c);
            ++m_pos;
        }
        return token;
    }
    // Looks ahead by reading and then restoring the position. An error raised while reading stays
    // set, so an unterminated comment seen here still fails the parse.
    Token Peek()
    {
        const size_t saved = m_pos;
        Token token = Next();
        m_pos = saved;
        return token;
    }
    // Takes the token even when it doesn't match, so a caller must stop on false and can't try
    // something else; use PeekSymbol for optional parts.
    bool Expect(const char* symbol, const std::string& context)
    {
        const Token token = Next();
        if (token.kind == TokenKind::Symbol && token.text == symbol)
            return true;
        if (token.kind == TokenKind::End)
            return Fail(token, "unterminated " + context + " (expected '" + symbol + "')");
        return Fail(token, std::string("expected '") + symbol + "' in " + context + ", found '" + token.text + "'");
    }
    bool ExpectName(Token& token, const std::string& context)
    {
        token = Next();
        if (token.kind == TokenKind::Identifier)
            return true;
        return Fail(token, "expected a name in " + context);
    }
    bool PeekSymbol(const char* symbol)
    {
        const Token token = Peek();
        return token.kind == TokenKind::Symbol && token.text == symbol;
    }

    static bool ToNumber(const std::string& text, double& value)
    {
        std::string digits = text;
        // A trailing f is a float suffix, so 1.5f gives 1.5. In text that starts with 0x it is a
        // digit and stays: 0x1f gives 31.
        if (!digits.empty() && (digits.back() == 'f' || digits.back() == 'F') && digits.find("0x") != 0)
            digits.pop_back();
        char* end = nullptr;
        if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)
            value = double(std::strtoull(digits.c_str() + 2, &end, 16));
        else
            value = std::strtod(digits.c_str(), &end);
        // The conversion has to use up the whole text, so 2abc and 1.2.3 are refused, and so is an
        // empty text, as from a macro without a value.
        return end && *end == 0 && end != digits.c_str();
    }

    // A number, "-" number, true or false.
    bool ParseScalar(Token token, double& value)
    {
        // The caller has already taken the first token; another is read just after a minus sign. A
        // minus before true or false is refused.
        bool negative = false;
        if (token.kind == TokenKind::Symbol && token.text == "-") {
            negative = true;
            token = Next();
        }
        if (!negative && token.kind == TokenKind::Identifier && (token.text == "true" || token.text == "false")) {
            value = token.text == "true" ? 1.0 : 0.0;
            return true;
        }
        if (token.kind != TokenKind::Number || !ToNumber(token.text, value))
            return Fail(token, "expected a number, found '" + token.text + "'");
        if (negative)
            value = -value;
        return true;
    }
    // A scalar or { values } (nested braces flattened).
    bool ParseNumbers(std::vector<double>& numbers)
    {
        Token token = Next();
        if (!(token.kind == TokenKind::Symbol && token.text == "{")) {
            double value = 0;
            if (!ParseScalar(token, value))
                return false;
            numbers.push_back(value);
            return true;
        }
        int depth = 1;
        while (depth > 0) {
            token = Next();
            if (token.kind == TokenKind::End)
                return Fail(token, "unterminated value list");
            if (token.kind == TokenKind::Symbol && (token.text == "{" || token.text == "}" || token.text == ",")) {
                // Braces only change the depth and commas are skipped wherever they stand, so {1,
                // 2, {3, 4}} gives 1 2 3 4 and {} gives no numbers at all. Callers that need a
                // certain count have to check it themselves.
                depth += token.text == "{" ? 1 : token.text == "}" ? -1 : 0;
                continue;
            }
            double value = 0;
            if (!ParseScalar(token, value))
                return false;
            numbers.push_back(value);
        }
        return true;
    }

    // A whole number an int holds.
    static bool IsInteger(double value) { return value >= INT32_MIN && value <= INT32_MAX && value == std::trunc(value); }

    bool ParseAnnotations(std::vector<EffectAnnotationSource>& annotations)
    {
        // Annotations are optional: without a < nothing is consumed and the list stays empty, so
        // callers need no check of their own.
        if (!PeekSymbol("<"))
            return true;
        Next();
        for (;;) {
            Token token = Next();
            if (token.kind == TokenKind::Symbol && token.text == ">")
                return true;
            if (token.kind == TokenKind::End)
                return Fail(token, "unterminated annotations (expected '>')");
            EffectAnnotationSource annotation;
            if (token.text == "bool")
                annotation.type = EffectType::Bool;
            else if (token.text == "int")
                annotation.type = EffectType::Int;
            else if (token.text == "float")
                annotation.type = EffectType::Float;
            else if (token.text == "string")
                annotation.type = EffectType::String;
            else
                return Fail(token, "unknown annotation type '" + token.text + "'");
            Token name;
            if (!ExpectName(name, "annotation") || !Expect("=", "annotation '" + name.text + "'"))
                return false;
            annotation.name = name.text;
            token = Next();
            if (annotation.type == EffectType::String) {
                if (token.kind != TokenKind::String)
                    return Fail(token, "annotation '" + name.text + "' is a string and needs \"text\"");
                annotation.text = token.text;
            } else {
                double value = 0;
                // The string test comes first because ParseScalar looks at numbers and words. Bool
                // and int must be whole: int n = 1.5 is refused, while bool b = true passes as 1.
                const bool number = token.kind != TokenKind::String && ParseScalar(token, value);
                if (!number || (annotation.type != EffectType::Float && !IsInteger(value))) {
                    // ParseScalar may have stored its general message, and Fail keeps the first
                    // one, so it is cleared to let the message with the annotation's name through.
                    m_error.clear();
                    return Fail(token, "annotation '" + name.text + "' has a value that is not of its type");
                }
                annotation.intValue = int32_t(value);
                annotation.floatValue = float(value);
            }
            annotations.push_back(annotation);
            if (!Expect(";", "annotation '" + name.text + "'"))
                return false;
        }
    }

    // The index, or -1 for none. Parameters are only ever appended, so an index stored in an
    // assignment or sampler stays valid while parsing goes on.
    int FindParameter(const std::string& name) const
    {
        for (size_t i = 0; i < m_effect.parameters.size(); ++i)
            if (m_effect.parameters[i].name == name)
                return int(i);
        return -1;
    }
    int FindStage(const std::string& name) const
    {
        for (size_t i = 0; i < m_effect.stages.size(); ++i)
            if (m_effect.stages[i].name == name)
                return int(i);
        return -1;
    }
    // Parameters, stages and samplers share one set of names, so a lookup has one possible match.
    // Techniques and passes are outside it and may repeat a name.
    bool NameTaken(const std::string& name) const
    {
        return FindParameter(name) >= 0 || FindStage(name) >= 0 ||
               std::any_of(m_effect.samplers.begin(), m_effect.samplers.end(),
                           [&](const EffectSamplerSource& sampler) { return sampler.name == name; });
    }
    // Null for other words. Parse calls ParseSampler only after a match here, which is why the
    // lookup there is used without a test.
    static const SamplerTypeName* SamplerType(const std::string& name)
    {
        for (const SamplerTypeName& type : kSamplerTypes)
            if (name == type.name)
                return &type;
        return nullptr;
    }

    // The parts come in a fixed order: shared, type, name, [size], : semantic, <annotations>, =
    // value and the semicolon. Only type, name and semicolon are required.
    bool ParseParameter(Token token)
    {
        EffectParameterSource parameter;
        if (token.text == "shared") {
            parameter.shared = true;
            token = Next();
        }
        const TypeName* type = nullptr;
        for (const TypeName& candidate : kTypes)
            if (token.text == candidate.name)
                type = &candidate;
        if (!type)
            return Fail(token, "unknown type '" + token.text + "'");
        parameter.type = type->type;
        Token name;
        if (!ExpectName(name, "parameter"))
            return false;
        if (NameTaken(name.text))
            return Fail(name, "'" + name.text + "' is declared twice");
        parameter.name = name.text;
        if (PeekSymbol("[")) {
            Next();
            Token size = Next();
            double count = 0;
            std::string text = size.text;
            // Macros aren't expanded in the text, so a name used as a size is looked up here: with
            // N defined as 26, [N] gives 26 elements. Preprocessing is complete by now, so the
            // last #define of a name counts, even one further down the file. An undefined name
            // stays as it is and fails as a number.
            for (const auto& define : m_effect.defines)
                if (size.kind == TokenKind::Identifier && define.first == size.text)
                    text = define.second;
            if (!ToNumber(text, count) || !IsInteger(count) || count < 1 || count > kMaxArrayElements)
                return Fail(size, "array size of '" + name.text + "' is not a number from 1 to 1024");
            // A size of 1 still makes an array, which ParseStateValue refuses as the value of a
            // state.
            parameter.elements = uint32_t(count);
            if (!Expect("]", "array size"))
                return false;
        }
        if (PeekSymbol(":")) {
            Next();
            Token semantic;
            if (!ExpectName(semantic, "semantic of '" + name.text + "'"))
                return false;
            parameter.semantic = semantic.text;
        }
        if (!ParseAnnotations(parameter.annotations))
            return false;
        if (PeekSymbol("=")) {
            const Token equals = Next();
            if (parameter.type == EffectType::Texture)
                return Fail(equals, "texture '" + name.text + "' takes no value");
            if (!ParseNumbers(parameter.initial))
                return false;
        }
        m_effect.parameters.push_back(parameter);
        return Expect(";", "parameter '" + name.text + "'");
    }

    // The value of a state: numbers, a value name, or a parameter of a fitting type.
    bool ParseStateValue(const EffectStateName& state, EffectAssignment& assignment)
    {
        // Only peeks, because ParseNumbers has to read the first token itself; the branch for
        // names consumes it.
        const Token token = Peek();
        if (token.kind == TokenKind::Identifier && token.text != "true" && token.text != "false") {
            Next();
            uint32_t value = 0;
            // Value names are tried before parameters, so a parameter with the same name as a
            // value of this state can't be reached here.
            if (FindEffectValueName(state.values, token.text, value)) {
                assignment.numbers.push_back(value);
                return true;
            }
            const int parameter = FindParameter(token.text);
            if (parameter < 0)
                return Fail(token, "unknown value '" + token.text + "' for state '" + state.name + "'");
            const EffectParameterSource& source = m_effect.parameters[size_t(parameter)];
            // A transform needs a float4x4, a state of several numbers any float type except the
            // matrix, and a state of one number a bool, int or float. Arrays fit none of them.
            const bool fits = state.kind == EffectAssignmentKind::Transform ? source.type == EffectType::Float4x4
                              : state.count > 1 ? IsFloatType(source.type) && source.type != EffectType::Float4x4
                                                : IsScalarType(source.type);
            if (!fits || source.elements)
                return Fail(token, "parameter '" + token.text + "' does not fit state '" + state.name + "'");
            assignment.parameter = parameter;
            return true;
        }
        if (!ParseNumbers(assignment.numbers))
            return false;
        // Fewer numbers than the state takes are accepted, so {1, 0, 0} passes for a count of 4,
        // but a state of 16 needs all 16.
        if (assignment.numbers.size() > state.count || (state.count == 16 && assignment.numbers.size() != 16))
            return Fail(token, std::string("state '") + state.name + "' takes " + std::to_string(state.count) +
                                   (state.count == 1 ? " value" : " values"));
        return true;
    }

    // Serves both passes and sampler blocks. The pass is null for a sampler, and ParseSampler
    // itself sorts out the kinds that have no place there. On success exactly one assignment is
    // appended.
    bool ParseAssignment(const Token& name, std::vector<EffectAssignment>& assignments, EffectPassSource* pass)
    {
        const EffectStateName* state = FindEffectState(name.text);
        if (!state)
            return Fail(name, "unknown state '" + name.text + "'");
        EffectAssignment assignment;
        assignment.kind = state->kind;
        assignment.state = state->state;
        assignment.floatBits = state->floatBits;
        if (PeekSymbol("[")) {
            const Token open = Next();
            if (!state->indexed)
                return Fail(open, "state '" + name.text + "' takes no index");
            const Token index = Next();
            double value = 0;
            // Only a literal number will do: unlike an array size, a macro name is refused, and so
            // is a minus sign, which arrives as a token of its own.
            if (index.kind != TokenKind::Number || !ToNumber(index.text, value) || !IsInteger(value) || value < 0 ||
                value > kMaxIndex)
                return Fail(index, "index of '" + name.text + "' is not a number from 0 to 7");
            assignment.index = uint32_t(value);
            if (!Expect("]", "index of '" + name.text + "'"))
                return false;
        }
        if (!Expect("=", "state '" + name.text + "'"))
            return false;
        const bool shader = state->kind == EffectAssignmentKind::VertexShader ||
                            state->kind == EffectAssignmentKind::PixelShader;
        // Shaders and textures are given by name, never by number, so they bypass ParseStateValue.
        if (shader || state->kind == EffectAssignmentKind::Texture) {
            Token value;
            if (!ExpectName(value, "state '" + name.text + "'"))
                return false;
            if (shader) {
                const ShaderStage kind =
                    state->kind == EffectAssignmentKind::VertexShader ? ShaderStage::Vertex : ShaderStage::Pixel;
                // The word null stands for no shader and is stored as -1, the same number
                // FindStage gives for an unknown name; hence the separate test for null below,
                // which lets one through and refuses the other.
                const int stage = value.text == "null" ? -1 : FindStage(value.text);
                if (value.text != "null" && (stage < 0 || m_effect.stages[size_t(stage)].stage != kind))
                    return Fail(value, "'" + value.text + "' is no " +
                                           (kind == ShaderStage::Vertex ? "vertex" : "pixel") + " stage");
                assignment.stage = stage;
                // The pass notes its stage besides the assignment in the list. When a pass sets
                // the same kind twice, the later one remains here.
                if (pass)
                    (kind == ShaderStage::Vertex ? pass->vertexStage : pass->pixelStage) = stage;
            } else {
                assignment.parameter = FindParameter(value.text);
                if (assignment.parameter < 0 ||
                    m_effect.parameters[size_t(assignment.parameter)].type != EffectType::Texture)
                    return Fail(value, "'" + value.text + "' is no texture parameter");
            }
        } else if (!ParseStateValue(*state, assignment)) {
            return false;
        }
        assignments.push_back(assignment);
        return Expect(";", "state '" + name.text + "'");
    }

    bool ParseSampler(const Token& kind)
    {
        EffectSamplerSource sampler;
        sampler.glslType = SamplerType(kind.text)->glsl;
        Token name;
        if (!ExpectName(name, "sampler"))
            return false;
        if (NameTaken(name.text))
            return Fail(name, "'" + name.text + "' is declared twice");
        // Tested before the new sampler is added, so the eighth passes and the ninth fails.
        if (m_effect.samplers.size() >= kMaxSamplers)
            return Fail(name, "more than 8 samplers");
        sampler.name = name.text;
        const std::string context = "sampler '" + name.text + "'";
        Token keyword;
        if (!Expect("=", context) || !ExpectName(keyword, context))
            return false;
        if (keyword.text != "sampler_state")
            return Fail(keyword, "expected sampler_state in " + context);
        if (!Expect("{", context))
            return false;
        for (;;) {
            Token token = Next();
            if (token.kind == TokenKind::Symbol && token.text == "}")
                break;
            // Reported at the sampler's name, because the end of the file says little about which
            // block was left open.
            if (token.kind == TokenKind::End)
                return Fail(name, "unterminated " + context);
            if (token.kind != TokenKind::Identifier)
                return Fail(token, "expected a state in " + context);
            std::vector<EffectAssignment> states;
            if (!ParseAssignment(token, states, nullptr))
                return false;
            // The list is fresh for each state and ParseAssignment succeeded, so front() exists.
            const EffectAssignment& state = states.front();
            if (state.kind == EffectAssignmentKind::Texture) {
                // Stores the index of the texture parameter; a second texture line in the block
                // replaces the first.
                sampler.texture = state.parameter;
            } else if (state.kind == EffectAssignmentKind::SamplerState && state.parameter < 0) {
                uint32_t value = platform::TruncateToWord(state.numbers.empty() ? 0.0 : state.numbers[0]);
                // These states carry the bits of a float in their word: 1.0 is stored as
                // 0x3F800000, whereas an integer state stores 1. An empty list counts as 0 in both
                // cases.
                if (state.floatBits) {
                    const float bits = float(state.numbers.empty() ? 0.0 : state.numbers[0]);
                    std::memcpy(&value, &bits, sizeof value);
                }
                sampler.states.push_back({state.state, value});
            } else {
                return Fail(token, "'" + token.text + "' is no sampler state with a number");
            }
        }
        m_effect.samplers.push_back(sampler);
        return Expect(";", context);
    }

    // vertex/pixel Name { GLSL }: the text up to the matching brace.
    bool ParseStage(const Token& kind)
    {
        EffectStageSource stage;
        stage.stage = kind.text == "vertex" ? ShaderStage::Vertex : ShaderStage::Pixel;
        Token name;
        if (!ExpectName(name, kind.text + " stage"))
            return false;
        if (NameTaken(name.text))
            return Fail(name, "'" + name.text + "' is declared twice");
        stage.name = name.text;
        if (!Expect("{", "stage '" + name.text + "'"))
            return false;
        // Expect has just passed the opening brace, and Peek restores the position, so m_pos is
        // the first character of the body.
        const size_t begin = m_pos;
        int depth = 1;
        // Scans characters instead of tokens, since the body is kept word for word. Comments are
        // stepped over so that a brace inside one doesn't count.
        while (m_pos < m_text.size() && depth > 0) {
            if (m_text.compare(m_pos, 2, "//") == 0) {
                m_pos = std::min(m_text.find('\n', m_pos), m_text.size());
                continue;
            }
            if (m_text.compare(m_pos, 2, "/*") == 0) {
                const size_t end = m_text.find("*/", m_pos + 2);
                // A comment without an end runs to the end of the text, which leaves depth above 0
                // and is reported as an unterminated stage.
                m_pos = end == std::string::npos ? m_text.size() : end + 2;
                continue;
            }
            depth += m_text[m_pos] == '{' ? 1 : m_text[m_pos] == '}' ? -1 : 0;
            ++m_pos;
        }
        if (depth > 0)
            return Fail(name, "unterminated stage '" + name.text + "'");
        // m_pos is one past the closing brace, which is left out. For {ab} with the opening brace
        // at 0, begin is 1 and m_pos is 4, so the length is 2.
        stage.text = m_text.substr(begin, m_pos - 1 - begin);
        // The number, counted from 1, of the joined line where the body begins. It counts kept
        // lines across all files, so it can differ from the line number that Where reports.
        stage.line = int(std::upper_bound(m_starts.begin(), m_starts.end(), begin) - m_starts.begin());
        m_effect.stages.push_back(stage);
        return true;
    }

    bool ParseTechnique(const Token& keyword)
    {
        EffectTechniqueSource technique;
        Token name;
        if (!ExpectName(name, "technique"))
            return false;
        technique.name = name.text;
        const std::string context = "technique '" + name.text + "'";
        if (!ParseAnnotations(technique.annotations) || !Expect("{", context))
            return false;
        for (;;) {
            Token token = Next();
            if (token.kind == TokenKind::Symbol && token.text == "}")
                break;
            if (token.kind == TokenKind::End)
                return Fail(keyword, "unterminated " + context);
            if (token.text != "pass")
                return Fail(token, "expected 'pass' in " + context + ", found '" + token.text + "'");
            EffectPassSource pass;
            // A pass without a name is called after its position: P0 for the first, P1 for the
            // second. A name can only be an identifier, so the < or { that may follow pass isn't
            // mistaken for one.
            pass.name = "P" + std::to_string(technique.passes.size());
            if (Peek().kind == TokenKind::Identifier)
                pass.name = Next().text;
            const std::string passContext = "pass '" + pass.name + "' of " + context;
            if (!ParseAnnotations(pass.annotations) || !Expect("{", passContext))
                return false;
            for (;;) {
                Token state = Next();
                if (state.kind == TokenKind::Symbol && state.text == "}")
                    break;
                if (state.kind == TokenKind::End)
                    return Fail(token, "unterminated " + passContext);
                if (state.kind != TokenKind::Identifier)
                    return Fail(state, "expected a state in " + passContext + ", found '" + state.text + "'");
                // Assignments keep the order in which the file lists them.
                if (!ParseAssignment(state, pass.assignments, &pass))
                    return false;
            }
            technique.passes.push_back(pass);
        }
        m_effect.techniques.push_back(technique);
        return true;
    }

    // Refers to the preprocessor's list, which therefore has to outlive the parser.
    const std::vector<SourceLine>& m_lines;
    EffectSource& m_effect;
    std::string m_text;
    std::vector<size_t> m_starts;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

// The caller's macros go in before preprocessing, so that #ifdef sees them. On failure the error
// is set and the effect may hold the parts read so far, so use it only after true; on success the
// error is left untouched.
bool ParseEffect(const char* text, size_t length, const D3DXMACRO* defines, ID3DXInclude* include,
                 EffectSource& effect, std::string& error)
{
    effect = EffectSource();
    // A macro without a definition gets an empty value: it counts as defined for #ifdef but is
    // refused as an array size.
    for (const D3DXMACRO* macro = defines; macro && macro->Name; ++macro)
        effect.defines.emplace_back(macro->Name, macro->Definition ? macro->Definition : "");
    if (!text) {
        error = "effect line 1: no source";
        return false;
    }
    Preprocessor preprocessor(include, effect.defines);
    // The length bounds the source, so it needs no terminating zero. The name given here is the
    // one errors show for the source itself.
    if (!preprocessor.Run(std::string(text, length), "effect", 0)) {
        error = preprocessor.error;
        return false;
    }
    Parser parser(preprocessor.lines, effect);
    if (!parser.Parse()) {
        error = parser.Error();
        return false;
    }
    return true;
}

}  // namespace d3d9gl
