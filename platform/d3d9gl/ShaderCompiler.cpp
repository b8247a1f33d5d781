/*
 * Compiles GLSL source behind two D3DX functions and gives back code words, a constant table or an
 * error text. Compile pastes in the includes, reads the macros, collects the uniforms, assigns
 * them registers, adds a main where the entry has another name and asks GL for its verdict. The
 * order matters: array sizes need the macros, and the macros need the included text. One
 * Compilation object carries the macros and the growing error text through the steps, and a failed
 * step keeps the later checks from running. Finish fills the outputs for success and failure
 * alike.
 */
#include "platform/d3d9gl/ShaderCompiler.h"

#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlDrawState.h"
#include "platform/d3d9gl/IncludeLimits.h"
#include "platform/d3d9gl/ShaderCode.h"

#include <epoxy/gl.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace d3d9gl {

namespace {

struct ProfileStage {
    const char* profile;
    ShaderStage stage;
};
constexpr ProfileStage kProfiles[] = {
    {"vs_1_1", ShaderStage::Vertex}, {"vs_2_0", ShaderStage::Vertex}, {"ps_1_1", ShaderStage::Pixel},
    {"ps_1_3", ShaderStage::Pixel},  {"ps_1_4", ShaderStage::Pixel},  {"ps_2_0", ShaderStage::Pixel},
    {"ps_2_a", ShaderStage::Pixel},
};

// One GLSL type and the registers it takes: rows is the number of registers per element, so a mat4
// takes four and the other types one. A uniform of a type outside the table is an error unless the
// type starts with one of kOpaqueTypePrefixes.
struct ConstantType {
    const char* name;
    D3DXREGISTER_SET set;
    uint32_t rows;
    uint32_t columns;
    bool matrix;
};
constexpr ConstantType kConstantTypes[] = {
    {"float", D3DXRS_FLOAT4, 1, 1, false}, {"vec2", D3DXRS_FLOAT4, 1, 2, false},
    {"vec3", D3DXRS_FLOAT4, 1, 3, false},  {"vec4", D3DXRS_FLOAT4, 1, 4, false},
    {"mat4", D3DXRS_FLOAT4, 4, 4, true},   {"int", D3DXRS_INT4, 1, 1, false},
    {"ivec2", D3DXRS_INT4, 1, 2, false},   {"ivec3", D3DXRS_INT4, 1, 3, false},
    {"ivec4", D3DXRS_INT4, 1, 4, false},   {"bool", D3DXRS_BOOL, 1, 1, false},
};
constexpr const char* kOpaqueTypePrefixes[] = {"sampler", "isampler", "usampler", "image"};

// State of one compile call. includedFiles counts over the whole include tree, while the nesting
// depth travels as an argument of ResolveIncludes.
struct Compilation {
    ID3DXInclude* include = nullptr;
    std::map<std::string, std::string> defines;
    std::string errors;
    int includedFiles = 0;

