// Effect files of the layer: parse errors, parameters and the pool, parameter blocks, and the
// states a pass sends to its state manager (a recording one here).
#include "platform/d3d9gl/Effect.h"
#include "support/d3d9gl/RecordingDirect3D.h"

#include "support/d3d9gl/MapInclude.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::MapInclude;

// Every call as "Name(arguments)"; floats of constant calls as numbers.
class RecordingStateManager final : public ID3DXEffectStateManager {
public:
    // Grows until a test clears it, so a test clears it right before the step whose calls it
    // compares.
    std::vector<std::string> calls;
    // The fixture holds the manager as a plain member, so counting references does nothing here
    // and Release must not delete the object.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT QueryInterface(const void*, void**) override { return E_UNEXPECTED; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* m) override
    {
        // Reads the matrix as 16 consecutive floats, row by row from m[0][0].
        return Add("SetTransform(" + std::to_string(state) + "," + Floats(&m->m[0][0], 16) + ")");
    }
    HRESULT SetMaterial(const D3DMATERIAL9* m) override
    {
        // Only the diffuse colour and the power are recorded; a change in the other material
        // colours would not show in a comparison.
        return Add("SetMaterial(" + Floats(&m->Diffuse.r, 4) + "," + Floats(&m->Power, 1) + ")");
    }
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override
    {
        // Type and direction stand for the whole light; its colours, position and range are not
        // recorded.
        return Add("SetLight(" + std::to_string(index) + "," + std::to_string(light->Type) + "," +
                   Floats(&light->Direction.x, 3) + ")");
    }
    HRESULT LightEnable(uint32_t index, BOOL enable) override
    {
        return Add("LightEnable(" + std::to_string(index) + "," + std::to_string(enable) + ")");
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override
    {
        return Add("SetRenderState(" + std::to_string(state) + "," + std::to_string(value) + ")");
    }
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override
    {
        // Objects are written as a word instead of an address, which would differ from run to run
        // and could not be compared with fixed text.
        return Add("SetTexture(" + std::to_string(stage) + "," + (texture ? "texture" : "null") + ")");
    }
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override
    {
        return Add("SetTextureStageState(" + std::to_string(stage) + "," + std::to_string(type) + "," +
                   std::to_string(value) + ")");
    }
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override
    {
        return Add("SetSamplerState(" + std::to_string(sampler) + "," + std::to_string(type) + "," +
                   std::to_string(value) + ")");
    }
    HRESULT SetNPatchMode(float) override { return Add("SetNPatchMode"); }
    HRESULT SetFVF(uint32_t fvf) override { return Add("SetFVF(" + std::to_string(fvf) + ")"); }
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override
    {
        return Add(std::string("SetVertexShader(") + (shader ? "shader" : "null") + ")");
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override
    {
        return Add(std::string("SetPixelShader(") + (shader ? "shader" : "null") + ")");
    }
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override
    {
        // count is in registers of four floats, hence the factor 4: two registers print eight
        // numbers.
        return Add("VertexF(" + std::to_string(start) + "," + Floats(data, count * 4) + ")");
    }
    HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t*, uint32_t count) override
    {
        // Integer constants are recorded by range only, so their values are not compared.
        return Add("VertexI(" + std::to_string(start) + "," + std::to_string(count) + ")");
    }
    HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override
    {
        // Records the first value only, and -1 for an empty range so that data is not read then.
        return Add("VertexB(" + std::to_string(start) + "," + std::to_string(count ? data[0] : -1) + ")");
    }
    HRESULT SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) override
    {
        return Add("PixelF(" + std::to_string(start) + "," + Floats(data, count * 4) + ")");
    }
    HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t*, uint32_t count) override
    {
        return Add("PixelI(" + std::to_string(start) + "," + std::to_string(count) + ")");
    }
    HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL*, uint32_t count) override
    {
        return Add("PixelB(" + std::to_string(start) + "," + std::to_string(count) + ")");
    }

private:
    // Ends the recording methods with D3D_OK, so the effect never sees a state call fail.
    HRESULT Add(const std::string& call)
    {
        calls.push_back(call);
        return D3D_OK;
    }
    // Joins the numbers with single spaces. %g drops trailing zeros, so 5.0f becomes "5" and 0.5f
    // stays "0.5"; expected strings must be written in that form. Six significant digits plus sign
    // and exponent fit easily in the 32 characters.
    static std::string Floats(const float* data, uint32_t count)
    {
        std::string text;
        for (uint32_t i = 0; i < count; ++i) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", double(data[i]));
            text += (i ? " " : "") + std::string(number);
        }
        return text;
    }
};

