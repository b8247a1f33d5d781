// GLSL of the generated fixed-function stages, made from their keys (FixedFunctionKey.h). The
// code keeps the layer's stage convention (ShaderCompiler.h): vertex inputs at the declaration
// locations, varyings COLOR0..1 and TEXCOORD0..7, Direct3D clip space with its pixel centres,
// so that a generated stage links with a shader of the other stage. The values the code reads
// are the uniforms named below, filled at each draw from the device's states.
#pragma once
#include "platform/d3d9gl/FixedFunctionKey.h"

#include <string>

namespace d3d9gl {

// Uniforms of the generated code; arrays hold one entry per light, stage or plane.
enum FixedUniform : int {
    kUniformWorld,                // mat4: world
    kUniformWorldView,            // mat4: world x view
    kUniformWorldViewProjection,  // mat4
    kUniformNormalMatrix,         // mat3: normals to camera space
    kUniformViewport,             // vec4: x, y, width, height in pixels
    kUniformTextureMatrix,        // mat4[8]
    kUniformClipPlane,            // vec4[6]: world-space planes
    kUniformFog,                  // vec4: start, end, density
    kUniformPointSize,            // vec4: size, minimum, maximum
    kUniformPointScale,           // vec4: A, B, C
    kUniformAmbient,              // vec4: the ambient render state
    kUniformMaterialDiffuse,      // vec4 each
    kUniformMaterialAmbient,
    kUniformMaterialSpecular,
    kUniformMaterialEmissive,
    kUniformMaterialPower,        // float
    kUniformLightDiffuse,         // vec4[8] each
    kUniformLightSpecular,
    kUniformLightAmbient,
    kUniformLightPosition,        // camera space, w = range
    kUniformLightDirection,       // camera space, towards where the light shines, w = falloff
    kUniformLightAttenuation,     // attenuation 0, 1, 2
    kUniformLightSpot,            // cos(theta / 2), cos(phi / 2)
    kUniformTextureFactor,        // vec4
    kUniformStageConstant,        // vec4[8]
    kUniformFogColor,             // vec4
    kUniformAlphaReference,       // float, 0..255
    kUniformBumpEnvMatrix,        // vec4[8]: each stage's bump-environment matrix (m00, m01, m10, m11)
    kUniformTexture,              // samplers, one per stage: name + stage number
    kFixedUniformCount
};
// The GLSL name of a uniform (the samplers: "ff_texture" followed by the stage).
const char* FixedUniformName(FixedUniform uniform);

// The complete text of each stage, #version line included.
std::string FixedVertexSource(const VertexKey& key);
std::string FixedPixelSource(const PixelKey& key);

// The main() added to a shader whose own main was renamed ff_shaderMain: clip distances of
// the planes in the mask from gl_Position (clip-space planes), or on the pixel shader's colour
// output the blend with the fog colour by the vertex side's FOG and then the alpha test with
// the comparison (0 = none); empty when the pixel shader has no vec4 output.
std::string ClipDistanceStep(uint32_t planeMask);
std::string PixelShaderStep(const std::string& pixelSource, uint32_t comparison, bool fog);

// The components of each convention varying that a shader's text declares with the qualifier
// ("in" or "out"), in the order of kVaryings.
void ReadVaryings(const std::string& source, const char* qualifier, uint8_t sizes[kVaryings]);

}  // namespace d3d9gl
