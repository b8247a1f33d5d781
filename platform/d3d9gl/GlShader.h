// Shaders of the OpenGL device: one GL shader object per created shader, made from the code of
// the layer's compiler (ShaderCode.h), and the programs that link a bound (vertex, pixel) pair.
// The draw path calls GlDevice::UseShaderPrograms, which links the pair once (the link cache),
// makes it current and uploads the register ranges of both stages to their uniforms. Shaders
// are released before the device that made them (the render device does so).
#pragma once
#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/ShaderCode.h"

#include <map>
#include <utility>

namespace d3d9gl {

class GlDevice;
class ShaderRegisters;

// What both kinds of shader hold.
class GlShaderCode {
public:
    // False when the code is not the stage's or GL refuses it (the info log goes to error).
    bool Create(const uint32_t* words, ShaderStage stage);
    ~GlShaderCode();

    unsigned Name() const { return m_name; }
    const ShaderCode& Code() const { return m_code; }
    // The code declares ff_bumpEnvMatrix: the draw gives it the stages' bump-environment
    // matrices, as Direct3D's texbem reads them.
    bool ReadsBumpEnvMatrices() const { return m_readsBumpEnvMatrices; }

private:
    ShaderCode m_code;
    unsigned m_name = 0;
    bool m_readsBumpEnvMatrices = false;
};

template <class Interface> class GlShader : public Counted<Interface> {
public:
    GlShader(GlDevice& device) : m_device(device) {}
    GlShaderCode& Storage() { return m_storage; }

private:
    ~GlShader() override;

    GlDevice& m_device;
    GlShaderCode m_storage;
};
using GlVertexShader = GlShader<IDirect3DVertexShader9>;
using GlPixelShader = GlShader<IDirect3DPixelShader9>;

// Linked programs of (vertex, pixel) pairs, each with the uniform locations of its constants.
class GlProgramCache {
public:
    ~GlProgramCache();
    // The program of the pair made current with the registers uploaded; false when the pair
    // doesn't link or a side is missing (generated fixed-function stages come as GlShaderCode too).
    // The program's GL name goes to name when asked for.
    bool Use(GlShaderCode* vertex, GlShaderCode* pixel, const ShaderRegisters& vertexRegisters,
             const ShaderRegisters& pixelRegisters, unsigned* name = nullptr);
    // Drops the programs that use the shader; Clear drops them all.
    void Forget(const GlShaderCode* shader);
    void Clear();

private:
    struct Uniform {
        int location;
        const ShaderConstant* constant;
        bool vertex;
    };
    struct Program {
        unsigned name = 0;
        bool linked = false;
        std::vector<Uniform> uniforms;
    };
    Program Link(GlShaderCode& vertex, GlShaderCode& pixel);

    std::map<std::pair<const GlShaderCode*, const GlShaderCode*>, Program> m_programs;
};

}  // namespace d3d9gl