// Several tests depend on the layout of this text. Technique 0 has to be Plain and technique 1
// Broken, because they are fetched by index, and the order of the assignments in pass First
// decides the order of the expected calls. The body of BrokenPS defines Elsewhere instead of a
// function named after its stage, which makes that one stage fail while the rest of the effect
// stays usable.
constexpr const char* kEffect = R"(
// A two-technique test effect.
shared float4x4 total : TOTAL_MATRIX;
float4 tint : USER_FLOAT4_PARAM0 <int Space = 1; string Name = "tint";> = {0.5, 0.25, 1, 1};
float fade = 0.5;
int mode : USER_INT_PARAM0;
texture diffuse : DIFFUSE_TEXTURE;
sampler2D diffuseSampler = sampler_state { Texture = diffuse; MinFilter = Linear; AddressU = Clamp; };
float4x4 world;
float4 lightDir = {0, -1, 0, 0};

vertex PlainVS {
    in vec4 in_POSITION0;
    out vec4 TEXCOORD0;
    void PlainVS() { gl_Position = in_POSITION0 * total; TEXCOORD0 = tint * fade; }
}

pixel PlainPS {
    in vec4 TEXCOORD0;
    out vec4 color;
    void PlainPS() { color = texture(diffuseSampler, TEXCOORD0.xy) * tint; }
}

pixel BrokenPS {
    out vec4 color;
    void Elsewhere() { color = vec4(1.0); }
}

technique Plain <string VertexFormat = "VERTEX_XYZC"; bool Default = true; bool IsPs20 = 2;>
{
    pass First
    {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        FogStart = 1.5;
        ColorOp[1] = Modulate;
        MaxAnisotropy[2] = mode;
        LightEnable[0] = true;
        LightType[0] = Directional;
        LightDirection[0] = lightDir;
        MaterialDiffuse = {1, 0.5, 0.25, 1};
        WorldTransform[0] = world;
        FVF = 0x42;
        VertexShader = PlainVS;
        PixelShader = PlainPS;
    }
}

technique Broken { pass { VertexShader = PlainVS; PixelShader = BrokenPS; } }
)";

// Gives each test a recording device, an effect pool and one state manager shared by the effects
// it creates. The framework builds a new fixture object per test, so pool, log and recorded calls
// start empty.
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        m_device = testsupport::CreateRecordingDevice(m_log, parameters);
        ASSERT_EQ(D3D_OK, D3DXCreateEffectPool(&m_pool));
    }
    void TearDown() override
    {
        // Effects go first, then the pool they were created in, then the device. Doing it here and
        // not in a destructor means m_log and m_manager still exist while these objects shut down.
        for (ID3DXEffect* effect : m_effects)
            effect->Release();
        m_pool->Release();
        m_device->Release();
    }
    // The effect, or null with the error text in m_errors.
    ID3DXEffect* Create(const std::string& source, const D3DXMACRO* macros = nullptr)
    {
        ID3DXEffect* effect = nullptr;
        ID3DXBuffer* errors = nullptr;
        // The length is passed explicitly, so the parser gets the exact extent of the text.
        // Includes are resolved through m_include, and the common pool is what lets two effects of
        // one test share parameters.
        const HRESULT result = D3DXCreateEffect(m_device, source.data(), uint32_t(source.size()), macros, &m_include,
                                                D3DXSHADER_NO_PRESHADER, m_pool, &effect, &errors);
        // The text is copied before the buffer that holds it is released. It is taken on success
        // too: an effect with one broken stage is created and still reports that stage, so a
        // filled m_errors does not mean that null is returned.
        m_errors = errors ? static_cast<const char*>(errors->GetBufferPointer()) : "";
        if (errors)
            errors->Release();
        if (Failed(result))
            return nullptr;
        // The list keeps the reference from the creation and TearDown gives it back, so tests must
        // not release the returned effect.
        m_effects.push_back(effect);
        // Set before a test can begin a pass, so that the pass reports to the recorder.
        effect->SetStateManager(&m_manager);
        return effect;
    }

    testsupport::CallLog m_log;
    IDirect3DDevice9* m_device = nullptr;
    ID3DXEffectPool* m_pool = nullptr;
    MapInclude m_include;
    RecordingStateManager m_manager;
    std::vector<ID3DXEffect*> m_effects;
    std::string m_errors;
};

}  // namespace