    void Error(const std::string& text) { errors += "error: " + text + "\n"; }
};

std::string Trimmed(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(uint8_t(text[first])))
        ++first;
    while (last > first && std::isspace(uint8_t(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// The name of an #include line ("name" or <name>), or false for any other line.
bool IncludeName(const std::string& line, std::string& name, D3DXINCLUDE_TYPE& type)
{
    std::string text = Trimmed(line);
    if (text.empty() || text[0] != '#')
        return false;
    text = Trimmed(text.substr(1));
    if (text.compare(0, 7, "include") != 0)
        return false;
    text = Trimmed(text.substr(7));
    if (text.size() < 2)
        return false;
    // An include without a quote or angle bracket, or without the closing one, isn't taken as an
    // include; ResolveIncludes then passes the line on as ordinary text.
    const char close = text[0] == '"' ? '"' : text[0] == '<' ? '>' : 0;
    const size_t end = close ? text.find(close, 1) : std::string::npos;
    if (end == std::string::npos)
        return false;
    name = text.substr(1, end - 1);
    type = close == '"' ? D3DXINC_LOCAL : D3DXINC_SYSTEM;
    return true;
}

// The text with every #include line replaced by the included text.
bool ResolveIncludes(Compilation& compilation, const std::string& text, int depth, std::string& out)
{
    size_t start = 0;
    int lineNumber = 0;
    // The <= gives one more, empty line to a text that ends in a newline. As each copied line gets
    // a newline, the last line of an included file stays apart from the text that follows it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        ++lineNumber;
        std::string name;
        D3DXINCLUDE_TYPE type;
        if (!IncludeName(line, name, type)) {
            out += line;
            out += '\n';
        } else if (depth >= kMaxIncludeDepth) {
            compilation.Error("line " + std::to_string(lineNumber) + ": includes nest deeper than " +
                              std::to_string(kMaxIncludeDepth) + " at '" + name + "'");
            return false;
        } else if (++compilation.includedFiles > kMaxIncludedFiles) {
            // The counter has been raised already, so exactly kMaxIncludedFiles files pass and the
            // next one fails.
            compilation.Error("line " + std::to_string(lineNumber) + ": more than " + std::to_string(kMaxIncludedFiles) +
                              " include files at '" + name + "'");
            return false;
        } else {
            const void* data = nullptr;
            uint32_t bytes = 0;
            // The handler gets the including text as parent, or null for the top source. Null data
            // is accepted only together with zero bytes, as an empty file.
            if (!compilation.include ||
                Failed(compilation.include->Open(type, name.c_str(), depth ? text.c_str() : nullptr, &data, &bytes)) ||
                (!data && bytes)) {
                compilation.Error("line " + std::to_string(lineNumber) + ": cannot open include file '" + name + "'");
                return false;
            }
            // Copied before Close, as the handler may free its data there. Closing before the
            // recursion also means that one include is open at a time.
            const std::string included(static_cast<const char*>(data), bytes);
            compilation.include->Close(data);
            if (!ResolveIncludes(compilation, included, depth + 1, out))
                return false;
        }
        start = end + 1;
    }
    return true;
}

// The text without comments (each comment becomes one blank), for reading declarations.
std::string WithoutComments(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // i stops on the newline, which the loop's own step then skips, so the newline is put back
        // by hand. Without it the next line would join this one, and a preprocessor line with a
        // comment would swallow its successor.
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            // end + 1 is the closing slash, and the loop's step moves past it. A comment without
            // an end takes the rest of the text with it.
            i = end == std::string::npos ? text.size() : end + 1;
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Integer values of the macros and of the text's own "#define NAME number" lines.
void ReadDefines(const std::string& text, Compilation& compilation)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        if (!line.empty() && line[0] == '#') {
            line = Trimmed(line.substr(1));
            if (line.compare(0, 6, "define") == 0) {
                line = Trimmed(line.substr(6));
                // Name and value part at the first blank, so "#define COUNT 8" stores COUNT with
                // the value 8. A macro without a value is left out. A line in the text replaces a
                // caller's macro of the same name, because Compile stores those first.
                const size_t blank = line.find_first_of(" \t");
                if (blank != std::string::npos)
                    compilation.defines[line.substr(0, blank)] = Trimmed(line.substr(blank));
            }
        }
        start = end + 1;
    }
}

// Follows macros until a number appears: with N defined as M and M as 4, the first round finds M,
// the second finds 4 and the third reads it. The bound of 8 rounds ends macros that name each
// other in a circle. Numbers outside 1 to 4096 are refused, and size is then left as it was.
bool ArraySize(const Compilation& compilation, std::string text, uint32_t& size)
{
    for (int step = 0; step < 8; ++step) {
        text = Trimmed(text);
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (!text.empty() && end && *end == 0)
            return value > 0 && value <= 4096 && (size = uint32_t(value), true);
        const auto define = compilation.defines.find(text);
        if (define == compilation.defines.end())
            return false;
        text = define->second;
    }
    return false;
}

// The numbers of an initialiser: a number, true or false, or type(number, ...).
std::vector<float> InitialiserValues(const std::string& text)
{
    std::vector<float> values;
    std::string list = Trimmed(text);
    const size_t open = list.find('(');
    // Keeps what lies between the first opening and the last closing bracket: "vec3(1, 0.5, 0)"
    // leaves "1, 0.5, 0". A plain "2.0" has no bracket and is read as a list of one.
    if (open != std::string::npos)
        list = list.substr(open + 1, list.rfind(')') == std::string::npos ? std::string::npos : list.rfind(')') - open - 1);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = Trimmed(list.substr(start, end - start));
        if (item == "true" || item == "false")
            values.push_back(item == "true" ? 1.0f : 0.0f);
        else if (!item.empty())
            values.push_back(std::strtof(item.c_str(), nullptr));
        start = end + 1;
    }
    return values;
}

struct Declaration {
    ShaderConstant constant;
    bool placed = false;
};

// One "uniform ..." statement (without its ';'): false with an error for what the registers
// can't hold; samplers give no constant.
bool ReadUniform(Compilation& compilation, const std::string& statement, int explicitRegister,
                 std::vector<Declaration>& declarations)
{
    std::string text = Trimmed(statement);
    std::string initialiser;
    // The initialiser is split off first, so that blanks and brackets in it can't be mistaken for
    // parts of the type or the name.
    const size_t equals = text.find('=');
    if (equals != std::string::npos) {
        initialiser = text.substr(equals + 1);
        text = Trimmed(text.substr(0, equals));
    }
    const size_t blank = text.find_first_of(" \t\n");
    if (blank == std::string::npos) {
        compilation.Error("uniform without a name: '" + text + "'");
        return false;
    }
    const std::string typeName = text.substr(0, blank);
    std::string name = Trimmed(text.substr(blank));
    // A prefix is enough here: sampler2D and samplerCube both match "sampler". Such a declaration
    // is valid but takes no register, so the result is true.
    for (const char* prefix : kOpaqueTypePrefixes) {
        if (typeName.compare(0, std::strlen(prefix), prefix) == 0)
            return true;
    }
    const ConstantType* type = nullptr;
    for (const ConstantType& candidate : kConstantTypes) {
        if (typeName == candidate.name)
            type = &candidate;
    }
    if (!type) {
        compilation.Error("constant '" + name + "' has a type the registers don't hold: " + typeName);
        return false;
    }
    Declaration declaration;
    ShaderConstant& constant = declaration.constant;
    const size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        const size_t close = name.find(']', bracket);
        // For "bones[20]" the text between the brackets is "20" and elements becomes 20; as a mat4
        // this needs 80 registers.
        if (close == std::string::npos || !ArraySize(compilation, name.substr(bracket + 1, close - bracket - 1), constant.elements)) {
            compilation.Error("constant '" + name + "' needs a number or a macro as its size");
            return false;
        }
        name = Trimmed(name.substr(0, bracket));
    }
    // The device's own state (ff_bumpEnvMatrix) reaches its uniform at the draw, not a register.
    if (name.compare(0, 3, "ff_") == 0)
        return true;
    constant.name = name;
    constant.set = type->set;
    constant.rows = type->rows;
    constant.columns = type->columns;
    constant.matrix = type->matrix;
    if (!initialiser.empty() && constant.elements == 1) {
        const std::vector<float> values = InitialiserValues(initialiser);
        // Each register gets four floats, whatever the type uses of them. vec3(0.5) becomes 0.5,
        // 0.5, 0.5, 0 through the branch for a single value, and vec2(1, 2) becomes 1, 2, 0, 0
        // through the other.
        constant.defaults.assign(size_t(constant.rows) * 4, 0.0f);
        if (values.size() == 1 && !constant.matrix) {
            // type(x) sets every component, as in GLSL.
            for (uint32_t component = 0; component < constant.columns; ++component)
                constant.defaults[component] = values[0];
        } else {
            // A matrix initialiser lists columns, as GLSL does: the registers' order.
            const size_t limit = constant.matrix ? constant.defaults.size() : constant.columns;
            for (size_t i = 0; i < values.size() && i < limit; ++i)
                constant.defaults[i] = values[i];
        }
    }
    if (explicitRegister >= 0) {
        constant.registerIndex = uint32_t(explicitRegister);
        declaration.placed = true;
    }
    declarations.push_back(std::move(declaration));
    return true;
}

