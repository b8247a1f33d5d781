/*
 * Makes GL shader objects for fixed-function keys and adds steps to existing shaders, caching the
 * results, failures included. Vertex and Pixel share one lookup that tries the last key, then the
 * map. UniformsOf, VaryingsOf and Variant file their results under raw shader pointers, so Forget
 * must run before such a shader is destroyed. Forget and Clear also reset the remembered uniform
 * entry, which points into a map.
 */
#include "platform/d3d9gl/FixedFunctionPrograms.h"

#include "platform/d3d9gl/GlShader.h"
#include "platform/d3d9gl/ShaderCode.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace d3d9gl {

namespace {

// A generated stage as layer code (no constants), compiled by GL.
std::unique_ptr<GlShaderCode> Compile(ShaderStage stage, std::string source)
{
    ShaderCode code;
    code.stage = stage;
    code.source = std::move(source);
    const std::vector<uint32_t> words = EncodeShaderCode(code);
    auto shader = std::make_unique<GlShaderCode>();
    if (shader->Create(words.data(), stage))
        return shader;
    GLint length = 0;
    glGetShaderiv(shader->Name(), GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader->Name(), length, nullptr, log.data());
    std::fprintf(stderr, "d3d9gl: generated fixed-function %s stage does not compile: %s\n%s\n",
                 stage == ShaderStage::Vertex ? "vertex" : "pixel", log.c_str(), code.source.c_str());
    return nullptr;
}

template <class Map, class Key>
GlShaderCode* Find(Map& map, FixedFunctionPrograms::LastFound<Key>& last, const Key& key, ShaderStage stage,
                   std::string (*source)(const Key&), uint64_t& hits, uint64_t& misses)
{
    // A null last.shader marks an empty record, whose key may not be set yet. A key that failed to
    // compile leaves it null too, so its lookups go on to the map.
    if (last.shader && KeyBytes<Key>()(last.key, key)) {
        ++hits;
        return last.shader;
    }
    auto found = map.find(key);
    if (found != map.end()) {
        ++hits;
    } else {
        ++misses;
        found = map.emplace(key, Compile(stage, source(key))).first;
    }
    last = {key, found->second.get()};
    return last.shader;
}

}  // namespace

// Defined here, where GlShaderCode is complete: the maps' unique_ptr members must be able to
// delete it, and the header just declares the class.
FixedFunctionPrograms::FixedFunctionPrograms() = default;
FixedFunctionPrograms::~FixedFunctionPrograms() = default;

GlShaderCode* FixedFunctionPrograms::Vertex(const VertexKey& key)
{
    return Find(m_vertex, m_lastVertex, key, ShaderStage::Vertex, &FixedVertexSource, m_hits, m_misses);
}

GlShaderCode* FixedFunctionPrograms::Pixel(const PixelKey& key)
{
    return Find(m_pixel, m_lastPixel, key, ShaderStage::Pixel, &FixedPixelSource, m_hits, m_misses);
}

FixedFunctionPrograms::ProgramUniforms& FixedFunctionPrograms::UniformsOf(unsigned program, const GlShaderCode* vertex,
                                                                          const GlShaderCode* pixel)
{
    const std::pair<const GlShaderCode*, const GlShaderCode*> pair {vertex, pixel};
    if (!m_lastUniforms || m_lastPair != pair) {
        m_lastPair = pair;
        // Entries of a std::map stay in place when others are added, so the pointer holds until
        // Forget or Clear resets it.
        m_lastUniforms = &m_locations[pair];
    }
    ProgramUniforms& uniforms = *m_lastUniforms;
    if (uniforms.program == program)
        return uniforms;
    // A new entry has program 0 and lands here, as does a pair linked again. Values in sent belong
    // to the old program; keeping them would make a draw skip uniforms the new one hasn't
    // received.
    uniforms = ProgramUniforms{};
    uniforms.program = program;
    Locations& locations = uniforms.at;
    for (int uniform = 0; uniform < kFixedUniformCount; ++uniform)
        locations[size_t(uniform)] = uniform == kUniformTexture
                                         ? -1
                                         : glGetUniformLocation(program, FixedUniformName(FixedUniform(uniform)));
    for (int stage = 0; stage < kFixedStages; ++stage) {
        // Stage 2's sampler has the texture name with 2 appended, is stored at kFixedUniformCount
        // + 2 and reads unit 2. A location of -1 means the program has no such active uniform.
        const std::string name = FixedUniformName(kUniformTexture) + std::to_string(stage);
        const int location = glGetUniformLocation(program, name.c_str());
        locations[size_t(kFixedUniformCount + stage)] = location;
        if (location >= 0)
            glProgramUniform1i(program, location, stage);
    }
    return uniforms;
}