TEST_F(EffectTest, BrokenFilesFailWithTheirLine)
{
    // A file that includes itself would never end, so only the limit on nesting depth stops it.
    m_include.files["self.fxh"] = "#include \"self.fxh\"\n";
    m_include.files["bad.fxh"] = "float a;\nfloat4 b <int N = \"x\";>;\n";
    // Each file includes the next four times.
    for (int i = 0; i < 9; ++i)
        for (int line = 0; line < 4; ++line)
            m_include.files["f" + std::to_string(i) + ".fxh"] += "#include \"f" + std::to_string(i + 1) + ".fxh\"\n";
    m_include.files["f9.fxh"] = "\n";
    // An annotation must fit its type exactly: 1.5, 1e19 and 1e300 are refused for an int. The
    // initial value of a parameter is treated differently and saturates, as
    // NumbersOutOfRangeSaturate checks.
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"float a;\ntechnique T { pass P {\nZEnable = true;\n", "effect line 2: unterminated pass 'P' of technique 'T'"},
        {"vertex V {\n void V() {}\n", "effect line 1: unterminated stage 'V'"},
        {"float a;\n/* never closed\n", "effect line 2: unterminated comment"},
        {"technique T {\n pass {\n ZEnabled = true;\n }\n}\n", "effect line 3: unknown state 'ZEnabled'"},
        {"technique T {\n pass {\n SrcBlend = Sometimes;\n }\n}\n", "effect line 3: unknown value 'Sometimes' for state 'SrcBlend'"},
        {"float a <bool B = \"yes\";>;\n", "effect line 1: annotation 'B' has a value that is not of its type"},
        {"float a <int I = 1.5;>;\n", "effect line 1: annotation 'I' has a value that is not of its type"},
        {"\n#include \"bad.fxh\"\n", "bad.fxh line 2: annotation 'N' has a value that is not of its type"},
        {"#include \"self.fxh\"\n", "self.fxh line 1: includes nest deeper than 16 at 'self.fxh'"},
        {"#include \"none.fxh\"\n", "effect line 1: cannot open include file 'none.fxh'"},
        {"#include \"f0.fxh\"\n", "f7.fxh line 4: more than 256 include files at 'f8.fxh'"},
        {"float a <int I = 1e19;>;\n", "effect line 1: annotation 'I' has a value that is not of its type"},
        {"float a <int I = 1e300;>;\n", "effect line 1: annotation 'I' has a value that is not of its type"},
        {"#ifdef X\nfloat a;\n", "effect line 1: #ifdef without #endif"},
        {"#if 1\n#endif\n", "effect line 1: unsupported directive '#if'"},
        {"double d;\n", "effect line 1: unknown type 'double'"},
        {"float a;\nfloat a;\n", "effect line 2: 'a' is declared twice"},
        {"float a[N];\n", "effect line 1: array size of 'a' is not a number from 1 to 1024"},
        {"float a;\ntechnique T { pass { WorldTransform[0] = a; } }\n", "effect line 2: parameter 'a' does not fit state 'WorldTransform'"},
        {"technique T { pass { VertexShader = Missing; } }\n", "effect line 1: 'Missing' is no vertex stage"},
        {"technique T { pass { ColorOp[8] = Modulate; } }\n", "effect line 1: index of 'ColorOp' is not a number from 0 to 7"},
        {"float4 s = \"text;\n", "effect line 1: unterminated string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(nullptr, Create(c.source));
        // Equality, not a search: a failed creation reports exactly one message with nothing
        // before or after it.
        EXPECT_EQ(c.error, m_errors);
    }
}

// A float read through GetInt stops at the signed limits. An int initialiser stops at the unsigned
// 32-bit limit instead: 1e30 becomes 0xFFFFFFFF, which reads back as -1. That range lets colours
// such as 0xFF00FF00 keep their bits, here as -16711936. The sampler state with 1e30 only has to
// be accepted.
TEST_F(EffectTest, NumbersOutOfRangeSaturate)
{
    ID3DXEffect* effect = Create("float huge = 1e300;\nfloat low = -1e300;\nint big = 1e30;\nint colour = 0xFF00FF00;\n"
                                 "sampler2D s = sampler_state { MaxAnisotropy = 1e30; };\n");
    ASSERT_NE(nullptr, effect) << m_errors;
    const struct {
        const char* name;
        int32_t value;
    } cases[] = {{"huge", INT32_MAX}, {"low", INT32_MIN}, {"big", -1}, {"colour", int32_t(0xFF00FF00)}};
    for (const auto& c : cases) {
        int32_t value = 0;
        ASSERT_EQ(D3D_OK, effect->GetInt(effect->GetParameterByName(nullptr, c.name), &value)) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
    }
}

