// The code that the layer's compiler makes and the shader creation reads: the stage, the final
// GLSL text and the constants with their register ranges, in one block of 32-bit words that
// starts with a tag and its own length (so code from elsewhere is refused).
#pragma once
#include "platform/d3d9gl/ShaderCompiler.h"

#include <string>
#include <vector>

namespace d3d9gl {

enum class ShaderStage : uint32_t { Vertex = 0, Pixel = 1 };

struct ShaderConstant {
    std::string name;
    D3DXREGISTER_SET set = D3DXRS_FLOAT4;
    uint32_t registerIndex = 0;
    uint32_t rows = 1;     // registers per element
    uint32_t columns = 4;  // components used per register
    uint32_t elements = 1;
    bool matrix = false;
    std::vector<float> defaults;  // rows * 4 values per element, empty when none

    uint32_t RegisterCount() const { return rows * elements; }
};

struct ShaderCode {
    ShaderStage stage = ShaderStage::Vertex;
    std::string source;
    std::vector<ShaderConstant> constants;
};

std::vector<uint32_t> EncodeShaderCode(const ShaderCode& code);
// False for null or for words that are not the layer's code.
bool DecodeShaderCode(const uint32_t* words, ShaderCode& code);

// A table over the constants, writing the registers of the stage.
ID3DXConstantTable* CreateConstantTable(ShaderStage stage, const std::vector<ShaderConstant>& constants);
// A buffer holding a copy of the bytes.
ID3DXBuffer* CreateBuffer(const void* data, size_t size);

}  // namespace d3d9gl
