// The draw's programs of the OpenGL device: the bound shader pair, or generated fixed-function
// code for each side without a shader (FixedFunctionKey.h, FixedFunctionSource.h), linked in
// the device's program cache, with the uniforms of the generated code filled from the stored
// states at each draw (each sent only when the program last got other values).
#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlTexture.h"
#include "platform/d3d9gl/StateValue.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

namespace d3d9gl {

namespace {

using Matrix = D3DMATRIX;

// Chooses the vertex and pixel code for a draw, has the pair linked and made current, and brings
// its uniforms and GL switches up to date. UseDrawPrograms drives this and calls
// ChooseDrawPrograms only when the state counter, the input list or the point flag differs from
// the last choice. A second counter, m_uniformInputs, lets UploadFixedUniforms return early, and
// past that each value is compared with what the program last got. The small matrix helpers work
// on D3D's row-vector matrices.
Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix c;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            c.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return c;
}

// The inverse of the upper 3x3 block, row-major; zero for a singular block.
void Inverse3(const Matrix& a, float out[9])
{
    // Divides the transposed cofactors by the determinant; c00, c01 and c02 are the cofactors of
    // row 0 and serve both. For a diagonal of 2, 4, 5, c00 is 20 and det is 40, so out[0] is 0.5.
    const auto& m = a.m;
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1], c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2],
                c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // Keeps the division below from blowing up. Very small scales count as singular too: 1e-11 on
    // each axis gives a determinant of about 1e-33.
    if (std::fabs(det) < 1e-30f) {
        std::memset(out, 0, 9 * sizeof(float));
        return;
    }
    const float r = 1.0f / det;
    out[0] = c00 * r;
    out[1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * r;
    out[2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * r;
    out[3] = c01 * r;
    out[4] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * r;
    out[5] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * r;
    out[6] = c02 * r;
    out[7] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * r;
    out[8] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * r;
}

// A row vector (x, y, z, w) times the matrix.
void Transform(const Matrix& m, float x, float y, float z, float w, float out[4])
{
    // Row 3 holds the translation, so w = 1 moves a point with the matrix and w = 0 leaves a
    // direction untranslated.
    for (int j = 0; j < 4; ++j)
        out[j] = x * m.m[0][j] + y * m.m[1][j] + z * m.m[2][j] + w * m.m[3][j];
}

TextureKind KindOf(IDirect3DBaseTexture9* texture)
{
    // An empty stage becomes target 0, which falls to the default case.
    switch (texture ? GlTextureTarget(texture) : 0) {
    case GL_TEXTURE_2D: return kTexture2D;
    case GL_TEXTURE_CUBE_MAP: return kTextureCube;
    case GL_TEXTURE_3D: return kTexture3D;
    default: return kNoTexture;
    }
}

// The clip planes and both point switches share one word, so kFixedClipPlanes can't grow past 8
// without running into kPointSizeBit.
constexpr uint32_t kClipBits = (1u << kFixedClipPlanes) - 1, kPointSizeBit = 1u << 8, kPointSpriteBit = 1u << 9;

}  // namespace

bool GlDevice::UseDrawPrograms(const std::vector<GlVertexInput>& inputs, bool points)
{
    if (!Activate())
        return false;
    DrawPrograms& chosen = m_drawPrograms;
    // Inputs are compared by address; a list refilled in place for another format code is noticed
    // through m_programInputs. That counter starts at 1, so the initial 0 in the record never
    // matches.
    if ((chosen.programInputs != m_programInputs || chosen.vertexInputs != &inputs || chosen.points != points) &&
        !ChooseDrawPrograms(inputs, points, chosen))
        return false;
    unsigned program = 0;
    if (!m_programs.Use(chosen.vertex, chosen.pixel, m_vertexRegisters, m_pixelRegisters, &program))
        return false;
    // The glUniform calls act on the current program, so the upload has to follow the Use above.
    if (chosen.fixedUniforms)
        UploadFixedUniforms(m_fixedPrograms.UniformsOf(program, chosen.vertex, chosen.pixel), chosen.fixedPixel);
    ApplyFixedSwitches(chosen.clipPlanes, chosen.pointSize, chosen.pointSprite);
    return true;
}

