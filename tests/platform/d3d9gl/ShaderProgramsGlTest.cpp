// A vertex and pixel program pair of the demo data, and the stages of an effect pass, linked by
// the OpenGL device, with the values of the constant registers read back from the program's
// uniforms.
#include "platform/d3d9gl/Effect.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/ShaderCompiler.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/LayerDeviceTest.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Without the environment variable the path is relative to the working directory, so the test must
// then run from the source folder.
std::string DemoShader(const char* name)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    return test::ReadWholeFile(std::string(source ? source : ".") + "/data/shaders/" + name);
}

// Keeps the shader pair and the vertex constant table in members, so that they are released even
// when an assertion ends a test early.
class ShaderProgramsTest : public testsupport::LayerDeviceTest {
protected:
    ShaderProgramsTest() : LayerDeviceTest(16) {}
    void TearDown() override
    {
        // Objects go before the base fixture is torn down. Members a test never filled are still
        // null and are skipped.
        for (IUnknownD3D* object : {static_cast<IUnknownD3D*>(m_vertexTable), static_cast<IUnknownD3D*>(m_vertex),
                                    static_cast<IUnknownD3D*>(m_pixel)})
            if (object)
                object->Release();
        LayerDeviceTest::TearDown();
    }
    // Compiles and creates one stage; the table is kept for the vertex stage only.
    template <typename Shader> void Create(const std::string& source, const char* entry, const char* profile,
                                           Shader** shader, ID3DXConstantTable** table)
    {
        // A failed ASSERT returns from this function only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        const HRESULT compiled = D3DXCompileShader(source.data(), uint32_t(source.size()), nullptr, nullptr, entry,
                                                   profile, 0, &code, &errors, table);
        ASSERT_EQ(D3D_OK, compiled) << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : entry);
        const auto* words = static_cast<const uint32_t*>(code->GetBufferPointer());
        HRESULT created;
        // The choice is made at compile time because each branch accepts just its own shader
        // pointer type; an ordinary if would not compile for either.
        if constexpr (std::is_same_v<Shader, IDirect3DVertexShader9>)
            created = m_device->CreateVertexShader(words, shader);
        else
            created = m_device->CreatePixelShader(words, shader);
        // Released before the result is checked, since a failed ASSERT would leave the function
        // and skip the release.
        code->Release();
        ASSERT_EQ(D3D_OK, created) << entry;
    }
    // Reads from the program that is current in GL, so UseShaderPrograms must have succeeded
    // first. GL writes the whole uniform whatever the count says: pass 4 for a vec4 and 16 for a
    // mat4, or the vector is overrun. A name without a location fails the check and gives values
    // of -1.
    std::vector<float> Uniform(const char* name, int count)
    {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        const GLint location = glGetUniformLocation(GLuint(program), name);
        EXPECT_GE(location, 0) << name;
        std::vector<float> values(count, -1.0f);
        if (location >= 0)
            glGetUniformfv(GLuint(program), location, values.data());
        return values;
    }

    IDirect3DVertexShader9* m_vertex = nullptr;
    IDirect3DPixelShader9* m_pixel = nullptr;
    ID3DXConstantTable* m_vertexTable = nullptr;
};

TEST_F(ShaderProgramsTest, ThePairLinksAndItsUniformsGetTheRegisters)
{
    ASSERT_NO_FATAL_FAILURE(Create(DemoShader("grassShadows.vs"), "GrassVS", "vs_1_1", &m_vertex, &m_vertexTable));
    ASSERT_NO_FATAL_FAILURE(Create(DemoShader("grassShadows.ps"), "GrassPS", "ps_1_1", &m_pixel,
                                   static_cast<ID3DXConstantTable**>(nullptr)));
    auto* device = static_cast<d3d9gl::GlDevice*>(m_device);
    // Creating shaders does not select them; with none set on the device there is no program to
    // use.
    EXPECT_FALSE(device->UseShaderPrograms());

    // The constants are set before the shaders are. The device has to keep the register values and
    // hand them over once a program is linked.
    const D3DXVECTOR4 factor = {0.25f, 0.0f, -0.5f, 0.0f};
    ASSERT_EQ(D3D_OK, m_vertexTable->SetVector(m_device, m_vertexTable->GetConstantByName(nullptr, "TFactor"), &factor));
    D3DMATRIX transform = {};
    for (int i = 0; i < 4; ++i)
        transform.m[i][i] = 1.0f;
    // One element off the diagonal makes the matrix asymmetric, so a transposed upload shows: the
    // 5 would then turn up at index 3 instead of 12.
    transform.m[0][3] = 5.0f;
    ASSERT_EQ(D3D_OK, m_vertexTable->SetMatrix(m_device, m_vertexTable->GetConstantByName(nullptr, "textureTransform"),
                                               &transform));
    // The pixel constant is written by register number, without a table; g_Ambient is expected to
    // read register 0.
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.75f};
    ASSERT_EQ(D3D_OK, m_device->SetPixelShaderConstantF(0, ambient, 1));
    m_device->SetVertexShader(m_vertex);
    m_device->SetPixelShader(m_pixel);
    ASSERT_TRUE(device->UseShaderPrograms());

    EXPECT_EQ(std::vector<float>({0.25f, 0.0f, -0.5f, 0.0f}), Uniform("TFactor", 4));
    EXPECT_EQ(std::vector<float>({0.1f, 0.2f, 0.3f, 0.75f}), Uniform("g_Ambient", 4));
    // GL reads a matrix column by column: row 0, column 3 of the sent matrix is element 12.
    const std::vector<float> matrix = Uniform("textureTransform", 16);
    EXPECT_EQ(5.0f, matrix[12]);
    EXPECT_EQ(0.0f, matrix[3]);
    EXPECT_EQ(1.0f, matrix[15]);

    // A register changed later reaches the program at the next use.
    const float darker[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The shaders stay set, so this call has to refresh the uniforms of a program that is already
    // linked.
    m_device->SetPixelShaderConstantF(0, darker, 1);
    ASSERT_TRUE(device->UseShaderPrograms());
    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}), Uniform("g_Ambient", 4));

    // Takes the pair off the device before TearDown gives up the test's references.
    m_device->SetVertexShader(nullptr);
    m_device->SetPixelShader(nullptr);
}