TEST_F(EffectTest, DescriptionsAnnotationsAndTechniqueValidation)
{
    ID3DXEffect* effect = Create(kEffect);
    ASSERT_NE(nullptr, effect) << m_errors;
    // A stage that does not build is no reason to refuse the file: the effect exists and the text
    // merely names the stage. Only a part of the message is compared.
    EXPECT_NE(std::string::npos, m_errors.find("stage 'BrokenPS'")) << m_errors;
    D3DXEFFECT_DESC desc;
    ASSERT_EQ(D3D_OK, effect->GetDesc(&desc));
    EXPECT_EQ(2u, desc.Techniques);
    EXPECT_EQ(7u, desc.Parameters);
    EXPECT_EQ(D3D_OK, effect->ValidateTechnique(effect->GetTechnique(0))) << m_errors;
    // The broken stage takes effect here, and only for the technique that uses it; Plain, in the
    // same file, validates.
    EXPECT_EQ(E_FAIL, effect->ValidateTechnique(effect->GetTechnique(1)));
    // An index one past the last technique gives null, which lets callers loop until null.
    EXPECT_EQ(nullptr, effect->GetTechnique(2));

    D3DXTECHNIQUE_DESC technique;
    ASSERT_EQ(D3D_OK, effect->GetTechniqueDesc(effect->GetTechnique(0), &technique));
    EXPECT_STREQ("Plain", technique.Name);
    EXPECT_EQ(1u, technique.Passes);
    EXPECT_EQ(3u, technique.Annotations);
    const D3DXHANDLE isPs20 = effect->GetAnnotationByName(effect->GetTechnique(0), "IsPs20");
    BOOL flag = 0;
    ASSERT_EQ(D3D_OK, effect->GetBool(isPs20, &flag));
    // A bool annotation keeps the number written in the file; reading it must not reduce 2 to 1.
    EXPECT_EQ(2, flag);
    const char* format = nullptr;
    ASSERT_EQ(D3D_OK, effect->GetString(effect->GetAnnotationByName(effect->GetTechnique(0), "VertexFormat"), &format));
    EXPECT_STREQ("VERTEX_XYZC", format);
    // A bool annotation is not converted to text; asking for a string is an invalid call.
    EXPECT_EQ(D3DERR_INVALIDCALL, effect->GetString(isPs20, &format));

    // The file spells the semantic USER_FLOAT4_PARAM0, so the lookup has to ignore case.
    const D3DXHANDLE tint = effect->GetParameterBySemantic(nullptr, "user_float4_param0");
    ASSERT_NE(nullptr, tint);
    D3DXPARAMETER_DESC parameter;
    ASSERT_EQ(D3D_OK, effect->GetParameterDesc(tint, &parameter));
    EXPECT_STREQ("tint", parameter.Name);
    EXPECT_EQ(D3DXPC_VECTOR, parameter.Class);
    EXPECT_EQ(2u, parameter.Annotations);
    const D3DXHANDLE space = effect->GetAnnotation(tint, 0);
    // Annotation handles work where parameter handles do. The call overwrites parameter, so the
    // checks on tint have to come before it.
    ASSERT_EQ(D3D_OK, effect->GetParameterDesc(space, &parameter));
    EXPECT_STREQ("Space", parameter.Name);
    EXPECT_EQ(D3DXPC_SCALAR, parameter.Class);
    EXPECT_EQ(D3DXPT_INT, parameter.Type);
    EXPECT_EQ(nullptr, effect->GetParameterBySemantic(nullptr, "NOT_THERE"));
    // tint has annotations 0 and 1; index 2 is past the end and gives null.
    EXPECT_EQ(nullptr, effect->GetAnnotation(tint, 2));
}

