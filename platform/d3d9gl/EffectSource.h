// The effect file format of the layer and its parser. An effect file is text:
//
//   Preprocessing (before anything else, over the whole file): #include "name" / <name> through
//   the include handler (16 deep at most); #define NAME value (joins the macro list); #ifdef,
//   #ifndef, #else, #endif against the macro list. Other directives are errors. Comments are
//   // and /* */.
//
//   Parameters:   [shared] type name[N] [: SEMANTIC] [<annotations>] [= value];
//       type: bool, int, float, float2, float3, float4, float4x4, texture; N is a number or a
//       macro. value: a number, true/false, or { v, v, ... } (matrices row by row, arrays
//       element by element). "shared" parameters live in the effect pool: same name, one value.
//   Annotations:  < type name = value; ... >  with type bool, int, float or string ("text").
//   Samplers:     sampler2D | samplerCUBE | sampler3D name = sampler_state { Texture = param;
//                 State = value; ... };  Samplers take texture stages 0, 1, ... in declaration
//                 order; the stages see them as GLSL samplers of that name and binding.
//   Stages:       vertex Name { GLSL } / pixel Name { GLSL }: the source of one stage in the
//                 shader-stage convention of ShaderCompiler.h whose entry is `void Name()`.
//                 The parameters and samplers a stage names are declared for it (uniforms
//                 in parameter declaration order on the lowest free registers: bool to bool,
//                 int to int4, float types to float4 registers, a float4x4 four, one per
//                 column); a stage is compiled (vs_2_0 / ps_2_0) with the effect's macro list
//                 and created once. A stage that fails leaves the techniques that use it
//                 invalid (ValidateTechnique) and its error text among the effect's warnings.
//   Techniques:   technique Name [<annotations>] { pass [Name] [<annotations>] { assignments } ... }
//   Assignments:  State[index] = value;  where value is a number, true/false, a value name of
//                 the state (SrcAlpha, Less, Linear, ...), { v, ... } or a parameter's name:
//       render states (ZEnable, AlphaBlendEnable, SrcBlend, CullMode, ...; EffectStates.cpp);
//       stage states ColorOp[n], AlphaArg1[n], ...; sampler states MinFilter[n], AddressU[n], ...;
//       Texture[n] = texture parameter; VertexShader / PixelShader = stage name (declared
//       above) or null;
//       LightEnable[n], LightType[n], LightDiffuse[n], LightSpecular[n], LightAmbient[n],
//       LightPosition[n], LightDirection[n], LightRange[n], LightFalloff[n],
//       LightAttenuation0..2[n], LightTheta[n], LightPhi[n]; MaterialDiffuse, MaterialAmbient,
//       MaterialSpecular, MaterialEmissive, MaterialPower; WorldTransform[0], ViewTransform,
//       ProjectionTransform, TextureTransform[n] (float4x4 parameters or 16 numbers); FVF;
//       NPatchMode.
//
// A pass applies its assignments in file order (light and material fields are gathered and
// set once after them), then binds the textures and sampler states of the samplers its stages
// read, then uploads the constants of its stages.
//
// Any error (an unterminated block, an unknown state or type, an annotation whose value is
// not of its type, a parameter reference of the wrong type) fails the parse with the file
// name and line.
#pragma once
#include "platform/d3d9gl/ShaderCode.h"

#include <string>
#include <vector>

namespace d3d9gl {

enum class EffectType : uint32_t { Bool, Int, Float, Float2, Float3, Float4, Float4x4, Texture, String };

struct EffectAnnotationSource {
    std::string name;
    EffectType type = EffectType::Int;
    int32_t intValue = 0;  // bool and int
    float floatValue = 0.0f;
    std::string text;
};

struct EffectParameterSource {
    std::string name;
    std::string semantic;
    EffectType type = EffectType::Float;
    uint32_t elements = 0;  // 0: no array
    bool shared = false;
    std::vector<EffectAnnotationSource> annotations;
    std::vector<double> initial;  // empty: zero
};

struct EffectStateValue {
    uint32_t state = 0;
    uint32_t value = 0;
};

struct EffectSamplerSource {
    std::string name;
    std::string glslType;  // sampler2D, samplerCube, sampler3D
    int texture = -1;      // parameter index
    std::vector<EffectStateValue> states;
};

struct EffectStageSource {
    std::string name;
    ShaderStage stage = ShaderStage::Vertex;
    std::string text;
    int line = 0;
};

enum class EffectAssignmentKind : uint32_t {
    RenderState,
    StageState,
    SamplerState,
    Texture,
    VertexShader,
    PixelShader,
    LightEnable,
    LightField,
    MaterialField,
    Transform,
    Fvf,
    NPatchMode,
};

// What a state receives: literal numbers, or a parameter (index) read when the pass applies.
struct EffectAssignment {
    EffectAssignmentKind kind = EffectAssignmentKind::RenderState;
    uint32_t state = 0;  // the state, field offset or transform
    uint32_t index = 0;  // stage, sampler or light
    bool floatBits = false;  // a DWORD state that holds a float
    std::vector<double> numbers;
    int parameter = -1;
    int stage = -1;  // VertexShader / PixelShader: stage index, -1 for null
};

struct EffectPassSource {
    std::string name;
    std::vector<EffectAnnotationSource> annotations;
    std::vector<EffectAssignment> assignments;
    int vertexStage = -1;
    int pixelStage = -1;
};

struct EffectTechniqueSource {
    std::string name;
    std::vector<EffectAnnotationSource> annotations;
    std::vector<EffectPassSource> passes;
};

struct EffectSource {
    std::vector<EffectParameterSource> parameters;
    std::vector<EffectSamplerSource> samplers;
    std::vector<EffectStageSource> stages;
    std::vector<EffectTechniqueSource> techniques;
    std::vector<std::pair<std::string, std::string>> defines;  // the macro list with the file's own
};

// Light and material fields: the float offset into D3DLIGHT9 / D3DMATERIAL9 and the count.
struct EffectField {
    uint32_t offset = 0;
    uint32_t count = 1;
};

// False with the error text when the file is not a valid effect.
bool ParseEffect(const char* text, size_t length, const D3DXMACRO* defines, ID3DXInclude* include,
                 EffectSource& effect, std::string& error);

}  // namespace d3d9gl