bool GlDevice::ChooseDrawPrograms(const std::vector<GlVertexInput>& inputs, bool points, DrawPrograms& chosen)
{
    const uint32_t* rs = m_renderStates;
    // 0 stands for no alpha test: the test is off, the function is out of range, or it is
    // D3DCMP_ALWAYS, which passes every pixel. D3DCMP_GREATEREQUAL stays 7.
    const uint32_t alphaFunc = rs[D3DRS_ALPHATESTENABLE] && rs[D3DRS_ALPHAFUNC] >= D3DCMP_NEVER &&
                                       rs[D3DRS_ALPHAFUNC] < D3DCMP_ALWAYS
                                   ? rs[D3DRS_ALPHAFUNC]
                                   : 0;
    const uint32_t clipPlanes = rs[D3DRS_CLIPPLANEENABLE] & kClipBits;
    FixedFunctionState state{rs, m_stageStates, {}, &inputs, m_lightEnabled, m_lights, points};
    for (int stage = 0; stage < kFixedStages; ++stage)
        state.textures[stage] = KindOf(m_textures[stage]);

    GlShaderCode* vertex = m_vertexShader ? &m_vertexShader->Storage() : nullptr;
    GlShaderCode* pixel = m_pixelShader ? &m_pixelShader->Storage() : nullptr;
    PixelKey pixelKey;
    VertexKey vertexKey;
    // The pixel side is settled first, because a generated vertex side is shaped by what the pixel
    // side reads. A bound vertex shader works the other way and gives its outputs to the pixel
    // key.
    if (!pixel) {
        MakePixelKey(state, vertex ? m_fixedPrograms.VaryingsOf(vertex, "out") : nullptr, pixelKey);
        pixel = m_fixedPrograms.Pixel(pixelKey);
    }
    if (!vertex) {
        // A bound pixel shader gets coordinates for all the stages. Otherwise they run up to the
        // last textured stage, gaps included: textures on stages 0 and 2 give 3, none gives 0.
        int coordStages = kFixedStages;
        if (!m_pixelShader) {
            coordStages = 0;
            for (int stage = 0; stage < pixelKey.stageCount; ++stage)
                if (pixelKey.stages[stage].texture != kNoTexture)
                    coordStages = stage + 1;
        }
        MakeVertexKey(state, coordStages, vertexKey);
        // The shader's own inputs go into the key, so pixel shaders that read different varyings
        // ask for different vertex code.
        if (m_pixelShader)
            std::memcpy(vertexKey.varyings, m_fixedPrograms.VaryingsOf(pixel, "in"), kVaryings);
        vertex = m_fixedPrograms.Vertex(vertexKey);
    }
    // Shaders take the clip planes (in clip space), the vertex fog and the alpha test through a
    // variant. A pixel shader is fogged when fog is on and its vertex side writes FOG.
    const bool fog = m_pixelShader && rs[D3DRS_FOGENABLE] && rs[D3DRS_FOGTABLEMODE] == D3DFOG_NONE && vertex &&
                     (!m_vertexShader || m_fixedPrograms.VaryingsOf(vertex, "out")[kFogVarying]);
    // The compare function and the fog flag are combined in one value, so a single variant can do
    // both steps.
    const uint32_t pixelStep = alphaFunc | (fog ? FixedFunctionPrograms::kFogStep : 0);
    const bool added = (m_vertexShader && clipPlanes) || (m_pixelShader && pixelStep);
    if (m_vertexShader && clipPlanes && vertex)
        vertex = m_fixedPrograms.Variant(vertex, clipPlanes);
    if (m_pixelShader && pixelStep && pixel)
        pixel = m_fixedPrograms.Variant(pixel, pixelStep);
    // Nothing has been written to the record yet, so a failed choice isn't remembered and the next
    // draw tries again.
    if (!vertex || !pixel)
        return false;
    chosen.programInputs = m_programInputs;
    chosen.vertexInputs = &inputs;
    chosen.points = points;
    chosen.vertex = vertex;
    chosen.pixel = pixel;
    // A pair of bound shaders needs these uniforms as well when a variant added steps to it or the
    // pixel shader reads the bump matrices.
    chosen.fixedUniforms = !m_vertexShader || !m_pixelShader || added || pixel->ReadsBumpEnvMatrices();
    chosen.fixedPixel = !m_pixelShader;
    chosen.clipPlanes = m_vertexShader ? clipPlanes : vertexKey.clipPlanes;
    chosen.pointSize = !m_vertexShader && vertexKey.points != 0;
    chosen.pointSprite = !m_vertexShader && !m_pixelShader && pixelKey.pointSprite;
    return true;
}

