/*
 * Turns a vertex or pixel key into the text of a GLSL shader, one string append at a time, without
 * calling OpenGL. FixedVertexSource and FixedPixelSource each write a whole shader. Both take
 * their varying names and vector types from the same tables, which is what lets the two stages
 * link. ClipDistanceStep and PixelShaderStep instead write a main() that first calls ff_shaderMain
 * and then adds clipping, fog or the alpha test. ReadVaryings goes the other way and recovers
 * varying sizes from existing shader text.
 */
#include "platform/d3d9gl/FixedFunctionSource.h"

#include "platform/d3d9gl/GlDrawState.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace d3d9gl {

namespace {

// Indexed directly by FixedUniform, so the order must follow the enum. The compiler doesn't notice
// a swapped pair, and a missing entry would leave a null pointer at the end.
constexpr const char* kUniformNames[kFixedUniformCount] = {
    "ff_world",          "ff_worldView",        "ff_worldViewProjection", "ff_normalMatrix",    "ff_viewport",
    "ff_textureMatrix",  "ff_clipPlane",        "ff_fog",                 "ff_pointSize",       "ff_pointScale",
    "ff_ambient",        "ff_materialDiffuse",  "ff_materialAmbient",     "ff_materialSpecular", "ff_materialEmissive",
    "ff_materialPower",  "ff_lightDiffuse",     "ff_lightSpecular",       "ff_lightAmbient",    "ff_lightPosition",
    "ff_lightDirection", "ff_lightAttenuation", "ff_lightSpot",           "ff_textureFactor",   "ff_stageConstant",
    "ff_fogColor",       "ff_alphaReference",   "ff_bumpEnvMatrix",       "ff_texture",
};

// The position is the varying slot used in the keys: 0 and 1 are the colours, 2 + n is TEXCOORDn.
// FOG has to stay last, because the declaration loops stop at kFogVarying and handle it apart.
constexpr const char* kVaryingNames[kVaryings] = {"COLOR0",    "COLOR1",    "TEXCOORD0", "TEXCOORD1", "TEXCOORD2",
                                                  "TEXCOORD3", "TEXCOORD4", "TEXCOORD5", "TEXCOORD6", "TEXCOORD7",
                                                  "FOG"};
// This table and kSwizzles are both indexed by component count, so a declaration and its
// assignment agree: size 2 gives "out vec2 TEXCOORD0" and "TEXCOORD0 = coords.xy".
constexpr const char* kVectorTypes[5] = {"", "float", "vec2", "vec3", "vec4"};
constexpr const char* kSwizzles[5] = {"", ".x", ".xy", ".xyz", ""};

std::string Number(int value)
{
    return std::to_string(value);
}

// Convention varying i of the given size read as a vec4, or a default when it is absent.
std::string Widened(int varying, int size, const char* absent)
{
    const std::string name = kVaryingNames[varying];
    switch (size) {
    case 0: return absent;
    case 1: return "vec4(" + name + ", 0.0, 0.0, 1.0)";
    case 2: return "vec4(" + name + ", 0.0, 1.0)";
    case 3: return "vec4(" + name + ", 1.0)";
    default: return name;
    }
}

// ---- vertex stage -------------------------------------------------------------------------

// A texture coordinate input of the given size as Direct3D widens it for the texture matrix:
// the component after the last one is 1.
std::string PaddedInput(int set, int size)
{
    const std::string name = "in_TEXCOORD" + Number(set);
    // Unlike Widened, the 1 directly follows the last component. For a two-component set the
    // result is (u, v, 1, 0), so the third column of the texture matrix acts as a translation of u
    // and v.
    switch (size) {
    case 0: return "vec4(0.0)";
    case 1: return "vec4(" + name + ".x, 1.0, 0.0, 0.0)";
    case 2: return "vec4(" + name + ".xy, 1.0, 0.0)";
    case 3: return "vec4(" + name + ".xyz, 1.0)";
    default: return name;
    }
}

// The returned names are locals of the generated main(), set from the vertex colours or their
// defaults. Any source other than 1 or 2 selects the material uniform.
const char* MaterialColor(uint8_t source, const char* material)
{
    return source == 1 ? "diffuse" : source == 2 ? "specular" : material;
}

// Appends one light's contribution to ambientSum, diffuseSum and specularSum, which
// FixedVertexSource declares beforehand along with view and normal. The braces around the block
// let every light reuse the same local names.
void LightTerms(const VertexKey& key, int light, std::string& out)
{
    const std::string i = "[" + Number(light) + "]";
    out += "    {\n";
    if (key.lights[light] == D3DLIGHT_DIRECTIONAL) {
        out += "        vec3 toLight = normalize(-ff_lightDirection" + i + ".xyz);\n";
        out += "        float attenuation = 1.0;\n";
    } else {
        out += "        vec3 offset = ff_lightPosition" + i + ".xyz - view.xyz;\n";
        out += "        float dist = length(offset);\n";
        // The lower bound covers a vertex exactly at the light: offset is zero there, so toLight
        // becomes the zero vector instead of a division by zero.
        out += "        vec3 toLight = offset / max(dist, 1e-20);\n";
        out += "        vec3 a = ff_lightAttenuation" + i + ".xyz;\n";
        // Past the range in w the light contributes nothing. Within it, factors (1, 0, 0.01) at
        // distance 10 give 1 / (1 + 1) = 0.5.
        out += "        float attenuation = dist > ff_lightPosition" + i +
               ".w ? 0.0 : 1.0 / max(a.x + a.y * dist + a.z * dist * dist, 1e-20);\n";
        if (key.lights[light] == D3DLIGHT_SPOT) {
            // rho is the cosine of the angle between the spot's axis and the ray to the vertex, so
            // a larger value means closer to the axis. With a cone of (0.9, 0.7), rho 0.95 is
            // fully lit, 0.6 is dark, and 0.8 gives 0.5 raised to the falloff in
            // ff_lightDirection.w.
            out += "        float rho = dot(normalize(ff_lightDirection" + i + ".xyz), -toLight);\n";
            out += "        vec2 cone = ff_lightSpot" + i + ".xy;\n";
            out += "        float spot = rho > cone.x ? 1.0 : rho <= cone.y ? 0.0 : "
                   "pow(clamp((rho - cone.y) / max(cone.x - cone.y, 1e-20), 0.0, 1.0), ff_lightDirection" +
                   i + ".w);\n";
            out += "        attenuation *= spot;\n";
        }
    }
    out += "        float lambert = max(dot(normal, toLight), 0.0);\n";
    // Ambient light is attenuated but not scaled by lambert, so it also reaches surfaces turned
    // away from the light.
    out += "        ambientSum += ff_lightAmbient" + i + ".rgb * attenuation;\n";
    out += "        diffuseSum += ff_lightDiffuse" + i + ".rgb * lambert * attenuation;\n";
    if (key.specular) {
        // Without a local viewer the eye is taken to be infinitely far away, so every vertex uses
        // the same direction, against the +z view axis.
        out += key.localViewer ? "        vec3 toEye = normalize(-view.xyz);\n" : "        vec3 toEye = vec3(0.0, 0.0, -1.0);\n";
        out += "        vec3 halfway = normalize(toLight + toEye);\n";
        // A surface turned away gets no highlight even where the half vector would give one. The
        // power test also avoids pow(0, 0), which GLSL leaves undefined, so a power of 0 means no
        // highlight.
        out += "        if (lambert > 0.0 && ff_materialPower > 0.0)\n";
        out += "            specularSum += ff_lightSpecular" + i +
               ".rgb * pow(max(dot(normal, halfway), 0.0), ff_materialPower) * attenuation;\n";
    }
    out += "    }\n";
}

// The three generated sources use normal, view and eyeRay, so main() must have declared them
// first. A pass-through stage reads the set in coords.index, not its own number: stage 1 with
// index 0 reads in_TEXCOORD0. A set of size 0 becomes a constant, so no undeclared input is named.
std::string CoordExpression(const VertexKey& key, int stage)
{
    const StageCoordKey& coords = key.coords[stage];
    switch (coords.source) {
    case CoordSource::CameraNormal: return "vec4(normal, 1.0)";
    case CoordSource::CameraPosition: return "vec4(view.xyz, 1.0)";
    case CoordSource::CameraReflection: return "vec4(reflect(eyeRay, normal), 1.0)";
    default: return PaddedInput(coords.index, key.texcoordSize[coords.index]);
    }
}

// Decides whether main() declares both normal and eyeRay. It is also true for CameraPosition,
// which reads only view.
bool NeedsNormal(const VertexKey& key)
{
    for (int stage = 0; stage < key.coordStages; ++stage)
        if (key.coords[stage].source != CoordSource::PassThrough)
            return true;
    return key.lighting != 0;
}

}  // namespace