// The "location = n" of a layout qualifier, -1 when there is none.
int LayoutLocation(const std::string& qualifier)
{
    const size_t at = qualifier.find("location");
    if (at == std::string::npos)
        return -1;
    const size_t equals = qualifier.find('=', at);
    return equals == std::string::npos ? -1 : std::atoi(qualifier.c_str() + equals + 1);
}

// Walks the text without its comments and cuts it into statements at each ';' outside braces.
// statementStart marks where the next one begins; it moves past function bodies, uniform blocks
// and preprocessor lines, so their text doesn't reach ReadUniform. Statements that aren't uniforms
// are skipped without an error.
bool ReadUniforms(Compilation& compilation, const std::string& text, std::vector<Declaration>& declarations)
{
    const std::string source = WithoutComments(text);
    int depth = 0;
    size_t statementStart = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '{')
            ++depth;
        else if (c == '}')
            --depth, statementStart = i + 1;
        // A directive has no ';' of its own, so without this jump its text would stick to the
        // front of the next declaration and hide the word uniform.
        if (c == '#') {
            const size_t end = source.find('\n', i);
            i = end == std::string::npos ? source.size() : end;
            statementStart = i + 1;
            continue;
        }
        if (depth != 0 || c != ';') {
            if (depth != 0)
                statementStart = i + 1;
            continue;
        }
        std::string statement = Trimmed(source.substr(statementStart, i - statementStart));
        statementStart = i + 1;
        int explicitRegister = -1;
        if (statement.compare(0, 6, "layout") == 0) {
            const size_t close = statement.find(')');
            if (close == std::string::npos)
                continue;
            explicitRegister = LayoutLocation(statement.substr(0, close));
            statement = Trimmed(statement.substr(close + 1));
        }
        if (statement.compare(0, 7, "uniform") != 0 || statement.size() < 8 || !std::isspace(uint8_t(statement[7])))
            continue;
        if (!ReadUniform(compilation, statement.substr(8), explicitRegister, declarations))
            return false;
    }
    return true;
}