// Runs one pass from Begin to End and compares the exact sequence of calls, first for BeginPass
// and then for CommitChanges after one parameter has changed.
TEST_F(EffectTest, APassSendsItsStatesShadersTexturesAndConstantsToTheManager)
{
    ID3DXEffect* effect = Create(kEffect);
    ASSERT_NE(nullptr, effect) << m_errors;
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
    effect->SetTexture(effect->GetParameterByName(nullptr, "diffuse"), texture);
    // From here on the effect's own reference keeps the texture alive; the pass below still has to
    // bind it.
    texture->Release();
    D3DMATRIX total = {};
    // A single value off the diagonal reveals the layout. It is number 3 in memory, but the upload
    // sends columns, so it arrives as number 12, the first component of register 3.
    total.m[0][3] = 5.0f;
    total.m[3][3] = 1.0f;
    ASSERT_EQ(D3D_OK, effect->SetMatrix(effect->GetParameterBySemantic(nullptr, "TOTAL_MATRIX"), &total));
    // mode feeds MaxAnisotropy[2] in the pass and appears below as the last number of
    // SetSamplerState(2,10,4).
    ASSERT_EQ(D3D_OK, effect->SetInt(effect->GetParameterByName(nullptr, "mode"), 4));
    uint32_t passes = 0;
    // No technique has been chosen yet, so Begin must refuse.
    EXPECT_EQ(D3DERR_INVALIDCALL, effect->Begin(&passes, 0));
    ASSERT_EQ(D3D_OK, effect->SetTechnique(effect->GetTechnique(0)));
    ASSERT_EQ(D3D_OK, effect->Begin(&passes, D3DXFX_DONOTSAVESTATE | D3DXFX_DONOTSAVESHADERSTATE));
    EXPECT_EQ(1u, passes);
    // Drops whatever was recorded up to Begin, so the comparison covers BeginPass alone.
    m_manager.calls.clear();
    ASSERT_EQ(D3D_OK, effect->BeginPass(0));
    // The numbers are Direct3D enum values, such as 27 for D3DRS_ALPHABLENDENABLE and 256 for the
    // world matrix. Plain states come in the order of the file, shaders included. The light and
    // the material are gathered from their separate assignments and sent afterwards as one call
    // each, which is why LightEnable comes early and SetLight late. Constants and textures follow.
    // Pixel constants have registers of their own, so tint is 4 for the vertex stage and 0 for the
    // pixel stage.
    const std::vector<std::string> expected = {
        "SetRenderState(27,1)",
        "SetRenderState(19,5)",
        "SetRenderState(20,6)",
        "SetRenderState(36,1069547520)",  // 1.5f
        "SetTextureStageState(1,1,4)",
        "SetSamplerState(2,10,4)",
        "LightEnable(0,1)",
        "SetTransform(256,0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0)",
        "SetFVF(66)",
        "SetVertexShader(shader)",
        "SetPixelShader(shader)",
        "SetLight(0,3,0 -1 0)",
        "SetMaterial(1 0.5 0.25 1,0)",
        // Registers in declaration order of the parameters a stage names: total takes 0-3, one
        // column each, tint 4 and fade 5.
        "VertexF(0,0 0 0 0 0 0 0 0 0 0 0 0 5 0 0 1)",
        "VertexF(4,0.5 0.25 1 1)",
        "VertexF(5,0.5 0 0 0)",
        "SetTexture(0,texture)",
        "SetSamplerState(0,6,2)",
        "SetSamplerState(0,1,3)",
        "PixelF(0,0.5 0.25 1 1)",
    };
    EXPECT_EQ(expected, m_manager.calls);

    // A commit repeats what parameters feed: their states, the textures and the constants.
    effect->SetFloat(effect->GetParameterByName(nullptr, "fade"), 0.25f);
    m_manager.calls.clear();
    ASSERT_EQ(D3D_OK, effect->CommitChanges());
    // States with literal values, the material and the shaders are absent, since no parameter can
    // change them. The repeat is not limited to what changed: total and tint are sent again
    // although only fade got a new value, 0.25 in register 5.
    const std::vector<std::string> committed = {
        "SetSamplerState(2,10,4)", "SetTransform(256,0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0)", "SetLight(0,3,0 -1 0)",
        "VertexF(0,0 0 0 0 0 0 0 0 0 0 0 0 5 0 0 1)", "VertexF(4,0.5 0.25 1 1)", "VertexF(5,0.25 0 0 0)",
        "SetTexture(0,texture)", "PixelF(0,0.5 0.25 1 1)",
    };
    EXPECT_EQ(committed, m_manager.calls);
    EXPECT_EQ(D3D_OK, effect->EndPass());
    EXPECT_EQ(D3D_OK, effect->End());
    // Once End has closed the effect there is no active pass to commit to.
    EXPECT_EQ(D3DERR_INVALIDCALL, effect->CommitChanges());
}

