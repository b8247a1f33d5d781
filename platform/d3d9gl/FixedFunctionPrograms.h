// The generated fixed-function stages of the OpenGL device, one GL shader object per key
// (FixedFunctionKey.h), compiled on first use and kept for the device's life. The linked pairs
// live in the device's GlProgramCache like shader pairs; this cache adds, per pair, the
// locations of the generated code's uniforms (samplers bound to their stage's unit once), and
// counts how often a draw found its stages made already.
#pragma once
#include "platform/d3d9gl/FixedFunctionKey.h"
#include "platform/d3d9gl/FixedFunctionSource.h"

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace d3d9gl {

class GlProgramCache;
class GlShaderCode;

class FixedFunctionPrograms {
public:
    // Uniform locations: the FixedUniform entries, the samplers of stages 0..7 after them.
    static constexpr int kLocations = kFixedUniformCount + kFixedStages;
    using Locations = std::array<int, kLocations>;

    FixedFunctionPrograms();
    ~FixedFunctionPrograms();

    // The stage of the key; null when GL refuses the code (the log goes to the error stream
    // once, and the key keeps failing without another compile).
    GlShaderCode* Vertex(const VertexKey& key);
    GlShaderCode* Pixel(const PixelKey& key);
    // What the linked program of a pair has of the generated code's uniforms: their locations,
    // and the values last sent to each (empty before the first), so that a draw sends only
    // those that changed.
    struct ProgramUniforms {
        unsigned program = 0;
        Locations at;
        std::array<std::vector<float>, kFixedUniformCount> sent;
        // The device's uniform inputs when they were last sent, and whether the pixel side's were.
        uint64_t sentInputs = 0;
        bool sentPixel = false;
    };
    // Looked up on the first call for the pair, and again when its program is another one.
    ProgramUniforms& UniformsOf(unsigned program, const GlShaderCode* vertex, const GlShaderCode* pixel);
    // The varyings a shader declares with the qualifier, read once per shader.
    const uint8_t* VaryingsOf(const GlShaderCode* shader, const char* qualifier);
    // A shader's code with a step added after its main: the clip distances of the enabled
    // planes from gl_Position (vertex; parameter = plane mask) or the fog blend and alpha test
    // of its colour output (pixel; parameter = the D3DCMP_* comparison or 0, kFogStep added for
    // fog). Made once per shader and parameter; null when the code doesn't take the step.
    static constexpr uint32_t kFogStep = 0x100;
    GlShaderCode* Variant(const GlShaderCode* shader, uint32_t parameter);
    // Drops what refers to a shader going away, its variants' links included.
    void Forget(const GlShaderCode* shader, GlProgramCache& links);
    // Needs the device's context current (deletes GL shader objects).
    void Clear();

    uint64_t Hits() const { return m_hits; }
    uint64_t Misses() const { return m_misses; }

    // The stage a key found last: draws in a row mostly ask for the same one.
    template <class Key> struct LastFound {
        Key key;
        GlShaderCode* shader = nullptr;
    };

private:
    std::unordered_map<VertexKey, std::unique_ptr<GlShaderCode>, KeyBytes<VertexKey>, KeyBytes<VertexKey>> m_vertex;
    std::unordered_map<PixelKey, std::unique_ptr<GlShaderCode>, KeyBytes<PixelKey>, KeyBytes<PixelKey>> m_pixel;
    LastFound<VertexKey> m_lastVertex;
    LastFound<PixelKey> m_lastPixel;
    std::map<std::pair<const GlShaderCode*, const GlShaderCode*>, ProgramUniforms> m_locations;
    // The pair UniformsOf found last, and its entry (draws in a row mostly use the same pair).
    std::pair<const GlShaderCode*, const GlShaderCode*> m_lastPair {};
    ProgramUniforms* m_lastUniforms = nullptr;
    std::map<std::pair<const GlShaderCode*, bool>, std::array<uint8_t, kVaryings>> m_varyings;
    std::map<std::pair<const GlShaderCode*, uint32_t>, std::unique_ptr<GlShaderCode>> m_variants;
    uint64_t m_hits = 0, m_misses = 0;
};

}  // namespace d3d9gl