const char* FixedUniformName(FixedUniform uniform)
{
    return kUniformNames[uniform];
}

// The order of the statements in main() matters: position and view come first because normals,
// lights, fog and point size build on them, and the colour outputs are written after lighting has
// replaced diffuse and specular.
std::string FixedVertexSource(const VertexKey& key)
{
    std::string out = "#version 450 compatibility\n";
    out += "in vec4 in_POSITION0;\n";
    // Optional inputs are declared under the same key fields that later guard their use, so the
    // body doesn't name an input that has no declaration.
    if (key.normal)
        out += "in vec4 in_NORMAL0;\n";
    if (key.color0)
        out += "in vec4 in_COLOR0;\n";
    if (key.color1)
        out += "in vec4 in_COLOR1;\n";
    for (int set = 0; set < 8; ++set)
        if (key.texcoordSize[set])
            out += "in vec4 in_TEXCOORD" + Number(set) + ";\n";
    // Outputs: all of them for the generated pixel side, else what the pixel shader reads.
    const bool ownPixel = std::all_of(key.varyings, key.varyings + kVaryings, [](uint8_t size) { return size == 0; });
    for (int varying = 0; varying < kFogVarying; ++varying) {
        const int size = ownPixel ? 4 : key.varyings[varying];
        // For the generated pixel side each output is a vec4 and coordinates stop at coordStages:
        // with one stage that is COLOR0, COLOR1 and TEXCOORD0. For a pixel shader the sizes in the
        // key decide alone, since a declared type has to match on both sides of the link.
        if (size && (varying < 2 || !ownPixel || varying - 2 < key.coordStages))
            out += std::string("out ") + kVectorTypes[size] + " " + kVaryingNames[varying] + ";\n";
    }
    // Declared and written whatever the fog state, so a pixel stage that blends fog finds its
    // input.
    out += "out float FOG;\n";
    out += "uniform mat4 ff_world, ff_worldView, ff_worldViewProjection;\n"
           "uniform mat3 ff_normalMatrix;\n"
           "uniform vec4 ff_viewport;\n" + PixelCentreBlockSource() +
           "uniform mat4 ff_textureMatrix[8];\n"
           "uniform vec4 ff_clipPlane[6];\n"
           "uniform vec4 ff_fog, ff_pointSize, ff_pointScale;\n";
    if (key.lighting)
        out += "uniform vec4 ff_ambient, ff_materialDiffuse, ff_materialAmbient, ff_materialSpecular, "
               "ff_materialEmissive;\n"
               "uniform float ff_materialPower;\n"
               "uniform vec4 ff_lightDiffuse[8], ff_lightSpecular[8], ff_lightAmbient[8], ff_lightPosition[8], "
               "ff_lightDirection[8], ff_lightAttenuation[8], ff_lightSpot[8];\n";
    out += "void main()\n{\n";
    out += std::string("    vec4 diffuse = ") + (key.color0 ? "in_COLOR0" : "vec4(1.0)") + ";\n";
    out += std::string("    vec4 specular = ") + (key.color1 ? "in_COLOR1" : "vec4(0.0)") + ";\n";
    out += "    vec4 position = vec4(in_POSITION0.xyz, 1.0);\n";
    // The w of such a vertex already holds 1/w. In an 800 x 600 viewport at the origin, pixel
    // (400, 300) maps to (0, 0), and y = 0 maps to +1 because y is flipped. Multiplying by w
    // cancels the later perspective divide but keeps interpolation perspective-correct. A stored 0
    // is replaced by w = 1 to avoid dividing by it.
    if (key.positionT) {
        // Screen x, y in pixels, z as depth, 1/w: back to clip space on Direct3D pixel centres.
        out += "    float w = in_POSITION0.w != 0.0 ? 1.0 / in_POSITION0.w : 1.0;\n"
               "    vec2 screen = in_POSITION0.xy - ff_viewport.xy;\n"
               "    gl_Position = vec4(vec2(screen.x / ff_viewport.z * 2.0 - 1.0, 1.0 - screen.y / ff_viewport.w * 2.0) + "
               "d3d_pixelCentre.xy, in_POSITION0.z, 1.0) * w;\n"
               "    vec4 view = position;\n";
    } else {
        // The pixel centre offset is multiplied by w so that it is the same distance on screen for
        // every vertex after the perspective divide.
        out += "    vec4 view = ff_worldView * position;\n"
               "    gl_Position = ff_worldViewProjection * position;\n"
               "    gl_Position.xy += d3d_pixelCentre.xy * gl_Position.w;\n";
    }
    if (NeedsNormal(key)) {
        // A vertex without a normal gets the zero vector, which makes lambert 0 for each light and
        // leaves only the ambient and emissive parts.
        out += key.normal ? "    vec3 normal = ff_normalMatrix * in_NORMAL0.xyz;\n" : "    vec3 normal = vec3(0.0);\n";
        // With lighting off, the normal is used only for texture coordinates and is normalized
        // regardless of the key's flag. The length test passes a zero normal through, since
        // normalizing it would divide by zero.
        if (key.normalizeNormals || !key.lighting)
            out += "    normal = length(normal) > 0.0 ? normalize(normal) : normal;\n";
        out += key.localViewer ? "    vec3 eyeRay = normalize(view.xyz);\n" : "    vec3 eyeRay = vec3(0.0, 0.0, 1.0);\n";
    }
    if (key.lighting) {
        out += "    vec3 ambientSum = ff_ambient.rgb, diffuseSum = vec3(0.0), specularSum = vec3(0.0);\n";
        // A light type of 0 marks an unused slot, and no code is written for it.
        for (int light = 0; light < kFixedLights; ++light)
            if (key.lights[light])
                LightTerms(key, light, out);
        // The four material colours are copied before diffuse and specular are overwritten below,
        // because any of them may come from those vertex colours.
        out += std::string("    vec4 materialDiffuse = ") + MaterialColor(key.diffuseSource, "ff_materialDiffuse") +
               ";\n";
        out += std::string("    vec4 materialAmbient = ") + MaterialColor(key.ambientSource, "ff_materialAmbient") +
               ";\n";
        out += std::string("    vec4 materialSpecular = ") +
               MaterialColor(key.specularSource, "ff_materialSpecular") + ";\n";
        out += std::string("    vec4 materialEmissive = ") +
               MaterialColor(key.emissiveSource, "ff_materialEmissive") + ";\n";
        // The alpha comes from the material's diffuse colour alone; lights don't change it.
        out += "    vec4 lit = vec4(clamp(materialEmissive.rgb + materialAmbient.rgb * ambientSum + "
               "materialDiffuse.rgb * diffuseSum, 0.0, 1.0), clamp(materialDiffuse.a, 0.0, 1.0));\n";
        out += key.specular ? "    specular = vec4(clamp(materialSpecular.rgb * specularSum, 0.0, 1.0), "
                              "clamp(materialSpecular.a, 0.0, 1.0));\n"
                            : "    specular = vec4(0.0);\n";
        out += "    diffuse = lit;\n";
    }
    // Fog factor: 1 keeps the colour. Without a vertex formula it is the specular alpha.
    if (key.fogMode == D3DFOG_NONE) {
        // Reads the input and not the local specular, whose alpha lighting may have replaced by
        // now.
        out += std::string("    FOG = ") + (key.color1 ? "in_COLOR1.a" : "1.0") + ";\n";
    } else {
        out += std::string("    float fogDistance = ") + (key.rangeFog ? "length(view.xyz)" : "abs(view.z)") + ";\n";
        // ff_fog holds start, end and density. Linear fog from 10 to 50 at distance 20 gives (50 -
        // 20) / (50 - 10) = 0.75. Distances before the start or past the end fall outside 0..1 and
        // are brought back by the clamp below. The last branch is the squared exponential.
        if (key.fogMode == D3DFOG_LINEAR)
            out += "    FOG = (ff_fog.y - fogDistance) / (ff_fog.y - ff_fog.x);\n";
        else if (key.fogMode == D3DFOG_EXP)
            out += "    FOG = exp(-ff_fog.z * fogDistance);\n";
        else
            out += "    FOG = exp(-(ff_fog.z * fogDistance) * (ff_fog.z * fogDistance));\n";
        out += "    FOG = clamp(FOG, 0.0, 1.0);\n";
    }
    // Takes the vertex in world space, matching world-space planes. Planes outside the mask get no
    // statement, so their distance stays unwritten.
    for (int plane = 0; plane < kFixedClipPlanes; ++plane)
        if (key.clipPlanes & (1u << plane))
            out += "    gl_ClipDistance[" + Number(plane) + "] = dot(ff_world * position, ff_clipPlane[" +
                   Number(plane) + "]);\n";
    if (key.points) {
        // A scaled size is relative to the viewport height: size 0.5, height 600, factors (0, 0,
        // 1) and eye distance 10 give 0.5 * 600 * 0.1 = 30 pixels. The limits in ff_pointSize.y
        // and .z apply to both branches.
        if (key.pointScale)
            out += "    float eyeDistance = length(view.xyz);\n"
                   "    float size = ff_pointSize.x * ff_viewport.w * sqrt(1.0 / max(ff_pointScale.x + ff_pointScale.y "
                   "* eyeDistance + ff_pointScale.z * eyeDistance * eyeDistance, 1e-20));\n";
        else
            out += "    float size = ff_pointSize.x;\n";
        out += "    gl_PointSize = clamp(size, ff_pointSize.y, ff_pointSize.z);\n";
    }
    // Texture coordinates of each stage: source, then the stage's texture matrix.
    const int coordOutputs = ownPixel ? key.coordStages : kFixedStages;
    // Stage n writes TEXCOORDn whichever set it reads. For a pixel shader the loop covers all
    // stages and skips varyings of size 0, which have no declared output to write to.
    for (int stage = 0; stage < coordOutputs; ++stage) {
        const int size = ownPixel ? 4 : key.varyings[2 + stage];
        if (!size)
            continue;
        out += "    {\n        vec4 coords = " + CoordExpression(key, stage) + ";\n";
        // A count of 0 means the stage's texture matrix is off and the coordinates pass through
        // unchanged.
        if (key.coords[stage].count)
            out += "        coords = ff_textureMatrix[" + Number(stage) + "] * coords;\n";
        out += std::string("        TEXCOORD") + Number(stage) + " = coords" + kSwizzles[size] + ";\n    }\n";
    }
    for (int color = 0; color < 2; ++color) {
        const int size = ownPixel ? 4 : key.varyings[color];
        if (size)
            out += std::string("    ") + kVaryingNames[color] + " = " + (color ? "specular" : "diffuse") +
                   kSwizzles[size] + ";\n";
    }
    out += "}\n";
    return out;
}