uint32_t RegisterLimit(D3DXREGISTER_SET set, ShaderStage stage)
{
    if (set == D3DXRS_FLOAT4)
        return stage == ShaderStage::Vertex ? 256 : 224;
    return 16;
}

// Declared ranges first, then the others at the lowest free range of their set.
bool PlaceRegisters(Compilation& compilation, ShaderStage stage, std::vector<Declaration>& declarations,
                    std::vector<ShaderConstant>& constants)
{
    // Constants with a given register go first, because a chosen one could otherwise sit where a
    // later declaration wants to be. With a vec4 at location 1, a mat4 without a location fails at
    // 0 and 1 and lands on 2 to 5; a further vec4 then gets 0.
    std::map<D3DXREGISTER_SET, std::vector<bool>> used;
    for (D3DXREGISTER_SET set : {D3DXRS_BOOL, D3DXRS_INT4, D3DXRS_FLOAT4})
        used[set].assign(RegisterLimit(set, stage), false);
    auto fits = [&](const ShaderConstant& constant, uint32_t start) {
        const std::vector<bool>& file = used[constant.set];
        if (start + constant.RegisterCount() > file.size())
            return false;
        for (uint32_t r = start; r < start + constant.RegisterCount(); ++r) {
            if (file[r])
                return false;
        }
        return true;
    };
    auto take = [&](const ShaderConstant& constant) {
        for (uint32_t r = 0; r < constant.RegisterCount(); ++r)
            used[constant.set][constant.registerIndex + r] = true;
    };
    for (Declaration& declaration : declarations) {
        if (!declaration.placed)
            continue;
        if (!fits(declaration.constant, declaration.constant.registerIndex)) {
            compilation.Error("constant '" + declaration.constant.name + "' overlaps another or ends past the registers");
            return false;
        }
        take(declaration.constant);
    }
    for (Declaration& declaration : declarations) {
        if (declaration.placed)
            continue;
        uint32_t start = 0;
        while (start < used[declaration.constant.set].size() && !fits(declaration.constant, start))
            ++start;
        if (start >= used[declaration.constant.set].size()) {
            compilation.Error("constant '" + declaration.constant.name + "' finds no free registers");
            return false;
        }
        declaration.constant.registerIndex = start;
        take(declaration.constant);
    }
    for (Declaration& declaration : declarations)
        constants.push_back(std::move(declaration.constant));
    return true;
}

// Looks for the name with "void" before it and an opening bracket after it, blanks aside. A call
// such as "Main();" after another statement fails for want of void, and "MainPass(" fails because
// a letter follows the name.
bool HasFunction(const std::string& text, const std::string& name)
{
    const std::string source = WithoutComments(text);
    for (size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
        const bool startsWord = at == 0 || !(std::isalnum(uint8_t(source[at - 1])) || source[at - 1] == '_');
        size_t after = at + name.size();
        while (after < source.size() && std::isspace(uint8_t(source[after])))
            ++after;
        size_t before = at;
        while (before > 0 && std::isspace(uint8_t(source[before - 1])))
            --before;
        if (startsWord && after < source.size() && source[after] == '(' && before >= 4 &&
            source.compare(before - 4, 4, "void") == 0)
            return true;
    }
    return false;
}

// GL's verdict when a context of the device is current here; true when there is none.
bool CheckWithGl(Compilation& compilation, const ShaderCode& code)
{
    // GL functions need a current context. On a thread without one the shader is passed on, and
    // errors in its GLSL don't show up at this point.
    if (!CurrentContextOfThread())
        return true;
    const GLuint shader = glCreateShader(code.stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = code.source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE, logLength = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(size_t(std::max(logLength, 1)), '\0');
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        compilation.errors += log.c_str();
    }
    glDeleteShader(shader);
    return compiled == GL_TRUE;
}