void GlDevice::UploadFixedUniforms(FixedFunctionPrograms::ProgramUniforms& uniforms, bool pixel)
{
    // The counter alone isn't enough: a program last filled without the pixel side's values must
    // go on when they are now wanted.
    if (uniforms.sentInputs == m_uniformInputs && (uniforms.sentPixel || !pixel))
        return;
    uniforms.sentInputs = m_uniformInputs;
    uniforms.sentPixel = pixel;
    const Matrix& view = m_transforms[0];
    const Matrix& projection = m_transforms[1];
    const Matrix& world = m_transforms[10];
    auto located = [&](FixedUniform uniform) { return uniforms.at[size_t(uniform)]; };
    // True when the program has the uniform and last got other values (which it now keeps).
    auto changed = [&](FixedUniform uniform, const float* values, size_t count) {
        // A negative location means the linked program doesn't have the uniform, so nothing is
        // stored or sent.
        if (located(uniform) < 0)
            return false;
        std::vector<float>& sent = uniforms.sent[size_t(uniform)];
        // On first use the stored list is empty, so the sizes differ and the values go out. The
        // comparison is by bytes, so 0.0 and -0.0 count as different.
        if (sent.size() == count && std::memcmp(sent.data(), values, count * sizeof(float)) == 0)
            return false;
        sent.assign(values, values + count);
        return true;
    };
    auto vector = [&](FixedUniform uniform, const float* values, int count = 1) {
        if (changed(uniform, values, size_t(count) * 4))
            glUniform4fv(located(uniform), count, values);
    };
    // Sent without transposing, D3D's rows become GL's columns, so matrix * vector in GLSL gives
    // the same result as D3D's row vector times matrix.
    auto matrix = [&](FixedUniform uniform, const Matrix& value) {
        if (changed(uniform, &value.m[0][0], 16))
            glUniformMatrix4fv(located(uniform), 1, GL_FALSE, &value.m[0][0]);
    };
    auto scalar = [&](FixedUniform uniform, float value) {
        if (changed(uniform, &value, 1))
            glUniform1f(located(uniform), value);
    };
    auto color = [&](FixedUniform uniform, uint32_t value) {
        float rgba[4];
        ColorOf(value, rgba);
        vector(uniform, rgba);
    };
    // Vertex side.
    if (located(kUniformWorldViewProjection) >= 0) {
        const Matrix worldView = Multiply(world, view);
        matrix(kUniformWorld, world);
        matrix(kUniformWorldView, worldView);
        matrix(kUniformWorldViewProjection, Multiply(worldView, projection));
        if (located(kUniformNormalMatrix) >= 0) {
            float normal[9];
            Inverse3(worldView, normal);
            // Transposing on upload keeps the row-major inverse as it is in GLSL, so matrix *
            // normal applies the inverse transpose of D3D's row-vector form. A world scaled by 2
            // along x thus scales a normal's x by 0.5.
            if (changed(kUniformNormalMatrix, normal, 9))
                glUniformMatrix3fv(located(kUniformNormalMatrix), 1, GL_TRUE, normal);
        }
    }
    const float viewport[4] = {float(m_viewport.X), float(m_viewport.Y), float(m_viewport.Width),
                               float(m_viewport.Height)};
    vector(kUniformViewport, viewport);
    // The texture matrices lie side by side in slots 2 to 9 and go out in one call. More than 8
    // stages would read on into the world matrix in slot 10.
    if (changed(kUniformTextureMatrix, &m_transforms[2].m[0][0], size_t(kFixedStages) * 16))
        glUniformMatrix4fv(located(kUniformTextureMatrix), kFixedStages, GL_FALSE, &m_transforms[2].m[0][0]);
    vector(kUniformClipPlane, m_clipPlanes[0], kFixedClipPlanes);
    const uint32_t* rs = m_renderStates;
    // Float render states are stored as 32-bit words holding the float's bits, such as 0x3F800000
    // for 1.0, so they go through FloatOf rather than a numeric cast.
    const float fog[4] = {FloatOf(rs[D3DRS_FOGSTART]), FloatOf(rs[D3DRS_FOGEND]), FloatOf(rs[D3DRS_FOGDENSITY]), 0};
    vector(kUniformFog, fog);
    // The largest size is also held to the device's limit: a state of 256 with MaxPointSize 64
    // sends 64.
    const float pointSize[4] = {FloatOf(rs[D3DRS_POINTSIZE]), FloatOf(rs[D3DRS_POINTSIZE_MIN]),
                                std::fmin(FloatOf(rs[D3DRS_POINTSIZE_MAX]), m_caps.MaxPointSize), 0};
    vector(kUniformPointSize, pointSize);
    const float pointScale[4] = {FloatOf(rs[D3DRS_POINTSCALE_A]), FloatOf(rs[D3DRS_POINTSCALE_B]),
                                 FloatOf(rs[D3DRS_POINTSCALE_C]), 0};
    vector(kUniformPointScale, pointScale);
    if (located(kUniformLightDiffuse) >= 0) {
        color(kUniformAmbient, rs[D3DRS_AMBIENT]);
        vector(kUniformMaterialDiffuse, &m_material.Diffuse.r);
        vector(kUniformMaterialAmbient, &m_material.Ambient.r);
        vector(kUniformMaterialSpecular, &m_material.Specular.r);
        vector(kUniformMaterialEmissive, &m_material.Emissive.r);
        scalar(kUniformMaterialPower, m_material.Power);
        float diffuse[kLights][4], specular[kLights][4], ambient[kLights][4], position[kLights][4],
            direction[kLights][4], attenuation[kLights][4], spot[kLights][4];
        // Disabled lights are sent too; the enable flags are an input to the choice of program
        // instead.
        for (int i = 0; i < kLights; ++i) {
            const D3DLIGHT9& light = m_lights[i];
            std::memcpy(diffuse[i], &light.Diffuse.r, sizeof diffuse[i]);
            std::memcpy(specular[i], &light.Specular.r, sizeof specular[i]);
            std::memcpy(ambient[i], &light.Ambient.r, sizeof ambient[i]);
            // Lights are given in world space; the generated code lights in camera space.
            Transform(view, light.Position.x, light.Position.y, light.Position.z, 1, position[i]);
            // Transform fills all four components, so the range, and the falloff below, can take
            // the spare w only after it has run.
            position[i][3] = light.Range;
            Transform(view, light.Direction.x, light.Direction.y, light.Direction.z, 0, direction[i]);
            direction[i][3] = light.Falloff;
            attenuation[i][0] = light.Attenuation0;
            attenuation[i][1] = light.Attenuation1;
            attenuation[i][2] = light.Attenuation2;
            attenuation[i][3] = 0;
            // Theta and Phi measure the full cone, so half of each is the angle from its axis. A
            // Phi of 90 degrees sends cos(45 degrees), about 0.707.
            spot[i][0] = std::cos(light.Theta * 0.5f);
            spot[i][1] = std::cos(light.Phi * 0.5f);
            spot[i][2] = spot[i][3] = 0;
        }
        vector(kUniformLightDiffuse, diffuse[0], kLights);
        vector(kUniformLightSpecular, specular[0], kLights);
        vector(kUniformLightAmbient, ambient[0], kLights);
        vector(kUniformLightPosition, position[0], kLights);
        vector(kUniformLightDirection, direction[0], kLights);
        vector(kUniformLightAttenuation, attenuation[0], kLights);
        vector(kUniformLightSpot, spot[0], kLights);
    }
    // Pixel side.
    scalar(kUniformAlphaReference, float(rs[D3DRS_ALPHAREF] & 0xFF));
    if (located(kUniformBumpEnvMatrix) >= 0) {
        float bump[kFixedStages][4];
        for (int stage = 0; stage < kFixedStages; ++stage)
            for (int element = 0; element < 4; ++element)
                bump[stage][element] = FloatOf(m_stageStates[stage][D3DTSS_BUMPENVMAT00 + element]);
        vector(kUniformBumpEnvMatrix, bump[0], kFixedStages);
    }
    color(kUniformFogColor, rs[D3DRS_FOGCOLOR]);
    // The values above can also be needed with a bound pixel shader, for its alpha test, fog or
    // bump matrices. Those below belong to generated pixel code only.
    if (!pixel)
        return;
    color(kUniformTextureFactor, rs[D3DRS_TEXTUREFACTOR]);
    if (located(kUniformStageConstant) >= 0) {
        float constants[kFixedStages][4];
        for (int stage = 0; stage < kFixedStages; ++stage)
            ColorOf(m_stageStates[stage][D3DTSS_CONSTANT], constants[stage]);
        vector(kUniformStageConstant, constants[0], kFixedStages);
    }
}