// Wrong handles must produce an error code, not a write into some other parameter.
TEST_F(EffectTest, HandlesOfNothingOrOfAnotherEffectAreRefused)
{
    ID3DXEffect* first = Create(kEffect);
    ID3DXEffect* second = Create(kEffect);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    const D3DXHANDLE fade = first->GetParameterByName(nullptr, "fade");
    // Both effects come from the same text, yet a handle belongs to the effect that returned it;
    // the matching parameter in the other one is not found through it.
    EXPECT_EQ(D3DERR_INVALIDCALL, second->SetFloat(fade, 1.0f));
    EXPECT_EQ(D3DERR_INVALIDCALL, first->SetFloat(nullptr, 1.0f));
    EXPECT_EQ(D3DERR_INVALIDCALL, first->SetTechnique(second->GetTechnique(0)));
    EXPECT_EQ(D3DERR_INVALIDCALL, first->SetMatrix(fade, nullptr));
    const D3DXVECTOR4 vector = {1, 2, 3, 4};
    // A vector does not fill part of a matrix: the class of the parameter has to match.
    EXPECT_EQ(D3DERR_INVALIDCALL, first->SetVector(first->GetParameterByName(nullptr, "total"), &vector));
    EXPECT_EQ(D3DERR_INVALIDCALL, first->SetTexture(fade, nullptr));
    // A valid parameter handle is still no parameter block.
    EXPECT_EQ(D3DERR_INVALIDCALL, first->ApplyParameterBlock(fade));
}

// Only parameters marked shared live in the pool. The second effect declares total without the
// semantic and still sees the value, so name and type are enough to join them.
TEST_F(EffectTest, SharedParametersHoldOneValueInThePool)
{
    ID3DXEffect* first = Create(kEffect);
    ID3DXEffect* second = Create("shared float4x4 total;\nfloat4x4 world;\n");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second) << m_errors;
    D3DMATRIX matrix = {};
    matrix.m[2][1] = 7.0f;
    first->SetMatrix(first->GetParameterByName(nullptr, "total"), &matrix);
    first->SetMatrix(first->GetParameterByName(nullptr, "world"), &matrix);
    D3DMATRIX seen = {};
    ASSERT_EQ(D3D_OK, second->GetValue(second->GetParameterByName(nullptr, "total"), &seen, sizeof seen));
    EXPECT_EQ(7.0f, seen.m[2][1]);
    ASSERT_EQ(D3D_OK, second->GetValue(second->GetParameterByName(nullptr, "world"), &seen, sizeof seen));
    // world has the same name and type in both effects but is not marked shared, so the second
    // keeps its initial zeros.
    EXPECT_EQ(0.0f, seen.m[2][1]);
    // total is already in the pool as float4x4, so declaring it as float4 makes the creation fail.
    // The message carries no line number, unlike the parse errors.
    EXPECT_EQ(nullptr, Create("shared float4 total;\n"));
    EXPECT_EQ("shared parameter 'total' is declared elsewhere with another type", m_errors);
}

// Follows one block through its life: recorded, applied, deleted, and refused afterwards.
TEST_F(EffectTest, ParameterBlocksRecordAndApplyLater)
{
    ID3DXEffect* effect = Create(kEffect);
    ASSERT_NE(nullptr, effect);
    const D3DXHANDLE fade = effect->GetParameterByName(nullptr, "fade");
    ASSERT_EQ(D3D_OK, effect->BeginParameterBlock());
    // Recordings do not nest. The refused call must also leave the open recording intact, because
    // the next value goes into it.
    EXPECT_EQ(D3DERR_INVALIDCALL, effect->BeginParameterBlock());
    effect->SetFloat(fade, 2.0f);
    const D3DXHANDLE block = effect->EndParameterBlock();
    ASSERT_NE(nullptr, block);
    float value = 0;
    effect->GetFloat(fade, &value);
    // Between Begin and End a set call goes into the block only, so fade still has the 0.5 from
    // the file. Applying the block brings in the 2.
    EXPECT_EQ(0.5f, value);
    ASSERT_EQ(D3D_OK, effect->ApplyParameterBlock(block));
    effect->GetFloat(fade, &value);
    EXPECT_EQ(2.0f, value);
    EXPECT_EQ(D3D_OK, effect->DeleteParameterBlock(block));
    EXPECT_EQ(D3DERR_INVALIDCALL, effect->ApplyParameterBlock(block));
    // A deleted handle stays recognisably invalid, so a second delete is an error and not a double
    // release.
    EXPECT_EQ(D3DERR_INVALIDCALL, effect->DeleteParameterBlock(block));
}