HRESULT Finish(Compilation& compilation, bool ok, const ShaderCode& code, ID3DXBuffer** codeOut, ID3DXBuffer** errors,
               ID3DXConstantTable** constants)
{
    // The outputs are cleared before anything else, so a caller doesn't mistake an old pointer for
    // a result after a failure. Each of the three may be null.
    if (codeOut)
        *codeOut = nullptr;
    if (errors)
        *errors = nullptr;
    if (constants)
        *constants = nullptr;
    if (!ok) {
        // The + 1 takes the closing zero along, so the buffer can be read as a C string.
        if (errors && !compilation.errors.empty())
            *errors = CreateBuffer(compilation.errors.c_str(), compilation.errors.size() + 1);
        return E_FAIL;
    }
    if (codeOut) {
        const std::vector<uint32_t> words = EncodeShaderCode(code);
        *codeOut = CreateBuffer(words.data(), words.size() * sizeof(uint32_t));
    }
    if (constants)
        *constants = CreateConstantTable(code.stage, code.constants);
    return D3D_OK;
}

HRESULT Compile(const char* source, uint32_t length, const D3DXMACRO* defines, ID3DXInclude* include,
                const char* entry, ShaderStage stage, ID3DXBuffer** codeOut, ID3DXBuffer** errors,
                ID3DXConstantTable** constants)
{
    Compilation compilation;
    compilation.include = include;
    ShaderCode code;
    code.stage = stage;
    std::string header = "#version 450 compatibility\n";
    for (const D3DXMACRO* macro = defines; macro && macro->Name; ++macro) {
        const char* definition = macro->Definition ? macro->Definition : "";
        header += std::string("#define ") + macro->Name + " " + definition + "\n";
        compilation.defines[macro->Name] = definition;
    }
    std::string body;
    bool ok = source != nullptr && ResolveIncludes(compilation, std::string(source, length), 0, body);
    if (!source)
        compilation.Error("no source");
    ReadDefines(body, compilation);
    std::vector<Declaration> declarations;
    ok = ok && ReadUniforms(compilation, body, declarations) &&
         PlaceRegisters(compilation, stage, declarations, code.constants);
    if (ok && entry && !HasFunction(body, entry)) {
        compilation.Error(std::string("entry point 'void ") + entry + "()' not found");
        ok = false;
    }
    code.source = header + body;
    // Another entry name gets a generated main that calls it. In the vertex stage the offset is
    // multiplied by w because GL divides by w afterwards: with w = 2, an offset of 0.01 is added
    // as 0.02 and ends up as 0.01 again. With the entry main the text stays as it is.
    if (entry && std::strcmp(entry, "main") != 0 && stage == ShaderStage::Vertex)
        // Direct3D's pixel centres lie half a pixel before GL's (see GlDrawState.h).
        code.source += PixelCentreBlockSource() + "void main()\n{\n    " + entry +
                       "();\n    gl_Position.xy += d3d_pixelCentre.xy * gl_Position.w;\n}\n";
    else if (entry && std::strcmp(entry, "main") != 0)
        code.source += std::string("void main()\n{\n    ") + entry + "();\n}\n";
    // Done after main has been appended, so that GL sees the same text that Finish encodes.
    ok = ok && CheckWithGl(compilation, code);
    return Finish(compilation, ok, code, codeOut, errors, constants);
}

}  // namespace

}  // namespace d3d9gl

HRESULT D3DXCompileShader(const char* source, uint32_t length, const D3DXMACRO* defines, ID3DXInclude* include,
                          const char* entry, const char* profile, uint32_t, ID3DXBuffer** code, ID3DXBuffer** errors,
                          ID3DXConstantTable** constants)
{
    using namespace d3d9gl;
    for (const ProfileStage& candidate : kProfiles) {
        if (profile && std::strcmp(profile, candidate.profile) == 0)
            return Compile(source, length, defines, include, entry ? entry : "main", candidate.stage, code, errors,
                           constants);
    }
    // This goes through Finish as well, so that the outputs are cleared and the message reaches
    // the caller in the same way as other errors. A null profile ends here too.
    Compilation compilation;
    compilation.Error(std::string("unsupported profile '") + (profile ? profile : "") + "'");
    return Finish(compilation, false, ShaderCode(), code, errors, constants);
}

HRESULT D3DXAssembleShader(const char* source, uint32_t length, ID3DXInclude* include, int type, uint32_t,
                           ID3DXBuffer** code, ID3DXBuffer** errors)
{
    using namespace d3d9gl;
    // A type of 0 selects the vertex stage and any other value the pixel stage. Uniforms are still
    // placed and stored in the code, though no constant table is returned.
    return Compile(source, length, nullptr, include, "main", type == 0 ? ShaderStage::Vertex : ShaderStage::Pixel,
                   code, errors, nullptr);
}