// ---- pixel stage --------------------------------------------------------------------------

namespace {

// Gives the GLSL for one stage argument: the low four bits choose the source and the flag bits
// modify it. Complement adds its own parentheses so that a following swizzle covers the whole
// difference, as in "(vec4(1.0) - texel).aaaa". Operation relies on this, because it appends ".a"
// or ".rgb" to arguments directly.
std::string Argument(uint8_t argument, int stage, const StageKey& key)
{
    std::string value;
    switch (argument & 0x0F) {
    case D3DTA_DIFFUSE: value = "diffuse"; break;
    case D3DTA_CURRENT: value = "current"; break;
    // A stage without a texture reads opaque black from it.
    case D3DTA_TEXTURE: value = key.texture != kNoTexture ? "texel" : "vec4(0.0, 0.0, 0.0, 1.0)"; break;
    case D3DTA_TFACTOR: value = "ff_textureFactor"; break;
    case D3DTA_SPECULAR: value = "specular"; break;
    case D3DTA_TEMP: value = "temp"; break;
    case D3DTA_CONSTANT: value = "ff_stageConstant[" + Number(stage) + "]"; break;
    default: value = "current"; break;
    }
    if (argument & D3DTA_COMPLEMENT)
        value = "(vec4(1.0) - " + value + ")";
    if (argument & D3DTA_ALPHAREPLICATE)
        value = value + ".aaaa";
    return value;
}

// The result of an operation on vec4 arguments (the caller keeps rgb or a).
std::string Operation(uint8_t op, const std::string& a0, const std::string& a1, const std::string& a2,
                      const StageKey& key)
{
    // An untextured stage declares no texel, so the alpha is the constant 1.0, in line with the
    // opaque black that Argument returns.
    const std::string textureAlpha = key.texture != kNoTexture ? "texel.a" : "1.0";
    // Many results are bare sums or products, so the caller has to put parentheses around them
    // before taking .rgb or .a. In the blends the factor weighs the first argument: 1 gives a1 and
    // 0 gives a2.
    switch (op) {
    case D3DTOP_SELECTARG1: return a1;
    case D3DTOP_SELECTARG2: return a2;
    case D3DTOP_MODULATE: return a1 + " * " + a2;
    case D3DTOP_MODULATE2X: return a1 + " * " + a2 + " * 2.0";
    case D3DTOP_MODULATE4X: return a1 + " * " + a2 + " * 4.0";
    case D3DTOP_ADD: return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED: return a1 + " + " + a2 + " - vec4(0.5)";
    case D3DTOP_ADDSIGNED2X: return "(" + a1 + " + " + a2 + " - vec4(0.5)) * 2.0";
    case D3DTOP_SUBTRACT: return a1 + " - " + a2;
    case D3DTOP_ADDSMOOTH: return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    case D3DTOP_BLENDDIFFUSEALPHA: return "mix(" + a2 + ", " + a1 + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA: return "mix(" + a2 + ", " + a1 + ", " + textureAlpha + ")";
    case D3DTOP_BLENDFACTORALPHA: return "mix(" + a2 + ", " + a1 + ", ff_textureFactor.a)";
    case D3DTOP_BLENDTEXTUREALPHAPM: return a1 + " + " + a2 + " * (1.0 - " + textureAlpha + ")";
    case D3DTOP_BLENDCURRENTALPHA: return "mix(" + a2 + ", " + a1 + ", current.a)";
    case D3DTOP_MODULATEALPHA_ADDCOLOR: return a1 + " + " + a1 + ".a * " + a2;
    case D3DTOP_MODULATECOLOR_ADDALPHA: return a1 + " * " + a2 + " + vec4(" + a1 + ".a)";
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR: return "(1.0 - " + a1 + ".a) * " + a2 + " + " + a1;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA: return "(vec4(1.0) - " + a1 + ") * " + a2 + " + vec4(" + a1 + ".a)";
    // The arguments store signed vectors as 0..1. Subtracting 0.5 from each and multiplying by 4
    // equals expanding both to -1..1: (1, 0.5, 0.5) with itself gives 4 * 0.25 = 1.
    case D3DTOP_DOTPRODUCT3: return "vec4(4.0 * dot(" + a1 + ".rgb - vec3(0.5), " + a2 + ".rgb - vec3(0.5)))";
    case D3DTOP_MULTIPLYADD: return a0 + " + " + a1 + " * " + a2;
    case D3DTOP_LERP: return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    // Premodulation and bump mapping change the next stage's inputs, which the layer doesn't
    // model: the stage passes its first argument.
    default: return a1;
    }
}

// Indexed by the D3DCMP value. The first two places only fill the gap up to D3DCMP_LESS, as
// AlphaTest returns before using them.
constexpr const char* kComparisons[] = {"", "", "<", "==", "<=", ">", "!=", ">="};

// Direct3D compares the alpha as a byte with the reference.
std::string AlphaTest(const std::string& color, uint32_t comparison)
{
    if (comparison == D3DCMP_NEVER)
        return "    discard;\n";
    // No comparison and "always pass" both need no statement, and the bounds keep the table index
    // within the six real operators.
    if (comparison < D3DCMP_LESS || comparison >= D3DCMP_ALWAYS)
        return "";
    // The operator states when a pixel passes, hence the negation before discard. Adding 0.5
    // before floor rounds to the nearest byte: alpha 0.5 becomes floor(128.0) = 128, which passes
    // ">=" against a reference of 128.
    return "    if (!(floor(" + color + ".a * 255.0 + 0.5) " + kComparisons[comparison] +
           " ff_alphaReference))\n        discard;\n";
}

const char* SamplerType(uint8_t kind)
{
    return kind == kTextureCube ? "samplerCube" : kind == kTexture3D ? "sampler3D" : "sampler2D";
}

// Expects the local variable coordsN of the same stage to be declared already. For point sprites
// it uses the position within the point instead, with y flipped, and skips projection.
std::string SampleCoords(const StageKey& key, int stage, bool pointSprite)
{
    const std::string coords = pointSprite ? "vec4(gl_PointCoord.x, 1.0 - gl_PointCoord.y, 0.0, 1.0)"
                                           : "coords" + Number(stage);
    // Has to agree with SamplerType: a sampler2D takes two components, the cube and volume
    // samplers take three.
    const char* swizzle = key.texture == kTexture2D ? ".xy" : ".xyz";
    // projected counts components from 1, while the GLSL index counts from 0: a value of 3 on a 2D
    // texture gives "coords0.xy / coords0[2]".
    if (key.projected && !pointSprite)
        return coords + swizzle + " / coords" + Number(stage) + "[" + Number(key.projected - 1) + "]";
    return coords + swizzle;
}

}  // namespace