// Guards against values or references of a deleted block surviving into a later recording.
TEST_F(EffectTest, ADeletedBlockLeavesNothingToTheBlocksAfterIt)
{
    ID3DXEffect* effect = Create(kEffect);
    ASSERT_NE(nullptr, effect);
    const D3DXHANDLE fade = effect->GetParameterByName(nullptr, "fade");
    const D3DXHANDLE tint = effect->GetParameterByName(nullptr, "tint");
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
    ASSERT_EQ(D3D_OK, effect->BeginParameterBlock());
    effect->SetFloat(fade, 2.0f);
    effect->SetTexture(effect->GetParameterByName(nullptr, "diffuse"), texture);
    // The block is deleted without ever being applied, so the texture never becomes the value of
    // diffuse and the effect has no other reason to hold it.
    ASSERT_EQ(D3D_OK, effect->DeleteParameterBlock(effect->EndParameterBlock()));
    // The deleted block holds no reference to the texture.
    EXPECT_EQ(0u, texture->Release());

    // The next block records only its own values; a value set twice keeps the last one.
    ASSERT_EQ(D3D_OK, effect->BeginParameterBlock());
    const D3DXVECTOR4 first = {1, 2, 3, 4}, second = {5, 6, 7, 8};
    effect->SetVector(tint, &first);
    effect->SetVector(tint, &second);
    const D3DXHANDLE block = effect->EndParameterBlock();
    ASSERT_EQ(D3D_OK, effect->ApplyParameterBlock(block));
    float value = 0;
    effect->GetFloat(fade, &value);
    // fade was set to 2 only in the deleted block. Had that value leaked into the new one,
    // applying it would have changed the 0.5.
    EXPECT_EQ(0.5f, value);
    D3DXVECTOR4 seen = {};
    ASSERT_EQ(D3D_OK, effect->GetValue(tint, &seen, sizeof seen));
    EXPECT_EQ(8.0f, seen.w);
    EXPECT_EQ(5.0f, seen.x);
}

// One source is created twice, with and without FAST, and the parameters found tell which branches
// were read.
TEST_F(EffectTest, MacrosAndTheFilesDefinesChooseTheText)
{
    // COUNT is defined by the text itself, FAST only by the caller; both kinds have to work in the
    // same file.
    const std::string source = "#define COUNT 3\n#ifdef FAST\nfloat quick;\n#else\nfloat slow;\n#endif\n"
                               "float4 bones[COUNT];\n#ifndef FAST\nfloat notFast;\n#endif\n";
    // The pair of nulls ends the array, as no count is passed with it.
    const D3DXMACRO fast[] = {{"FAST", "true"}, {nullptr, nullptr}};
    ID3DXEffect* effect = Create(source, fast);
    ASSERT_NE(nullptr, effect) << m_errors;
    EXPECT_NE(nullptr, effect->GetParameterByName(nullptr, "quick"));
    EXPECT_EQ(nullptr, effect->GetParameterByName(nullptr, "slow"));
    EXPECT_EQ(nullptr, effect->GetParameterByName(nullptr, "notFast"));
    D3DXPARAMETER_DESC desc;
    ASSERT_EQ(D3D_OK, effect->GetParameterDesc(effect->GetParameterByName(nullptr, "bones"), &desc));
    // The define is replaced inside the brackets as well: bones[COUNT] has 3 elements.
    EXPECT_EQ(3u, desc.Elements);
    // Without macros the #else and #ifndef branches are taken. FAST from the first creation must
    // not carry over to this one.
    ID3DXEffect* plain = Create(source);
    ASSERT_NE(nullptr, plain) << m_errors;
    EXPECT_NE(nullptr, plain->GetParameterByName(nullptr, "slow"));
    EXPECT_NE(nullptr, plain->GetParameterByName(nullptr, "notFast"));
}