void GlDevice::ApplyFixedSwitches(uint32_t clipPlanes, bool points, bool pointSprite)
{
    const uint32_t wanted = (clipPlanes & kClipBits) | (points ? kPointSizeBit : 0) | (pointSprite ? kPointSpriteBit : 0);
    // The switches belong to the context: after a switch every one is set anew.
    const void* context = CurrentContextOfThread();
    if (context != m_switchesContext) {
        m_switchesContext = context;
        // The complement differs from the wanted value in every bit, so no switch is taken as
        // already set.
        m_switches = ~wanted;
    }
    // Going from 0x001 to 0x101 leaves 0x100, so only GL_PROGRAM_POINT_SIZE is touched and clip
    // plane 0 stays enabled.
    const uint32_t changed = wanted ^ m_switches;
    if (!changed)
        return;
    for (int plane = 0; plane < kFixedClipPlanes; ++plane)
        if (changed & (1u << plane))
            (wanted & (1u << plane) ? glEnable : glDisable)(GLenum(GL_CLIP_DISTANCE0 + plane));
    if (changed & kPointSizeBit)
        (points ? glEnable : glDisable)(GL_PROGRAM_POINT_SIZE);
    if (changed & kPointSpriteBit)
        (pointSprite ? glEnable : glDisable)(GL_POINT_SPRITE);
    m_switches = wanted;
}

}  // namespace d3d9gl