// Writes one block per texture stage, chained through current and temp, followed by specular, fog,
// alpha test and output. With vertexOutputs set, the varyings it reads are vec4, as
// FixedVertexSource declares them for a generated pixel side. Otherwise their sizes come from the
// key and Widened fills the missing components.
std::string FixedPixelSource(const PixelKey& key)
{
    std::string out = "#version 450 compatibility\n";
    for (int varying = 0; varying < kFogVarying; ++varying) {
        int size = key.vertexOutputs ? 4 : key.varyings[varying];
        // Against the generated vertex side, a coordinate is declared only if its stage exists and
        // has a texture, since nothing else reads it.
        if (varying >= 2 && key.vertexOutputs &&
            (varying - 2 >= key.stageCount || key.stages[varying - 2].texture == kNoTexture))
            size = 0;
        // The pixel side's qualifier decides the interpolation; the first vertex provokes.
        const char* interpolation = key.flatColors && varying < 2 ? "flat " : "";
        if (size)
            out += std::string(interpolation) + "in " + kVectorTypes[size] + " " + kVaryingNames[varying] + ";\n";
    }
    if (key.fog)
        out += "in float FOG;\n";
    out += "out vec4 ff_color;\n"
           "uniform vec4 ff_textureFactor;\n"
           "uniform vec4 ff_stageConstant[8];\n"
           "uniform vec4 ff_fogColor;\n"
           "uniform float ff_alphaReference;\n";
    for (int stage = 0; stage < key.stageCount; ++stage)
        if (key.stages[stage].texture != kNoTexture)
            out += std::string("uniform ") + SamplerType(key.stages[stage].texture) + " ff_texture" + Number(stage) +
                   ";\n";
    out += "void main()\n{\n";
    out += "    vec4 diffuse = " + (key.vertexOutputs ? std::string("COLOR0") : Widened(0, key.varyings[0], "vec4(1.0)")) +
           ";\n";
    out += "    vec4 specular = " +
           (key.vertexOutputs ? std::string("COLOR1") : Widened(1, key.varyings[1], "vec4(0.0)")) + ";\n";
    // Starting current at the diffuse colour means that a first stage asking for the previous
    // result gets the vertex colour. With no stages at all, the diffuse colour is the result.
    out += "    vec4 current = diffuse, temp = vec4(0.0);\n";
    for (int stage = 0; stage < key.stageCount; ++stage) {
        const StageKey& s = key.stages[stage];
        // The braces give each stage its own texel, color and alpha, while current and temp live
        // outside and carry results between stages.
        out += "    {\n";
        if (s.texture != kNoTexture) {
            const int varying = 2 + stage;
            out += "        vec4 coords" + Number(stage) + " = " +
                   (key.vertexOutputs ? std::string(kVaryingNames[varying])
                                      : Widened(varying, key.varyings[varying], "vec4(0.0)")) +
                   ";\n";
            out += "        vec4 texel = texture(ff_texture" + Number(stage) + ", " +
                   SampleCoords(s, stage, key.pointSprite != 0) + ");\n";
        }
        const std::string color = Operation(s.colorOp, Argument(s.colorArg0, stage, s), Argument(s.colorArg1, stage, s),
                                            Argument(s.colorArg2, stage, s), s);
        // Each stage is clamped before the next one reads it: 0.5 * 0.75 * 4 = 1.5 is passed on as
        // 1.0.
        out += "        vec3 color = clamp((" + color + ").rgb, 0.0, 1.0);\n";
        // A dot product also supplies the alpha, so it is tested first and the stage's alpha
        // operation is ignored. With that operation disabled, the alpha of current is kept.
        if (s.colorOp == D3DTOP_DOTPRODUCT3) {
            out += "        float alpha = color.r;\n";
        } else if (s.alphaOp == D3DTOP_DISABLE) {
            out += "        float alpha = current.a;\n";
        } else {
            const std::string alpha = Operation(s.alphaOp, Argument(s.alphaArg0, stage, s),
                                                Argument(s.alphaArg1, stage, s), Argument(s.alphaArg2, stage, s), s);
            out += "        float alpha = clamp((" + alpha + ").a, 0.0, 1.0);\n";
        }
        // Colour and alpha are assigned together at the end, so both are computed from the old
        // value of current. A stage that writes temp leaves current as it was for the next stage.
        out += std::string("        ") + (s.toTemp ? "temp" : "current") + " = vec4(color, alpha);\n";
        out += "    }\n";
    }
    out += "    vec4 color = current;\n";
    // Specular is added before fog so that highlights fade with distance too. Neither step changes
    // alpha, so the test afterwards sees the alpha of the last stage.
    if (key.specular)
        out += "    color.rgb = clamp(color.rgb + specular.rgb, 0.0, 1.0);\n";
    // A factor of 1 keeps the colour and 0 gives pure fog. The clamp also covers a vertex stage
    // that writes FOG without limiting it.
    if (key.fog)
        out += "    color.rgb = mix(ff_fogColor.rgb, color.rgb, clamp(FOG, 0.0, 1.0));\n";
    out += AlphaTest("color", key.alphaFunc);
    out += "    ff_color = color;\n}\n";
    return out;
}

