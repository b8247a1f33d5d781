#include "platform/d3d9gl/GlShader.h"

#include "platform/d3d9gl/FixedFunctionSource.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/ShaderRegisters.h"

#include <epoxy/gl.h>

#include <vector>

namespace d3d9gl {

namespace {

// Vertex inputs by name at the locations of GlVertexDeclaration.h.
struct InputLocation {
    const char* name;
    unsigned location;
};
constexpr InputLocation kInputs[] = {
    {"in_POSITION0", 0},  {"in_POSITIONT0", 0}, {"in_NORMAL0", 1},    {"in_COLOR0", 2},     {"in_COLOR1", 3},
    {"in_TEXCOORD0", 4},  {"in_TEXCOORD1", 5},  {"in_TEXCOORD2", 6},  {"in_TEXCOORD3", 7},  {"in_TEXCOORD4", 8},
    {"in_TEXCOORD5", 9},  {"in_TEXCOORD6", 10}, {"in_TEXCOORD7", 11}, {"in_TANGENT0", 12},
};

void Upload(int location, const ShaderConstant& constant, const ShaderRegisters& registers)
{
    const GLsizei elements = GLsizei(constant.elements);
    switch (constant.set) {
    case D3DXRS_FLOAT4: {
        const float* values = registers.Floats(constant.registerIndex);
        if (constant.matrix) {
            glUniformMatrix4fv(location, elements, GL_FALSE, values);
            return;
        }
        std::vector<float> packed;
        for (uint32_t e = 0; e < constant.elements; ++e)
            packed.insert(packed.end(), values + e * 4, values + e * 4 + constant.columns);
        const auto setters = {glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
        setters.begin()[constant.columns - 1](location, elements, packed.data());
        return;
    }
    case D3DXRS_INT4: {
        const int32_t* values = registers.Ints(constant.registerIndex);
        std::vector<int32_t> packed;
        for (uint32_t e = 0; e < constant.elements; ++e)
            packed.insert(packed.end(), values + e * 4, values + e * 4 + constant.columns);
        const auto setters = {glUniform1iv, glUniform2iv, glUniform3iv, glUniform4iv};
        setters.begin()[constant.columns - 1](location, elements, packed.data());
        return;
    }
    case D3DXRS_BOOL:
        glUniform1iv(location, elements, registers.Bools(constant.registerIndex));
        return;
    }
}

}  // namespace

bool GlShaderCode::Create(const uint32_t* words, ShaderStage stage)
{
    if (!DecodeShaderCode(words, m_code) || m_code.stage != stage)
        return false;
    m_readsBumpEnvMatrices = m_code.source.find(FixedUniformName(kUniformBumpEnvMatrix)) != std::string::npos;
    m_name = glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = m_code.source.c_str();
    glShaderSource(m_name, 1, &text, nullptr);
    glCompileShader(m_name);
    GLint compiled = GL_FALSE;
    glGetShaderiv(m_name, GL_COMPILE_STATUS, &compiled);
    return compiled == GL_TRUE;
}

GlShaderCode::~GlShaderCode()
{
    if (m_name)
        glDeleteShader(m_name);
}

template <class Interface> GlShader<Interface>::~GlShader()
{
    m_device.Activate();
    m_device.ForgetShader(&m_storage);
}

template class GlShader<IDirect3DVertexShader9>;
template class GlShader<IDirect3DPixelShader9>;

GlProgramCache::~GlProgramCache()
{
    Clear();
}

void GlProgramCache::Clear()
{
    for (auto& [pair, program] : m_programs)
        glDeleteProgram(program.name);
    m_programs.clear();
}

GlProgramCache::Program GlProgramCache::Link(GlShaderCode& vertex, GlShaderCode& pixel)
{
    Program program;
    program.name = glCreateProgram();
    glAttachShader(program.name, vertex.Name());
    glAttachShader(program.name, pixel.Name());
    for (const InputLocation& input : kInputs)
        glBindAttribLocation(program.name, input.location, input.name);
    glLinkProgram(program.name);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    program.linked = linked == GL_TRUE;
    for (auto [shader, isVertex] : {std::pair{&vertex, true}, std::pair{&pixel, false}}) {
        for (const ShaderConstant& constant : shader->Code().constants) {
            const int location = program.linked ? glGetUniformLocation(program.name, constant.name.c_str()) : -1;
            if (location >= 0)
                program.uniforms.push_back({location, &constant, isVertex});
        }
    }
    return program;
}

bool GlProgramCache::Use(GlShaderCode* vertex, GlShaderCode* pixel, const ShaderRegisters& vertexRegisters,
                         const ShaderRegisters& pixelRegisters, unsigned* name)
{
    if (!vertex || !pixel)
        return false;
    auto found = m_programs.find({vertex, pixel});
    if (found == m_programs.end())
        found = m_programs.emplace(std::pair{vertex, pixel}, Link(*vertex, *pixel)).first;
    const Program& program = found->second;
    if (!program.linked)
        return false;
    glUseProgram(program.name);
    if (name)
        *name = program.name;
    for (const Uniform& uniform : program.uniforms)
        Upload(uniform.location, *uniform.constant, uniform.vertex ? vertexRegisters : pixelRegisters);
    return true;
}

void GlProgramCache::Forget(const GlShaderCode* shader)
{
    for (auto it = m_programs.begin(); it != m_programs.end();) {
        if (it->first.first == shader || it->first.second == shader) {
            glDeleteProgram(it->second.name);
            it = m_programs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace d3d9gl