const uint8_t* FixedFunctionPrograms::VaryingsOf(const GlShaderCode* shader, const char* qualifier)
{
    // A shader has at most two entries, one for "out" and one shared by other qualifiers.
    const bool out = std::strcmp(qualifier, "out") == 0;
    auto found = m_varyings.find({shader, out});
    if (found == m_varyings.end()) {
        std::array<uint8_t, kVaryings> sizes;
        ReadVaryings(shader->Code().source, qualifier, sizes.data());
        found = m_varyings.emplace(std::pair{shader, out}, sizes).first;
    }
    return found->second.data();
}

GlShaderCode* FixedFunctionPrograms::Variant(const GlShaderCode* shader, uint32_t parameter)
{
    auto found = m_variants.find({shader, parameter});
    if (found != m_variants.end())
        return found->second.get();
    ShaderCode code = shader->Code();
    // For a pixel shader 0x105 means comparison 5 with fog, and 0x100 fog alone.
    std::string step = code.stage == ShaderStage::Vertex ? ClipDistanceStep(parameter)
                                                         : PixelShaderStep(code.source, parameter & 0xFF,
                                                                           (parameter & kFogStep) != 0);
    std::unique_ptr<GlShaderCode> variant;
    const size_t firstLine = code.source.find('\n');
    // GLSL wants #version ahead of other code, so the define goes after the first line. An empty
    // step or source without a line break yields null.
    if (!step.empty() && firstLine != std::string::npos) {
        // The shader's main is renamed so that the added one can call it.
        code.source.insert(firstLine + 1, "#define main ff_shaderMain\n");
        code.source += "#undef main\n" + step;
        const std::vector<uint32_t> words = EncodeShaderCode(code);
        variant = std::make_unique<GlShaderCode>();
        if (!variant->Create(words.data(), code.stage)) {
            std::fprintf(stderr, "d3d9gl: shader with the added %s step does not compile\n",
                         code.stage == ShaderStage::Vertex ? "clip-plane" : "fog or alpha-test");
            variant.reset();
        }
    }
    return m_variants.emplace(std::pair{shader, parameter}, std::move(variant)).first->second.get();
}

void FixedFunctionPrograms::Forget(const GlShaderCode* shader, GlProgramCache& links)
{
    for (auto it = m_variants.begin(); it != m_variants.end();) {
        if (it->first.first != shader) {
            ++it;
            continue;
        }
        // A variant can have entries under its own pointer, so they go while it still exists. The
        // nested call erases variants keyed by this variant, not by shader, so the iterator stays
        // valid.
        if (it->second) {
            links.Forget(it->second.get());
            Forget(it->second.get(), links);
        }
        it = m_variants.erase(it);
    }
    for (auto it = m_locations.begin(); it != m_locations.end();)
        it = it->first.first == shader || it->first.second == shader ? m_locations.erase(it) : std::next(it);
    // May point at an entry just erased; null makes UniformsOf look the pair up again.
    m_lastUniforms = nullptr;
    m_varyings.erase({shader, false});
    m_varyings.erase({shader, true});
}

void FixedFunctionPrograms::Clear()
{
    m_variants.clear();
    m_locations.clear();
    m_lastUniforms = nullptr;
    m_varyings.clear();
    m_vertex.clear();
    m_pixel.clear();
    // The maps owned these shaders, so a kept pointer would dangle. The old key can stay, since
    // Find tests the pointer first.
    m_lastVertex.shader = nullptr;
    m_lastPixel.shader = nullptr;
}

}  // namespace d3d9gl