// ff_shaderMain has to run first because it sets gl_Position. The uniform has the same name as in
// FixedVertexSource, but it is applied to a clip-space position here, so its planes must be
// transformed before they are set.
std::string ClipDistanceStep(uint32_t planeMask)
{
    std::string out = "uniform vec4 ff_clipPlane[6];\nvoid main()\n{\n    ff_shaderMain();\n";
    for (int plane = 0; plane < kFixedClipPlanes; ++plane)
        if (planeMask & (1u << plane))
            out += "    gl_ClipDistance[" + Number(plane) + "] = dot(gl_Position, ff_clipPlane[" + Number(plane) + "]);\n";
    return out + "}\n";
}

// Finds the colour output by scanning the text: for "out vec4 oC0;" the name is oC0. The loop ends
// at the first match, so later vec4 outputs get neither fog nor the alpha test.
std::string PixelShaderStep(const std::string& pixelSource, uint32_t comparison, bool fog)
{
    // The colour output is the shader's one "out vec4".
    auto isWord = [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; };
    std::string output;
    for (size_t at = pixelSource.find("out"); at != std::string::npos && output.empty();
         at = pixelSource.find("out", at + 1)) {
        // Accepts "out" only as a whole word; otherwise "layout" or "output" would match.
        if ((at > 0 && isWord(pixelSource[at - 1])) || at + 3 >= pixelSource.size() || isWord(pixelSource[at + 3]))
            continue;
        size_t type = at + 3;
        while (type < pixelSource.size() && std::isspace(uint8_t(pixelSource[type])))
            ++type;
        // The space required after "vec4" rules out a longer identifier that merely begins with
        // it.
        if (pixelSource.compare(type, 4, "vec4") != 0 || type + 4 >= pixelSource.size() ||
            !std::isspace(uint8_t(pixelSource[type + 4])))
            continue;
        size_t name = type + 4;
        while (name < pixelSource.size() && std::isspace(uint8_t(pixelSource[name])))
            ++name;
        size_t end = name;
        while (end < pixelSource.size() && isWord(pixelSource[end]))
            ++end;
        output = pixelSource.substr(name, end - name);
    }
    if (output.empty())
        return "";
    std::string out;
    if (comparison)
        out += "uniform float ff_alphaReference;\n";
    if (fog) {
        uint8_t reads[kVaryings];
        // The shader may already read FOG, and a second declaration of the same name wouldn't
        // compile, so the input is added only when the scan doesn't find it.
        ReadVaryings(pixelSource, "in", reads);
        if (!reads[kFogVarying])
            out += "in float FOG;\n";
        out += "uniform vec4 ff_fogColor;\n";
    }
    out += "void main()\n{\n    ff_shaderMain();\n";
    // Fog changes only rgb, so the alpha test that follows still uses the alpha the shader wrote.
    if (fog)
        out += "    " + output + ".rgb = mix(ff_fogColor.rgb, " + output + ".rgb, clamp(FOG, 0.0, 1.0));\n";
    return out + AlphaTest(output, comparison) + "}\n";
}