TEST_F(ShaderProgramsTest, AnEffectPassLinksAndItsParametersReachTheUniforms)
{
    // The shaders use every parameter that is read back below. GL drops a uniform that does not
    // affect the output, and its location would then be -1. The tint is used in both stages and
    // becomes one uniform of the linked program.
    const std::string source = R"(
float4x4 total : TOTAL_MATRIX;
float4 tint = {0.5, 0.25, 1, 1};
bool useTint = true;
texture diffuse;
sampler2D diffuseSampler = sampler_state { Texture = diffuse; MinFilter = Linear; };
vertex TintVS {
    in vec4 in_POSITION0;
    out vec4 COLOR0;
    void TintVS() { gl_Position = in_POSITION0 * total; COLOR0 = useTint ? tint : vec4(1.0); }
}
pixel TintPS {
    in vec4 COLOR0;
    out vec4 color;
    void TintPS() { color = COLOR0 * texture(diffuseSampler, vec2(0.5)) * tint; }
}
technique T { pass { CullMode = None; VertexShader = TintVS; PixelShader = TintPS; } }
)";
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
    ASSERT_EQ(D3D_OK, D3DXCreateEffect(m_device, source.data(), uint32_t(source.size()), nullptr, nullptr, 0, nullptr,
                                       &effect, &errors))
        << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
    // The message is evaluated only when the check fails, so the null pointer of a successful run
    // is not used.
    EXPECT_EQ(nullptr, errors) << static_cast<const char*>(errors->GetBufferPointer());
    const D3DXHANDLE technique = effect->GetTechnique(0);
    EXPECT_EQ(D3D_OK, effect->ValidateTechnique(technique));
    ASSERT_EQ(D3D_OK, effect->SetTechnique(technique));
    // Twice the identity differs from both an unset matrix and a plain identity. Index 5 below is
    // row 1, column 1, the same element in either storage order.
    D3DMATRIX total = {};
    for (int i = 0; i < 4; ++i)
        total.m[i][i] = 2.0f;
    effect->SetMatrix(effect->GetParameterBySemantic(nullptr, "TOTAL_MATRIX"), &total);
    uint32_t passes = 0;
    // With this flag the effect does not save the device state and put it back at End, which is
    // why the test clears both shaders itself.
    ASSERT_EQ(D3D_OK, effect->Begin(&passes, D3DXFX_DONOTSAVESTATE));
    // Beginning the pass has to select its two shaders; the test sets none by hand, and
    // UseShaderPrograms needs them.
    ASSERT_EQ(D3D_OK, effect->BeginPass(0));
    auto* device = static_cast<d3d9gl::GlDevice*>(m_device);
    ASSERT_TRUE(device->UseShaderPrograms());
    // This value comes from the initializer in the effect source, as no call sets it.
    EXPECT_EQ(std::vector<float>({0.5f, 0.25f, 1.0f, 1.0f}), Uniform("tint", 4));
    EXPECT_EQ(2.0f, Uniform("total", 16)[5]);
    GLint flat = 0;
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    // The boolean is read as an integer, so the float helper does not serve here. True arrives as
    // 1.
    glGetUniformiv(GLuint(program), glGetUniformLocation(GLuint(program), "useTint"), &flat);
    EXPECT_EQ(1, flat);
    // A sampler uniform holds a texture unit. Starting from -1 shows that the 0 was really read,
    // and the effect's one sampler belongs on unit 0.
    GLint unit = -1;
    glGetUniformiv(GLuint(program), glGetUniformLocation(GLuint(program), "diffuseSampler"), &unit);
    EXPECT_EQ(0, unit);
    effect->EndPass();
    effect->End();
    // Done before the effect is released, so that the device no longer has the pass's shaders
    // selected.
    m_device->SetVertexShader(nullptr);
    m_device->SetPixelShader(nullptr);
    effect->Release();
}

}  // namespace