void ReadVaryings(const std::string& source, const char* qualifier, uint8_t sizes[kVaryings])
{
    // Size 0 stands for "not declared", so varyings the scan doesn't meet must start at 0.
    std::memset(sizes, 0, kVaryings);
    const size_t qualifierLength = std::strlen(qualifier);
    auto isWord = [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; };
    auto skipSpace = [&](size_t at) {
        while (at < source.size() && std::isspace(uint8_t(source[at])))
            ++at;
        return at;
    };
    for (size_t at = source.find(qualifier); at != std::string::npos; at = source.find(qualifier, at + 1)) {
        // The qualifier must be a whole word: the "in" inside "point" is skipped.
        if ((at > 0 && isWord(source[at - 1])) || at + qualifierLength >= source.size() ||
            isWord(source[at + qualifierLength]))
            continue;
        size_t typeStart = skipSpace(at + qualifierLength), typeEnd = typeStart;
        while (typeEnd < source.size() && isWord(source[typeEnd]))
            ++typeEnd;
        // The type must directly follow the qualifier. "flat in vec4 COLOR0" is recognised, while
        // a declaration with another word or a matrix type after "in" is passed over.
        const std::string type = source.substr(typeStart, typeEnd - typeStart);
        int size = 0;
        for (int candidate = 1; candidate <= 4; ++candidate)
            if (type == kVectorTypes[candidate])
                size = candidate;
        if (!size)
            continue;
        const size_t nameStart = skipSpace(typeEnd);
        size_t nameEnd = nameStart;
        while (nameEnd < source.size() && isWord(source[nameEnd]))
            ++nameEnd;
        const std::string name = source.substr(nameStart, nameEnd - nameStart);
        // "in vec2 TEXCOORD0;" sets sizes[2] to 2. Names outside the convention are ignored, and
        // if a name is declared twice the later size stays.
        for (int varying = 0; varying < kVaryings; ++varying)
            if (name == kVaryingNames[varying])
                sizes[varying] = uint8_t(size);
    }
}

}  // namespace d3d9gl
